#pragma once
// A 1024 x 1024 bitmap view showing pydicom's CT_small.dcm (window 40/400, zoomed to fill the
// view, its frame computed and painted once) through the paint back-end it is asked for: the bare
// repaint the benchmarks of views measure others against, and the one StretchDIBits of the same
// output frame that such a repaint cannot do without.
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/PaintFunctions.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/bitmap/CtSmallScene.h"

#include <cstdint>
#include <memory>
#include <string>

namespace viewbench {

inline constexpr int kRepaintSide = 1024;

// 128 image pixels to 1024 view pixels.
class ZoomedView : public bitmapviewtest::BitmapViewStandIn {
public:
    double GetZoom() override { return 8; }
};

// The view over CT_small, painted once, with its graph's output at the view's size.
class RepaintScene {
public:
    explicit RepaintScene(int requestedKind)
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        if (!m_store.IsOpen())
            return;
        std::string reason;
        m_source = qvtest::MakeStoredSource(m_store, bitmapviewtest::CtSmallPath(), &reason);
        if (!m_source)
            return;
        view = std::make_unique<ZoomedView>();
        view->SetSource(m_source);
        view->SetWindowLevelField(bitmapviewtest::UserWindow(40, 400));
        view->SetRendererKind(requestedKind);
        if (!view->CreateEx(0, nullptr, L"CT_small", WS_POPUP | WS_VISIBLE, 0, 0, kRepaintSide, kRepaintSide, nullptr,
                            nullptr))
            return;
        graph = view->GetGraph(true);
        if (graph == nullptr)
            return;
        graph->SetWindowLevelPreset(bitmapviewtest::UserWindow(40, 400), view.get());
        // The frame must fill the view, or the two sides would not blit the same amount.
        if (!Repaint() || !graph->GetOutputFrame().IsValid() || graph->GetOutputWidth() != kRepaintSide ||
            graph->GetOutputHeight() != kRepaintSide)
            graph = nullptr;
    }

    bool IsReady() const { return graph != nullptr; }

    bool Repaint()
    {
        const int before = view->bitmapDraws;
        ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
        return view->bitmapDraws == before + 1;
    }

    // The bare blit of the same output frame onto `target`.
    bool StretchOnto(CDC& target)
    {
        const ImageData::FrameData frame = graph->GetOutputFrame();
        const BITMAPINFO256* info = graph->GetDisplayBitmapInfo(true);
        if (!frame.IsValid() || info == nullptr)
            return false;
        target.SetStretchBltMode(COLORONCOLOR);
        return ::StretchDIBits(target.GetSafeHdc(), 0, 0, kRepaintSide, kRepaintSide, 0, 0,
                               int(graph->GetOutputWidth()), int(graph->GetOutputHeight()), frame.pixels,
                               reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, SRCCOPY) != 0;
    }

    ImageDataTests::ScopedTestSettings settings;
    std::unique_ptr<ZoomedView> view;
    ImageData::Graph* graph = nullptr;

private:
    qvtest::TemporaryStore m_store;
    utility::intrusive_ptr<ImageData::DICOM> m_source;
};

}
