// pydicom's CT_small.dcm in a 512 x 512 image view on the headless screen, worked as a user works
// it: zoomed to a rectangle, then panned and windowed with the mouse (input delivered as the
// display host delivers it, through the thread's view routing, with the frame's tool set to the
// pan and window/level tools). After each step the window, and at the end its screenshot, equal
// pixel for pixel the view graph's output through its palette at the bitmap's new place. A
// window/level rectangle is drawn with the layered rubber band, whose window shows during the
// drag.
#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/TrackerInputFeed.h"
#include "tests/views/create/PaneViews.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/imageinput/ImageInputScene.h"
#include "views/services/FrameViewServices.h"
#include "views/base/ViewMouseHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace e2eviewtest {
namespace {

using platform::InputKind;
using platform::MouseButton;
using Vector = ImageData::Graph::Vector;

// The image view of the check. It keeps the presets it applies, and the window/level rectangles
// it is handed (what the view does with such a rectangle comes with the display state).
class CheckedImageView final : public imageviewtest::ImageViewUnderTest {
public:
    void ApplyWindowLevelPreset(const WindowLevelPreset& preset, bool scoped, bool absolute) override
    {
        applied.push_back(preset);
        CImageView::ApplyWindowLevelPreset(preset, scoped, absolute);
    }
    void OnWindowLevelRectangle(const RECT& rect) override { rectangles.push_back(rect); }

    std::vector<WindowLevelPreset> applied;
    std::vector<RECT> rectangles;
};

// The visible layered pop-ups of the thread: the band window while a rectangle is tracked.
BOOL CollectLayered(HWND window, LPARAM data)
{
    if (IsWindowVisible(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0)
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// Runs `probe` when the tracking loop takes the release from the queue: the last move has placed
// the band, which is still up.
struct ReleaseProbe {
    static inline std::function<void()> probe;
    static inline HHOOK hook = nullptr;
    static LRESULT Retrieved(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (code >= 0 && wParam == PM_REMOVE && message != nullptr && message->message == WM_LBUTTONUP && probe)
            std::exchange(probe, nullptr)();
        return CallNextHookEx(hook, code, wParam, lParam);
    }
};

class ZoomPanWindowLevel : public drawtest::ImageViewDrawScene {
protected:
    void SetUp() override
    {
        const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        // The view is its pane's selected view, so that a press starts the tool at once.
        selectingPane = std::make_unique<imageinputtest::SelectingPane>(0);
        ASSERT_TRUE(selectingPane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                          &host.window, 2));
        checked = std::make_unique<CheckedImageView>();
        ASSERT_TRUE(checked->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                    selectingPane.get(), CImageView::kImageViewControlId));
        checked->SetPane(selectingPane.get());
        side = std::make_unique<createtest::ViewSide>(*checked);
        selectingPane->selected = side.get();
        // A white background, told apart from the image's dark border.
        checked->SetBackgroundMode(3);
        checked->ShowObject(At(image), 0, false, false);
        Paint(*checked);
        graph = checked->GetViewGraph();
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(InstallViewMouseHooks(true), S_OK);
        hooked = true;
        checked->SetCurrentView();
    }
    void TearDown() override
    {
        // Teardown: a failed removal has no one left to report to.
        if (hooked)
            (void)InstallViewMouseHooks(false);
        ReleaseProbe::probe = nullptr;
        mfctest::InputFeed::Stop();
        // What input is left goes; the views' timers and paints stay queued, as they come back.
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        if (checked != nullptr) {
            checked->LeaveCurrentView();
            if (::IsWindow(checked->GetSafeHwnd()) != FALSE)
                checked->DestroyWindow();
        }
        checked.reset();
        if (selectingPane != nullptr) {
            selectingPane->selected = nullptr;
            if (::IsWindow(selectingPane->GetSafeHwnd()) != FALSE)
                selectingPane->DestroyWindow();
        }
        side.reset();
        selectingPane.reset();
        platform::ResetInputState();
    }

    void SetTool(int code) { frame->SetFrameViewMode(code); }
    int Tool() const { return frame->GetViewMode(); }

    // One input record at a client point of the view, as the display host delivers it, and the
    // queue handled.
    void Deliver(InputKind kind, POINT client, MouseButton button = MouseButton::None)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = client;
        ::ClientToScreen(checked->GetSafeHwnd(), &record.point);
        record.button = button;
        record.time = ++m_time;
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    }

    // A left-button drag from `from` to `to` in moves of at most 10 pixels each way; `during`
    // runs before the release.
    void Drag(POINT from, POINT to, const std::function<void()>& during = nullptr)
    {
        Deliver(InputKind::MouseMove, from);
        Deliver(InputKind::ButtonDown, from, MouseButton::Left);
        POINT at = from;
        while (at.x != to.x || at.y != to.y) {
            at.x += std::clamp<LONG>(to.x - at.x, -10, 10);
            at.y += std::clamp<LONG>(to.y - at.y, -10, 10);
            Deliver(InputKind::MouseMove, at);
        }
        if (during)
            during();
        Deliver(InputKind::ButtonUp, to, MouseButton::Left);
    }

    // What the view shows now against the graph's output through its palette at the bitmap's
    // place; the picture.
    drawtest::Picture ExpectTheGraphsPicture(const char* step)
    {
        SCOPED_TRACE(step);
        Paint(*checked);
        const drawtest::Picture picture =
            PictureOf(*graph, BitmapRectOf(*graph), RGB(255, 255, 255), kCellSize, kCellSize);
        std::string first;
        EXPECT_EQ(CountDifferences(picture, first), 0) << "first at " << first;
        return picture;
    }

    std::unique_ptr<imageinputtest::SelectingPane> selectingPane;
    std::unique_ptr<CheckedImageView> checked;
    std::unique_ptr<createtest::ViewSide> side;
    ImageData::Graph* graph = nullptr;
    bool hooked = false;

private:
    DWORD m_time = 1000;
};

TEST_F(ZoomPanWindowLevel, CtSmallEqualsTheGraphsOutputAfterAZoomToARectangleAPanDragAndAWindowLevelDrag)
{
    // First CT_small's 128 x 128 frame fills the square view.
    const RECT first = BitmapRectOf(*graph);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.right, kCellSize);
    EXPECT_EQ(first.bottom, kCellSize);
    ExpectTheGraphsPicture("shown");

    // A 100 x 50 rectangle grows to 100 x 100, a 100 / 512 part of the fitted image: zoom 5.12 of
    // the fitted image, about the rectangle's centre, which comes to the view's centre.
    const RECT band{200, 230, 300, 280};
    const Vector underBand = graph->ViewToNormalized(Vector{250, 255}, false, false);
    checked->ZoomToRect(band);
    EXPECT_FALSE(graph->IsFitMode());
    EXPECT_NEAR(graph->GetZoom(), 5.12, 1e-9);
    const Vector centre = graph->NormalizedToView(underBand, false, false);
    EXPECT_NEAR(centre.x, 256, 1.0);
    EXPECT_NEAR(centre.y, 256, 1.0);
    const drawtest::Picture zoomed = ExpectTheGraphsPicture("zoomed to the rectangle");
    const Vector zoomedCorner = graph->NormalizedToView(Vector{0, 0}, false, false);

    // The pan tool: a drag of (-60, +30) takes the image point under the press along with the
    // mouse, and the bitmap with it.
    SetTool(frames::VM_MOVE);
    const POINT press{300, 300};
    const POINT release{240, 330};
    const Vector underPress = graph->ViewToNormalized(Vector{double(press.x), double(press.y)}, false, false);
    const double zoom = graph->GetZoom();
    Drag(press, release, [&] { EXPECT_EQ(Tool(), frames::VM_ACTIVE_MOVE); });
    EXPECT_EQ(Tool(), frames::VM_MOVE);
    EXPECT_DOUBLE_EQ(graph->GetZoom(), zoom);
    const Vector moved = graph->NormalizedToView(underPress, false, false);
    EXPECT_NEAR(moved.x, release.x, 1.0);
    EXPECT_NEAR(moved.y, release.y, 1.0);
    // The image's corner moved by the drag as well: the picture is the one of the new place.
    const Vector corner = graph->NormalizedToView(Vector{0, 0}, false, false);
    EXPECT_NEAR(corner.x - zoomedCorner.x, release.x - press.x, 1.0);
    EXPECT_NEAR(corner.y - zoomedCorner.y, release.y - press.y, 1.0);
    const drawtest::Picture panned = ExpectTheGraphsPicture("panned");
    EXPECT_NE(panned.pixels, zoomed.pixels);

    // The window/level tool: each move applies what the drag from the press computes, and the
    // view's window/level is marked as changed.
    SetTool(frames::VM_GRAY);
    checked->SetWindowLevelMark(false);
    checked->applied.clear();
    const ImageData::WindowLevelPreset before = graph->GetWindowLevelPreset(-1);
    const POINT last{188, 198};
    ImageData::WindowLevelPreset computed;
    Drag(POINT{200, 200}, last, [&] {
        EXPECT_EQ(Tool(), frames::VM_ACTIVE_GRAY);
        // Asked again at the last point, the drag gives the same preset.
        EXPECT_TRUE(checked->OnWindowLevelDrag(computed, last));
    });
    EXPECT_EQ(Tool(), frames::VM_GRAY);
    ASSERT_FALSE(checked->applied.empty());
    EXPECT_DOUBLE_EQ(checked->applied.back().width, computed.width);
    EXPECT_DOUBLE_EQ(checked->applied.back().centre, computed.centre);
    const ImageData::WindowLevelPreset shown = graph->GetWindowLevelPreset(-1);
    EXPECT_DOUBLE_EQ(shown.width, computed.width);
    EXPECT_DOUBLE_EQ(shown.centre, computed.centre);
    EXPECT_FALSE(shown.width == before.width && shown.centre == before.centre);
    EXPECT_TRUE(checked->IsWindowLevelMarked());
    // The pan stays; the new window shows other greys at the same place.
    const Vector windowedCorner = graph->NormalizedToView(Vector{0, 0}, false, false);
    EXPECT_DOUBLE_EQ(windowedCorner.x, corner.x);
    EXPECT_DOUBLE_EQ(windowedCorner.y, corner.y);
    const drawtest::Picture windowed = ExpectTheGraphsPicture("windowed");
    EXPECT_NE(windowed.pixels, panned.pixels);
    std::vector<COLORREF> colours = windowed.pixels;
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 50);

    const std::filesystem::path file = qvtest::BesideThisProgram("views-e2e-ct-small-zoom-pan-window-level.png");
    std::string error;
    ASSERT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
    EXPECT_EQ(CountDifferences(file, windowed, error), 0) << error;
}

TEST_F(ZoomPanWindowLevel, ThePanToolChosenThroughTheFramesCommandPathPansTheView)
{
    // The toolbar's pan button reaches the frame as a command, which asks the active view to take
    // the tool through the views' answers to the frames: the frame's mode changes and a drag pans.
    views::RegisterFrameViewServices();
    struct Restore {
        ~Restore() { SetViewBaseServices(nullptr); }
    } restore;
    EXPECT_EQ(frame->ToggleViewMode(checked.get(), frames::VM_MOVE), frames::VM_MOVE);
    EXPECT_EQ(Tool(), frames::VM_MOVE);

    const POINT press{300, 300};
    const POINT release{260, 320};
    const Vector underPress = graph->ViewToNormalized(Vector{double(press.x), double(press.y)}, false, false);
    Drag(press, release);
    const Vector moved = graph->NormalizedToView(underPress, false, false);
    EXPECT_NEAR(moved.x, release.x, 1.0);
    EXPECT_NEAR(moved.y, release.y, 1.0);

    // The same button again puts the tool away.
    EXPECT_EQ(frame->ToggleViewMode(checked.get(), frames::VM_MOVE), 0);
    EXPECT_EQ(Tool(), 0);
}

TEST_F(ZoomPanWindowLevel, AWindowLevelRectangleDragIsTrackedByTheLayeredBandWhoseWindowShows)
{
    SetTool(frames::VM_GRAY_RECT);
    std::vector<HWND> bands;
    RECT bandRect{};
    int bandInk = 0;
    int toolDuringDrag = -1;
    const std::filesystem::path file = qvtest::BesideThisProgram("views-e2e-window-level-rectangle-drag.png");
    ReleaseProbe::probe = [&] {
        toolDuringDrag = Tool();
        EnumWindows(&CollectLayered, reinterpret_cast<LPARAM>(&bands));
        if (bands.size() != 1)
            return;
        ::UpdateWindow(bands[0]);
        ::GetWindowRect(bands[0], &bandRect);
        // Where the band lies over the view, the screen differs from what the view drew.
        POINT origin{};
        const HBITMAP composed = screen->ComposeScreen(origin);
        BITMAP shown{};
        if (composed != nullptr && ::GetObjectW(composed, sizeof(shown), &shown) == sizeof(shown) &&
            shown.bmBits != nullptr) {
            const auto* bits = static_cast<const std::uint8_t*>(shown.bmBits);
            for (LONG y = std::max<LONG>(bandRect.top, 0); y < std::min<LONG>(bandRect.bottom, kCellSize); ++y)
                for (LONG x = std::max<LONG>(bandRect.left, 0); x < std::min<LONG>(bandRect.right, kCellSize); ++x) {
                    const std::uint8_t* pixel = bits + std::size_t(y - origin.y) * std::size_t(shown.bmWidthBytes) +
                                                4 * std::size_t(x - origin.x);
                    COLORREF own = CLR_INVALID;
                    screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, own);
                    if (RGB(pixel[2], pixel[1], pixel[0]) != own)
                        ++bandInk;
                }
        }
        if (composed != nullptr)
            ::DeleteObject(composed);
        std::string error;
        EXPECT_TRUE(screen->SaveScreenshot(file, error)) << error;
    };
    ReleaseProbe::hook = SetWindowsHookExW(WH_GETMESSAGE, &ReleaseProbe::Retrieved, nullptr, GetCurrentThreadId());
    // The press reaches the view through the routing and opens the tracking loop, which takes the
    // moves and the release as they come (the view lies at the screen's origin).
    const auto record = [](InputKind kind, POINT point, MouseButton button = MouseButton::None) {
        platform::InputRecord made;
        made.kind = kind;
        made.point = point;
        made.button = button;
        made.time = 2000;
        return made;
    };
    mfctest::InputFeed::Start({record(InputKind::MouseMove, {340, 260}),
                               record(InputKind::ButtonDown, {340, 260}, MouseButton::Left),
                               record(InputKind::MouseMove, {300, 200}), record(InputKind::MouseMove, {160, 40}),
                               record(InputKind::ButtonUp, {160, 40}, MouseButton::Left)});
    qvtest::DrainQueue();
    mfctest::InputFeed::Stop();
    UnhookWindowsHookEx(std::exchange(ReleaseProbe::hook, nullptr));

    // One band window over the rectangle (160, 40) to (340, 260), grown by its hatched border and
    // drawn over the vertebra, while the view was in the rectangle's drag.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(toolDuringDrag, frames::VM_ACTIVE_GRAY_RECT);
    EXPECT_LE(bandRect.left, 160);
    EXPECT_LE(bandRect.top, 40);
    EXPECT_GE(bandRect.right, 340);
    EXPECT_GE(bandRect.bottom, 260);
    EXPECT_GT(bandInk, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The band goes with the release; the loaded image took the rectangle; the tool is back.
    EXPECT_FALSE(IsWindow(bands[0]));
    ASSERT_EQ(checked->rectangles.size(), 1u);
    const RECT& rect = checked->rectangles[0];
    EXPECT_EQ(rect.left, 160);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right, 340);
    EXPECT_EQ(rect.bottom, 260);
    EXPECT_EQ(Tool(), frames::VM_GRAY_RECT);
    // The view shows the graph's picture again once the band is gone.
    ExpectTheGraphsPicture("after the rectangle");
}

TEST_F(ZoomPanWindowLevel, AWindowLevelDragAndTheDragBackGiveTheWindowShownBefore)
{
    // The first drag after the image is shown starts from the window the graph chose for it, so
    // that the drag back to where it started gives that window again.
    const ImageData::WindowLevelPreset shownFirst = graph->GetWindowLevelPreset(-1);
    ASSERT_GT(shownFirst.width, 0);
    SetTool(frames::VM_GRAY);
    Drag(POINT{200, 200}, POINT{188, 198});
    const ImageData::WindowLevelPreset dragged = graph->GetWindowLevelPreset(-1);
    EXPECT_FALSE(dragged.width == shownFirst.width && dragged.centre == shownFirst.centre);
    Drag(POINT{188, 198}, POINT{200, 200});
    const ImageData::WindowLevelPreset back = graph->GetWindowLevelPreset(-1);
    EXPECT_NEAR(back.width, shownFirst.width, 1e-6);
    EXPECT_NEAR(back.centre, shownFirst.centre, 1e-6);
    ExpectTheGraphsPicture("dragged back");
}

}
}
