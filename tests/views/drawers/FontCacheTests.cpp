// The text drawers' font cache: five non-antialiased fonts made on first use from one
// description, forgotten when the description changes, and the comparison that decides it.
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "tests/views/drawers/DrawerTestSupport.h"

#include <gtest/gtest.h>

namespace drawertest {
namespace {

// Reads back what GDI holds for the font. GetObjectW returns the number of bytes it wrote, so a
// null or deleted handle fails the check here; the test goes on after such a failure.
LOGFONTW DescriptionOf(HFONT font)
{
    LOGFONTW description{};
    EXPECT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
    return description;
}

TEST(FontCache, MakesItsFiveFontsOnFirstUseFromTheDescription)
{
    LOGFONTW base{};
    base.lfHeight = -20;
    base.lfWeight = 400;
    base.lfCharSet = DEFAULT_CHARSET;
    platform::SetFaceName(base, "Arial");
    views::CTextDrawer::CFontCache cache;
    cache.SetLogFont(base);
    const struct Case {
        int index;
        // The heights expected for fonts 2, 3 and 4 are 1.3, 1.5 and 1.7 times the description's:
        // -20 gives -26, -30 and -34.
        LONG height;
        LONG weight;
        const char* face; // null: the description's
        BYTE charSet;
    } cases[] = {
        {0, -20, 400, nullptr, DEFAULT_CHARSET}, {1, -20, 0, "Marlett", SYMBOL_CHARSET},
        {2, -26, 700, nullptr, DEFAULT_CHARSET}, {3, -30, 700, nullptr, DEFAULT_CHARSET},
        {4, -34, 900, nullptr, DEFAULT_CHARSET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const HFONT font = cache.GetFont(c.index);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(cache.GetFont(c.index), font); // made once
        const LOGFONTW made = DescriptionOf(font);
        EXPECT_EQ(made.lfHeight, c.height);
        // The weight is compared only for fonts with the description's own face, so the 0 in the
        // Marlett row is not checked.
        if (c.face == nullptr) {
            EXPECT_EQ(made.lfWeight, c.weight);
        }
        EXPECT_EQ(made.lfCharSet, c.charSet);
        EXPECT_EQ(made.lfQuality, NONANTIALIASED_QUALITY);
        EXPECT_EQ(platform::FaceNameToUtf8(made), c.face != nullptr ? c.face : "Arial");
    }
    // Indexes run from 0 to 4; the nearest ones outside give null.
    EXPECT_EQ(cache.GetFont(5), nullptr);
    EXPECT_EQ(cache.GetFont(-1), nullptr);

    // Another description forgets the fonts made: they are deleted and made again.
    const HFONT before = cache.GetFont(0);
    LOGFONTW bigger = base;
    bigger.lfHeight = -40;
    cache.SetLogFont(bigger);
    // GetObjectType answers 0 for a handle that is no longer a GDI object. This is asked before
    // the next GetFont, because GDI may give a new font the same handle value.
    EXPECT_EQ(GetObjectType(before), 0u);
    EXPECT_EQ(DescriptionOf(cache.GetFont(0)).lfHeight, -40);
    // The 1.3 ratio holds for the new height: -40 gives -52.
    EXPECT_EQ(DescriptionOf(cache.GetFont(2)).lfHeight, -52);
}

TEST(FontCache, DiffersInTheFirst28BytesOrTheFaceName)
{
    LOGFONTW base{};
    base.lfHeight = -12;
    platform::SetFaceName(base, "Arial");
    views::CTextDrawer::CFontCache cache;
    cache.SetLogFont(base);
    // Each change is made to a fresh copy of the base, so no case carries over into the next.
    const auto changed = [&](auto change) {
        LOGFONTW other = base;
        change(other);
        return cache.Differs(other);
    };
    EXPECT_FALSE(changed([](LOGFONTW&) {}));
    EXPECT_TRUE(changed([](LOGFONTW& f) { f.lfHeight = -13; }));
    EXPECT_TRUE(changed([](LOGFONTW& f) { f.lfWeight = 700; }));
    // Five LONGs take bytes 0 to 19 and eight single-byte fields follow, so this field is the last
    // before the face name at byte 28.
    EXPECT_TRUE(changed([](LOGFONTW& f) { f.lfPitchAndFamily = 1; })); // byte 27
    EXPECT_TRUE(changed([](LOGFONTW& f) { platform::SetFaceName(f, "Arimo"); }));
    // What follows the face name's end is no part of it.
    EXPECT_FALSE(changed([](LOGFONTW& f) { f.lfFaceName[20] = u'x'; }));
}

}
}
