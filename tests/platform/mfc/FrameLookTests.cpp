// The look of a whole frame: a frame with a menu bar, a toolbar, a docked pane with its caption,
// a pair of tabbed panes, an auto-hidden pane's bar, a floating pane and a status bar, drawn by
// each look. Every area's probe must show the colour the look names for that area: a value of the
// manager's, or of the style the look reads (the shipped blue look's as the program's pack holds
// it, colours and pictures alike). The screen is saved beside the test program as
// frame-look-<look>.png, for looking at.
#include "platform/base/Utf8.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"
#include "tests/platform/mfc/ToolBarFixture.h"
#include "tests/platform/mfc/ToolBarGradientProbes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace frame_look_tests {

// The areas probed, each at a point no text, image or frame line reaches.
enum class Area {
    MenuBar,            // the menu bar's top row, right of its items
    ToolBarTop,         // the docked toolbar's top row, right of its buttons, inside its border
    ToolBarBottom,      // its bottom row there
    ToolBarBorder,      // its border's top row there
    PaneCaption,        // the docked pane's caption (the pane has the focus)
    TabStrip,           // the tab pair's strip, bottom row, right of the tabs
    AutoHideBar,        // the auto-hide bar's left column, below its button
    MiniFrameCaption,   // the floating pane's caption (its frame is active)
    StatusBarTop,       // the status bar's top row at its left end
    StatusBarBottom,    // its bottom row there
};

const char* AreaName(Area area)
{
    switch (area) {
    case Area::MenuBar: return "menu bar";
    case Area::ToolBarTop: return "toolbar, top row";
    case Area::ToolBarBottom: return "toolbar, bottom row";
    case Area::ToolBarBorder: return "toolbar's border";
    case Area::PaneCaption: return "docked pane's caption";
    case Area::TabStrip: return "tab strip";
    case Area::AutoHideBar: return "auto-hide bar";
    case Area::MiniFrameCaption: return "floating pane's caption";
    case Area::StatusBarTop: return "status bar, top row";
    case Area::StatusBarBottom: return "status bar, bottom row";
    }
    return "?";
}

using Manager = const CMFCVisualManagerOffice2003&;

// One probe of a look: the area, and the value it must show. That is the manager's value that
// `expected` reads, or, without `expected`, the element of the look's style that `value` names
// by its path from STYLE down ("BARS/MENUBAR/GradientLight"): its colour, or for a picture
// element its first state image's pixel that the probe point is drawn from.
struct AreaValue {
    Area area;
    const char* value;
    COLORREF (*expected)(Manager look) = nullptr;
};

// Which style the styled look reads.
enum class StyleSource {
    None,
    TestBlue,      // tests/platform/mfc/TestBlueStyle.xml, from the test program's resources
    ShippedBlue,   // the blue style of the program's pack
};

struct Look {
    const char* name;
    const CRuntimeClass* managerClass;
    StyleSource style;
    std::vector<AreaValue> values;
};

// A failing case names its look.
void PrintTo(const Look& look, std::ostream* out)
{
    *out << look.name;
}

const Look kLooks[] = {
    {"office2003", &CMFCVisualManagerOffice2003::kRuntimeClass, StyleSource::None,
     {
         {Area::MenuBar, "toolbar gradient light", [](Manager m) { return m.GetToolbarGradientLightColor(nullptr); }},
         {Area::ToolBarTop, "toolbar gradient light", [](Manager m) { return m.GetToolbarGradientLightColor(nullptr); }},
         {Area::ToolBarBottom, "toolbar gradient dark", [](Manager m) { return m.GetToolbarGradientDarkColor(nullptr); }},
         {Area::PaneCaption, "menu-item highlight fill", [](Manager m) { return m.GetMenuItemHighlightFillColor(); }},
         {Area::TabStrip, "pane dark", [](Manager m) { return m.GetPaneDarkColor(); }},
         {Area::AutoHideBar, "pane light", [](Manager m) { return m.GetPaneLightColor(); }},
         {Area::MiniFrameCaption, "menu-item highlight fill", [](Manager m) { return m.GetMenuItemHighlightFillColor(); }},
         {Area::StatusBarTop, "toolbar gradient light", [](Manager m) { return m.GetToolbarGradientLightColor(nullptr); }},
         {Area::StatusBarBottom, "toolbar gradient dark", [](Manager m) { return m.GetToolbarGradientDarkColor(nullptr); }},
     }},
    // The values of tests/platform/mfc/TestBlueStyle.xml, which names no pictures.
    {"office2007-testblue", &CMFCVisualManagerOffice2007::kRuntimeClass, StyleSource::TestBlue,
     {
         {Area::MenuBar, "MENUBAR/GradientLight", [](Manager) { return RGB(191, 219, 255); }},
         {Area::ToolBarTop, "TOOLBAR/GradientLight", [](Manager) { return RGB(227, 239, 255); }},
         {Area::ToolBarBottom, "TOOLBAR/GradientDark", [](Manager) { return RGB(152, 186, 230); }},
         {Area::PaneCaption, "MAINWND/CAPTION/ActiveStart", [](Manager) { return RGB(90, 120, 180); }},
         {Area::TabStrip, "BARS/DEFAULT/GradientDark", [](Manager) { return RGB(101, 147, 207); }},
         {Area::AutoHideBar, "BARS/DEFAULT/GradientLight", [](Manager) { return RGB(191, 219, 255); }},
         {Area::MiniFrameCaption, "MAINWND/CAPTION/ActiveStart", [](Manager) { return RGB(90, 120, 180); }},
         {Area::StatusBarTop, "TOOLBAR/GradientLight", [](Manager) { return RGB(227, 239, 255); }},
         {Area::StatusBarBottom, "TOOLBAR/GradientDark", [](Manager) { return RGB(152, 186, 230); }},
     }},
    // The shipped blue look, with its pictures.
    {"office2007-blue", &CMFCVisualManagerOffice2007::kRuntimeClass, StyleSource::ShippedBlue,
     {
         {Area::MenuBar, "BARS/MENUBAR/GradientLight"},
         {Area::ToolBarTop, "BARS/TOOLBAR/GradientLight"},
         {Area::ToolBarBottom, "BARS/TOOLBAR/GradientDark"},
         {Area::ToolBarBorder, "BARS/TOOLBAR/BORDER"},
         {Area::PaneCaption, "MAINWND/CAPTION/ActiveStart"},
         {Area::TabStrip, "BARS/DEFAULT/GradientDark"},
         {Area::AutoHideBar, "BARS/DEFAULT/GradientLight"},
         {Area::MiniFrameCaption, "MAINWND/CAPTION/ActiveStart"},
         {Area::StatusBarTop, "BARS/STATUSBAR/BACK"},
         {Area::StatusBarBottom, "BARS/STATUSBAR/BACK"},
     }},
};

// Where a 9-grid image of `side` pixels with margins `before` and `after` draws the pixel `at` of
// a rectangle `length` long from: the margins are copied as they stand, the middle stretched.
// Null inside the stretched middle, where the image's middle must be one colour.
std::optional<int> GridSource(int at, int length, int side, int before, int after)
{
    if (at < before)
        return at;
    if (at >= length - after)
        return side - (length - at);
    return std::nullopt;
}

// The colour the first state image of the picture element `image` (of picture `name` in
// `pack`) shows at `at` of a `size` rectangle it is drawn over; CLR_INVALID for a pixel that is
// not opaque or a stretched middle of more than one colour.
COLORREF PictureColourAt(HMODULE pack, const std::wstring& name, StyleXmlReader& image, CSize size, CPoint at)
{
    int cx = 0, cy = 0, left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_TRUE(image.ReadPair("SIZE", cx, cy));
    EXPECT_TRUE(image.ReadQuad("CORNERS", left, top, right, bottom));
    SIZE pictureSize{};
    const HBITMAP picture = platform::LoadPngResource(pack, name.c_str(), L"PNG", &pictureSize);
    EXPECT_NE(picture, nullptr) << platform::WideToUtf8(name);
    BITMAP bits{};
    if (picture == nullptr || GetObjectW(picture, sizeof(bits), &bits) == 0 || bits.bmBits == nullptr) {
        DeleteObject(picture);
        return CLR_INVALID;
    }
    const auto* pixels = static_cast<const std::uint32_t*>(bits.bmBits);
    const int stride = bits.bmWidthBytes / 4;
    const auto column = GridSource(at.x, size.cx, cx, left, right);
    const auto row = GridSource(at.y, size.cy, cy, top, bottom);
    // A stretched middle: every pixel it could come from alike.
    std::vector<std::uint32_t> sources;
    for (int y = row.value_or(top); y < (row ? *row + 1 : cy - bottom); ++y)
        for (int x = column.value_or(left); x < (column ? *column + 1 : cx - right); ++x)
            sources.push_back(pixels[y * stride + x]);
    DeleteObject(picture);
    if (sources.empty() || (sources.front() >> 24) != 0xFF)
        return CLR_INVALID;
    for (const std::uint32_t pixel : sources) {
        if (pixel != sources.front())
            return CLR_INVALID;
    }
    const std::uint32_t argb = sources.front();
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

constexpr UINT kMenuOpen = 4001;
constexpr UINT kStatusIndicator = 4002;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;

class FrameLook : public testing::TestWithParam<Look> {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        qvtest::UseLibraryDockingClasses();
        // Only what the test sends moves the auto-hide bar's timers.
        m_savedDelay = CMFCAutoHideBar::m_nShowAHWndDelay;
        CMFCAutoHideBar::m_nShowAHWndDelay = 600000;
        CMFCVisualManagerOffice2007::CleanStyle();
        if (GetParam().style == StyleSource::ShippedBlue) {
            // The style module is the pack; the frame's own resources stay the test program's.
            m_shipped.emplace();
            ASSERT_TRUE(m_shipped->Selected());
            m_styleText = m_shipped->Text(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
            ASSERT_FALSE(m_styleText.empty());
        } else if (GetParam().style == StyleSource::TestBlue) {
            ASSERT_TRUE(CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue));
        }
        CMFCVisualManager::SetDefaultManager(GetParam().managerClass);
    }
    void TearDown() override
    {
        if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
            m_frame->DestroyWindow();
        qvtest::DrainQueue();
        if (m_menu != nullptr)
            DestroyMenu(m_menu);
        CMFCAutoHideBar::m_nShowAHWndDelay = m_savedDelay;
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManagerOffice2007::CleanStyle();
        m_shipped.reset();
        platform::ResetInputState();
    }

    void MakeFrame()
    {
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));

        m_menu = CreateMenu();
        AppendMenuW(m_menu, MF_STRING, kMenuOpen, L"&Open");
        ASSERT_TRUE(m_menuBar.Create(m_frame, AFX_DEFAULT_MENUBAR_STYLE, AFX_IDW_MENUBAR));
        m_menuBar.EnableDocking(CBRS_ALIGN_TOP);
        ASSERT_TRUE(m_menuBar.CreateFromMenu(m_menu, TRUE, TRUE));
        ASSERT_TRUE(m_frame->DockPane(&m_menuBar));

        ASSERT_TRUE(m_toolBar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER,
                                       CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_toolBar.LoadToolBar(toolbartest::kBar, 0, 0, TRUE));
        m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_toolBar));

        ASSERT_TRUE(m_statusBar.Create(m_frame, kStatusBarStyle, AFX_IDW_STATUS_BAR));
        const UINT indicators[] = {ID_SEPARATOR, kStatusIndicator};
        ASSERT_TRUE(m_statusBar.SetIndicators(indicators, 2));

        DockPane(m_tools, L"Tools", 501, CBRS_LEFT);
        DockPane(m_studies, L"Studies", 502, CBRS_BOTTOM);
        DockPane(m_series, L"Series", 503, CBRS_BOTTOM);
        m_tabs = m_series.AttachToTabWnd(&m_studies, DM_MOUSE, TRUE);
        ASSERT_NE(m_tabs, nullptr);
        DockPane(m_hidden, L"Hidden", 504, CBRS_RIGHT);
        m_autoHideBar = m_hidden.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT);
        ASSERT_NE(m_autoHideBar, nullptr);
        DockPane(m_floating, L"Floating", 505, CBRS_RIGHT);
        ASSERT_TRUE(m_floating.FloatPane(CRect{520, 200, 720, 400}, DM_RECT));
        m_frame->RecalcLayout();
        qvtest::DrainQueue();

        // The frame is active, so its floating pane looks active; the docked pane has the focus.
        m_frame->SetActiveWindow();
        m_tools.SetFocus();
        qvtest::DrainQueue();
        const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
        m_frame->RedrawWindow(nullptr, nullptr, redraw);
        ASSERT_NE(m_floating.GetParentMiniFrame(), nullptr);
        m_floating.GetParentMiniFrame()->RedrawWindow(nullptr, nullptr, redraw);
    }

    void DockPane(CDockablePane& pane, LPCWSTR title, UINT id, DWORD side)
    {
        ASSERT_TRUE(pane.Create(title, m_frame, RECT{0, 0, 180, 140}, TRUE, id, WS_CHILD | WS_VISIBLE | side));
        pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&pane));
    }

    // The screen point of `area` and the top-level window whose picture holds it.
    std::pair<HWND, POINT> Where(Area area) const
    {
        const auto clientPoint = [](const CWnd& window, int x, int y) {
            CPoint point{x, y};
            window.ClientToScreen(&point);
            return POINT{point.x, point.y};
        };
        const auto client = [](const CWnd& window) {
            CRect rect;
            window.GetClientRect(&rect);
            return rect;
        };
        const HWND frame = m_frame->GetSafeHwnd();
        switch (area) {
        case Area::MenuBar:
            return {frame, clientPoint(m_menuBar, client(m_menuBar).right - 3, 0)};
        case Area::ToolBarTop:
        case Area::ToolBarBottom: {
            const auto [top, bottom] = mfctest::ToolBarGradientProbes(m_toolBar);
            const CPoint at = area == Area::ToolBarTop ? top : bottom;
            return {frame, clientPoint(m_toolBar, at.x, at.y)};
        }
        case Area::ToolBarBorder:
            return {frame, clientPoint(m_toolBar, client(m_toolBar).right - 2, 0)};
        case Area::PaneCaption: {
            CRect window;
            m_tools.GetWindowRect(&window);
            return {frame, POINT{window.left + 2, window.top + 1}};
        }
        case Area::TabStrip: {
            const CMFCBaseTabCtrl* tabs = m_tabs->GetUnderlyingWindow();
            const CRect strip = tabs->GetTabsRect();
            return {frame, clientPoint(*tabs, strip.right - 2, client(*tabs).bottom - 1)};
        }
        case Area::AutoHideBar:
            return {frame, clientPoint(*m_autoHideBar, 0, client(*m_autoHideBar).bottom - 3)};
        case Area::MiniFrameCaption: {
            const CPaneFrameWnd* mini = m_floating.GetParentMiniFrame();
            const CRect caption = mini->GetCaptionRect();
            CRect window;
            mini->GetWindowRect(&window);
            return {mini->GetSafeHwnd(), POINT{window.left + caption.left + 2, window.top + caption.top + 1}};
        }
        case Area::StatusBarTop:
            return {frame, clientPoint(m_statusBar, 2, 0)};
        case Area::StatusBarBottom:
            return {frame, clientPoint(m_statusBar, 2, client(m_statusBar).bottom - 1)};
        }
        return {frame, POINT{}};
    }

    // The colour `row` names for the probe at `screen`.
    COLORREF Expected(const AreaValue& row, POINT screen) const
    {
        const auto* manager = dynamic_cast<const CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance());
        if (row.expected != nullptr)
            return manager != nullptr ? row.expected(*manager) : CLR_INVALID;
        const std::string_view path = row.value;
        const std::string_view element = path.substr(path.rfind('/') + 1);
        const std::string_view sectionPath = path.substr(0, path.rfind('/'));
        const StyleImageElement* table = FindStyleImage(sectionPath, element);
        auto section = mfctest::StyleSection(m_styleText, sectionPath);
        if (!section)
            return CLR_INVALID;
        COLORREF colour = CLR_INVALID;
        if (table == nullptr)
            return section->ReadColor(element, colour) ? colour : CLR_INVALID;
        auto image = section->TakeChild(element);
        if (!image)
            return CLR_INVALID;
        // The pictures probed: the status bar's back and the toolbar's border.
        const CWnd& bar = row.area == Area::ToolBarBorder ? static_cast<const CWnd&>(m_toolBar) : m_statusBar;
        CRect client;
        bar.GetClientRect(&client);
        CPoint at = screen;
        bar.ScreenToClient(&at);
        const std::wstring name = L"BLUE_" + platform::Utf8ToWide(table->identifier);
        return PictureColourAt(m_shipped->Pack(), name, *image, client.Size(), at);
    }

    std::optional<mfctest::ShippedStylePack> m_shipped;
    std::string m_styleText;   // the shipped style's text, for its values
    std::shared_ptr<platform::DisplayHeadless> m_host;
    CFrameWndEx* m_frame = nullptr;
    HMENU m_menu = nullptr;
    CMFCMenuBar m_menuBar;
    CMFCToolBar m_toolBar;
    CMFCStatusBar m_statusBar;
    CDockablePane m_tools;
    CDockablePane m_studies;
    CDockablePane m_series;
    CDockablePane m_hidden;
    CDockablePane m_floating;
    CBaseTabbedPane* m_tabs = nullptr;
    CMFCAutoHideBar* m_autoHideBar = nullptr;
    int m_savedDelay = 0;
};

TEST_P(FrameLook, EveryAreaShowsTheColourItsLookNames)
{
    MakeFrame();
    const Look& look = GetParam();
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram(("frame-look-" + std::string(look.name) + ".png").c_str()),
                                       error))
        << error;
    const auto* manager = dynamic_cast<const CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetRuntimeClass(), look.managerClass);
    for (const AreaValue& row : look.values) {
        SCOPED_TRACE(testing::Message() << AreaName(row.area) << " shows " << row.value);
        const auto [window, screen] = Where(row.area);
        RECT windowRect{};
        ASSERT_TRUE(GetWindowRect(window, &windowRect));
        const POINT inWindow{screen.x - windowRect.left, screen.y - windowRect.top};
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, inWindow, colour)) << inWindow.x << "," << inWindow.y;
        const COLORREF expected = Expected(row, screen);
        ASSERT_NE(expected, CLR_INVALID);
        EXPECT_EQ(colour, expected) << std::hex << "at " << std::dec << screen.x << "," << screen.y;
    }
}

// The docked pane's caption shows it active while the focus lies in it; the idle-time update
// draws it again when the focus leaves or comes back.
TEST_P(FrameLook, ThePaneCaptionFollowsTheFocusAtIdleTime)
{
    MakeFrame();
    const auto [frame, screen] = Where(Area::PaneCaption);
    const POINT inFrame = screen;   // the frame lies at the screen's origin
    const auto caption = [&, frame = frame] {
        m_tools.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(frame, inFrame, colour));
        return colour;
    };
    const AreaValue* activeRow = nullptr;
    for (const AreaValue& row : GetParam().values)
        activeRow = row.area == Area::PaneCaption ? &row : activeRow;
    ASSERT_NE(activeRow, nullptr);
    const COLORREF active = Expected(*activeRow, screen);
    ASSERT_NE(active, CLR_INVALID);
    EXPECT_EQ(caption(), active);
    m_studies.SetFocus();
    EXPECT_NE(caption(), active);
    m_tools.SetFocus();
    EXPECT_EQ(caption(), active);
}

INSTANTIATE_TEST_SUITE_P(Looks, FrameLook, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<Look>& look) {
                             std::string name = look.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             return name;
                         });

}
