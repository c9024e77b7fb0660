/*
 * Queries answer straight from public fields, and commands append to a vector or bump a counter,
 * so a test sets fields, runs the code under test and reads the records. A concrete view joins a
 * segment side (BareView, or StandInView for image views) with the interfaces of its kind, plus
 * FusionSide where fusion settings matter. SetPinState stores pin state and pinned segment
 * together, and GetSegment chooses by both. Raw pointers to panes, segments, controllers and
 * analyses are borrowed: nothing here deletes them, so the test keeps their targets alive.
 */
#pragma once
// Recording stand-ins of every view class a pinned segment tells apart: section, curved
// reformation and its transversal view (with a controller), 3D, reprojection, fusion image and
// fusion section, quantitative analysis and waveform views. Each keeps what it was asked in public
// fields; tests set the answers the same way.
#include "core/events/intrusive_ptr.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/IStudy.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/ISection.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ICPRView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/IReprojectionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ITransversalController.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/IWaveformView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pinnedtest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// ------------------------------------------------------------------ a view of no image class
// The segment side every stand-in below shares: pane, pin state (with the pinned segment it was
// given), selection in the pane, kind, and counts of what it was asked.
class BareView : public ISegmentView {
public:
    ISegmentPane* GetPane() const override { return pane; }
    PinState GetPinState() const override { return pinState; }
    bool IsSelectedInPane() const override { return selected; }
    std::int32_t GetViewKind() const override { return kind; }
    ISegmentView* GetHostView() const override { return nullptr; }
    bool IsEmpty() const override { return empty; }
    bool HasWindow() const override { return true; }
    bool IsVisible() const override { return true; }
    void Invalidate(BOOL) override { ++invalidations; }
    // The pinned segment wins only when the view is pinned and was given one. A view pinned with a
    // null segment still answers with the pane's segment, so callers do not get null merely
    // because of the pin.
    CSegment* GetSegment() const override
    {
        return pinState != PinState::NotPinned && pinnedSegment ? pinnedSegment : segment;
    }
    // The state is stored before IsPinned is asked, so the result describes the new state. Going
    // to NotPinned drops the pinned segment even if the caller passes one, which keeps a stale
    // pointer from surviving the unpin.
    bool SetPinState(PinState state, CSegment* pinned) override
    {
        pinState = state;
        pinnedSegment = state == PinState::NotPinned ? nullptr : pinned;
        return IsPinned();
    }
    // The selection is recorded whether or not it is taken. A test that sets takesSelections to
    // false can therefore still see what was offered.
    bool ShowSelection(const ImageSelection& selection, bool) override
    {
        shownSelections.push_back(selection);
        return takesSelections;
    }
    void GoToSelectedPoint() override { ++selectedPointMoves; }
    void Redraw(std::uint32_t flags) override { redraws.push_back(flags); }
    void RefreshColorMaps() override { ++colorMapRefreshes; }

    // Borrowed. The pinning code finds the pane through this pointer, so a test that puts a view
    // into a cell by hand has to set it as well.
    ISegmentPane* pane = nullptr;
    CSegment* segment = nullptr;       // the pane's segment as the view reports it
    CSegment* pinnedSegment = nullptr; // kept while pinned
    PinState pinState = PinState::NotPinned;
    // Derived views overwrite this in their constructors. SectionView has no constructor of its
    // own and relies on this default.
    std::int32_t kind = frames::ToKind(frames::ViewType::Section);
    bool selected = false;
    bool empty = false;
    bool takesSelections = true;
    std::vector<ImageSelection> shownSelections;
    std::vector<std::uint32_t> redraws;
    int invalidations = 0;
    int selectedPointMoves = 0;
    int colorMapRefreshes = 0;
};

// ------------------------------------------------------------------ the fusion side
// A view's own fusion settings; every setter is recorded and applied to the record.
class FusionSide : public IFusionView {
public:
    // The reference points at the live record, so a caller that holds on to it sees later Apply
    // calls.
    const FusionSettings& GetFusionSettings() const override { return settings; }
    ImagePtr GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const ImagePtr&) const override { return false; }
    void ApplyFusionSettings(const FusionSettings& value) override
    {
        settings = value;
        calls.emplace_back("apply");
    }
    // Takes over the fused series alone. The third series and the other settings keep their
    // earlier values, unlike ApplyFusionSettings, which replaces the whole record.
    void ApplyFusedLayer(const FusionSettings& value) override
    {
        settings.SetFusedSeries(value.GetFusedSeries());
        calls.emplace_back("fused");
    }
    void ApplyThirdLayer(const FusionSettings& value) override
    {
        settings.SetThirdSeries(value.GetThirdSeries());
        calls.emplace_back("third");
    }
    // The mode goes into the call text alone: SetFusionMode(2) adds "mode 2" to calls and leaves
    // settings as they were. The type, translucency, region, option, range, tracker and
    // correlation calls below work the same way, so tests check them through calls.
    void SetFusionMode(std::int32_t mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void SetFusionDisplayType(std::int32_t type) override { calls.push_back("type " + std::to_string(type)); }
    void SetFusionTranslucency(std::int32_t percent) override
    {
        calls.push_back("translucency " + std::to_string(percent));
    }
    void SetFusionRegion(const FusionRegion&) override { calls.emplace_back("region"); }
    void SetFusionRegionOption(std::int32_t option) override { calls.push_back("option " + std::to_string(option)); }
    // Both limits share one entry, minimum first: a range of -10 to 200 is kept as "fused range
    // -10 200". The limits are not compared or swapped.
    void SetFusedValueRange(std::int32_t minimum, std::int32_t maximum) override
    {
        calls.push_back("fused range " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void SetBaseValueRange(std::int32_t minimum, std::int32_t maximum) override
    {
        calls.push_back("base range " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void ToggleTrackerOption() override { calls.emplace_back("tracker"); }
    void SetCorrelations(const utility::intrusive_ptr<odm::CorrelationBase_C>&,
                         const utility::intrusive_ptr<odm::CorrelationBase_C>&) override
    {
        calls.emplace_back("correlations");
    }
    bool IsFusedImageShown() const override { return fusedShown; }
    bool IsFusionView() const override { return fusionView; }
    // Follows the settings record, so it turns true as soon as a fused series is applied or a test
    // writes one into settings. It says nothing about fusedShown, which is set separately.
    bool HasFusedSeries() const override { return settings.GetFusedSeries().series != nullptr; }

    FusionSettings settings;
    bool fusedShown = false;
    bool fusionView = true;
    // One list for the setters of this class, so a test can compare the order of different calls
    // as well as their values.
    std::vector<std::string> calls;
};

// ------------------------------------------------------------------ section views
// A section that records its computations; its plane is what the test gives it.
class StandInSection : public ISection {
public:
    struct Computation {
        std::int32_t mode = 0;
        double thickness = 0.0;
        bool withPoints = false;
        // The bounding points handed in; the origin without them.
        zolib::Point3 first;
        zolib::Point3 second;
    };
    // Nothing is computed: the plane stays as it is and the result is true for whatever input.
    // Either point may be null. withPoints looks at the first pointer alone, so passing just a
    // second point records withPoints as false with that point still kept.
    bool Calculate(std::int32_t mode, double thickness, const zolib::Point3* first,
                   const zolib::Point3* second) override
    {
        // The points are copied into the record, so it stays valid after the caller's points are
        // gone.
        computations.push_back(
            {mode, thickness, first != nullptr, first ? *first : zolib::Point3{}, second ? *second : zolib::Point3{}});
        return true;
    }
    zolib::Plane GetPlane() const override { return plane; }

    // Changed by SectionView::PlacePlane or by the test, and read back through GetSectionPlane.
    // Calculate does not touch it.
    zolib::Plane plane{0.0, 0.0, 1.0, 0.0};
    std::vector<Computation> computations;
};

// A section view moving along [rangeMinimum, rangeMaximum]; SetSectionPosition refuses a change
// under 0.01 mm or a position outside the range, as the real view does.
class SectionView : public BareView, public ISectionView, public IViewContext {
public:
    zolib::Plane GetSectionPlane() const override { return section.plane; }
    std::int32_t GetSectionOrientation() const override { return orientation; }
    // Leaves both points as the caller passed them, so a caller must not count on them being
    // filled in here.
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    COrthogonaler* GetOrthogonalGroup() const override { return group; }
    void ResetOrientation() override {}
    bool HasRange() const override { return hasRange; }
    double GetRangeMinimum() const override { return rangeMinimum; }
    double GetRangeMaximum() const override { return rangeMaximum; }
    double GetSectionPosition() const override { return position; }
    // A refusal leaves position alone, so the next request is measured from the last accepted
    // value. With the defaults, 50.005 is refused because it is less than 0.01 from 50, 50.02 is
    // taken, 100 is taken because the limits are inclusive, and 100.5 is refused. Without a range
    // each request is refused.
    bool SetSectionPosition(double value) override
    {
        if (!hasRange || std::abs(value - position) < 0.01 || value < rangeMinimum || value > rangeMaximum)
            return false;
        position = value;
        return true;
    }
    double GetSliceSpacing() const override { return sliceSpacing; }
    bool AcceptsStep() const override { return acceptsStep; }
    void SetSlabChanged() override { ++slabChangedMarks; }
    ISection* GetSection() const override { return &section; }
    // Hands out the two points set by the test. They are not derived from position or plane, so
    // moving the section does not move them.
    void GetSlabBoundingPoints(zolib::Point3& first, zolib::Point3& second) const override
    {
        first = boundingFirst;
        second = boundingSecond;
    }
    // Keeps the flag of each call in order, while SetSlabChanged above keeps a bare count. The two
    // records are independent, so a test can tell which of the two notices was sent.
    void OnSlabChanged(bool flag) override { slabChanges.push_back(flag); }
    SeriesPtr GetSeriesObject() const override { return series; }
    std::vector<std::int32_t> GetDimensionKey() const override { return key; }
    bool IsCPRTransversalView() const override { return false; }
    // The flag and the two points are ignored. The plane is stored and counted even when it equals
    // the one already there, and position does not follow it.
    void PlacePlane(const zolib::Plane& plane, bool, const zolib::Point3*, const zolib::Point3*) override
    {
        section.plane = plane;
        ++placedPlanes;
    }
    ImagePtr GetCurrentImage() const override { return currentImage; }

    // Mutable because GetSection is const but hands out a pointer through which Calculate adds
    // records. That pointer is valid as long as the view lives.
    mutable StandInSection section;
    COrthogonaler* group = nullptr;
    std::int32_t orientation = 1;
    bool hasRange = true;
    double rangeMinimum = 0.0;
    double rangeMaximum = 100.0;
    double position = 50.0;
    double sliceSpacing = 1.0;
    bool acceptsStep = true;
    zolib::Point3 boundingFirst;
    zolib::Point3 boundingSecond;
    SeriesPtr series;
    std::vector<std::int32_t> key;
    ImagePtr currentImage;
    int slabChangedMarks = 0;
    std::vector<bool> slabChanges;
    int placedPlanes = 0;
};

// The two bases share no state: section moves are recorded in SectionView's fields and fusion
// calls in FusionSide's.
class FusionSectionView : public SectionView, public FusionSide {
public:
    FusionSectionView() { kind = frames::ToKind(frames::ViewType::FusionSection); }
};

// ------------------------------------------------------------------ curved reformation
// A controller whose transversal position 2 stands at `distance` on a path of `pathPositions`.
class TransversalController : public ITransversalController {
public:
    void OnSegmentChanged(ISegmentView*, std::int32_t) override {}
    void OnPan(ISegmentView*, double, double, double) override {}
    // The last path position counts as the length of the path and must not be negative, since
    // std::clamp needs its lower bound no greater than its upper. With positions 0, 10, 30 and
    // distance 25, MoveBy(10) stops at 30 while moves keeps the requested 10. An empty path has
    // length 0 and puts the distance back to 0. The result is true even when the clamp leaves no
    // movement.
    bool MoveBy(double value) override
    {
        const double length = pathPositions.empty() ? 0.0 : pathPositions.back();
        distance = std::clamp(distance + value, 0.0, length);
        moves.push_back(value);
        return true;
    }
    // The index is ignored, so each transversal position is reported at the same distance.
    double GetDistance(std::int32_t) const override { return distance; }
    std::vector<double> GetPathPositions() const override { return pathPositions; }
    // Records the pair, old view first, and does no linking. The controller field of a
    // TransversalView changes only when a test assigns it.
    void AttachView(ISegmentView* oldView, ISegmentView* newView) override { attached.emplace_back(oldView, newView); }

    double distance = 0.0;
    std::vector<double> pathPositions;
    std::vector<double> moves;
    std::vector<std::pair<ISegmentView*, ISegmentView*>> attached;
};

// Behaves as a section view in its moves and planes. What sets it apart for callers is the kind,
// the true answer below and the controller.
class TransversalView : public SectionView {
public:
    TransversalView() { kind = frames::ToKind(frames::ViewType::CprTransversal); }
    bool IsCPRTransversalView() const override { return true; }
    ITransversalController* GetTransversalController() const override { return controller; }

    // Borrowed, and null until the test sets it, so code asking for the controller can also be
    // tried with none.
    TransversalController* controller = nullptr;
};

class CPRView : public BareView, public ICPRView {
public:
    CPRView() { kind = frames::ToKind(frames::ViewType::CurvedReformation); }
    SeriesPtr GetSeries() const override { return series; }
    // Counts requests to rebuild and rebuilds nothing; the series stays as set.
    void OnTransversalPositionsChanged() override { ++rebuilds; }

    SeriesPtr series;
    int rebuilds = 0;
};

// ------------------------------------------------------------------ 3D and reprojection
class View3D : public BareView, public I3DView, public FusionSide {
public:
    // The view carries the fusion interface but answers false to IsFusionView, so code that tells
    // fusion views apart by that answer treats it as a plain 3D view.
    View3D()
    {
        kind = frames::ToKind(frames::ViewType::ThreeD);
        fusionView = false;
    }
    void MarkForNewRendering() override { ++newRenderings; }
    // Depends on the fused series in the settings and not on fusionView, so it can be true while
    // IsFusionView is false.
    bool IsFusionAvailable() const override { return HasFusedSeries(); }

    int newRenderings = 0;
};

class ReprojectionView : public BareView, public IReprojectionView, public IViewContext {
public:
    ReprojectionView() { kind = frames::ToKind(frames::ViewType::Reprojection); }
    // Gives the same field as GetSeriesObject below. The question comes from two interfaces, and
    // the shared field keeps the answers from disagreeing.
    SeriesPtr GetSeries() const override { return series; }
    std::vector<std::int32_t> GetDimensionKey() const override { return key; }
    ImagePtr GetCurrentImage() const override { return currentImage; }
    SeriesPtr GetSeriesObject() const override { return series; }

    SeriesPtr series;
    std::vector<std::int32_t> key;
    ImagePtr currentImage;
};

// ------------------------------------------------------------------ 2D image views
// An image view with the view-context side and the pin and selection answers of BareView.
class ImageView : public workspacetest::StandInView, public IViewContext {
public:
    ImagePtr GetCurrentImage() const override { return shown; }
    SeriesPtr GetSeriesObject() const override { return series; }
    // Same rule as BareView::SetPinState, written again because this class has StandInView and not
    // BareView as its base. A change to one should be made in the other.
    bool SetPinState(PinState state, CSegment* pinned) override
    {
        pinState = state;
        pinnedSegment = state == PinState::NotPinned ? nullptr : pinned;
        return IsPinned();
    }
    CSegment* GetSegment() const override
    {
        return pinState != PinState::NotPinned && pinnedSegment ? pinnedSegment : segment;
    }
    bool ShowSelection(const ImageSelection& selection, bool) override
    {
        shownSelections.push_back(selection);
        return takesSelections;
    }
    // Drops the shown image, so GetCurrentImage is empty afterwards. The series, the selections
    // received and the pin state stay.
    void ClearView(bool contextEmpty) override
    {
        shown.reset();
        clears.push_back(contextEmpty);
    }
    void Redraw(std::uint32_t flags) override { redraws.push_back(flags); }
    void RefreshColorMaps() override { ++colorMapRefreshes; }

    SeriesPtr series;
    CSegment* pinnedSegment = nullptr;
    bool takesSelections = true;
    std::vector<ImageSelection> shownSelections;
    std::vector<bool> clears;
    std::vector<std::uint32_t> redraws;
    int colorMapRefreshes = 0;
};

class FusionImageView : public ImageView, public FusionSide {
public:
    FusionImageView() { kind = frames::ToKind(frames::ViewType::FusionImage); }
};

// ------------------------------------------------------------------ analysis and waveform
class Analysis : public IQuantitativeAnalysis {
public:
    std::string GetStudyInstanceUid() const override { return studyInstanceUid; }
    std::vector<std::int64_t> GetPoints() const override { return points; }
    // Gives the position of the first match, or -1 when the image is not in the list or the list
    // is empty. With images a, b, a the index of a is 0.
    std::int32_t GetImageIndex(const ImagePtr& image) const override
    {
        const auto found = std::find(images.begin(), images.end(), image);
        return found == images.end() ? -1 : static_cast<std::int32_t>(found - images.begin());
    }
    // The image asked about is ignored: the whole list forms a single group, even for an image
    // outside it.
    std::vector<ImagePtr> GetGroupImages(const ImagePtr&) const override { return images; }

    std::string studyInstanceUid;
    std::vector<std::int64_t> points;
    std::vector<ImagePtr> images;
};

class AnalysisView : public BareView, public IQuantitativeAnalysisView {
public:
    AnalysisView() { kind = frames::ToKind(frames::ViewType::Analysis); }
    IQuantitativeAnalysis* GetAnalysis() const override { return analysis; }
    CSegment* GetAttachedSegment() const override { return attached; }
    void ShowImage(const ImagePtr& image) override { shownImages.push_back(image); }
    odm::QuantitativeAnalysis* GetStudyAnalysis() const override { return studyAnalysis.get(); }
    // Replaces studyAnalysis alone. GetAnalysis keeps answering with the separate analysis
    // pointer, so a test that needs both sides has to set that one itself.
    void SetAnalysis(const utility::intrusive_ptr<odm::QuantitativeAnalysis>& shown, bool showInLinkedView) override
    {
        studyAnalysis = shown;
        analysesSet.emplace_back(shown, showInLinkedView);
    }
    // Changes the attached segment and not BareView's segment, so GetSegment and
    // GetAttachedSegment may give different answers. A null detaches and is recorded too.
    void SetSegment(CSegment* segment) override
    {
        attached = segment;
        segmentsSet.push_back(segment);
    }

    IQuantitativeAnalysis* analysis = nullptr;
    CSegment* attached = nullptr;
    std::vector<ImagePtr> shownImages;
    // The study's side of the shown analysis, and each SetAnalysis and SetSegment in order.
    utility::intrusive_ptr<odm::QuantitativeAnalysis> studyAnalysis;
    // Holds its own references, so an analysis stays alive here after another one has replaced it
    // in studyAnalysis.
    std::vector<std::pair<utility::intrusive_ptr<odm::QuantitativeAnalysis>, bool>> analysesSet;
    std::vector<CSegment*> segmentsSet;
};

class WaveformView : public BareView, public IWaveformView {
public:
    // Same kind as AnalysisView, so the kind alone cannot tell the two apart; the interface a view
    // implements can.
    WaveformView() { kind = frames::ToKind(frames::ViewType::Analysis); }
    // Without an object uid is left as the caller passed it, so callers have to look at the result
    // first. With an object the result is true even if the uid is still empty.
    bool GetObjectStudyInstanceUid(std::string& uid) const override
    {
        if (!hasObject)
            return false;
        uid = studyInstanceUid;
        return true;
    }

    bool hasObject = false;
    std::string studyInstanceUid;
};

}
