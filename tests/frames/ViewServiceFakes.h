#pragma once
// Fake views, segments and measurements for the frame's view services, with the services that
// answer from them, over the frames' fake panes and working areas. The frame only passes the
// neighbours' objects through, so each fake object stands behind the neighbour's pointer type by
// address.
#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/VirtualImage_C.h"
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

template <class To, class From>
To* As(From* object)
{
    // The panes and working areas are fakes of their own types, reached by their addresses only
    // through those types.
    static_assert(!std::is_same_v<To, IFramePane> && !std::is_same_v<To, IFrameWorkingArea>);
    return reinterpret_cast<To*>(object);
}

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using framestest::FakePane;
using framestest::FakeWorkingArea;

using Segment = framefakes::FakeSegment;

struct View final : CViewContext {
    std::string name;
    FakePane* pane = nullptr;
    Segment* segment = nullptr;
    CGenericFrameWnd* frame = nullptr;
    bool imageView = true;
    bool seriesView = true; // a view of series objects
    bool pinned = false;
    SeriesPtr series;                         // empty: the view shows nothing
    utility::intrusive_ptr<odm::Image> image; // of `series`
    int frameNumber = 0;
    int frameCount = 1;
    bool cinePlaying = false;
    int embeddedKind = 0;
    std::uint32_t kind = 0;
    int viewMode = 0;
    bool childPane = false;
    CWnd* window = nullptr;             // none: the view has no window
    std::vector<bool> stops;            // the return-to-start flag of each StopCine
    std::vector<std::string> cineCalls; // "copy from <name>", "register", "suspend"
    int invalidations = 0;
    // The automation commands' repaints and shown images.
    int fullRenders = 0;
    std::vector<std::string> virtualSlices; // the shown image's or placeholder's SOP UID, then the item
    // The generic commands and notifications.
    bool subtraction = false;
    int cutLineToggles = 0;
    View* host = nullptr;
    int imageNumber = 0;
    bool fusion = false;
    SeriesPtr fused[2];
    bool suv = false;
    std::vector<ImageData::WindowLevelPreset> imagePresets;
    std::vector<ImageData::WindowLevelPreset> applied;      // through the window/level path
    std::vector<ImageData::WindowLevelPreset> appliedFused; // to the fused layer
    int redraws = 0;
    bool measuringEnded = false;
    // Projection parameters and the base series of derived views.
    odm::SeriesSubset selection;     // its image selection
    odm::SeriesSubset baseSelection; // the selection its derived image was made from
    utility::intrusive_ptr<odm::Image> dataSourceImage;
    bool rendering = false;       // a 3D view
    odm::SeriesSubset fusionBase; // the base series of a 3D view's fusion settings
    // The pin state when the view is pinned (2: pinned because a view of another class took its
    // cell).
    int pinnedState = 1;

    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return series; }
};

// The name the test gave a fake view, for the calls the fakes record.
inline std::string NameOf(CBaseView& view)
{
    return As<View>(&view)->name;
}

// The fake view as the frames hold it.
inline CBaseView* Base(View& view)
{
    return As<CBaseView>(&view);
}

// The views as a pane's cells hold them, in order.
inline std::vector<CBaseView*> Cells(std::initializer_list<View*> views)
{
    std::vector<CBaseView*> cells;
    for (View* view : views)
        cells.push_back(As<CBaseView>(view));
    return cells;
}

// The names of the views (a pane's record), in order.
inline std::vector<std::string> Names(const std::vector<CBaseView*>& views)
{
    std::vector<std::string> names;
    for (CBaseView* view : views)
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
    (void)frame.SetFrameViewMode(mode);
}

class FakeViewBase : public ViewBaseStandIn {
public:
    CGenericFrameWnd* GetFrameOf(CBaseView& view) override { return As<View>(&view)->frame; }
    IFramePane* GetPane(CBaseView& view) override { return As<View>(&view)->pane; }
    IFrameSegment* GetSegment(CBaseView& view) override { return As<View>(&view)->segment; }
    void SetViewMode(CBaseView& view, int mode, bool reset) override
    {
        if (CGenericFrameWnd* frame = As<View>(&view)->frame)
            TakeViewMode(*frame, mode, reset);
    }
    CViewContext* GetViewContext(CBaseView& view) override
    {
        View* fake = As<View>(&view);
        return fake->seriesView ? fake : nullptr;
    }
    bool IsPinned(CBaseView& view) override { return As<View>(&view)->pinned; }
    int GetPinState(CBaseView& view) override { return IsPinned(view) ? As<View>(&view)->pinnedState : 0; }
    bool IsEmpty(CBaseView& view) override { return !As<View>(&view)->series; }
    void Invalidate(CBaseView& view, bool) override { ++As<View>(&view)->invalidations; }
    std::uint32_t GetViewKind(CBaseView& view) override { return As<View>(&view)->kind; }
    BOOL RefreshCursorOfViewUnderMouse() override { return TheWorld().cursorAnswer; }
    std::shared_ptr<CImageSelection> BuildImageSelection(int, const SeriesPtr& series) override
    {
        return series ? std::shared_ptr<CImageSelection>(As<CImageSelection>(new int(0)),
                                                         [](CImageSelection* s) { delete As<int>(s); })
                      : nullptr;
    }
    bool CanShowSelectionInViewMode(int, const CImageSelection&) override { return true; }

    // What the main frame asks of a view.
    SeriesPtr GetCurrentSeries(CBaseView& view) override { return As<View>(&view)->series; }
    int GetViewMode(CBaseView& view) override { return As<View>(&view)->viewMode; }
    bool HasChildPane(CBaseView& view) override { return As<View>(&view)->childPane; }
    CWnd* GetWindowOf(CBaseView& view) override { return As<View>(&view)->window; }

    // The generic commands and notifications.
    void RedrawView(CBaseView& view) override { ++As<View>(&view)->redraws; }
    bool EndMeasuringMode(CBaseView& view) override
    {
        As<View>(&view)->measuringEnded = true;
        return true;
    }
    bool IsSubtractionOn(CBaseView& view) override { return As<View>(&view)->subtraction; }
    void ToggleCutLines(CBaseView& view) override { ++As<View>(&view)->cutLineToggles; }
    CBaseView* GetHostView(CBaseView& view) override { return As<CBaseView>(As<View>(&view)->host); }
    // No test sees the mask itself (the frames under test have no window to send it to), only
    // which view and mask were asked for.
    WPARAM GetPendingChangeMask(CBaseView& view, int which) override
    {
        TheWorld().maskQueries.push_back(As<View>(&view)->name + " " + std::to_string(which));
        return 0;
    }
    int GetImageNumber(CBaseView& view) override { return As<View>(&view)->imageNumber; }
    bool IsFusionView(CBaseView& view) override { return As<View>(&view)->fusion; }
    SeriesPtr GetFusedSeries(CBaseView& view, int layer) override { return As<View>(&view)->fused[layer]; }
    void ApplyFusedWindowLevelPreset(CBaseView& view, const ImageData::WindowLevelPreset& preset) override
    {
        As<View>(&view)->appliedFused.push_back(preset);
    }

    void MarkForFullRender(CBaseView& view) override { ++As<View>(&view)->fullRenders; }
    void ShowVirtualSlice(CBaseView& view, const utility::intrusive_ptr<odm::Image>& image,
                          const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, int item) override
    {
        const std::string uid = image ? std::string("image") : placeholder ? placeholder->GetSopInstanceUid() : "-";
        As<View>(&view)->virtualSlices.push_back(uid + " " + std::to_string(item));
    }

    // Projection parameters and the base series of derived views.
    C3DView* As3DView(CBaseView& view) override { return As<View>(&view)->rendering ? As<C3DView>(&view) : nullptr; }
    odm::SeriesSubset GetViewImageSelection(CBaseView& view, bool base) override
    {
        return base ? As<View>(&view)->baseSelection : As<View>(&view)->selection;
    }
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
    odm::SeriesSubset Get3DViewBaseSeries(C3DView& view) override { return As<View>(&view)->fusionBase; }
};

class FakeImageViews final : public ImageViewStandIn {
public:
    CImageView* AsImageView(CBaseView& view) override
    {
        return As<View>(&view)->imageView ? As<CImageView>(&view) : nullptr;
    }
    bool IsCinePlaying(CImageView& view) override { return As<View>(&view)->cinePlaying; }
    bool IsCineRunning(CImageView& view) override { return As<View>(&view)->cinePlaying; }
    void SuspendCine(CImageView& view, bool) override { As<View>(&view)->cineCalls.push_back("suspend"); }
    CBaseView* AsBaseView(CImageView& view) override { return As<CBaseView>(&view); }
    void StopCine(CImageView& view, bool returnToStart) override
    {
        As<View>(&view)->cinePlaying = false;
        As<View>(&view)->stops.push_back(returnToStart);
    }
    int GetCurrentFrame(CImageView& view) override { return As<View>(&view)->frameNumber; }
    // As the views do: a number outside the frame range is ignored.
    void SetCurrentFrame(CImageView& view, int frameNumber) override
    {
        View* fake = As<View>(&view);
        if (frameNumber >= 0 && frameNumber < fake->frameCount)
            fake->frameNumber = frameNumber;
    }
    void CopyCineState(CImageView& target, CImageView& source) override
    {
        As<View>(&target)->cineCalls.push_back("copy from " + As<View>(&source)->name);
    }
    void RegisterWithCineThreads(CImageView& view) override { As<View>(&view)->cineCalls.push_back("register"); }

    // The generic commands and notifications.
    bool GetImageWindowLevelPreset(CImageView& view, std::uint32_t number,
                                   ImageData::WindowLevelPreset& preset) override
    {
        const auto& presets = As<View>(&view)->imagePresets;
        if (number >= presets.size())
            return false;
        preset = presets[number];
        return true;
    }
    bool HasSuvConversion(CImageView& view) override { return As<View>(&view)->suv; }
    void ApplyWindowLevelPreset(CImageView& view, const ImageData::WindowLevelPreset& preset) override
    {
        As<View>(&view)->applied.push_back(preset);
    }
    int GetCineFrameCount(CImageView& view) override { return As<View>(&view)->frameCount; }

    // Projection parameters.
    utility::intrusive_ptr<odm::Image> GetDataSourceImage(CImageView& view) override
    {
        return As<View>(&view)->dataSourceImage;
    }
};

class FakeWorkingAreas : public WorkingAreaStandIn {
public:
    IFrameWorkingArea* CreateWorkingArea(int, int) override
    {
        World& world = TheWorld();
        return world.nextArea < world.areas.size() ? world.areas[world.nextArea++] : nullptr;
    }
    int GetEmbeddedKind(CBaseView& view) override { return As<View>(&view)->embeddedKind; }
    CBaseView* CloseEmbeddedWorkingArea(CBaseView& view) override
    {
        TheWorld().embeddedClosed.push_back(As<View>(&view)->name);
        return nullptr;
    }
};

class FakeMeasurementManager final : public MeasurementManagerStandIn {
public:
    void OnViewModeChanged(CToolsHandler&, int, int) override { ++TheWorld().toolModeChanges; }
    CMeasurementManager* GetMeasurementManager() override { return As<CMeasurementManager>(&TheWorld().managerToken); }
    bool IsCreatingInView(CMeasurementManager&, CBaseView&) override { return TheWorld().creatingInView; }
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
    void EndCurrentMeasurement(CMeasurementManager&, CBaseView*) override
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
    bool IsVisibleInView(CMeasurement& m, CBaseView&) override { return As<Measurement>(&m)->visible; }
    bool ShowInView(CMeasurement&, IFramePane&, CBaseView&) override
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
