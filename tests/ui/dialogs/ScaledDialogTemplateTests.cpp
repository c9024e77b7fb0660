/*
 * Has ScaleDialogTemplate rewrite stored templates, extended and classic, for a new point size,
 * and checks the outcome at fixed byte offsets or by reading it back with the platform's parser. A
 * template already in "MS Shell Dlg" must keep its length and nearly all its bytes, while another
 * face or no font gets a new font block with the items moved behind it. DialogPointSize, which
 * works out a size from scale and resolution, is tested apart. The last two tests pass in damaged
 * or shortened bytes, which must give no value unless they still parse.
 */
#include "ui/dialogs/ScaledDialogTemplate.h"

#include "platform/controls/DialogTemplate.h"
#include "tests/ui/dialogs/StoredDialogTemplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace scaledtemplatetest {
namespace {

using scaletest::Stored;
using scaletest::StoredDialogTemplate;
using scaletest::StoredFont;

// Traits no stored template of these tests has, so that the new font block shows where they went.
constexpr DialogFontTraits kTraits{700, 1, 0xEE};

// Template words are little-endian: the bytes 12, 0 read as 12. Both offset and offset + 1 must
// lie inside the vector, as nothing is checked here.
WORD WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

void ExpectSameItems(const platform::DialogTemplate& scaled, const platform::DialogTemplate& stored)
{
    // Stops this helper when the counts differ, since the loop indexes both lists by the stored
    // count. The calling test carries on after such a failure.
    ASSERT_EQ(scaled.items.size(), stored.items.size());
    for (std::size_t i = 0; i < stored.items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scaled.items[i].id, stored.items[i].id);
        EXPECT_EQ(scaled.items[i].style, stored.items[i].style);
        EXPECT_EQ(scaled.items[i].x, stored.items[i].x);
        EXPECT_EQ(scaled.items[i].y, stored.items[i].y);
        EXPECT_EQ(scaled.items[i].cx, stored.items[i].cx);
        EXPECT_EQ(scaled.items[i].cy, stored.items[i].cy);
        EXPECT_EQ(scaled.items[i].className.ordinal, stored.items[i].className.ordinal);
        EXPECT_EQ(scaled.items[i].title.text, stored.items[i].title.text);
    }
}

}

TEST(ScaledDialogTemplate, TheShellFaceKeepsEveryByteButTheStyleAndTheSize)
{
    // The point size follows the header, the empty menu and class words and "Stored" with its
    // terminator: 26 + 2 + 2 + 14 bytes in the extended form, 18 + 2 + 2 + 14 in the classic one.
    struct Case {
        // In the extended header the style comes after the version, signature, help id and
        // extended style, 2 + 2 + 4 + 4 = 12 bytes; the classic header begins with it.
        bool extended;
        std::size_t pointSizeOffset;
        std::size_t styleOffset;
    };
    for (const Case& c : {Case{true, 44, 12}, Case{false, 36, 0}}) {
        SCOPED_TRACE(c.extended ? "extended" : "classic");
        const std::vector<std::uint8_t> stored = Stored(c.extended, StoredFont{8, L"MS Shell Dlg"}).Bytes();
        const auto scaled = ScaleDialogTemplate(stored, 12.0, kTraits);
        ASSERT_TRUE(scaled.has_value());
        // Equal sizes must hold before the byte loop below, which indexes both vectors by the
        // stored length.
        ASSERT_EQ(scaled->size(), stored.size());
        EXPECT_EQ(WordAt(*scaled, c.pointSizeOffset), 12);
        // DS_FIXEDSYS is bit 3 of the style's low byte.
        EXPECT_EQ((*scaled)[c.styleOffset], stored[c.styleOffset] | 0x08);
        // Just the low bytes of the style and the size are skipped. Their high bytes are compared
        // like the rest, which works because 8 and 12 both fit in one byte.
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if (i == c.styleOffset || i == c.pointSizeOffset)
                continue;
            EXPECT_EQ((*scaled)[i], stored[i]) << "byte " << i;
        }
    }
}

TEST(ScaledDialogTemplate, AnotherFaceOrNoFontGetsANewShellFontBlockBeforeTheSameItems)
{
    // The new block at byte 44 (extended) or 36 (classic): the size, in the extended form the
    // weight, italic and character set, then "MS Shell Dlg" with its terminator (26 bytes); the
    // items follow at 76 or 64. The stored items started at 64 or 44 (extended with "Tahoma" or
    // without a font), 52 or 36 (classic).
    struct Case {
        const char* name;
        bool extended;
        std::optional<StoredFont> font;
        // Growth is the new start of the items less the old one. For extended "Tahoma" the old
        // start is 44 + 6 for size and traits + 14 for the face = 64, and the longer face makes it
        // 44 + 6 + 26 = 76. These starts are multiples of 4, so no padding enters the sums.
        std::ptrdiff_t growth;
    };
    const Case cases[] = {
        {"extended, Tahoma", true, StoredFont{9, L"Tahoma"}, 76 - 64},
        {"extended, no font", true, std::nullopt, 76 - 44},
        {"classic, Tahoma", false, StoredFont{9, L"Tahoma"}, 64 - 52},
        {"classic, no font", false, std::nullopt, 64 - 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> stored = Stored(c.extended, c.font).Bytes();
        // The stored bytes are parsed as well, to give the values that the rewriting must leave
        // alone.
        const auto original = platform::ParseDialogTemplate(stored.data(), stored.size());
        ASSERT_TRUE(original.has_value());
        const auto scaled = ScaleDialogTemplate(stored, 12.0, kTraits);
        ASSERT_TRUE(scaled.has_value());
        EXPECT_EQ(static_cast<std::ptrdiff_t>(scaled->size()) - static_cast<std::ptrdiff_t>(stored.size()), c.growth);
        const auto read = platform::ParseDialogTemplate(scaled->data(), scaled->size());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->extended, c.extended);
        // DS_SETFONT tells a reader that a font block follows the title, so it must be set even
        // where the stored template had no font.
        EXPECT_EQ(read->style, (WS_POPUP | WS_CAPTION) | DS_SETFONT | DS_FIXEDSYS);
        EXPECT_EQ(read->caption, L"Stored");
        EXPECT_TRUE(read->hasFont);
        EXPECT_EQ(read->faceName, L"MS Shell Dlg");
        EXPECT_EQ(read->pointSize, 12);
        // The classic font block holds a size and a face but has no room for weight, italic or
        // character set, so the traits can be checked in the extended form alone.
        if (c.extended) {
            EXPECT_EQ(read->weight, 700);
            EXPECT_EQ(read->italic, 1);
            EXPECT_EQ(read->charset, 0xEE);
        }
        EXPECT_EQ(read->cx, original->cx);
        EXPECT_EQ(read->cy, original->cy);
        ExpectSameItems(*read, *original);
    }
}

TEST(ScaledDialogTemplate, ATemplateWithoutItemsEndingAtItsTitleIsRewritten)
{
    // Items start on 4-byte boundaries, but with none to follow, the stored bytes may end at 30,
    // before any padding. The rewriter must neither read that padding nor refuse the template for
    // lacking it.
    StoredDialogTemplate stored = Stored(false, std::nullopt);
    stored.items.clear();
    stored.caption = L"Odd"; // 18 + 4 + 8 bytes: ends 2 bytes before a 4-byte boundary
    const std::vector<std::uint8_t> bytes = stored.Bytes();
    // Guards the premise: if the title ended on a boundary, the case would no longer test missing
    // padding.
    ASSERT_EQ(bytes.size() % 4, 2u);
    const auto scaled = ScaleDialogTemplate(bytes, 8.0, kTraits);
    ASSERT_TRUE(scaled.has_value());
    const auto read = platform::ParseDialogTemplate(scaled->data(), scaled->size());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->faceName, L"MS Shell Dlg");
    EXPECT_TRUE(read->items.empty());
}

TEST(ScaledDialogTemplate, ThePointSizeIsRoundedUpUnlessJustAboveAWholeNumber)
{
    struct Case {
        double pointSize;
        WORD written;
    };
    // 10.4 becomes 11, so this is rounding up and not to the nearest. The tolerance for tiny
    // excesses lies between 0.0005, which is dropped, and 0.002, which raises 8 to 9.
    const Case cases[] = {{8.0, 8}, {12.0, 12}, {8.0005, 8}, {8.002, 9}, {9.6, 10}, {10.4, 11}, {7.5, 8}};
    const std::vector<std::uint8_t> stored = Stored(true, StoredFont{8, L"MS Shell Dlg"}).Bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointSize);
        const auto scaled = ScaleDialogTemplate(stored, c.pointSize, kTraits);
        ASSERT_TRUE(scaled.has_value());
        EXPECT_EQ(WordAt(*scaled, 44), c.written);
    }
}

TEST(ScaledDialogTemplate, ThePointSizeFollowsTheExplicitScaleAndTheScreen)
{
    struct Case {
        double explicitScale;
        int dotsPerInch;
        double pointSize;
    };
    // The rows with a scale and a resolution fit 8 * scale * 96 / dots per inch: 1.5 at 120 gives
    // 8 * 1.5 * 96 / 120 = 9.6. Without either of the two the size stays 8.
    const Case cases[] = {
        {0.0, 96, 8.0}, // no explicit scale: the standard size at any resolution
        {0.0, 144, 8.0}, {1.0, 96, 8.0}, {1.5, 96, 12.0}, {2.0, 192, 8.0}, // the screen already makes it twice as large
        {1.5, 120, 9.6}, {1.5, 0, 8.0},                                    // a screen without a resolution
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.explicitScale << " at " << c.dotsPerInch);
        // The comparison allows a few units in the last place, as 9.6 has no exact binary form.
        EXPECT_DOUBLE_EQ(DialogPointSize(c.explicitScale, c.dotsPerInch), c.pointSize);
    }
}

TEST(ScaledDialogTemplate, TemplatesThatCannotBeReadWithinTheirBytesAreNotRewritten)
{
    const std::vector<std::uint8_t> extended = Stored(true, StoredFont{9, L"Tahoma"}).Bytes();
    const std::vector<std::uint8_t> classic = Stored(false, std::nullopt).Bytes();
    StoredDialogTemplate overCounted = Stored(true, StoredFont{9, L"Tahoma"});
    std::vector<std::uint8_t> tooManyItems = overCounted.Bytes();
    tooManyItems[16] = 3; // the item count of the extended header, two items stored
    std::vector<std::uint8_t> unterminatedFace = Stored(true, StoredFont{9, L"Tahoma"}).Bytes();
    // The face starts at 50, after the 44 bytes before the font block and its 6 bytes of size and
    // traits; six characters take the remaining 12.
    unterminatedFace.resize(44 + 6 + 12); // "Tahoma" without its terminator
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each cut falls inside a different part: 20 of the 26 header bytes, 17 of 18 in the classic
    // form, 40 within the title that runs from 30 to 44, and 47 within the font fields from 44 to
    // 50.
    const Case cases[] = {
        {"empty", {}},
        {"one word", {1, 0}},
        {"extended header cut", std::vector<std::uint8_t>(extended.begin(), extended.begin() + 20)},
        {"classic header cut", std::vector<std::uint8_t>(classic.begin(), classic.begin() + 17)},
        {"title without terminator", std::vector<std::uint8_t>(extended.begin(), extended.begin() + 40)},
        {"font block cut", std::vector<std::uint8_t>(extended.begin(), extended.begin() + 47)},
        {"face without terminator", unterminatedFace},
        {"more items counted than stored", tooManyItems},
        {"last item cut", std::vector<std::uint8_t>(extended.begin(), extended.end() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact copy, so that the address sanitizer sees any read past the end.
        const std::vector<std::uint8_t> bytes = c.bytes;
        EXPECT_FALSE(ScaleDialogTemplate(bytes, 12.0, kTraits).has_value());
    }
}

TEST(ScaledDialogTemplate, EveryCutOfATemplateIsRefusedOrRewrittenIntoAReadableOne)
{
    for (const bool isExtended : {true, false}) {
        for (const bool withFont : {true, false}) {
            const std::vector<std::uint8_t> whole =
                Stored(isExtended, withFont ? std::optional<StoredFont>(StoredFont{9, L"Tahoma"}) : std::nullopt)
                    .Bytes();
            // Runs from no bytes at all up to one short of the whole, so that a cut falls at each
            // position in each of the four kinds of template.
            for (std::size_t length = 0; length < whole.size(); ++length) {
                SCOPED_TRACE(testing::Message() << (isExtended ? "extended" : "classic") << (withFont ? " font" : "")
                                                << " cut at " << length);
                const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
                const auto scaled = ScaleDialogTemplate(cut, 12.0, kTraits);
                // The parser serves as the judge: the rewriter must accept a cut exactly when the
                // parser can read it, so no list of valid lengths is needed here.
                const bool readable = platform::ParseDialogTemplate(cut.data(), cut.size()).has_value();
                EXPECT_EQ(scaled.has_value(), readable);
                if (scaled) {
                    // An accepted cut must also come out as a template that parses, not merely as
                    // some bytes.
                    EXPECT_TRUE(platform::ParseDialogTemplate(scaled->data(), scaled->size()).has_value());
                }
            }
        }
    }
}

}
