#pragma once
// The 8-bit code page of the host's files (recovery file, CSV files, INI
// file). Inside the module every text is UTF-8; these functions convert at
// the edges, when a file is read or written, and nowhere else.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Windows1252 {

// The character of one byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the
// same value, as Windows itself decodes them.
char32_t Caractere(unsigned char octet);

// The byte of a character, or -1 when the code page cannot hold it.
int Octet(char32_t caractere);

// Windows-1252 bytes -> UTF-8.
std::string VersUtf8(std::string_view octets);

// UTF-8 -> Windows-1252 bytes. A character the code page cannot hold is
// replaced by what `remplacer` returns (already 8-bit text); an invalid UTF-8
// byte is taken as a Windows-1252 byte, so that nothing vanishes.
std::string DepuisUtf8(std::string_view utf8,
                       const std::function<std::string(char32_t)>& remplacer);

}  // namespace Windows1252

namespace Utf8 {

// Whether the bytes are well-formed UTF-8.
bool EstValide(std::string_view octets);

// Appends the UTF-8 form of a character.
void Ajouter(std::string& sortie, char32_t caractere);

// Reads one character at `pos` and advances `pos`; an invalid sequence gives
// the byte's own value and advances by one.
char32_t Lire(std::string_view texte, std::size_t& pos, bool* valide = nullptr);

}  // namespace Utf8
