#pragma once
// The scene of the section views' depth tests: a working area's pane on the headless screen in a
// segment of the frame's segment manager, with the views' and the section views' services
// registered. The frame is the test thread's main window (it never gets a window of its own) and
// records every step command before it hands it on to its segment manager. The scene sits on any
// import fixture that brings the series to show.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/SectionViews.h"
#include "dicom/OnDemandLoadStatus.h"
#include "measurements/MeasurementNeighbours.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/InputRecord.h"
#include "studies/StudyContainers.h"
#include "tests/HeadlessScreen.h"
#include "tests/frames/FrameFakes.h"
#include "tests/frames/fakes/FakeStructures.h"
#include "tests/MessageQueue.h"
#include "tests/mpr/SectionPaneScene.h"
#include "tests/mpr/SectionScene.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Options.h"
#include "views/neighbours/Sections.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace mprtest {

// One step command as the frame received it.
struct FrameStep {
    int count = 0;
    int unit = 0;
    int kind = 0;
    bool operator==(const FrameStep&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FrameStep& step)
{
    return out << "{" << step.count << ", " << step.unit << ", " << step.kind << "}";
}

// The wheel message's parameters: the key flags in the low word, the signed delta in the high
// word; a screen point the views do not read.
inline WPARAM WheelParameter(UINT keys, int delta)
{
    return (static_cast<WPARAM>(static_cast<std::uint16_t>(static_cast<std::int16_t>(delta))) << 16) | (keys & 0xFFFF);
}
inline constexpr LPARAM kWheelScreenPoint = (100 << 16) | 100;

class SteppingFrame final : public CGenericFrameWnd {
public:
    SteppingFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    void ScrollImages(int delta, int second, int third) override
    {
        steps.push_back({delta, second, third});
        CGenericFrameWnd::ScrollImages(delta, second, third);
    }
    std::vector<FrameStep> steps;
};

// The measurement manager: the planes it was told of, and how often it updated its cursor.
class PlaneChanges final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override { return &m_manager; }
    void OnViewPlaneChanged(CMeasurementManager&, IFrameView& view, const zolib::Plane& plane) override
    {
        views.push_back(&view);
        planes.push_back(plane);
    }
    void UpdateCursorState(CMeasurementManager&, IFrameView&) override { ++cursorUpdates; }
    std::vector<IFrameView*> views;
    std::vector<zolib::Plane> planes;
    int cursorUpdates = 0;

private:
    // The frames' empty manager: the stand-in only records, the view only hands it on.
    CMeasurementManager m_manager;
};

class CountedWheel final : public views::OptionsServices {
public:
    void MarkWheelUsed() override { ++marks; }
    int marks = 0;
};

template <class Base>
class SectionViewDepthScene : public Base {
protected:
    void SetUp() override
    {
        pane = ShowFirstPane(area, 400, 300);
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(ImageSegmentFor(frame, pane), nullptr);
        // The cell's view is made anew by the segment.
        ASSERT_TRUE(pane->SetGrid(0, 0));
        ASSERT_TRUE(pane->SetGrid(1, 1));
        ASSERT_TRUE(pane->SelectView(0));
    }
    void TearDown() override { EndSectionPaneScene(area, m_madeOutsideCells); }
    ~SectionViewDepthScene() override { qvtest::UseStandardHeadlessDisplay(); }

    // The series' objects are in; the view hears it at the tick of its load-completion timer.
    static void CompleteLoad(CSectionView& view, const importtest::SeriesPtr& series)
    {
        HoldImages(series->GetGeometricImageList(), LocalStudies::OnDemandLoadStatus::Loaded);
        view.SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(view.GetSafeHwnd()), 0);
    }

    // A section view of the selection in place of the cell's image view, loaded and computed:
    // the pane's selected view.
    CSectionView* ShownInCell(const odm::SeriesSubset& selection, std::int32_t orientation = mpr::kOrientationAxial)
    {
        auto* old = dynamic_cast<CImageView*>(pane->GetView(0));
        if (old == nullptr)
            return nullptr;
        CSectionView* view = ReplaceWithSectionView(old, selection, nullptr, nullptr, orientation, 0, 0, nullptr);
        if (view != nullptr)
            CompleteLoad(*view, selection.series);
        return view;
    }

    // A section view of the series made for the pane (the scene's own by default) outside its
    // cells, loaded and computed.
    CSectionView* Beside(const importtest::SeriesPtr& series, std::int32_t orientation = mpr::kOrientationAxial,
                         CMultipleViewPane* in = nullptr)
    {
        CSectionView* view = CreateSectionView(in != nullptr ? in : pane, odm::SeriesSubset(series), 0, nullptr);
        if (view == nullptr)
            return nullptr;
        m_madeOutsideCells.push_back(view->GetSafeHwnd());
        CompleteLoad(*view, series);
        view->SetStandardOrientation(orientation, true);
        return view;
    }

    // The Alt key pressed or let go at `time` through the headless input, and what it sends
    // handled; false when the input refused it.
    static bool DeliverAlt(platform::InputKind kind, DWORD time)
    {
        platform::InputRecord alt;
        alt.kind = kind;
        alt.virtualKey = VK_MENU;
        alt.time = time;
        const bool delivered = platform::DeliverInput(alt);
        qvtest::DrainQueue();
        return delivered;
    }

    // A wheel message as the view gets it: key flags, signed delta; the answer.
    static LRESULT Wheel(CSectionView& view, int delta, UINT keys = 0)
    {
        return view.SendMessage(WM_MOUSEWHEEL, WheelParameter(keys, delta), kWheelScreenPoint);
    }

    // The segment services make and delete the frame's segment manager: they outlive the frame.
    SectionPaneRegistration registered;
    viewstest::SegmentServicesScope segmentServices;
    SteppingFrame frame;
    workspacetest::ThreadFrame threadFrame{&frame};
    workspacetest::WorkingAreaWindow<> area{RECT{0, 0, 400, 300}};
    CMultipleViewPane* pane = nullptr;

private:
    std::vector<HWND> m_madeOutsideCells;
};

}
