/*
 * Compares a label's text piece by piece with its prefix and number, rewriting it only on a
 * difference.
 */
#include "game/state/Labels.h"

#include <charconv>

namespace hf {

void WriteLabel(const Handle<Text>& label, std::string_view prefix, std::string_view number) {
    Text* t = label.Get();
    if (!t) return;
    const std::string_view current = t->text;
    // Without the size test, prefix "1" and number "1" would match the text "1".
    if (current.size() == prefix.size() + number.size() && current.starts_with(prefix) &&
        current.ends_with(number))
        return;
    t->text.assign(prefix);
    t->text.append(number);
}

void WriteLabel(const Handle<Text>& label, int32_t value) {
    // The longest value, -2147483648, needs 11 characters.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    WriteLabel(label, {}, std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace hf
