// The section lines' and the section views' plane-turning cursors are in the English pack, each
// with its hot spot at the centre of its 32-pixel picture.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

#include <gtest/gtest.h>

namespace {

TEST(SectionLineCursorResources, TheTurnAndCrossingCursorsLoadWithTheirHotSpotAtTheCentre)
{
    // Tilt and turn by the orbit's handles, a line's handle, a crossing dragged in an MPR view.
    for (const int id : {223, 225, 226, 18341}) {
        SCOPED_TRACE(id);
        const HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, 16u);
        EXPECT_EQ(info.yHotspot, 16u);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
}

}
