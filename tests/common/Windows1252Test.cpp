/*
 * Converts between single-byte Windows-1252 text and UTF-8. Characters outside the code page are
 * handed to a caller-supplied function for replacement.
 */
#include "common/Windows1252.h"

#include <gtest/gtest.h>

namespace {

// Builds a numeric character reference for a code point outside the code page, for example Ω
// giving "&#937;".
std::string Reference(char32_t c) { return "&#" + std::to_string(static_cast<unsigned>(c)) + ";"; }

TEST(Windows1252, AllerRetourDeChaqueOctet) {
    // Every one of the 256 byte values must yield valid UTF-8 and convert back to the same single
    // byte.
    for (int o = 0; o < 256; ++o) {
        const std::string octet(1, static_cast<char>(o));
        const std::string utf8 = Windows1252::VersUtf8(octet);
        EXPECT_TRUE(Utf8::EstValide(utf8)) << o;
        EXPECT_EQ(Windows1252::DepuisUtf8(utf8, Reference), octet) << o;
    }
}

TEST(Windows1252, AccentsEtSignes) {
    EXPECT_EQ(Windows1252::VersUtf8("\xE9\xE8\xE0\xE7\xF4"), "éèàçô");
    EXPECT_EQ(Windows1252::VersUtf8("\x80\x9C"), "€œ");
    EXPECT_EQ(Windows1252::DepuisUtf8("Porte d'entrée 10 €", Reference), "Porte d'entr\xE9" "e 10 \x80");
}

TEST(Windows1252, CaractereHorsPageRemplace) {
    EXPECT_EQ(Windows1252::DepuisUtf8("Ω≤", Reference), "&#937;&#8804;");
}

TEST(Windows1252, OctetUtf8InvalideGarde) {
    // A byte that is not valid UTF-8 passes through unchanged instead of being replaced.
    EXPECT_EQ(Windows1252::DepuisUtf8("a\xE9z", Reference), "a\xE9z");
    EXPECT_FALSE(Utf8::EstValide("a\xE9z"));
    EXPECT_FALSE(Utf8::EstValide("\xC3"));
    EXPECT_FALSE(Utf8::EstValide("\xC0\xAF"));  // overlong
    EXPECT_TRUE(Utf8::EstValide("é𝄞"));
}

}  // namespace
