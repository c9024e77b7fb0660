// The paint path of a view on the headless screen: the back-end a view chooses for its settings
// and requested kind, the memory-DC back-end's preserved paint of a loading view, the paints that
// end early (an empty update rectangle, a paint inside a paint, a paint that cannot begin), the
// waiting and failure indicators against the animated images drawn on their own, and the failed
// state's discarded picture.
#include "tests/views/paint/PaintProbeView.h"

#include "platform/base/SystemInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/dialogs/animate/IndicatorRect.h"
#include "views/render/CDirect3DViewRenderer.h"
#include "views/render/CDirectDrawViewRenderer.h"
#include "views/drawers/CDrawer.h"
#include "views/render/CMemDCViewRenderer.h"
#include "views/services/ViewsRegistration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace viewspainttest {

namespace {

using workspacetest::ProfileSettingScope;

// Values the cases put into the probe view's drawState. Loading draws the waiting image and may
// reuse the retained picture, failed draws the failure image and drops the picture, and ready
// draws no indicator.
constexpr int kReady = 1;
constexpr int kFailed = 2;
constexpr int kLoading = 3;

// The background of mode 3, and so the reference colour wherever pixels are compared with a bare
// background.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Handles what the thread's queue holds, WM_PAINT included, but at most `limit` messages: a
// window that never stops asking to be painted ends the pump instead of the test.
int Pump(int limit = 50)
{
    // WM_PAINT is not taken off the queue by PM_REMOVE: it keeps coming for as long as a window
    // has an update region. A paint that fails to validate would therefore loop here until the
    // limit.
    int handled = 0;
    MSG message;
    while (handled < limit && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        ++handled;
    }
    return handled;
}

// Reads the view's back buffer. When the read fails, the call is reported with its point and
// CLR_INVALID is returned, which equals no RGB value, so a later comparison cannot pass by
// accident.
COLORREF ViewPixel(CBaseView& view, POINT point)
{
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(view.GetSafeHwnd(), point, colour)) << point.x << "," << point.y;
    return colour;
}

// The FALSE keeps GetUpdateRect from sending an erase, and the query does not validate, so asking
// leaves the view's paint state as it was.
bool HasUpdateRegion(CBaseView& view)
{
    RECT update{};
    return ::GetUpdateRect(view.GetSafeHwnd(), &update, FALSE) != FALSE;
}

// The pixels an animated image draws over `background` into a memory DC of the rectangle's size,
// row by row, as COLORREFs.
std::vector<COLORREF> DrawnAlone(const Animate::Bitmap& image, const CRect& rect, const Animate::Progress& progress,
                                 COLORREF background)
{
    const int width = rect.Width();
    const int height = rect.Height();
    // The negative height makes the section top-down, so its first pixel is the top-left one, as
    // in ViewPixels. At 32 bits a row has no padding, which lets the loop below run through all
    // rows with one index.
    const BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    platform::GdiHandle<HBITMAP> section(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    EXPECT_TRUE(section);
    // The empty result differs in size from the view's pixels, so CountDifferences reports the
    // whole square as different instead of a match.
    if (!section || bits == nullptr)
        return {};
    CDC memory;
    EXPECT_TRUE(memory.CreateCompatibleDC(nullptr));
    // The previous bitmap is kept because the section must be out of the DC again before its
    // handle is deleted.
    const HGDIOBJ previous = memory.SelectObject(static_cast<HGDIOBJ>(section.Get()));
    // The same size as the view's square but moved to the origin, since the section holds nothing
    // but the square.
    const CRect local(0, 0, width, height);
    // The background goes in first: the image shades what lies under it, so its pixels depend on
    // this colour.
    memory.FillSolidRect(&local, background);
    // GDI may batch its calls, so the flush after this draw has to come before the bits are read
    // directly.
    image.Draw(&memory, local, &progress);
    ::GdiFlush();
    std::vector<COLORREF> pixels;
    const auto* row = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        // A DIB pixel has red in the high colour byte and a COLORREF has it in the low one:
        // 0x000000C8 is blue 200 and becomes RGB(0, 0, 200), stored as 0x00C80000. The top byte is
        // dropped, so alpha plays no part in comparisons.
        const std::uint32_t bgra = row[i];
        pixels.push_back(RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF));
    }
    memory.SelectObject(previous);
    return pixels;
}

// Returns pixels row by row from the top left, the order DrawnAlone uses, so that the two lists
// can be compared by index. Right and bottom are exclusive, and an empty rectangle gives an empty
// list.
std::vector<COLORREF> ViewPixels(CBaseView& view, const CRect& rect)
{
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(ViewPixel(view, POINT{x, y}));
    return pixels;
}

// Counts the positions where two pixel lists differ. Lists of unequal length yield the longer
// length, which is never zero, so a failed drawing cannot look like a match; two empty lists do
// match.
std::size_t CountDifferences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

}

// Gives the cases a headless screen, the registered views, a running GDI+ and room for one probe
// view. Construction and teardown run in opposite order, because the view needs both GDI+ and the
// screen for as long as it lives.
class ViewPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        // Whether a window is a view, and its text height, as the program answers them.
        views::RegisterViews();
        // The indicators' images are drawn through GDI+, which the program starts at start-up.
        const GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&m_gdiplus, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override
    {
        // The view goes first: its indicator images are drawn through GDI+ and its window belongs
        // to the headless screen.
        m_view.reset();
        // TearDown also runs when an assertion ended SetUp early; the token is then still 0 and
        // there is nothing to shut down.
        if (m_gdiplus != 0)
            GdiplusShutdown(m_gdiplus);
        qvtest::UseStandardHeadlessDisplay();
    }
    // The fixture owns the view, and the reference is good until the next MakeView or reset. A
    // failed creation is reported but the view is returned all the same.
    PaintProbeView& MakeView(int width, int height)
    {
        m_view = std::make_unique<PaintProbeView>();
        EXPECT_TRUE(m_view->Make(width, height));
        return *m_view;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::unique_ptr<PaintProbeView> m_view;
    ULONG_PTR m_gdiplus = 0;
};

// In the kinds, 0 is automatic, 1 the window DC, 2 the memory DC, 3 DirectDraw and 4 Direct3D; -1
// means nothing has been chosen yet. A request is a wish: a kind that is switched off or absent
// gives way to another one.
TEST_F(ViewPaint, TheSettingsAndTheRequestedKindChooseTheBackEnd)
{
    struct Case {
        const char* name;
        // An empty optional writes no value, so the case runs with the setting's default; this
        // differs from an explicit false.
        std::optional<bool> memoryDC;
        std::optional<bool> direct3D;
        std::optional<bool> directDraw;
        int requested;
        int kind;
    };
    // Direct3D 9 is absent here: its step passes on to the next one.
    const Case cases[] = {
        {"defaults", {}, {}, {}, 0, 2},
        {"no memory DC", false, {}, {}, 0, 1},
        {"Direct3D on, automatic", {}, true, false, 0, 2},
        {"Direct3D on, memory DC asked", {}, true, false, 2, 2},
        {"Direct3D on, DirectDraw asked", {}, true, false, 3, 2},
        {"Direct3D on, Direct3D asked", {}, true, false, 4, 2},
        {"Direct3D on, window DC asked", {}, true, false, 1, 1},
        {"DirectDraw on, automatic", {}, {}, true, 0, 3},
        {"DirectDraw on, DirectDraw asked", {}, {}, true, 3, 3},
        {"DirectDraw on, Direct3D asked", {}, {}, true, 4, 3},
        {"DirectDraw on, memory DC asked", {}, {}, true, 2, 2},
        {"DirectDraw on, window DC asked", {}, {}, true, 1, 1},
        {"DirectDraw on, no memory DC", false, {}, true, 0, 3},
        {"DirectDraw on, no memory DC, DirectDraw asked", false, {}, true, 3, 3},
        {"DirectDraw and Direct3D on", {}, true, true, 0, 3},
        {"Direct3D asked with the defaults", {}, {}, {}, 4, 2},
        {"DirectDraw asked with the defaults", {}, {}, {}, 3, 2},
        {"nothing but the window DC", false, true, false, 4, 1},
        {"an unknown kind is automatic", {}, {}, {}, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that one case's settings do not reach into the next. They
        // are written before the view exists, and so before it can choose a back-end.
        std::optional<ProfileSettingScope> memoryDC, direct3D, directDraw;
        if (c.memoryDC)
            memoryDC.emplace(L"MemoryDC", *c.memoryDC);
        if (c.direct3D)
            direct3D.emplace(L"Direct3D", *c.direct3D);
        if (c.directDraw)
            directDraw.emplace(L"DirectDraw", *c.directDraw);
        PaintProbeView& view = MakeView(40, 30);
        // A view picks its back-end in its first paint. ChooseRenderer(false) merely reports the
        // one it has, so null here shows that asking created none.
        EXPECT_EQ(view.GetRendererKind(), -1);
        EXPECT_EQ(view.ChooseRenderer(false), nullptr);
        view.SetRendererKind(c.requested);
        Repaint(view);
        EXPECT_EQ(view.GetRendererKind(), c.kind);
        CViewRenderer* renderer = view.ChooseRenderer(false);
        ASSERT_NE(renderer, nullptr);
        // For kind 1 both this cast and the next give null, although the renderer itself is not
        // null.
        EXPECT_EQ(dynamic_cast<CMemDCViewRenderer*>(renderer) != nullptr, c.kind == 2);
        EXPECT_EQ(dynamic_cast<CDirectDrawViewRenderer*>(renderer) != nullptr, c.kind == 3);
        EXPECT_EQ(dynamic_cast<CDirect3DViewRenderer*>(renderer), nullptr);
        // Passing over an unavailable back-end happens within one paint: the view neither paints
        // nor draws its content a second time.
        EXPECT_EQ(view.GetPaintCount(), 1u);
        EXPECT_EQ(view.contentDrawings, 1);
        // Destroys the view while this case's settings are still in force.
        m_view.reset();
    }
}

TEST_F(ViewPaint, AskingForTheWindowDCKeepsTheMemoryDCTheViewHas)
{
    PaintProbeView& view = MakeView(40, 30);
    Repaint(view);
    ASSERT_EQ(view.GetRendererKind(), 2);
    // Borrowed from the view without a reference, and used further down only to compare identity.
    CViewRenderer* memoryDC = view.ChooseRenderer(false);
    view.SetRendererKind(1);
    Repaint(view);
    // The kind describes how the last paint was done, the renderer what the view holds; after a
    // request for the window DC the two can differ.
    EXPECT_EQ(view.GetRendererKind(), 1);
    EXPECT_EQ(view.ChooseRenderer(false), memoryDC);

    // Released, the view has none until it chooses again, and then one of the kind asked for.
    view.ReleaseRenderer();
    EXPECT_EQ(view.GetRendererKind(), -1);
    EXPECT_EQ(view.ChooseRenderer(false), nullptr);
    Repaint(view);
    EXPECT_EQ(view.GetRendererKind(), 1);
    // The same request as before now gives no memory DC, because there is none left over to keep.
    // Kind and held object agree again.
    EXPECT_EQ(dynamic_cast<CMemDCViewRenderer*>(view.ChooseRenderer(false)), nullptr);
}

// Each case paints twice: the first paint creates the retained picture, the second, after a
// resize, either reuses it or draws the content anew.
TEST_F(ViewPaint, ALoadingViewRepaintsFromItsRetainedPictureAtTheSameSize)
{
    struct Case {
        const char* name;
        int width;
        int height;
        bool waiting;
        bool preserves;
        bool preserved;
    };
    // A difference of one pixel in either direction still counts as the same size: 101 against 100
    // reuses the picture, 102 against 100 does not.
    const Case cases[] = {
        {"same size", 100, 100, false, true, true},        {"a pixel larger", 101, 101, false, true, true},
        {"a pixel smaller", 99, 100, false, true, true},   {"two pixels wider", 102, 100, false, true, false},
        {"waiting for data", 100, 100, true, true, false}, {"content not preserved", 100, 100, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintProbeView& view = MakeView(100, 100);
        view.drawState = kLoading;
        view.preserves = c.preserves;
        // The first paint has no picture to start from.
        Repaint(view);
        EXPECT_EQ(view.contentDrawings, 1);
        EXPECT_FALSE(view.IsPreservedPaint());

        // Set after the first paint, so that a picture already exists and the waiting state alone
        // decides that it is not used.
        view.SetWaitingForData(c.waiting);
        ASSERT_TRUE(
            ::SetWindowPos(view.GetSafeHwnd(), nullptr, 0, 0, c.width, c.height, SWP_NOZORDER | SWP_NOACTIVATE));
        Repaint(view);
        EXPECT_EQ(view.IsPreservedPaint(), c.preserved);
        // A preserved paint leaves the count at the first paint's 1; a full one raises it to 2.
        EXPECT_EQ(view.contentDrawings, c.preserved ? 1 : 2);
        EXPECT_EQ(view.GetPaintCount(), 2u);
        m_view.reset();
    }
}

TEST_F(ViewPaint, APreservedPaintShowsThePictureOfTheLastFullPaint)
{
    PaintProbeView& view = MakeView(100, 100);
    view.drawState = kLoading;
    view.preserves = true;
    COLORREF fill = RGB(0, 0, 200);
    // The colour is captured by reference, so changing the variable later changes what another
    // drawing of the content would paint.
    view.whileDrawing = [&fill](CDC& dc) {
        const RECT whole{0, 0, 100, 100};
        dc.FillSolidRect(&whole, fill);
    };
    Repaint(view);
    ASSERT_EQ(ViewPixel(view, POINT{2, 2}), RGB(0, 0, 200));
    // Were the content drawn again, it would be green.
    fill = RGB(0, 200, 0);
    {
        // Something drew over the window meanwhile.
        CDC screen;
        // The window's DC is only lent to the CDC. It is detached again for ReleaseDC, as the
        // CDC's destructor would otherwise delete a DC it does not own.
        screen.Attach(::GetDC(view.GetSafeHwnd()));
        const RECT whole{0, 0, 100, 100};
        screen.FillSolidRect(&whole, RGB(250, 250, 0));
        ::ReleaseDC(view.GetSafeHwnd(), screen.Detach());
    }
    Repaint(view);
    ASSERT_TRUE(view.IsPreservedPaint());
    // Both probes lie outside the waiting image, whose square in a 100 x 100 view runs from 18 to
    // 82, so they show the retained picture itself.
    EXPECT_EQ(ViewPixel(view, POINT{2, 2}), RGB(0, 0, 200));
    EXPECT_EQ(ViewPixel(view, POINT{97, 97}), RGB(0, 0, 200));
}

TEST_F(ViewPaint, AnEmptyUpdateRectangleEndsTheDrawingAtOnce)
{
    PaintProbeView& view = MakeView(60, 40);
    Repaint(view);
    ASSERT_EQ(view.contentDrawings, 1);
    // Nothing is invalid: the paint's rectangle is empty.
    ASSERT_FALSE(HasUpdateRegion(view));
    ::SendMessageW(view.GetSafeHwnd(), WM_PAINT, 0, 0);
    // The paint is counted although it drew nothing: the count rises on entry to the paint, the
    // content count only when content is drawn.
    EXPECT_EQ(view.GetPaintCount(), 2u);
    EXPECT_EQ(view.contentDrawings, 1);
    // The drawing was ended: the next paint begins as usual.
    Repaint(view);
    EXPECT_EQ(view.contentDrawings, 2);
    EXPECT_EQ(view.GetRendererKind(), 2);
}

TEST_F(ViewPaint, APaintInsideAPaintOnlyValidates)
{
    PaintProbeView& view = MakeView(60, 40);
    // Invalidates the view and sends it WM_PAINT from within its own content drawing. Without a
    // guard this would recurse without end.
    view.whileDrawing = [&view](CDC&) {
        ::InvalidateRect(view.GetSafeHwnd(), nullptr, FALSE);
        ::SendMessageW(view.GetSafeHwnd(), WM_PAINT, 0, 0);
    };
    Repaint(view);
    EXPECT_EQ(view.contentDrawings, 1);
    // The inner paint is not counted. It still has to validate, as the region invalidated during
    // the drawing would otherwise bring another WM_PAINT.
    EXPECT_EQ(view.GetPaintCount(), 1u);
    EXPECT_FALSE(HasUpdateRegion(view));
}

TEST_F(ViewPaint, APaintThatCannotBeginValidatesAndIsNotRepeated)
{
    PaintProbeView& view = MakeView(60, 40);
    Repaint(view);
    CViewRenderer* renderer = view.ChooseRenderer(false);
    ASSERT_NE(renderer, nullptr);
    // A drawing outside WM_PAINT still holds the window's DC: the paint's begin is refused.
    renderer->AddRef();
    CDC* dc = nullptr;
    // This drawing stays open across the pump below, and the extra reference keeps the renderer
    // alive when the view lets go of it.
    ASSERT_EQ(renderer->BeginDraw(nullptr, &dc), S_OK);

    ::InvalidateRect(view.GetSafeHwnd(), nullptr, FALSE);
    Pump();
    // Exactly one more paint: had the refused one left the region invalid, the pump would have
    // dispatched WM_PAINT again and again.
    EXPECT_EQ(view.GetPaintCount(), 2u);
    EXPECT_EQ(view.contentDrawings, 1);
    // The refused begin makes the view give up its back-end, which is why the following paint
    // starts with a new one.
    EXPECT_EQ(view.GetRendererKind(), -1);
    EXPECT_EQ(view.ChooseRenderer(false), nullptr);
    EXPECT_FALSE(HasUpdateRegion(view));

    // The open drawing is ended before the reference is released, since that release may destroy
    // the renderer.
    EXPECT_EQ(renderer->EndDraw(), S_OK);
    renderer->Release();
    // The next invalidation paints again, with a new back-end.
    ::InvalidateRect(view.GetSafeHwnd(), nullptr, FALSE);
    Pump();
    EXPECT_EQ(view.GetPaintCount(), 3u);
    EXPECT_EQ(view.contentDrawings, 2);
    EXPECT_EQ(view.GetRendererKind(), 2);
}

TEST_F(ViewPaint, AnEmptyClientAreaGetsNoPictureAndIsNotPaintedAgain)
{
    // Windows generates no WM_PAINT for a window without area, so the message is sent by hand; the
    // pump then shows whether the paint asks for another.
    PaintProbeView& view = MakeView(0, 0);
    ::SendMessageW(view.GetSafeHwnd(), WM_PAINT, 0, 0);
    Pump();
    EXPECT_EQ(view.GetPaintCount(), 1u);
    EXPECT_EQ(view.contentDrawings, 0);
    EXPECT_EQ(view.GetRendererKind(), -1);
    EXPECT_FALSE(HasUpdateRegion(view));
}

TEST_F(ViewPaint, TheWaitingImageSitsInTheIndicatorSquare)
{
    struct Case {
        int width;
        int height;
        CRect indicator;
    };
    // Traced for 400 x 300: 300 / 8 = 37, down to 32, around the centre (200, 150) gives 168 to
    // 232 and 118 to 182. A width of 63 cannot hold the 64 pixels of the smallest square, so that
    // view gets no indicator.
    const Case cases[] = {
        // Up to 256 pixels the half side is 32; above, an eighth of the smaller side in steps of 8.
        {400, 300, {168, 118, 232, 182}},
        {200, 100, {68, 18, 132, 82}},
        {700, 700, {270, 270, 430, 430}}, // 700 / 8 = 87, down to 80
        {63, 500, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PaintProbeView& view = MakeView(c.width, c.height);
        view.drawState = kLoading;
        // The wheel shades what lies under it: on black it would not show.
        view.SetBackgroundMode(3);
        view.SetWaitingForData(true);
        // The square follows from the client size, so it can be asked for before anything is
        // painted.
        EXPECT_EQ(Animate::GetIndicatorRect(view), c.indicator);
        Repaint(view);
        const CRect client(0, 0, c.width, c.height);
        if (c.indicator.IsRectEmpty()) {
            EXPECT_EQ(CountDifferences(ViewPixels(view, client),
                                       std::vector<COLORREF>(std::size_t(c.width) * c.height, kWhite)),
                      0u);
        } else {
            ASSERT_NE(view.GetLoadingImage(), nullptr);
            // A view waiting for data draws its image with the progress {1, 1}, so the reference
            // uses the same.
            const std::vector<COLORREF> alone = DrawnAlone(*view.GetLoadingImage(), c.indicator, {1, 1}, kWhite);
            const std::vector<COLORREF> shown = ViewPixels(view, c.indicator);
            EXPECT_EQ(CountDifferences(shown, alone), 0u);
            // The wheel is there: the square is not the bare background.
            EXPECT_GT(CountDifferences(shown, std::vector<COLORREF>(shown.size(), kWhite)), 0u);
            // Pictures are saved only when the environment names a folder; the checks do not
            // depend on them.
            if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
                std::string error;
                EXPECT_TRUE(m_host->SaveWindowScreenshot(
                    view.GetSafeHwnd(),
                    std::filesystem::path(folder) /
                        ("view-waiting-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png"),
                    error))
                    << error;
            }
            // Around the square the view shows its background.
            EXPECT_EQ(ViewPixel(view, POINT{c.indicator.left - 1, c.indicator.top}), kWhite);
            // Right is exclusive, so this is the first column outside the square, in its last row;
            // the probe before it takes the last column on the left, in the first row.
            EXPECT_EQ(ViewPixel(view, POINT{c.indicator.right, c.indicator.bottom - 1}), kWhite);
        }
        m_view.reset();
    }
}

// The image shades what lies under it, so a retained picture that already contained it would grow
// darker with each reuse. The picture therefore has to be kept without the indicator.
TEST_F(ViewPaint, ARepaintFromTheRetainedPictureShadesTheIndicatorsSquareOnce)
{
    PaintProbeView& view = MakeView(200, 100);
    view.drawState = kLoading;
    view.preserves = true;
    view.SetBackgroundMode(3);
    Repaint(view);
    const CRect indicator = Animate::GetIndicatorRect(view);
    ASSERT_FALSE(indicator.IsRectEmpty());
    ASSERT_NE(view.GetLoadingImage(), nullptr);
    // Not waiting: the counts the view's loading reports.
    Animate::Progress progress{1, 1};
    view.GetLoadProgress(progress.done, progress.total);
    const std::vector<COLORREF> alone = DrawnAlone(*view.GetLoadingImage(), indicator, progress, kWhite);
    ASSERT_EQ(CountDifferences(ViewPixels(view, indicator), alone), 0u);
    // Twice, because shading that adds up would show in the second reuse as well as in the first.
    for (int repaint = 0; repaint < 2; ++repaint) {
        SCOPED_TRACE(repaint);
        Repaint(view);
        ASSERT_TRUE(view.IsPreservedPaint());
        EXPECT_EQ(view.contentDrawings, 1);
        EXPECT_EQ(CountDifferences(ViewPixels(view, indicator), alone), 0u);
    }
    // Ready again: a full paint, and nothing of the indicator is left.
    view.drawState = kReady;
    Repaint(view);
    EXPECT_EQ(CountDifferences(ViewPixels(view, indicator), std::vector<COLORREF>(alone.size(), kWhite)), 0u);
}

TEST_F(ViewPaint, AFailedViewShowsTheFailureImageAndDropsItsPicture)
{
    PaintProbeView& view = MakeView(200, 100);
    view.drawState = kFailed;
    view.SetBackgroundMode(3);
    Repaint(view);
    const CRect indicator = Animate::GetIndicatorRect(view);
    ASSERT_EQ(indicator, CRect(68, 18, 132, 82));
    ASSERT_NE(view.GetFailureImage(), nullptr);
    const std::vector<COLORREF> shown = ViewPixels(view, indicator);
    EXPECT_EQ(CountDifferences(shown, DrawnAlone(*view.GetFailureImage(), indicator, {1, 1}, kWhite)), 0u);
    EXPECT_GT(CountDifferences(shown, std::vector<COLORREF>(shown.size(), kWhite)), 0u);
    // The retained picture is gone: nothing is left to repaint a loading view from.
    auto* memoryDC = dynamic_cast<CMemDCViewRenderer*>(view.ChooseRenderer(false));
    ASSERT_NE(memoryDC, nullptr);
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    // A begin that fails opens no drawing, so no matching end follows, and both pointers stay
    // unused.
    EXPECT_EQ(memoryDC->BeginPaintPreserved(&dc, &paint), E_FAIL);
}

TEST_F(ViewPaint, AReadyViewShowsNoIndicator)
{
    PaintProbeView& view = MakeView(200, 100);
    view.drawState = kReady;
    Repaint(view);
    const CRect client(0, 0, 200, 100);
    EXPECT_EQ(CountDifferences(ViewPixels(view, client), std::vector<COLORREF>(200 * 100, 0)), 0u);
}

namespace {

// Fills its rectangle with its colour and notes the order it painted in.
class FillDrawer : public views::CDrawer {
public:
    FillDrawer(CRect area, COLORREF colour, std::vector<COLORREF>& order)
        : m_area(area), m_colour(colour), m_order(order)
    {
    }
    void Draw(CDC* dc) override
    {
        dc->FillSolidRect(&m_area, m_colour);
        m_order.push_back(m_colour);
    }
    std::wstring GetTypeName() const override { return L"TestDrawer"; }

private:
    CRect m_area;
    COLORREF m_colour;
    // Refers to the test's own vector, which is gone before the fixture destroys the view: the
    // drawer must not be asked to draw after the test body ends.
    std::vector<COLORREF>& m_order;
};

}

TEST_F(ViewPaint, ThePlainViewFillsItsBackgroundAndItsDrawersPaintOverItInListOrder)
{
    PaintProbeView& view = MakeView(60, 40);
    view.SetBackgroundMode(3);
    std::vector<COLORREF> order;
    // The view takes over the drawers. The two areas overlap in columns 20 to 29, so the probe at
    // x = 25 shows which came last, x = 5 meets the first alone, and x = 50 lies beyond both, on
    // the background.
    ASSERT_TRUE(view.AddDrawer(std::make_unique<FillDrawer>(CRect{0, 0, 30, 40}, RGB(200, 0, 0), order)));
    ASSERT_TRUE(view.AddDrawer(std::make_unique<FillDrawer>(CRect{20, 0, 40, 40}, RGB(0, 0, 200), order)));
    Repaint(view);
    EXPECT_EQ(order, (std::vector<COLORREF>{RGB(200, 0, 0), RGB(0, 0, 200)}));
    EXPECT_EQ(ViewPixel(view, POINT{5, 5}), RGB(200, 0, 0));
    EXPECT_EQ(ViewPixel(view, POINT{25, 5}), RGB(0, 0, 200)); // the later drawer on top
    EXPECT_EQ(ViewPixel(view, POINT{50, 5}), RGB(255, 255, 255));
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(
            m_host->SaveWindowScreenshot(view.GetSafeHwnd(), std::filesystem::path(folder) / "view-drawers.png", error))
            << error;
    }
}

TEST_F(ViewPaint, TheBackgroundModeChoosesBlackWhiteOrTheSetting)
{
    // The value is written past the settings cache, so the cache is reset before the view reads
    // the colour, and again after the value is deleted.
    ASSERT_TRUE(Profile::WriteInt(L"Settings", L"BackgroundColor", static_cast<int>(RGB(10, 20, 30))));
    Settings::ResetCache();
    PaintProbeView& view = MakeView(20, 20);
    // Modes 2 and 3 are fixed colours; 0 and 1 both take the configured one.
    const struct {
        int mode;
        COLORREF colour;
    } cases[] = {{2, RGB(0, 0, 0)}, {3, RGB(255, 255, 255)}, {0, RGB(10, 20, 30)}, {1, RGB(10, 20, 30)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        view.SetBackgroundMode(c.mode);
        EXPECT_EQ(view.GetBackgroundColor(), c.colour);
        Repaint(view);
        EXPECT_EQ(ViewPixel(view, POINT{10, 10}), c.colour);
    }
    // The checks in the loop do not stop the test, so this clean-up is reached even after a
    // mismatch and the colour does not leak into later tests.
    Profile::DeleteValue(L"Settings", L"BackgroundColor");
    Settings::ResetCache();
}

TEST_F(ViewPaint, PendingProbeAndMeasurementChangesAreHandedOnOnceAfterThePaint)
{
    PaintProbeView& view = MakeView(20, 20);
    Repaint(view);
    // A paint with nothing pending hands nothing on, not even an entry of two false flags.
    EXPECT_TRUE(view.afterPaints.empty());
    view.MarkAfterPaintPending(false, true);
    Repaint(view);
    Repaint(view);
    // One entry after two paints: the first hands the flags on in the order they were marked and
    // clears them, so the second finds nothing.
    EXPECT_EQ(view.afterPaints, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

}
