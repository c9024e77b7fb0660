#include "platform/display/DisplayHeadless.h"

#include "platform/window/ClipboardFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

// The headless host's stand-in for the desktop: text another program set replaces our blocks
// and reads back in both text formats.
TEST(HeadlessClipboard, TextAnotherProgramSetReplacesTheProgramsBlocks)
{
    setenv("LC_ALL", "en_US.UTF-8", 1);
    const UINT polygonFormat = RegisterClipboardFormatW(L"Quenry_Polygon");
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    ASSERT_NE(EmptyClipboard(), FALSE);
    const HGLOBAL polygon = GlobalAlloc(GHND, 52);
    ASSERT_EQ(SetClipboardData(polygonFormat, polygon), polygon);
    ASSERT_NE(CloseClipboard(), FALSE);

    platform::DisplayHeadless::SetDesktopClipboardText(L"from elsewhere \u00E4\u03A9");
    EXPECT_EQ(IsClipboardFormatAvailable(polygonFormat), FALSE);
    EXPECT_FALSE(platform::IsLiveGlobalBlock(polygon));
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    EXPECT_EQ(platform::ReadClipboardTextBlock(GetClipboardData(CF_UNICODETEXT)), L"from elsewhere \u00E4\u03A9");
    const HANDLE narrow = GetClipboardData(CF_TEXT);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), "from elsewhere \xE4?");
    GlobalUnlock(narrow);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    ASSERT_NE(CloseClipboard(), FALSE);

    // Something other than text: the clipboard is left empty.
    platform::DisplayHeadless::SetDesktopClipboardText(L"");
    EXPECT_EQ(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), FALSE);
    unsetenv("LC_ALL");
}
