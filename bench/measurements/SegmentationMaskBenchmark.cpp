// The segmentation tool's mask painted by its view's paint onto a 1024 x 1024 memory DC: a
// 512 x 512 16-bit phantom shown in an image view at zoom 2, the mask (built once for the image)
// stretched over it in its two passes, beside, in the same run, one StretchDIBits of the same
// 8-bit mask onto the same DC. The ratio counter is the tool's paint over the single stretch; two
// stretches and the paint's checks make it about two, and it should stay at 2.5 or below. Measured
// in the release build at 2.00 (1.64 ms against 0.82 ms).
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/PhantomViewScene.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "imagedata/Graph.h"
#include "measurements/manager/MeasurementManagerFrameServices.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "objectmodel/Series.h"
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "settings/GeneralColourSettings.h"
#include "studies/StudyContainers.h"
#include "tests/workspace/ThreadFrame.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace segmentationmaskbench {

// Half of the ramp's values: the mask covers about half of the image in bands.
constexpr double kLow = 0;
constexpr double kHigh = 2047;

// A structure drawn on the phantom's series.
class PhantomStructure : public IStructure {
public:
    explicit PhantomStructure(utility::intrusive_ptr<odm::Series> series) : m_series(std::move(series)) {}
    std::wstring GetName() override { return L"phantom"; }
    utility::intrusive_ptr<odm::Series> GetSeries() override { return m_series; }

private:
    utility::intrusive_ptr<odm::Series> m_series;
};

// A 1024 x 1024 memory DC over a 32-bit DIB section whose pixels are read directly.
class MemoryCanvas {
public:
    MemoryCanvas()
    {
        BITMAPINFO256 info{};
        info.bmiHeader = TopDownBitmapHeader(viewbench::kViewSide, viewbench::kViewSide, 32);
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &m_bits,
                                      nullptr, 0);
        if (m_dc != nullptr && m_bitmap != nullptr)
            m_old = ::SelectObject(m_dc, m_bitmap);
        m_canvas.Attach(m_dc);
    }
    ~MemoryCanvas()
    {
        m_canvas.Detach();
        if (m_old != nullptr)
            ::SelectObject(m_dc, m_old);
        if (m_bitmap != nullptr)
            ::DeleteObject(m_bitmap);
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    bool IsReady() const { return m_bits != nullptr && m_old != nullptr; }
    CDC& Dc() { return m_canvas; }
    void Clear() { ::PatBlt(m_dc, 0, 0, viewbench::kViewSide, viewbench::kViewSide, BLACKNESS); }
    // The pixel as a colour reference (red in the low byte).
    COLORREF At(int x, int y) const
    {
        const std::uint32_t word = static_cast<const std::uint32_t*>(m_bits)[y * viewbench::kViewSide + x];
        return RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
    CDC m_canvas;
};

// The measurements' frame services while it lives, so that a frame made meanwhile has the tools
// handler the tool works through.
struct FrameToolsServices {
    FrameToolsServices() { SetMeasurementManagerServices(std::make_unique<MeasurementManagerFrameServices>()); }
    ~FrameToolsServices() { SetMeasurementManagerServices(nullptr); }
};

void SegmentationMaskBesideOneStretch(benchmark::State& state)
{
    // The tool takes only views of the frame whose handler owns it: the thread's frame.
    const FrameToolsServices services;
    workspacetest::KindFrame frame(frames::kMainFrameKind);
    const workspacetest::ThreadFrame asMain(&frame);
    CToolsHandler* handler = frame.GetToolsHandler();
    if (handler == nullptr || !frame.CWnd::CreateEx(0, nullptr, L"frame", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr)) {
        state.SkipWithError("the frame has no tools handler or window");
        return;
    }
    viewbench::PhantomView scene(1, L"segmentation mask", &frame);
    MemoryCanvas canvas;
    if (!scene.shown || !canvas.IsReady()) {
        state.SkipWithError("the phantom view or the memory DC could not be made");
        return;
    }
    // Zoom is relative to the view's fit; the unit zoom shows one client pixel per image pixel.
    const ImageData::Graph* graph = scene.view->GetGraph(false);
    if (graph == nullptr) {
        state.SkipWithError("the phantom view has no graph");
        return;
    }
    scene.view->SetZoom(2 * graph->GetUnitZoom());
    CRoiSegmentationTool tool(*handler);
    const utility::intrusive_ptr<IStructure> structure(new PhantomStructure(scene.view->GetShownObject(true)));
    if (!tool.Attach(structure, scene.view.get())) {
        state.SkipWithError("the tool did not attach to the phantom's structure");
        return;
    }
    tool.SetLowThreshold(kLow);
    tool.SetHighThreshold(kHigh);

    // The same mask as the tool builds, in the DIB rows the single stretch draws.
    const int side = viewbench::kImageSide;
    std::vector<std::uint8_t> mask(std::size_t(side) * std::size_t(side), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (viewbench::RampValue(0, x, y) <= kHigh)
                mask[std::size_t(y) * std::size_t(side) + std::size_t(x)] = 255;
    BITMAPINFO256 info{};
    info.bmiHeader = TopDownBitmapHeader(side, side, 8);
    const COLORREF colour = Settings::GetMagicWandROIColor();
    info.bmiColors[255] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    const auto* header = reinterpret_cast<const BITMAPINFO*>(&info);

    // The first paint builds the mask; the rounds repaint it. The view's first pixel lies over the
    // image's (0, 0), whose value 0 is in the range.
    canvas.Clear();
    tool.PaintMask(canvas.Dc());
    if (canvas.At(0, 0) != colour || canvas.At(1, 0) != colour) {
        state.SkipWithError("the tool painted no mask over the image's first pixel");
        return;
    }
    canvas.Dc().SetStretchBltMode(COLORONCOLOR);
    const HDC dc = canvas.Dc().GetSafeHdc();
    QvBench::Alternate(
        state, "segmentation_mask", "one_stretch",
        [&] {
            tool.PaintMask(canvas.Dc());
            return true;
        },
        [&] {
            return ::StretchDIBits(dc, 0, 0, viewbench::kViewSide, viewbench::kViewSide, 0, 0, side, side,
                                   mask.data(), header, DIB_RGB_COLORS, SRCPAINT) > 0;
        });
}

BENCHMARK(SegmentationMaskBesideOneStretch)->Unit(benchmark::kMillisecond);

}
