// The explorer's window over the search page: the page it shows first and the stored tab, its one
// page filling the client area with no tab strip, the caption with the page's title and, in a
// build not meant for clinical use, the warning in red after it; and the main frame's open
// command reaching it once the browser registered.
#include "studies/ExternalSenderDetector.h"
#include "tests/browser/explorer/ExplorerScene.h"

#include "app/core/LanguagePacks.h"
#include "browser/BrowserRegistration.h"
#include "core/diagnostics/CVersion.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/StudyBrowser.h"
#include "platform/display/DisplayHost.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/FrameKeys.h"
#include "settings/Profile.h"
#include "tests/WindowScreenshot.h"
#include "tests/ui/dialogs/ModalLoopScript.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

using explorertest::ExplorerScene;

// The application as the settings see it: it names the profile as the program's version block
// does, so the settings stay where the other tests find them, and its build kind is the test's
// to choose (the version block's until then).
class BuildKindApplication final : public Profile::IApplication {
public:
    BuildKindApplication()
    {
        CVersion version;
        const VS_FIXEDFILEINFO* fixed = version.Load() ? version.GetFixedFileInfo() : nullptr;
        if (fixed != nullptr && !version.GetProductName().empty()) {
            m_name = version.GetProductName() + L"\\" + std::to_wstring(HIWORD(fixed->dwProductVersionMS));
            blockPreRelease = (fixed->dwFileFlags & (VS_FF_DEBUG | VS_FF_PRERELEASE | VS_FF_PRIVATEBUILD)) != 0;
        }
        preRelease = blockPreRelease;
    }
    std::wstring GetProfileName() const override { return m_name; }
    bool IsPreReleaseBuild() const override { return preRelease; }

    bool blockPreRelease = false;
    bool preRelease = false;

private:
    std::wstring m_name;
};

// Registered on first use; the profile keeps the first registration for the process.
BuildKindApplication& TheBuildKind()
{
    static BuildKindApplication application;
    static const bool registered = (Profile::RegisterApp(&application), true);
    (void)registered;
    return application;
}

class ExplorerOnScreen : public ExplorerScene {
protected:
    void TearDown() override
    {
        if (m_explorer && m_explorer->GetSafeHwnd() != nullptr)
            m_explorer->DestroyWindow();
        qvtest::DrainQueue();
        m_explorer.reset();
        ExplorerScene::TearDown();
    }
    // The explorer, modeless, with the search page; shown and drawn.
    void OpenExplorer(std::int32_t initialPage)
    {
        if (m_explorer && m_explorer->GetSafeHwnd() != nullptr)
            m_explorer->DestroyWindow();
        m_explorer = std::make_unique<CStudiesExplorer>(nullptr, initialPage, CStudiesExplorer::kSearchPageBit);
        ASSERT_TRUE(m_explorer->Create(CStudiesExplorer::kTemplateId, nullptr));
        m_explorer->ShowWindow(SW_SHOW);
        ::RedrawWindow(m_explorer->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::PumpDialogInput();
        ASSERT_NE(m_explorer->GetSearchTab(), nullptr);
        ASSERT_NE(m_explorer->GetSearchTab()->GetSafeHwnd(), nullptr);
    }
    void CloseExplorer()
    {
        m_explorer->DestroyWindow();
        qvtest::DrainQueue();
        m_explorer.reset();
    }

    std::unique_ptr<CStudiesExplorer> m_explorer;
};

TEST_F(ExplorerOnScreen, AStoredTabOutsideThePagesShowsTheFirstAndAnInitialPageLeavesTheStoredTabAlone)
{
    struct Case {
        const char* what;
        std::int32_t initialPage;
        int stored;
        int initialIndex; // the explorer's index of the page asked for
        int storedAfter;
    };
    const Case cases[] = {
        {"no page asked for, a tab beyond the pages", 0, 3, -1, 0},
        {"a page no explorer page answers, a negative tab", 6, -2, -1, 0},
        {"the search page asked for", 1, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Settings::SetWindowPositionInt(CStudiesExplorer::kTabValue, c.stored));
        ASSERT_NO_FATAL_FAILURE(OpenExplorer(c.initialPage));
        EXPECT_EQ(m_explorer->GetInitialPage(), c.initialIndex);
        ASSERT_EQ(m_explorer->GetPages().size(), 1u);
        EXPECT_EQ(m_explorer->GetTabs().GetCurSel(), 0);
        EXPECT_NE(::IsWindowVisible(m_explorer->GetSearchTab()->GetSafeHwnd()), FALSE);
        CloseExplorer();
        EXPECT_EQ(Settings::GetWindowPositionInt(CStudiesExplorer::kTabValue), c.storedAfter);
    }
    Settings::SetWindowPositionInt(CStudiesExplorer::kTabValue, 0);
}

// What the caption's title rectangle shows, by column: where text of the caption's text colour
// lies and where red text lies.
struct CaptionColumns {
    std::vector<int> text;
    std::vector<int> red;
};

CaptionColumns ReadCaption(HWND window, const CRect& title)
{
    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    CaptionColumns columns;
    if (screen == nullptr)
        return columns;
    // The background is the colour most of the rectangle shows.
    std::map<COLORREF, int> counts;
    std::vector<std::vector<COLORREF>> pixels(static_cast<std::size_t>(title.Width()));
    for (int x = title.left; x < title.right; ++x)
        for (int y = title.top; y < title.bottom; ++y) {
            COLORREF colour = CLR_INVALID;
            screen->ReadWindowPixel(window, POINT{x, y}, colour);
            pixels[static_cast<std::size_t>(x - title.left)].push_back(colour);
            ++counts[colour];
        }
    const COLORREF background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                    return a.second < b.second;
                                })->first;
    const auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    for (int x = title.left; x < title.right; ++x) {
        bool text = false;
        bool red = false;
        for (const COLORREF colour : pixels[static_cast<std::size_t>(x - title.left)]) {
            const int high = std::max({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
            const int low = std::min({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
            // Red: far more red than green and blue, as RGB(255, 60, 40) is even where its edges
            // blend into the background; the title's text is grey to black.
            if (GetRValue(colour) > std::max(GetGValue(colour), GetBValue(colour)) + 60)
                red = true;
            else if (high - low < 30 && distance(colour, background) >= 90)
                text = true;
        }
        if (text)
            columns.text.push_back(x);
        if (red)
            columns.red.push_back(x);
    }
    return columns;
}

// One page: no strip, the page over the whole client area from x 0, the caption showing the
// page's title; a pre-release build adds " - " and the red warning right after it.
TEST_F(ExplorerOnScreen, ItsOnePageFillsTheClientAreaAndTheCaptionShowsThePageTitle)
{
    BuildKindApplication& build = TheBuildKind();
    ASSERT_EQ(Profile::GetApp(), &build) << "the build kind is the test's to choose";
    const std::wstring title = LoadResourceStringPart(IDS_SELECT_STUDY, -1);
    ASSERT_FALSE(title.empty());

    std::optional<int> releaseTitleEnd;
    std::optional<HICON> smallIcon;
    for (const bool preRelease : {false, true}) {
        SCOPED_TRACE(preRelease ? "pre-release" : "release");
        build.preRelease = preRelease;
        ASSERT_NO_FATAL_FAILURE(OpenExplorer(0));
        const HWND window = m_explorer->GetSafeHwnd();
        EXPECT_EQ(::IsWindowVisible(m_explorer->GetTabs().GetSafeHwnd()), FALSE) << "no tab strip";
        CRect client;
        m_explorer->GetClientRect(&client);
        CRect page;
        ::GetWindowRect(m_explorer->GetSearchTab()->GetSafeHwnd(), &page);
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        EXPECT_EQ(page.left, origin.x) << "the page at client x 0";
        EXPECT_EQ(page.top, origin.y);
        EXPECT_EQ(page.Width(), client.Width());
        EXPECT_EQ(page.Height(), client.Height());

        // Each open shows the one shared small icon: the explorer and its page hold no icon of
        // their own that an open would leave behind.
        for (const HWND holder : {window, m_explorer->GetSearchTab()->GetSafeHwnd()}) {
            const auto icon = reinterpret_cast<HICON>(::SendMessageW(holder, WM_GETICON, ICON_SMALL, 0));
            EXPECT_NE(icon, nullptr);
            if (!smallIcon)
                smallIcon = icon;
            EXPECT_EQ(icon, *smallIcon);
        }

        std::wstring shown;
        m_explorer->GetWindowText(shown);
        EXPECT_EQ(shown, title);
        const FlatCaptionLayout caption = m_explorer->GetCurrentCaptionLayout();
        ASSERT_FALSE(caption.title.IsRectEmpty()) << "a flat caption";
        qvtest::SaveWhenAsked(window, preRelease ? "studies-explorer-pre-release.png" : "studies-explorer-release.png");
        const CaptionColumns columns = ReadCaption(window, caption.title);
        ASSERT_FALSE(columns.text.empty()) << "the title is drawn";
        if (!preRelease) {
            EXPECT_TRUE(columns.red.empty());
            releaseTitleEnd = columns.text.back();
            CloseExplorer();
            continue;
        }
        ASSERT_TRUE(releaseTitleEnd);
        ASSERT_FALSE(columns.red.empty()) << "the warning is drawn";
        const int redStart = columns.red.front();
        EXPECT_GT(redStart, *releaseTitleEnd) << "the warning follows the title";
        // The dash between the title and the warning, in the caption's text colour.
        EXPECT_TRUE(std::any_of(columns.text.begin(), columns.text.end(),
                                [&](int x) { return x > *releaseTitleEnd + 1 && x < redStart; }));
        EXPECT_TRUE(std::none_of(columns.text.begin(), columns.text.end(), [&](int x) { return x > redStart; }))
            << "nothing but the warning after it";
        EXPECT_GT(columns.red.back() - redStart, 60) << "the whole warning, not a speck";
        CloseExplorer();
    }
    build.preRelease = build.blockPreRelease;
}

// The main frame's open command asks the frames' study browser; the stand-in opens nothing, the
// browser once registered opens the explorer (closed here from inside its modal loop).
TEST_F(ExplorerOnScreen, TheMainFramesOpenCommandOpensTheExplorerOnceTheBrowserIsRegistered)
{
    CMainFrame frame;
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered" : "stand-in");
        if (registered)
            browser::RegisterStudyBrowser();
        qvtest::ModalLoopScript script;
        ASSERT_TRUE(script.IsReady());
        bool opened = false;
        script.Queue([&] {
            CStudiesExplorer* explorer = CStudiesExplorer::GetOpenExplorer();
            ASSERT_NE(explorer, nullptr);
            opened = ::IsWindowVisible(explorer->GetSafeHwnd()) != FALSE && explorer->GetSearchTab() != nullptr &&
                     explorer->GetSearchTab()->GetList().m_rows.size() == 6u;
            ::SendMessageW(explorer->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        });
        frame.OnCmdMsg(ID_OPEN_STUDY, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(script.AllRan(), registered);
        EXPECT_EQ(opened, registered);
        EXPECT_EQ(CStudiesExplorer::GetOpenExplorer(), nullptr);
        qvtest::DrainQueue();
    }
    SetStudyBrowserServices(nullptr);
    ExternalSenderDetector::Register(nullptr);
    EXPECT_TRUE(m_queue.Requests().empty()) << "cancelled: nothing loads";
}

}
