// The mouse in a print cell: the wheel steps the film's frames (with Shift a hundredth of them, at
// least 3) and tells the composer; the tools that make no sense on film do nothing and show the
// arrow or the refused tool's cursor; a film offers no true size.
#include "frames/generic/ViewModes.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "tests/views/printcell/PrintCellScene.h"
#include "views/drawers/DynamicTextFormatters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace printcelltest;
using Step = imageinputtest::StepFrame::Step;

LRESULT SendWheel(CWnd& view, UINT flags, short delta)
{
    const auto wParam = static_cast<WPARAM>((static_cast<DWORD>(static_cast<WORD>(delta)) << 16) | (flags & 0xFFFF));
    const auto lParam = static_cast<LPARAM>((100u << 16) | 100u);
    return ::SendMessageW(view.GetSafeHwnd(), WM_MOUSEWHEEL, wParam, lParam);
}

class PrintCellInput : public PrintCellScene {
protected:
    void Show(const ImagePtr& image) { cell->ShowObject(At(image), 0, false, false); }
    void SetMode(int code) { stepFrame.SetFrameViewMode(code); }
};

TEST_F(PrintCellInput, ShiftWheelStepsAHundredthOfTheFramesAndAtLeastThree)
{
    struct Case {
        int frames;
        UINT keys;
        short delta;
        std::vector<Step> steps;
        int remainder;
    };
    const Case cases[] = {
        {250, MK_SHIFT, -120, {{3, 0, 1}}, 0},
        {1000, MK_SHIFT, -120, {{10, 0, 1}}, 0},
        {1000, MK_SHIFT, 240, {{-20, 0, 1}}, 0},
        {250, 0, -120, {{1, 0, 1}}, 0},
        {1000, 0, -360, {{3, 0, 1}}, 0},
        // Less than a notch waits for the next turn.
        {250, MK_SHIFT, -60, {}, -60},
        {250, 0, 200, {{-1, 0, 1}}, 80},
    };
    ASSERT_TRUE(MakeCell());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, delta " + std::to_string(c.delta));
        const ImagePtr image = Phantom(c.frames);
        ASSERT_TRUE(image);
        Show(image);
        ASSERT_EQ(cell->GetFrameCount(), static_cast<unsigned>(c.frames));
        stepFrame.steps.clear();
        notifications.cells.clear();
        EXPECT_NE(SendWheel(*cell, c.keys, c.delta), 0);
        EXPECT_EQ(stepFrame.steps, c.steps);
        EXPECT_EQ(cell->WheelRemainder(), c.remainder);
        EXPECT_EQ(notifications.cells.size(), 1U);
        // Back to no remainder for the next case.
        if (c.remainder != 0) {
            SendWheel(*cell, 0, static_cast<short>(-c.remainder));
            EXPECT_EQ(cell->WheelRemainder(), 0);
        }
    }
}

TEST_F(PrintCellInput, CtrlWheelZoomsTheFilmAndTellsTheComposerOnceThroughTheZoom)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    Show(image);
    const double before = cell->GetEffectiveZoom();
    notifications.cells.clear();
    EXPECT_NE(SendWheel(*cell, MK_CONTROL, 120), 0);
    EXPECT_TRUE(stepFrame.steps.empty());
    EXPECT_NE(cell->GetEffectiveZoom(), before);
    // The zoom tells the composer; the wheel adds no second notice of its own.
    EXPECT_EQ(notifications.cells.size(), 1U);
}

TEST_F(PrintCellInput, WithoutAnImageTheWheelDoesNothing)
{
    ASSERT_TRUE(MakeCell());
    EXPECT_NE(SendWheel(*cell, MK_SHIFT, -120), 0);
    EXPECT_TRUE(stepFrame.steps.empty());
    EXPECT_TRUE(notifications.cells.empty());
}

TEST_F(PrintCellInput, ACellThatIsNotSelectedLeavesTheWheelToTheBitmapViewAndStillTellsTheComposer)
{
    ASSERT_TRUE(MakeCell());
    const ImagePtr image = Phantom(250);
    ASSERT_TRUE(image);
    Show(image);
    cellPane->selected = nullptr;
    notifications.cells.clear();
    SendWheel(*cell, MK_SHIFT, -120);
    EXPECT_TRUE(stepFrame.steps.empty());
    EXPECT_EQ(notifications.cells.size(), 1U);
}

TEST_F(PrintCellInput, FilmToolsAreRefusedAndOthersRun)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    Show(image);
    const POINT point{200, 200};
    // A measurement press (20) does nothing at all.
    SetMode(frames::VM_MEASURE);
    ASSERT_EQ(cell->GetActionCode(0, point), frames::VM_MEASURE);
    cell->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(cell->measurementPresses, 0);
    EXPECT_EQ(cell->GetActionCode(0, point), frames::VM_MEASURE);
    // A pan press runs as in any image view.
    SetMode(frames::VM_MOVE);
    cell->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(cell->panPresses, 1);
}

TEST_F(PrintCellInput, RefusedToolsShowTheArrowOrTheirOwnCursor)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    Show(image);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR refused = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(976));
    ASSERT_NE(refused, nullptr);
    struct Case {
        int code;
        HCURSOR expected;
    };
    const Case cases[] = {
        {20, arrow},  {24, arrow},  {27, arrow},   {102, arrow},   {103, arrow},
        {2, refused}, {3, refused}, {81, refused}, {114, refused}, {117, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetMode(c.code);
        ::SetCursor(nullptr);
        cell->UpdateCursor(true);
        EXPECT_EQ(::GetCursor(), c.expected);
    }
}

TEST_F(PrintCellInput, AFilmHasNoTrueSize)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    Show(image);
    double x = 0, y = 0;
    EXPECT_FALSE(cell->GetZoomFactors(x, y));
    zolib::Point2 spacing, trueSize;
    EXPECT_FALSE(cell->GetZoomFactors(&spacing, nullptr, nullptr, &trueSize));
    // The other factors are the image's: CT_small has 0.661468 mm pixels.
    EXPECT_TRUE(cell->GetZoomFactors(&spacing, nullptr, nullptr, nullptr));
    EXPECT_NEAR(spacing.x, 0.661468, 1e-6);
}

TEST_F(PrintCellInput, AFilmsPixelSizeTextShowsNoDisplayedSize)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    Show(image);
    // A screen pixel of a film cell is no size on the film: only the original size shows.
    const views::DynamicTextFormatter sizes = views::FindDynamicTextFormatter(L"%pixel_size_original_displayed");
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes(cell.get()), L"Original: 0.661 mm");
}
}
