// The touch panel over the real main frame on the headless screen: the places of its buttons and
// tab list, press-and-hold image stepping with the stored repeat values (the repeat timer is sent,
// never waited for), series stepping without wrap, the enabled states, the picture taken over
// from the main frame and the tab icons at two interface scales.
#include "frames/touch/CTouchModeCineTabDlg.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "frames/touch/CTouchModeLayoutTabDlg.h"
#include "frames/touch/CTouchModeWLTabDlg.h"
#include "frames/touch/CTouchModeZoomTabDlg.h"
#include "frames/touch/TouchPanelLayout.h"
#include "frames/touch/TouchScaledIcon.h"
#include "frames/touch/TouchSeriesSequence.h"
#include "frames/touch/TouchTabIcons.h"
#include "app/core/OpenStudies.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"
#include "studies/OpenStudies.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/touch/TouchPanelPaintProbe.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/studies/StudyTestSupport.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CMyTabelator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace touch_panel_tests {

using viewfakes::As;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using StudyPtr = utility::intrusive_ptr<Study_C>;

// What the panel asks of the segments and panes beyond the shared fakes.
struct PanelWorld {
    std::vector<int> scrolled; // the delta of each image step
    bool canStepForward = true;
    bool canStepBackward = true;
    std::vector<std::string> shownAtPosition; // "<view> same=<0|1>"
};

PanelWorld& ThePanelWorld()
{
    static PanelWorld world;
    return world;
}

class PanelManager final : public framefakes::FakeSegmentManager {
public:
    // The frame passes its signed steps through unchanged.
    void ScrollActiveSegment(std::uint32_t delta, std::uint32_t, std::uint32_t) override
    {
        ThePanelWorld().scrolled.push_back(static_cast<std::int32_t>(delta));
    }
};

class PanelSegment final : public viewfakes::Segment {
public:
    bool CanScroll(IFrameView&, bool backwards) const override
    {
        return backwards ? ThePanelWorld().canStepBackward : ThePanelWorld().canStepForward;
    }
};

class PanelSegments final : public framefakes::FakeScreenSegments {
public:
    explicit PanelSegments(PanelManager& manager) : FakeScreenSegments(&manager) {}
    void ShowImageAtViewPosition(IFrameSegment&, IFrameView& view, const utility::intrusive_ptr<odm::Image>&,
                                 bool sameSeries, int) override
    {
        ThePanelWorld().shownAtPosition.push_back(viewfakes::NameOf(view) + " same=" + (sameSeries ? "1" : "0"));
    }
};

// A touch frame that records the commands and the close it is sent instead of acting on them.
class RecordingTouchFrame final : public CTouchModeFrameWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT id = LOWORD(wParam);
        if (id == ID_OPEN_STUDY || id == ID_CLOSE_PAT || id == ID_CLEAR_TM_ALL_VIEWS) {
            commands.push_back(id);
            return TRUE;
        }
        return CTouchModeFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
    int closes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return CTouchModeFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Hands out, for one page's template, a copy without the page's controls, as a damaged
// language pack would.
class BareTemplateFilter final : public platform::ResourceFilter {
public:
    explicit BareTemplateFilter(UINT templateId) : m_templateId(templateId)
    {
        qvtest::DialogTemplateBuilder builder(DS_CONTROL | WS_CHILD, 0, 0, 150, 200, L"Bare", 8, L"MS Shell Dlg");
        builder.Add({qvtest::DialogTemplateBuilder::ClassAtom(0x0082), L"", 4242, 0, 4, 4, 40, 20});
        m_copy = builder.Build();
        platform::AddResourceFilter(this);
    }
    ~BareTemplateFilter() override { platform::RemoveResourceFilter(this); }
    BareTemplateFilter(const BareTemplateFilter&) = delete;
    BareTemplateFilter& operator=(const BareTemplateFilter&) = delete;
    HRSRC Found(HMODULE, LPCWSTR type, LPCWSTR name, HRSRC resource) override
    {
        if (type == RT_DIALOG && IS_INTRESOURCE(name) && reinterpret_cast<ULONG_PTR>(name) == m_templateId)
            m_resource = resource;
        return resource;
    }
    HGLOBAL Loaded(HMODULE, HRSRC resource, LPCWSTR, HGLOBAL block) override
    {
        return resource != nullptr && resource == m_resource ? m_copy.data() : block;
    }

private:
    UINT m_templateId;
    std::vector<std::uint32_t> m_copy;
    HRSRC m_resource = nullptr;
};

class TouchPanel : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        ThePanelWorld() = PanelWorld{};
        SetScreenSegmentServices(std::make_unique<PanelSegments>(m_manager));
        RegisterOpenStudies(&m_openStudies);
        // The main frame's area holds the view "main", the touch frame's the view "touch".
        viewfakes::World& world = viewfakes::TheWorld();
        m_mainArea.panes = {&m_mainPane};
        m_touchArea.panes = {&m_touchPane};
        world.areas = {&m_mainArea, &m_touchArea};
        m_mainView.name = "main";
        m_touchView.name = "touch";
        m_mainView.pane = &m_mainPane;
        m_touchView.pane = &m_touchPane;
        m_touchView.segment = &m_touchSegment;
        m_mainPane.views = viewfakes::Cells({&m_mainView});
        m_touchPane.views = viewfakes::Cells({&m_touchView});
        m_mainPane.selected = 0;
        m_touchPane.selected = 0;
    }
    void TearDown() override
    {
        DestroyPanel();
        MainFrameTest::TearDown();
        RegisterOpenStudies(nullptr);
        OpenStudies().RemoveAllStudies();
        for (const wchar_t* name : {L"ImageRepeatDelay", L"ImageStepLimit"})
            Profile::DeleteValue(L"Settings\\Touch mode", name);
        GetGlobalData().SetInterfaceScale(0);
    }

    // The main frame and the touch frame opened from it, with the panel the frame made itself.
    CTouchModeGenericDlg* MakeFrames()
    {
        CMainFrame* main = LoadMainFrame();
        if (main == nullptr)
            return nullptr;
        m_touchFrame = LoadFrameFrom<RecordingTouchFrame>(128);
        m_application.m_pMainWnd = main;
        if (m_touchFrame == nullptr)
            return nullptr;
        m_mainView.frame = main;
        m_touchView.frame = m_touchFrame;
        m_touchFrame->SetOwnerFrame(main);
        return m_touchFrame->GetPanel();
    }
    // The main frame, the touch frame opened from it, and a panel of the test in the touch frame.
    CTouchModeGenericDlg* MakePanel()
    {
        MakeFrames();
        if (m_touchFrame == nullptr)
            return nullptr;
        m_panel = new CTouchModeGenericDlg;
        if (!m_panel->Create(m_touchFrame, L"Touch panel", 0xE900, WS_CHILD | WS_VISIBLE, CRect{0, 0, 250, 600})) {
            delete m_panel;
            m_panel = nullptr;
        }
        return m_panel;
    }
    void DestroyPanel()
    {
        if (m_panel == nullptr)
            return;
        if (m_panel->GetSafeHwnd() != nullptr)
            m_panel->DestroyWindow();
        delete m_panel;
        m_panel = nullptr;
    }

    StudyPtr OpenStudy(const std::string& name)
    {
        const StudyPtr study =
            m_closer.Keep(Study_C::Create(studytest::MakeRecord(studytest::kRoot + "120.7." + name), false));
        EXPECT_TRUE(OpenStudies().InsertStudy(study));
        return study;
    }
    SeriesPtr SeriesOf(const StudyPtr& study, std::int32_t number, bool withImage = true)
    {
        const SeriesPtr series =
            m_maker.Series(number, odm::SortMode::kPosition, utility::intrusive_ptr<odm::IStudy>(study.get()), "CT");
        series->SetSeriesUID(study->GetStudyInstanceUID() + "." + std::to_string(number));
        EXPECT_TRUE(study->GetSeriesDict().Insert(series));
        if (withImage)
            m_maker.Image(series, 1);
        return series;
    }

    CButtonEx& Button(TouchPanelButton which) { return *m_panel->GetButton(which); }
    static void Press(CButtonEx& button)
    {
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(5 | (5 << 16)));
    }
    static void Release(CButtonEx& button) { button.SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>(5 | (5 << 16))); }
    // One tick of the button's repeat timer, as the message loop hands it over.
    static void Tick(CButtonEx& button)
    {
        MSG message{};
        message.hwnd = button.GetSafeHwnd();
        message.message = WM_TIMER;
        message.wParam = kButtonRepeatTimer;
        button.PreTranslateMessage(&message);
    }
    static bool Enabled(CButtonEx& button) { return button.IsWindowEnabled() != FALSE; }
    // The button's rectangle in the panel's client coordinates.
    CRect RectInPanel(CButtonEx& button) const
    {
        CRect rect = framestest::WindowRectOf(button);
        m_panel->ScreenToClient(&rect);
        return rect;
    }

    framestest::StateOpenStudies m_openStudies;
    viewfakes::FakeServices m_viewFakes;
    viewfakes::FakeWorkingArea m_mainArea, m_touchArea;
    viewfakes::FakePane m_mainPane, m_touchPane;
    viewfakes::View m_mainView, m_touchView;
    PanelSegment m_touchSegment;
    PanelManager m_manager;
    ordertest::SeriesMaker m_maker;
    studytest::StudyCloser m_closer;
    RecordingTouchFrame* m_touchFrame = nullptr;
    CTouchModeGenericDlg* m_panel = nullptr;
};

TEST(TouchPanelLayoutTest, PlacesTheButtonsAndTabsAtTheStandardScale)
{
    // W = 250, b = 5: gap u = (210 - 60 - 50 - 50 - 10) / 3 = 13; three columns spaced by
    // (250 - 10 - 210) / 4 = 7, two columns by (250 - 10 - 140) / 3 = 33.
    const TouchPanelLayout layout = ComputeTouchPanelLayout(1.0, 250, 5, 1);
    EXPECT_EQ(layout.tabs, (CRect{5, 210, 245, 710}));
    EXPECT_EQ(layout.tabItemSide, 55);
    const CRect expected[] = {
        {12, 13, 82, 73},    {89, 13, 159, 73},   {166, 13, 236, 73},   {38, 86, 108, 136},
        {141, 86, 211, 136}, {38, 146, 108, 196}, {141, 146, 211, 196},
    };
    for (int i = 0; i < kTouchPanelButtonCount; ++i)
        EXPECT_EQ(layout.buttons[static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST_F(TouchPanel, HoldingNextImageStepsByGrowingStepsAndTheReleaseAddsNothing)
{
    const StudyPtr study = OpenStudy("hold");
    const SeriesPtr series = SeriesOf(study, 1);
    ASSERT_NE(MakePanel(), nullptr);
    m_panel->SetCurrent(series, nullptr);
    // The first cell's frame is the touch frame's; the panel's buttons have their windows.
    CButtonEx& next = Button(TouchPanelButton::NextImage);
    EXPECT_EQ(RectInPanel(next), (CRect{141, 146, 211, 196}));
    Press(next);
    for (int tick = 0; tick < 7; ++tick)
        Tick(next);
    Release(next);
    EXPECT_EQ(ThePanelWorld().scrolled, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3}));

    ThePanelWorld().scrolled.clear();
    CButtonEx& previous = Button(TouchPanelButton::PreviousImage);
    Press(previous);
    Tick(previous);
    Release(previous);
    EXPECT_EQ(ThePanelWorld().scrolled, (std::vector<int>{-1, -1}));
}

TEST_F(TouchPanel, TheStoredRepeatValuesReachTheImageButtons)
{
    const wchar_t* section = L"Settings\\Touch mode";
    ASSERT_TRUE(Profile::WriteInt(section, L"ImageRepeatDelay", 5));
    ASSERT_TRUE(Profile::WriteString(section, L"ImageStepLimit", L"2"));
    const StudyPtr study = OpenStudy("limit");
    const SeriesPtr series = SeriesOf(study, 1);
    ASSERT_NE(MakePanel(), nullptr);
    m_panel->SetCurrent(series, nullptr);
    CButtonEx& next = Button(TouchPanelButton::NextImage);
    EXPECT_EQ(next.m_initialDelay, 10);
    Press(next);
    for (int tick = 0; tick < 9; ++tick)
        Tick(next);
    Release(next);
    EXPECT_EQ(ThePanelWorld().scrolled, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
    DestroyPanel();

    // A delay of 0: one step per press, the timer repeats nothing.
    ASSERT_TRUE(Profile::WriteInt(section, L"ImageRepeatDelay", 0));
    ThePanelWorld().scrolled.clear();
    m_panel = new CTouchModeGenericDlg;
    ASSERT_TRUE(m_panel->Create(m_touchFrame, L"Touch panel", 0xE900, WS_CHILD | WS_VISIBLE, CRect{0, 0, 250, 600}));
    m_panel->SetCurrent(series, nullptr);
    CButtonEx& again = Button(TouchPanelButton::NextImage);
    Press(again);
    Tick(again);
    Tick(again);
    Release(again);
    EXPECT_EQ(ThePanelWorld().scrolled, (std::vector<int>{1}));
}

TEST_F(TouchPanel, SeriesSteppingCrossesStudiesAndDoesNotWrap)
{
    const StudyPtr first = OpenStudy("a");
    const SeriesPtr a1 = SeriesOf(first, 1);
    const StudyPtr second = OpenStudy("b");
    const SeriesPtr b1 = SeriesOf(second, 1);
    const SeriesPtr b2 = SeriesOf(second, 2, false);
    ASSERT_NE(MakePanel(), nullptr);
    // Taken over at creation: nothing shown in the main frame, so the first series of the last
    // study, and its first image in the touch frame's first cell.
    EXPECT_EQ(m_panel->GetCurrentSeries(), b1);
    m_panel->SetCurrent(a1, nullptr);
    ThePanelWorld().shownAtPosition.clear();
    m_panel->SendMessage(WM_COMMAND, kTouchNextSeriesButtonId, 0);
    EXPECT_EQ(m_panel->GetCurrentSeries(), b1);
    // The frame's views are cleared before the new series' first image is shown.
    EXPECT_EQ(m_touchFrame->commands, (std::vector<UINT>{ID_CLEAR_TM_ALL_VIEWS}));
    EXPECT_EQ(ThePanelWorld().shownAtPosition, (std::vector<std::string>{"touch same=0"}));
    m_panel->SendMessage(WM_COMMAND, kTouchNextSeriesButtonId, 0);
    EXPECT_EQ(m_panel->GetCurrentSeries(), b2);
    // The last series: nothing happens, not even the clearing.
    m_touchFrame->commands.clear();
    m_panel->SendMessage(WM_COMMAND, kTouchNextSeriesButtonId, 0);
    EXPECT_EQ(m_panel->GetCurrentSeries(), b2);
    EXPECT_TRUE(m_touchFrame->commands.empty());
    m_panel->UpdateControls(false);
    EXPECT_FALSE(Enabled(Button(TouchPanelButton::NextSeries)));
    EXPECT_TRUE(Enabled(Button(TouchPanelButton::PreviousSeries)));
    m_panel->SendMessage(WM_COMMAND, kTouchPreviousSeriesButtonId, 0);
    m_panel->SendMessage(WM_COMMAND, kTouchPreviousSeriesButtonId, 0);
    EXPECT_EQ(m_panel->GetCurrentSeries(), a1);
    m_panel->SendMessage(WM_COMMAND, kTouchPreviousSeriesButtonId, 0);
    EXPECT_EQ(m_panel->GetCurrentSeries(), a1);
}

TEST_F(TouchPanel, TheFrameButtonsReachTheTouchFrame)
{
    ASSERT_NE(MakePanel(), nullptr);
    // As high as the work area, as wide as created.
    RECT workArea{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0));
    EXPECT_EQ(m_panel->CalcFixedLayout(FALSE, TRUE), (CSize{250, workArea.bottom - workArea.top}));
    m_panel->SendMessage(WM_COMMAND, kTouchCloseStudiesButtonId, 0);
    EXPECT_EQ(m_touchFrame->commands, (std::vector<UINT>{ID_CLOSE_PAT}));
    // Opening is posted, after the cine stopped.
    m_panel->SendMessage(WM_COMMAND, kTouchOpenStudiesButtonId, 0);
    EXPECT_EQ(m_touchFrame->commands.size(), 1u);
    qvtest::DrainQueue();
    EXPECT_EQ(m_touchFrame->commands, (std::vector<UINT>{ID_CLOSE_PAT, ID_OPEN_STUDY}));
    m_panel->SendMessage(WM_COMMAND, kTouchCloseButtonId, 0);
    EXPECT_EQ(m_touchFrame->closes, 1);
    // The close-studies command of another control is taken without acting.
    EXPECT_NE(m_panel->SendMessage(WM_COMMAND, ID_CLOSE_PAT, 0), 0);
    EXPECT_EQ(m_touchFrame->commands.size(), 2u);
}

TEST_F(TouchPanel, EnabledStatesFollowTheStudiesAndTheCurrentSeries)
{
    struct Case {
        const char* what;
        bool study;
        bool current;
        bool closeStudies, previousSeries, nextSeries, previousImage, nextImage;
    };
    const Case cases[] = {
        // Without a current series the series buttons keep their (stale) state.
        {"no study", false, false, false, false, false, false, false},
        {"an open study", true, false, true, true, true, false, false},
        {"a current series", true, true, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeriesPtr one, two;
        if (c.study) {
            const StudyPtr study = OpenStudy(std::string("states.") + (c.current ? "1" : "0"));
            one = SeriesOf(study, 1);
            two = SeriesOf(study, 2);
        }
        ASSERT_NE(MakePanel(), nullptr);
        // Every button starts enabled, as a stale state would leave it.
        for (int i = 0; i < kTouchPanelButtonCount; ++i)
            Button(static_cast<TouchPanelButton>(i)).EnableWindow(TRUE);
        m_panel->SetCurrent(c.current ? one : SeriesPtr{}, nullptr);
        m_panel->UpdateControls(false);
        EXPECT_EQ(Enabled(Button(TouchPanelButton::CloseStudies)), c.closeStudies);
        EXPECT_EQ(Enabled(Button(TouchPanelButton::PreviousSeries)), c.previousSeries);
        EXPECT_EQ(Enabled(Button(TouchPanelButton::NextSeries)), c.nextSeries);
        EXPECT_EQ(Enabled(Button(TouchPanelButton::PreviousImage)), c.previousImage);
        EXPECT_EQ(Enabled(Button(TouchPanelButton::NextImage)), c.nextImage);
        EXPECT_TRUE(Enabled(Button(TouchPanelButton::OpenStudies)));
        DestroyPanel();
        for (CWnd* frame : m_frames)
            frame->DestroyWindow();
        m_frames.clear();
        OpenStudies().RemoveAllStudies();
        viewfakes::TheWorld().nextArea = 0;
    }
}

TEST_F(TouchPanel, ShowsAnImageThroughTheSegmentOrElseThePane)
{
    const StudyPtr study = OpenStudy("show");
    const utility::intrusive_ptr<odm::Image> image = m_maker.Image(SeriesOf(study, 1, false), 1);
    CTouchModeGenericDlg::ShowImageInView(As<IFrameView>(&m_touchView), image, true, false);
    EXPECT_EQ(ThePanelWorld().shownAtPosition, (std::vector<std::string>{"touch same=1"}));
    m_touchView.segment = nullptr;
    CTouchModeGenericDlg::ShowImageInView(As<IFrameView>(&m_touchView), image, false, true);
    ASSERT_EQ(m_touchPane.touchImages.size(), 1u);
    EXPECT_EQ(m_touchPane.touchImages[0].view, As<IFrameView>(&m_touchView));
    EXPECT_FALSE(m_touchPane.touchImages[0].sameSeries);
    EXPECT_TRUE(m_touchPane.touchImages[0].keepPosition);
    // A view in no pane shows nothing.
    m_touchView.pane = nullptr;
    CTouchModeGenericDlg::ShowImageInView(As<IFrameView>(&m_touchView), image, false, true);
    EXPECT_EQ(m_touchPane.touchImages.size(), 1u);
    EXPECT_EQ(ThePanelWorld().shownAtPosition.size(), 1u);
}

TEST_F(TouchPanel, TakesOverTheMainFramesImageAndCineSpeed)
{
    const StudyPtr study = OpenStudy("takeover");
    const SeriesPtr first = SeriesOf(study, 1);
    const SeriesPtr shown = SeriesOf(study, 2);
    viewfakes::Show(m_mainView, shown);
    m_touchView.series = shown;
    ASSERT_NE(MakePanel(), nullptr);
    EXPECT_EQ(m_panel->GetCurrentSeries(), shown);
    EXPECT_EQ(m_panel->GetCurrentImage(), m_mainView.image);
    EXPECT_EQ(ThePanelWorld().shownAtPosition, (std::vector<std::string>{"touch same=1"}));
    EXPECT_EQ(m_touchView.cineCalls, (std::vector<std::string>{"copy from main"}));
    // The active view follows: notification 3 takes the touch view's image.
    viewfakes::Show(m_touchView, first);
    m_panel->SyncFromActiveView();
    EXPECT_EQ(m_panel->GetCurrentSeries(), first);
    EXPECT_EQ(m_panel->GetCurrentImage(), m_touchView.image);
}

TEST_F(TouchPanel, TabIconsAreScaledOnlyByWholeFactors)
{
    // The icons come from the English pack.
    AfxSetResourceHandle(m_texts);
    for (const auto& [scale, side] : {std::pair{2.0, 96}, std::pair{1.5, 48}}) {
        SCOPED_TRACE(scale);
        GetGlobalData().SetInterfaceScale(scale);
        EXPECT_EQ(TouchTabIconSide(scale), side);
        ASSERT_NE(MakePanel(), nullptr);
        int width = 0, height = 0;
        ASSERT_TRUE(ImageList_GetIconSize(m_panel->GetTabImages(), &width, &height));
        EXPECT_EQ(width, side);
        EXPECT_EQ(height, side);
        EXPECT_EQ(ImageList_GetImageCount(m_panel->GetTabImages()), 4);
        DestroyPanel();
        for (CWnd* frame : m_frames)
            frame->DestroyWindow();
        m_frames.clear();
        viewfakes::TheWorld().nextArea = 0;
    }
}

TEST_F(TouchPanel, ShowsItsButtonsWithTheEnglishPictures)
{
    AfxSetResourceHandle(m_texts);
    const StudyPtr study = OpenStudy("picture");
    SeriesOf(study, 1);
    SeriesOf(study, 2);
    ASSERT_NE(MakePanel(), nullptr);
    // The frame's own panel, docked at its right edge, is the one shown.
    DestroyPanel();
    m_panel = m_touchFrame->GetPanel();
    ASSERT_NE(m_panel, nullptr);
    m_panel->SetCurrent(nullptr, nullptr);
    m_panel->UpdateControls(false);
    m_touchFrame->ShowWindow(SW_SHOW);
    m_touchFrame->RecalcLayout();
    qvtest::DrainQueue();
    ::RedrawWindow(m_touchFrame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(m_touchFrame->GetSafeHwnd(), qvtest::BesideThisProgram("touch-panel.png"), error))
        << error;
    for (int i = 0; i < kTouchPanelButtonCount; ++i)
        EXPECT_NE(Button(static_cast<TouchPanelButton>(i)).GetSafeHwnd(), nullptr) << i;
    // What the picture shows: the buttons, the tab strip and, on the page under the tabs, its
    // first step button (the tab list's body must not cover it).
    const HWND frameWindow = m_touchFrame->GetSafeHwnd();
    for (int i = 0; i < kTouchPanelButtonCount; ++i)
        touch_paint_probe::ExpectPainted(*m_host, frameWindow, Button(static_cast<TouchPanelButton>(i)).GetSafeHwnd(),
                                         "button " + std::to_string(i));
    touch_paint_probe::ExpectPainted(*m_host, frameWindow, m_panel->GetTabList()->GetSafeHwnd(), "the tab list");
    ASSERT_NE(m_panel->GetWindowLevelPage(), nullptr);
    const HWND firstControl = ::GetWindow(m_panel->GetWindowLevelPage()->GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(firstControl, nullptr);
    touch_paint_probe::ExpectPainted(*m_host, frameWindow, firstControl, "the page's first step button");
    EXPECT_EQ(Button(TouchPanelButton::OpenStudies).GetControlName(), L"ID_TOUCH_OPEN_STUDIES");
    EXPECT_EQ(m_panel->GetTabList()->GetControlName(), L"ID_TOUCH_TABLIST");
    // The window/level page is the one shown, the others hidden.
    ASSERT_NE(m_panel->GetWindowLevelPage(), nullptr);
    EXPECT_EQ(m_panel->GetSelectedPage(), static_cast<CSetupPage*>(m_panel->GetWindowLevelPage()));
    EXPECT_NE(m_panel->GetWindowLevelPage()->IsWindowVisible(), FALSE);
    EXPECT_EQ(m_panel->GetZoomPage()->IsWindowVisible(), FALSE);
    m_panel = nullptr; // the frame's
}

// The page of each tab and the image it shows, in tab order.
std::vector<std::pair<CWnd*, int>> TabsOf(CTouchModeGenericDlg& panel)
{
    std::vector<std::pair<CWnd*, int>> tabs;
    CMyTabelator& list = *panel.GetTabList();
    for (int tab = 0; tab < list.GetItemCount(); ++tab) {
        TCITEMW item{};
        item.mask = TCIF_IMAGE;
        list.GetItem(tab, &item);
        tabs.emplace_back(list.GetPage(tab) != nullptr ? list.GetPage(tab)->GetPageWnd() : nullptr, item.iImage);
    }
    return tabs;
}

TEST_F(TouchPanel, APageWhoseTemplateLacksItsControlsLeavesOnlyItsTabOut)
{
    AfxSetResourceHandle(m_texts);
    const StudyPtr study = OpenStudy("bare");
    const SeriesPtr series = SeriesOf(study, 1);
    BareTemplateFilter bare(IDD_TOUCH_MODE_LAYOUT_DLG);
    CTouchModeGenericDlg* panel = MakeFrames();
    ASSERT_NE(panel, nullptr);
    CWnd* windowLevel = panel->GetWindowLevelPage();
    CWnd* zoom = panel->GetZoomPage();
    CWnd* cine = panel->GetCinePage();
    // The cine tab keeps the icon of its place.
    EXPECT_EQ(TabsOf(*panel), (std::vector<std::pair<CWnd*, int>>{{windowLevel, 0}, {zoom, 1}, {cine, 3}}));
    EXPECT_EQ(panel->GetLayoutPage()->GetSafeHwnd(), nullptr);
    for (int i = 0; i < kTouchPanelButtonCount; ++i)
        EXPECT_NE(panel->GetButton(static_cast<TouchPanelButton>(i)), nullptr) << i;
    // The panel goes on: refreshing the pages passes over the missing one.
    panel->SetCurrent(series, nullptr);
    panel->UpdateControls(true);
    EXPECT_EQ(panel->GetSelectedPage(), static_cast<CSetupPage*>(panel->GetWindowLevelPage()));
}

TEST_F(TouchPanel, TheSelectedTabGivesTheActiveViewItsMode)
{
    AfxSetResourceHandle(m_texts);
    const StudyPtr study = OpenStudy("modes");
    viewfakes::Show(m_touchView, SeriesOf(study, 1));
    CTouchModeGenericDlg* panel = MakeFrames();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetTabList()->GetItemCount(), 4);
    const struct {
        int tab;
        int mode;
    } cases[] = {{0, frames::VM_GRAY}, {1, frames::VM_MOVE}, {2, frames::VM_UNKNOWN}, {3, frames::VM_UNKNOWN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        panel->GetTabList()->SelectPage(c.tab);
        m_touchFrame->SetFrameViewMode(frames::VM_ZOOM);
        m_touchFrame->ApplyTabViewMode();
        EXPECT_EQ(m_touchFrame->GetViewMode(), c.mode);
    }
    // Without an active view, or without open studies, the mode stays.
    panel->GetTabList()->SelectPage(0);
    m_touchPane.selected = -1;
    m_touchFrame->SetFrameViewMode(frames::VM_ZOOM);
    m_touchFrame->ApplyTabViewMode();
    EXPECT_EQ(m_touchFrame->GetViewMode(), frames::VM_ZOOM);
    m_touchPane.selected = 0;
    OpenStudies().RemoveAllStudies();
    m_touchFrame->ApplyTabViewMode();
    EXPECT_EQ(m_touchFrame->GetViewMode(), frames::VM_ZOOM);
}

TEST_F(TouchPanel, RefreshingThePanelRefreshesItsPagesAndNotificationThreeReachesTheCinePage)
{
    AfxSetResourceHandle(m_texts);
    const StudyPtr study = OpenStudy("pages");
    const SeriesPtr first = SeriesOf(study, 1);
    const SeriesPtr second = SeriesOf(study, 2);
    CTouchModeGenericDlg* panel = MakeFrames();
    ASSERT_NE(panel, nullptr);
    // The pages find their frame as the touch thread's main window.
    CWnd* main = m_application.m_pMainWnd;
    m_application.m_pMainWnd = m_touchFrame;
    viewfakes::Show(m_touchView, second);
    // The views answer a user preset 400 / 40.
    for (viewfakes::View* view : {&m_mainView, &m_touchView}) {
        view->windowLevel.width = 400;
        view->windowLevel.centre = 40;
        view->windowLevel.kind = ImageData::WindowLevelPreset::kKindUser;
    }
    for (viewfakes::FakePane* pane : {&m_mainPane, &m_touchPane}) {
        pane->columns = 2;
        pane->rows = 2;
    }
    panel->SetCurrent(first, nullptr);
    CTouchModeZoomTabDlg& zoom = *panel->GetZoomPage();
    CTouchModeLayoutTabDlg& layout = *panel->GetLayoutPage();
    CTouchModeWLTabDlg& windowLevel = *panel->GetWindowLevelPage();
    const auto zoomEnabled = [&zoom] { return zoom.GetButton(CTouchModeZoomTabDlg::kZoomInId).IsWindowEnabled(); };
    zoom.GetButton(CTouchModeZoomTabDlg::kZoomInId).EnableWindow(FALSE);
    layout.GetLayoutButton(3).SetCheck(BST_CHECKED);

    // Without the page refresh the pages stay as they are.
    panel->UpdateControls(false);
    EXPECT_EQ(zoomEnabled(), FALSE);
    EXPECT_EQ(layout.GetLayoutButton(3).GetCheck(), BST_CHECKED);
    EXPECT_NE(windowLevel.GetButton(CTouchModeWLTabDlg::kWindowAddId).GetNumericValue(), 400);

    // With it: the window/level page reads the view's preset, the zoom page finds the view that
    // shows an image, the layout page marks the pane's 2 x 2.
    panel->UpdateControls(true);
    EXPECT_EQ(windowLevel.GetButton(CTouchModeWLTabDlg::kWindowAddId).GetNumericValue(), 400);
    EXPECT_NE(zoomEnabled(), FALSE);
    EXPECT_EQ(layout.GetLayoutButton(1).GetCheck(), BST_CHECKED);
    EXPECT_EQ(layout.GetLayoutButton(3).GetCheck(), BST_UNCHECKED);

    // Notification 3 as the frame sends it, to the panel alone: the panel follows the view and
    // passes it on to the cine page.
    ASSERT_EQ(panel->GetCinePage()->GetCurrentView(), nullptr);
    NotificationManagerHolder::Get().SendTo(*panel, static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
    EXPECT_EQ(panel->GetCurrentSeries(), second);
    EXPECT_EQ(panel->GetCurrentImage(), m_touchView.image);
    EXPECT_EQ(panel->GetCinePage()->GetCurrentView(), As<IFrameImageView>(&m_touchView));
    m_application.m_pMainWnd = main;
}

TEST(TouchTabIconScaling, DrawsTheIconEnlargedIntoANewIcon)
{
    // A 4-pixel icon whose top-left pixel is opaque red and the rest transparent.
    std::uint32_t pixels[16] = {};
    pixels[0] = 0xFFFF0000;
    const HBITMAP colour = CreateBitmap(4, 4, 1, 32, pixels);
    const HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    const HICON scaled = frames::ScaleIconByFactor(icon, 3);
    ASSERT_NE(scaled, nullptr);
    ICONINFO read{};
    ASSERT_TRUE(GetIconInfo(scaled, &read));
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(read.hbmColor, sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, 12);
    EXPECT_EQ(bitmap.bmHeight, 12);
    std::uint32_t bits[144] = {};
    ASSERT_NE(GetBitmapBits(read.hbmColor, sizeof bits, bits), 0);
    // The red pixel became a 3 × 3 block; the next pixel stays transparent.
    EXPECT_EQ(bits[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bits[2 * 12 + 2] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bits[3] >> 24, 0u);
    DeleteObject(read.hbmColor);
    DeleteObject(read.hbmMask);
    DestroyIcon(scaled);
    DestroyIcon(icon);
    EXPECT_EQ(frames::ScaleIconByFactor(nullptr, 2), nullptr);
}

}
