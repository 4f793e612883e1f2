#pragma once
// Writing figures into text labels. A label's text is only replaced when it changes, so the
// window's cache of drawn texts stays valid from frame to frame.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"

namespace hf {

// `prefix` directly followed by `number`; nothing when the label is gone.
void WriteLabel(const Handle<Text>& label, std::string_view prefix, std::string_view number);
// An integer as a plain decimal number without separators.
void WriteLabel(const Handle<Text>& label, int32_t value);

// `value` as a plain decimal number in `buffer`.
std::string_view DecimalDigits(int32_t value, char (&buffer)[16]);

// A label that shows one figure: it is written when the figure (or the label it names) differs
// from the last write, and the figure's text is made only then. Figures are compared as numbers,
// so a frame whose figures stay put neither formats nor compares any text. What is left on a
// label by anything else stays until the figure changes.
class FigureText {
public:
    // `bits` identifies the shown value exactly (an integer, or a floating value's bits);
    // `format` makes its text.
    template <class Format>
    void Write(const Handle<Text>& label, std::string_view prefix, uint64_t bits, Format format) {
        Text* t = label.Get();
        if (!t || (bits == bits_ && written_.Is(t))) return;
        WriteLabel(label, prefix, format());
        bits_ = bits;
        written_ = t;
    }
    void Write(const Handle<Text>& label, int32_t value) {
        char digits[16];
        Write(label, {}, static_cast<uint32_t>(value), [&] { return DecimalDigits(value, digits); });
    }

private:
    Handle<Text> written_;  // the label of the last write; empty before it and once it is gone
    uint64_t bits_ = 0;
};

}  // namespace hf
