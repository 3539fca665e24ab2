#pragma once
// The 8-bit form of an XML text: UTF-8 turned into Windows-1252 bytes, a
// character the code page cannot hold written as a decimal numeric
// character reference ("&#8594;"), which the reader turns back into it.
#include <string>
#include <string_view>

std::string VersHuitBitsXml(std::string_view utf8);
