// The zoom page made from the English pack's template beside a main frame whose active view the
// test chooses: image views of a copy of pydicom's CT_small made with the DCMTK API, in panes with
// segments, and a plain view that zooms without being a bitmap view. The page's timer is driven
// by sending WM_TIMER; nothing waits for it.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "frames/viewing/CZoomManager.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/MessageBox.h"
#include "tests/SentMessageCounter.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"
#include "tests/toolspanel/pages/WindowLevelTabScene.h"
#include "toolspanel/pages/CToolsZoomTab.h"
#include "workspace/segments/CScopeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zoom_page_tests {

using P = CToolsZoomTab;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An image view whose zoom limits the test may choose.
class LimitedView : public wltest::WindowLevelView {
public:
    void GetZoomLimits(double& minimum, double& maximum) override
    {
        if (!ownLimits) {
            CImageView::GetZoomLimits(minimum, maximum);
            return;
        }
        minimum = lower;
        maximum = upper;
    }
    bool Supports(views::ViewCapability capability) override { return zooms && CImageView::Supports(capability); }
    double GetZoom() override { return answersZoom ? answeredZoom : CImageView::GetZoom(); }
    bool answersZoom = false;
    double answeredZoom = 0;
    bool ownLimits = false;
    double lower = 0;
    double upper = 0;
    bool zooms = true;
};

using ZoomShown = cinetest::ShownViewOf<wltest::GridSegment, LimitedView>;

// A view that zooms but is no bitmap view: its zoom is a number it keeps.
class PlainZoomingView : public CBaseView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
    std::uint32_t GetViewType() override { return 1; }
    bool Supports(views::ViewCapability capability) override { return capability == views::ViewCapability::Zoom; }
    double GetZoom() override { return zoom; }
    void SetZoom(double value) override { zoom = value; }
    double zoom = 1;
};

class ToolsZoomPage : public cinetest::PageScene<CToolsZoomTab, ZoomShown> {
protected:
    // The main frame offers the view commands only while a study is open.
    void SetUp() override
    {
        cinetest::PageScene<CToolsZoomTab, ZoomShown>::SetUp();
        ASSERT_TRUE(m_open.OpenOne("1.2.826.0.1.3680043.10.543.58"));
    }
    void TearDown() override
    {
        if (m_detached != nullptr)
            m_detached->pane.SetSegment(nullptr);
        if (m_plain.GetSafeHwnd() != nullptr)
            m_plain.DestroyWindow();
        m_plain.SetPane(nullptr);
        cinetest::PageScene<CToolsZoomTab, ZoomShown>::TearDown();
    }

    ::testing::AssertionResult MakePage() { return MakePageIn(IDD_TOOLS_ZOOM_TAB, L"zoom page", SIZE{260, 90}); }

    ZoomShown* ShowCt(const wchar_t* title = L"zoom view")
    {
        const std::string path = toolstest::WriteCtSmallCopy(
            m_store, "zoom" + std::to_string(m_views.size()) + ".dcm", [](DcmDataset&) {}, "CT");
        ZoomShown* shown =
            cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(m_views.size()), title, path, "CT");
        if (shown != nullptr)
            shown->view.UseFrame(m_frame);
        return shown;
    }
    // The plain view as the active view, in a pane of its own.
    void ActivatePlain(double zoom)
    {
        if (m_plain.GetSafeHwnd() == nullptr)
            m_plain.CreateEx(0, nullptr, L"plain", WS_POPUP | WS_VISIBLE, 700, 700, 64, 64, nullptr, nullptr);
        m_plain.SetPane(&m_plainPane);
        m_plain.zoom = zoom;
        m_frame->activeView = &m_plain;
        m_frame->activePane = &m_plainPane;
    }
    // The view active in its pane; none for null.
    void Activate(ZoomShown* shown)
    {
        cinetest::PageScene<CToolsZoomTab, ZoomShown>::Activate(shown);
        m_frame->activePane = shown != nullptr ? &shown->pane : nullptr;
    }
    void ActivateAndRefresh(ZoomShown* shown)
    {
        Activate(shown);
        m_page->UpdateFromView();
    }

    CScrollBar& Slider() { return static_cast<CScrollBar&>(Control(P::IDC_ZOOM_SCROLL)); }
    int Position() { return Slider().GetScrollPos(); }
    std::pair<int, int> Bounds()
    {
        int lower = 0;
        int upper = 0;
        Slider().GetScrollRange(&lower, &upper);
        return {lower, upper};
    }
    // The slider's own message. The thumb codes take their place from the bar's track position,
    // which outside a drag is the bar's position: the bar is put there first, and the message's
    // word tells another place, which the page must not take. A thumb dragged for real, where the
    // bar's position stays behind its track position, is driven in the viewer's own check of the
    // page, which asserts the factor the drag's distance gives.
    void Scroll(UINT code, int thumb = 0)
    {
        const bool isThumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
        if (isThumb)
            Slider().SetScrollPos(thumb, FALSE);
        const WORD word = isThumb ? static_cast<WORD>(thumb + 77) : 0;
        m_page->SendMessage(WM_HSCROLL, MAKELONG(code, word),
                            reinterpret_cast<LPARAM>(Control(P::IDC_ZOOM_SCROLL).GetSafeHwnd()));
    }
    void SendTimer(UINT_PTR id) { m_page->SendMessage(WM_TIMER, id, 0); }
    // Whether the page's zoom timer runs, seen from outside: a running one is killed and set
    // again with the page's delay, so that looking leaves it as it was.
    bool TimerRuns()
    {
        if (::KillTimer(m_page->GetSafeHwnd(), P::kZoomTimer) == FALSE)
            return false;
        ::SetTimer(m_page->GetSafeHwnd(), P::kZoomTimer, 300, nullptr);
        return true;
    }
    // Two views of one segment laid out 1 x 2, the first showing the series; the second leaves
    // the segment again when the test ends.
    ::testing::AssertionResult ShowTwoInOneSegment(ZoomShown*& active, ZoomShown*& beside)
    {
        active = ShowCt(L"active");
        beside = ShowCt(L"beside");
        if (active == nullptr || beside == nullptr)
            return ::testing::AssertionFailure() << "no views";
        beside->pane.SetSegment(&active->segment);
        m_detached = beside;
        active->segment.Place(active->view, {0, 0});
        active->segment.Place(beside->view, {0, 1});
        active->segment.SetGrid({1, 2});
        if (beside->view.GetSegment() != &active->segment)
            return ::testing::AssertionFailure() << "the second view is not in the segment";
        active->segment.SetImageSelection(odm::SeriesSubset(active->shown.series), false, active->shown.image, {0, 0},
                                          nullptr, false, 0, 0, false);
        active->view.SetZoom(1);
        beside->view.SetZoom(1);
        return ::testing::AssertionSuccess();
    }
    static void Notify(NotificationCode code) { NotificationManagerHolder::Get().Send(code); }
    void ChooseMode(int item)
    {
        auto& choice = static_cast<CChoiceButton&>(Control(P::IDC_ZOOM_MODE_BTN));
        choice.SetCurSel(item);
        m_page->SendMessage(WM_COMMAND, MAKELONG(P::IDC_ZOOM_MODE_BTN, 1),
                            reinterpret_cast<LPARAM>(choice.GetSafeHwnd()));
    }
    int ChosenMode() { return static_cast<CChoiceButton&>(Control(P::IDC_ZOOM_MODE_BTN)).GetCurSel(); }

    static double Zoom(ZoomShown* shown) { return shown->view.GetZoom(); }

    browsertest::OpenStudiesOfTest m_open;
    PlainZoomingView m_plain;
    CMultipleViewPane m_plainPane{0, 0};
    ZoomShown* m_detached = nullptr;
};

// 2^(p / 1000), worked apart from the page's own exp(p ln 2 / 1000).
double FactorAt(int position)
{
    return std::exp2(position / 1000.0);
}

// The text of a factor: its percent rounded to a tenth.
std::wstring PercentText(double zoom)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%.1f %%", std::round(zoom * 1000) / 10);
    return text;
}

TEST_F(ToolsZoomPage, TheTemplateGivesTheFiveControlsTheFourModesAndTheDefaultState)
{
    ASSERT_TRUE(MakePage());
    for (const int id :
         {P::IDC_ZOOM_TXT, P::IDC_ZOOM_SCROLL, P::IDC_MAGNIFY, P::IDC_STATIC_FACTOR, P::IDC_ZOOM_MODE_BTN})
        EXPECT_NE(m_page->GetDlgItem(id), nullptr) << id;
    auto& choice = static_cast<CChoiceButton&>(Control(P::IDC_ZOOM_MODE_BTN));
    const std::vector<std::wstring> texts = {L"Fit to view", L"True size", L"Right size", L"1:1"};
    ASSERT_EQ(choice.GetCount(), 4);
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(choice.GetLBText(item), texts[static_cast<std::size_t>(item)]);
        EXPECT_EQ(choice.GetItemData(item), static_cast<DWORD_PTR>(item));
    }
    EXPECT_EQ(choice.GetCurSel(), 0);
    EXPECT_EQ(m_page->GetIdentifier(), 0x10002);
    EXPECT_FALSE(TimerRuns());
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"") << "no active view: no factor";
    EXPECT_NE(m_page->SendMessage(WM_GETICON, ICON_BIG, 0), 0) << "icon 174";
}

// Each step from a factor the slider shows; the view takes the factor of the position the step
// gives, snapped to one to one close to it.
TEST_F(ToolsZoomPage, StepsAndTheThumbSnapToOneToOneWithinTheirShare)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    struct Case {
        const char* name;
        double start;
        UINT code;
        int thumb;
        int position; // worked by hand from 1000 log2 z + 0.5
    };
    const Case cases[] = {
        {"line right from 0.95 (position -73): 1.0457 snaps", 0.95, SB_LINERIGHT, 0, 0},
        {"line right from 1: 1.1", 1.0, SB_LINERIGHT, 0, 138},
        {"line left from 1: 0.909", 1.0, SB_LINELEFT, 0, -137},
        {"line left from 1.1 (position 138): 1.0003 snaps", 1.1, SB_LINELEFT, 0, 0},
        {"line right from 0.9 (position -151): 0.99 snaps", 0.9, SB_LINERIGHT, 0, 0},
        {"line right from 0.85 (position -233): 0.9361 stays", 0.85, SB_LINERIGHT, 0, -94},
        {"page right from 0.8 (position -321): 0.9606 snaps", 0.8, SB_PAGERIGHT, 0, 0},
        {"page right from 1: 1.2", 1.0, SB_PAGERIGHT, 0, 263},
        {"page left from 1.3 (position 379): 1.0837 snaps", 1.3, SB_PAGELEFT, 0, 0},
        {"page left from 1: 0.8333, truncated toward zero", 1.0, SB_PAGELEFT, 0, -262},
        {"page left from 1.4 (position 485): 1.167 stays", 1.4, SB_PAGELEFT, 0, 222},
        {"thumb at 14: 1.0098 snaps", 1.0, SB_THUMBTRACK, 14, 0},
        {"thumb at 15: 1.0105 stays", 1.0, SB_THUMBTRACK, 15, 15},
        {"thumb at -14: 0.9903 snaps", 1.0, SB_THUMBPOSITION, -14, 0},
        {"thumb at -15: 0.9897 stays, its position truncated toward zero", 1.0, SB_THUMBPOSITION, -15, -14},
        {"thumb at -900: below one to one, beyond the message's word", 1.0, SB_THUMBTRACK, -900, -899},
        {"thumb at 2000", 1.0, SB_THUMBTRACK, 2000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown->view.SetZoom(c.start);
        ActivateAndRefresh(shown);
        Scroll(c.code, c.thumb);
        EXPECT_EQ(Position(), c.position);
        EXPECT_NEAR(Zoom(shown), FactorAt(c.position), 1e-12);
        EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), PercentText(FactorAt(c.position)));
    }
}

TEST_F(ToolsZoomPage, OtherScrollCodesOnlyRestartTheTimer)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.SetZoom(1.5);
    ActivateAndRefresh(shown);
    const int position = Position();
    for (const UINT code : {static_cast<UINT>(SB_ENDSCROLL), static_cast<UINT>(SB_LEFT), static_cast<UINT>(SB_RIGHT)}) {
        SCOPED_TRACE(code);
        Scroll(code);
        EXPECT_EQ(Position(), position);
        EXPECT_DOUBLE_EQ(Zoom(shown), 1.5);
        EXPECT_TRUE(TimerRuns());
    }
}

TEST_F(ToolsZoomPage, TheFactorTextIsThePercentRoundedToATenth)
{
    ASSERT_TRUE(MakePage());
    struct Case {
        double zoom;
        const wchar_t* text;
    };
    const Case cases[] = {
        {1.5, L"150.0 %"}, {1.23456, L"123.5 %"}, {0.05, L"5.0 %"}, {10, L"1000.0 %"}, {0.123449, L"12.3 %"}, {-1, L""},
        {kNaN, L""},       {kInfinity, L""},      {1, L"100.0 %"},  {-kInfinity, L""}, {0.0004, L"0.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        m_page->ShowZoomFactor(c.zoom);
        EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), c.text);
    }
}

TEST_F(ToolsZoomPage, AFactorWithinATenThousandthOfTheShownOneIsNotWrittenAgain)
{
    ASSERT_TRUE(MakePage());
    m_page->ShowZoomFactor(1.5);
    const qvtest::SentMessageCounter texts(Control(P::IDC_ZOOM_TXT).GetSafeHwnd(), WM_SETTEXT);
    ASSERT_TRUE(texts.IsSet());
    // Each factor after the one before: whether its ten-thousandth differs, not its text, decides.
    struct Case {
        double zoom;
        int writes;
    };
    const Case cases[] = {
        {1.50004, 0},                          // the same ten-thousandth
        {1.5, 0},     {1.50012, 1},            // the same text, another ten-thousandth
        {1.5, 2},     {1.49996, 3},            // a ten-thousandth below
        {1.2, 4},     {-1, 5},      {kNaN, 5}, // no factor after none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        m_page->ShowZoomFactor(c.zoom);
        EXPECT_EQ(texts.Count(), c.writes);
    }
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"");
}

// The bounds of the view's limits, floor(1000 log2 x + 0.5), worked by hand; limits that are no
// positive number give those of 0.1 and 10.
TEST_F(ToolsZoomPage, TheSliderRunsBetweenTheBoundsOfTheViewsLimits)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    struct Case {
        const char* name;
        double lower;
        double upper;
        std::pair<int, int> bounds;
    };
    const Case cases[] = {
        {"0.5 and 16", 0.5, 16, {-1000, 4000}},
        {"0.75 and 3", 0.75, 3, {-415, 1585}},
        {"0.1 and 10", 0.1, 10, {-3322, 3322}},
        {"a view without graph answers 0", 0, 0, {-3322, 3322}},
        {"a negative lower limit", -1, 4, {-3322, 3322}},
        {"no number", kNaN, 4, {-3322, 3322}},
        {"an endless upper limit", 0.5, kInfinity, {-3322, 3322}},
        {"limits the wrong way round", 4, 0.5, {-3322, 3322}},
        {"limits without room between them", 2, 2, {-3322, 3322}},
    };
    shown->view.ownLimits = true;
    shown->view.SetZoom(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown->view.lower = c.lower;
        shown->view.upper = c.upper;
        ActivateAndRefresh(shown);
        EXPECT_EQ(Bounds(), c.bounds);
        EXPECT_EQ(Position(), 0);
    }

    ActivatePlain(2);
    m_page->UpdateFromView();
    EXPECT_EQ(Bounds(), (std::pair{-3322, 3322})) << "a view that is no bitmap view";
    EXPECT_EQ(Position(), 1000);
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"200.0 %");
    Scroll(SB_PAGERIGHT);
    EXPECT_NEAR(m_plain.zoom, FactorAt(1263), 1e-12) << "2.4 applied without limits of its own";
}

TEST_F(ToolsZoomPage, TheViewsZoomStandsTheThumbWithinTheBounds)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.ownLimits = true;
    shown->view.lower = 0.5;
    shown->view.upper = 4;
    struct Case {
        double zoom;
        int position;
        const wchar_t* text;
    };
    const Case cases[] = {
        {1.5, 585, L"150.0 %"},   {0.7, -514, L"70.0 %"},   {8, 2000, L"800.0 %"},
        {0.25, -1000, L"25.0 %"}, {3.99, 1996, L"399.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        shown->view.SetZoom(c.zoom);
        ActivateAndRefresh(shown);
        EXPECT_EQ(Position(), c.position);
        EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), c.text);
    }
}

// The bounds stand below a limit whose logarithm rounds down: a factor there is beyond the limit,
// which the text shows while the view keeps its zoom.
TEST_F(ToolsZoomPage, AFactorBeyondTheBitmapViewsLimitsShowsTheLimitAndIsNotApplied)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.ownLimits = true;
    shown->view.lower = 0.7; // bound -515: 2^-0.515 = 0.69952
    shown->view.upper = 3;   // bound 1585: 2^1.585 = 3.00011
    // From 0.71 (position -493) a line step left gives 0.645, held at the bound.
    shown->view.SetZoom(0.71);
    ActivateAndRefresh(shown);
    Scroll(SB_LINELEFT);
    EXPECT_EQ(Position(), -515);
    EXPECT_DOUBLE_EQ(Zoom(shown), 0.71);
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"70.0 %");
    Scroll(SB_THUMBTRACK, 1585);
    EXPECT_DOUBLE_EQ(Zoom(shown), 0.71);
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"300.0 %");
    Scroll(SB_THUMBTRACK, 1584);
    EXPECT_NEAR(Zoom(shown), FactorAt(1584), 1e-12) << "within the limits";
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"299.8 %");
}

// A view's factor that is not finite shows as none and leaves the thumb where it stood.
TEST_F(ToolsZoomPage, AViewFactorThatIsNotFiniteShowsNoTextAndMovesNothing)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.SetZoom(2);
    ActivateAndRefresh(shown);
    ASSERT_EQ(Position(), 1000);
    shown->view.answersZoom = true;
    for (const double zoom : {kNaN, kInfinity, -kInfinity}) {
        SCOPED_TRACE(zoom);
        shown->view.answeredZoom = zoom;
        m_page->UpdateFromView();
        EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"");
        EXPECT_EQ(Position(), 1000);
    }
    // A step from there applies the slider's factor, which is finite.
    shown->view.answersZoom = false;
    Scroll(SB_LINERIGHT);
    EXPECT_NEAR(Zoom(shown), FactorAt(1138), 1e-12);
}

TEST_F(ToolsZoomPage, OneToOneOrAViewThatCannotZoomDisablesTheSliderAndEmptiesTheText)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.SetZoom(2);
    ActivateAndRefresh(shown);
    const auto enabled = [this] {
        return std::vector<bool>{IsEnabled(P::IDC_ZOOM_SCROLL), IsEnabled(P::IDC_STATIC_FACTOR),
                                 IsEnabled(P::IDC_ZOOM_TXT)};
    };
    const std::vector<bool> all(3, true);
    const std::vector<bool> none(3, false);
    ASSERT_EQ(enabled(), all);
    ASSERT_EQ(TextOf(P::IDC_ZOOM_TXT), L"200.0 %");

    shown->view.zooms = false;
    m_page->UpdateFromView();
    EXPECT_EQ(enabled(), none) << "a view that cannot zoom";
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"");
    EXPECT_TRUE(IsEnabled(P::IDC_ZOOM_MODE_BTN));

    shown->view.zooms = true;
    m_page->UpdateFromView();
    EXPECT_EQ(enabled(), all);
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"200.0 %");

    // The zoom manager's change of mode is told to the page, which follows it unasked.
    ASSERT_NE(m_frame->GetZoomManager(), nullptr);
    m_frame->GetZoomManager()->ApplyZoomAction(CZoomManager::kOneToOne, true);
    EXPECT_EQ(ChosenMode(), 3);
    EXPECT_EQ(enabled(), none) << "one to one";
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"");

    m_frame->GetZoomManager()->ApplyZoomAction(CZoomManager::kFitToView, true);
    EXPECT_EQ(ChosenMode(), 0);
    EXPECT_EQ(enabled(), all);
}

// Without an active view the page keeps what it shows.
TEST_F(ToolsZoomPage, WithoutAnActiveViewNothingChanges)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.SetZoom(2);
    ActivateAndRefresh(shown);
    Activate(nullptr);
    m_page->UpdateFromView();
    EXPECT_EQ(Position(), 1000);
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"200.0 %");
    Scroll(SB_LINERIGHT);
    EXPECT_DOUBLE_EQ(Zoom(shown), 2) << "no view to apply to";
    EXPECT_EQ(Position(), 1138) << "the slider moves all the same";
    ChooseMode(3);
    EXPECT_EQ(m_frame->GetZoomManager()->GetMode(), 0);
}

TEST_F(ToolsZoomPage, ARefreshWritesNothingThatStaysTheSame)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.SetZoom(1.5);
    ActivateAndRefresh(shown);
    struct Watched {
        int id;
        UINT message;
    };
    for (const Watched& watched : {Watched{P::IDC_ZOOM_SCROLL, SBM_SETPOS}, Watched{P::IDC_ZOOM_SCROLL, SBM_SETRANGE},
                                   Watched{P::IDC_ZOOM_SCROLL, SBM_SETRANGEREDRAW},
                                   Watched{P::IDC_ZOOM_SCROLL, SBM_SETSCROLLINFO}, Watched{P::IDC_ZOOM_TXT, WM_SETTEXT},
                                   Watched{P::IDC_ZOOM_SCROLL, WM_ENABLE}, Watched{P::IDC_ZOOM_MODE_BTN, WM_ENABLE}}) {
        SCOPED_TRACE(watched.message);
        const qvtest::SentMessageCounter counter(Control(watched.id).GetSafeHwnd(), watched.message);
        ASSERT_TRUE(counter.IsSet());
        for (int i = 0; i < 3; ++i)
            m_page->UpdateFromView();
        EXPECT_EQ(counter.Count(), 0);
    }
}

// The frame's own scope manager in segment scope over two views of one segment laid out 1 x 2.
TEST_F(ToolsZoomPage, ASliderEventZoomsTheActiveViewAloneAndTheTimerHandsItsZoomAndPanOnOnce)
{
    ZoomShown* active = nullptr;
    ZoomShown* beside = nullptr;
    ASSERT_TRUE(ShowTwoInOneSegment(active, beside));
    CScopeManager* scope = active->view.GetScopeManager();
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(MakePage());
    ActivateAndRefresh(active);

    Scroll(SB_PAGERIGHT);
    EXPECT_TRUE(TimerRuns());
    Scroll(SB_PAGERIGHT);
    EXPECT_TRUE(TimerRuns()) << "restarted, still the one timer";
    const double zoomed = FactorAt(Position());
    EXPECT_EQ(Position(), 526);
    EXPECT_NEAR(Zoom(active), zoomed, 1e-12);
    EXPECT_DOUBLE_EQ(Zoom(beside), 1) << "the other view while the slider moves";
    active->view.SetPan(0.125, -0.25);

    SendTimer(P::kZoomTimer + 1);
    EXPECT_DOUBLE_EQ(Zoom(beside), 1) << "another timer";
    EXPECT_TRUE(TimerRuns());

    SendTimer(P::kZoomTimer);
    EXPECT_FALSE(TimerRuns()) << "the timer is gone";
    double zoom = 0;
    double x = 0;
    double y = 0;
    ASSERT_TRUE(beside->view.GetZoomAndPan(zoom, x, y));
    EXPECT_NEAR(zoom, zoomed, 1e-12);
    EXPECT_NEAR(x, 0.125, 1e-9);
    EXPECT_NEAR(y, -0.25, 1e-9);

    // Fired once: a late timer message hands nothing on.
    beside->view.SetZoom(1);
    SendTimer(P::kZoomTimer);
    EXPECT_DOUBLE_EQ(Zoom(beside), 1);
}

// Without a scope that covers zooming, the view's segment takes the zoom.
TEST_F(ToolsZoomPage, TheTimerHandsTheZoomToTheSegmentWhenTheScopeDoesNotCoverIt)
{
    ZoomShown* active = nullptr;
    ZoomShown* beside = nullptr;
    ASSERT_TRUE(ShowTwoInOneSegment(active, beside));
    ASSERT_TRUE(MakePage());
    // A scope manager of a frame that is no main frame leaves zoom and pan out of its scope.
    CScopeManager withoutZoom(nullptr);
    ASSERT_FALSE(withoutZoom.IsZoomPanEnabled());
    struct Restore {
        toolstest::ActiveViewFrame* frame;
        ~Restore() { frame->scopeManager = nullptr; }
    } restore{m_frame};
    struct Case {
        const char* name;
        CGenericFrameWnd* viewFrame;
        IFrameScopeManager* scope;
    };
    const Case cases[] = {
        {"a view of no frame has no scope manager", nullptr, nullptr},
        {"a scope that does not cover zooming", m_frame, &withoutZoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        active->view.UseFrame(c.viewFrame);
        m_frame->scopeManager = c.scope;
        EXPECT_EQ(active->view.GetScopeManager(), c.scope);
        active->view.SetZoom(1);
        beside->view.SetZoom(1);
        ActivateAndRefresh(active);
        Scroll(SB_THUMBTRACK, 1000);
        EXPECT_DOUBLE_EQ(Zoom(active), 2);
        EXPECT_DOUBLE_EQ(Zoom(beside), 1);
        SendTimer(P::kZoomTimer);
        EXPECT_DOUBLE_EQ(Zoom(beside), 2) << "the segment takes the zoom";
    }
}

TEST_F(ToolsZoomPage, AModeTheFrameCannotApplyIsReportedAndTheChoiceFollowsTheFrame)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    ActivateAndRefresh(shown);
    const std::wstring warning = LoadResourceStringPart(IDS_CALIBRATION_MISSING_ZOOM_MODE_FAILED, -1);
    ASSERT_FALSE(warning.empty());
    platform::ClearRecordedMessageBoxCalls();

    ChooseMode(1); // true size: the test's monitor has no calibration
    const auto boxes = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, warning);
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(m_frame->GetZoomManager()->GetMode(), 0);
    EXPECT_EQ(ChosenMode(), 0) << "the mode in force";

    platform::ClearRecordedMessageBoxCalls();
    ChooseMode(3);
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());
    EXPECT_EQ(m_frame->GetZoomManager()->GetMode(), 3);
    EXPECT_EQ(ChosenMode(), 3);
    EXPECT_FALSE(IsEnabled(P::IDC_ZOOM_SCROLL));
}

TEST_F(ToolsZoomPage, TheMagnifierButtonSendsTheFramesMagnifierCommand)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    ActivateAndRefresh(shown);
    auto& button = static_cast<CButtonEx&>(Control(P::IDC_MAGNIFY));
    std::wstring tip;
    if (CToolTipCtrl* tooltip = button.GetToolTip())
        tooltip->GetText(tip, &button);
    EXPECT_EQ(tip, L"Magnify the image under the mouse pointer");
    ASSERT_TRUE(IsEnabled(P::IDC_MAGNIFY));
    ASSERT_NE(m_frame->GetViewMode(), frames::VM_MAGNIFY);
    button.SendMessage(BM_CLICK, 0, 0);
    EXPECT_EQ(m_frame->GetViewMode(), frames::VM_MAGNIFY);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED) << "the frame's update rule checks it";
}

// The page with a view zoomed to 150 %, kept beside the test program to be looked at.
TEST_F(ToolsZoomPage, ThePageDrawsItsControls)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.SetZoom(1.5);
    ActivateAndRefresh(shown);
    uitest::PaintWhole(m_host.GetSafeHwnd());
    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(screen);
    const std::filesystem::path folder = qvtest::BesideThisProgram("zoom-page-screens");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(m_host.GetSafeHwnd(), folder / "zoom-page.png", error)) << error;
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"150.0 %");
    // 150 % is position 585 of the image view's -1000 to 4000: the thumb stands left of the
    // middle, drawn apart from the empty track right of the middle.
    auto& bar = static_cast<CScrollBarEx&>(Control(P::IDC_ZOOM_SCROLL));
    RECT client{};
    bar.GetClientRect(&client);
    const CRect thumb = bar.GetThumbRect(CRect(client), true);
    ASSERT_FALSE(thumb.IsRectEmpty());
    const int middle = (client.left + client.right) / 2;
    EXPECT_LT(thumb.right, middle);
    const COLORREF inThumb = qvtest::ScreenPixel(bar.GetSafeHwnd(), thumb.CenterPoint());
    const COLORREF onTrack =
        qvtest::ScreenPixel(bar.GetSafeHwnd(), POINT{(middle + client.right) / 2, thumb.CenterPoint().y});
    ASSERT_NE(inThumb, CLR_INVALID);
    EXPECT_NE(inThumb, onTrack);

    // The magnifier's button shows the command's picture: inked pixels on the face around the
    // button's middle, where a picture without text stands.
    auto& magnify = static_cast<CButtonEx&>(Control(P::IDC_MAGNIFY));
    EXPECT_TRUE(magnify.SetImageFromCommand(ID_MAGNIFY)) << "the command has a picture";
    EXPECT_EQ(TextOf(P::IDC_MAGNIFY), L"") << "no fallback text beside the picture";
    RECT face{};
    magnify.GetClientRect(&face);
    const POINT centre{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    const COLORREF background = qvtest::ScreenPixel(magnify.GetSafeHwnd(), POINT{face.left + 3, centre.y});
    int inked = 0;
    for (int y = centre.y - 8; y < centre.y + 8; ++y)
        for (int x = centre.x - 8; x < centre.x + 8; ++x)
            inked += qvtest::ScreenPixel(magnify.GetSafeHwnd(), POINT{x, y}) != background ? 1 : 0;
    EXPECT_GT(inked, 20) << "the button's face holds a picture";
}

// Each code of the page's notifications, after the view's zoom changed behind the page's back.
TEST_F(ToolsZoomPage, EachOfItsNotificationsRefreshesThePage)
{
    ZoomShown* shown = ShowCt();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakePage());
    shown->view.SetZoom(1);
    ActivateAndRefresh(shown);
    struct Case {
        NotificationCode code;
        double zoom;
        int position;
        const wchar_t* text;
    };
    const Case cases[] = {
        {NotificationCode::MouseActionChanged, 2, 1000, L"200.0 %"},
        {NotificationCode::ActiveViewChanged, 1.5, 585, L"150.0 %"},
        {NotificationCode::ZoomModeChanged, 0.75, -414, L"75.0 %"},
        {NotificationCode::ZoomManagerModeChanged, 3, 1585, L"300.0 %"},
        {NotificationCode::StudyContentChanged, 1.25, 322, L"125.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        shown->view.SetZoom(c.zoom);
        Notify(c.code);
        EXPECT_EQ(Position(), c.position);
        EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), c.text);
    }
    // A code the page does not listen to leaves it as it was.
    shown->view.SetZoom(2);
    Notify(NotificationCode::CurrentStructureChanged);
    EXPECT_EQ(TextOf(P::IDC_ZOOM_TXT), L"125.0 %");
}

// The events the page leaves alone: a roaming mode no item stands for, the timer while the
// active view is no bitmap view, and a scroll bar that is not the slider.
TEST_F(ToolsZoomPage, WhatThePageHasNoAnswerForChangesNothing)
{
    ZoomShown* active = nullptr;
    ZoomShown* beside = nullptr;
    ASSERT_TRUE(ShowTwoInOneSegment(active, beside));
    ASSERT_TRUE(MakePage());
    ActivateAndRefresh(active);

    ChooseMode(3);
    ASSERT_EQ(ChosenMode(), 3);
    for (const int roaming : {CZoomManager::kRoaming, CZoomManager::kRightSizeRoaming}) {
        SCOPED_TRACE(roaming);
        m_frame->GetZoomManager()->ApplyZoomAction(roaming, false);
        m_page->UpdateFromView();
        EXPECT_EQ(m_frame->GetZoomManager()->GetMode(), roaming);
        EXPECT_EQ(ChosenMode(), 3) << "no item has the mode";
    }
    ChooseMode(0);

    Scroll(SB_PAGERIGHT);
    const double zoomed = Zoom(active);
    ASSERT_GT(zoomed, 1.1);
    ActivatePlain(1);
    SendTimer(P::kZoomTimer);
    EXPECT_DOUBLE_EQ(Zoom(beside), 1) << "the plain view hands nothing to the segment";
    EXPECT_FALSE(TimerRuns()) << "the timer is gone all the same";

    Activate(active);
    CScrollBar other;
    ASSERT_TRUE(other.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 80, 12), m_page.get(), 4711));
    other.SetScrollRange(-1000, 1000, FALSE);
    other.SetScrollPos(500, FALSE);
    const int position = Position();
    m_page->SendMessage(WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, 500), reinterpret_cast<LPARAM>(other.GetSafeHwnd()));
    m_page->SendMessage(WM_HSCROLL, MAKELONG(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(other.GetSafeHwnd()));
    EXPECT_EQ(Position(), position);
    EXPECT_DOUBLE_EQ(Zoom(active), zoomed);
    EXPECT_FALSE(TimerRuns()) << "another bar starts no timer";
    other.DestroyWindow();
}
}
