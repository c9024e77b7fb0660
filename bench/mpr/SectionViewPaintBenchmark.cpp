// The full repaint of a 1024 x 1024 section view of the tests' CT volume (64 axial slices of
// 128 x 128, made from pydicom's CT_small.dcm), axial through the volume's centre and fitted to
// the view, the selected view of the active pane, with its whole drawer list and three section
// lines crossing it (the sagittal view's with a slab of 10 mm, hovered at a slab edge so that its
// band is filled, the coronal view's, and an upright oblique view's at 30 degrees to the
// sagittal), so that the two lines not hovered are gapped at their crossings; beside, in the same
// loop, the bare repaint of a bitmap view of the same size showing a frame of the same size
// (CT_small zoomed 8 times), through the same paint back-end. Target: a ratio of 1.5 or below.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/views/RepaintScene.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Volume_C.h"
#include "platform/controls/ControlClasses.h"
#include "platform/window/PaintFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/mpr/SectionPaneScene.h"
#include "tests/mpr/lines/SectionLineDrawScene.h"
#include "tests/mpr/lines/SectionLineScene.h"
#include "tests/mpr/views/SectionViewPaintScene.h"
#include "views/drawers/CDrawer.h"
#include "views/image/CImageView.h"
#include "workspace/segments/CSegment.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace sectionviewpaintbench {

constexpr int kSide = viewbench::kRepaintSide;
// The pane's 2 x 2 cells of about kSide each; the axial cell is then made exactly kSide.
constexpr int kPaneSide = 2 * kSide + 16;
constexpr double kSlabThickness = 10.0;
constexpr double kObliqueDegrees = 30.0;

// The predefined control classes, registered before the first window as the program's entry
// does (a test program's environment does it for the tests).
struct ControlClassesFirst {
    ControlClassesFirst() { platform::RegisterControlClasses(); }
};

// The tests' section-line views in a pane large enough for cells of 1024 pixels: the image view
// of cell 0 gives way to the oblique section view.
class PaintScene : private ControlClassesFirst, private mprtest::TrackerMakerFirst, public mprtest::SectionScene {
public:
    PaintScene() { failure = Build(); }
    ~PaintScene() override
    {
        mprtest::EndSectionPaneScene(area);
        qvtest::UseStandardHeadlessDisplay();
        state::MemberMaker<state::SectionLines>::Register(nullptr);
    }
    void TestBody() override {}

    // A repaint that returned before the drawers would also leave no update region: the
    // counting drawer, drawn after the view's own, tells a whole paint.
    bool Repaint()
    {
        const int before = paints;
        ::InvalidateRect(axial->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(axial->GetSafeHwnd());
        RECT left{};
        return ::GetUpdateRect(axial->GetSafeHwnd(), &left, FALSE) == FALSE && paints == before + 1;
    }

    std::string failure;
    CSectionView* axial = nullptr;
    int paints = 0;

private:
    std::string Build()
    {
        if (mpr::GetSectionLineTracker() == nullptr)
            return "the application state made no tracker";
        pane = mprtest::ShowFirstPane(area, kPaneSide, kPaneSide);
        if (pane == nullptr)
            return "no pane";
        frame.panes = {pane};
        segment = mprtest::ImageSegmentFor(frame, pane);
        if (segment == nullptr || !pane->SetGrid(0, 0) || !pane->SetGrid(2, 2))
            return "no image segment or grid";
        series = ImportCtVolume();
        if (!series)
            return "the CT volume did not load";
        mprtest::HoldImages(VolumeListOf(series), LocalStudies::OnDemandLoadStatus::Loaded);
        segment->SetImageSelection(ImageSelection(series), false, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
        CSectionView* oblique = Replace(0, mpr::kOrientationSagittal);
        axial = Replace(1, mpr::kOrientationAxial);
        CSectionView* sagittal = Replace(2, mpr::kOrientationSagittal);
        CSectionView* coronal = Replace(3, mpr::kOrientationCoronal);
        if (oblique == nullptr || axial == nullptr || sagittal == nullptr || coronal == nullptr)
            return "a section view could not be made";
        odm::Volume_C* volume = axial->GetSectionObject().GetVolumeObject();
        if (volume == nullptr || !volume->HasBounds())
            return "no volume";
        const double turn = kObliqueDegrees * std::acos(-1.0) / 180.0;
        oblique->SetPlaneWithDirections(
            zolib::Plane(volume->GetCenter(), zolib::Point3{std::cos(turn), std::sin(turn), 0.0}), true);
        CSegment* slabSegment = sagittal->GetSegment();
        if (slabSegment == nullptr)
            return "the sagittal view has no segment";
        slabSegment->SetSlab(1, kSlabThickness, false);
        mpr::SectionLineTracker* tracker = mpr::GetSectionLineTracker();
        tracker->SetSectionView(sagittal, false);
        // The active view draws a line's slab while the line is hovered: its band filled, as
        // with the pointer on an edge.
        mpr::SectionLine* slabLine = tracker->FindLine(&sagittal->GetSectionObject());
        if (slabLine == nullptr)
            return "the sagittal view has no line";
        slabLine->SetState(static_cast<std::int32_t>(mpr::SectionLinePart::SlabEdgePlus));

        // The axial cell at exactly the size of the baseline's view, active in the active pane.
        ::SetWindowPos(axial->GetSafeHwnd(), nullptr, 0, 0, kSide, kSide, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        axial->GetClientRect(&client);
        if (client.right != kSide || client.bottom != kSide)
            return "the axial view is not 1024 x 1024";
        (void)pane->SelectView(1);
        if (frame.GetActiveView() != static_cast<CBaseView*>(axial))
            return "the axial view is not the active view";
        ImageData::Graph* graph = axial->GetGraph(true);
        if (graph == nullptr)
            return "the axial view has no graph";
        if (!axial->AddDrawer(
                std::make_unique<mprtest::KindDrawer>(views::DrawerKind::Unknown, false, nullptr, &paints)))
            return "the view refused the counting drawer";
        qvtest::DrainQueue();
        if (!Repaint() || !graph->GetOutputFrame().IsValid())
            return "the axial view did not paint";
        qvtest::SaveWhenAsked(axial->GetSafeHwnd(), "section-view-paint-benchmark.png");
        // What the loop paints: a frame filling the view, the drawers and the three lines.
        if (graph->GetOutputWidth() != kSide || graph->GetOutputHeight() != kSide)
            return "the frame does not fill the view: " + std::to_string(graph->GetOutputWidth()) + " x " +
                   std::to_string(graph->GetOutputHeight());
        // The information container is the last drawer the view makes.
        if (axial->GetInformationContainer() == nullptr)
            return "the view made no drawers";
        for (CSectionView* owner : {oblique, sagittal, coronal}) {
            const mpr::SectionLine* line = tracker->FindLine(&owner->GetSectionObject());
            if (line == nullptr || !line->GetSegment(*axial, true, 0.0, false))
                return "a line does not cross the axial view";
        }
        double slab = -1.0;
        std::int32_t mode = 0;
        sagittal->GetSlabSettings(mode, slab);
        if (slab != kSlabThickness)
            return "the sagittal view has no slab";
        return {};
    }

    CSectionView* Replace(int cell, std::int32_t orientation)
    {
        auto* old = dynamic_cast<CBaseView*>(pane->GetView(cell));
        if (old == nullptr)
            return nullptr;
        CSectionView* view =
            ReplaceWithSectionView(old, odm::SeriesSubset(series), nullptr, nullptr, orientation, 0, 0, nullptr);
        if (view != nullptr)
            view->SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(view->GetSafeHwnd()), 0);
        return view;
    }

    // The lines are drawn through GDI+, which the program starts with itself.
    mprtest::GdiplusStarted gdiplus;
    // The segment services make and delete the frame's segment manager: they outlive the frame.
    mprtest::SectionPaneRegistration registered;
    viewstest::SegmentServicesScope segmentServices;
    mprtest::LinesFrame frame;
    workspacetest::ThreadFrame threadFrame{&frame};
    workspacetest::WorkingAreaWindow<> area{RECT{0, 0, kPaneSide, kPaneSide}};
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    importtest::SeriesPtr series;
};

void SectionViewRepaintBesideTheBareImageRepaint(benchmark::State& state)
{
    PaintScene scene;
    if (!scene.failure.empty()) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    viewbench::RepaintScene bare(scene.axial->GetRendererKind());
    if (!bare.IsReady() || bare.view->GetRendererKind() != scene.axial->GetRendererKind()) {
        state.SkipWithError("the CT_small view could not be painted through the section view's back-end");
        return;
    }
    QvBench::Alternate(
        state, "section_view", "image_view", [&] { return scene.Repaint(); }, [&] { return bare.Repaint(); });
}

BENCHMARK(SectionViewRepaintBesideTheBareImageRepaint)->Unit(benchmark::kMicrosecond);

}
