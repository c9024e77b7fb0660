// The group header of the layouts drop-down: clicks that run the handler or tell the parent,
// hover through the pointer's moves and leave, and what it paints (pixel probes of the plain
// manager's glyphs and the classic manager's gradient and border).
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/CMFCVisualManagerWindows.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/UiStartup.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"
#include "workspace/pickers/CGridExpandButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr UINT kButtonId = 4711;
const CRect kButtonRect(0, 0, 200, 24);

// A frameless top-level window that records the commands its children send.
class CommandParent : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        (void)lParam;
        return TRUE;
    }
    std::vector<UINT> commands;
};

class GridExpandButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(host);
        RegisterUserInterface();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 60, nullptr, 0));
    }
    void TearDown() override
    {
        button.reset();
        if (parent.GetSafeHwnd() != nullptr)
            parent.DestroyWindow();
        qvtest::PumpWithPopups();
        CMFCVisualManager::SetDefaultManager(nullptr);
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }
    // The header as the working areas make it, as the drop-down creates its window.
    CGridExpandButton& Make(std::function<void()> onClick)
    {
        auto made = services.CreateGridExpandButton(std::move(onClick));
        button.reset(dynamic_cast<CGridExpandButton*>(made.release()));
        EXPECT_NE(button, nullptr);
        EXPECT_TRUE(button->Create(parent, L"Chest", WS_CHILD | WS_VISIBLE, kButtonRect, kButtonId));
        return *button;
    }
    void Press(POINT down, POINT up)
    {
        ::SendMessageW(button->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                       static_cast<LPARAM>(MAKELONG(down.x, down.y)));
        ::SendMessageW(button->GetSafeHwnd(), WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(up.x, up.y)));
    }
    COLORREF Pixel(POINT client) const
    {
        return uitest::ClientPixel(parent.GetSafeHwnd(), button->GetSafeHwnd(), client);
    }

    std::shared_ptr<platform::DisplayHeadless> host;
    WorkspaceWorkingAreaServices services;
    CommandParent parent;
    std::unique_ptr<CGridExpandButton> button;
};

TEST_F(GridExpandButtonTest, AClickInsideRunsTheHandlerAndAReleaseOutsideRunsNothing)
{
    int clicks = 0;
    CGridExpandButton& header = Make([&clicks] { ++clicks; });
    EXPECT_TRUE(header.IsExpanded()) << "a new group shows its layouts";
    Press({10, 10}, {250, 10});
    EXPECT_EQ(clicks, 0) << "released outside";
    EXPECT_EQ(::GetCapture(), nullptr) << "the capture is given back all the same";
    Press({10, 10}, {199, 23});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(parent.commands.empty()) << "the handler takes the click";
    EXPECT_TRUE(header.IsExpanded()) << "the button never flips its own mark";
    // A release without the press that captured the mouse is no click.
    ::SendMessageW(header.GetSafeHwnd(), WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(10, 10)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(GridExpandButtonTest, WithoutAHandlerTheParentGetsTheCommandOfTheButtonsId)
{
    Make({});
    Press({10, 10}, {250, 10});
    EXPECT_TRUE(parent.commands.empty());
    Press({10, 10}, {20, 12});
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], kButtonId);
}

TEST_F(GridExpandButtonTest, CancelModeGivesTheCaptureBack)
{
    CGridExpandButton& header = Make([] {});
    ::SendMessageW(header.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(10, 10)));
    EXPECT_EQ(::GetCapture(), header.GetSafeHwnd());
    ::SendMessageW(header.GetSafeHwnd(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Looks that record the page-button rectangles they are asked to fill and frame; the fill
// answers its own text colour.
constexpr COLORREF kPageText = RGB(200, 0, 100);

struct PageButtonRecord {
    CRect face;
    CRect border;
    BOOL highlighted = FALSE;
    BOOL pressed = TRUE;
};
PageButtonRecord g_pageButton;

template <class Look>
class CRecordingLook : public Look {
public:
    void OnFillOutlookPageButton(CDC* dc, const CRect& rect, BOOL highlighted, BOOL pressed,
                                 COLORREF& textColor) override
    {
        g_pageButton.face = rect;
        g_pageButton.highlighted = highlighted;
        g_pageButton.pressed = pressed;
        Look::OnFillOutlookPageButton(dc, rect, highlighted, pressed, textColor);
        textColor = kPageText;
    }
    void OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rect, BOOL highlighted, BOOL pressed) override
    {
        g_pageButton.border = rect;
        Look::OnDrawOutlookPageButtonBorder(dc, rect, highlighted, pressed);
    }
};

class CRecordingPlainLook : public CRecordingLook<CMFCVisualManager> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass CRecordingPlainLook::kRuntimeClass =
    CreatableRuntimeClassFor<CRecordingPlainLook, CMFCVisualManager>("CRecordingPlainLook");

class CRecordingStyledLook : public CRecordingLook<CMFCVisualManagerOffice2007> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass CRecordingStyledLook::kRuntimeClass =
    CreatableRuntimeClassFor<CRecordingStyledLook, CMFCVisualManagerOffice2007>("CRecordingStyledLook");

// Outside the classic look the button is a page button: the styled looks' face reaches a fifth
// of the height above and below it (their pictures' rounded ends fall outside), the border is the
// button's own, and the title takes the text colour the fill answers.
TEST_F(GridExpandButtonTest, OtherLooksDrawAPageButtonTheStyledOnesWithItsFaceGrownByAFifth)
{
    const struct Case {
        const char* what;
        const CRuntimeClass* look;
        CRect face;
    } cases[] = {
        {"a plain look", &CRecordingPlainLook::kRuntimeClass, {0, 0, 200, 24}},
        {"a styled look", &CRecordingStyledLook::kRuntimeClass, {0, -4, 200, 28}},
    };
    CGridExpandButton& header = Make([] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMFCVisualManager::SetDefaultManager(c.look);
        ASSERT_TRUE(CMFCVisualManager::GetInstance()->IsKindOf(c.look));
        g_pageButton = {};
        mfctest::SurfaceDC surface(200, 24);
        header.Draw(surface.dc, kButtonRect);
        EXPECT_EQ(g_pageButton.face, c.face);
        EXPECT_EQ(g_pageButton.border, kButtonRect);
        EXPECT_FALSE(g_pageButton.highlighted);
        EXPECT_FALSE(g_pageButton.pressed) << "never pressed";
        bool titleInk = false;
        for (int y = 0; y < 24 && !titleInk; ++y)
            for (int x = 24; x < 60 && !titleInk; ++x) {
                // The title's strokes are smoothed: a pixel leaning to the text colour is ink.
                const COLORREF pixel = surface.surface.At(x, y);
                titleInk = GetRValue(pixel) > 120 && GetGValue(pixel) < 90;
            }
        EXPECT_TRUE(titleInk) << "written in the fill's text colour";
    }
}

// The ink of the glyph's topmost row: the down-pointing triangle is widest there, the
// right-pointing one a point.
int TopRowInk(const mfctest::SurfaceDC& surface, int height, COLORREF ink)
{
    for (int y = 0; y < height; ++y) {
        int count = 0;
        for (int x = 1; x < height; ++x)
            count += surface.surface.At(x, y) == ink ? 1 : 0;
        if (count > 0)
            return count;
    }
    return 0;
}

TEST_F(GridExpandButtonTest, TheGlyphPointsDownWhileExpandedAndRightWhileCollapsed)
{
    CGridExpandButton& header = Make([] {});
    // The thread's look is made first: making it sets the interface colours.
    CMFCVisualManager::GetInstance();
    const COLORREF ink = GetGlobalData().clrBarText;
    mfctest::SurfaceDC expanded(200, 24);
    header.Draw(expanded.dc, kButtonRect);
    header.SetExpanded(false);
    EXPECT_FALSE(header.IsExpanded());
    mfctest::SurfaceDC collapsed(200, 24);
    header.Draw(collapsed.dc, kButtonRect);
    const int down = TopRowInk(expanded, 24, ink);
    const int right = TopRowInk(collapsed, 24, ink);
    EXPECT_GT(right, 0) << "a glyph is drawn";
    EXPECT_GT(down, right + 2) << "the top row of the down triangle is its widest";
    // The title starts one button height in: the column before it is background alone.
    const std::uint32_t face = expanded.surface.At(190, 12);
    bool titleInk = false;
    for (int y = 0; y < 24 && !titleInk; ++y)
        for (int x = 24; x < 60 && !titleInk; ++x)
            titleInk = expanded.surface.At(x, y) != face;
    EXPECT_TRUE(titleInk);
    for (int y = 0; y < 24; ++y)
        for (int x = 18; x < 24; ++x)
            ASSERT_EQ(expanded.surface.At(x, y), face) << "nothing between glyph and title at " << x << ", " << y;
    mfctest::SaveWhenAsked(expanded, "grid-expand-button-expanded.png");
    mfctest::SaveWhenAsked(collapsed, "grid-expand-button-collapsed.png");
}

// The classic look: a gradient from 85 % of the base colour at the bottom to 110 % at the top
// inside a one-pixel border, light top and left, dark right and bottom; all highlight on hover.
TEST_F(GridExpandButtonTest, InTheClassicLookHoverRepaintsTheButtonAtOnce)
{
    CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerWindows::kRuntimeClass);
    ASSERT_TRUE(CMFCVisualManager::GetInstance()->IsKindOf(&CMFCVisualManagerWindows::kRuntimeClass));
    CGridExpandButton& header = Make([] {});
    const CGlobalData& data = GetGlobalData();
    header.UpdateWindow();
    qvtest::PumpWithPopups();
    const auto expectLook = [&](COLORREF base, COLORREF light, COLORREF dark) {
        EXPECT_EQ(Pixel({190, 1}), CDrawingManager::PixelAlpha(base, 110)) << "the top band";
        EXPECT_EQ(Pixel({190, 22}), CDrawingManager::PixelAlpha(base, 85)) << "the bottom band";
        EXPECT_EQ(Pixel({0, 12}), light);
        EXPECT_EQ(Pixel({100, 0}), light);
        EXPECT_EQ(Pixel({199, 12}), dark);
        EXPECT_EQ(Pixel({100, 23}), dark);
    };
    {
        SCOPED_TRACE("at rest");
        expectLook(data.clrBarFace, data.clrBarHilite, data.clrBarShadow);
    }
    POINT inside{150, 12};
    ::ClientToScreen(header.GetSafeHwnd(), &inside);
    qvtest::InjectMouse(platform::InputKind::MouseMove, inside);
    qvtest::PumpWithPopups();
    EXPECT_TRUE(header.IsHovered());
    {
        SCOPED_TRACE("hovered");
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        expectLook(CMFCVisualManager::GetInstance()->GetToolbarHighlightColor(), highlight, highlight);
    }
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{10, 500});
    qvtest::PumpWithPopups();
    EXPECT_FALSE(header.IsHovered()) << "the leave notice came";
    {
        SCOPED_TRACE("left again");
        expectLook(data.clrBarFace, data.clrBarHilite, data.clrBarShadow);
    }
}

}
