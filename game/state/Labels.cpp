#include "game/state/Labels.h"

#include <charconv>
#include <cstring>

namespace hf {
namespace {

template <class Word>
Word Load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Labels are short, and every shown label is compared every frame: a few word compares
// (the last one overlapping the one before) rather than a call into the library.
bool SameChars(const char* a, std::string_view text) {
    const char* b = text.data();
    size_t n = text.size();
    if (n >= 8) {
        for (; n > 8; n -= 8, a += 8, b += 8)
            if (Load<uint64_t>(a) != Load<uint64_t>(b)) return false;
        return Load<uint64_t>(a + n - 8) == Load<uint64_t>(b + n - 8);
    }
    if (n >= 4)
        return Load<uint32_t>(a) == Load<uint32_t>(b) &&
               Load<uint32_t>(a + n - 4) == Load<uint32_t>(b + n - 4);
    for (; n > 0; --n)
        if (*a++ != *b++) return false;
    return true;
}

}  // namespace

std::string_view DecimalDigits(int32_t value, char (&buffer)[16]) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, static_cast<size_t>(end - buffer)};
}

void WriteLabel(const Handle<Text>& label, std::string_view prefix, std::string_view number) {
    Text* t = label.Get();
    if (!t) return;
    const std::string& current = t->text;
    if (current.size() == prefix.size() + number.size() && SameChars(current.data(), prefix) &&
        SameChars(current.data() + prefix.size(), number))
        return;
    t->text.assign(prefix);
    t->text.append(number);
}

void WriteLabel(const Handle<Text>& label, int32_t value) {
    char digits[16];
    WriteLabel(label, {}, DecimalDigits(value, digits));
}

}  // namespace hf
