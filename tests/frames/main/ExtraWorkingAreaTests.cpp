// The main frame's extra working-area windows on a headless screen of two monitors: where a plain
// window and the analyses window open, the question when no monitor is free, and the closing of
// the analyses window when its study closes.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowClass.h"
#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"
#include "studies/ApplicationFrames.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace extraareatest {

// What the boxes asked, and the answers they give in turn (IDNO once the list is empty).
struct Boxes {
    std::vector<std::wstring> texts;
    std::vector<UINT> styles;
    std::deque<int> answers;
};

Boxes& TheBoxes()
{
    static Boxes boxes;
    return boxes;
}

int AnsweringBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    Boxes& boxes = TheBoxes();
    boxes.texts.emplace_back(text != nullptr ? text : L"");
    boxes.styles.push_back(style);
    if (boxes.answers.empty())
        return IDNO;
    const int answer = boxes.answers.front();
    boxes.answers.pop_front();
    return answer;
}

// The layout store's monitor lookups over the headless monitors: a monitor is free while neither
// the main frame nor a window of the fakes' extra frames lies on it.
class MonitorLayouts final : public LayoutStandIn {
public:
    MonitorLayouts(HWND mainFrame, framestest::FakeLog& log) : m_mainFrame(mainFrame), m_log(log) {}

    bool FindFreeMonitorRect(RECT& rect) override
    {
        std::vector<HMONITOR> covered{MonitorFromWindow(m_mainFrame, MONITOR_DEFAULTTONEAREST)};
        for (const framestest::FakeLog::ExtraFrame& made : m_log.extraFramesMade) {
            if (::IsWindow(made.frame->GetSafeHwnd()) != FALSE)
                covered.push_back(MonitorFromWindow(made.frame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST));
        }
        for (HMONITOR monitor : Monitors()) {
            if (std::find(covered.begin(), covered.end(), monitor) != covered.end())
                continue;
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            if (GetMonitorInfoW(monitor, &info) == FALSE)
                continue;
            rect = info.rcWork;
            return true;
        }
        return false;
    }
    RECT GetMonitorRect(bool highest) override
    {
        const std::vector<HMONITOR> monitors = Monitors();
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (monitors.empty() || GetMonitorInfoW(highest ? monitors.back() : monitors.front(), &info) == FALSE)
            return {};
        return info.rcMonitor;
    }

private:
    static std::vector<HMONITOR> Monitors()
    {
        std::vector<HMONITOR> monitors;
        EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR monitor, HDC, RECT*, LPARAM data) -> BOOL {
                reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&monitors));
        return monitors;
    }

    HWND m_mainFrame;
    framestest::FakeLog& m_log;
};

// The current analysis belongs to the study `currentStudy`; none is current while it is empty.
class CurrentAnalysis final : public QuantitativeAnalysisStandIn {
public:
    std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() override
    {
        if (currentStudy.empty())
            return nullptr;
        return {reinterpret_cast<CQuantitativeAnalysis*>(&currentStudy), [](CQuantitativeAnalysis*) {}};
    }
    std::string GetAnalysisStudyUid(CQuantitativeAnalysis& analysis) override
    {
        return *reinterpret_cast<std::string*>(&analysis);
    }
    std::string currentStudy;
};

class ExtraWorkingAreas : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The primary monitor, and a larger second one to its right with a taskbar at the bottom.
        UseScreen({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}, {{800, 0, 1824, 768}, {800, 0, 1824, 740}, false}});
        TheBoxes() = Boxes{};
        platform::RegisterMessageBoxReplacement(&AnsweringBox);
        auto analyses = std::make_unique<CurrentAnalysis>();
        m_analyses = analyses.get();
        SetQuantitativeAnalysisServices(std::move(analyses));
        m_frame = LoadMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // The frame is made from the test's own resources; its texts come from the language pack.
        AfxSetResourceHandle(m_texts);
        SetLayoutServices(std::make_unique<MonitorLayouts>(m_frame->GetSafeHwnd(), m_fakes.log));
    }
    void TearDown() override
    {
        for (framestest::FakeLog::ExtraFrame& made : m_fakes.log.extraFramesMade) {
            if (::IsWindow(made.frame->GetSafeHwnd()) != FALSE)
                made.frame->DestroyWindow();
        }
        MainFrameTest::TearDown();
        SetLayoutServices(nullptr);
        SetQuantitativeAnalysisServices(nullptr);
        platform::RemoveMessageBoxReplacement();
        Profile::DeleteRegistryValue(L"Layouts", L"QAWorkingArea");
    }

    // The extra frame that holds the working area, or null.
    CWorkingAreaFrameWnd* FrameOf(IFrameWorkingArea* area)
    {
        for (framestest::FakeLog::ExtraFrame& made : m_fakes.log.extraFramesMade) {
            if (made.area.get() == area)
                return made.frame.get();
        }
        return nullptr;
    }
    static CRect RectOf(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }
    static std::wstring TitleOf(CWnd& window)
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(window.GetSafeHwnd(), text, 64);
        return text;
    }

    CMainFrame* m_frame = nullptr;
    CurrentAnalysis* m_analyses = nullptr;
};

TEST_F(ExtraWorkingAreas, APlainWindowTakesTheFreeMonitorAndAsksBeforeTheLastMonitorsCorner)
{
    const std::wstring question = LoadStringText(IDS_LAYOUT_WRNG_2);
    ASSERT_FALSE(question.empty());

    // The second monitor is free: the first window fills its work area, maximised, unasked.
    IFrameWorkingArea* first = m_frame->OpenExtraWorkingArea(false);
    CWorkingAreaFrameWnd* firstFrame = FrameOf(first);
    ASSERT_NE(firstFrame, nullptr);
    EXPECT_TRUE(TheBoxes().texts.empty());
    EXPECT_NE(::IsZoomed(firstFrame->GetSafeHwnd()), FALSE);
    EXPECT_NE(::IsWindowVisible(firstFrame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(RectOf(*firstFrame), CRect(800, 0, 1824, 740));
    EXPECT_EQ(TitleOf(*firstFrame), LoadStringText(IDS_WORKING_AREA));
    EXPECT_EQ(::GetWindow(firstFrame->GetSafeHwnd(), GW_OWNER), m_frame->GetSafeHwnd());
    EXPECT_EQ(m_frame->GetExtraScreenFrames().back(), firstFrame) << "it announced itself";
    EXPECT_FALSE(m_fakes.log.extraFramesMade.back().area->analyses);
    // Its window class shows the arrow.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    ASSERT_NE(::GetClassInfoExW(nullptr, firstFrame->windowClass.c_str(), &windowClass), FALSE);
    EXPECT_EQ(windowClass.hCursor, LoadCursorW(nullptr, IDC_ARROW));

    // Every monitor is covered now: No opens nothing.
    TheBoxes().answers = {IDNO};
    EXPECT_EQ(m_frame->OpenExtraWorkingArea(false), nullptr);
    ASSERT_EQ(TheBoxes().texts.size(), 1u);
    EXPECT_EQ(TheBoxes().texts[0], question);
    EXPECT_EQ(TheBoxes().styles[0] & (MB_TYPEMASK | MB_ICONMASK), MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(m_fakes.log.extraFramesMade.size(), 1u);

    // Yes: a normal window of 380 x 380, 20 pixels in from the second monitor's corner.
    TheBoxes().answers = {IDYES};
    CWorkingAreaFrameWnd* second = FrameOf(m_frame->OpenExtraWorkingArea(false));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TheBoxes().texts.size(), 2u);
    EXPECT_EQ(::IsZoomed(second->GetSafeHwnd()), FALSE);
    EXPECT_EQ(RectOf(*second), CRect(820, 20, 1200, 400));
    EXPECT_EQ(m_frame->GetExtraScreenFrames().size(), 2u);
}

TEST_F(ExtraWorkingAreas, TheAnalysesWindowOpensNormallyAtItsStoredPlaceElseOnAFreeMonitor)
{
    const CRect freeMonitor(800, 0, 1824, 740);
    // A damaged value: not the 16 bytes of a rectangle, or a text where the rectangle belongs.
    enum class Damage { none, shortValue, text };
    struct Case {
        const char* name;
        std::optional<CRect> stored;
        CRect expected;
        Damage damage = Damage::none;
    };
    const Case cases[] = {
        {"the stored rectangle, though a monitor is free", CRect(100, 50, 500, 450), CRect(100, 50, 500, 450)},
        {"nothing stored: the free monitor's work area, not maximised", std::nullopt, freeMonitor},
        {"a stored place on no monitor is passed over", CRect(3000, 50, 3400, 450), freeMonitor},
        {"so is a stored rectangle turned inside out", CRect(500, 450, 100, 50), freeMonitor},
        {"and one far larger than every monitor together", CRect(-2000000000, -2000000000, 2000000000, 2000000000),
         freeMonitor},
        {"a value shorter than a rectangle is passed over", std::nullopt, freeMonitor, Damage::shortValue},
        {"so is a text in its place", std::nullopt, freeMonitor, Damage::text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile::DeleteRegistryValue(L"Layouts", L"QAWorkingArea");
        if (c.stored) {
            ASSERT_TRUE(Settings::SetLayoutsQAWorkingArea(*c.stored));
        }
        if (c.damage == Damage::shortValue) {
            const BYTE bytes[12] = {100, 0, 0, 0, 50, 0, 0, 0, 244, 1, 0, 0};
            ASSERT_TRUE(Profile::WriteBinary(L"Layouts", L"QAWorkingArea", bytes, sizeof(bytes)));
        } else if (c.damage == Damage::text) {
            ASSERT_TRUE(Profile::WriteString(L"Layouts", L"QAWorkingArea", L"100,50,500,450"));
        }
        IFrameWorkingArea* area = m_frame->OpenExtraWorkingArea(true);
        CWorkingAreaFrameWnd* frame = FrameOf(area);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(m_fakes.log.extraFramesMade.back().area->analyses);
        EXPECT_EQ(RectOf(*frame), c.expected);
        EXPECT_EQ(::IsZoomed(frame->GetSafeHwnd()), FALSE);
        EXPECT_NE(::IsWindowVisible(frame->GetSafeHwnd()), FALSE);
        EXPECT_EQ(TitleOf(*frame), LoadStringText(IDS_TOOLS_ANALYSES));
        frame->DestroyWindow();
    }
    EXPECT_TRUE(TheBoxes().texts.empty()) << "the analyses window never asks";

    // Every monitor covered and nothing stored: 400 x 400 beside the tools panel, its top 380
    // pixels above the panel's bottom.
    Profile::DeleteRegistryValue(L"Layouts", L"QAWorkingArea");
    ASSERT_NE(FrameOf(m_frame->OpenExtraWorkingArea(false)), nullptr);
    ASSERT_NE(m_frame->GetToolsDialog(), nullptr);
    CWnd* panel = GetToolsPanelServices().GetWindowOf(*m_frame->GetToolsDialog());
    ASSERT_NE(panel, nullptr);
    const CRect panelRect = RectOf(*panel);
    CWorkingAreaFrameWnd* beside = FrameOf(m_frame->OpenExtraWorkingArea(true));
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(RectOf(*beside),
              CRect(panelRect.left + 20, panelRect.bottom - 380, panelRect.left + 420, panelRect.bottom + 20));
    EXPECT_TRUE(TheBoxes().texts.empty());
}

TEST_F(ExtraWorkingAreas, TheAnalysesWindowStaysForTheCurrentAnalysissStudyAndGoesForAnyOther)
{
    TheBoxes().answers = {IDYES, IDYES, IDYES};
    CWorkingAreaFrameWnd* plain = FrameOf(m_frame->OpenExtraWorkingArea(false));
    ASSERT_NE(plain, nullptr);

    struct Case {
        const char* name;
        const char* currentStudy; // "" no analysis is current
        const char* closing;      // "" every study closes
        bool stays;
    };
    const Case cases[] = {
        {"the current analysis's study closes", "1.2.3", "1.2.3", true},
        {"another study closes", "1.2.3", "1.2.4", false},
        {"all studies close", "1.2.3", "", false},
        {"no analysis is current", "", "1.2.3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkingAreaFrameWnd* analyses = FrameOf(m_frame->OpenExtraWorkingArea(true));
        ASSERT_NE(analyses, nullptr);
        m_analyses->currentStudy = c.currentStudy;
        m_frame->CloseAnalysisWorkingArea(c.closing);
        EXPECT_EQ(::IsWindow(analyses->GetSafeHwnd()) != FALSE, c.stays);
        const std::list<CWorkingAreaFrameWnd*>& listed = m_frame->GetExtraScreenFrames();
        EXPECT_EQ(std::find(listed.begin(), listed.end(), analyses) != listed.end(), c.stays)
            << "a closed window leaves the frame's list first";
        EXPECT_NE(::IsWindow(plain->GetSafeHwnd()), FALSE) << "a plain window never goes";
        if (::IsWindow(analyses->GetSafeHwnd()) != FALSE)
            analyses->DestroyWindow();
        // A closed analyses window's working area is no analyses area any more.
        for (framestest::FakeLog::ExtraFrame& made : m_fakes.log.extraFramesMade)
            made.area->analyses = made.area->analyses && ::IsWindow(made.frame->GetSafeHwnd()) != FALSE;
    }
}

TEST_F(ExtraWorkingAreas, ANewWindowJoinsTheFullScreenModeTheFrameIsIn)
{
    ASSERT_TRUE(m_frame->SetFullScreenMode(1));
    CWorkingAreaFrameWnd* frame = FrameOf(m_frame->OpenExtraWorkingArea(false));
    ASSERT_NE(frame, nullptr);
    // The only frame on the second monitor: it goes full screen with the main frame.
    EXPECT_EQ(frame->switches, std::vector<bool>{true});
    ASSERT_TRUE(m_frame->SetFullScreenMode(0));
}

// The test's main frame is the application's, as the program's frame services answer it; the
// frame keeps the bars it was made with.
class TestMainFrame final : public ApplicationFrames {
public:
    explicit TestMainFrame(IMainFrame* frame) : m_frame(frame) {}
    IFrameWindow* GetThreadFrameWnd() override { return nullptr; }
    IMainFrame* GetMainFrame() override { return m_frame; }
    void ShowStudiesExplorer(IFrameWindow*, std::int32_t, std::int32_t) override {}

private:
    IMainFrame* m_frame; // The fixture's frame outlives the registration.
};

// Closing every study makes the application state, which lives for the rest of the process.
class AnalysesWindowAndStudyClosing : public ExtraWorkingAreas {
protected:
    void TearDown() override
    {
        ApplicationFrames::Register(nullptr);
        ExtraWorkingAreas::TearDown();
        Global_C::Destroy();
    }
};

TEST_F(AnalysesWindowAndStudyClosing, ClosingAllStudiesClosesTheAnalysesWindowThroughTheMainFrame)
{
    ApplicationFrames::Register(std::make_shared<TestMainFrame>(m_frame));
    ASSERT_EQ(ApplicationFrames::MainFrame(), static_cast<IMainFrame*>(m_frame));
    CWorkingAreaFrameWnd* analyses = FrameOf(m_frame->OpenExtraWorkingArea(true));
    ASSERT_NE(analyses, nullptr);
    m_analyses->currentStudy = "1.2.3";

    EXPECT_TRUE(Global_C::Instance().CloseAllStudies(nullptr, 0, false));
    EXPECT_EQ(::IsWindow(analyses->GetSafeHwnd()), FALSE);
}

}
