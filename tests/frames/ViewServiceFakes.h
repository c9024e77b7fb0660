#pragma once
// Fake views, segments and measurements for the frame's view services, with the services that
// answer from them, over the frames' fake panes and working areas. The views are the frames' fake
// image views; the frame only passes the other neighbours' objects through, so each of those fake
// objects stands behind the neighbour's pointer type by address.
#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakeImageView.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "tests/frames/fakes/FakeWorkingArea.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <type_traits>
#include <vector>

namespace viewfakes {

using framestest::As;

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using framestest::FakePane;
using framestest::FakeWorkingArea;

using Segment = framefakes::FakeSegment;

// A view of the tests: the frames' fake image view in a fake pane and segment, ending its
// measuring mode when asked to.
struct View : framestest::FakeImageView {
    View() { measuringModeEnds = true; }

    FakePane* pane = nullptr;
    Segment* segment = nullptr;
    int embeddedKind = 0;
    odm::SeriesSubset fusionBase; // the base series of a 3D view's fusion settings

    IFramePane* GetFramePane() override { return pane; }
    IFrameSegment* GetFrameSegment() override { return segment; }
    // No test sees the mask itself (the frames under test have no window to send it to), only
    // which view and mask were asked for.
    WPARAM GetPendingChangeMask(int which) override;
};

// The name the test gave a fake view, for the calls the fakes record.
inline std::string NameOf(IFrameView& view)
{
    return framestest::FakeOf(view).name;
}

// The fake view as the frames hold it.
inline IFrameView* Base(View& view)
{
    return As<IFrameView>(&view);
}

// The views as a pane's cells hold them, in order.
inline std::vector<IFrameView*> Cells(std::initializer_list<View*> views)
{
    std::vector<IFrameView*> cells;
    for (View* view : views)
        cells.push_back(As<IFrameView>(view));
    return cells;
}

// The names of the views (a pane's record), in order.
inline std::vector<std::string> Names(const std::vector<IFrameView*>& views)
{
    std::vector<std::string> names;
    for (IFrameView* view : views)
        names.push_back(view != nullptr ? NameOf(*view) : "-");
    return names;
}

// Lets the view show an image of the series (none: it shows nothing).
inline void Show(View& view, const SeriesPtr& series)
{
    view.series = series;
    view.image = nullptr;
    if (!series)
        return;
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.12.1");
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.110.1");
    view.image = Slice_C::Create(
        utility::intrusive_ptr<LocalStudies::IDicomObject>(new objectmodeltest::FakeDicomObject(data)), series);
}

struct Measurement {
    int kind = 0;
    std::vector<std::string> uids;
    bool allGroupLists = false;
    SeriesPtr groupSeries;
    int groups = 1;
    utility::intrusive_ptr<Study_C> study;
    bool visible = false;
    bool locked = false;
    int holds = 0; // handles the services gave out and that are not released yet
};

// A counted handle of the fake measurement, as the services hand one out: `holds` counts the
// handles not released yet.
inline std::shared_ptr<CMeasurement> HoldMeasurement(Measurement* measurement)
{
    ++measurement->holds;
    return {As<CMeasurement>(measurement), [measurement](CMeasurement*) { --measurement->holds; }};
}

// What the fakes answer and what they were asked.
struct World {
    std::vector<FakeWorkingArea*> areas; // handed out by CreateWorkingArea in turn
    std::size_t nextArea = 0;
    bool creatingInView = false;
    int currentTool = 0;
    int selections = 0;
    int shownInView = 0;
    int toolModeChanges = 0;
    BOOL cursorAnswer = TRUE;
    int managerToken = 0; // stands for the measurement manager
    // The frame's segment manager.
    framefakes::FakeSegmentManager segmentManager;
    // The generic commands and notifications.
    bool canStartValueRatio = false;
    Measurement* selectedMeasurement = nullptr; // of the image numbered selectedImage
    int selectedImage = 0;
    std::vector<std::string> measurementCalls; // "end", "delete"
    std::vector<std::string> maskQueries;      // "<view name> <mask number>"
    // Study closing and changed series.
    std::vector<std::string> embeddedClosed; // the view named to each CloseEmbeddedWorkingArea
    // Projection parameters and the base series of derived views.
    std::vector<int> keySelectionTypes; // the view type of each BuildKeySelection
    // Loading completion.
    int measurementRelinks = 0; // each RelinkMeasurements
};

World& TheWorld();

// The arrangement most of the main frame's command tests start from: the world's one working
// area holds one pane of the two views v1 and v2, v1 selected.
inline void ArrangeOnePaneOfTwoViews(FakeWorkingArea& area, FakePane& pane, View& v1, View& v2)
{
    area.panes = {&pane};
    TheWorld().areas = {&area};
    v1.pane = v2.pane = &pane;
    v1.name = "v1";
    v2.name = "v2";
    pane.views = Cells({&v1, &v2});
    pane.selected = 0;
}

// As a view takes a mode: with `reset` its frame's last mode is cleared, then the frame takes
// the mode.
inline void TakeViewMode(CGenericFrameWnd& frame, int mode, bool reset)
{
    if (reset)
        frame.SetLastViewMode(0);
    frame.SetFrameViewMode(mode);
}

class FakeViewBase : public ViewBaseStandIn {
public:
    BOOL RefreshCursorOfViewUnderMouse() override { return TheWorld().cursorAnswer; }
    std::shared_ptr<CImageSelection> BuildImageSelection(int, const SeriesPtr& series) override
    {
        return series ? std::shared_ptr<CImageSelection>(As<CImageSelection>(new int(0)),
                                                         [](CImageSelection* s) { delete As<int>(s); })
                      : nullptr;
    }
    bool CanShowSelectionInViewMode(int, const CImageSelection&) override { return true; }
    // As an image view: the stack the image lies in, the key with its first dimension open.
    odm::SeriesSubset BuildKeySelection(int viewType, const SeriesPtr& series,
                                        const std::vector<std::int32_t>& key) override
    {
        TheWorld().keySelectionTypes.push_back(viewType);
        std::vector<std::int32_t> stack = key;
        if (!stack.empty())
            stack[0] = -1;
        return series ? odm::SeriesSubset(series, std::move(stack)) : odm::SeriesSubset();
    }
    // A 3D view of these tests is a fake view by address.
    odm::SeriesSubset Get3DViewBaseSeries(C3DView& view) override
    {
        return static_cast<View*>(reinterpret_cast<framestest::FakeView*>(&view))->fusionBase;
    }
};

class FakeWorkingAreas : public WorkingAreaStandIn {
public:
    IFrameWorkingArea* CreateWorkingArea(int, int) override
    {
        World& world = TheWorld();
        return world.nextArea < world.areas.size() ? world.areas[world.nextArea++] : nullptr;
    }
    int GetEmbeddedKind(IFrameView& view) override { return As<View>(&view)->embeddedKind; }
    IFrameView* CloseEmbeddedWorkingArea(IFrameView& view) override
    {
        TheWorld().embeddedClosed.push_back(As<View>(&view)->name);
        return nullptr;
    }
};

class FakeMeasurementManager final : public MeasurementManagerStandIn {
public:
    void OnViewModeChanged(CToolsHandler&, int, int) override { ++TheWorld().toolModeChanges; }
    CMeasurementManager* GetMeasurementManager() override { return As<CMeasurementManager>(&TheWorld().managerToken); }
    bool IsCreatingInView(CMeasurementManager&, IFrameView&) override { return TheWorld().creatingInView; }
    int GetCurrentTool(CMeasurementManager&) override { return TheWorld().currentTool; }
    void SelectMeasurement(CMeasurementManager&, CMeasurement&) override { ++TheWorld().selections; }

    // The generic commands and notifications.
    bool CanStartValueRatio(CMeasurementManager&) override { return TheWorld().canStartValueRatio; }
    std::shared_ptr<CMeasurement> GetSelectedMeasurementOf(int imageNumber) override
    {
        Measurement* selected = TheWorld().selectedMeasurement;
        if (imageNumber != TheWorld().selectedImage || selected == nullptr)
            return nullptr;
        return HoldMeasurement(selected);
    }
    bool IsLocked(CMeasurement& measurement) override { return As<Measurement>(&measurement)->locked; }
    // A measurement deleted while nobody holds it is gone for the caller.
    void DeleteMeasurement(CMeasurementManager&, CMeasurement& measurement) override
    {
        TheWorld().measurementCalls.emplace_back(As<Measurement>(&measurement)->holds > 0 ? "delete" : "delete unheld");
    }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView*) override
    {
        TheWorld().measurementCalls.emplace_back("end");
    }
    // Loading completion.
    void RelinkMeasurements(CMeasurementManager&) override { ++TheWorld().measurementRelinks; }
};

class FakeMeasurementObjects final : public MeasurementObjectStandIn {
public:
    int GetKind(CMeasurement& m) override { return As<Measurement>(&m)->kind; }
    bool HasAllGroupImageLists(CMeasurement& m) override { return As<Measurement>(&m)->allGroupLists; }
    std::vector<std::string> GetReferencedUIDs(CMeasurement& m) override { return As<Measurement>(&m)->uids; }
    int GetGroupCount(CMeasurement& m) override { return As<Measurement>(&m)->groups; }
    SeriesPtr GetGroupSeries(CMeasurement& m, int) override { return As<Measurement>(&m)->groupSeries; }
    utility::intrusive_ptr<Study_C> GetStudy(CMeasurement& m) override { return As<Measurement>(&m)->study; }
    bool IsVisibleInView(CMeasurement& m, IFrameView&) override { return As<Measurement>(&m)->visible; }
    bool ShowInView(CMeasurement&, IFramePane&, IFrameView&) override
    {
        ++TheWorld().shownInView;
        return true;
    }
};

// Installs the fakes for one test and puts the stand-ins back after it.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;
};

// A frame of the given kind whose working areas are the world's areas (the first is its own,
// the others stand for embedded areas); no window is made.
class ViewTestFrame final : public CGenericFrameWnd {
public:
    explicit ViewTestFrame(int kind = frames::kMainFrameKind) : CGenericFrameWnd(0, 0), m_kind(kind) {}
    int GetFrameKind() const override { return m_kind; }
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded) override
    {
        CGenericFrameWnd::GetWorkingAreas(areas, includeEmbedded);
        if (includeEmbedded)
            areas.insert(areas.end(), extraAreas.begin(), extraAreas.end());
    }
    std::vector<IFrameWorkingArea*> extraAreas;

private:
    int m_kind;
};

}
