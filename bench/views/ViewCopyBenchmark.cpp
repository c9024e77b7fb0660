// Copying a 1024 x 1024 image view showing pydicom's CT_small.dcm (window 40/400, zoomed to fill
// the view) off the screen, each side timed in turn in one loop:
//   (a) the view's own picture as a 24-bit bottom-up DIB section (RenderViewToDib, the copy to
//       the clipboard), beside the on-screen repaint of the same view; within 1.5 of the repaint;
//   (b) CopyFromView plus the export render into a 1024 x 1024 24-bit DIB section, beside the
//       on-screen repaint of the same view; the copy should stay within 1.5 of the repaint;
//   (c) the export render alone, its window/level and zoom computed again from the decoded frame
//       each time, beside DCMTK's DicomImage producing the same DIB from the same decoded frame
//       (createScaledImage to 1024 x 1024, setWindow, createWindowsDIB at 24 bits, upside down);
//       the render should take at most as long.
// The ratio counter is the off-screen side over the other.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/SectionDC.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/StageId.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/PaintFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/image/CExportedImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_Image.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kCopySide = 1024;
constexpr double kCtCentre = 40;
constexpr double kCtWidth = 400;

std::string CtSmallFile()
{
    return std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
}

// CT_small in a 1024 x 1024 image view of a pane with a segment on the headless screen, painted
// once, and an export view of the same size that never shows on the screen.
class CopyScene {
public:
    CopyScene() : m_pane(0, 0)
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        m_display = qvtest::UseHeadlessScreen();
        if (!m_store.IsOpen())
            return;
        m_image = framestest::EnterIntoSeries(m_store, CtSmallFile(), "CT");
        if (!m_image.image)
            return;
        m_pane.SetSegment(&m_segment);
        view = std::make_unique<CImageView>();
        if (!view->CreateEx(0, nullptr, L"CT_small", WS_POPUP | WS_VISIBLE, 0, 0, kCopySide, kCopySide, nullptr,
                            nullptr))
            return;
        view->SetPane(&m_pane);
        view->ShowObject(views::ImagePosition{m_image.image, -1, -1}, 0, false, false);
        ImageData::WindowLevelPreset window;
        window.centre = kCtCentre;
        window.width = kCtWidth;
        window.shape = ImageData::WindowLevelPreset::kShapeLinear;
        window.kind = ImageData::WindowLevelPreset::kKindUser;
        view->SetWindowLevel(window, false);
        exportView = std::make_unique<CExportedImageView>();
        if (!exportView->CreateEx(0, nullptr, L"Export", WS_POPUP, 0, 0, kCopySide, kCopySide, nullptr, nullptr))
            return;
        ImageData::Graph* graph = view->GetViewGraph();
        ready = Repaint() && (graph = view->GetViewGraph()) != nullptr && graph->GetOutputWidth() == kCopySide &&
                graph->GetOutputHeight() == kCopySide;
    }
    ~CopyScene()
    {
        if (exportView && exportView->GetSafeHwnd() != nullptr)
            exportView->DestroyWindow();
        exportView.reset();
        if (view && view->GetSafeHwnd() != nullptr)
            view->DestroyWindow();
        view.reset();
        m_pane.SetSegment(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    CopyScene(const CopyScene&) = delete;
    CopyScene& operator=(const CopyScene&) = delete;

    bool Repaint()
    {
        const std::uint32_t before = view->GetPaintCount();
        ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
        return view->GetPaintCount() != before;
    }

    // The view's picture drawn off the screen into a DIB section of its own, as the copy to the
    // clipboard makes it, and the section given back.
    bool RenderToDib()
    {
        BITMAPINFOHEADER header{};
        void* bits = nullptr;
        const platform::GdiHandle<HBITMAP> section(view->RenderViewToDib(header, bits));
        benchmark::DoNotOptimize(bits);
        return section && bits != nullptr && header.biWidth == kCopySide && header.biHeight == kCopySide;
    }

    bool CopyAndRender(CDC& target)
    {
        exportView->CopyFromView(*view);
        return Render(target);
    }

    bool Render(CDC& target)
    {
        const bool drawn = SUCCEEDED(exportView->RenderWithAnnotations(&target, nullptr));
        ::GdiFlush();
        return drawn;
    }

    // The export view's window/level and zoom lose their results: the next render computes them
    // again from the decoded frame, as DCMTK does from its own.
    bool ForgetWindowedFrame()
    {
        ImageData::Graph* graph = exportView->GetViewGraph();
        if (graph == nullptr)
            return false;
        graph->Invalidate(static_cast<std::int32_t>(ImageData::kStagePreZoomWindowLevel), true);
        return true;
    }

    ImageDataTests::ScopedTestSettings settings;
    std::unique_ptr<CImageView> view;
    std::unique_ptr<CExportedImageView> exportView;
    bool ready = false;

private:
    std::shared_ptr<platform::DisplayHeadless> m_display;
    qvtest::TemporaryStore m_store;
    framestest::PhantomImage m_image;
    CSegment_Image m_segment;
    CMultipleViewPane m_pane;
};

void RenderViewToDibBesideTheRepaint(benchmark::State& state)
{
    CopyScene scene;
    if (!scene.ready) {
        state.SkipWithError("the CT_small view could not be shown and painted");
        return;
    }
    QvBench::Alternate(
        state, "render_to_dib", "repaint", [&] { return scene.RenderToDib(); }, [&] { return scene.Repaint(); });
}

void CopyAndExportRenderBesideTheRepaint(benchmark::State& state)
{
    CopyScene scene;
    CClientDC screen(nullptr);
    viewbench::SectionDC target(&screen, kCopySide, kCopySide);
    if (!scene.ready || !target.IsReady()) {
        state.SkipWithError("the CT_small view could not be shown and painted");
        return;
    }
    QvBench::Alternate(
        state, "copy_and_render", "repaint", [&] { return scene.CopyAndRender(target.dc); },
        [&] { return scene.Repaint(); });
}

void ExportRenderBesideDicomImage(benchmark::State& state)
{
    CopyScene scene;
    CClientDC screen(nullptr);
    viewbench::SectionDC target(&screen, kCopySide, kCopySide);
    if (!scene.ready || !target.IsReady() || !scene.CopyAndRender(target.dc)) {
        state.SkipWithError("the CT_small view could not be copied into the export view");
        return;
    }
    // The decoded frame, loaded before the loop as the export view's graph holds it.
    DicomImage image(CtSmallFile().c_str());
    if (image.getStatus() != EIS_Normal) {
        state.SkipWithError("DCMTK cannot read CT_small");
        return;
    }
    QvBench::Alternate(
        state, "export_render", "dicomimage", [&] { return scene.ForgetWindowedFrame() && scene.Render(target.dc); },
        [&] {
            const std::unique_ptr<DicomImage> scaled(image.createScaledImage(0UL + kCopySide, 0UL + kCopySide, 1, 0));
            if (!scaled || !scaled->setWindow(kCtCentre, kCtWidth))
                return false;
            void* dib = nullptr;
            const unsigned long size = scaled->createWindowsDIB(dib, 0, 0, 24, 1, 1);
            benchmark::DoNotOptimize(dib);
            delete[] static_cast<std::uint8_t*>(dib);
            return size != 0;
        });
}

BENCHMARK(RenderViewToDibBesideTheRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyAndExportRenderBesideTheRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportRenderBesideDicomImage)->Unit(benchmark::kMicrosecond);

}
