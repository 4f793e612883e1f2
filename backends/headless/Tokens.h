#pragma once
// Splits one console line into tokens: words separated by blanks, or text in double quotes
// that may hold blanks (\" and \\ inside quotes stand for a quote and a backslash).
#include <string>
#include <string_view>
#include <vector>

namespace hf {

struct Token {
    std::string text;
    bool quoted = false;
};

// False (with `error` set) for an unterminated quote or a quote glued to other text.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error);

// A line that holds no command: blank, or a comment starting with '#'.
bool IsBlankOrComment(std::string_view line);

}  // namespace hf
