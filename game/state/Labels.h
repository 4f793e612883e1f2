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

// A label that shows one figure every frame: the figure's text is made again only when the
// figure changes. The label itself is still compared and written as WriteLabel does, so a
// text that anything else wrote there is put right in the same frame as before.
class FigureText {
public:
    // `bits` identifies the value exactly (an integer, or a float's bits); `format` makes its
    // text.
    template <class Format>
    void Write(const Handle<Text>& label, std::string_view prefix, uint32_t bits, Format format) {
        if (!known_ || bits != bits_) {
            text_ = format();
            bits_ = bits;
            known_ = true;
        }
        WriteLabel(label, prefix, text_);
    }
    void Write(const Handle<Text>& label, int32_t value);

private:
    bool known_ = false;
    uint32_t bits_ = 0;
    std::string text_;
};

}  // namespace hf
