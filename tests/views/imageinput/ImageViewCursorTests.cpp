// The image view's cursor: an annotation under the pointer shows the arrow, a busy view that
// holds the mouse shows the pressed cursor, the drags without an image show it too, the modes
// with a cursor of their own show it and the probe and the analysis ROI editor leave the cursor
// as it is; of a pair of cursors Shift or the plain tool takes the first, Ctrl or the contour
// add mode the second.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "tests/views/imageinput/ImageInputScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace imageinputtest;

HCURSOR PackCursor(int id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

TEST(ImageViewCursorPair, ShiftOrThePlainToolTakesTheFirstCtrlOrTheAddModeTheSecond)
{
    struct Case {
        UINT keys;
        bool addMode;
        bool first;
    };
    const Case cases[] = {
        {0, false, true}, {MK_SHIFT, false, true}, {MK_CONTROL, false, false}, {MK_SHIFT | MK_CONTROL, false, true},
        {0, true, false}, {MK_SHIFT, true, true},  {MK_CONTROL, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << (c.addMode ? " add mode" : ""));
        EXPECT_EQ(CImageView::TakesFirstOfCursorPair(c.keys, c.addMode), c.first);
    }
}

TEST_F(ImageInputScene, TheCursorFollowsTheModeTheImageAndTheViewsState)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeInputView());
    const HCURSOR unchanged = ::LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(PackCursor(976), nullptr);
    struct Case {
        const char* name;
        bool shown;
        int mode;
        std::function<void()> arrange;
        HCURSOR expected;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"pan drag without an image", false, frames::VM_ACTIVE_MOVE, nothing, PackCursor(976)},
        {"window/level drag without an image", false, frames::VM_ACTIVE_GRAY, nothing, PackCursor(976)},
        {"pan drag", true, frames::VM_ACTIVE_MOVE, nothing, PackCursor(228)},
        {"annotation under the pointer", true, frames::VM_MOVE, [&] { scope.services->onAnnotation = true; }, arrow},
        {"annotation in a drag", true, frames::VM_ACTIVE_MOVE, [&] { scope.services->onAnnotation = true; },
         PackCursor(228)},
        {"busy while holding the mouse", true, frames::VM_MOVE,
         [&] {
             input->SetWaitingForData(true);
             input->SetCapture();
         },
         PackCursor(976)},
        {"busy with a tool that needs no content", true, frames::VM_STACK,
         [&] {
             input->SetWaitingForData(true);
             input->SetCapture();
         },
         PackCursor(972)},
        {"shutter", true, frames::VM_SHUTTER_RECTANGLE, nothing, PackCursor(142)},
        {"3D section move", true, frames::VM_ACTIVE_MOVE_3D_MPR, nothing, PackCursor(352)},
        {"probe drag", true, frames::VM_ACTIVE_PROBE, nothing, unchanged},
        {"analysis ROI editor", true, frames::VM_QUANTITATIV_MANIPULATE, nothing, unchanged},
        {"linked 3D move without a 3D view", true, frames::VM_ACTIVE_3D_VOLUME_MOVE, nothing, PackCursor(976)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shown)
            input->ShowObject(At(image), 0, false, false);
        SetMode(c.mode);
        c.arrange();
        ::SetCursor(unchanged);
        input->UpdateCursor(true);
        EXPECT_EQ(::GetCursor(), c.expected);
        scope.services->onAnnotation = false;
        input->SetWaitingForData(false);
        if (::GetCapture() == input->GetSafeHwnd())
            ::ReleaseCapture();
    }
}

}

namespace {

// The contour tools' pairs, their closing cursors, the contour handle editor's and the cropping
// box's with a face taken. Enabled once the English pack lists them (see the branch's note).
TEST(ImageViewCursorResources, TheContourAndCropBoxCursorsLoadFromTheEnglishPack)
{
    for (const int id : {103, 202, 262, 263, 481, 482, 1268, 1269, 10065, 10066, 10067, 10115, 17770}) {
        SCOPED_TRACE(id);
        const HCURSOR cursor = PackCursor(id);
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_LT(info.xHotspot, 32u);
        EXPECT_LT(info.yHotspot, 32u);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
}

}
