/*
 * Converts 16-bit CIELab triples with odm::CIELabToColor and checks the packed colour that comes
 * back. Real Lab values pass through EncodeL and EncodeAB first and Split takes the result apart,
 * while the limit cases feed raw 16-bit codes and compare bits.
 */
#include "objectmodel/CIELabToColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

struct Rgb {
    int red;
    int green;
    int blue;
};

// Red sits in the lowest byte, so 0x00FEFFFF splits into red 255, green 255, blue 254.
Rgb Split(std::uint32_t colour)
{
    return {static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF)};
}

// DICOM's encoding of L* 0..100 and a*, b* -128..127.
std::uint16_t EncodeL(double l)
{
    // An L* of 50 gives 32767.5, which lround takes up to 32768.
    return static_cast<std::uint16_t>(std::lround(l * 65535.0 / 100.0));
}

std::uint16_t EncodeAB(double v)
{
    // Zero maps to 128 x 257 = 32896, the neutral a* and b* code used in the white and black cases
    // below.
    return static_cast<std::uint16_t>(std::lround((v + 128.0) * 65535.0 / 255.0));
}

TEST(CIELabToColor, PublishedLabValuesOfSrgbColoursComeBack)
{
    // CIELab (D65) of sRGB colours as published in colour-science tables.
    struct Case {
        const char* name;
        double l, a, b;
        Rgb rgb;
    };
    const Case cases[] = {
        {"red", 53.2408, 80.0925, 67.2032, {255, 0, 0}},
        {"green", 87.7347, -86.1827, 83.1793, {0, 255, 0}},
        {"blue", 32.2970, 79.1875, -107.8602, {0, 0, 255}},
        {"mid grey", 50.0, 0.0, 0.0, {119, 119, 119}},
        {"orange", 74.9347, 23.9355, 78.9565, {255, 165, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgb rgb = Split(odm::CIELabToColor(EncodeL(c.l), EncodeAB(c.a), EncodeAB(c.b)));
        // Two steps per channel leave room for the rounded table values, the 16-bit encoding and
        // truncation to bytes.
        EXPECT_LE(std::abs(rgb.red - c.rgb.red), 2);
        EXPECT_LE(std::abs(rgb.green - c.rgb.green), 2);
        EXPECT_LE(std::abs(rgb.blue - c.rgb.blue), 2);
    }
}

TEST(CIELabToColor, WhiteBlackAndOutOfGamutValues)
{
    struct Case {
        std::uint16_t l, a, b;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {65535, 32896, 32896, 0x00FEFFFF},  // blue truncates to 254
        {0, 32896, 32896, 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        EXPECT_EQ(odm::CIELabToColor(c.l, c.a, c.b), c.colour);
    }
    // Far outside the gamut: red and blue clamp at 255, the top byte stays clear.
    const std::uint32_t magenta = odm::CIELabToColor(65535, 65535, 0);
    EXPECT_EQ(magenta & 0xFF, 0xFFu);
    EXPECT_EQ(magenta >> 16 & 0xFF, 0xFFu);
    EXPECT_EQ(magenta >> 24, 0u);
    // Deep negative values clamp at 0.
    EXPECT_EQ(odm::CIELabToColor(0, 0, 65535) >> 24, 0u);
    // The mask picks red and blue; green is left out of the check.
    EXPECT_EQ(odm::CIELabToColor(0, 0, 65535) & 0xFF00FF, 0u);
}

}
