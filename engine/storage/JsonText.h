#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Writes JSON text into a caller's buffer, so that a warm writer reuses its capacity instead of
// building a document. The output is byte for byte what nlohmann's dump() gives for the same
// value (no indent, UTF-8 kept as it is).
namespace JsonText {

// Appends `text` as a quoted JSON string. Returns false, leaving `out` as it was, when `text` is
// not valid UTF-8 (the caller then needs the library's replacement rules).
bool AppendString(std::string& out, std::string_view text);
// The same, with every broken UTF-8 sequence written as one U+FFFD, as the library's replacing
// dump does (the byte that broke a sequence is read again).
void AppendStringReplacingInvalid(std::string& out, std::string_view text);
void AppendInt(std::string& out, long long value);
bool IsValidUtf8(std::string_view text);

}  // namespace JsonText
}  // namespace Engine
