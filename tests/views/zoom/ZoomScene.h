#pragma once
// A bitmap view of the test's phantom that answers its own zoom, the pixel size and spacing the
// test gives, and the frame the test gives; a frame with a right-size zoom of the test's; and the
// monitor calibration of the test, in place of the application state's monitors.
#include "frames/generic/CGenericFrameWnd.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace zoomtest {

// The pixel size of every monitor in millimetres; 0 while none is calibrated.
inline double g_monitorPixelSize = 0;

class ZoomView final : public bitmapviewtest::BitmapViewStandIn {
public:
    // The test's calibration in place of the application state's monitors.
    bool GetMonitorPixelSize(const RECT&, double& size) override
    {
        size = g_monitorPixelSize;
        return g_monitorPixelSize > 0;
    }
    // The view's own zoom rules, not the stand-in's field.
    double GetZoom() override { return CBitmapView::GetZoom(); }
    // As the image view answers: the size and spacing as shown, exchanged for a quarter turn.
    bool GetPixelSize(SIZE& size, zolib::Point2& spacing) override
    {
        size = pixelSize;
        spacing = pixelSpacing;
        if ((m_processing.orientation & 2) != 0) {
            std::swap(size.cx, size.cy);
            std::swap(spacing.x, spacing.y);
        }
        return pixelSize.cx > 0 && pixelSize.cy > 0;
    }
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    double MinimumZoom() const { return m_minimumZoom; }
    double Magnification() const { return m_magnification; }
    double ZoomAtDragStart() const { return m_zoomAtDragStart; }
    zolib::Point2 PanAtDragStart() const { return m_panAtDragStart; }

    SIZE pixelSize{0, 0};
    zolib::Point2 pixelSpacing;
};

// A frame object without a window or content: only its right-size zoom is asked.
class RightSizeFrame final : public CGenericFrameWnd {
public:
    RightSizeFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return 1; }
    int CreateFrameContent(CREATESTRUCTW*) override { return 0; }
    double GetRightSizeZoom() override { return rightSizeZoom; }

    double rightSizeZoom = 0;

protected:
    void PostNcDestroy() override {}
};

// Every monitor the zoom views ask has the test's pixel size (none: not calibrated) while the
// object lives.
class ScopedCalibration {
public:
    explicit ScopedCalibration(double pixelSize) { g_monitorPixelSize = pixelSize; }
    ~ScopedCalibration() { g_monitorPixelSize = 0; }
    ScopedCalibration(const ScopedCalibration&) = delete;
    ScopedCalibration& operator=(const ScopedCalibration&) = delete;
};

// A zoom view of `clientWidth` x `clientHeight` over a uniform 8-bit phantom, its graph built at
// zoom 1 and computed once.
class ZoomScene : public bitmapviewtest::BitmapViewScene {
protected:
    void MakeZoomView(int clientWidth, int clientHeight, std::uint32_t imageWidth, std::uint32_t imageHeight)
    {
        phantom = utility::intrusive_ptr<ImageDataTests::PhantomFrameSource>(
            new ImageDataTests::PhantomFrameSource(imageWidth, imageHeight, 8));
        phantom->AddUniformFrame(100);
        auto made = std::make_unique<ZoomView>();
        zoomView = made.get();
        zoomView->SetSource(phantom);
        zoomView->pixelSize = SIZE{static_cast<LONG>(imageWidth), static_cast<LONG>(imageHeight)};
        view = std::move(made);
        ASSERT_TRUE(view->CreateEx(0, nullptr, L"zoom view", WS_POPUP | WS_VISIBLE, 0, 0, clientWidth, clientHeight,
                                   nullptr, nullptr));
        ComputedGraph();
    }
    void TearDown() override
    {
        zoomView = nullptr;
        BitmapViewScene::TearDown();
    }

    ZoomView* zoomView = nullptr;
};

}
