#pragma once
// The views the section-line tests look through: a working area's pane of 2 x 2 cells on the
// headless screen, in an image segment of the frame's segment manager, holding an image view of
// the CT fixture's axial images (cell 0) and section views of the fixture in axial (cell 1, the
// owner of the line under test), sagittal (cell 2) and coronal (cell 3) orientation, each pinned
// to an MPR segment of its own. The frame is the test thread's main window and names the area's
// panes as its own, so that the tracker's redraws reach them. The application state makes its
// section-line tracker through the sections' maker.
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFramePane.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesSubset.h"
#include "objectmodel/VoxelVolume.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/PaintFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/mpr/SectionPaneScene.h"
#include "tests/mpr/SectionScene.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "frames/neighbours/SectionViews.h"
#include "measurements/MeasurementNeighbours.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace mprtest {

// A section made by a test keeps a line in the tracker only while it lives: the line goes when
// the test's scope ends, however it ends (a failed assertion included). Declared after its
// section, so that it goes first.
class LineRemovedOnExit {
public:
    explicit LineRemovedOnExit(const mpr::CSection& section) : m_section(section) {}
    ~LineRemovedOnExit()
    {
        if (mpr::SectionLineTracker* tracker = mpr::GetSectionLineTracker())
            tracker->RemoveSection(&m_section);
    }
    LineRemovedOnExit(const LineRemovedOnExit&) = delete;
    LineRemovedOnExit& operator=(const LineRemovedOnExit&) = delete;

private:
    const mpr::CSection& m_section;
};

// A section view without a window: no client area and no plane geometry of its own, standing in
// for the owners and 3D views the tests make themselves.
class WindowlessSectionView final : public CSectionView {
public:
    WindowlessSectionView() : CSectionView(nullptr, 0, nullptr) {}
};

// The thread's main window: a frame whose panes are the scene's.
class LinesFrame final : public CGenericFrameWnd {
public:
    LinesFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    void GetPanes(std::vector<IFramePane*>& out) override { out = panes; }
    // The first of the panes with a selected view, as a frame finds it among its areas' panes.
    IFramePane* GetActivePane() override
    {
        for (IFramePane* pane : panes)
            if (pane != nullptr && pane->GetSelectedCellView() != nullptr)
                return pane;
        return nullptr;
    }
    std::vector<IFramePane*> panes;
};

// The tracker's maker registered before the application state is made (a base listed before
// the scene is built first).
struct TrackerMakerFirst {
    TrackerMakerFirst() { mpr::RegisterSectionLineTracker(); }
};

class SectionLineScene : private TrackerMakerFirst, public SectionScene {
protected:
    static constexpr int kImageCell = 0;
    static constexpr int kAxialCell = 1;
    static constexpr int kSagittalCell = 2;
    static constexpr int kCoronalCell = 3;

    void SetUp() override
    {
        ASSERT_NE(Tracker(), nullptr) << "the application state made no tracker";
        pane = ShowFirstPane(area, 400, 400);
        ASSERT_NE(pane, nullptr);
        frame.panes = {pane};
        segment = ImageSegmentFor(frame, pane);
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(pane->SetGrid(0, 0));
        ASSERT_TRUE(pane->SetGrid(2, 2));
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        HoldImages(VolumeListOf(series), LocalStudies::OnDemandLoadStatus::Loaded);
        segment->SetImageSelection(ImageSelection(series), false, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
        axial = Replace(kAxialCell, mpr::kOrientationAxial);
        sagittal = Replace(kSagittalCell, mpr::kOrientationSagittal);
        coronal = Replace(kCoronalCell, mpr::kOrientationCoronal);
        ASSERT_NE(axial, nullptr);
        ASSERT_NE(sagittal, nullptr);
        ASSERT_NE(coronal, nullptr);
        imageView = dynamic_cast<CImageView*>(pane->GetView(kImageCell));
        ASSERT_NE(imageView, nullptr);
        // The middle axial image, loaded already, in the image view.
        const auto images = VolumeListOf(series);
        ASSERT_TRUE(images);
        imageView->ShowObject(images->GetMiddle(), PackedPosition{0, 0}, 0);
        qvtest::DrainQueue();
    }
    void TearDown() override { EndSectionPaneScene(area); }
    ~SectionLineScene() override
    {
        qvtest::UseStandardHeadlessDisplay();
        state::MemberMaker<state::SectionLines>::Register(nullptr);
    }

    static mpr::SectionLineTracker* Tracker() { return mpr::GetSectionLineTracker(); }

    // A section view of the series in place of the cell's view, its section built.
    CSectionView* Replace(int cell, std::int32_t orientation, std::int32_t kind = 0)
    {
        auto* old = dynamic_cast<CBaseView*>(pane->GetView(cell));
        if (old == nullptr)
            return nullptr;
        CSectionView* view =
            ReplaceWithSectionView(old, odm::SeriesSubset(series), nullptr, nullptr, orientation, kind, 0, nullptr);
        if (view == nullptr)
            return nullptr;
        view->SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(view->GetSafeHwnd()), 0);
        return view;
    }

    // The eight corners of the volume's box as the axial view's section holds them.
    std::array<zolib::Point3, 8> BoxCorners()
    {
        std::array<zolib::Point3, 8> corners{};
        odm::VoxelVolume* volume = axial->GetSectionObject().GetVolume();
        EXPECT_NE(volume, nullptr);
        if (volume != nullptr)
            for (int corner = 0; corner < 8; ++corner)
                corners[static_cast<std::size_t>(corner)] = volume->GetCorner(corner);
        return corners;
    }

    // A patient point in a view's image coordinates (the units of its shown frame), and an image
    // point back in patient space, through the view's own mappings.
    static zolib::Point2 ToImage(CBitmapView& view, const zolib::Point3& point)
    {
        return view.NormalizedToImage(view.GetPlaneGeometry()->PatientToImage(point));
    }
    static zolib::Point3 ToPatient(CBitmapView& view, const zolib::Point2& point)
    {
        return view.GetPlaneGeometry()->ImageToPatient(view.ImageToNormalized(point));
    }

    // Nothing left to paint in any view of the pane, so that what a registration redraws shows.
    void Settle()
    {
        for (CBaseView* view : Views()) {
            ::UpdateWindow(view->GetSafeHwnd());
            ::ValidateRect(view->GetSafeHwnd(), nullptr);
        }
    }
    std::vector<CBaseView*> Views() { return {imageView, axial, sagittal, coronal}; }

    // The segment services make and delete the frame's segment manager: they outlive the frame.
    SectionPaneRegistration registered;
    viewstest::SegmentServicesScope segmentServices;
    LinesFrame frame;
    workspacetest::ThreadFrame threadFrame{&frame};
    workspacetest::WorkingAreaWindow<> area{RECT{0, 0, 400, 400}};
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    importtest::SeriesPtr series;
    CImageView* imageView = nullptr;
    CSectionView* axial = nullptr;
    CSectionView* sagittal = nullptr;
    CSectionView* coronal = nullptr;
};

}
