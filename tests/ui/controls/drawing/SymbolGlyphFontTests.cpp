// The glyph font beside a text font: the symbol face one unit smaller, kept per text font so that
// a paint asks for it without making a font each time.
#include "ui/controls/drawing/SymbolGlyphFont.h"

#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

LOGFONTW TextFont(LONG height, LONG escapement = 0)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfEscapement = escapement;
    font.lfOrientation = escapement;
    font.lfWeight = FW_NORMAL;
    platform::SetFaceName(font, "Segoe UI");
    return font;
}

LOGFONTW DescriptionOf(HFONT font)
{
    LOGFONTW description{};
    EXPECT_EQ(::GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
    return description;
}

}

TEST(SymbolGlyphFont, IsTheSymbolFaceOneUnitSmallerTurnedWithTheText)
{
    const HFONT glyphs = ui::GetSymbolGlyphFont(TextFont(-13, 900));
    ASSERT_NE(glyphs, nullptr);
    const LOGFONTW description = DescriptionOf(glyphs);
    EXPECT_EQ(description.lfHeight, -14);
    EXPECT_EQ(description.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(description.lfEscapement, 900);
    EXPECT_EQ(description.lfOrientation, 900);
    LOGFONTW marlett{};
    platform::SetFaceName(marlett, "Marlett");
    EXPECT_EQ(std::u16string(description.lfFaceName), std::u16string(marlett.lfFaceName));
}

TEST(SymbolGlyphFont, OneFontPerTextFontAndThread)
{
    LOGFONTW text = TextFont(-13);
    const HFONT first = ui::GetSymbolGlyphFont(text);
    // What follows the face name's end is not part of the description.
    text.lfFaceName[std::char_traits<char16_t>::length(text.lfFaceName) + 1] = u'x';
    EXPECT_EQ(ui::GetSymbolGlyphFont(text), first);
    EXPECT_NE(ui::GetSymbolGlyphFont(TextFont(-20)), first);
    EXPECT_EQ(ui::GetSymbolGlyphFont(TextFont(-13)), first);

    HFONT other = nullptr;
    std::thread([&] { other = ui::GetSymbolGlyphFont(TextFont(-13)); }).join();
    EXPECT_NE(other, first);
}

TEST(SymbolGlyphFont, OlderFontsGiveWayToNewOnes)
{
    ASSERT_NE(ui::GetSymbolGlyphFont(TextFont(-31)), nullptr);
    for (LONG height = -40; height > -60; --height)
        ASSERT_NE(ui::GetSymbolGlyphFont(TextFont(height)), nullptr);
    // Made anew after it gave way: a live font of the right size, not a handle freed with the old
    // entry.
    const HFONT again = ui::GetSymbolGlyphFont(TextFont(-31));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(DescriptionOf(again).lfHeight, -32);
}
