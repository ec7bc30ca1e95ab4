// quoted_text.cpp - input shown in a message: quoted, escaped and cut short.
#include "quoted_text.h"

namespace somatrix {

void AppendQuoted(std::string& message, std::string_view text, std::size_t maxBytes) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    // Noted before text is shortened, when the sizes still differ; maxBytes counts input, so 40
    // control bytes still grow to 160 characters.
    bool cut = text.size() > maxBytes;
    if (cut) text = text.substr(0, maxBytes);
    message += '\'';
    for (char ch : text) {
        // Unsigned, because a negative char would index before kHexDigits: 0xE9 gives 14 and 9, so
        // \xE9.
        auto byte = static_cast<unsigned char>(ch);
        if (ch == '\'' || ch == '\\') {
            message += '\\';
            message += ch;
        } else if (ch == '\t') {
            message += "\\t";
        } else if (byte >= 0x20 && byte < 0x7F) {
            message += ch;
        } else {
            message += "\\x";
            message += kHexDigits[byte >> 4];
            message += kHexDigits[byte & 0x0F];
        }
    }
    message += '\'';
    // Outside the closing quote, so the dots can't pass for input.
    if (cut) message += "...";
}

std::string Quoted(std::string_view text, std::size_t maxBytes) {
    std::string quoted;
    AppendQuoted(quoted, text, maxBytes);
    return quoted;
}

}  // namespace somatrix
