#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace Engine
