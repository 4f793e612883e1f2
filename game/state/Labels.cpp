#include "game/state/Labels.h"

#include <charconv>

namespace hf {
namespace {

std::string_view Digits(int32_t value, char (&buffer)[16]) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, static_cast<size_t>(end - buffer)};
}

// Labels are short: a plain loop beats a call into the library for each half.
bool SameChars(const char* a, std::string_view b) {
    for (const char c : b)
        if (*a++ != c) return false;
    return true;
}

}  // namespace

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
    WriteLabel(label, {}, Digits(value, digits));
}

void FigureText::Write(const Handle<Text>& label, int32_t value) {
    Write(label, {}, static_cast<uint32_t>(value), [value] {
        char digits[16];
        return std::string(Digits(value, digits));
    });
}

}  // namespace hf
