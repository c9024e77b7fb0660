#pragma once
// Fake views, panes, segments, working areas and measurements for the frame's view services,
// with the services that answer from them. The views are the frames' fake image views; the frame
// only passes the other neighbours' objects through, so each of those fake objects stands behind
// the neighbour's pointer type by address.
#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakeImageView.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace viewfakes {

using framestest::As;

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

struct Pane;
struct Segment;

// A view of the tests: the frames' fake image view in a fake pane and segment, ending its
// measuring mode when asked to.
struct View : framestest::FakeImageView {
    View() { measuringModeEnds = true; }

    Pane* pane = nullptr;
    Segment* segment = nullptr;
    int embeddedKind = 0;
    odm::SeriesSubset fusionBase; // the base series of a 3D view's fusion settings

    CMultipleViewPane* GetFramePane() override { return As<CMultipleViewPane>(pane); }
    CSegment* GetFrameSegment() override { return As<CSegment>(segment); }
    // No test sees the mask itself (the frames under test have no window to send it to), only
    // which view and mask were asked for.
    WPARAM GetPendingChangeMask(int which) override;
};

// The name the test gave a fake view, for the calls the fakes record.
inline std::string NameOf(IFrameView& view)
{
    return framestest::FakeOf(view).name;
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

struct Pane {
    std::vector<View*> views;
    int selected = -1;
    std::vector<std::string> shown; // "view" for each ShowObjectInView
    std::vector<int> cleared;       // the cell of each ClearView
    int redraws = 0;                // RedrawViews
    std::vector<std::string> released; // the study UID of each ReleaseStudy ("" for all)
};

struct Segment {
    bool linkedPair = false;
    View* viewAtOrAfter = nullptr;
    SeriesPtr current;
    bool registered = true;
    int selectionsShown = 0;
    int staleMarks = 0;
    bool keyObjects = false;
    std::string study; // the UID of the study the segment shows
};

struct Area {
    std::vector<Pane*> panes;
    int kind = 0; // 2: the inner area of an embedded working area
};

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
    std::vector<Area*> areas; // handed out by CreateWorkingArea in turn
    std::size_t nextArea = 0;
    bool creatingInView = false;
    int currentTool = 0;
    int selections = 0;
    int shownInView = 0;
    int toolModeChanges = 0;
    BOOL cursorAnswer = TRUE;
    int managerToken = 0; // stands for the measurement manager
    int segmentManagerToken = 0;
    // The generic commands and notifications.
    std::vector<bool> registrationChanges;
    std::vector<SeriesPtr> splitSeries;
    std::vector<std::pair<std::string, SeriesPtr>> seriesShown; // view name, series
    std::vector<std::pair<std::string, int>> fusedSeriesSet;    // view name, layer
    std::vector<bool> seriesShownKeeping;                       // the keep flag of each in seriesShown
    std::vector<SeriesPtr> fusedSeriesGiven;                    // the series of each in fusedSeriesSet
    bool canStartValueRatio = false;
    Measurement* selectedMeasurement = nullptr; // of the image numbered selectedImage
    int selectedImage = 0;
    std::vector<std::string> measurementCalls; // "end", "delete"
    std::vector<std::string> maskQueries;      // "<view name> <mask number>"
    // Study closing and changed series.
    std::vector<std::string> segmentReleases; // the UID of each segment manager's ReleaseStudy
    std::vector<std::string> embeddedClosed;  // the view named to each CloseEmbeddedWorkingArea
    std::vector<SeriesPtr> refreshedSegments; // each RefreshSegmentsShowing (null: all)
    // Projection parameters and the base series of derived views.
    std::vector<int> keySelectionTypes; // the view type of each BuildKeySelection
    struct ShownObject {
        std::string view;
        utility::intrusive_ptr<odm::Image> image;
        int frame;
        bool restartCine;
        bool redraw;
    };
    std::vector<ShownObject> objectsShown; // each segment manager's ShowObjectInView
    // Loading completion.
    std::vector<std::set<SeriesPtr>> segmentsOfSeriesRefreshed; // each RefreshSegmentsOfSeries
    int measurementRelinks = 0;                                 // each RelinkMeasurements
};

World& TheWorld();

// The arrangement most of the main frame's command tests start from: the world's one working
// area holds one pane of the two views v1 and v2, v1 selected.
inline void ArrangeOnePaneOfTwoViews(Area& area, Pane& pane, View& v1, View& v2)
{
    area.panes = {&pane};
    TheWorld().areas = {&area};
    v1.pane = v2.pane = &pane;
    v1.name = "v1";
    v2.name = "v2";
    pane.views = {&v1, &v2};
    pane.selected = 0;
}

// As a view takes a mode: with `reset` its frame's last mode is cleared, then the frame takes
// the mode.
inline void TakeViewMode(CGenericFrameWnd& frame, int mode, bool reset)
{
    if (reset)
        frame.SetLastViewMode(0);
    (void)frame.SetFrameViewMode(mode);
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
    CWorkingAreaWnd* CreateWorkingArea(int, int) override
    {
        World& world = TheWorld();
        return world.nextArea < world.areas.size() ? As<CWorkingAreaWnd>(world.areas[world.nextArea++]) : nullptr;
    }
    void GetPanes(CWorkingAreaWnd& area, std::vector<CMultipleViewPane*>& panes) override
    {
        for (Pane* pane : As<Area>(&area)->panes)
            panes.push_back(As<CMultipleViewPane>(pane));
    }
    void SelectView(CMultipleViewPane& pane, int cell) override { As<Pane>(&pane)->selected = cell; }
    int GetGridType(CMultipleViewPane&) override { return 4; }
    IFrameView* GetView(CMultipleViewPane& pane, int index) override
    {
        const auto& views = As<Pane>(&pane)->views;
        return index >= 0 && index < static_cast<int>(views.size()) ? As<IFrameView>(views[index]) : nullptr;
    }
    CMultipleViewPane* FindPaneWithSelection(CWorkingAreaWnd& area) override
    {
        for (Pane* pane : As<Area>(&area)->panes) {
            if (pane->selected >= 0)
                return As<CMultipleViewPane>(pane);
        }
        return nullptr;
    }
    IFrameView* GetSelectedView(CMultipleViewPane& pane) override { return GetView(pane, As<Pane>(&pane)->selected); }
    int GetSelectedCell(CMultipleViewPane& pane) override { return As<Pane>(&pane)->selected; }
    std::vector<IFrameView*> GetViews(CMultipleViewPane& pane) override
    {
        std::vector<IFrameView*> views;
        for (View* view : As<Pane>(&pane)->views)
            views.push_back(As<IFrameView>(view));
        return views;
    }
    void ShowObjectInView(CMultipleViewPane& pane, IFrameView& view, const SeriesPtr&, UINT) override
    {
        As<Pane>(&pane)->shown.push_back(As<View>(&view)->name);
    }
    int GetEmbeddedKind(IFrameView& view) override { return As<View>(&view)->embeddedKind; }

    // The generic commands and notifications.
    void RedrawViews(CMultipleViewPane& pane) override { ++As<Pane>(&pane)->redraws; }
    // The cell keeps its view object: the fake stands for the fresh view put there.
    void ClearView(CMultipleViewPane& pane, int index) override { As<Pane>(&pane)->cleared.push_back(index); }

    // Study closing.
    int GetAreaKind(CWorkingAreaWnd& area) override { return As<Area>(&area)->kind; }
    void ReleaseStudy(CMultipleViewPane& pane, const std::string& uid) override
    {
        As<Pane>(&pane)->released.push_back(uid);
    }
    IFrameView* CloseEmbeddedWorkingArea(IFrameView& view) override
    {
        TheWorld().embeddedClosed.push_back(As<View>(&view)->name);
        return nullptr;
    }

    // The base series of derived views.
};

class FakeScreenSegments : public ScreenSegmentStandIn {
public:
    CSegmentManager* CreateSegmentManager(CGenericFrameWnd&) override
    {
        return As<CSegmentManager>(&TheWorld().segmentManagerToken);
    }
    bool IsLinkedPair(CSegment& segment) override { return As<Segment>(&segment)->linkedPair; }
    IFrameView* GetViewAtOrAfter(CSegment& segment) override
    {
        return As<IFrameView>(As<Segment>(&segment)->viewAtOrAfter);
    }
    SeriesPtr GetCurrentSeries(CSegment& segment) override { return As<Segment>(&segment)->current; }
    bool HasSegment(CSegmentManager&, CSegment& segment) override { return As<Segment>(&segment)->registered; }
    void ShowSelectionInSegment(CSegmentManager&, CSegment& segment, const CImageSelection&) override
    {
        ++As<Segment>(&segment)->selectionsShown;
    }

    // The generic commands and notifications.
    void MarkCellCacheStale(CSegment& segment) override { ++As<Segment>(&segment)->staleMarks; }
    void OnRegistrationsChanged(CSegmentManager&, bool flag) override
    {
        TheWorld().registrationChanges.push_back(flag);
    }
    void OnSeriesSplit(CSegmentManager&, const SeriesPtr& series) override { TheWorld().splitSeries.push_back(series); }
    bool ShowsKeyObjectSelection(CSegment& segment) override { return As<Segment>(&segment)->keyObjects; }
    void ShowSeries(CSegmentManager&, IFrameView& view, const SeriesPtr& series, bool keep) override
    {
        TheWorld().seriesShown.emplace_back(As<View>(&view)->name, series);
        TheWorld().seriesShownKeeping.push_back(keep);
    }
    void SetFusedSeries(CSegmentManager&, IFrameView& view, const SeriesPtr& series, int layer) override
    {
        TheWorld().fusedSeriesSet.emplace_back(As<View>(&view)->name, layer);
        TheWorld().fusedSeriesGiven.push_back(series);
    }

    // Study closing and changed series.
    bool ShowsStudy(CSegment& segment, const std::string& uid) override { return As<Segment>(&segment)->study == uid; }
    void ReleaseStudy(CSegmentManager&, const std::string& uid) override { TheWorld().segmentReleases.push_back(uid); }
    void RefreshSegmentsShowing(CSegmentManager&, const SeriesPtr& series) override
    {
        TheWorld().refreshedSegments.push_back(series);
    }
    // Series that received images at idle time.
    void RefreshSegmentsOfSeries(CSegmentManager&, const std::set<SeriesPtr>& series) override
    {
        TheWorld().segmentsOfSeriesRefreshed.push_back(series);
    }

    // Showing an image through the view's segment.
    void ShowObjectInView(CSegmentManager&, IFrameView& view, const utility::intrusive_ptr<odm::Image>& image,
                          int frame, bool restartCine, bool redraw) override
    {
        TheWorld().objectsShown.push_back({As<View>(&view)->name, image, frame, restartCine, redraw});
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
    bool ShowInView(CMeasurement&, CMultipleViewPane&, IFrameView&) override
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
    void GetWorkingAreas(std::vector<CWorkingAreaWnd*>& areas, bool includeEmbedded) override
    {
        CGenericFrameWnd::GetWorkingAreas(areas, includeEmbedded);
        if (includeEmbedded)
            areas.insert(areas.end(), extraAreas.begin(), extraAreas.end());
    }
    std::vector<CWorkingAreaWnd*> extraAreas;

private:
    int m_kind;
};

}
