// Windows-1250 to Unicode, byte by byte, for showing the menu's 8-bit texts on Unicode toolkits.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Every byte maps to exactly one UTF-16 unit. The five bytes the code page leaves undefined map to
// the C1 controls of the same value, as the system's own converter does, so nothing is dropped.
char16_t Cp1250_To_Unicode(unsigned char byte);

std::u16string Cp1250_To_Utf16(std::string_view text);
// The same text as UTF-8, for the words a screen reader is given.
std::string Cp1250_To_Utf8(std::string_view text);

}  // namespace quorvane
