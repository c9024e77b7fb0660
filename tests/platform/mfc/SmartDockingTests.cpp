// Smart docking while a floating pane is dragged: the edge guides of the pane's alignments, the
// central group over the docked pane under the pointer, the highlight of the place and the dock
// on release; the central group class a program installs; the group's colour key on screen.
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/mfc/docking/CSmartDockingHighlighterWnd.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/mfc/docking/CSmartDockingManager.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowGeometry.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/platform/mfc/SmartDockingScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <string>
#include <utility>
#include <vector>

namespace smart_docking_tests {

using qvtest::DragObserver;
using qvtest::DrainQueue;
using qvtest::UserInput;

// A central group that records what it is asked to show, as a program's own group does.
class RecordingGroup : public CSmartDockingGroupGuidesManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    void Show(BOOL show) override
    {
        s_shows.push_back(show);
        CSmartDockingGroupGuidesManager::Show(show);
    }
    void SetGuideVisible(int side, BOOL visible, BOOL redraw) override
    {
        s_visibility.emplace_back(side, visible);
        CSmartDockingGroupGuidesManager::SetGuideVisible(side, visible, redraw);
    }

    inline static std::vector<BOOL> s_shows;
    inline static std::vector<std::pair<int, BOOL>> s_visibility;
};
const CRuntimeClass RecordingGroup::kRuntimeClass =
    CreatableRuntimeClassFor<RecordingGroup, CSmartDockingGroupGuidesManager>("RecordingGroup");

// The smart-docking class a program installs: its central group is its own.
class OwnSmartDocking : public CSmartDockingManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    void Create(CWnd* owner, const CRuntimeClass*) override
    {
        CSmartDockingManager::Create(owner, &RecordingGroup::kRuntimeClass);
    }
};
const CRuntimeClass OwnSmartDocking::kRuntimeClass =
    CreatableRuntimeClassFor<OwnSmartDocking, CSmartDockingManager>("OwnSmartDocking");

// A highlight of a program's own, which counts where it is shown.
class CountingHighlight : public CSmartDockingHighlighterWnd {
public:
    void ShowAt(const CRect& rect) override
    {
        s_shown.push_back(rect);
        CSmartDockingHighlighterWnd::ShowAt(rect);
    }
    inline static std::vector<CRect> s_shown;
};

// The smart-docking class of a program that makes its own highlight.
class HighlightingSmartDocking : public CSmartDockingManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

protected:
    std::unique_ptr<CSmartDockingHighlighterWnd> MakeHighlighter() override
    {
        return std::make_unique<CountingHighlight>();
    }
};
const CRuntimeClass HighlightingSmartDocking::kRuntimeClass =
    CreatableRuntimeClassFor<HighlightingSmartDocking, CSmartDockingManager>("HighlightingSmartDocking");

// A floating frame that answers whether it shows its own hint of a tab, as told.
class HintingFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    BOOL OnShowPreDockingHint(CPoint screenPoint) override
    {
        s_asked.push_back(screenPoint);
        return s_ownHint ? TRUE : FALSE;
    }
    inline static std::vector<CPoint> s_asked;
    inline static bool s_ownHint = false;
};
const CRuntimeClass HintingFrame::kRuntimeClass = CreatableRuntimeClassFor<HintingFrame, CPaneFrameWnd>("HintingFrame");

// A floating frame that decides which docked panes take its pane, and names a pane for the
// central group to stand for where no docked pane lies under the pointer: the band as wide as
// `s_standIn` to its left, with the left side only.
class ChoosingFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    BOOL IsAcceptedByPane(const CDockablePane& target, const CBasePane& dragged) const override
    {
        s_asked.emplace_back(&target, &dragged);
        return s_accept ? CPaneFrameWnd::IsAcceptedByPane(target, dragged) : FALSE;
    }
    CDockablePane* GetCentralGroupTarget(CPoint screenPoint, CRect& place, DWORD& alignment) override
    {
        if (s_standIn == nullptr)
            return nullptr;
        CRect band;
        s_standIn->GetWindowRect(&band);
        band.left -= band.Width();
        if (!band.PtInRect(screenPoint))
            return nullptr;
        place = band;
        alignment = CBRS_ALIGN_LEFT;
        return s_standIn;
    }
    inline static std::vector<std::pair<const CDockablePane*, const CBasePane*>> s_asked;
    inline static bool s_accept = true;
    inline static CDockablePane* s_standIn = nullptr;
};
const CRuntimeClass ChoosingFrame::kRuntimeClass =
    CreatableRuntimeClassFor<ChoosingFrame, CPaneFrameWnd>("ChoosingFrame");

// The visible highlight of a place, if any.
HWND VisibleHighlight(HWND anyTopLevel)
{
    for (HWND window = ::GetWindow(anyTopLevel, GW_HWNDFIRST); window != nullptr; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (dynamic_cast<CSmartDockingHighlighterWnd*>(CWnd::FromHandlePermanent(window)) != nullptr &&
            ::IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

class SmartDocking : public ::testing::Test, protected qvtest::SmartDockingScene {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        CDockingManager::SetDockingMode(DT_SMART);
        qvtest::UseLibraryDockingClasses();
        RecordingGroup::s_shows.clear();
        RecordingGroup::s_visibility.clear();
    }
    void TearDown() override
    {
        CDockingManager::SetDockingMode(DT_STANDARD);
        DestroyScene();
        SetReplaceableClass(ReplaceableClass::SmartDocking, RuntimeClassOf<CSmartDockingManager>());
        platform::ResetInputState();
    }

    UserInput m_input;
};

TEST_F(SmartDocking, GuidesFollowTheDragAndTheLeftCentralGuideDocksThePaneLeftOfTheTarget)
{
    MakeScene();
    const CRect target = TargetRect();
    const POINT from = MovingCaption();
    const POINT overTarget{target.CenterPoint().x, target.CenterPoint().y + 120};
    const POINT onLeftGuide = CentralGuideCentre(CSmartDockingManager::sdCLEFT);

    DragObserver observer;
    bool sawGroup = false;
    bool sawHighlight = false;
    // Before the release, with the pointer on the left guide of the group over the target.
    const auto lookAtGuides = [&] {
        sawGroup = true;
        CRect client;
        m_frame->GetClientRect(&client);
        m_frame->ClientToScreen(&client);
        const struct {
            int side;
            bool shown;
        } edges[] = {{CSmartDockingManager::sdLEFT, true},
                     {CSmartDockingManager::sdRIGHT, true},
                     {CSmartDockingManager::sdTOP, false},
                     {CSmartDockingManager::sdBOTTOM, false}};
        for (const auto& edge : edges) {
            SCOPED_TRACE(edge.side);
            const HWND guide = m_smart->GetEdgeGuide(edge.side)->GetSafeHwnd();
            EXPECT_EQ(::IsWindowVisible(guide) != FALSE, edge.shown);
            const LONG_PTR exStyle = GetWindowLongPtrW(guide, GWL_EXSTYLE);
            EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_LAYERED), WS_EX_TOPMOST | WS_EX_LAYERED);
        }
        const int offset = CSmartDockingInfo::Get().m_nCentralGroupOffset;
        EXPECT_EQ(WindowRectOf(m_smart->GetEdgeGuide(CSmartDockingManager::sdLEFT)->GetSafeHwnd()).left,
                  client.left + offset);
        EXPECT_EQ(WindowRectOf(m_smart->GetEdgeGuide(CSmartDockingManager::sdRIGHT)->GetSafeHwnd()).right,
                  client.right - offset);
        // The guides lie above the frame and the floating frame in the z-order.
        int guideAt = -1;
        int frameAt = -1;
        int index = 0;
        for (HWND window = ::GetWindow(m_frame->m_hWnd, GW_HWNDFIRST); window != nullptr;
             window = ::GetWindow(window, GW_HWNDNEXT), ++index) {
            if (window == m_smart->GetEdgeGuide(CSmartDockingManager::sdLEFT)->GetSafeHwnd())
                guideAt = index;
            if (window == m_moving.GetParentMiniFrame()->GetSafeHwnd())
                frameAt = index;
        }
        EXPECT_GE(guideAt, 0);
        EXPECT_LT(guideAt, frameAt);

        // The central group over the target, without the top and bottom guides.
        CSmartDockingGroupGuidesManager* group = m_smart->GetCentralGroup();
        EXPECT_TRUE(group->GetWindow().IsWindowVisible());
        EXPECT_EQ(qvtest::RectText(WindowRectOf(group->GetWindow().GetSafeHwnd())), qvtest::RectText(CentralGroupOverTarget()));
        EXPECT_TRUE(group->GetGuide(CSmartDockingManager::sdCLEFT)->IsVisible());
        EXPECT_TRUE(group->GetGuide(CSmartDockingManager::sdCRIGHT)->IsVisible());
        EXPECT_FALSE(group->GetGuide(CSmartDockingManager::sdCTOP)->IsVisible());
        EXPECT_FALSE(group->GetGuide(CSmartDockingManager::sdCBOTTOM)->IsVisible());
    };
    observer.beforeRelease = [&] {
        lookAtGuides();
        sawHighlight = true;
        EXPECT_EQ(m_smart->GetHighlightedGuideNo(), CSmartDockingManager::sdCLEFT);
        EXPECT_TRUE(m_smart->GetCentralGroup()->GetGuide(CSmartDockingManager::sdCLEFT)->IsHighlighted());
        // The highlight shows the left half of the target.
        CRect half = target;
        half.right = half.left + half.Width() / 2;
        bool found = false;
        for (HWND window = ::GetWindow(m_frame->m_hWnd, GW_HWNDFIRST); window != nullptr;
             window = ::GetWindow(window, GW_HWNDNEXT)) {
            if (dynamic_cast<CSmartDockingHighlighterWnd*>(CWnd::FromHandlePermanent(window)) != nullptr &&
                ::IsWindowVisible(window)) {
                found = true;
                EXPECT_EQ(qvtest::RectText(WindowRectOf(window)), qvtest::RectText(half));
                BYTE alpha = 0;
                DWORD flags = 0;
                ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
                EXPECT_EQ(alpha, CSmartDockingHighlighterWnd::kOpacity);
            }
        }
        EXPECT_TRUE(found) << "no highlight of the place";
    };
    m_input.Move(from);
    m_input.Press(from);
    m_input.Move(overTarget);
    m_input.Move(onLeftGuide);
    m_input.Release(onLeftGuide);
    DrainQueue();
    EXPECT_TRUE(sawGroup);
    EXPECT_TRUE(sawHighlight);

    // Docked left of the target, sharing its place with a divider between them.
    ASSERT_TRUE(m_moving.IsDocked());
    CRect moving;
    m_moving.GetWindowRect(&moving);
    const CRect after = TargetRect();
    EXPECT_EQ(moving.left, target.left);
    EXPECT_LT(moving.right, after.left);
    EXPECT_EQ(after.right, target.right);
    EXPECT_EQ(moving.top, after.top);
    // Nothing of the guides is left on screen.
    EXPECT_FALSE(m_smart->IsStarted());
    EXPECT_FALSE(m_smart->GetCentralGroup()->GetWindow().IsWindowVisible());
    for (int side = CSmartDockingManager::sdLEFT; side <= CSmartDockingManager::sdBOTTOM; ++side)
        EXPECT_FALSE(::IsWindowVisible(m_smart->GetEdgeGuide(side)->GetSafeHwnd()));
}

// A drag onto the target's left central guide shows the smart-docking manager's highlight,
// made once, of the program's class when `own`.
class SmartDockingHighlight : public SmartDocking {
protected:
    void DragOntoTheLeftGuide(bool own)
    {
        CountingHighlight::s_shown.clear();
        MakeScene();
        const CSmartDockingHighlighterWnd& made = m_smart->GetHighlighter();
        EXPECT_EQ(typeid(made) == typeid(CountingHighlight), own);
        EXPECT_EQ(typeid(made) == typeid(CSmartDockingHighlighterWnd), !own);
        const CRect target = TargetRect();
        const POINT overTarget{target.CenterPoint().x, target.CenterPoint().y + 120};
        const POINT onLeftGuide = CentralGuideCentre(CSmartDockingManager::sdCLEFT);
        DragObserver observer;
        HWND shown = nullptr;
        observer.beforeRelease = [&] { shown = VisibleHighlight(m_frame->m_hWnd); };
        m_input.Drag(MovingCaption(), {overTarget, onLeftGuide});
        DrainQueue();
        EXPECT_EQ(&m_smart->GetHighlighter(), &made);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, made.GetSafeHwnd());
        EXPECT_EQ(CountingHighlight::s_shown.empty(), !own);
        // Hidden after the drag; the manager keeps it for the next one.
        EXPECT_FALSE(made.IsShown());
        EXPECT_EQ(VisibleHighlight(m_frame->m_hWnd), nullptr);
    }
};

TEST_F(SmartDockingHighlight, TheLibrarysManagerKeepsTheLibrarysHighlight)
{
    DragOntoTheLeftGuide(false);
}

TEST_F(SmartDockingHighlight, AProgramsManagerShowsItsOwnHighlight)
{
    SetReplaceableClass(ReplaceableClass::SmartDocking, &HighlightingSmartDocking::kRuntimeClass);
    DragOntoTheLeftGuide(true);
}

TEST_F(SmartDocking, TheCentralGroupClassAProgramInstallsIsTheOneShown)
{
    SetReplaceableClass(ReplaceableClass::SmartDocking, &OwnSmartDocking::kRuntimeClass);
    MakeScene();
    ASSERT_NE(dynamic_cast<OwnSmartDocking*>(m_smart), nullptr);
    ASSERT_NE(dynamic_cast<RecordingGroup*>(m_smart->GetCentralGroup()), nullptr);
    const CRect target = TargetRect();
    const POINT from = MovingCaption();
    const POINT overTarget{target.CenterPoint().x, target.CenterPoint().y + 120};
    m_input.Drag(from, {overTarget});
    DrainQueue();
    ASSERT_FALSE(RecordingGroup::s_shows.empty());
    EXPECT_EQ(RecordingGroup::s_shows.front(), TRUE);
    EXPECT_EQ(RecordingGroup::s_shows.back(), FALSE);
    const auto hidden = [](int side) {
        return std::find(RecordingGroup::s_visibility.begin(), RecordingGroup::s_visibility.end(),
                         std::pair<int, BOOL>{side, FALSE}) != RecordingGroup::s_visibility.end();
    };
    EXPECT_TRUE(hidden(CSmartDockingManager::sdCTOP));
    EXPECT_TRUE(hidden(CSmartDockingManager::sdCBOTTOM));
    EXPECT_FALSE(hidden(CSmartDockingManager::sdCLEFT));
    // Released over the target without a guide: the pane floats where it was dropped.
    EXPECT_TRUE(m_moving.IsFloating());
}

TEST_F(SmartDocking, OverADockedPanesCaptionTheFrameIsAskedForItsHintOfATabFirst)
{
    struct Case {
        const char* what;
        AFX_DOCK_TYPE mode;
        bool ownHint;
        bool layerHint;   // the highlight covers the target
    };
    const Case cases[] = {
        {"immediate: the frame shows none, the layer does", DT_IMMEDIATE, false, true},
        {"immediate: the frame shows its own", DT_IMMEDIATE, true, false},
        {"standard: the frame shows none, the layer does", DT_STANDARD, false, true},
    };
    m_moving.m_pMiniFrameRTC = &HintingFrame::kRuntimeClass;
    MakeScene();
    ASSERT_NE(dynamic_cast<HintingFrame*>(m_moving.GetParentMiniFrame()), nullptr);
    const CRect target = TargetRect();
    const POINT onCaption{target.left + 50, target.top + m_target.GetCaptionHeight() / 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockingManager::SetDockingMode(c.mode);
        ASSERT_TRUE(m_moving.FloatPane(CRect{300, 100, 500, 400}, DM_RECT));
        HintingFrame::s_asked.clear();
        HintingFrame::s_ownHint = c.ownHint;
        DragObserver observer;
        bool looked = false;
        observer.beforeRelease = [&] {
            looked = true;
            ASSERT_FALSE(HintingFrame::s_asked.empty());
            EXPECT_EQ(HintingFrame::s_asked.back(), CPoint(onCaption));
            const HWND highlight = VisibleHighlight(m_frame->m_hWnd);
            EXPECT_EQ(highlight != nullptr, c.layerHint);
            if (highlight != nullptr) {
                EXPECT_EQ(qvtest::RectText(WindowRectOf(highlight)), qvtest::RectText(target));
            }
        };
        m_input.Drag(MovingCaption(), {onCaption});
        DrainQueue();
        EXPECT_TRUE(looked);
        // Dropped on the caption, the two panes become one tab group.
        EXPECT_TRUE(m_moving.IsTabbed());
        EXPECT_EQ(m_moving.GetParentTabbedPane(), m_target.GetParentTabbedPane());
        EXPECT_EQ(VisibleHighlight(m_frame->m_hWnd), nullptr);
    }
    HintingFrame::s_ownHint = false;
}

TEST_F(SmartDocking, TheCentralGroupCentresOnAPlaceAtNegativeCoordinatesRoundingDown)
{
    CSmartDockingGroupGuidesManager group;
    group.Create(nullptr);
    // A cross of three 32-pixel tiles each way at 96 dots per inch.
    ASSERT_EQ(WindowRectOf(group.GetWindow().GetSafeHwnd()).Size(), (CSize{96, 96}));
    // The group's corner is the place's centre less 48 each way; a half pixel goes towards minus
    // infinity, whichever side of zero it lies.
    const struct {
        CRect place;
        CRect window;
    } cases[] = {
        {CRect{-301, -201, -100, -100}, CRect{-249, -199, -153, -103}},   // -248.5 and -198.5
        {CRect{100, 50, 301, 151}, CRect{152, 52, 248, 148}},             // 152.5 and 52.5
        {CRect{-1920, 0, -1, 1080}, CRect{-1009, 492, -913, 588}},        // -1008.5 and 492
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qvtest::RectText(c.place));
        group.MoveTo(c.place, 0);
        EXPECT_EQ(qvtest::RectText(WindowRectOf(group.GetWindow().GetSafeHwnd())), qvtest::RectText(c.window));
    }
    group.Destroy();
}

TEST_F(SmartDocking, TheGroupsColourKeyShowsWhatLiesBeneathOnTheScreen)
{
    MakeScene();
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
    DrainQueue();
    const CRect group = CentralGroupOverTarget();
    // A corner of the group window lies outside the diamond: colour key.
    const POINT corner{group.left + 1, group.top + 1};
    const POINT leftGuide = CentralGuideCentre(CSmartDockingManager::sdCLEFT);
    const POINT tileFace{leftGuide.x, leftGuide.y - 10};
    COLORREF beneath = CLR_INVALID;
    ASSERT_TRUE(host->ReadScreenPixel(corner, beneath));

    const CRect target = TargetRect();
    const POINT from = MovingCaption();
    DragObserver observer;
    bool looked = false;
    observer.beforeRelease = [&] {
        looked = true;
        std::string error;
        EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("smart-docking.png"), error)) << error;
        COLORREF shown = CLR_INVALID;
        ASSERT_TRUE(host->ReadScreenPixel(corner, shown));
        EXPECT_EQ(shown, beneath);
        EXPECT_NE(shown, CSmartDockingInfo::Get().m_clrTransparent);
        ASSERT_TRUE(host->ReadScreenPixel(tileFace, shown));
        EXPECT_EQ(shown, RGB(244, 244, 244));
    };
    m_input.Drag(from, {POINT{target.CenterPoint().x, target.CenterPoint().y + 120}});
    DrainQueue();
    EXPECT_TRUE(looked);
}

// The floating frame's say over the central group: a frame that refuses the docked pane under the
// pointer gets neither the group nor the tab over its caption; a frame that names a pane where
// none lies under the pointer gets the group there with its sides, and a release on its guide
// docks beside that pane.
class SmartDockingFrameChoice : public SmartDocking {
protected:
    void SetUp() override
    {
        SmartDocking::SetUp();
        ChoosingFrame::s_asked.clear();
        ChoosingFrame::s_accept = true;
        ChoosingFrame::s_standIn = nullptr;
        m_moving.m_pMiniFrameRTC = &ChoosingFrame::kRuntimeClass;
    }
    void TearDown() override
    {
        ChoosingFrame::s_standIn = nullptr;
        SmartDocking::TearDown();
    }
    bool GroupShown() const { return m_smart->GetCentralGroup()->GetWindow().IsWindowVisible() != FALSE; }
};

TEST_F(SmartDockingFrameChoice, ARefusedPaneUnderThePointerShowsNoGroupAndItsCaptionMakesNoTab)
{
    MakeScene();
    ASSERT_NE(dynamic_cast<ChoosingFrame*>(m_moving.GetParentMiniFrame()), nullptr);
    const CRect target = TargetRect();
    const POINT overTarget{target.CenterPoint().x, target.CenterPoint().y + 120};
    const POINT onCaption{target.left + 50, target.top + m_target.GetCaptionHeight() / 2};
    // Refused first: accepted, the two become one tab group, which then lies under the pointer.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        ChoosingFrame::s_accept = accept;
        ChoosingFrame::s_asked.clear();
        ASSERT_TRUE(m_moving.FloatPane(CRect{300, 100, 500, 400}, DM_RECT));
        DrainQueue();
        qvtest::SteppedDrag drag(m_input, {{overTarget, [&] { EXPECT_EQ(GroupShown(), accept); }}, {onCaption, {}}});
        drag.Run(MovingCaption());
        EXPECT_EQ(drag.Checked(), 2u);
        ASSERT_FALSE(ChoosingFrame::s_asked.empty());
        EXPECT_EQ(ChoosingFrame::s_asked.front().first, &m_target);
        EXPECT_EQ(ChoosingFrame::s_asked.front().second, &m_moving);
        // Dropped on the caption: one tab group with the target only when it takes the pane.
        EXPECT_EQ(m_moving.IsTabbed() != FALSE, accept);
        EXPECT_EQ(m_moving.IsFloating() != FALSE, !accept);
    }
}

TEST_F(SmartDockingFrameChoice, APaneTheFrameNamesBesideThePointerGetsTheGroupAndItsGuideDocksBesideIt)
{
    MakeScene();
    ChoosingFrame::s_standIn = &m_target;
    const CRect target = TargetRect();
    CRect band = target;
    band.left -= band.Width();
    // Left of the target, over the frame's empty client area, and beyond the band.
    const POINT inBand{band.left + 20, band.CenterPoint().y + 120};
    const POINT outside{band.left - 40, band.CenterPoint().y + 120};
    const CRect groupSize = WindowRectOf(m_smart->GetCentralGroup()->GetWindow().GetSafeHwnd());
    const CRect groupOverBand{
        CPoint{(band.left + band.right - groupSize.Width()) / 2, (band.top + band.bottom - groupSize.Height()) / 2},
        groupSize.Size()};
    const CPoint leftCentre =
        m_smart->GetCentralGroup()->GetGuide(CSmartDockingManager::sdCLEFT)->GetRect().CenterPoint();
    const POINT onLeftGuide{groupOverBand.left + leftCentre.x, groupOverBand.top + leftCentre.y};
    const auto groupOverTheBand = [&] {
        ASSERT_TRUE(GroupShown());
        EXPECT_EQ(qvtest::RectText(WindowRectOf(m_smart->GetCentralGroup()->GetWindow().GetSafeHwnd())),
                  qvtest::RectText(groupOverBand));
        std::string sides;
        for (int side = CSmartDockingManager::sdCLEFT; side <= CSmartDockingManager::sdCBOTTOM; ++side)
            sides += m_smart->GetCentralGroup()->GetGuide(side)->IsVisible() ? '1' : '0';
        EXPECT_EQ(sides, "1000");
    };
    qvtest::SteppedDrag drag(
        m_input, {
                     {inBand, groupOverTheBand},
                     {outside, [&] { EXPECT_FALSE(GroupShown()); }},
                     {inBand, groupOverTheBand},
                     {onLeftGuide, [&] { EXPECT_EQ(m_smart->GetHighlightedGuideNo(), CSmartDockingManager::sdCLEFT); }},
                 });
    drag.Run(MovingCaption());
    EXPECT_EQ(drag.Checked(), 4u);
    // Docked left of the pane the frame named.
    ASSERT_TRUE(m_moving.IsDocked());
    CRect moving;
    m_moving.GetWindowRect(&moving);
    EXPECT_EQ(moving.left, target.left);
    EXPECT_LT(moving.right, TargetRect().left);
}
}
