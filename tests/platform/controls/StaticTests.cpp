// The "Static" control on the headless screen: clicks with and without SS_NOTIFY, the owner-draw
// record, images, frames and text probed at pixels worked out by hand.
#include "platform/controls/StaticControl.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/ComResults.h"

#include "platform/base/BitmapInfo.h"
#include "platform/controls/ControlAccessible.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/MenuScript.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace statictest {

// Each test creates Static children of a white popup parent, drives them with messages, injected
// clicks or EnableWindow, and then checks the replies, the pixels read back from the headless
// display and what the parent recorded. The parent's window procedure and the tests share
// g_parent: a test sets its brush or fill before painting and reads its logs afterwards. The pixel
// and click helpers assume a control at one fixed place in the parent, so a test that probes
// several statics destroys each before it paints the next.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
// Read during static initialisation, before any SetUp runs. Probes compare against this value, so
// the face colour must stay the same for the whole run.
const COLORREF kFace = GetSysColor(COLOR_BTNFACE);

// What the parent saw, and what it answers.
struct ParentLog {
    std::vector<MSG> commands;
    std::vector<POINT> presses;   // client points of its own WM_LBUTTONDOWN
    // Copies of the records. The hDC inside is good only while WM_DRAWITEM is being handled, so
    // tests look only at the other fields.
    std::vector<DRAWITEMSTRUCT> drawn;
    HBRUSH brush = nullptr;       // the WM_CTLCOLORSTATIC answer; null: the default's
    COLORREF fill = kRed;         // what WM_DRAWITEM paints; CLR_INVALID: nothing
};
// Global because the window procedure receives no pointer to the fixture. SetUp replaces it whole,
// so no log or answer carries over between tests.
ParentLog g_parent;

// Commands, presses and draw requests are logged and end here. A WM_CTLCOLORSTATIC without a test
// brush falls through to DefWindowProcW, which supplies the default background.
LRESULT ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        g_parent.commands.push_back(MSG{window, message, wParam, lParam, 0, {}});
        return 0;
    case WM_LBUTTONDOWN:
        // The casts through short keep the sign: a low word of 0xFFFF becomes -1, not 65535.
        g_parent.presses.push_back(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        g_parent.drawn.push_back(*item);
        // The record is logged before this choice, so even a parent that paints nothing leaves
        // evidence that it was asked.
        if (g_parent.fill != CLR_INVALID) {
            const HBRUSH brush = CreateSolidBrush(g_parent.fill);
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
        }
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        // The brush is only lent to the control. It still belongs to the test, which must keep it
        // alive while statics may paint.
        if (g_parent.brush != nullptr)
            return reinterpret_cast<LRESULT>(g_parent.brush);
        break;
    case WM_ERASEBKGND: {
        // The parent's own background: white, so that the statics' own fills show.
        RECT client{};
        GetClientRect(window, &client);
        // A stock brush is not created here, so unlike the WM_DRAWITEM brush it needs no
        // DeleteObject.
        FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return TRUE;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

using gditest::SolidIcon;

class StaticControlTest : public ::testing::Test {
protected:
    // The order matters: the headless screen must be in use before any window is made, and the log
    // must be fresh before the visible parent is created, since creation already sends messages to
    // ParentProcedure.
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        g_parent = ParentLog{};
        ASSERT_NE(qvtest::WindowClassOnce(L"StaticTestParent", &ParentProcedure), nullptr);
        // A popup with no border or caption has its client origin at its window origin, here (100,
        // 50). Screen() repeats these two numbers and At() relies on the missing border, so change
        // them together.
        m_parent = CreateWindowExW(0, L"StaticTestParent", L"", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp failed, so m_parent may still be null here.
        // Destroying the parent takes its remaining static children with it.
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
        MSG message;
        // Removes what is still queued without dispatching it, so that leftover input or posted
        // messages do not reach the next test.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A static at (kLeft, kTop) of the parent's client area.
    static constexpr int kLeft = 20;
    static constexpr int kTop = 30;
    // The defaults are part of the tests: 80 x 24 gives the edge positions of the sunken static,
    // and 77 is the id expected in WM_COMMAND. For a child window the menu argument carries that
    // id. EXPECT is used since ASSERT cannot return from a function with a result.
    HWND Static(DWORD style, LPCWSTR text = L"", int width = 80, int height = 24, int id = 77)
    {
        const HWND control = CreateWindowExW(0, L"Static", text, WS_CHILD | WS_VISIBLE | style, kLeft, kTop, width,
                                             height, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                             nullptr, nullptr);
        EXPECT_NE(control, nullptr);
        return control;
    }
    // RDW_UPDATENOW paints parent and children before the call returns, so pixels can be probed at
    // once without running a message loop.
    void Paint() { RedrawWindow(m_parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW); }
    // A pixel of the static, in its own client coordinates.
    COLORREF At(int x, int y) const
    {
        COLORREF color = CLR_INVALID;
        // The pixel is read through the parent, so a point outside the static is allowed and shows
        // the parent: (40, 20) of a 40 x 20 static is the first pixel diagonally past its corner.
        EXPECT_TRUE(m_host->ReadWindowPixel(m_parent, POINT{kLeft + x, kTop + y}, color));
        return color;
    }
    // How many pixels of the static's rectangle differ from `background`.
    int Ink(const RECT& area, COLORREF background) const
    {
        int count = 0;
        // Right and bottom are excluded, as usual for a RECT: {0, 0, 2, 2} looks at four pixels,
        // and an empty rectangle gives 0.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) != background ? 1 : 0;
        return count;
    }
    // Injects a click at the static's client point and dispatches what it queued.
    void Click(int x, int y) const
    {
        qvtest::InjectClick(Screen(x, y));
        MSG message;
        // PeekMessageW ends the loop once the queue is empty, where GetMessageW would wait. When
        // Click returns, the notifications caused by the click have been logged.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Screen point of the static's client point.
    POINT Screen(int x, int y) const { return POINT{100 + kLeft + x, 50 + kTop + y}; }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    HWND m_parent = nullptr;
};

// WM_COMMAND packs the notification code in the high word of wParam and the control id in the low
// word. Codes come back in order of arrival.
std::vector<UINT> CommandCodes()
{
    std::vector<UINT> codes;
    for (const MSG& message : g_parent.commands)
        codes.push_back(HIWORD(message.wParam));
    return codes;
}

TEST_F(StaticControlTest, IsAGlobalClassThatTakesDoubleClicksAndIsPassedOverByTheDialogKeys)
{
    WNDCLASSW found{};
    // A null instance asks for a system class, and the capitals show that class names are matched
    // without regard to case.
    ASSERT_TRUE(GetClassInfoW(nullptr, L"STATIC", &found));
    EXPECT_EQ(found.lpfnWndProc, &platform::StaticWindowProcedure);
    EXPECT_NE(found.style & CS_DBLCLKS, 0u);
    const HWND label = Static(SS_LEFT, L"Label");
    wchar_t name[16]{};
    GetClassNameW(label, name, 16);
    EXPECT_EQ(std::wstring(name), L"Static");
    // DLGC_STATIC is how a control tells the dialog keyboard handling that it is not a stop for
    // the keys.
    EXPECT_EQ(SendMessageW(label, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_STATIC));
    // A sunken static is one with the static edge.
    const HWND sunken = Static(SS_LEFT | SS_SUNKEN | SS_NOTIFY, L"Sunken");
    EXPECT_NE(GetWindowLongPtrW(sunken, GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
    EXPECT_EQ(GetWindowLongPtrW(label, GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
    // Both statics lie at the same place, so the label has to go before the sunken one's pixels
    // are read.
    DestroyWindow(label);
    // Its one-pixel edge: shadow above and left, highlight below and right, the text inside.
    RECT client{};
    GetClientRect(sunken, &client);
    // The edge takes one pixel from each side: 80 - 2 = 78 across and 24 - 2 = 22 down.
    EXPECT_EQ(client.right, 78);
    EXPECT_EQ(client.bottom, 22);
    Paint();
    // These probes count from the window's corner, not from the client area inside the edge. The
    // edge is therefore at 0 and at 79 or 23, and row 22 is the last one inside it.
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(At(79, 23), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(At(1, 22), kFace);
}

TEST_F(StaticControlTest, AClickReachesTheParentWithoutNotifyAndGivesStnClickedWithIt)
{
    const HWND plain = Static(SS_LEFT, L"Plain");
    // WM_NCHITTEST carries a screen point. HTTRANSPARENT passes the hit on to the window beneath,
    // which is why the parent then gets the button message itself.
    EXPECT_EQ(SendMessageW(plain, WM_NCHITTEST, 0, MAKELONG(Screen(5, 5).x, Screen(5, 5).y)), HTTRANSPARENT);
    Click(5, 5);
    ASSERT_EQ(g_parent.presses.size(), 1u) << "the click went through to the parent";
    EXPECT_EQ(g_parent.presses[0].x, kLeft + 5);
    EXPECT_EQ(g_parent.presses[0].y, kTop + 5);
    EXPECT_TRUE(g_parent.commands.empty());
    DestroyWindow(plain);

    const HWND notifying = Static(SS_LEFT | SS_NOTIFY, L"Notify");
    Click(5, 5);
    // The log was not cleared after the first static, so one press still means that this click
    // added none.
    EXPECT_TRUE(g_parent.presses.size() == 1u) << "the static took the click";
    // The second click lands on the same point within the double-click time. It must give
    // STN_DBLCLK alone, without another STN_CLICKED.
    Click(5, 5);   // at once again: a double click
    EXPECT_EQ(CommandCodes(), (std::vector<UINT>{STN_CLICKED, STN_DBLCLK}));
    ASSERT_FALSE(g_parent.commands.empty());
    EXPECT_EQ(LOWORD(g_parent.commands[0].wParam), 77);
    EXPECT_EQ(g_parent.commands[0].lParam, reinterpret_cast<LPARAM>(notifying));
    EXPECT_NE(GetFocus(), notifying) << "a static never takes the focus";

    // Enabling and disabling are told with SS_NOTIFY only.
    g_parent.commands.clear();
    // EnableWindow sends WM_ENABLE directly, so the notifications are logged by the time it
    // returns and no queue has to be emptied.
    EnableWindow(notifying, FALSE);
    EnableWindow(notifying, TRUE);
    EXPECT_EQ(CommandCodes(), (std::vector<UINT>{STN_DISABLE, STN_ENABLE}));
    const HWND quiet = Static(SS_LEFT, L"Quiet");
    g_parent.commands.clear();
    EnableWindow(quiet, FALSE);
    EXPECT_TRUE(g_parent.commands.empty());
}

TEST_F(StaticControlTest, AnOwnerDrawnStaticAsksItsParentToDrawIt)
{
    // An id other than the default 77 shows that CtlID comes from the control itself.
    const HWND owned = Static(SS_OWNERDRAW, L"", 40, 20, 91);
    Paint();
    // Fatal on purpose, because back() on an empty vector is undefined.
    ASSERT_FALSE(g_parent.drawn.empty());
    // This refers into the vector, and another paint may reallocate it. It is therefore not used
    // after the second Paint below, which calls back() anew.
    const DRAWITEMSTRUCT& item = g_parent.drawn.back();
    EXPECT_EQ(item.CtlType, ODT_STATIC);
    EXPECT_EQ(item.CtlID, 91u);
    EXPECT_EQ(item.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(item.itemState, 0u);
    EXPECT_EQ(item.hwndItem, owned);
    EXPECT_EQ(item.rcItem.left, 0);
    EXPECT_EQ(item.rcItem.top, 0);
    EXPECT_EQ(item.rcItem.right, 40);
    EXPECT_EQ(item.rcItem.bottom, 20);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(39, 19), kRed);
    EXPECT_EQ(At(40, 20), RGB(255, 255, 255));

    EnableWindow(owned, FALSE);
    Paint();
    EXPECT_EQ(g_parent.drawn.back().itemState, static_cast<UINT>(ODS_DISABLED));
}

TEST_F(StaticControlTest, AnOwnerDrawnStaticWhoseParentDrawsNothingShowsWhatLayBeneath)
{
    // Set before the static exists, so that no paint of it can leave red behind. White at the
    // probe then means the control did not fill its own background either.
    g_parent.fill = CLR_INVALID;
    Static(SS_OWNERDRAW, L"", 40, 20);
    Paint();
    EXPECT_EQ(At(5, 5), RGB(255, 255, 255));
}

TEST_F(StaticControlTest, AnIconIsCentredWithCenterImageAndImagesOfOtherKindsAreRefused)
{
    const HWND holder = Static(SS_ICON | SS_CENTERIMAGE, L"", 32, 32);
    const HICON red = SolidIcon(kRed);
    const HICON green = SolidIcon(kGreen);
    // Setting an image returns the one held before, so 0 here means there was none.
    EXPECT_EQ(SendMessageW(holder, STM_SETICON, reinterpret_cast<WPARAM>(red), 0), 0);
    EXPECT_EQ(SendMessageW(holder, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(red));
    EXPECT_EQ(SendMessageW(holder, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(red));
    EXPECT_EQ(SendMessageW(holder, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    Paint();
    // (32 - 16) / 2 = 8: the icon covers 8..23 both ways.
    EXPECT_EQ(At(8, 8), kRed);
    EXPECT_EQ(At(23, 23), kRed);
    EXPECT_EQ(At(16, 16), kRed);
    // Each of these four probes lies one pixel outside a different side: left, right, top and
    // bottom. Together with the corners they fix both position and size.
    EXPECT_EQ(At(7, 8), kFace);
    EXPECT_EQ(At(24, 23), kFace);
    EXPECT_EQ(At(8, 7), kFace);
    EXPECT_EQ(At(23, 24), kFace);

    // What is not an icon of ours is not stored: the answer is the icon held.
    const HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    // A number that was never returned by any icon function, so it must be refused without being
    // treated as an icon.
    const auto bogus = reinterpret_cast<WPARAM>(static_cast<std::uintptr_t>(0x5150));
    EXPECT_EQ(SendMessageW(holder, STM_SETICON, bogus, 0), reinterpret_cast<LRESULT>(red));
    EXPECT_EQ(SendMessageW(holder, STM_SETICON, reinterpret_cast<WPARAM>(bitmap), 0), reinterpret_cast<LRESULT>(red));
    EXPECT_EQ(SendMessageW(holder, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)),
              reinterpret_cast<LRESULT>(red));
    EXPECT_EQ(SendMessageW(holder, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(red));
    // An accepted image also returns the previous one, so this reply looks like the refusals
    // above. Only the green pixel after painting shows that the exchange took place.
    EXPECT_EQ(SendMessageW(holder, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(green)),
              reinterpret_cast<LRESULT>(red));
    Paint();
    EXPECT_EQ(At(16, 16), kGreen);

    // Without SS_CENTERIMAGE the icon sits at the top-left corner.
    DestroyWindow(holder);
    const HWND corner = Static(SS_ICON, L"", 32, 32);
    // The red icon outlived the holder that once displayed it: the control does not own its icon,
    // and the test destroys both icons after the last window is gone.
    SendMessageW(corner, STM_SETICON, reinterpret_cast<WPARAM>(red), 0);
    Paint();
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(15, 15), kRed);
    EXPECT_EQ(At(16, 16), kFace);
    DestroyWindow(corner);
    DestroyIcon(red);
    DestroyIcon(green);
    DeleteObject(bitmap);
}

TEST_F(StaticControlTest, ABitmapStaticShowsItsBitmap)
{
    const HWND picture = Static(SS_BITMAP | SS_CENTERIMAGE, L"", 20, 20);
    const BITMAPINFO info = platform::DibInfo(4, -2, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Fills all 4 x 2 = 8 pixels alike, so the order of rows does not matter to the probes. Green
    // sits in the middle byte in both DIB pixels and COLORREF.
    std::fill(static_cast<std::uint32_t*>(bits), static_cast<std::uint32_t*>(bits) + 8, 0x0000FF00u);
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    // An icon does not fit a bitmap static.
    const HICON icon = SolidIcon(kRed);
    EXPECT_EQ(SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), reinterpret_cast<LRESULT>(bitmap));
    // STM_GETICON answers 0 although an image is held, because that image is a bitmap.
    EXPECT_EQ(SendMessageW(picture, STM_GETICON, 0, 0), 0);
    Paint();
    // (20 - 4) / 2 = 8 across, (20 - 2) / 2 = 9 down.
    EXPECT_EQ(At(8, 9), RGB(0, 255, 0));
    EXPECT_EQ(At(11, 10), RGB(0, 255, 0));
    EXPECT_EQ(At(12, 10), kFace);
    EXPECT_EQ(At(8, 8), kFace);
    DestroyWindow(picture);
    DestroyIcon(icon);
    DeleteObject(bitmap);
}

TEST_F(StaticControlTest, FramesRectanglesAndEtchedLinesInTheSystemColours)
{
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    struct Probe {
        int x;
        int y;
        COLORREF expected;
    };
    // Every shape is 20 x 10, so (19, 9) is its last pixel. A frame is told from a rectangle by
    // (5, 5), which stays the face colour inside a frame. The last row sets all five type bits.
    const struct {
        const char* what;
        DWORD style;
        std::vector<Probe> probes;
    } cases[] = {
        {"black frame", SS_BLACKFRAME, {{0, 0, dark}, {19, 9, dark}, {5, 5, kFace}}},
        {"grey frame", SS_GRAYFRAME, {{0, 5, shadow}, {19, 0, shadow}, {5, 5, kFace}}},
        {"white frame", SS_WHITEFRAME, {{10, 9, light}, {5, 5, kFace}}},
        {"black rectangle", SS_BLACKRECT, {{0, 0, dark}, {5, 5, dark}}},
        {"grey rectangle", SS_GRAYRECT, {{5, 5, shadow}}},
        {"white rectangle", SS_WHITERECT, {{5, 5, light}}},
        // Etched: the shadow line, then the highlight line.
        {"etched horizontal", SS_ETCHEDHORZ, {{5, 0, shadow}, {5, 1, light}, {5, 2, kFace}, {0, 5, kFace}}},
        {"etched vertical", SS_ETCHEDVERT, {{0, 5, shadow}, {1, 5, light}, {2, 5, kFace}, {5, 0, kFace}}},
        {"etched frame", SS_ETCHEDFRAME, {{0, 0, shadow}, {1, 1, light}, {19, 9, light}, {18, 8, shadow}, {5, 5, kFace}}},
        {"a type of no meaning: its background", 0x1F, {{0, 0, kFace}, {5, 5, kFace}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND shape = Static(c.style, L"", 20, 10);
        Paint();
        for (const Probe& probe : c.probes)
            EXPECT_EQ(At(probe.x, probe.y), probe.expected) << "at " << probe.x << "," << probe.y;
        DestroyWindow(shape);
    }
}

// The system font's measures, as the static draws with them.
struct FontMeasures {
    int ascent = 0;
    int height = 0;
    int widthA = 0;
    int widthAmpersand = 0;
    int widthB = 0;
};

// A new memory DC has the system font selected, and so does a static that was never sent
// WM_SETFONT. That makes these measures valid for the pixels the control draws.
FontMeasures MeasureSystemFont()
{
    FontMeasures measures;
    const HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    measures.ascent = metrics.tmAscent;
    measures.height = metrics.tmHeight;
    SIZE size{};
    GetTextExtentPoint32W(dc, L"A", 1, &size);
    measures.widthA = size.cx;
    GetTextExtentPoint32W(dc, L"&", 1, &size);
    measures.widthAmpersand = size.cx;
    GetTextExtentPoint32W(dc, L"B", 1, &size);
    measures.widthB = size.cx;
    DeleteDC(dc);
    return measures;
}

TEST_F(StaticControlTest, AnAmpersandUnderlinesTheNextLetterUnlessNoPrefix)
{
    const FontMeasures font = MeasureSystemFont();
    // From the baseline down "A" and "B" have no ink of their own: only an underline puts some there.
    const auto underBaseline = [&](int left, int right) {
        return Ink(RECT{left, font.ascent, right, font.height}, kFace);
    };
    const HWND marked = Static(SS_LEFT, L"A&B", 80, 24);
    Paint();
    // One column is left out on each side of the border between A and B, so an underline that
    // touches the border is not counted for the wrong letter.
    EXPECT_EQ(underBaseline(0, font.widthA - 1), 0) << "A is not underlined";
    EXPECT_GT(underBaseline(font.widthA + 1, font.widthA + font.widthB - 1), 0) << "B is underlined";
    DestroyWindow(marked);

    const HWND plain = Static(SS_LEFT | SS_NOPREFIX, L"A&B", 80, 24);
    Paint();
    EXPECT_EQ(underBaseline(0, 80), 0) << "nothing is underlined";
    // The ampersand is shown: B stands after it.
    const int bStart = font.widthA + font.widthAmpersand;
    // Had the ampersand been taken as a mark, B would start right after A. Ink this far along
    // shows that the ampersand took up its own width.
    EXPECT_GT(Ink(RECT{bStart, 0, bStart + font.widthB, font.ascent}, kFace), 0);
    DestroyWindow(plain);

    // Hidden keyboard cues hide the underline too.
    const HWND hidden = Static(SS_LEFT, L"A&B", 80, 24);
    SendMessageW(hidden, WM_UPDATEUISTATE, MAKELONG(UIS_SET, UISF_HIDEACCEL), 0);
    // The pixel check runs only if the control reports the cue as hidden, as the request may not
    // change the state.
    if ((SendMessageW(hidden, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0) {
        Paint();
        EXPECT_EQ(underBaseline(0, 80), 0);
    }
}

TEST_F(StaticControlTest, TheParentsColourFillsTheBackgroundAndTheTypeAlignsTheText)
{
    const FontMeasures font = MeasureSystemFont();
    // Handed out for every WM_CTLCOLORSTATIC in this test, so it is deleted only after the last
    // static is destroyed.
    g_parent.brush = CreateSolidBrush(kGreen);
    const HWND right = Static(SS_RIGHT, L"Wide", 100, 40);
    Paint();
    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(At(99, 39), kGreen);
    EXPECT_EQ(At(2, 30), kGreen);
    // Right-aligned on the first line: ink only in the right half.
    EXPECT_EQ(Ink(RECT{0, 0, 50, font.height}, kGreen), 0);
    EXPECT_GT(Ink(RECT{50, 0, 100, font.height}, kGreen), 0);
    DestroyWindow(right);

    // Centred vertically with SS_CENTERIMAGE: nothing in the top rows.
    const HWND centred = Static(SS_CENTER | SS_CENTERIMAGE, L"Mid", 100, 40);
    Paint();
    // With a font height of 16, for example, the text starts at (40 - 16) / 2 = 12 and the rows
    // 0..11 must be empty.
    const int top = (40 - font.height) / 2;
    EXPECT_EQ(Ink(RECT{0, 0, 100, top}, kGreen), 0);
    EXPECT_EQ(Ink(RECT{0, 0, 30, 40}, kGreen), 0) << "centred across";
    EXPECT_GT(Ink(RECT{0, top, 100, top + font.height}, kGreen), 0);
    DestroyWindow(centred);

    // Words wrap: the second word of a narrow label is on the second line.
    const HWND wrapped = Static(SS_LEFT, L"One Two", 40, 40);
    Paint();
    // Looks only at the second line's rows, from one font height down to two. Without wrapping
    // they would hold nothing but the background, as the next static shows.
    EXPECT_GT(Ink(RECT{0, font.height, 40, 2 * font.height}, kGreen), 0);
    DestroyWindow(wrapped);
    const HWND single = Static(SS_LEFTNOWORDWRAP, L"One Two", 40, 40);
    Paint();
    EXPECT_EQ(Ink(RECT{0, font.height, 40, 40}, kGreen), 0);
    DestroyWindow(single);
    DeleteObject(g_parent.brush);
}

TEST_F(StaticControlTest, DisabledTextIsGrey)
{
    const HWND label = Static(SS_LEFT, L"HHHH", 80, 24);
    EnableWindow(label, FALSE);
    Paint();
    // Ink there is, none of it darker than the grey text colour.
    const int grey = GetRValue(GetSysColor(COLOR_GRAYTEXT));
    int inked = 0;
    int darker = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
            const COLORREF pixel = At(x, y);
            inked += pixel != kFace ? 1 : 0;
            darker += GetRValue(pixel) < grey ? 1 : 0;
        }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(darker, 0);
}


TEST_F(StaticControlTest, TheNameReadOutIsTheTextDrawn)
{
    const HWND control = Static(SS_LEFT, L"");
    const HDC dc = GetDC(control);
    // The texts cover a mark before a letter, a doubled mark, a mark at the very end and runs of
    // several, where it is easiest to count one ampersand too many or too few.
    for (const wchar_t* text : {L"&Open", L"Save && exit", L"End&", L"A&&&", L"&&&", L"&"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        RECT drawn{0, 0, 0, 0};
        // DT_CALCRECT draws nothing and only sets the rectangle. As it starts at 0, its right side
        // is the width of the text as DrawTextW would show it.
        DrawTextW(dc, text, -1, &drawn, DT_CALCRECT | DT_SINGLELINE);
        const std::wstring read = platform::TextWithoutAccessKeyMarks(text);
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, read.c_str(), static_cast<int>(read.size()), &extent));
        // Equal widths mean the same ampersands were dropped and kept: "&Open" must measure like
        // "Open", and "Save && exit" like "Save & exit".
        EXPECT_EQ(drawn.right, extent.cx);
    }
    ReleaseDC(control, dc);
}

TEST_F(StaticControlTest, TheAccessibleObjectTellsRoleNameAndState)
{
    struct Case {
        const char* what;
        DWORD style;
        const wchar_t* text;
        LONG role;
        const wchar_t* name;
    };
    // The names follow the drawn text. In "Zoom &100%&" the first mark is dropped and the last
    // one, with no letter after it, is kept; with SS_NOPREFIX the ampersand stays.
    const Case cases[] = {
        {"label", SS_LEFT, L"Save &as", ROLE_SYSTEM_STATICTEXT, L"Save as"},
        {"label without prefixes", SS_RIGHT | SS_NOPREFIX, L"A&B", ROLE_SYSTEM_STATICTEXT, L"A&B"},
        {"label ending in a lone mark", SS_LEFT, L"Zoom &100%&", ROLE_SYSTEM_STATICTEXT, L"Zoom 100%&"},
        {"icon", SS_ICON, L"Logo", ROLE_SYSTEM_GRAPHIC, L"Logo"},
        {"frame", SS_BLACKFRAME, L"", ROLE_SYSTEM_GRAPHIC, L""},
        {"etched line", SS_ETCHEDHORZ, L"", ROLE_SYSTEM_SEPARATOR, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND control = Static(c.style, c.text);
        IAccessible* object = nullptr;
        // Success hands over a reference, given back with Release below. The cast is needed
        // because the OBJID constants are negative and the parameter is unsigned.
        ASSERT_EQ(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        const VARIANT self = platform::VariantOfLong(CHILDID_SELF);
        VARIANT role{};
        ASSERT_EQ(object->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.lVal, c.role);
        BSTR name = nullptr;
        ASSERT_EQ(object->get_accName(self, &name), S_OK);
        // A null BSTR counts as an empty name, and building a wstring from a null pointer would be
        // undefined. The caller owns the string and frees it.
        EXPECT_EQ(std::wstring(name != nullptr ? name : L""), c.name);
        SysFreeString(name);
        VARIANT state{};
        ASSERT_EQ(object->get_accState(self, &state), S_OK);
        // Only single bits are tested, so other state flags may be set without failing the case.
        EXPECT_EQ(state.lVal & STATE_SYSTEM_READONLY, STATE_SYSTEM_READONLY);
        EXPECT_EQ(state.lVal & STATE_SYSTEM_FOCUSABLE, 0);
        EXPECT_EQ(state.lVal & STATE_SYSTEM_UNAVAILABLE, 0);
        BSTR value = nullptr;
        EXPECT_EQ(object->get_accValue(self, &value), DISP_E_MEMBERNOTFOUND);
        EnableWindow(control, FALSE);
        // The same object is asked again after disabling, so the state has to be read from the
        // window at each call and not remembered from creation.
        ASSERT_EQ(object->get_accState(self, &state), S_OK);
        EXPECT_EQ(state.lVal & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
        object->Release();
        DestroyWindow(control);
    }
    // The window object stays the standard one.
    const HWND label = Static(SS_LEFT, L"Label");
    IAccessible* window = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(label, static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                                         reinterpret_cast<void**>(&window)),
              S_OK);
    VARIANT role{};
    ASSERT_EQ(window->get_accRole(platform::VariantOfLong(CHILDID_SELF), &role), S_OK);
    // OBJID_WINDOW names the window as a whole, so its role is that of a window even though the
    // client object of the same label is static text.
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_WINDOW);
    window->Release();
}

}
