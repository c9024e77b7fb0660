#pragma once
// The scene of the contour-tool tests: the image-view input scene with a phantom of known grey
// values stored as a copy of CT_small (written with DCMTK, shown one image pixel to four view
// pixels), an image view that draws on a plane and lets the tests read the contour tools' state,
// stand-ins of the structure handler and of the frame's tools that record what they are handed,
// and input delivered as the display host reports it, with the class library's pre-translation.
#include "core/geometry/RegionGrowing_C.h"
#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadStatus.h"
#include "tests/MessageQueue.h"
#include "tests/views/StandInHandle.h"
#include "tests/views/imageinput/ImageInputScene.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/base/ViewMouseHooks.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace contourtest {

using imageviewtest::ImagePtr;

// The phantom: 128 x 128 stored values that the window 128 / 256 shows as themselves, in
// vertical bands of 16 columns (the first band 32 wide): 10, 0, 30, 31, 250, 240, 239. The top
// row of the band of 31 holds 200.
inline constexpr int kPhantomSize = 128;
inline std::uint16_t PhantomValue(int x, int y)
{
    if (x < 32)
        return 10;
    if (x < 48)
        return 0;
    if (x < 64)
        return 30;
    if (x < 80)
        return y == 0 ? 200 : 31;
    if (x < 96)
        return 250;
    if (x < 112)
        return 240;
    return 239;
}

// One image pixel is four view pixels; band edges in view pixels.
inline constexpr int kViewPerPixel = 4;

// The pixels of the phantom's 4-connected region around (x, y) within [low, high].
inline int RegionSize(int seedX, int seedY, int low, int high)
{
    std::vector<char> seen(static_cast<std::size_t>(kPhantomSize) * kPhantomSize, 0);
    std::vector<std::pair<int, int>> stack{{seedX, seedY}};
    int size = 0;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (x < 0 || y < 0 || x >= kPhantomSize || y >= kPhantomSize)
            continue;
        char& mark = seen[static_cast<std::size_t>(y) * kPhantomSize + x];
        const int value = PhantomValue(x, y);
        if (mark != 0 || value < low || value > high)
            continue;
        mark = 1;
        ++size;
        stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return size;
}

// What the structure handler and the frame's tools were handed.
struct Handed {
    struct Contour {
        int points = 0;
        int mode = -1;
    };
    std::vector<Contour> contours;
    std::vector<POINT> brushReleases;
    // The set pixels of each wand region handed over.
    std::vector<int> wandRegions;
    bool takesWandRegion = true;
};

class RecordingTools final : public viewstest::ViewNeighbours {
public:
    explicit RecordingTools(Handed& handed) : m_handed(handed) {}
    void AddContourToCurrentStructure(const zolib::Polygon& polygon, const ImagePlaneGeometry&, int mode) override
    {
        m_handed.contours.push_back({polygon.GetSize(), mode});
    }
    CMouseTool* GetRoiBrushTool(CToolsHandler&) override { return Brush(); }
    bool ActivateToolExclusively(CMouseTool* tool) override { return tool == Brush(); }
    void ReleaseRoiBrushTool(CMouseTool*, CBaseView&, POINT point) override { m_handed.brushReleases.push_back(point); }
    bool TakeMagicWandRegion(CBaseView&, const BYTE* mask, int width, int height) override
    {
        int set = 0;
        for (int i = 0; i < width * height; ++i)
            set += mask[i] != 0 ? 1 : 0;
        m_handed.wandRegions.push_back(set);
        return m_handed.takesWandRegion;
    }

private:
    CMouseTool* Brush() { return viewstest::StandInHandle<CMouseTool>(&m_brush); }

    Handed& m_handed;
    int m_brush = 0;
};

// The image view on a plane, with the contour tools' state readable.
class ContourView : public imageinputtest::InputView {
public:
    bool HasPlaneGeometry() override { return hasPlane; }
    const ImagePlaneGeometry* GetPlaneGeometry() override { return hasPlane ? &m_plane : nullptr; }

    const zolib::Polygon& Contour() const { return m_editedContour; }
    const zolib::Polygon& Path() const { return m_liveWirePath; }
    std::size_t UndoSteps() const { return m_contourUndo.size(); }
    const zolib::RegionGrowing_C* WandRegion() const { return m_wandRegion.get(); }
    const std::vector<double>& CostGrid() const { return m_costGrid; }
    int CostGridWidth() const { return m_costGridWidth; }
    int CostGridHeight() const { return m_costGridHeight; }
    ImageData::Graph* LiveWireGraph() const { return m_liveWireGraph.get(); }
    ImageData::Graph* WandGraph() const { return m_wandGraph.get(); }
    bool ActionInProgress() const { return m_actionInProgress; }

    bool hasPlane = true;

private:
    ImagePlaneGeometry m_plane{true};
};

class ContourScene : public imageinputtest::ImageInputScene {
protected:
    ContourScene() { m_viewNeighbours.emplace(std::make_unique<RecordingTools>(handed)); }
    ~ContourScene() override
    {
        if (m_routing) {
            // Teardown: a failed removal has no one left to report to.
            (void)InstallViewMouseHooks(false);
            contours->LeaveCurrentView();
            platform::ResetInputState();
        }
        if (contours != nullptr && ::IsWindow(contours->GetSafeHwnd()) != FALSE)
            contours->DestroyWindow();
        contours.reset();
        m_viewNeighbours.reset();
    }

    // A copy of CT_small whose 128 x 128 stored values `value` gives, shown as themselves by
    // the window 128 / 256; null when a step failed.
    ImagePtr ImportPhantom(const std::function<std::uint16_t(int, int)>& value)
    {
        const std::vector<ImagePtr> copies = ImportCopies("CT_small.dcm", 1, [&value](DcmDataset& data) {
            std::vector<Uint16> pixels(static_cast<std::size_t>(kPhantomSize) * kPhantomSize);
            for (int y = 0; y < kPhantomSize; ++y)
                for (int x = 0; x < kPhantomSize; ++x)
                    pixels[static_cast<std::size_t>(y) * kPhantomSize + x] = value(x, y);
            data.putAndInsertUint16(DCM_PixelRepresentation, 0);
            // CT_small pads with the signed value -2000, which unsigned samples cannot hold: with
            // the modality's air suppression it would turn every value of the phantom black.
            data.findAndDeleteElement(DCM_PixelPaddingValue);
            data.putAndInsertString(DCM_RescaleIntercept, "0");
            data.putAndInsertString(DCM_RescaleSlope, "1");
            data.putAndInsertString(DCM_WindowCenter, "128");
            data.putAndInsertString(DCM_WindowWidth, "256");
            data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        });
        return copies.size() == 1 ? copies.front() : nullptr;
    }

    // The phantom stored and shown in the contour view, which takes the input of the display host.
    void SetUp() override
    {
        phantom = ImportPhantom(PhantomValue);
        ASSERT_TRUE(phantom);
        inputPane = std::make_unique<imageinputtest::SelectingPane>(0);
        ASSERT_TRUE(
            inputPane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, &host.window, 2));
        contours = std::make_unique<ContourView>();
        ASSERT_TRUE(contours->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                     inputPane.get(), CImageView::kImageViewControlId));
        contours->SetPane(inputPane.get());
        contours->UseFrame(&stepFrame);
        side = std::make_unique<createtest::ViewSide>(*contours);
        inputPane->selected = side.get();
        contours->ShowObject(At(phantom), 0, false, false);
        ASSERT_TRUE(contours->GetCurrentImage());
        ASSERT_NE(contours->GetGraph(true), nullptr);
        ASSERT_EQ(InstallViewMouseHooks(true), S_OK);
        m_routing = true;
        contours->SetCurrentView();
        contours->SetFocus();
        ASSERT_TRUE(WaitUntilLoaded());
    }

    // The tools start once the view's loader reports its image loaded; false after ten seconds.
    [[nodiscard]] bool WaitUntilLoaded()
    {
        return qvtest::PumpUntil([this] {
            Pump();
            return contours->GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
        });
    }

    // Input at client points of the view, with the keys held as the display host reports them.
    void Deliver(platform::InputKind kind, POINT client, platform::MouseButton button = platform::MouseButton::None)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = client;
        ::ClientToScreen(contours->GetSafeHwnd(), &record.point);
        record.button = button;
        record.time = ++m_time;
        m_lastScreenPoint = record.point;
        EXPECT_TRUE(platform::DeliverInput(record));
        Pump();
    }
    void Move(POINT client) { Deliver(platform::InputKind::MouseMove, client); }
    void Press(POINT client)
    {
        Move(client);
        Deliver(platform::InputKind::ButtonDown, client, platform::MouseButton::Left);
    }
    void Release(POINT client) { Deliver(platform::InputKind::ButtonUp, client, platform::MouseButton::Left); }
    void Click(POINT client)
    {
        Press(client);
        Release(client);
    }
    // A click of the polygon or the live wire. Between clicks those tools wait in their own
    // code, to which the base view's handling of the lost capture returns their drag code; the
    // base here keeps the drag code, so the click returns it as the base would.
    void ClickAndWait(POINT client)
    {
        Click(client);
        // Released, the click leaves the tool in its own code for the moves and the next click.
        EXPECT_NE(Mode(), frames::VM_ACTIVE_ROI_POLYGON);
        EXPECT_NE(Mode(), frames::VM_ACTIVE_ROI_SNAKE);
    }
    void Key(UINT virtualKey)
    {
        for (const bool down : {true, false}) {
            platform::InputRecord record;
            record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
            record.virtualKey = virtualKey;
            record.point = m_lastScreenPoint;
            record.time = ++m_time;
            EXPECT_TRUE(platform::DeliverInput(record));
            Pump();
        }
    }

    // Esc as the application's keyboard hook hands a key held alone to the views (notification
    // 15), which this scene does not install.
    void Escape() { contours->OnKeyNotification(VK_ESCAPE, 0); }

    // The thread's messages, each offered to the windows' pre-translation first.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(nullptr, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // The set pixels of the wand's region; -1 without region.
    int WandPixels() const
    {
        const zolib::RegionGrowing_C* region = contours->WandRegion();
        if (region == nullptr)
            return -1;
        const zolib::Bitmap& mask = region->GetRegion();
        int set = 0;
        for (int i = 0; i < mask.GetWidth() * mask.GetHeight(); ++i)
            set += mask.GetPixels()[i] != 0 ? 1 : 0;
        return set;
    }

    Handed handed;
    ImagePtr phantom;
    std::unique_ptr<ContourView> contours;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
    bool m_routing = false;
    DWORD m_time = 1000;
    POINT m_lastScreenPoint{0, 0};
};

}
