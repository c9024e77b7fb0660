// One notch of the mouse wheel over the selected image view of a pane, delivered as the display
// host delivers it (an input record through the thread's input delivery, then the queue handled
// until the view has repainted): the view's wheel asks the frame to step, the frame's segment
// manager steps the active image segment, the segment hands the view its next slice of an
// eight-slice 512 x 512 series, and the view paints it. Beside it in the same loop, the paint of
// the same frame alone: the view repainting the slice it shows. The notches go down and up in
// turn, so the loop stays within the series. The ratio counter is the wheel step over the paint;
// it should stay within 2.0.
#include "bench/imagedata/AlternateTiming.h"
#include "imagedata/MemoryBudgets.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "tests/MessageQueue.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/bridge/BridgeScene.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace wheelstepbench {

constexpr int kSide = 512;
constexpr int kSlices = 8;
// Slice k holds a bright block across the middle columns whose rows start at k times the step.
constexpr int kBlockStep = 48;
constexpr int kBlockHeight = 32;
constexpr int kBlockLeft = 64;
constexpr int kBlockRight = 448;
constexpr std::uint16_t kBackground = 1000;
constexpr std::uint16_t kBlock = 3000;
// The file's window: 2000/4000 turns the background to grey 64 and the block to grey 191.
constexpr int kBackgroundGrey = 64;
constexpr int kBlockGrey = 191;
// A notch towards the user steps to the next slice.
constexpr int kNotchDown = -120;

framestest::PhantomSpec SliceSpec(int k)
{
    framestest::PhantomSpec spec;
    spec.frames = 1;
    spec.columns = kSide;
    spec.rows = kSide;
    spec.value = [k](int, int x, int y) {
        const bool inBlock =
            x >= kBlockLeft && x < kBlockRight && y >= k * kBlockStep && y < k * kBlockStep + kBlockHeight;
        return inBlock ? kBlock : kBackground;
    };
    spec.windowCentre = "2000";
    spec.windowWidth = "4000";
    return spec;
}

// The tests' scene of a real segment in a pane on the thread's frame, outside a test: the series
// shown in the pane's one image view, which is its pane's selected view and has the focus.
class WheelStepScene : public bridgetest::BridgeScene {
public:
    WheelStepScene()
    {
        // The benchmark program has none of the test programs' budgets: the slices need room.
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        m_images = ImportStack(kSlices, SliceSpec);
        if (m_images.size() != static_cast<std::size_t>(kSlices)) {
            failure = "the series could not be filed and loaded";
            return;
        }
        m_pane = MakePane();
        CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
        if (m_pane == nullptr || manager == nullptr) {
            failure = "no pane or no segment manager";
            return;
        }
        CSegment* segment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, m_pane);
        m_view = ImageViewOfCell(*m_pane, 0);
        const auto series = utility::downcast<odm::SeriesBase_C>(m_images.front()->GetSeries());
        if (segment == nullptr || m_view == nullptr || !series) {
            failure = "no segment or no image view in the pane";
            return;
        }
        segment->SetImageSelection(ImageSelection(series), true, m_images.front(), {0, 0}, nullptr, false, 0, -1.0,
                                   false);
        if (!m_pane->SelectView(0) || !m_view->IsSelectedInPane()) {
            failure = "the view is not its pane's selected view";
            return;
        }
        m_view->SetFocus();
        qvtest::DrainQueue();
        RECT client{};
        m_view->GetClientRect(&client);
        if (client.right - client.left < kSide - 16 || client.bottom - client.top < kSide - 16) {
            failure = "the view is smaller than the slice";
            return;
        }
        m_centre = POINT{client.right / 2, client.bottom / 2};
        if (!ShowsSlice(0))
            return;
        // Down to the second slice and back, each read from the screen.
        if (!Notch(kNotchDown) || !ShowsSlice(1) || !Notch(-kNotchDown) || !ShowsSlice(0))
            return;
        ready = true;
    }
    ~WheelStepScene() override
    {
        // The pane's views go while the frame's segment manager and the services are still there.
        m_view = nullptr;
        host.reset();
        frame.reset();
    }
    void TestBody() override {}

    // One notch of `delta` as the host delivers it, the queue handled; whether the view went to
    // the slice the notch leads to.
    bool Notch(int delta)
    {
        const int expected = m_slice + (delta < 0 ? 1 : -1);
        platform::InputRecord record;
        record.kind = platform::InputKind::Wheel;
        record.point = m_centre;
        ::ClientToScreen(m_view->GetSafeHwnd(), &record.point);
        record.wheelDelta = delta;
        record.time = ++m_time;
        if (!platform::DeliverInput(record))
            return false;
        qvtest::DrainQueue();
        if (m_view->GetShownObject().image != m_images[static_cast<std::size_t>(expected)])
            return false;
        m_slice = expected;
        return true;
    }

    // The next notch of the walk down and up.
    bool NextNotch() { return Notch(m_slice == 0 ? kNotchDown : -kNotchDown); }

    bool Repaint()
    {
        ::InvalidateRect(m_view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(m_view->GetSafeHwnd());
        return true;
    }

    std::string failure;
    bool ready = false;

private:
    // The grey of the view's pixel at its centre column and `row` of the slice's rows, read from
    // the host window; -1 when it cannot be read or is not grey.
    int GreyAt(int row) const
    {
        const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        RECT client{};
        m_view->GetClientRect(&client);
        // The slice is fitted to the view's height, centred.
        POINT point{m_centre.x, client.top + (row * (client.bottom - client.top)) / kSide};
        ::MapWindowPoints(m_view->GetSafeHwnd(), host->window.GetSafeHwnd(), &point, 1);
        COLORREF colour = CLR_INVALID;
        if (!screen || !screen->ReadWindowPixel(host->window.GetSafeHwnd(), point, colour))
            return -1;
        if (GetRValue(colour) != GetGValue(colour) || GetGValue(colour) != GetBValue(colour))
            return -1;
        return GetRValue(colour);
    }

    // The screen shows slice k: its block is bright at mid-height, and the blocks of the slices
    // beside it are not there.
    bool ShowsSlice(int k)
    {
        const auto within = [](int grey, int expected) { return grey >= expected - 2 && grey <= expected + 2; };
        const int middle = k * kBlockStep + kBlockHeight / 2;
        const int block = GreyAt(middle);
        const int above = k > 0 ? GreyAt(middle - kBlockStep) : kBackgroundGrey;
        const int below = k + 1 < kSlices ? GreyAt(middle + kBlockStep) : kBackgroundGrey;
        if (within(block, kBlockGrey) && within(above, kBackgroundGrey) && within(below, kBackgroundGrey))
            return true;
        failure = "slice " + std::to_string(k) + " is not on the screen: greys " + std::to_string(above) + ", " +
                  std::to_string(block) + ", " + std::to_string(below);
        return false;
    }

    const viewstest::SegmentServicesScope m_segmentServices;
    ImageDataTests::ScopedTestSettings m_plainGrey;
    std::vector<bridgetest::ImagePtr> m_images;
    // The pane's window destroys its view; the host keeps the pane.
    CImageView* m_view = nullptr;
    CMultipleViewPane* m_pane = nullptr;
    POINT m_centre{};
    int m_slice = 0;
    DWORD m_time = 1000;
};

void WheelStepBesideThePaintOfTheSameFrame(benchmark::State& state)
{
    WheelStepScene scene;
    if (!scene.ready) {
        state.SkipWithError(("the wheel does not step the series on the screen: " + scene.failure).c_str());
        return;
    }
    QvBench::Alternate(
        state, "wheel_step", "paint", [&] { return scene.NextNotch(); }, [&] { return scene.Repaint(); });
}

BENCHMARK(WheelStepBesideThePaintOfTheSameFrame)->Unit(benchmark::kMicrosecond);

}
