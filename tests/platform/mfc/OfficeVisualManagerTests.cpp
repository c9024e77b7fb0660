// The flat-highlight, gradient and styled looks: the style text reader, the loading of styles
// from the program's resources, the selection of a style per thread and what each look draws.
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/CMFCVisualManagerWindows.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"
#include "tests/platform/mfc/ToolBarFixture.h"
#include "tests/platform/mfc/ToolBarGradientProbes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using mfctest::Probe;
using mfctest::SurfaceDC;

// --- The style text -----------------------------------------------------------------------------

TEST(StyleText, ValueFormsAreReadAndEachElementIsTakenOnce)
{
    StyleXmlReader text("<A> 1 , 2 ,3 </A><A>4,5,6</A><P>7, -8</P><Q>1,2,3,4</Q><B>true</B><C>0</C><N> 42 </N>");
    COLORREF colour = 0;
    ASSERT_TRUE(text.ReadColor("A", colour));
    EXPECT_EQ(colour, RGB(1, 2, 3));
    ASSERT_TRUE(text.ReadColor("A", colour));   // the second element of the name, once the first was read
    EXPECT_EQ(colour, RGB(4, 5, 6));
    EXPECT_FALSE(text.ReadColor("A", colour));
    int a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(text.ReadPair("P", a, b));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, -8);
    ASSERT_TRUE(text.ReadQuad("Q", a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{1, 2, 3, 4}));
    BOOL flag = FALSE;
    ASSERT_TRUE(text.ReadBool("B", flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(text.ReadBool("C", flag));
    EXPECT_FALSE(flag);
    int number = 0;
    ASSERT_TRUE(text.ReadInt("N", number));
    EXPECT_EQ(number, 42);
}

TEST(StyleText, NestedElementsOfOneNameBalance)
{
    StyleXmlReader text("<S><X><S>inner</S></X>tail</S><S>next</S>");
    const auto outer = text.Take("S");
    ASSERT_TRUE(outer);
    EXPECT_EQ(*outer, "<X><S>inner</S></X>tail");
    EXPECT_EQ(text.Take("S").value_or(""), "next");
}

TEST(StyleText, DeepNestingFindsTheMatchingEndTagOrNone)
{
    // Thousands of start tags of one name: the element ends at the end tag that balances them,
    // and with one end tag too few there is none, the text staying whole for the next element.
    constexpr std::size_t kDepth = 4000;
    const auto repeated = [](const char* tag, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += tag;
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> element;
    };
    const Case cases[] = {
        {"balanced", repeated("<S>", kDepth) + "x" + repeated("</S>", kDepth) + "<T>1</T>",
         repeated("<S>", kDepth - 1) + "x" + repeated("</S>", kDepth - 1)},
        {"one end tag", repeated("<S>", kDepth) + "</S><T>1</T>", std::nullopt},
        {"one end tag too few", repeated("<S>", kDepth) + repeated("</S>", kDepth - 1) + "<T>1</T>", std::nullopt},
        {"siblings inside", "<S>" + repeated("<S>a</S>", kDepth) + "</S><T>1</T>", repeated("<S>a</S>", kDepth)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        StyleXmlReader text(item.text);
        EXPECT_EQ(text.Take("S"), item.element);
        EXPECT_EQ(text.Take("T").value_or(""), "1");
    }
}

TEST(StyleText, DamagedValuesKeepTheDefault)
{
    struct Case {
        const char* text;
        bool read;
        COLORREF expected;
    };
    constexpr COLORREF kDefault = RGB(9, 9, 9);
    const Case cases[] = {
        {"<C>300, 0, 0</C>", true, RGB(255, 0, 0)},   // a channel above 255 is clamped
        {"<C>-5, 0, 0</C>", true, RGB(0, 0, 0)},
        {"<C>1, 2</C>", false, kDefault},
        {"<C>1, 2, 3, 4</C>", false, kDefault},
        {"<C>1, x, 3</C>", false, kDefault},
        {"<C>1,, 3</C>", false, kDefault},
        {"<C>1, 2, 3", false, kDefault},               // no end tag: a truncated text
        {"<C></C>", false, kDefault},
        {"C>1, 2, 3</C>", false, kDefault},
        {"<C>99999999999999999999, 0, 0</C>", false, kDefault},
        {"", false, kDefault},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        StyleXmlReader text(item.text);
        COLORREF colour = kDefault;
        EXPECT_EQ(text.ReadColor("C", colour), item.read);
        EXPECT_EQ(colour, item.expected);
    }
}

TEST(StyleText, MutatedTextsNeverReadPastTheirEnd)
{
    // Every prefix and every one-character change of a small style reads without fault.
    const std::string style = "<STYLE><BARS><TOOLBAR><GradientLight>1, 2, 3</GradientLight></TOOLBAR></BARS></STYLE>";
    const auto read = [](const std::string& mutated, COLORREF& colour) {
        StyleXmlReader text(mutated);
        if (auto root = text.TakeChild("STYLE"))
            if (auto bars = root->TakeChild("BARS"))
                if (auto bar = bars->TakeChild("TOOLBAR"))
                    return bar->ReadColor("GradientLight", colour);
        return false;
    };
    COLORREF colour = 0;
    ASSERT_TRUE(read(style, colour));
    EXPECT_EQ(colour, RGB(1, 2, 3));
    const char replacements[] = {'<', '>', '/', ',', ' ', '9', 'x', '\0'};
    int taken = 0;
    int refused = 0;
    for (std::size_t length = 0; length <= style.size(); ++length) {
        // The root's end tag closes the text: no shorter text gives the colour.
        colour = RGB(7, 7, 7);
        EXPECT_EQ(read(style.substr(0, length), colour), length == style.size()) << length;
        if (length < style.size()) {
            EXPECT_EQ(colour, RGB(7, 7, 7)) << length;
        }
        for (const char replacement : replacements) {
            std::string mutated = style.substr(0, length);
            if (!mutated.empty())
                mutated[length / 2] = replacement;
            ++(read(mutated, colour) ? taken : refused);
        }
    }
    // A changed digit still reads; a changed tag does not.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

// --- The looks ----------------------------------------------------------------------------------

class OfficeLooks : public mfctest::StyleTest {
protected:
    void TearDown() override
    {
        StyleTest::TearDown();
        CMFCVisualManager::SetDefaultManager(nullptr);
    }

    // A manager of the styled look after the calling thread selected `style`.
    static std::unique_ptr<CMFCVisualManagerOffice2007> Styled(CMFCVisualManagerOffice2007::Style style)
    {
        EXPECT_TRUE(CMFCVisualManagerOffice2007::SetStyle(style));
        auto manager = std::make_unique<CMFCVisualManagerOffice2007>();
        manager->OnUpdateSystemColors();
        return manager;
    }

    // The top and bottom rows of a docked horizontal toolbar's background.
    static std::pair<COLORREF, COLORREF> ToolbarRows(CMFCVisualManager& manager)
    {
        CMFCToolBar bar;
        bar.SetPaneStyle(CBRS_ALIGN_TOP);
        SurfaceDC surface(40, 24);
        manager.OnFillBarBackground(&surface.dc, &bar, CRect(0, 0, 40, 24), CRect());
        return {surface.surface.At(20, 0), surface.surface.At(20, 23)};
    }
};

TEST_F(OfficeLooks, TheClassesFormOneChain)
{
    CMFCVisualManagerOffice2007 styled;
    EXPECT_TRUE(styled.IsKindOf(&CMFCVisualManagerOffice2003::kRuntimeClass));
    EXPECT_TRUE(styled.IsKindOf(&CMFCVisualManagerOfficeXP::kRuntimeClass));
    EXPECT_TRUE(styled.IsKindOf(&CMFCVisualManager::kRuntimeClass));
    EXPECT_TRUE(styled.IsKindOf(&CMFCBaseVisualManager::kRuntimeClass));
    EXPECT_FALSE(styled.IsKindOf(&CMFCVisualManagerWindows::kRuntimeClass));
    CMFCVisualManagerWindows windows;
    EXPECT_FALSE(windows.IsKindOf(&CMFCVisualManagerOffice2003::kRuntimeClass));
    // Each class can be chosen as a thread's manager.
    for (const CRuntimeClass* managerClass :
         {&CMFCVisualManagerOfficeXP::kRuntimeClass, &CMFCVisualManagerOffice2003::kRuntimeClass,
          &CMFCVisualManagerOffice2007::kRuntimeClass, &CMFCVisualManagerWindows::kRuntimeClass}) {
        CMFCVisualManager::SetDefaultManager(managerClass);
        EXPECT_EQ(CMFCVisualManager::GetInstance()->GetRuntimeClass(), managerClass);
    }
}

TEST_F(OfficeLooks, TheBlueStyleSetsEveryValueItNames)
{
    const auto manager = Styled(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    ASSERT_TRUE(manager->IsStyleLoaded());
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetImagePrefix(), L"TBLUE_");
    struct Value {
        const char* name;
        COLORREF actual;
        COLORREF expected;
    };
    const Value values[] = {
        {"GLOBALS/BarText", manager->GetStyleBarTextColor(), RGB(1, 2, 3)},
        {"GLOBALS/BarFace (spaces)", manager->GetStyleBarFaceColor(), RGB(200, 210, 220)},
        {"GLOBALS/TOOLTIP/COLOR_FILL", manager->GetToolTipFillColor(), RGB(250, 251, 252)},
        {"CAPTION/ActiveText", manager->GetCaptionActiveTextColor(), RGB(11, 12, 13)},
        {"CAPTION/InactiveText", manager->GetCaptionInactiveTextColor(), RGB(14, 15, 16)},
        {"CAPTION/ActiveTitleText", manager->GetCaptionActiveTitleTextColor(), RGB(21, 22, 23)},
        {"CAPTION/InactiveTitleText", manager->GetCaptionInactiveTitleTextColor(), RGB(24, 25, 26)},
        {"MENU/Light", manager->GetMenuLightColor(), RGB(252, 252, 252)},
        {"MENU/Border", manager->GetMenuBorderColor(), RGB(134, 134, 134)},
        {"MENU/Separator2", manager->GetMenuSeparator2Color(), RGB(245, 245, 245)},
        {"BARS/DEFAULT/GradientLight", manager->GetPaneLightColor(), RGB(191, 219, 255)},
        {"BARS/DEFAULT/GradientDark", manager->GetPaneDarkColor(), RGB(101, 147, 207)},
        {"TOOLBAR/GradientLight", manager->GetToolbarGradientLightColor(nullptr), RGB(227, 239, 255)},
        {"TOOLBAR/GradientDark", manager->GetToolbarGradientDarkColor(nullptr), RGB(152, 186, 230)},
        {"TOOLBAR/GradientVertLight", manager->GetToolbarGradientVertLightColor(nullptr), RGB(230, 240, 255)},
        {"TOOLBAR/GradientVertDark", manager->GetToolbarGradientVertDarkColor(nullptr), RGB(150, 180, 230)},
        {"TOOLBAR/BottomLineColor", manager->GetToolbarBottomLineColor(nullptr), RGB(110, 140, 190)},
        {"MENUBAR/GradientLight", manager->GetMenuBarGradientLightColor(), RGB(191, 219, 255)},
        {"MENUBAR/TextNormal", manager->GetMenuBarTextNormalColor(), RGB(21, 66, 139)},
        {"MENUBAR/TextDisabled", manager->GetMenuBarTextDisabledColor(), RGB(141, 141, 141)},
        {"STATUSBAR/TextNormal", manager->GetStatusBarPaneTextColor(nullptr, nullptr), RGB(31, 32, 33)},
    };
    for (const Value& value : values) {
        SCOPED_TRACE(value.name);
        EXPECT_EQ(value.actual, value.expected);
    }
    // The style names no window colour: it stays the gradient look's.
    CMFCVisualManagerOffice2003 gradient;
    gradient.OnUpdateSystemColors();
    EXPECT_EQ(manager->GetWindowColor(), gradient.GetWindowColor());
    EXPECT_TRUE(manager->GetToolTipRoundedCorners());
    EXPECT_EQ(manager->GetMenuBorderSizeValue(), 2);
    EXPECT_EQ(manager->GetCaptionButtonConstSize(), CSize(26, 22));
    // CleanUp forgets the style until the next update.
    manager->CleanUp();
    EXPECT_FALSE(manager->IsStyleLoaded());
}

TEST_F(OfficeLooks, ADamagedStyleKeepsTheDefaultsOfWhatItCannotRead)
{
    CMFCVisualManagerOffice2003 gradient;
    gradient.OnUpdateSystemColors();
    const auto manager = Styled(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack);
    EXPECT_EQ(manager->GetToolbarGradientLightColor(nullptr), RGB(255, 0, 0));   // "300, 0, 0", clamped
    EXPECT_EQ(manager->GetToolbarGradientDarkColor(nullptr), gradient.GetToolbarGradientDarkColor(nullptr));
    EXPECT_EQ(manager->GetToolbarGradientVertLightColor(nullptr), gradient.GetToolbarGradientVertLightColor(nullptr));
    EXPECT_EQ(manager->GetToolbarBottomLineColor(nullptr), gradient.GetToolbarBottomLineColor(nullptr));
    // The menu section lacks its end tag.
    EXPECT_EQ(manager->GetMenuLightColor(), gradient.GetMenuLightColor());
}

// A GUI thread of its own whose frame has a toolbar docked at its top, under a style of the
// program's pack. Its InitInstance goes step by step as the test lets it: it selects the style
// (with the pack the resource module), makes its manager and frame, then draws the frame and
// reads the two ends of the toolbar's gradient; after that it runs its message loop until its
// frame is closed.
class StyledToolbarThread : public CWinThread {
public:
    explicit StyledToolbarThread(CMFCVisualManagerOffice2007::Style style) : m_style(style) { m_bAutoDelete = FALSE; }
    ~StyledToolbarThread() override
    {
        for (HANDLE event : {selected, go, made, draw, drawn})
            CloseHandle(event);
    }

    BOOL InitInstance() override
    {
        selectedStyle = CMFCVisualManagerOffice2007::SetStyle(m_style);
        SetEvent(selected);
        WaitForSingleObject(go, INFINITE);
        CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
        auto* frame = new CFrameWndEx;
        const bool madeFrame = frame->Create(nullptr, L"Styled", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}) &&
                               frame->EnableDocking(CBRS_ALIGN_ANY);
        m_pMainWnd = frame;
        window = frame->GetSafeHwnd();
        const bool madeBar =
            madeFrame &&
            m_toolBar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER,
                               CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) &&
            m_toolBar.LoadToolBar(toolbartest::kBar, 0, 0, TRUE);
        if (madeBar) {
            m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
            frame->DockPane(&m_toolBar);
            frame->RecalcLayout();
        }
        SetEvent(made);
        WaitForSingleObject(draw, INFINITE);
        if (madeBar) {
            qvtest::DrainQueue();
            frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            const auto [top, bottom] = mfctest::ToolBarGradientProbes(m_toolBar);
            rows = {Read(top), Read(bottom)};
            threadsStyle = CMFCVisualManagerOffice2007::GetStyle();
        }
        SetEvent(drawn);
        return madeBar ? TRUE : FALSE;
    }
    int ExitInstance() override
    {
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManagerOffice2007::CleanStyle();
        return CWinThread::ExitInstance();
    }

    HANDLE selected = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE draw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE drawn = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<BOOL> selectedStyle{FALSE};
    std::atomic<HWND> window{nullptr};
    std::pair<COLORREF, COLORREF> rows{CLR_INVALID, CLR_INVALID};
    CMFCVisualManagerOffice2007::Style threadsStyle{};

private:
    // The frame's pixel at a point of the toolbar's client area.
    COLORREF Read(CPoint at) const
    {
        m_toolBar.ClientToScreen(&at);
        RECT frameRect{};
        GetWindowRect(window, &frameRect);
        COLORREF colour = CLR_INVALID;
        platform::ReadBackBufferPixel(window, POINT{at.x - frameRect.left, at.y - frameRect.top}, colour);
        return colour;
    }

    CMFCVisualManagerOffice2007::Style m_style;
    CMFCToolBar m_toolBar;
};

// Blue on one GUI thread and silver on another, both alive at once: each thread's docked
// toolbar runs from its own style's light gradient colour at the top to its dark one at the
// bottom (BARS/TOOLBAR of the shipped blue and silver styles).
TEST_F(OfficeLooks, EachThreadDrawsItsOwnStyle)
{
    const auto host = qvtest::UseHeadlessScreen();
    ASSERT_TRUE(host);
    qvtest::UseLibraryDockingClasses();
    const mfctest::ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    StyledToolbarThread blue(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    StyledToolbarThread silver(CMFCVisualManagerOffice2007::Office2007_Silver);
    constexpr DWORD kPatience = 20000;
    // Both select their style from the pack; the frames' resources are the test program's.
    bool bothSelected = false;
    {
        const mfctest::CurrentResourceModule packCurrent(pack.Pack());
        ASSERT_TRUE(blue.CreateThread());
        ASSERT_TRUE(silver.CreateThread());
        bothSelected = WaitForSingleObject(blue.selected, kPatience) == WAIT_OBJECT_0 &&
                       WaitForSingleObject(silver.selected, kPatience) == WAIT_OBJECT_0;
    }
    ASSERT_TRUE(bothSelected);
    EXPECT_TRUE(blue.selectedStyle);
    EXPECT_TRUE(silver.selectedStyle);
    // One thread after the other makes its manager and frame, then draws with both in place.
    for (StyledToolbarThread* thread : {&blue, &silver}) {
        SetEvent(thread->go);
        ASSERT_EQ(WaitForSingleObject(thread->made, kPatience), WAIT_OBJECT_0);
    }
    for (StyledToolbarThread* thread : {&blue, &silver}) {
        SetEvent(thread->draw);
        ASSERT_EQ(WaitForSingleObject(thread->drawn, kPatience), WAIT_OBJECT_0);
    }
    for (StyledToolbarThread* thread : {&blue, &silver}) {
        if (thread->window != nullptr)
            PostMessageW(thread->window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(thread->m_hThread, kPatience), WAIT_OBJECT_0);
    }
    EXPECT_EQ(blue.threadsStyle, CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    EXPECT_EQ(silver.threadsStyle, CMFCVisualManagerOffice2007::Office2007_Silver);
    EXPECT_EQ(blue.rows, std::make_pair(RGB(227, 239, 255), RGB(177, 211, 255)));
    EXPECT_EQ(silver.rows, std::make_pair(RGB(233, 238, 247), RGB(209, 214, 222)));
}

TEST_F(OfficeLooks, AMissingStyleIsRefusedAndTheOldOneStays)
{
    ASSERT_TRUE(CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Silver));
    EXPECT_FALSE(CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Aqua));
    EXPECT_FALSE(CMFCVisualManagerOffice2007::SetStyle(static_cast<CMFCVisualManagerOffice2007::Style>(17)));
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Silver);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetImagePrefix(), L"SILVER_");
    CMFCVisualManagerOffice2007::CleanStyle();
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetResourceHandle(), nullptr);
    EXPECT_TRUE(CMFCVisualManagerOffice2007::GetImagePrefix().empty());
}

TEST_F(OfficeLooks, AtEightBitsAPixelTheGradientLookIsDrawn)
{
    platform::ScreenFormat format = platform::GetScreenFormat();
    format.bitsPerPixel = 8;
    platform::SetScreenFormat(format);
    const auto manager = Styled(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    EXPECT_FALSE(manager->IsStyleLoaded());
    // No mixed colours: the toolbar is the plain face, top to bottom.
    const COLORREF face = GetGlobalData().clrBarFace;
    EXPECT_EQ(ToolbarRows(*manager), std::make_pair(face, face));
}

TEST_F(OfficeLooks, TheGradientLooksToolbarRunsFromLightToDark)
{
    CMFCVisualManagerOffice2003 manager;
    manager.OnUpdateSystemColors();
    const auto rows = ToolbarRows(manager);
    EXPECT_EQ(rows.first, manager.GetToolbarGradientLightColor(nullptr));
    EXPECT_EQ(rows.second, manager.GetToolbarGradientDarkColor(nullptr));
    EXPECT_NE(rows.first, rows.second);
    // A dock site or pane: the pane gradient from the left column to the right one.
    SurfaceDC surface(30, 10);
    manager.OnFillBarBackground(&surface.dc, nullptr, CRect(0, 0, 30, 10), CRect());
    surface.ExpectProbes({{0, 5, manager.GetPaneLightColor()}, {29, 5, manager.GetPaneDarkColor()}});
}

TEST_F(OfficeLooks, TheFlatHighlightLookFillsAndFramesHighlightedParts)
{
    CMFCVisualManagerOfficeXP manager;
    manager.OnUpdateSystemColors();
    SurfaceDC surface(40, 20);
    manager.OnFillButtonInterior(&surface.dc, nullptr, CRect(0, 0, 20, 20), CMFCVisualManager::ButtonsIsHighlighted);
    manager.OnFillButtonInterior(&surface.dc, nullptr, CRect(20, 0, 40, 20), CMFCVisualManager::ButtonsIsPressed);
    surface.ExpectProbes({{0, 0, manager.GetMenuItemBorderColor()},
                          {10, 10, manager.GetHighlightColor()},
                          {30, 10, manager.GetHighlightDownColor()},
                          {39, 19, manager.GetMenuItemBorderColor()}});
    // The mixed colours lie between the window and face colours they come from.
    const CGlobalData& data = GetGlobalData();
    const auto between = [](COLORREF value, COLORREF a, COLORREF b) {
        return GetRValue(value) >= std::min(GetRValue(a), GetRValue(b)) && GetRValue(value) <= std::max(GetRValue(a), GetRValue(b));
    };
    EXPECT_TRUE(between(manager.GetMenuLightColor(), data.clrWindow, data.clrBarFace));
    EXPECT_TRUE(between(manager.GetBarBackgroundColor(), data.clrWindow, data.clrBarFace));
}

// The parts of bars, controls and tooltips each look draws its own way: every row draws one
// part with the flat highlight look (xp) or the gradient look (gradient) into a white surface
// and names the pixels it must show.
TEST_F(OfficeLooks, EachLookDrawsItsPartsInItsOwnColours)
{
    CMFCVisualManagerOfficeXP xp;
    xp.OnUpdateSystemColors();
    CMFCVisualManagerOffice2003 gradient;
    gradient.OnUpdateSystemColors();
    const CGlobalData& data = GetGlobalData();
    CMFCStatusBar statusBar;
    struct PartCase {
        const char* name;
        std::function<std::vector<Probe>(CDC&)> drawAndProbes;
    };
    const PartCase cases[] = {
        {"xp size box: a triangle of dots with highlight dots below them",
         [&](CDC& dc) {
             xp.OnDrawStatusBarSizeBox(&dc, nullptr, CRect(0, 0, 16, 16));
             return std::vector<Probe>{{13, 13, xp.GetGripperColor()}, {14, 14, data.clrBarHilite},
                                       {5, 13, xp.GetGripperColor()}, {13, 5, xp.GetGripperColor()},
                                       {9, 5, mfctest::kWhite}, {1, 1, mfctest::kWhite}};
         }},
        {"gradient pane border: a separator at the right edge only",
         [&](CDC& dc) {
             gradient.OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(0, 0, 20, 10), 1, 0);
             gradient.OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(20, 0, 40, 10), 2, SBPS_NOBORDERS);
             return std::vector<Probe>{{18, 5, gradient.GetOffice2003SeparatorColor()}, {19, 5, data.clrBarHilite},
                                       {0, 5, mfctest::kWhite}, {10, 0, mfctest::kWhite}, {38, 5, mfctest::kWhite}};
         }},
        {"gradient status bar: the toolbar gradient from top to bottom",
         [&](CDC& dc) {
             gradient.OnFillBarBackground(&dc, &statusBar, CRect(0, 0, 40, 20), CRect());
             return std::vector<Probe>{{20, 0, gradient.GetToolbarGradientLightColor(nullptr)},
                                       {20, 19, gradient.GetToolbarGradientDarkColor(nullptr)}};
         }},
        {"xp spin: the highlighted half framed and filled, the other on the bar",
         [&](CDC& dc) {
             xp.OnDrawSpinButtons(&dc, CRect(0, 0, 12, 24), CMFCVisualManager::AFX_SPIN_HIGHLIGHTEDUP, FALSE, nullptr);
             xp.OnDrawSpinButtons(&dc, CRect(20, 0, 32, 24), CMFCVisualManager::AFX_SPIN_PRESSEDDOWN, FALSE, nullptr);
             xp.OnDrawSpinButtons(&dc, CRect(40, 0, 52, 24),
                                  CMFCVisualManager::AFX_SPIN_HIGHLIGHTEDUP | CMFCVisualManager::AFX_SPIN_DISABLED,
                                  FALSE, nullptr);
             return std::vector<Probe>{{0, 0, xp.GetMenuItemBorderColor()},  {1, 1, xp.GetHighlightColor()},
                                       {1, 13, xp.GetBarBackgroundColor()},  {21, 1, xp.GetBarBackgroundColor()},
                                       {20, 12, xp.GetMenuItemBorderColor()}, {21, 13, xp.GetHighlightDownColor()},
                                       {41, 1, xp.GetBarBackgroundColor()}};
         }},
        {"xp caption-bar button: filled and framed while highlighted, nothing while disabled",
         [&](CDC& dc) {
             EXPECT_EQ(xp.OnFillCaptionBarButton(&dc, nullptr, CRect(0, 0, 10, 10), FALSE, TRUE, FALSE, FALSE, FALSE),
                       data.clrBarText);
             EXPECT_EQ(xp.OnFillCaptionBarButton(&dc, nullptr, CRect(20, 0, 30, 10), FALSE, TRUE, TRUE, FALSE, FALSE),
                       data.clrGrayedText);
             return std::vector<Probe>{{0, 0, xp.GetMenuItemBorderColor()}, {5, 5, xp.GetHighlightColor()},
                                       {25, 5, mfctest::kWhite}};
         }},
        {"tab strips: the bar background, or the pane gradient from top to bottom",
         [&](CDC& dc) {
             xp.OnEraseTabsArea(&dc, CRect(0, 0, 10, 20), nullptr);
             gradient.OnEraseTabsArea(&dc, CRect(20, 0, 30, 20), nullptr);
             return std::vector<Probe>{{5, 10, xp.GetBarBackgroundColor()}, {25, 0, gradient.GetPaneLightColor()},
                                       {25, 19, gradient.GetPaneDarkColor()}};
         }},
        {"docked pane captions look as floating ones",
         [&](CDC& dc) {
             EXPECT_EQ(xp.OnDrawPaneCaption(&dc, nullptr, TRUE, CRect(0, 0, 10, 10), CRect()),
                       GetSysColor(COLOR_CAPTIONTEXT));
             EXPECT_EQ(gradient.OnDrawPaneCaption(&dc, nullptr, TRUE, CRect(20, 0, 30, 10), CRect()), data.clrBarText);
             return std::vector<Probe>{{5, 5, data.clrActiveCaption}, {25, 5, gradient.GetMenuItemHighlightFillColor()}};
         }},
        {"tooltips: menu light in the flat look, window to pane light in the gradient one",
         [&](CDC& dc) {
             COLORREF text = 0;
             COLORREF line = 0;
             xp.OnFillToolTip(&dc, nullptr, RECT{0, 0, 10, 20}, text, line);
             EXPECT_EQ(text, data.clrBarText);
             EXPECT_EQ(line, xp.GetMenuBorderColor());
             gradient.OnFillToolTip(&dc, nullptr, RECT{20, 0, 30, 20}, text, line);
             EXPECT_EQ(line, gradient.GetMenuBorderColor());
             xp.OnDrawToolTipSeparator(&dc, nullptr, 40, 50, 3);
             return std::vector<Probe>{{5, 10, xp.GetMenuLightColor()}, {25, 0, data.clrWindow},
                                       {25, 19, gradient.GetPaneLightColor()}, {45, 3, xp.GetSeparatorColor()},
                                       {45, 4, mfctest::kWhite}};
         }},
    };
    for (const PartCase& part : cases) {
        SCOPED_TRACE(part.name);
        SurfaceDC surface(60, 24);
        surface.ExpectProbes(part.drawAndProbes(surface.dc));
    }
    // The tooltip parameters name the colours the steps above paint with.
    CMFCToolTipInfo params;
    params.m_nMaxDescrWidth = 120;
    ASSERT_TRUE(gradient.GetToolTipInfo(params));
    EXPECT_TRUE(params.m_bVislManagerTheme);
    EXPECT_EQ(params.m_nMaxDescrWidth, 120);
    EXPECT_EQ(params.m_clrFill, data.clrWindow);
    EXPECT_EQ(params.m_clrFillGradient, gradient.GetPaneLightColor());
    EXPECT_EQ(params.m_clrText, data.clrBarText);
    EXPECT_EQ(params.m_clrBorder, gradient.GetMenuBorderColor());
    ASSERT_TRUE(xp.GetToolTipInfo(params));
    EXPECT_EQ(params.m_clrFill, xp.GetMenuLightColor());
    EXPECT_EQ(params.m_clrFillGradient, static_cast<COLORREF>(-1));
}

// One strip per look (flat highlight, gradient, blue style): a docked toolbar with a highlighted
// and a pressed button, a separator and the customise button, over a dock-site band. Each part
// lies over the one before only inside its own rectangle; the blue row shows the style's colours.
TEST_F(OfficeLooks, EachLooksToolbarLiesOverItsBand)
{
    CMFCVisualManagerOfficeXP xp;
    xp.OnUpdateSystemColors();
    CMFCVisualManagerOffice2003 gradient;
    gradient.OnUpdateSystemColors();
    const auto blue = Styled(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    CMFCVisualManager* looks[] = {&xp, &gradient, blue.get()};
    SurfaceDC target(200, 3 * 40);
    CMFCToolBar bar;
    bar.SetPaneStyle(CBRS_ALIGN_TOP);
    int row = 0;
    for (CMFCVisualManager* look : looks) {
        const CRect band(0, row * 40, 200, row * 40 + 40);
        look->OnFillBarBackground(&target.dc, nullptr, band, CRect());
        const CRect strip(4, band.top + 6, 160, band.top + 34);
        look->OnFillBarBackground(&target.dc, &bar, strip, CRect());
        look->OnFillButtonInterior(&target.dc, nullptr, CRect(8, strip.top + 3, 30, strip.bottom - 3),
                                   CMFCVisualManager::ButtonsIsHighlighted);
        look->OnFillButtonInterior(&target.dc, nullptr, CRect(32, strip.top + 3, 54, strip.bottom - 3),
                                   CMFCVisualManager::ButtonsIsPressed);
        look->OnDrawSeparator(&target.dc, &bar, CRect(56, strip.top, 62, strip.bottom), TRUE);
        look->DrawCustomizeButton(&target.dc, CRect(148, strip.top, 160, strip.bottom), TRUE,
                                  CMFCVisualManager::ButtonsIsRegular, TRUE, TRUE);
        ++row;
    }
    SaveWhenAsked(target, "office-looks.png");
    target.ExpectProbes({
        // The flat look: the buttons filled in its highlight colours inside their frames, the
        // toolbar's face between them and around them.
        {19, 20, xp.GetHighlightColor()},
        {43, 20, xp.GetHighlightDownColor()},
        {8, 9, xp.GetMenuItemBorderColor()},
        // The gradient look: its pane gradient across the band beside the strip.
        {0, 60, gradient.GetPaneLightColor()},
        {199, 60, gradient.GetPaneDarkColor()},
        // The blue style's own values: the band from BARS/DEFAULT's light (191, 219, 255) at the
        // left to its dark (101, 147, 207) at the right, the toolbar from TOOLBAR's light
        // (227, 239, 255) in its top row.
        {0, 100, RGB(191, 219, 255)},
        {199, 100, RGB(101, 147, 207)},
        {100, 86, RGB(227, 239, 255)},
        {100, 113, RGB(152, 186, 230)},
    });
}

}
