// The program's smart docking: the manager the frame services install, the edge guides and the
// central group's side guides of a dragged pane's alignments, none of the edge guides for a
// frame of report panes, the middle guide's pictures, the group's centring and re-creation, the
// diamond's frame, and the highlight's colour, opacity and inversion on 256-colour displays.
#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/docking/CSmartDockingGroupGuideEx.h"
#include "frames/docking/CSmartDockingGroupGuidesManagerEx.h"
#include "frames/docking/CSmartDockingGroupGuidesWndEx.h"
#include "frames/docking/CSmartDockingHighlighterWndEx.h"
#include "frames/docking/CSmartDockingManagerEx.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ReportWindows.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CMultiPaneFrameWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/platform/mfc/SmartDockingScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace smart_docking_guides_tests {

using qvtest::DragObserver;
using qvtest::DrainQueue;
using qvtest::UserInput;

// Each channel is checked by itself, so with a tolerance of 1 the colour (50, 107, 199) passes for
// (49, 108, 199). The channel values widen to int before the subtraction, so a negative difference
// is kept and std::abs works on it.
bool Near(COLORREF actual, COLORREF expected, int tolerance)
{
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

// Comparing texts instead of COLORREF values makes a failure print its three channels. The top
// byte is left out, so CLR_INVALID reads as 255,255,255, just as white does.
std::string ColourText(COLORREF colour)
{
    return std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
           std::to_string(GetBValue(colour));
}

// Stands in for the floating frame of several report panes.
class ReportMultiPaneFrameFake : public CMultiPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass ReportMultiPaneFrameFake::kRuntimeClass =
    CreatableRuntimeClassFor<ReportMultiPaneFrameFake, CMultiPaneFrameWnd>("ReportMultiPaneFrameFake");

class ReportFramesFake final : public ReportWindowStandIn {
public:
    // Recognises a report frame by its C++ type, so an ordinary floating frame answers FALSE even
    // while this fake is installed.
    bool IsReportMultiPaneFrame(CWnd& window) override
    {
        return dynamic_cast<ReportMultiPaneFrameFake*>(&window) != nullptr;
    }
};

// After the frame services: the smart-docking scene, its moving pane floating in the frame class
// `floatingFrame`, and the program's central group.
class SmartDockingGuides : public framestest::FrameTest, protected qvtest::SmartDockingScene {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The guide pictures come from the English pack.
        AfxSetResourceHandle(m_texts);
        // Installs the program's manager class. It has to happen before MakeFrame, which expects
        // the scene's manager to own the program's central group.
        frames::RegisterFrameServices();
        CDockingManager::SetDockingMode(DT_SMART);
    }
    void TearDown() override
    {
        // The mode, the services, the replaceable class and the alpha flag are global and would
        // reach later tests. The scene is destroyed before the base fixture, and before the
        // services are withdrawn, so its windows still find them while closing.
        CDockingManager::SetDockingMode(DT_STANDARD);
        DestroyScene();
        FrameTest::TearDown();
        SetReportWindowServices(nullptr);
        SetBarsPaneServices(nullptr);
        SetReplaceableClass(ReplaceableClass::SmartDocking, nullptr);
        CSmartDockingInfo::Get().m_bIsAlphaMarkers = FALSE;
        platform::ResetInputState();
    }

    // Called by the tests and not by SetUp, because some need no scene and one must install its
    // report services first. A failed assertion leaves only this helper, not the calling test.
    void MakeFrame(const CRuntimeClass* floatingFrame = &CGenericPaneFrameWnd::kRuntimeClass)
    {
        MakeScene(floatingFrame);
        ASSERT_NE(m_smart, nullptr);
        m_group = dynamic_cast<CSmartDockingGroupGuidesManagerEx*>(m_smart->GetCentralGroup());
        ASSERT_NE(m_group, nullptr);
    }
    // A guide that has no window counts as not shown, since IsWindowVisible returns FALSE for a
    // null handle.
    bool EdgeGuideShown(int side) const
    {
        return ::IsWindowVisible(m_smart->GetEdgeGuide(side)->GetSafeHwnd()) != FALSE;
    }

    // Belongs to the scene's manager and is valid only while the scene exists. It stays null in
    // tests that do not call MakeFrame.
    CSmartDockingGroupGuidesManagerEx* m_group = nullptr;
    UserInput m_input;
};

TEST_F(SmartDockingGuides, TheFrameServicesInstallTheProgramsManagerWithAlphaBlendedImages)
{
    MakeFrame();
    EXPECT_NE(dynamic_cast<CSmartDockingManagerEx*>(m_smart), nullptr);
    EXPECT_NE(dynamic_cast<CSmartDockingHighlighterWndEx*>(&m_smart->GetHighlighter()), nullptr);
    EXPECT_TRUE(CSmartDockingInfo::Get().m_bIsAlphaMarkers);
    for (int side = CSmartDockingManager::sdCLEFT; side <= CSmartDockingManager::sdCMIDDLE; ++side)
        EXPECT_NE(dynamic_cast<CSmartDockingGroupGuideEx*>(m_group->GetGuide(side)), nullptr) << side;
    // The group answers for its own five guides. The edge guides are numbered in the same
    // enumeration but belong to the manager, so asking the group for one gives null.
    EXPECT_EQ(m_group->GetGuide(CSmartDockingManager::sdRIGHT), nullptr);
    // A class that is no smart-docking manager is refused, and the program's stays.
    EXPECT_THROW(SetReplaceableClass(ReplaceableClass::SmartDocking, RuntimeClassOf<CDockablePane>()),
                 std::invalid_argument);
    // The refused call must leave the earlier setting as it was, not clear it.
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::SmartDocking), &CSmartDockingManagerEx::kRuntimeClass);
}

TEST_F(SmartDockingGuides, APaneOfTheLeftAndRightShowsOnlyThoseGuidesAndTheHighlightBlendsOverThePlace)
{
    MakeFrame();
    ASSERT_NE(dynamic_cast<CGenericPaneFrameWnd*>(m_moving.GetParentMiniFrame()), nullptr);
    const CRect target = TargetRect();
    // Inside the target but off the group: the group is 96 pixels tall at 96 dots per inch and so
    // reaches 48 below the centre, while this point lies 120 below it.
    const POINT overTarget{target.CenterPoint().x, target.CenterPoint().y + 120};
    const POINT onLeftGuide = CentralGuideCentre(CSmartDockingManager::sdCLEFT);
    // A point of the highlighted left half that neither the group nor the dragged frame covers.
    const POINT probe{target.left + 5, target.top + 30};
    COLORREF beneath = CLR_INVALID;
    // Read before the drag begins. The blend is worked out later from this colour, and by then the
    // highlight covers it.
    ASSERT_TRUE(m_host->ReadScreenPixel(probe, beneath));

    DragObserver observer;
    bool looked = false;
    // The guides and the highlight exist only during the drag, so the checks run just before the
    // button is released. `looked` shows afterwards that they ran at all; otherwise a callback
    // that was never reached would pass unnoticed.
    observer.beforeRelease = [&] {
        looked = true;
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("smart-docking-guides.png"), error)) << error;
        // The pane may dock at the left and right. The edge guides and the group's side guides
        // must both follow that, while the group's window itself stays visible.
        EXPECT_TRUE(EdgeGuideShown(CSmartDockingManager::sdLEFT));
        EXPECT_TRUE(EdgeGuideShown(CSmartDockingManager::sdRIGHT));
        EXPECT_FALSE(EdgeGuideShown(CSmartDockingManager::sdTOP));
        EXPECT_FALSE(EdgeGuideShown(CSmartDockingManager::sdBOTTOM));
        EXPECT_TRUE(m_group->GetWindow().IsWindowVisible());
        EXPECT_TRUE(m_group->GetGuide(CSmartDockingManager::sdCLEFT)->IsVisible());
        EXPECT_TRUE(m_group->GetGuide(CSmartDockingManager::sdCRIGHT)->IsVisible());
        EXPECT_FALSE(m_group->GetGuide(CSmartDockingManager::sdCTOP)->IsVisible());
        EXPECT_FALSE(m_group->GetGuide(CSmartDockingManager::sdCBOTTOM)->IsVisible());
        EXPECT_EQ(m_smart->GetHighlightedGuideNo(), CSmartDockingManager::sdCLEFT);

        // The program's highlight over the target's left half: 100 of 255 of the base blue at
        // 105 %, (47, 103, 190) giving (49, 108, 199).
        auto* highlight = dynamic_cast<CSmartDockingHighlighterWndEx*>(&m_smart->GetHighlighter());
        ASSERT_NE(highlight, nullptr);
        ASSERT_TRUE(highlight->IsShown());
        CRect half = target;
        // The integer division drops half a pixel, so with an odd width the highlight takes the
        // smaller half.
        half.right = half.left + half.Width() / 2;
        EXPECT_EQ(qvtest::RectText(WindowRectOf(highlight->GetSafeHwnd())), qvtest::RectText(half));
        EXPECT_EQ(highlight->GetDockingWindow(), m_moving.GetParentMiniFrame()->GetSafeHwnd());
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(highlight->GetSafeHwnd(), nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, 100);
        EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
        COLORREF own = CLR_INVALID;
        // Reads the highlight's own picture, before any blending. The screen pixel read further
        // down shows the same fill mixed with what lies under it.
        ASSERT_TRUE(m_host->ReadWindowPixel(highlight->GetSafeHwnd(), POINT{10, 10}, own));
        EXPECT_EQ(ColourText(own), ColourText(RGB(49, 108, 199)));
        COLORREF shown = CLR_INVALID;
        ASSERT_TRUE(m_host->ReadScreenPixel(probe, shown));
        // The weights 100 and 155 add up to 255, and the 127 rounds to the nearest value. A red of
        // 49 over white gives (4900 + 39525 + 127) / 255 = 174.
        const auto blend = [](int fill, int under) { return (fill * 100 + under * 155 + 127) / 255; };
        const COLORREF expected =
            RGB(blend(49, GetRValue(beneath)), blend(108, GetGValue(beneath)), blend(199, GetBValue(beneath)));
        EXPECT_TRUE(Near(shown, expected, 1)) << ColourText(shown) << " for " << ColourText(expected);
    };
    m_input.Move(MovingCaption());
    m_input.Press(MovingCaption());
    // The move over the target comes first, so that the group is up before the pointer goes onto
    // its left guide.
    m_input.Move(overTarget);
    m_input.Move(onLeftGuide);
    m_input.Release(onLeftGuide);
    DrainQueue();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(m_moving.IsDocked());
    // The release both docks the pane and ends the smart docking, so the group and the highlight
    // must be gone as well.
    EXPECT_FALSE(m_smart->IsStarted());
    EXPECT_FALSE(m_group->GetWindow().IsWindowVisible());
    EXPECT_FALSE(m_smart->GetHighlighter().IsShown());
}

TEST_F(SmartDockingGuides, AFrameOfReportPanesShowsNoEdgeGuidesAndKindZeroTakesTheAnySidePicture)
{
    // Must be in place before the drag, when the manager has to tell a frame of report panes from
    // others.
    SetReportWindowServices(std::make_unique<ReportFramesFake>());
    MakeFrame(&ReportMultiPaneFrameFake::kRuntimeClass);
    ASSERT_NE(dynamic_cast<ReportMultiPaneFrameFake*>(m_moving.GetParentMiniFrame()), nullptr);
    // The report frame names the middle picture as its drag begins.
    SetCentralMiddleImageEx(m_smart, 0);
    const CRect target = TargetRect();
    DragObserver observer;
    bool looked = false;
    observer.beforeRelease = [&] {
        looked = true;
        // Without this check, hidden edge guides could simply mean that smart docking never began.
        // The visible group below serves the same purpose.
        EXPECT_TRUE(m_smart->IsStarted());
        for (int side = CSmartDockingManager::sdLEFT; side <= CSmartDockingManager::sdBOTTOM; ++side)
            EXPECT_FALSE(EdgeGuideShown(side)) << side;
        EXPECT_TRUE(m_group->GetWindow().IsWindowVisible());
    };
    // Ends 120 pixels below the target's centre, over the target but clear of the group, so no
    // guide is under the pointer at the release.
    m_input.Drag(MovingCaption(), {POINT{target.CenterPoint().x, target.CenterPoint().y + 120}});
    DrainQueue();
    EXPECT_TRUE(looked);

    auto* middle = m_group->GetGuideEx(CSmartDockingManager::sdCMIDDLE);
    // Kinds 1 and 2 have pictures of their own. Zero and a number without a picture, here 7, both
    // take the any-side picture 1387.
    const struct {
        int kind;
        UINT image;
    } kinds[] = {{0, 1387}, {1, 1385}, {2, 1386}, {7, 1387}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        SetCentralMiddleImageEx(m_smart, k.kind);
        EXPECT_EQ(middle->GetImageId(), k.image);
        EXPECT_TRUE(middle->HasImage());
        EXPECT_EQ(middle->GetImageSize(), (CSize{32, 32}));
    }
    // A picture the pack lacks leaves the guide to draw the library's tile.
    middle->SetImage(1384);
    EXPECT_FALSE(middle->HasImage());
}

TEST_F(SmartDockingGuides, TheGroupCentresOnAPlaceAtNegativeCoordinatesByHalvingDownwards)
{
    // Stands alone without a manager or scene, so nothing but MoveTo places its window.
    CSmartDockingGroupGuidesManagerEx group;
    group.Create(nullptr);
    // Three 32-pixel tiles each way at 96 dots per inch; the diamond lies within.
    ASSERT_EQ(WindowRectOf(group.GetWindow().GetSafeHwnd()).Size(), (CSize{96, 96}));
    // The start is (left + right - 96) / 2, rounded down. In the last case (-1920 - 1 - 96) / 2 =
    // -1008.5 gives -1009, where plain integer division would cut to -1008 and put the group one
    // pixel too far right. In the second, 152.5 gives 152 either way, so the negative places are
    // the ones that tell the two apart.
    const struct {
        CRect place;
        CRect window;
    } cases[] = {
        // (-301 - 100 - 96) / 2 = -248.5 goes to -249; (-201 - 100 - 96) / 2 = -198.5 to -199.
        {CRect{-301, -201, -100, -100}, CRect{-249, -199, -153, -103}},
        {CRect{100, 50, 301, 151}, CRect{152, 52, 248, 148}},
        {CRect{-1920, 0, -1, 1080}, CRect{-1009, 492, -913, 588}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qvtest::RectText(c.place));
        // The result tells whether the window moved.
        EXPECT_TRUE(group.MoveTo(c.place, 0));
        EXPECT_EQ(qvtest::RectText(WindowRectOf(group.GetWindow().GetSafeHwnd())), qvtest::RectText(c.window));
        // The same place again moves nothing.
        EXPECT_FALSE(group.MoveTo(c.place, 0));
    }
}

TEST_F(SmartDockingGuides, AGuideShownOrHiddenWhileTheGroupIsHiddenMakesItsWindowAgainAtTheNextShow)
{
    CSmartDockingGroupGuidesManagerEx group;
    group.Create(nullptr);
    // The window made by Create is the first one counted.
    ASSERT_EQ(group.GetWindowCreations(), 1);
    group.MoveTo(CRect{100, 100, 300, 300}, 0);
    // Kept to check that the window made later takes over the place of the one it replaces.
    const CRect placed = WindowRectOf(group.GetWindow().GetSafeHwnd());
    // Showing and hiding with unchanged guides must keep the same window.
    group.Show(TRUE);
    group.Show(FALSE);
    EXPECT_EQ(group.GetWindowCreations(), 1);
    // The same visibility again changes nothing.
    group.SetGuideVisible(CSmartDockingManager::sdCTOP, TRUE);
    EXPECT_FALSE(group.IsRecreationPending());
    // A change while hidden merely marks the window as out of date. The count stays at 1 until the
    // next Show, so several changes in a row cost one new window.
    group.SetGuideVisible(CSmartDockingManager::sdCTOP, FALSE);
    EXPECT_TRUE(group.IsRecreationPending());
    EXPECT_EQ(group.GetWindowCreations(), 1);
    group.Show(TRUE);
    EXPECT_EQ(group.GetWindowCreations(), 2);
    EXPECT_FALSE(group.IsRecreationPending());
    EXPECT_TRUE(group.GetWindow().IsWindowVisible());
    EXPECT_EQ(qvtest::RectText(WindowRectOf(group.GetWindow().GetSafeHwnd())), qvtest::RectText(placed));
    const LONG_PTR exStyle = GetWindowLongPtrW(group.GetWindow().GetSafeHwnd(), GWL_EXSTYLE);
    // The new window must be topmost and layered again, as these styles belong to the window and
    // not to the group.
    EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_LAYERED), WS_EX_TOPMOST | WS_EX_LAYERED);
    group.Show(TRUE);
    EXPECT_EQ(group.GetWindowCreations(), 2);
}

TEST_F(SmartDockingGuides, TheStepsLeaveTheGroupAloneOnItsOwnPlaceAndOnTheSameShowFlag)
{
    MakeFrame();
    // One digit per side guide in the order left, right, top, bottom: "1100" means that left and
    // right are shown.
    const auto sides = [this] {
        std::string shown;
        for (int side = CSmartDockingManager::sdCLEFT; side <= CSmartDockingManager::sdCBOTTOM; ++side)
            shown += m_group->GetGuide(side)->IsVisible() ? '1' : '0';
        return shown;
    };
    // The steps of a drag are called directly, without mouse input, so each one can be checked by
    // itself: start, move the group, show it, stop.
    StartSmartDockingEx(m_smart, m_moving.GetParentMiniFrame());
    MoveCentralGroupEx(m_smart, TargetRect(), 0, CBRS_ALIGN_ANY);
    ShowCentralGroupEx(m_smart, TRUE, CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_group->GetWindow().IsWindowVisible());
    ASSERT_EQ(sides(), "1111");
    // The count so far is the starting point, since setting up the guides may already have made
    // the window more than once.
    const int made = m_group->GetWindowCreations();
    // A target that is the group's own window rectangle: nothing changes.
    MoveCentralGroupEx(m_smart, WindowRectOf(m_group->GetWindow().GetSafeHwnd()), 0, 0);
    EXPECT_EQ(sides(), "1111");
    // Shown again: the same flag as last time does nothing.
    ShowCentralGroupEx(m_smart, TRUE, CBRS_ALIGN_LEFT);
    EXPECT_EQ(sides(), "1111");
    // Hiding sets the side guides too (left and right here, in the order left, right, top, bottom).
    ShowCentralGroupEx(m_smart, FALSE, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    EXPECT_FALSE(m_group->GetWindow().IsWindowVisible());
    EXPECT_EQ(sides(), "1100");
    // Shown again with every side: the changed guides make the window again.
    ShowCentralGroupEx(m_smart, TRUE, CBRS_ALIGN_ANY);
    EXPECT_TRUE(m_group->GetWindow().IsWindowVisible());
    EXPECT_EQ(sides(), "1111");
    // Two guides changed back, yet the window was made again once.
    EXPECT_EQ(m_group->GetWindowCreations(), made + 1);
    m_smart->Stop();
    EXPECT_FALSE(m_group->GetWindow().IsWindowVisible());
}

TEST_F(SmartDockingGuides, HoveringTheMiddleGuideFramesTheDiamondInBlueAndASideGuideDoesNot)
{
    MakeFrame();
    const struct {
        const char* what;
        int side;
        COLORREF frame;
    } cases[] = {
        {"the middle guide", CSmartDockingManager::sdCMIDDLE, CSmartDockingGroupGuidesWndEx::kMiddleHighlightBorder},
        {"the left guide", CSmartDockingManager::sdCLEFT, CSmartDockingGroupGuidesWnd::kBorder},
    };
    // The middle guide draws the any-side picture over its tile.
    SetCentralMiddleImageEx(m_smart, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own start and stop, so the frame colour left by the first hover cannot
        // reach the second.
        StartSmartDockingEx(m_smart, m_moving.GetParentMiniFrame());
        ASSERT_TRUE(m_smart->IsStarted());
        MoveCentralGroupEx(m_smart, TargetRect(), 1, CBRS_ALIGN_ANY);
        ShowCentralGroupEx(m_smart, TRUE, CBRS_ALIGN_ANY);
        // Hovering the middle guide has an effect only while it is on, so this is checked before
        // the pointer moves.
        EXPECT_TRUE(m_group->IsMiddleOn());
        // OnMouseMove returns the number of the guide under the point, which shows that the
        // intended one was hit.
        EXPECT_EQ(m_smart->OnMouseMove(CentralGuideCentre(c.side)), c.side);
        // Lets the group paint its new frame before its pixels are read.
        DrainQueue();
        // The diamond's upper left edge between the left and top guides (row 28 of the 96-pixel
        // group, whose tiles start at row 32 and column 32): the first pixel that is not colour key.
        const HWND window = m_group->GetWindow().GetSafeHwnd();
        const int row = 28;
        COLORREF edge = CLR_INVALID;
        // At row 28 the columns below 32 touch neither the left tile, which starts at row 32, nor
        // the top tile, which starts at column 32. The first pixel that differs from the colour
        // key is therefore the diamond's frame.
        for (int x = 0; x < 32; ++x) {
            COLORREF pixel = CLR_INVALID;
            ASSERT_TRUE(m_host->ReadWindowPixel(window, POINT{x, row}, pixel));
            if (pixel != CSmartDockingInfo::Get().m_clrTransparent) {
                edge = pixel;
                break;
            }
        }
        EXPECT_EQ(ColourText(edge), ColourText(c.frame));
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(
            window,
            qvtest::BesideThisProgram((std::string("smart-docking-group-") + std::to_string(c.side) + ".png").c_str()),
            error))
            << error;
        m_smart->Stop();
    }
}

TEST_F(SmartDockingGuides, OnA256ColourDisplayTheHighlightInvertsTheScreenBeneath)
{
    MakeFrame();
    const CRect place{100, 150, 300, 350};
    // The middle of the highlighted place, well away from its edges.
    const POINT probe{200, 250};
    COLORREF beneath = CLR_INVALID;
    ASSERT_TRUE(m_host->ReadScreenPixel(probe, beneath));
    // The screen format is global. It is set to 8 bits just around Create and ShowAt, the two
    // calls that must see it.
    const platform::ScreenFormat before = platform::GetScreenFormat();
    platform::ScreenFormat eightBits = before;
    eightBits.bitsPerPixel = 8;
    platform::SetScreenFormat(eightBits);
    CSmartDockingHighlighterWndEx highlight;
    const BOOL made = highlight.Create(m_frame);
    // Put back before the assertion: a failing ASSERT leaves the test at once, and later tests
    // would then run with the 8-bit format.
    platform::SetScreenFormat(before);
    ASSERT_TRUE(made);
    platform::SetScreenFormat(eightBits);
    highlight.ShowAt(place);
    platform::SetScreenFormat(before);
    // A layered window would blend. Here the highlight draws its inversion itself, so the style
    // must be absent.
    EXPECT_EQ(GetWindowLongPtrW(highlight.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    // The inverted base blue at half strength: (208, 152, 65) / 2 = (104, 76, 32), XORed.
    EXPECT_EQ(highlight.InvertingPattern(), RGB(104, 76, 32));
    COLORREF shown = CLR_INVALID;
    ASSERT_TRUE(m_host->ReadScreenPixel(probe, shown));
    // XOR flips the pattern's bits in each channel: over white the red becomes 255 ^ 104 = 151.
    // This is why the colour beneath had to be read first.
    EXPECT_EQ(ColourText(shown),
              ColourText(RGB(GetRValue(beneath) ^ 104, GetGValue(beneath) ^ 76, GetBValue(beneath) ^ 32)));
    highlight.Hide();
    EXPECT_FALSE(highlight.IsShown());
    // Hiding also empties the remembered rectangle, so the highlight no longer reports a place it
    // does not show.
    EXPECT_TRUE(highlight.GetShownRect().IsRectEmpty());
}

}
