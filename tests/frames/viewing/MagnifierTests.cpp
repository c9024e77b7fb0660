// The magnifier over a fake view on the headless screen. The fake view's window holds the mouse
// capture while the "button is down"; the view draws a known pattern at the info's corner (a
// green block of 6 x 6 pixels, the rest of the area in dark red). Timer ticks are sent by the
// tests. The suite stores the magnifier's settings before their first read: it runs alone.
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "frames/viewing/MagnifierSizing.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowPaint.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ViewToolSettings.h"
#include "settings/MammographyDisplaySettings.h"
#include "tests/MessageQueue.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/imagedata/TestFrameSource.h"
#include "tests/imagedata/TestViewProvider.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/fakes/FakeView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace magnifiertest {

// Pixels are compared for exact equality, so the colours have to stay distinct. The area's red of
// 120 also lies between the limits of 60 and 200 by which the tests tell the icon's dark and light
// halves from the pattern.
constexpr COLORREF kPatternArea = RGB(120, 20, 20);
constexpr COLORREF kPatternCorner = RGB(20, 200, 60);
constexpr COLORREF kViewBackground = RGB(0, 0, 90);
constexpr COLORREF kTextColour = RGB(255, 255, 0);

// The view's window: it records the wheel messages it gets and answers them with 7.
class ViewWindow final : public CWnd {
public:
    std::vector<MSG> wheels;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL) {
            // The MSG is filled by hand: the time and the point stay zero, and the tests read just
            // the two parameters.
            wheels.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {}});
            // The message ends here instead of going to the default handling. The unusual result
            // lets a test see that the view's own answer travels back through the magnifier.
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A view with a window of its own that draws a pattern as its magnified picture: a red area
// with a green corner where the magnifier's info places it.
struct MagView final : framestest::FakeView {
    MagView()
    {
        cursorKind = 79;
        iconSize = 16;
        background = kViewBackground;
    }
    std::unique_ptr<ViewWindow> ownWindow = std::make_unique<ViewWindow>();
    // The answer to the question whether the view can draw at all, which is asked by a call
    // without a DC or info.
    bool canDraw = true;
    bool drawsScaleMark = false;
    RECT markRect{};
    // Counts real drawing calls; the question without a DC or info leaves it alone.
    int draws = 0;
    RECT lastArea{};

    CWnd* GetWnd() const override { return ownWindow.get(); }
    bool DrawMagnifiedImage(HDC dc, CMagnifierInfo* info) override
    {
        // A null DC or info makes the call a mere question. It returns before the counter, so a
        // test can expect 0 draws from a view that was asked but never painted.
        if (dc == nullptr || info == nullptr)
            return canDraw;
        ++draws;
        lastArea = info->m_area;
        const int width = info->m_area.right - info->m_area.left;
        const int height = info->m_area.bottom - info->m_area.top;
        // The area supplies the size and m_corner the place in the DC. For a magnifier of 288
        // pixels the area is 286 x 286, as the one-pixel frame is left out on each side.
        const RECT area{info->m_corner.x, info->m_corner.y, info->m_corner.x + width, info->m_corner.y + height};
        const HBRUSH red = CreateSolidBrush(kPatternArea);
        FillRect(dc, &area, red);
        DeleteObject(red);
        const RECT corner{area.left, area.top, area.left + 6, area.top + 6};
        const HBRUSH green = CreateSolidBrush(kPatternCorner);
        FillRect(dc, &corner, green);
        DeleteObject(green);
        return true;
    }
    bool DrawScaleMark(HDC, const RECT& rect, ImageData::Graph*) override
    {
        // Nothing is drawn; the rectangle is kept for the test, and the result merely claims a
        // drawn mark, which is what moves the inversion icon.
        markRect = rect;
        return drawsScaleMark;
    }
};

class Magnifier : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The monitor's larger side of 1920 is the base of the expected edges: 15 % of it is 288
        // and 35 % is 672.
        UseScreen({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
        SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
        Profile::WriteString(L"Settings\\Magnifier", L"Zoom", L"1.5");
        // A size of 15 lies below the monitor's lower limit, so a magnifier on an ordinary view
        // starts with an edge of 288 unless a test stores another size.
        Profile::WriteInt(L"Settings\\Magnifier", L"Size", 15);
        Profile::WriteInt(L"Settings\\Magnifier", L"Delay", 4);
        Profile::WriteInt(L"Settings\\Magnifier", L"Invert", 0);
        Profile::WriteInt(L"Settings\\Mammography Magnifier", L"Invert", 0);
        // For mammography views the size is a percentage of the view window's smaller side and the
        // minimal size is in pixels: 50 % of 600 gives 300.
        Profile::WriteInt(L"Settings\\Mammography Magnifier", L"Size", 50);
        Profile::WriteInt(L"Settings\\Mammography Magnifier", L"Minimal size", 100);
        Profile::WriteInt(L"Dynamic Text", L"Style", 0);
        Profile::DeleteValue(L"Experimental", L"MagnifierResizing");
        // Settings are cached, so values written to the profile count only after the cache is
        // reset. Every test that writes a setting later repeats this before it attaches a
        // magnifier.
        Settings::ResetCache();
        Settings::SetDynamicTextFontColor(kTextColour);
        m_frame = LoadTestFrame();
        ASSERT_NE(m_frame, nullptr);
        // Icon 10060 comes from the English pack, the resource module the tests started with.
        AfxSetResourceHandle(m_texts);
        // The cursor stands at the centre of the default 800 x 600 view. The size tests expect the
        // magnifier to be centred on this point.
        SetCursorPos(400, 300);
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        // The frame goes before the view windows, so the frame's magnifier never outlives the view
        // it follows.
        FrameTest::TearDown();
        for (auto& view : m_views) {
            if (view->ownWindow->GetSafeHwnd() != nullptr)
                view->ownWindow->DestroyWindow();
        }
        // The application object and the profile are shared by the tests, so both halves of the
        // resizing switch are taken back here, even when a test ended early.
        framestest::TheTestApplication().preRelease = false;
        Profile::DeleteValue(L"Experimental", L"MagnifierResizing");
        Settings::ResetCache();
    }

    // A view whose window of `width` x `height` lies at the screen's top-left corner; it holds
    // the capture as long as the button is down.
    MagView& AddView(int width = 800, int height = 600, bool capture = true)
    {
        auto view = std::make_unique<MagView>();
        EXPECT_TRUE(view->ownWindow->CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height),
                                              nullptr, 0));
        if (capture)
            ::SetCapture(view->ownWindow->GetSafeHwnd());
        // The vector holds pointers, so a reference returned earlier stays valid when another view
        // is added and the vector grows.
        m_views.push_back(std::move(view));
        return *m_views.back();
    }

    // The frame's magnifier following the view, shown and painted.
    CMagnifierCursor& Attach(MagView& view)
    {
        // The frame makes a new magnifier when the former one is gone. Loops that destroy the
        // magnifier at the end of a case therefore get a fresh one here, which takes up the
        // settings stored for the next case.
        CMagnifierCursor* magnifier = m_frame->GetMagnifierCursor();
        EXPECT_NE(magnifier, nullptr);
        m_frame->UpdateMagnifier(&view, true);
        Paint(*magnifier);
        return *magnifier;
    }

    static void Paint(CMagnifierCursor& magnifier)
    {
        // Invalidating and updating paints synchronously, so the pixels and the draw counter can
        // be read as soon as this returns.
        magnifier.Invalidate(FALSE);
        ::UpdateWindow(magnifier.GetSafeHwnd());
    }
    static void Tick(CMagnifierCursor& magnifier)
    {
        // The timer's id is the window's handle, not a small number. Sending the message runs the
        // tick at once, so tests count ticks exactly and need not wait for a real timer.
        magnifier.SendMessage(WM_TIMER, reinterpret_cast<WPARAM>(magnifier.GetSafeHwnd()), 0);
    }

    COLORREF Pixel(CMagnifierCursor& magnifier, int x, int y)
    {
        // Starting from CLR_INVALID keeps a failed read from passing as one of the expected
        // colours. The coordinates count from the window's corner, so (0, 0) lies on the frame and
        // (1, 1) is the first pixel inside it.
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadWindowPixel(magnifier.GetSafeHwnd(), {x, y}, colour));
        return colour;
    }
    // Whether any pixel of the window's rectangle has the colour.
    bool Shows(CMagnifierCursor& magnifier, const RECT& rect, COLORREF wanted)
    {
        // The right and bottom edges are excluded, as usual for a RECT. One exact match is enough,
        // which suits text whose edges may be blended with the background.
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                COLORREF colour = CLR_INVALID;
                if (m_host->ReadWindowPixel(magnifier.GetSafeHwnd(), {x, y}, colour) && colour == wanted)
                    return true;
            }
        }
        return false;
    }
    static int Edge(CMagnifierCursor& magnifier)
    {
        CRect rect;
        magnifier.GetWindowRect(&rect);
        // The magnifier is square, so the width can stand for both sides; each use of this helper
        // checks that again.
        EXPECT_EQ(rect.Width(), rect.Height());
        return rect.Width();
    }

    framestest::TestFrame* m_frame = nullptr;
    std::vector<std::unique_ptr<MagView>> m_views;
};

// --- Arithmetic -----------------------------------------------------------------------------------

TEST(MagnifierSizing, StoredZoomsComeIntoTheRange)
{
    struct Case {
        double stored;
        double zoom;
    };
    // Zero, negative and non-finite values fall back to 1.5. A finite value above the range is cut
    // to 8.0 instead, so infinity is not treated as a very large zoom.
    const Case cases[] = {{0, 1.5},
                          {-4, 1.5},
                          {20, 8.0},
                          {2.5, 2.5},
                          {std::numeric_limits<double>::quiet_NaN(), 1.5},
                          {std::numeric_limits<double>::infinity(), 1.5}};
    for (const Case& c : cases)
        EXPECT_EQ(frames::magnifier::StartingZoom(c.stored), c.zoom) << c.stored;
}

TEST(MagnifierSizing, EdgeLengthsFollowTheMonitorAndTheMammographyView)
{
    using namespace frames::magnifier;
    struct MonitorCase {
        int size;
        int larger;
        int edge;
    };
    // The limits are 15 % and 35 % of the larger side: 288 and 672 for 1920, 60 and 140 for 400.
    // That is why 100 stays on the small monitor but becomes 288 on the large one. A larger side
    // of 0 sets no limits and leaves the size as it is.
    const MonitorCase monitorCases[] = {{15, 1920, 288}, {1000, 1920, 672}, {400, 1920, 400},
                                        {500, 0, 500},   {100, 400, 100},   {100, 1920, 288}};
    for (const MonitorCase& c : monitorCases)
        EXPECT_EQ(FitToMonitor(c.size, c.larger), c.edge) << c.size << " on " << c.larger;
    // Half of the smaller side, 600, is 300. For 150 x 150 half would be 75, which the minimum
    // raises to 100.
    EXPECT_EQ(MammographyEdge(50, 100, 800, 600), 300);
    EXPECT_EQ(MammographyEdge(50, 100, 150, 150), 100);
    // One step is 4 pixels and the result stays within 100 to 600: 100 - 4 is held at 100, 598 + 4
    // is cut to 600, and 200 + 3 * 4 is 212.
    EXPECT_EQ(ResizedSize(100, -1), 100);
    EXPECT_EQ(ResizedSize(598, 1), 600);
    EXPECT_EQ(ResizedSize(200, 3), 212);
}

// --- Zoom -----------------------------------------------------------------------------------------

TEST_F(Magnifier, ZoomStepsStayWithinTheRangeAndAreStored)
{
    struct Case {
        const wchar_t* stored;
        int steps;
        double zoom;
    };
    // A step is 0.5, and the stored value is brought into the range before it is added: "0" starts
    // at 1.5 and ends at 2.0, "20" starts at 8.0 and ends at 7.5. Two steps back from 3.0 give
    // 2.0.
    const Case cases[] = {{L"8.0", 1, 8.0},  {L"1.5", -1, 1.5}, {L"7.5", 1, 8.0},
                          {L"3.0", -2, 2.0}, {L"0", 1, 2.0},    {L"20", -1, 7.5}};
    MagView& view = AddView();
    for (const Case& c : cases) {
        Profile::WriteString(L"Settings\\Magnifier", L"Zoom", c.stored);
        Settings::ResetCache();
        CMagnifierCursor& magnifier = Attach(view);
        magnifier.ChangeZoom(c.steps);
        // The stored text is wide and the test's output stream is narrow; the path is used just to
        // print it.
        EXPECT_DOUBLE_EQ(magnifier.GetInfo().m_zoom, c.zoom) << "stored " << std::filesystem::path(c.stored);
        EXPECT_DOUBLE_EQ(Settings::GetMagnifierZoom(), c.zoom) << "stored " << std::filesystem::path(c.stored);
        // Without this the next case would go on with the present magnifier instead of one that
        // starts from the newly stored zoom.
        magnifier.DestroyWindow();
    }
}

TEST_F(Magnifier, TheZoomTextShowsForTheDelayInTicksWhileTheViewKeepsTheCapture)
{
    Profile::WriteString(L"Settings\\Magnifier", L"Zoom", L"7.5");
    // Each unit of the delay lasts ten ticks, so 3 keeps the text for 30 ticks.
    Profile::WriteInt(L"Settings\\Magnifier", L"Delay", 3);
    Settings::ResetCache();
    MagView& view = AddView();
    CMagnifierCursor& magnifier = Attach(view);
    // Attaching shows the zoom text too. Its 30 ticks are used up first, so that any text found
    // later comes from the zoom step.
    for (int tick = 0; tick < 30; ++tick)
        Tick(magnifier);
    EXPECT_EQ(magnifier.GetZoomTextCountdown(), 0);
    magnifier.ChangeZoom(1);
    Paint(magnifier);
    const int edge = Edge(magnifier);
    // The right half of the top strip, 144 to 286 across for an edge of 288. The left side is left
    // out, as the inversion icon has its place there.
    const RECT textArea{edge / 2, 2, edge - 2, 40};
    EXPECT_TRUE(Shows(magnifier, textArea, kTextColour)) << "x 8.0 is drawn";
    // 29 of the 30 ticks leave a countdown of 1, the last state in which the text is still drawn.
    for (int tick = 0; tick < 29; ++tick)
        Tick(magnifier);
    EXPECT_EQ(magnifier.GetZoomTextCountdown(), 1);
    Paint(magnifier);
    EXPECT_TRUE(Shows(magnifier, textArea, kTextColour)) << "still drawn before the last tick";
    // No call of Paint follows, because Paint would invalidate the window itself and hide a tick
    // that forgot to do so.
    Tick(magnifier);
    ::UpdateWindow(magnifier.GetSafeHwnd()); // the last tick invalidated it
    EXPECT_FALSE(Shows(magnifier, textArea, kTextColour));
    // The end of the text does not end the magnifier: the view still holds the capture.
    EXPECT_TRUE(::IsWindow(magnifier.GetSafeHwnd()));
}

TEST_F(Magnifier, ANegativeDelayShowsNoZoomText)
{
    Profile::WriteInt(L"Settings\\Magnifier", L"Delay", -2);
    Settings::ResetCache();
    MagView& view = AddView();
    CMagnifierCursor& magnifier = Attach(view);
    // Both occasions for the text are covered, the attachment and the zoom step, since the pixels
    // are read after the two of them.
    magnifier.ChangeZoom(1);
    Paint(magnifier);
    EXPECT_FALSE(Shows(magnifier, {Edge(magnifier) / 2, 2, Edge(magnifier) - 2, 40}, kTextColour));
}

// --- Size -----------------------------------------------------------------------------------------

TEST_F(Magnifier, TheStoredSizeEndsWithinTheMonitorsShare)
{
    struct Case {
        int stored;
        int edge;
    };
    // On the monitor of 1920, 15 is raised to 288, 1000 is cut to 672 and 400 fits. The fitted
    // edge must not be written back, or a visit to a small monitor would change the user's size
    // for good.
    const Case cases[] = {{15, 288}, {1000, 672}, {400, 400}};
    MagView& view = AddView();
    for (const Case& c : cases) {
        Profile::WriteInt(L"Settings\\Magnifier", L"Size", c.stored);
        Settings::ResetCache();
        CMagnifierCursor& magnifier = Attach(view);
        EXPECT_EQ(Edge(magnifier), c.edge) << "stored " << c.stored;
        CRect rect;
        magnifier.GetWindowRect(&rect);
        // Centred on the cursor, give or take the truncated halves of the resizing.
        EXPECT_LE(std::abs(rect.CenterPoint().x - 400), 1);
        EXPECT_LE(std::abs(rect.CenterPoint().y - 300), 1);
        EXPECT_EQ(Settings::GetMagnifierSize(), c.stored) << "the setting stays";
        magnifier.DestroyWindow();
    }
}

TEST_F(Magnifier, AMammographyViewSizesTheMagnifierByItsOwnSize)
{
    struct Case {
        int width;
        int height;
        int edge;
    };
    // Half of 600 is 300; half of 150 is 75, raised to the minimum of 100. The edge of 100 also
    // shows that the monitor's lower limit of 288 is not applied to mammography views.
    const Case cases[] = {{800, 600, 300}, {150, 150, 100}};
    for (const Case& c : cases) {
        MagView& view = AddView(c.width, c.height);
        view.mammography = true;
        CMagnifierCursor& magnifier = Attach(view);
        EXPECT_EQ(Edge(magnifier), c.edge) << c.width << " x " << c.height;
        magnifier.DestroyWindow();
    }
}

TEST_F(Magnifier, ShiftWheelResizesOnlyWithTheExperimentalSwitch)
{
    // A monitor on which 100 pixels lie within 15 % to 35 %.
    UseScreen({{{0, 0, 400, 300}, {0, 0, 400, 300}, true}});
    SetCursorPos(200, 150);
    Profile::WriteInt(L"Settings\\Magnifier", L"Size", 100);
    Settings::ResetCache();
    MagView& view = AddView(400, 300);
    CMagnifierCursor& magnifier = Attach(view);
    ASSERT_EQ(Edge(magnifier), 100);
    // Five steps would give 120, so an unchanged edge and setting show that the call was ignored.
    magnifier.ChangeSize(5);
    EXPECT_EQ(Edge(magnifier), 100) << "without the switch";
    EXPECT_EQ(Settings::GetMagnifierSize(), 100);

    // The test turns on the application's pre-release flag together with the registry value, then
    // resets the cache so that the new value is read.
    framestest::TheTestApplication().preRelease = true;
    Profile::WriteRegistryInt(L"Experimental", L"MagnifierResizing", 1);
    Settings::ResetCache();
    magnifier.ChangeSize(-1);
    EXPECT_EQ(Edge(magnifier), 100) << "the lower limit";
    // Three steps of 4 pixels from 100 give 112. Unlike the fitting to a monitor, a resize by the
    // user is stored.
    magnifier.ChangeSize(3);
    EXPECT_EQ(Edge(magnifier), 112);
    EXPECT_EQ(Settings::GetMagnifierSize(), 112);
    // 100 steps would lead to 512, which is below the general limit of 600 but above 35 % of 400,
    // so the monitor's limit of 140 decides.
    magnifier.ChangeSize(100);
    EXPECT_EQ(Edge(magnifier), 140) << "35 % of the monitor";
}

// --- Wheel and Tab ----------------------------------------------------------------------------------

TEST_F(Magnifier, TheWheelGoesOnToTheFollowedView)
{
    MagView& view = AddView();
    CMagnifierCursor& magnifier = Attach(view);
    // The low word holds the key state and the high word the wheel's movement, here two notches
    // backwards. The cast through WORD keeps the negative number's sign bits out of the rest of
    // the parameter.
    const WPARAM wParam = static_cast<WPARAM>(MK_CONTROL) | (static_cast<WPARAM>(static_cast<WORD>(-240)) << 16);
    const LPARAM lParam = static_cast<LPARAM>(410 | (305 << 16));
    EXPECT_EQ(magnifier.SendMessage(WM_MOUSEWHEEL, wParam, lParam), 7);
    ASSERT_EQ(view.ownWindow->wheels.size(), 1u);
    // Both parameters arrive unchanged, so the position stays in screen coordinates, as a wheel
    // message requires.
    EXPECT_EQ(view.ownWindow->wheels[0].wParam, wParam);
    EXPECT_EQ(view.ownWindow->wheels[0].lParam, lParam);
}

TEST_F(Magnifier, TabWhileShownFlipsBothInversionsAndTheIconShows)
{
    MagView& view = AddView();
    CMagnifierCursor& magnifier = Attach(view);
    CNotificationManager& manager = NotificationManagerHolder::Get();
    // A result of 1 leaves the key to others and 0 means that the magnifier used it up.
    EXPECT_EQ(manager.SendTo(magnifier, static_cast<std::uint32_t>(NotificationCode::KeyPressed), 'A'), 1)
        << "another key is left";
    EXPECT_EQ(Pixel(magnifier, 12, 9), kPatternArea) << "no icon while the display is not inverted";
    EXPECT_EQ(manager.SendTo(magnifier, static_cast<std::uint32_t>(NotificationCode::KeyPressed), VK_TAB), 0);
    // Both settings flip although the followed view is not a mammography view, so the two kinds of
    // view change together.
    EXPECT_TRUE(Settings::GetMagnifierInvert());
    EXPECT_TRUE(Settings::GetMammographyMagnifierInvert());
    ::UpdateWindow(magnifier.GetSafeHwnd());
    // The icon's disc at (1, 1), 16 pixels: dark on the left of its centre, light on the right.
    EXPECT_EQ(GetRValue(Pixel(magnifier, 6, 9)) < 60, true) << "the dark half";
    // The disc covers columns 1 to 16, so its centre is near 9: column 6 lies in the dark half and
    // column 12 in the light one. Column 12 showed the plain pattern before the key was pressed.
    EXPECT_EQ(GetRValue(Pixel(magnifier, 12, 9)) > 200, true) << "the light half";
    std::string error;
    const auto file = std::filesystem::path(::testing::TempDir()) / "magnifier-inverted.png";
    EXPECT_TRUE(m_host->SaveWindowScreenshot(magnifier.GetSafeHwnd(), file, error)) << error;

    // The handle is saved because the window is gone after the hiding; the old reference must not
    // be used from there on.
    const HWND window = magnifier.GetSafeHwnd();
    magnifier.ShowWindow(SW_HIDE); // hiding destroys it
    EXPECT_FALSE(::IsWindow(window));
    CMagnifierCursor* hidden = m_frame->GetMagnifierCursor();
    ASSERT_NE(hidden, nullptr);
    // The frame has made a new magnifier that is not shown. It leaves Tab to others, so the
    // inversion set above has to remain.
    EXPECT_EQ(manager.SendTo(*hidden, static_cast<std::uint32_t>(NotificationCode::KeyPressed), VK_TAB), 1);
    EXPECT_TRUE(Settings::GetMagnifierInvert()) << "a hidden magnifier changes nothing";
}

// On a mammography view the scale mark gets the client less its left column and two bottom rows;
// when it drew, the inversion icon moves right by 4 % of that rectangle's smaller side.
TEST_F(Magnifier, AScaleMarkMovesTheIconRightOfIt)
{
    struct Case {
        bool drawsScaleMark;
        int iconLeft; // the icon's left column: SM_CXBORDER plus the offset
    };
    // 800 x 600 gives 300: the mark's rectangle is 299 x 298, 4 % of 298 is 11.
    const Case cases[] = {{false, 1}, {true, 12}};
    // The icon is drawn only when the inversion is on, and for these views the mammography setting
    // decides.
    Profile::WriteInt(L"Settings\\Mammography Magnifier", L"Invert", 1);
    Settings::ResetCache();
    for (const Case& c : cases) {
        MagView& view = AddView();
        view.mammography = true;
        view.drawsScaleMark = c.drawsScaleMark;
        CMagnifierCursor& magnifier = Attach(view);
        ASSERT_EQ(Edge(magnifier), 300);
        // The rectangle starts at column 1 and ends at row 298 of the 300, which leaves out the
        // left column and the two bottom rows.
        EXPECT_EQ(CRect(view.markRect), CRect(1, 0, 300, 298));
        // The icon's disc, 16 pixels: dark left of its centre, light right of it.
        EXPECT_LT(GetRValue(Pixel(magnifier, c.iconLeft + 5, 9)), 60) << "scale mark " << c.drawsScaleMark;
        // The probes are 5 and 11 columns into the icon: 6 and 12 without a scale mark, 17 and 23
        // when the icon has moved by 11.
        EXPECT_GT(GetRValue(Pixel(magnifier, c.iconLeft + 11, 9)), 200) << "scale mark " << c.drawsScaleMark;
        // With the icon starting at column 12, the place of its former dark half has to show the
        // pattern again.
        if (c.iconLeft > 1) {
            EXPECT_EQ(Pixel(magnifier, 6, 9), kPatternArea) << "nothing left of the moved icon";
        }
        magnifier.DestroyWindow();
    }
}

// --- Life -----------------------------------------------------------------------------------------

TEST_F(Magnifier, ReleasingTheCaptureClosesItAtTheNextTickAndTheFrameMakesANewOne)
{
    // ShowCursor returns the count after its change, so one less is the count before it. The call
    // with FALSE then takes the change back, and the measurement leaves no trace.
    const int countBefore = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    MagView& view = AddView();
    CMagnifierCursor* magnifier = &Attach(view);
    EXPECT_FALSE(m_host->IsCursorShown()) << "the cursor hides while it is shown";
    // The handle is kept because the magnifier may be gone after the closing tick, while IsWindow
    // can still be asked about the handle.
    const HWND window = magnifier->GetSafeHwnd();
    Tick(*magnifier);
    EXPECT_TRUE(::IsWindow(window));

    ::ReleaseCapture();
    // Releasing the capture does not close the window by itself; the magnifier notices it at its
    // next tick.
    Tick(*magnifier);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(m_host->IsCursorShown());
    EXPECT_EQ(ShowCursor(TRUE) - 1, countBefore) << "the display count is back where it was";
    ShowCursor(FALSE);
    EXPECT_EQ(view.cursorRefreshes, 1) << "the view's magnifier cursor is recomputed";

    // The pointer is fetched anew, as the former one belongs to the closed magnifier. The new one
    // is hidden and follows no view until the next update.
    magnifier = m_frame->GetMagnifierCursor();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_TRUE(::IsWindow(magnifier->GetSafeHwnd()));
    EXPECT_FALSE(magnifier->IsWindowVisible()) << "made hidden";
    EXPECT_EQ(magnifier->GetView(), nullptr);
}

TEST_F(Magnifier, AViewThatCannotDrawIsNotFollowed)
{
    MagView& view = AddView();
    view.canDraw = false;
    // The magnifier is fetched directly instead of through Attach, which would go on to paint a
    // magnifier that the update has just closed.
    CMagnifierCursor* magnifier = m_frame->GetMagnifierCursor();
    ASSERT_NE(magnifier, nullptr);
    const HWND window = magnifier->GetSafeHwnd();
    m_frame->UpdateMagnifier(&view, false);
    EXPECT_FALSE(::IsWindow(window)) << "the magnifier closes";
    // The view was asked whether it can draw, but that question is not counted; a count above 0
    // would mean a real drawing call.
    EXPECT_EQ(view.draws, 0);
    EXPECT_TRUE(m_host->IsCursorShown());
    EXPECT_NE(m_frame->GetMagnifierCursor(), nullptr) << "the frame forgot it and makes another";
}

TEST_F(Magnifier, ASuspendedMagnifierPaintsNothingUntilTheNextAttachment)
{
    MagView& view = AddView();
    CMagnifierCursor& magnifier = Attach(view);
    const int draws = view.draws;
    // Going by its effect, Enable(true) suspends the magnifier: the repaint after it asks the view
    // for no picture.
    magnifier.Enable(true);
    Paint(magnifier);
    EXPECT_EQ(view.draws, draws);
    m_frame->UpdateMagnifier(&view, false);
    Paint(magnifier);
    // The attachment ends the suspension without a second call of Enable, and together with the
    // repaint it draws exactly once.
    EXPECT_EQ(view.draws, draws + 1);
}

TEST_F(Magnifier, AFrameOfKind17HasNoMagnifier)
{
    framestest::TestFrame* frame = LoadTestFrame(128, 17);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetMagnifierCursor(), nullptr);
    MagView& view = AddView();
    // There is no result to check: the call has to return without a magnifier to work on.
    frame->UpdateMagnifier(&view, true); // nothing to follow it
}

// --- Painting -------------------------------------------------------------------------------------

TEST_F(Magnifier, PaintingShowsThePatternTheFrameAndTheZoomText)
{
    struct Case {
        int style;
        const char* file;
    };
    // Style 1 draws the text with an outline and style 0 with a shadow. Each case makes a new
    // magnifier after the cache is reset, so the style is read again.
    const Case cases[] = {{1, "magnifier-outline.png"}, {0, "magnifier-shadow.png"}};
    MagView& view = AddView();
    for (const Case& c : cases) {
        Profile::WriteInt(L"Dynamic Text", L"Style", c.style);
        Settings::ResetCache();
        CMagnifierCursor& magnifier = Attach(view);
        const int edge = Edge(magnifier);
        ASSERT_EQ(edge, 288);
        // The area inside the frame, on the screen.
        CRect rect;
        magnifier.GetWindowRect(&rect);
        // The area handed to the view is in screen coordinates and leaves out one pixel on each
        // side, so the 288-pixel window asks for 286 x 286.
        EXPECT_EQ(CRect(view.lastArea), CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1));
        EXPECT_EQ(Pixel(magnifier, 1, 1), kPatternCorner) << "the pattern at the corner";
        EXPECT_EQ(Pixel(magnifier, 100, 200), kPatternArea);
        EXPECT_EQ(Pixel(magnifier, 0, 100), GetSysColor(COLOR_BTNHIGHLIGHT)) << "left edge";
        EXPECT_EQ(Pixel(magnifier, 100, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "top edge";
        // The last column is edge - 1 = 287. Light on the left and top with dark on the right and
        // bottom gives the frame its raised look.
        EXPECT_EQ(Pixel(magnifier, edge - 1, 100), GetSysColor(COLOR_BTNSHADOW)) << "right edge";
        EXPECT_EQ(Pixel(magnifier, 100, edge - 1), GetSysColor(COLOR_BTNSHADOW)) << "bottom edge";
        const RECT textArea{edge / 2, 2, edge - 2, 40};
        EXPECT_TRUE(Shows(magnifier, textArea, kTextColour));
        // Black occurs neither in the pattern nor in the text colour, so a black pixel in this
        // strip has to come from the outline or the shadow.
        EXPECT_TRUE(Shows(magnifier, textArea, RGB(0, 0, 0))) << "the outline or shadow";
        std::string error;
        const auto file = std::filesystem::path(::testing::TempDir()) / c.file;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(magnifier.GetSafeHwnd(), file, error)) << error;
        magnifier.DestroyWindow();
    }
}

TEST_F(Magnifier, TheWindowIsATopMostLayeredToolPopUp)
{
    CMagnifierCursor* magnifier = m_frame->GetMagnifierCursor();
    ASSERT_NE(magnifier, nullptr);
    const HWND window = magnifier->GetSafeHwnd();
    // The mask limits the comparison to these bits. WS_CAPTION consists of the border and
    // dialog-frame bits, so the result also rules out either of them alone.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & (WS_POPUP | WS_CHILD | WS_CAPTION), WS_POPUP);
    const auto exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED),
              WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    EXPECT_FALSE(magnifier->IsWindowVisible());
    // For a pop-up GetParent returns the owner, so null means that the window has no owner either.
    EXPECT_EQ(::GetParent(window), nullptr);
    qvtest::ExpectOwnNotificationCodes("CMagnifierCursor", magnifier->GetNotificationMap());
}

// --- The magnifier's graphs --------------------------------------------------------------------------

// A view over a source of 4 x 3 grey frames, with its own graph (frame selector, window/level).
class MagnifierGraphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImageData::SetMemoryBudgets(1 << 20, 1 << 20, 1 << 20);
        // Both inversion settings start at 0, so a graph's inversion equals the view's unless a
        // test sets one of them.
        Profile::WriteInt(L"Settings\\Magnifier", L"Invert", 0);
        Profile::WriteInt(L"Settings\\Mammography Magnifier", L"Invert", 0);
        Settings::ResetCache();
        m_source = new ImageDataTests::TestFrameSource(4, 3, 2);
        // The stage is enabled before the view's graph is built below, since the graph is made
        // from these properties.
        m_provider.properties.EnableStage(ImageData::kPostZoomWindowLevelStage);
        m_view.provider = &m_provider;
        m_viewGraph = new ImageData::Graph(m_provider.properties, m_source);
    }
    void TearDown() override
    {
        // The magnifier's graphs are released while the source, the provider and the view still
        // exist.
        m_info.ReleaseGraphs();
        SetViewBaseServices(nullptr);
        Settings::ResetCache();
    }

    // Members are destroyed in reverse order: the info and the view's graph go before the view,
    // the provider and this pointer to the source.
    utility::intrusive_ptr<ImageDataTests::TestFrameSource> m_source;
    ImageDataTests::TestViewProvider m_provider;
    MagView m_view;
    utility::intrusive_ptr<ImageData::Graph> m_viewGraph;
    CMagnifierInfo m_info;
};

TEST_F(MagnifierGraphs, ASourceGivesAGraphOfItsOwnWithTheZoomStage)
{
    ASSERT_TRUE(CMagnifierCursor::UpdateFromView(m_info, m_source.get(), m_view, nullptr, nullptr));
    ASSERT_NE(m_info.m_mainGraph, nullptr);
    EXPECT_EQ(m_info.m_mainGraph->GetSource(), m_source.get());
    // Given a bare source, the magnifier builds its own frame selector instead of borrowing the
    // view's, so the two graphs do not share this node.
    EXPECT_NE(m_info.m_mainGraph->GetFrameSelector(), m_viewGraph->GetFrameSelector());
    EXPECT_NE(m_info.m_mainGraph->GetStage(ImageData::kZoomPanStage), nullptr);
    EXPECT_EQ(m_info.m_mainGraph->IsInverted(), m_provider.inverted);
}

TEST_F(MagnifierGraphs, AProcessingNodeIsSharedAndTheInvertSettingFlipsTheViewsInversion)
{
    struct Case {
        bool mammography;
        const wchar_t* section; // whose "Invert" is set
        bool flipped;
    };
    // A setting takes effect only on its own kind of view: the mammography section leaves an
    // ordinary view as it is, which the second case shows.
    const Case cases[] = {{false, L"Settings\\Magnifier", true},
                          {false, L"Settings\\Mammography Magnifier", false},
                          {true, L"Settings\\Mammography Magnifier", true}};
    for (const Case& c : cases) {
        // Both settings are cleared before one is set, or the value of the previous case would
        // still be there and blur which section had the effect.
        Profile::WriteInt(L"Settings\\Magnifier", L"Invert", 0);
        Profile::WriteInt(L"Settings\\Mammography Magnifier", L"Invert", 0);
        Profile::WriteInt(c.section, L"Invert", 1);
        Settings::ResetCache();
        m_view.mammography = c.mammography;
        ASSERT_TRUE(
            CMagnifierCursor::UpdateFromView(m_info, m_viewGraph->GetFrameSelector(), m_view, nullptr, nullptr));
        ASSERT_NE(m_info.m_mainGraph, nullptr);
        // Here the node passed in is the view's frame selector, and the new graph uses that very
        // object; the zoom stage is still added on top.
        EXPECT_EQ(m_info.m_mainGraph->GetFrameSelector(), m_viewGraph->GetFrameSelector()) << "shared";
        EXPECT_NE(m_info.m_mainGraph->GetStage(ImageData::kZoomPanStage), nullptr);
        // Comparing the two flags with != is an exclusive or: the setting turns the view's
        // inversion round instead of replacing it, so a view that is already inverted would come
        // out normal.
        EXPECT_EQ(m_info.m_mainGraph->IsInverted(), c.flipped != m_provider.inverted)
            << std::filesystem::path(c.section) << (c.mammography ? ", mammography" : "");
    }
}

TEST_F(MagnifierGraphs, WithoutNodeOrDataProviderNoGraphIsMade)
{
    EXPECT_FALSE(CMagnifierCursor::UpdateFromView(m_info, nullptr, m_view, nullptr, nullptr));
    // The second call passes a valid source, so the missing provider is the one reason left for it
    // to fail.
    m_view.provider = nullptr;
    EXPECT_FALSE(CMagnifierCursor::UpdateFromView(m_info, m_source.get(), m_view, nullptr, nullptr));
    // Neither failed call may leave a graph behind, so a caller can take a null main graph as a
    // sign that there is nothing to draw.
    EXPECT_EQ(m_info.m_mainGraph, nullptr);
}

}
