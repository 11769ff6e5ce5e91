#pragma once

#include <string>
#include <string_view>

namespace engine {

// The replacement character that malformed UTF-8 decodes to.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Code points of a UTF-8 string; every malformed sequence (stray continuation bytes, overlong or
// truncated forms, surrogates, values past U+10FFFF) reads as one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t code_point);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
