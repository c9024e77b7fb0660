// The window/level rectangle of bitmap views: an injected drag tracked by the layered rubber band,
// whose band window shows on the headless screen during the drag (saved as a PNG), and which hands
// its rectangle on only over a loaded image (CT_small in an image view).
#include "platform/window/InputRecord.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/mfc/TrackerInputFeed.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/windowlevel/WindowLevelScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::InputKind;
using platform::MouseButton;

platform::InputRecord Input(InputKind kind, POINT point, MouseButton button = MouseButton::None)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = point;
    record.button = button;
    record.time = 100;
    return record;
}

// The drag from (150, 120) up and to the left to (60, 40), in screen coordinates (the views sit at
// the screen's origin).
std::vector<platform::InputRecord> DragUpAndLeft()
{
    return {Input(InputKind::ButtonDown, {150, 120}, MouseButton::Left), Input(InputKind::MouseMove, {120, 100}),
            Input(InputKind::MouseMove, {60, 40}), Input(InputKind::ButtonUp, {60, 40}, MouseButton::Left)};
}

// Input the drags left behind goes; the views' timers and paints stay queued, as they come back
// for ever.
void DropMouseInput()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    platform::ResetInputState();
}

// The visible layered pop-ups of the thread: the band window while a drag runs.
BOOL CollectLayered(HWND window, LPARAM data)
{
    if (IsWindowVisible(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0)
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// Runs `probe` when the tracking loop takes the release, after the last move placed the band.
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

class BitmapViewWindowLevelRect : public windowleveltest::WindowLevelScene {
protected:
    void TearDown() override
    {
        DropMouseInput();
        windowleveltest::WindowLevelScene::TearDown();
    }
};

TEST_F(BitmapViewWindowLevelRect, TheBandShowsDuringTheDragAndNoImageTakesNoRectangle)
{
    ComputedGraph();
    wlView->UpdateWindow();
    std::vector<HWND> bands;
    RECT bandRect{};
    int bandInk = 0;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "wl-rectangle-drag.png";
    ReleaseProbe::probe = [&] {
        EnumWindows(&CollectLayered, reinterpret_cast<LPARAM>(&bands));
        if (bands.size() != 1)
            return;
        ::UpdateWindow(bands[0]);
        ::GetWindowRect(bands[0], &bandRect);
        // The band's lower edge crosses the phantom (68 to 131 both ways), whose white shows
        // where the band's ink differs.
        for (LONG y = 121; y < bandRect.bottom; ++y)
            for (LONG x = 70; x < 130; ++x) {
                COLORREF screen = CLR_INVALID;
                COLORREF own = CLR_INVALID;
                m_screen->ReadScreenPixel(POINT{x, y}, screen);
                m_screen->ReadWindowPixel(wlView->m_hWnd, POINT{x, y}, own);
                if (screen != own)
                    ++bandInk;
            }
        std::string error;
        EXPECT_TRUE(m_screen->SaveScreenshot(file, error)) << error;
    };
    ReleaseProbe::hook = SetWindowsHookExW(WH_GETMESSAGE, &ReleaseProbe::Retrieved, nullptr, GetCurrentThreadId());
    mfctest::InputFeed::Start(DragUpAndLeft());
    wlView->SaveWindowLevel();
    wlView->OnWindowLevelRectButtonDown(MK_LBUTTON, POINT{150, 120});
    mfctest::InputFeed::Stop();
    UnhookWindowsHookEx(ReleaseProbe::hook);

    // One band window over the rectangle (60, 40) to (150, 120) grown by its hatched border,
    // drawn over what the view shows there.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_LE(bandRect.left, 60);
    EXPECT_LE(bandRect.top, 40);
    EXPECT_GE(bandRect.right, 150);
    EXPECT_GE(bandRect.bottom, 120);
    EXPECT_GT(bandInk, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The band goes with the drag; the bitmap view has no loaded image to take the rectangle; the
    // release ended the drag.
    EXPECT_FALSE(IsWindow(bands[0]));
    EXPECT_TRUE(wlView->rectangles.empty());
    EXPECT_EQ(wlView->SavedWindowLevel(), ImageData::WindowLevelPreset{});
}

// An image view that keeps the rectangles handed to it.
class RectangleImageView : public imageviewtest::ImageViewUnderTest {
public:
    void OnWindowLevelRectangle(const RECT& rect) override { rectangles.push_back(rect); }
    std::vector<RECT> rectangles;
};

class ImageViewWindowLevelRect : public imageviewtest::ImageViewScene {
protected:
    ~ImageViewWindowLevelRect() override
    {
        rectView.reset();
        DropMouseInput();
    }
    std::unique_ptr<RectangleImageView> rectView;
};

TEST_F(ImageViewWindowLevelRect, ALoadedImageTakesTheDrawnRectangle)
{
    const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    rectView = std::make_unique<RectangleImageView>();
    ASSERT_TRUE(rectView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId));
    rectView->SetPane(pane);
    rectView->ShowObject(At(image), 0, true, false);
    rectView->UpdateWindow();

    mfctest::InputFeed::Start(DragUpAndLeft());
    rectView->OnWindowLevelRectButtonDown(MK_LBUTTON, POINT{150, 120});
    mfctest::InputFeed::Stop();
    ASSERT_EQ(rectView->rectangles.size(), 1u);
    const RECT& rect = rectView->rectangles[0];
    EXPECT_EQ(rect.left, 60);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right, 150);
    EXPECT_EQ(rect.bottom, 120);

    // A click without a drag draws no rectangle.
    mfctest::InputFeed::Start({Input(InputKind::ButtonDown, {30, 30}, MouseButton::Left),
                               Input(InputKind::ButtonUp, {30, 30}, MouseButton::Left)});
    rectView->OnWindowLevelRectButtonDown(MK_LBUTTON, POINT{30, 30});
    mfctest::InputFeed::Stop();
    EXPECT_EQ(rectView->rectangles.size(), 1u);
}

}
