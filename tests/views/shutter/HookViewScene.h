#pragma once
// A bitmap view over a 100 x 100 phantom in a 200 x 200 top-level window of the headless screen
// (one view pixel per image pixel, the image centred, so normalised (u, v) lies at view pixel
// (50 + 100u, 50 + 100v)), the selected view of its pane, with the shutter services' stand-ins
// installed for the test and removed after.
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "tests/views/cursors/CursorScene.h"
#include "tests/views/shutter/ShutterServicesStandIn.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <memory>

namespace shuttertest {

// The bitmap view with a plane geometry of the test's and its label box and tooltip in sight.
class HookView : public bitmapviewtest::BitmapViewStandIn {
public:
    bool HasPlaneGeometry() override { return planeGeometry != nullptr; }
    // The action code is the frame's, so that the codes the view sets are the ones it answers.
    int GetActionCode(UINT flags, POINT point) override { return CBaseView::GetActionCode(flags, point); }
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    const ImagePlaneGeometry* GetImagePlaneGeometry() override { return planeGeometry; }
    CWnd* LabelBox() const { return m_labelBox.get(); }
    HWND TooltipWindow() const { return m_tooltipWindow; }
    IStructure* HoveredStructure() const { return m_hoveredStructure.get(); }
    // As pasting a region from the polygon clipboard leaves the view.
    void SetPastedRoi(bool pasted) { m_pastedRoi = pasted; }

    const ImagePlaneGeometry* planeGeometry = nullptr;
};

class HookViewScene : public ::testing::Test {
protected:
    static constexpr int kViewSize = 200;
    static constexpr int kImageSize = 100;

    void SetUp() override
    {
        ImageData::SetMemoryBudgets(std::uint64_t{64} << 20, std::uint64_t{64} << 20, std::uint64_t{64} << 20);
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_screen);
        platform::ResetInputState();
        auto services = std::make_unique<StandInViewServices>(tracker, label, journal);
        viewServices = services.get();
        m_viewNeighbours.emplace(std::move(services));
        auto standIn = std::make_unique<StandInStructures>(journal);
        structures = standIn.get();
        m_structureOverride.emplace(views::OverrideStructureServices(*standIn));
        m_structures = std::move(standIn);

        phantom = utility::intrusive_ptr<ImageDataTests::PhantomFrameSource>(
            new ImageDataTests::PhantomFrameSource(kImageSize, kImageSize, 8));
        phantom->AddUniformFrame(100);
        view = std::make_unique<HookView>();
        view->SetSource(phantom);
        view->UseFrame(&frame);
        ASSERT_TRUE(view->CreateEx(0, nullptr, L"bitmap view", WS_POPUP | WS_VISIBLE, 0, 0, kViewSize, kViewSize,
                                   nullptr, nullptr));
        ImageData::Graph* graph = view->GetGraph(true);
        ASSERT_NE(graph, nullptr);
        ASSERT_TRUE(graph->GetOutputFrame().IsValid());
        ASSERT_TRUE(geometry.SetFromPositionAndOrientation(kImageSize, kImageSize, 1, 1, zolib::Point3{0, 0, 0},
                                                           zolib::Point3{1, 0, 0}, zolib::Point3{0, 1, 0}));
    }
    void TearDown() override
    {
        if (view != nullptr && CBaseView::GetCurrentView() == view.get())
            view->LeaveCurrentView();
        pane.SetSegment(nullptr);
        if (view != nullptr)
            view->SetPane(nullptr);
        view.reset();
        m_structureOverride.reset();
        m_structures.reset();
        m_viewNeighbours.reset();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The view becomes the selected view of its pane; the pane has no window to lay its cell
    // out in, so the view is put back where it was.
    [[nodiscard]] bool SelectInPane()
    {
        view->SetPane(&pane);
        // Setting the pane looks for the frame among the pane's owners: the frame comes after.
        view->UseFrame(&frame);
        m_side = std::make_unique<cursortest::PaneSide>(*view);
        m_segment = std::make_unique<cursortest::SideSegment>(*m_side);
        pane.SetSegment(m_segment.get());
        if (!pane.SetGrid(1, 1) || !pane.SelectView(0))
            return false;
        return view->SetWindowPos(nullptr, 0, 0, kViewSize, kViewSize,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW) &&
               view->IsSelectedInPane();
    }

    // The frame's current action, as a tool command would choose it.
    void SetAction(int code) { frame.SetFrameViewMode(code); }

    // A client point of the view on the screen (the view's window lies at the origin).
    POINT ScreenOf(POINT client) const
    {
        ::ClientToScreen(view->GetSafeHwnd(), &client);
        return client;
    }

    TrackerAnswers tracker;
    LabelAnswers label;
    Journal journal;
    StandInViewServices* viewServices = nullptr;
    StandInStructures* structures = nullptr;
    ImagePlaneGeometry geometry{false};
    utility::intrusive_ptr<ImageDataTests::PhantomFrameSource> phantom;
    workspacetest::KindFrame frame{frames::kMainFrameKind};
    std::unique_ptr<HookView> view;
    CMultipleViewPane pane{1, 0};

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
    std::unique_ptr<StandInStructures> m_structures;
    std::optional<app::ServiceOverride<views::StructureServices>> m_structureOverride;
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    // The pane's cell holds the view through these, made with the view.
    std::unique_ptr<cursortest::PaneSide> m_side;
    std::unique_ptr<cursortest::SideSegment> m_segment;
};

}
