// The colour spectrum on a plain parent window of the headless screen: the colour formulas on
// values worked by hand, the crosshair and bar of a grey, which moves notify the parent and which
// do not, the hue limits of the last column, the keys of both parts, spectra too small to divide
// and the class registered once.
#include "ui/controls/CXColorPickerCtrl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/resources/DialogStyles.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/controls/Hsl240Colour.h"

#include <gtest/gtest.h>

#include <vector>

namespace spectrumtest {

namespace {

struct ParentMessage {
    UINT message;
    WPARAM wParam;
};

std::vector<ParentMessage> g_parentMessages;

LRESULT RecordingParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC)
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
    if (message == CXColorSpectrumCtrl::kColorChangedMessage || message == CXColorSpectrumCtrl::kColorChosenMessage ||
        message == WM_NEXTDLGCTL)
        g_parentMessages.push_back({message, wParam});
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LPARAM PointParam(int x, int y)
{
    return static_cast<LPARAM>((y << 16) | (x & 0xFFFF));
}

// A spectrum of 136 x 122 pixels: spectrum height 100 and hue divisor 100, so positions are easy
// to work out by hand.
constexpr int kWidth = 136;
constexpr int kHeight = 122;

}

TEST(Hsl240Colour, ConvertsBetweenTheScalesAsWorkedByHand)
{
    const struct {
        int hue, saturation, luminosity;
        COLORREF rgb;
    } toRgb[] = {
        {0, 240, 120, RGB(255, 0, 0)},
        {80, 240, 120, RGB(0, 255, 0)},
        {160, 240, 120, RGB(0, 0, 255)},
        // Hue 240 is hue 0 again: the spectrum's last column.
        {240, 240, 120, RGB(255, 0, 0)},
        // Greys truncate: 120 / 240 x 255 = 127.5.
        {0, 0, 120, RGB(127, 127, 127)},
        {0, 0, 240, RGB(255, 255, 255)},
        {0, 240, 0, RGB(0, 0, 0)},
        // l = 0.25, s = 1: m2 = 0.5, m1 = 0; red 127.5 truncated.
        {0, 240, 60, RGB(127, 0, 0)},
        // Above middle luminosity m2 = l + s - l s: l = 0.75, s = 0.5 give m2 = 0.875, m1 =
        // 0.625. Hue 1/12: red (t = 5/12) m2 = 223.1, green rising 0.625 + 0.25 x 0.5 = 191.3,
        // blue (t = 3/4) m1 = 159.4.
        {20, 120, 180, RGB(223, 191, 159)},
        // The falling side: red at t = 7/12 is (2/3 - 7/12) x 6 = 0.5 of the way, 127.5.
        {60, 240, 120, RGB(127, 255, 0)},
    };
    for (const auto& row : toRgb) {
        SCOPED_TRACE(testing::Message() << row.hue << "/" << row.saturation << "/" << row.luminosity);
        EXPECT_EQ(Hsl240ToRgb(row.hue, row.saturation, row.luminosity), row.rgb);
    }

    const struct {
        COLORREF rgb;
        int hue, saturation, luminosity;
    } toHsl[] = {
        {RGB(255, 0, 0), 0, 240, 120},
        {RGB(0, 0, 255), 160, 240, 120},
        // 128 / 255 x 240 = 120.47.
        {RGB(128, 128, 128), 0, 0, 120},
        {RGB(255, 255, 255), 0, 0, 240},
        // Hue (0 - 128/255) / 6 + 1 = 0.9163 of the circle: 219.9.
        {RGB(255, 0, 128), 220, 240, 120},
        // Nearly a full circle rounds up to 240 and is held at 239.
        {RGB(255, 0, 1), 239, 240, 120},
        // Above middle luminosity the saturation divides by 2 - max - min: (64/255) / (128/255)
        // = 0.5; luminosity 382/510 x 240 = 179.8; hue (32/64) / 6 = 1/12 of the circle.
        {RGB(223, 191, 159), 20, 120, 180},
        // Green largest: hue (2 + 127/255) / 6 = 0.4163 of the circle, 99.9.
        {RGB(0, 255, 127), 100, 240, 120},
    };
    for (const auto& row : toHsl) {
        SCOPED_TRACE(testing::Message() << std::hex << row.rgb);
        const Hsl240Colour hsl = RgbToHsl240(row.rgb);
        EXPECT_EQ(hsl.hue, row.hue);
        EXPECT_EQ(hsl.saturation, row.saturation);
        EXPECT_EQ(hsl.luminosity, row.luminosity);
    }
}

class SpectrumTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        g_parentMessages.clear();
        const LPCWSTR className = qvtest::WindowClassOnce(L"SpectrumTestParent", &RecordingParentProcedure, 0,
                                                          static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        m_parent = ::CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                     nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        ::SetActiveWindow(m_parent);
    }
    void TearDown() override
    {
        m_spectrum.reset();
        if (m_parent != nullptr)
            ::DestroyWindow(m_parent);
        g_parentMessages.clear();
        HeadlessDialogTest::TearDown();
    }
    // Makes the spectrum at (10, 10) and paints the parent with it.
    void Make(COLORREF colour, int width = kWidth, int height = kHeight)
    {
        m_spectrum = std::make_unique<CXColorSpectrumCtrl>();
        const RECT place{10, 10, 10 + width, 10 + height};
        ASSERT_TRUE(m_spectrum->Create(nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, m_parent, 9002, colour));
        uitest::PaintWhole(m_parent);
    }
    HWND Window() const { return m_spectrum->GetSafeHwnd(); }
    COLORREF Pixel(int x, int y) const { return uitest::ClientPixel(m_parent, Window(), POINT{x, y}); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(Window(), message, wParam, lParam);
    }
    static std::size_t Count(UINT message)
    {
        std::size_t count = 0;
        for (const ParentMessage& entry : g_parentMessages)
            count += entry.message == message ? 1 : 0;
        return count;
    }

    HWND m_parent = nullptr;
    std::unique_ptr<CXColorSpectrumCtrl> m_spectrum;
};

TEST_F(SpectrumTest, AGreyPutsTheCrosshairOnTheBottomRowAndDrawsAGreyColumn)
{
    Make(RGB(128, 128, 128));
    EXPECT_EQ(m_spectrum->GetHue(), 0);
    EXPECT_EQ(m_spectrum->GetSaturation(), 0);
    EXPECT_EQ(m_spectrum->GetLuminosity(), 120);
    // The spectrum's rows are 11 to 110.
    EXPECT_EQ(m_spectrum->GetCrosshair().x, 0);
    EXPECT_EQ(m_spectrum->GetCrosshair().y, 110);
    // Luminosity 120 of 240 over a height of 100: offset 50, the arrow's tip at row 61.
    EXPECT_EQ(m_spectrum->GetArrowOffset(), 50);

    // The column lies at x = 107 .. 120; its rows run from luminosity 0 at the bottom to 240 at
    // the top.
    EXPECT_EQ(Pixel(107, 110), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(120, 11), RGB(255, 255, 255));
    for (const int y : {30, 61, 90}) {
        const COLORREF colour = Pixel(113, y);
        EXPECT_EQ(GetRValue(colour), GetGValue(colour)) << y;
        EXPECT_EQ(GetGValue(colour), GetBValue(colour)) << y;
    }
    // Beside the column the parent shows through.
    EXPECT_EQ(Pixel(104, 61), RGB(255, 255, 255));
    // The arrow's tip, in the window text colour.
    EXPECT_EQ(Pixel(124, 61), ::GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(SpectrumTest, OnlyAChangedColourIsReportedWhileADoubleClickAlwaysIs)
{
    Make(RGB(255, 0, 0));
    // The caller's own colour is taken as sent.
    m_spectrum->SetRGB(RGB(0, 0, 255));
    EXPECT_TRUE(g_parentMessages.empty());

    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(50, 61));
    ASSERT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 1u);
    // Hue 50 x 239 / 100 = 119, saturation (100 - 61 + 10) x 240 / 99 = 118.
    EXPECT_EQ(m_spectrum->GetHue(), 119);
    EXPECT_EQ(m_spectrum->GetSaturation(), 118);
    EXPECT_EQ(g_parentMessages.back().wParam, static_cast<WPARAM>(Hsl240ToRgb(119, 118, 120)));
    EXPECT_TRUE(m_spectrum->HasSpectrumFocus());

    // Dragging over a pixel of the same colour tells nothing; a new hue does.
    Send(WM_MOUSEMOVE, MK_LBUTTON, PointParam(50, 61));
    EXPECT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 1u);
    Send(WM_MOUSEMOVE, MK_LBUTTON, PointParam(51, 61));
    EXPECT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 2u);

    // A move without the button ends the drag for good.
    Send(WM_MOUSEMOVE, 0, PointParam(70, 61));
    Send(WM_MOUSEMOVE, MK_LBUTTON, PointParam(70, 61));
    EXPECT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 2u);

    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(51, 61));
    ASSERT_EQ(Count(CXColorSpectrumCtrl::kColorChosenMessage), 1u);
    EXPECT_EQ(g_parentMessages.back().wParam, static_cast<WPARAM>(m_spectrum->GetRGB()));
    EXPECT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 2u);
}

// The colour a caller sets is the one the parent already knows: a pick compares with it, not with
// whatever was sent before.
TEST_F(SpectrumTest, AColourSetByTheCallerCountsAsSent)
{
    Make(RGB(255, 0, 0));
    m_spectrum->SetRGB(RGB(0, 0, 255));
    // Back to the colour made with: new to the parent, which was last told blue.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(0, 11));
    ASSERT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 1u);
    EXPECT_EQ(g_parentMessages.back().wParam, static_cast<WPARAM>(RGB(255, 0, 0)));

    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(67, 11));
    ASSERT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 2u);
    m_spectrum->SetRGB(RGB(255, 0, 0));
    // Picking the colour the caller just set tells nothing.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(0, 11));
    EXPECT_EQ(Count(CXColorSpectrumCtrl::kColorChangedMessage), 2u);
}

TEST_F(SpectrumTest, TheLastColumnIsHue240WhileMouseAndKeysStopAt239)
{
    Make(RGB(0, 255, 0));
    // Top row, full saturation: the last column (x = 100) is pure red again, the one before not.
    EXPECT_EQ(Pixel(100, 11), RGB(255, 0, 0));
    EXPECT_NE(Pixel(99, 11), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(0, 11), RGB(255, 0, 0));

    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(100, 11));
    EXPECT_EQ(m_spectrum->GetHue(), 239);
    EXPECT_EQ(m_spectrum->GetSaturation(), 240);
    const std::size_t reported = g_parentMessages.size();
    Send(WM_KEYDOWN, VK_RIGHT);
    Send(WM_KEYDOWN, VK_END);
    EXPECT_EQ(m_spectrum->GetHue(), 239);
    EXPECT_EQ(g_parentMessages.size(), reported);
}

TEST_F(SpectrumTest, KeysMoveTheFocusedPartByTheirSteps)
{
    Make(RGB(255, 0, 0));
    ::SetFocus(Window());
    ASSERT_TRUE(m_spectrum->HasSpectrumFocus());
    const struct {
        UINT key;
        int hue, saturation, luminosity;
        bool barFocus;
    } steps[] = {
        {VK_RIGHT, 5, 240, 120, false}, {VK_UP, 5, 240, 120, false}, // held at the top
        {VK_DOWN, 5, 235, 120, false},  {VK_LEFT, 0, 235, 120, false},  {VK_LEFT, 0, 235, 120, false}, // held at 0
        {VK_NEXT, 0, 0, 120, false},    {VK_PRIOR, 0, 240, 120, false}, {VK_END, 239, 240, 120, false},
        {VK_HOME, 0, 240, 120, false},  {VK_TAB, 0, 240, 120, true},    {VK_UP, 0, 240, 125, true},
        {VK_RIGHT, 0, 240, 125, true}, // hue belongs to the spectrum part
        {VK_END, 0, 240, 0, true},      {VK_HOME, 0, 240, 240, true},   {VK_DOWN, 0, 240, 235, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key << " to " << step.hue << "/" << step.saturation << "/"
                                        << step.luminosity);
        Send(WM_KEYDOWN, step.key);
        EXPECT_EQ(m_spectrum->GetHue(), step.hue);
        EXPECT_EQ(m_spectrum->GetSaturation(), step.saturation);
        EXPECT_EQ(m_spectrum->GetLuminosity(), step.luminosity);
        EXPECT_EQ(m_spectrum->HasBarFocus(), step.barFocus);
        EXPECT_EQ(m_spectrum->GetRGB(), Hsl240ToRgb(step.hue, step.saturation, step.luminosity));
    }
    // Tab in the bar part goes on to the next control of the dialog.
    EXPECT_EQ(Count(WM_NEXTDLGCTL), 0u);
    Send(WM_KEYDOWN, VK_TAB);
    ASSERT_EQ(Count(WM_NEXTDLGCTL), 1u);
    EXPECT_EQ(g_parentMessages.back().wParam, 0u);
    EXPECT_EQ(Send(WM_GETDLGCODE), CXColorSpectrumCtrl::kDialogCode);

    ::SetFocus(m_parent);
    EXPECT_FALSE(m_spectrum->HasBarFocus());
    EXPECT_FALSE(m_spectrum->HasSpectrumFocus());
}

TEST_F(SpectrumTest, CtrlAndShiftChangeTheStepAndShiftTabGoesBack)
{
    Make(RGB(255, 0, 0));
    ::SetFocus(Window());
    // Held keys as the host reports them.
    const auto whileHeld = [&](UINT modifier, UINT key) {
        qvtest::DeliverKey(platform::InputKind::KeyDown, modifier);
        Send(WM_KEYDOWN, key);
        qvtest::DeliverKey(platform::InputKind::KeyUp, modifier);
    };
    whileHeld(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(m_spectrum->GetHue(), 1);
    whileHeld(VK_SHIFT, VK_RIGHT);
    EXPECT_EQ(m_spectrum->GetHue(), 11);
    whileHeld(VK_SHIFT, VK_DOWN);
    EXPECT_EQ(m_spectrum->GetSaturation(), 230);

    Send(WM_KEYDOWN, VK_TAB);
    ASSERT_TRUE(m_spectrum->HasBarFocus());
    whileHeld(VK_SHIFT, VK_TAB);
    EXPECT_TRUE(m_spectrum->HasSpectrumFocus());
    EXPECT_EQ(Count(WM_NEXTDLGCTL), 0u);
    whileHeld(VK_SHIFT, VK_TAB);
    ASSERT_EQ(Count(WM_NEXTDLGCTL), 1u);
    EXPECT_EQ(g_parentMessages.back().wParam, 1u);
}

TEST_F(SpectrumTest, TheBarSetsTheLuminosityFromItsRows)
{
    Make(RGB(255, 0, 0));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(kWidth - 20, 11));
    EXPECT_TRUE(m_spectrum->HasBarFocus());
    EXPECT_EQ(m_spectrum->GetLuminosity(), 240);
    EXPECT_EQ(m_spectrum->GetArrowOffset(), 0);
    EXPECT_EQ(m_spectrum->GetRGB(), RGB(255, 255, 255));
    // Above the rows the offset is held at 0; the drag follows inside the bar.
    Send(WM_MOUSEMOVE, MK_LBUTTON, PointParam(kWidth - 20, 110));
    EXPECT_EQ(m_spectrum->GetLuminosity(), 0);
    EXPECT_EQ(m_spectrum->GetArrowOffset(), 99);
    // The arrow's tip at row 99 + 11, filled in the focused colour.
    EXPECT_EQ(Pixel(kWidth - 12, 110), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(Pixel(kWidth - 6, 110), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(g_parentMessages.size(), 2u);
}

TEST_F(SpectrumTest, ASpectrumTooSmallToDivideDrawsAndChangesNothing)
{
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {
        {"36 columns", 36, kHeight},
        {"one row", kWidth, 23},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        Make(RGB(255, 0, 0), size.width, size.height);
        const std::vector<COLORREF> pixels = uitest::ClientPixels(m_parent, Window());
        for (const COLORREF pixel : pixels)
            ASSERT_EQ(pixel, RGB(255, 255, 255));
        const int hue = m_spectrum->GetHue();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(0, 11));
        Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(size.width - 10, 11));
        ::SetFocus(Window());
        Send(WM_KEYDOWN, VK_RIGHT);
        Send(WM_KEYDOWN, VK_UP);
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(0, 11));
        EXPECT_EQ(m_spectrum->GetHue(), hue);
        EXPECT_TRUE(g_parentMessages.empty());
        EXPECT_EQ(uitest::ClientPixels(m_parent, Window()), pixels);
        ::SetFocus(m_parent);
    }
}

TEST_F(SpectrumTest, TheClassIsRegisteredOnceAndNeedsAParent)
{
    Make(RGB(1, 2, 3));
    CXColorSpectrumCtrl second;
    EXPECT_TRUE(second.Create(nullptr, WS_CHILD, RECT{0, 0, 50, 50}, m_parent, 9003, RGB(1, 2, 3)));
    CXColorSpectrumCtrl orphan;
    EXPECT_FALSE(orphan.Create(nullptr, WS_CHILD, RECT{0, 0, 50, 50}, nullptr, 9004, RGB(1, 2, 3)));
    EXPECT_EQ(orphan.GetSafeHwnd(), nullptr);
}

}
