#pragma once
// A bitmap view as the derived views make one: it builds its graph over a source the test gives
// (a phantom of known values, or a stored DICOM object), draws that graph's output with
// BlitBitmap on the background colour, and answers the action code, the point-selection cursor
// and the rotation switch with fields the test sets. The fixture shows it as a top-level
// window of the headless screen and gives the settings a test stores back afterwards.
#include "core/geometry/Point3.h"
#include "core/geometry/RegionGrowing_C.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/mfc/core/CDC.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/settings/CachedSetting.h"
#include "tests/imagedata/PhantomFrameSource.h"
#include "views/bitmap/CBitmapView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bitmapviewtest {

class BitmapViewStandIn : public CBitmapView {
public:
    ~BitmapViewStandIn() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
        m_graph = nullptr;
    }

    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }

    ImageData::Graph* CreateGraph() override
    {
        if (!m_dataSource)
            return nullptr;
        ownedGraph = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(*this));
        return ownedGraph.get();
    }

    // The graph's output at the zoom/pan stage's origin, on the background colour.
    HRESULT DrawBitmap(CDC* dc) override
    {
        ++bitmapDraws;
        RECT client{};
        GetClientRect(&client);
        dc->FillSolidRect(&client, GetBackgroundColor());
        ImageData::Graph* graph = GetGraph(true);
        if (graph == nullptr)
            return E_FAIL;
        const ImageData::FrameData frame = graph->GetOutputFrame();
        const BITMAPINFO256* info = graph->GetDisplayBitmapInfo(true);
        if (!frame.IsValid() || info == nullptr)
            return E_FAIL;
        bitmapRect.left = static_cast<LONG>(graph->GetStageOffsetX(0));
        bitmapRect.top = static_cast<LONG>(graph->GetStageOffsetY(0));
        bitmapRect.right = bitmapRect.left + static_cast<LONG>(graph->GetOutputWidth());
        bitmapRect.bottom = bitmapRect.top + static_cast<LONG>(graph->GetOutputHeight());
        if (!BlitBitmap(dc, bitmapRect.left, bitmapRect.top, bitmapRect.right - bitmapRect.left,
                        bitmapRect.bottom - bitmapRect.top, reinterpret_cast<const BITMAPINFO*>(info), frame.pixels))
            return E_FAIL;
        return S_OK;
    }

    // The test's windows are absolute already: nothing to resolve.
    bool ResolveWindowLevelPreset(ImageData::WindowLevelPreset& /*preset*/) override { return true; }
    int GetActionCode(UINT /*flags*/, POINT /*point*/) override { return actionCode; }
    PointSelectionCursor GetPointSelectionCursor() override { return cursor; }
    void GetSelectedPoint(zolib::Point3& point) override { point = selectedPoint; }
    bool IsRotationOn() override { return rotationOn; }
    // 0 shows the image at one view pixel per image pixel (fit mode); other values zoom.
    double GetZoom() override { return zoom; }

    void SetSource(utility::intrusive_ptr<ImageData::Source> source) { m_dataSource = std::move(source); }
    void ForgetGraph() { m_graph = nullptr; }
    void SetManualShutterFields(int type, zolib::Point2 first, zolib::Point2 second)
    {
        m_manualShutterType = type;
        m_shutterCorner1 = first;
        m_shutterCorner2 = second;
    }
    void SetWindowLevelField(const ImageData::WindowLevelPreset& preset) { m_windowLevel = preset; }
    void SetOrientation(std::int32_t code) { m_processing.SetOrientation(&code, false, true); }
    void SetAlignmentField(std::uint32_t alignment)
    {
        m_alignment = alignment;
        ComputeAnchors();
    }
    zolib::Polygon& EditedContour() { return m_editedContour; }
    zolib::Polygon& LiveWirePath() { return m_liveWirePath; }
    void SetWandRegion(std::unique_ptr<zolib::RegionGrowing_C> region) { m_wandRegion = std::move(region); }

    utility::intrusive_ptr<ImageData::Graph> ownedGraph;
    int actionCode = 0;
    PointSelectionCursor cursor;
    zolib::Point3 selectedPoint;
    bool rotationOn = false;
    double zoom = 0;
    RECT bitmapRect{};
    int bitmapDraws = 0;
};

using settingstest::StoredSetting;

// A bitmap view over an 8-bit phantom of one value, shown as a top-level window of the headless
// screen in fit mode (one image pixel per view pixel, centred).
class BitmapViewScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImageData::SetMemoryBudgets(std::uint64_t{64} << 20, std::uint64_t{64} << 20, std::uint64_t{64} << 20);
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_screen);
    }
    void TearDown() override
    {
        view.reset();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The view of `clientWidth` x `clientHeight` over a phantom of `imageWidth` x `imageHeight`
    // holding `value`; its graph computed once, so that the image's place in the view is known.
    void MakeView(int clientWidth, int clientHeight, std::uint32_t imageWidth, std::uint32_t imageHeight,
                  std::uint32_t value = 100)
    {
        phantom = utility::intrusive_ptr<ImageDataTests::PhantomFrameSource>(
            new ImageDataTests::PhantomFrameSource(imageWidth, imageHeight, 8));
        phantom->AddUniformFrame(value);
        MakeViewOver(phantom, clientWidth, clientHeight);
    }

    void MakeViewOver(utility::intrusive_ptr<ImageData::Source> source, int clientWidth, int clientHeight)
    {
        view = std::make_unique<BitmapViewStandIn>();
        view->SetSource(std::move(source));
        ASSERT_TRUE(view->CreateEx(0, nullptr, L"bitmap view", WS_POPUP | WS_VISIBLE, 0, 0, clientWidth, clientHeight,
                                   nullptr, nullptr));
    }

    // Builds the graph and computes its output, which places the frame in the view.
    ImageData::Graph& ComputedGraph()
    {
        ImageData::Graph* graph = view->GetGraph(true);
        EXPECT_NE(graph, nullptr);
        EXPECT_TRUE(graph->GetOutputFrame().IsValid());
        return *graph;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    utility::intrusive_ptr<ImageDataTests::PhantomFrameSource> phantom;
    std::unique_ptr<BitmapViewStandIn> view;
};

}
