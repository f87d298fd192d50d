/*
 * Escapes strings and prints integers as JSON at the end of a caller's buffer. The strict append
 * checks the whole text first and then shares the replacing one, which on valid input replaces
 * nothing.
 */
#include "engine/storage/JsonText.h"

#include <charconv>
#include <cstdint>

#include "engine/io/Utf8.h"

namespace Engine::JsonText {

bool IsValidUtf8(std::string_view text) { return Utf8::IsValid(text); }

void AppendStringReplacingInvalid(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                        out.append(escaped, sizeof escaped);
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // A broken sequence is one U+FFFD and the byte that broke it is read again, the way the
        // JSON library the files were first written with replaces it.
        const Utf8::Sequence sequence = Utf8::Decode(s, i);
        if (sequence.valid)
            out.append(s.data() + i, sequence.length);
        else
            out += "\xEF\xBF\xBD";
        i += sequence.length;
    }
    out += '"';
}

bool AppendString(std::string& out, std::string_view text) {
    // Checked before the opening quote is added, so a refusal leaves the buffer untouched.
    if (!IsValidUtf8(text)) return false;
    AppendStringReplacingInvalid(out, text);
    return true;
}

void AppendInt(std::string& out, long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion has room for
    // every input.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

}  // namespace Engine::JsonText
