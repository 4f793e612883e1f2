/*
 * Splits a console line into tokens in one left-to-right pass, and tells lines without a command
 * from the rest. Both functions share one notion of a blank, which includes '\r', so a Windows
 * line ending never ends up in an unquoted word.
 */
#include "backends/headless/Tokens.h"

namespace hf {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool IsBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (IsBlank(c)) continue;
        return c == '#';
    }
    return true;
}

// After an error `tokens` still holds the ones read before it. A quote inside a word is plain
// text: ab"c is one token.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i == n) return true;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                    continue;
                }
                t.text += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            if (i < n && !IsBlank(line[i])) {
                error = "a closing quote must be followed by a blank";
                return false;
            }
        } else {
            while (i < n && !IsBlank(line[i])) t.text += line[i++];
        }
        tokens.push_back(std::move(t));
    }
}

}  // namespace hf
