// Dragging the calibration ruler with injected input: the grabbed millimetres following the
// pointer, the three ways out (release, Escape through the dialog manager, a capture taken by
// another window, also by the parent while it is told of a step), the crossing of the bands,
// the focus given back to the dot-pitch box or to a plain window, the hover highlight and the
// cursors.
#include "tests/measurements/calibration/CalibrationDialogScene.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

#include <gtest/gtest.h>

#include <string>

namespace calibrationtest {

namespace {

HCURSOR ResourceCursor(WORD id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

class CalibrationRulerDrag : public CalibrationDialogScene {
protected:
    // The dialog at 0.2 mm per pixel with the focus in the dot-pitch box, nothing heard yet.
    CalibrationDialog& OpenAt02()
    {
        CalibrationDialog& dialog = Open();
        Ruler().SetPixelSize(0.2, false);
        ::SetFocus(dialog.DotPitch());
        Repaint();
        dialog.notifications.clear();
        return dialog;
    }
    const std::vector<Notification>& Heard() const { return m_dialog->notifications; }
};

}

TEST_F(CalibrationRulerDrag, TheGrabbedMillimetresFollowThePointerAndEachStepIsTold)
{
    OpenAt02();
    const POINT press = FromOrigin(120, 0);
    ASSERT_TRUE(Ruler().HitHorizontalBand(press));
    ASSERT_FALSE(Ruler().HitVerticalBand(press));
    Press(press);
    EXPECT_TRUE(Ruler().IsDragging());
    EXPECT_EQ(Ruler().GetDragAxis(), CCalibrationRuler::DragAxis::Horizontal);
    EXPECT_DOUBLE_EQ(Ruler().GetGrabbedLength(), 24.0);
    EXPECT_EQ(::GetCapture(), RulerWindow());
    EXPECT_EQ(::GetFocus(), RulerWindow());
    EXPECT_TRUE(Heard().empty()) << "a press alone changes nothing";

    MoveTo(FromOrigin(240, 3));
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.1);
    ASSERT_EQ(Heard().size(), 1U);
    EXPECT_EQ(Heard().back().id, kRulerId);
    EXPECT_EQ(Heard().back().code, EN_UPDATE);
    EXPECT_EQ(Heard().back().from, RulerWindow());
    EXPECT_DOUBLE_EQ(Heard().back().pixelSize, 0.1);
    EXPECT_EQ(m_dialog->DotPitchText(), L"0.1000");

    // Left of the origin counts as well: the distance decides.
    MoveTo(FromOrigin(-60, 0));
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.4);
    // Towards the origin the pixels grow up to 5 mm; onto it nothing changes.
    MoveTo(FromOrigin(4, 0));
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 5.0);
    const std::size_t heard = Heard().size();
    MoveTo(FromOrigin(0, 10));
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 5.0);
    EXPECT_EQ(Heard().size(), heard) << "nothing to tell on the origin";
    // Far away, beyond the client area, the floor of 0.05 holds.
    MoveTo(POINT{760, FromOrigin(0, 0).y});
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.05);
    Release(POINT{760, FromOrigin(0, 0).y});
}

TEST_F(CalibrationRulerDrag, AReleaseKeepsTheSizeWhileEscapeAndALostCaptureRestoreAndTell)
{
    enum class Way { Release, Escape, CaptureTaken };
    struct Case {
        const char* what;
        Way way;
        double size; // afterwards
        std::size_t heard;
    };
    const Case cases[] = {
        {"a release", Way::Release, 0.1, 1},
        {"Escape", Way::Escape, 0.2, 2},
        {"a capture taken by another window", Way::CaptureTaken, 0.2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalibrationDialog& dialog = OpenAt02();
        Press(FromOrigin(120, 0));
        MoveTo(FromOrigin(240, 0));
        ASSERT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.1);
        CWnd other;
        switch (c.way) {
        case Way::Release:
            Release(FromOrigin(240, 0));
            break;
        case Way::Escape:
            // Through the dialog manager, which would take Escape for itself without the
            // ruler's dialog code.
            Escape();
            EXPECT_TRUE(::IsWindowVisible(dialog.GetSafeHwnd())) << "the dialog was not cancelled";
            break;
        case Way::CaptureTaken:
            ASSERT_TRUE(other.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{700, 500, 790, 590}, nullptr, 0));
            ::SetCapture(other.GetSafeHwnd());
            break;
        }
        EXPECT_FALSE(Ruler().IsDragging());
        EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), c.size);
        ASSERT_EQ(Heard().size(), c.heard);
        EXPECT_DOUBLE_EQ(Heard().back().pixelSize, c.size);
        EXPECT_EQ(Heard().back().code, EN_UPDATE);
        EXPECT_NE(::GetCapture(), RulerWindow());
        // Back in the dot-pitch box, which shows the value the drag ended with.
        EXPECT_EQ(::GetFocus(), dialog.DotPitch());
        const std::wstring text = dialog.DotPitchText();
        EXPECT_EQ(text, c.size == 0.1 ? L"0.1000" : L"0.2000");
        if (c.way == Way::Release) {
            // With the caret after it. (A cancelled drag tells the restored value after giving
            // the focus back, and the dialog's writing of it moves the caret again.)
            DWORD start = 99;
            DWORD end = 99;
            ::SendMessageW(dialog.DotPitch(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, text.size());
            EXPECT_EQ(end, text.size());
        }
        // A later move drags nothing.
        MoveTo(FromOrigin(300, 0));
        EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), c.size);
        if (other.GetSafeHwnd() != nullptr) {
            ::ReleaseCapture();
            other.DestroyWindow();
        }
    }
}

// The parent may do anything on a notification; taking the capture away in the middle of a step
// ends the drag there, restored and told, and the outer step adds nothing after it.
TEST_F(CalibrationRulerDrag, AParentTakingTheCaptureOnAnUpdateEndsTheDragAtItsStart)
{
    CalibrationDialog& dialog = OpenAt02();
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{700, 500, 790, 590}, nullptr, 0));
    const HWND taker = other.GetSafeHwnd();
    dialog.onRulerCommand = [taker] {
        if (::GetCapture() != taker)
            ::SetCapture(taker);
    };
    Press(FromOrigin(120, 0));
    MoveTo(FromOrigin(240, 0));
    EXPECT_FALSE(Ruler().IsDragging());
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.2);
    ASSERT_EQ(Heard().size(), 2U);
    EXPECT_DOUBLE_EQ(Heard()[0].pixelSize, 0.1) << "the step";
    EXPECT_DOUBLE_EQ(Heard()[1].pixelSize, 0.2) << "the restored start";
    EXPECT_EQ(::GetCapture(), taker);
    EXPECT_EQ(dialog.DotPitchText(), L"0.2000");

    dialog.onRulerCommand = nullptr;
    ::ReleaseCapture();
    MoveTo(FromOrigin(300, 0));
    Release(FromOrigin(300, 0));
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.2) << "later moves drag nothing";
    EXPECT_EQ(Heard().size(), 2U);
    other.DestroyWindow();
}

// The box of 100 pixels shows the start of a long text; a drag that ends without a change gives
// it the focus back with the caret after the text and the text scrolled to show it.
TEST_F(CalibrationRulerDrag, TheDotPitchBoxGetsItsCaretAtTheEndInSight)
{
    CalibrationDialog& dialog = OpenAt02();
    const HWND box = dialog.DotPitch();
    TypeDotPitch(L"0.25000000000000000000000000000000000000");
    ASSERT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.25);
    const auto firstCharacterX = [box] {
        return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(::SendMessageW(box, EM_POSFROMCHAR, 0, 0))));
    };
    ASSERT_GE(firstCharacterX(), 0) << "the text starts in sight";
    Press(FromOrigin(120, 0));
    Release(FromOrigin(120, 0));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(::GetFocus(), box);
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 40U);
    EXPECT_EQ(end, 40U);
    EXPECT_LT(firstCharacterX(), 0) << "scrolled to the caret";
}

// Only the skinned edit box has its caret moved; any other window just gets the focus back, and
// one that is gone by the end of the drag gets nothing.
TEST_F(CalibrationRulerDrag, TheFocusGoesBackToAPlainChildAsItIsOrNotAtAll)
{
    struct Case {
        const char* what;
        bool destroyed;
    };
    const Case cases[] = {{"a plain edit window", false}, {"a plain edit window gone mid-drag", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalibrationDialog& dialog = OpenAt02();
        const HWND plain = ::CreateWindowExW(0, L"Edit", L"12345", WS_CHILD | WS_VISIBLE | WS_BORDER, 600, 400, 100, 24,
                                             dialog.GetSafeHwnd(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
        ASSERT_NE(plain, nullptr);
        ASSERT_EQ(dynamic_cast<CEditEx*>(CWnd::FromHandlePermanent(plain)), nullptr);
        ::SetFocus(plain);
        ::SendMessageW(plain, EM_SETSEL, 0, 0);
        Press(FromOrigin(120, 0));
        ASSERT_EQ(::GetFocus(), RulerWindow());
        if (c.destroyed)
            ::DestroyWindow(plain);
        Release(FromOrigin(120, 0));
        EXPECT_FALSE(Ruler().IsDragging());
        if (c.destroyed) {
            EXPECT_EQ(::GetFocus(), RulerWindow()) << "the focus stays";
            continue;
        }
        EXPECT_EQ(::GetFocus(), plain);
        DWORD start = 99;
        DWORD end = 99;
        ::SendMessageW(plain, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0U);
        EXPECT_EQ(end, 0U);
        ::DestroyWindow(plain);
    }
}

TEST_F(CalibrationRulerDrag, WhereTheBandsCrossTheDirectionFromTheOriginChoosesTheScale)
{
    struct Case {
        const char* what;
        POINT press; // from the origin
        POINT move;
        CCalibrationRuler::DragAxis axis;
        double size; // after the move, from 0.2
    };
    using Axis = CCalibrationRuler::DragAxis;
    const Case cases[] = {
        {"as far across as down", {10, 10}, {20, 10}, Axis::Horizontal, 0.1},
        {"further down than across", {9, 10}, {9, 20}, Axis::Vertical, 0.1},
        {"as far across as up, leftwards", {-10, -10}, {-20, -10}, Axis::Horizontal, 0.1},
        {"the vertical band alone", {0, 120}, {0, 60}, Axis::Vertical, 0.4},
        // Less than 4 pixels from the origin the grab counts 4: 0.8 mm.
        {"next to the origin", {2, 0}, {8, 0}, Axis::Horizontal, 0.1},
        {"on the origin", {0, 0}, {16, 0}, Axis::Horizontal, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAt02();
        const POINT press = FromOrigin(c.press.x, c.press.y);
        Press(press);
        ASSERT_TRUE(Ruler().IsDragging());
        EXPECT_EQ(Ruler().GetDragAxis(), c.axis);
        MoveTo(FromOrigin(c.move.x, c.move.y));
        EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), c.size);
        Release(FromOrigin(c.move.x, c.move.y));
    }
}

TEST_F(CalibrationRulerDrag, APressOutsideBothBandsStartsNothing)
{
    OpenAt02();
    const POINT outside = FromOrigin(300, 200);
    ASSERT_FALSE(Ruler().HitHorizontalBand(outside));
    ASSERT_FALSE(Ruler().HitVerticalBand(outside));
    Press(outside);
    EXPECT_FALSE(Ruler().IsDragging());
    MoveTo(FromOrigin(400, 200));
    Release(FromOrigin(400, 200));
    EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), 0.2);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(CalibrationRulerDrag, TheBandUnderThePointerIsHotAndRepaintsOnlyWhenThatChanges)
{
    struct Step {
        const char* what;
        POINT at; // from the origin
        bool horizontal;
        bool vertical;
        bool repaints;
    };
    const Step steps[] = {
        {"over the horizontal band", {150, 5}, true, false, true},
        {"further along it", {200, -5}, true, false, false},
        {"over the vertical band", {5, 150}, false, true, true},
        {"over neither", {300, 200}, false, false, true},
        {"still over neither", {310, 220}, false, false, false},
        {"the crossing, further down than across", {3, 8}, false, true, true},
    };
    OpenAt02();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        m_dialog->ruler.paints = 0;
        MoveTo(FromOrigin(step.at.x, step.at.y));
        ::UpdateWindow(m_dialog->GetSafeHwnd());
        EXPECT_EQ(Ruler().IsHorizontalBandHot(), step.horizontal);
        EXPECT_EQ(Ruler().IsVerticalBandHot(), step.vertical);
        EXPECT_EQ(m_dialog->ruler.paints, step.repaints ? 1 : 0);
    }
}

TEST_F(CalibrationRulerDrag, TheCursorShowsABandAndADrag)
{
    const HCURSOR band = ResourceCursor(CCalibrationRuler::kBandCursor);
    const HCURSOR drag = ResourceCursor(CCalibrationRuler::kDragCursor);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(band, nullptr) << "pictures of the language pack";
    ASSERT_NE(drag, nullptr);
    ASSERT_NE(band, drag);
    OpenAt02();
    MoveTo(FromOrigin(150, 0));
    EXPECT_EQ(::GetCursor(), band) << "over the horizontal band";
    MoveTo(FromOrigin(300, 200));
    EXPECT_EQ(::GetCursor(), arrow) << "over neither band";
    MoveTo(FromOrigin(0, 150));
    EXPECT_EQ(::GetCursor(), band) << "over the vertical band";
    Press(FromOrigin(0, 150));
    EXPECT_EQ(::GetCursor(), drag) << "pressed";
    MoveTo(FromOrigin(0, 200));
    EXPECT_EQ(::GetCursor(), drag) << "dragging";
    Release(FromOrigin(0, 200));
    MoveTo(FromOrigin(0, 210));
    EXPECT_EQ(::GetCursor(), band) << "released";

    // Enabled, the ruler answers WM_SETCURSOR itself: it set the cursor.
    const HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
    const auto askForCursor = [this] {
        return ::SendMessageW(RulerWindow(), WM_SETCURSOR, reinterpret_cast<WPARAM>(RulerWindow()),
                              MAKELONG(HTCLIENT, WM_MOUSEMOVE));
    };
    ::SetCursor(wait);
    EXPECT_EQ(askForCursor(), TRUE);
    EXPECT_EQ(::GetCursor(), band);
    // Disabled, it leaves the cursor to the default handling, which sets the class's arrow
    // although the pointer is over a band.
    ::EnableWindow(RulerWindow(), FALSE);
    ::SetCursor(wait);
    askForCursor();
    EXPECT_EQ(::GetCursor(), arrow);
    // Enabling sets the cursor for where the pointer is.
    ::EnableWindow(RulerWindow(), TRUE);
    EXPECT_EQ(::GetCursor(), band);
}

}
