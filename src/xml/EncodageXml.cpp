/*
 * Converts UTF-8 to Windows-1252 through Windows1252::DepuisUtf8, with a callback that spells a
 * given code point as a decimal "&#N;" reference.
 */
#include "xml/EncodageXml.h"

#include "common/Windows1252.h"

#include <charconv>
#include <cstdint>

std::string VersHuitBitsXml(std::string_view utf8) {
    return Windows1252::DepuisUtf8(utf8, [](char32_t caractere) {
        char tampon[16];
        const auto fin = std::to_chars(tampon, tampon + sizeof tampon, static_cast<std::uint32_t>(caractere)).ptr;
        return "&#" + std::string(tampon, fin) + ";";
    });
}
