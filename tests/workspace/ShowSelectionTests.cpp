// The segment manager putting selections, objects, fusions and image sets into views, over CT5N
// and CT2 imported through the study model: what the segment of the view is asked to do (a
// recording segment kind), what an image view does when its segment cannot take an object, and
// the notification that comes first.
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/ImageList_C.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace showselectiontest {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// One call of SetImageSelection as the segment received it.
struct SelectionCall {
    // Field order matters: SetImageSelection fills this struct by position, so a field added in
    // the middle shifts the values after it.
    ImageSelection selection;
    bool notify = false;
    ImagePtr image;
    PackedPosition position;
    // Empty when the segment was given a null fusion pointer. Otherwise it holds a copy, so a test
    // can still read the settings after the manager's own object is gone.
    std::optional<FusionSettings> fusion;
    bool keep = false;
    std::int32_t slabMode = 0;
    // The tests expect -1.0 here together with slab mode 0 when a selection is put without a slab,
    // so the 0.0 default cannot be mistaken for that result.
    double thickness = 0.0;
};

// One call of SetImageSet. The set is kept by address, so a test can check that its own object was
// passed on, while the image is held by its own pointer. SetImageSet fills the fields by position.
struct ImageSetCall {
    const CImageSet* set = nullptr;
    PackedPosition position;
    ImagePtr image;
    std::int32_t slabMode = 0;
    double thickness = 0.0;
    bool flag = false;
};

// A segment of a chosen kind that records what the manager asks of it and answers the
// selections and fusion record it was given.
class RecordingSegment : public workspacetest::TestSegment {
public:
    // Answers from a plain field, so a test can turn the same object into an image, pinned or
    // fusion segment between two calls.
    std::int32_t GetSegmentType() const override { return kind; }
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image, PackedPosition position,
                           const FusionSettings* fusion, bool keep, std::int32_t slabMode, double thickness,
                           bool) override
    {
        // The call is recorded and nothing else happens: m_selection stays as the test set it. A
        // segment showing CT5N still answers CT5N after the manager has put CT2 into it, which
        // lets a test loop over cases without resetting the series. The last bool argument is not
        // recorded.
        SelectionCall call{selection, notify, image, position, std::nullopt, keep, slabMode, thickness};
        if (fusion)
            call.fusion = *fusion;
        selections.push_back(call);
        log.push_back("selection");
    }
    ImageSelection GetImageSelection(std::int32_t which) const override
    {
        // 0 is the displayed selection, 1 the fused one and 2 the third. Any other number gives an
        // empty selection.
        return which == 0 ? m_selection : which == 1 ? fused : which == 2 ? third : ImageSelection();
    }
    // Independent of `fused`: this is the fusion record, while GetImageSelection(1) answers the
    // fused selection. A test that wants a consistently fused segment has to set both, and one
    // that sets a single field creates a mismatch on purpose.
    FusionSettings GetFusionSettings() const override { return fusion; }
    bool ShowImageInView(ISegmentView* view, const ImagePtr& image, std::int32_t, bool, bool) override
    {
        // The request is recorded before the answer is given, so "segment shows" appears in the
        // log even when showsImages is false and the segment turns the image down.
        shownIn.push_back(view);
        shownImages.push_back(image);
        log.push_back("segment shows");
        return showsImages;
    }
    void SetImageSet(const CImageSet* set, PackedPosition position, ImagePtr& image, std::int32_t slabMode,
                     double thickness, bool flag) override
    {
        imageSets.push_back({set, position, image, slabMode, thickness, flag});
    }
    ~RecordingSegment() override
    {
        // Lets a test learn that the manager destroyed a segment it owned, when the segment itself
        // can no longer be asked.
        if (deleted)
            *deleted = true;
    }
    bool SetFusedSeriesFrom(const FusionSettings& settings) override
    {
        // The lock has to be sampled inside the call, because by the time the manager returns it
        // has been released again. The group index is signed here and the manager's query takes an
        // unsigned one, hence the cast.
        if (watched)
            lockedWhileFused.push_back(watched->IsUpdateGroupLocked(static_cast<std::uint32_t>(m_groupIndex)));
        // Settings are stored as they come, including ones whose fused series was dropped, so one
        // entry means that the segment was asked, not that a fusion took place.
        fusedFrom.push_back(settings);
        log.push_back("fused series");
        return true;
    }
    bool SetThirdSeriesFrom(const FusionSettings& settings) override
    {
        thirdFrom.push_back(settings);
        log.push_back("third series");
        return true;
    }
    // Modes and display types go into their own lists and not into `log`, so the log comparisons
    // say nothing about when they were set relative to the put.
    void SetFusionMode(std::int32_t mode) override { fusionModes.push_back(mode); }
    void SetFusionDisplayType(std::int32_t type, const FusionRegion&, std::int32_t) override
    {
        displayTypes.push_back(type);
    }
    void ApplyViewSettings(const ImageData::ViewSettings&, bool, bool, const odm::Series*, const odm::IStudy*) override
    {
        log.push_back("apply settings");
    }
    void CopyFrom(const CSegment&, bool) override { log.push_back("copy"); }
    void Clear() override { log.push_back("clear"); }
    void SetSelection(const SeriesPtr& series) { m_selection = ImageSelection(series, {}); }
    // Writes the group fields directly, without telling the manager. The segment therefore has to
    // be added to a manager for the group to be found.
    void JoinGroup(std::int32_t group, std::int32_t linkFlags)
    {
        m_groupIndex = group;
        m_linkFlags = linkFlags;
    }

    std::int32_t kind = CSegmentManager::kImageSegment;
    bool showsImages = true;
    ImageSelection fused;
    ImageSelection third;
    FusionSettings fusion;
    std::vector<SelectionCall> selections;
    std::vector<ISegmentView*> shownIn;
    std::vector<ImagePtr> shownImages;
    std::vector<ImageSetCall> imageSets;
    std::vector<FusionSettings> fusedFrom;
    std::vector<FusionSettings> thirdFrom;
    std::vector<std::int32_t> fusionModes;
    std::vector<std::int32_t> displayTypes;
    std::vector<std::string> log;
    // Null leaves lockedWhileFused empty; the group test sets it to have the lock sampled on each
    // fused-series call.
    const CSegmentManager* watched = nullptr;
    std::vector<bool> lockedWhileFused;
    bool* deleted = nullptr;
};

// An image view with a view context whose cine and direct show are logged into a shared list,
// with the count of notifications 53 seen when it showed the object.
class RecordingView : public workspacetest::StandInView, public IViewContext {
public:
    // Both arguments are kept by reference. Sharing the segment's log puts the calls on the
    // segment and on the view into one sequence, which is how the tests check order between the
    // two objects.
    RecordingView(std::vector<std::string>& sharedLog, const std::vector<std::pair<UINT_PTR, UINT_PTR>>& received)
        : m_log(sharedLog), m_received(received)
    {
    }
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return contextImage; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return nullptr; }
    void SuspendCine(bool) override { m_log.push_back("suspend"); }
    void ResumeCine() override { m_log.push_back("resume"); }
    void ShowObjectAtFrame(const ImagePtr& image, std::int32_t frame, bool keep, bool) override
    {
        // `keep` is part of the log text, so one comparison covers both the order of the calls and
        // whether the view settings survived.
        m_log.push_back(keep ? "show kept" : "show reset");
        directImage = image;
        directFrame = frame;
        // The count is taken at the moment of the show. With an emptied recorder, 1 means the
        // notification was sent before the view changed, and 0 would mean it came later or not at
        // all.
        notificationsAtShow = m_received.size();
    }
    void ShowObject(const ImagePtr&, PackedPosition, std::uint32_t) override { m_log.push_back("show object"); }
    // The bits are written in decimal, so a mask of 0xFFFF reads "marks 65535".
    void ClearModified(std::uint32_t bits) override { m_log.push_back("marks " + std::to_string(bits)); }

    ImagePtr contextImage;
    ImagePtr directImage;
    // -1 marks that no frame has been shown directly, as 0 is a frame number the tests pass.
    std::int32_t directFrame = -1;
    std::size_t notificationsAtShow = 0;

private:
    std::vector<std::string>& m_log;
    const std::vector<std::pair<UINT_PTR, UINT_PTR>>& m_received;
};

// The view folders' tests: two selections fuse when their series differ and fusion is allowed.
class StandInServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    bool CanFuseWithSeries(const ImageSelection& base, const ImageSelection& selection) override
    {
        // Series are compared by pointer, so two selections of one imported series object count as
        // the same.
        return fusable && base.series != selection.series;
    }
    bool CanFuseSelections(const ImageSelection& first, const ImageSelection& second) override
    {
        // An empty first selection can't be fused. An empty second one is not refused here, since
        // a null series differs from a set one.
        return fusable && first.series && first.series != second.series;
    }

    ISegmentView* CreateFusionImageView(ISegmentPane& pane, const FusionSettings& fusion,
                                        const ImageData::ViewSettings&) override
    {
        // Pane and settings are recorded before the answer, so they are also set when fusionView
        // is null and no view can be made.
        madeIn = &pane;
        madeFrom = fusion;
        return fusionView;
    }

    // The frames' view of a segments' view, as the views bridge them.
    ISegmentView* AsSegmentView(IFrameView& view) override { return workspacetest::SegmentViewOf(view); }

    // Set to false to have each pair refused whatever its series, for tests that want the fused
    // series dropped.
    bool fusable = true;
    ISegmentView* fusionView = nullptr;
    ISegmentPane* madeIn = nullptr;
    std::optional<FusionSettings> madeFrom;

private:
    workspacetest::StandInValueRatio m_ratio;
};

// A pane that lets a view of another class take a cell.
class ReplacingPane : public workspacetest::StandInPane {
public:
    bool ReplaceView(std::int32_t cell, ISegmentView* replacement, bool first, bool second) override
    {
        // A cell outside the list is refused and the list stays as it was. On success only the
        // pointer in the cell changes; the view that was there is neither deleted nor told.
        if (cell < 0 || static_cast<std::size_t>(cell) >= views.size())
            return false;
        views[static_cast<std::size_t>(cell)] = replacement;
        replacedWithBothFlags = first && second;
        return true;
    }
    bool replacedWithBothFlags = false;
};

// Sets up one pane with one view, both belonging to `segment`, which is deliberately not added to
// the manager. Tests in which a segment must be replaced by one of another kind build a listed
// segment of their own, because the manager refuses to replace one it does not list.
class ShowSelection : public workspacetest::SegmentImportFixture {
protected:
    ShowSelection()
    {
        // The neighbours come first, before the body wires up the pane, view and segment. The view
        // and pane get their pointers by hand, while the segment is told through AddPane and
        // Place.
        workspacetest::UseWorkspaceNeighbours(services);
        view.pane = &pane;
        view.segment = &segment;
        pane.views = {&view};
        segment.AddPane(pane);
        // The view sits at (0, 1) and not at the origin, so the position checks in the tests can't
        // pass with a default position. The grid of {1, 2} has room for it.
        segment.Place(view, {0, 1});
        segment.SetGrid({1, 2});
    }
    ~ShowSelection() override
    {
        // Both installations reach beyond the fixture and would carry over into the next test.
        // This body runs before the members are destroyed, so the manager and segment go down with
        // the neighbours already withdrawn. Uninstall is called whether or not the test registered
        // anything.
        workspacetest::UseWorkspaceNeighbours(nullptr);
        workspacetest::OneCorrelationRegistrations::Uninstall();
    }

    // CT5N as the segment's series: its five images (none when the import failed).
    std::vector<ImagePtr> ShowCT5N()
    {
        // A failed import gives an empty list instead of a failure here; callers assert the size
        // of five before they index into it.
        const SeriesPtr series = ImportCT5N();
        if (!series)
            return {};
        segment.SetSelection(series);
        return workspacetest::ImagesOf(series);
    }

    // The registrations know a correlation from `from` to `to`.
    static void Register(const SeriesPtr& from, const SeriesPtr& to)
    {
        // Both series are dereferenced for their UIDs, so they must not be null. The tests assert
        // the imports first.
        workspacetest::OneCorrelationRegistrations::Install(
            from.get(), to.get(), correlationtest::Correlate(from->GetSeriesUID(), to->GetSeriesUID()));
    }

    // Held here as well as handed to the neighbours, so tests can change `fusable` or `fusionView`
    // after the set-up.
    std::shared_ptr<StandInServices> services = std::make_shared<StandInServices>();
    framestest::NotificationRecorder<NotificationCode::SegmentDisplayModeChanged> displayModeChanges;
    // The pane and view of a segment the manager owns outlive the manager.
    workspacetest::StandInPane listedPane;
    // Members are destroyed in reverse order, so the manager, with the segments it owns, goes
    // before these views and the listed pane that its segments refer to.
    workspacetest::StandInView listedView;
    workspacetest::StandInView groupViews[3];
    CSegmentManager manager;
    ReplacingPane pane; // outlives the segment
    RecordingSegment segment;
    // Has to be declared after `segment` and `displayModeChanges`, since it binds references to
    // their members.
    RecordingView view{segment.log, displayModeChanges.received};
};

// ------------------------------------------------------------------ ShowSelectionInView

TEST_F(ShowSelection, ADisplayedSelectionWithoutASeriesChangesNothing)
{
    const SeriesPtr series = ImportCT5N();
    ASSERT_TRUE(series);
    // The segment gets a series so that the refusals below come from the arguments and not from an
    // empty segment.
    segment.SetSelection(series);
    EXPECT_FALSE(manager.ShowSelectionInView(&view, ImageSelection(), 0, nullptr));
    EXPECT_FALSE(manager.ShowSelectionInView(nullptr, ImageSelection(series, {}), 0, nullptr));
    EXPECT_FALSE(manager.ShowSelectionInView(&view, ImageSelection(series, {}), 3, nullptr)) << "no such selection";
    // Taken away last, as the calls before it need a view with a segment to show that they fail
    // for their own reason.
    view.segment = nullptr;
    EXPECT_FALSE(manager.ShowSelectionInView(&view, ImageSelection(series, {}), 0, nullptr)) << "no segment";
    EXPECT_TRUE(segment.log.empty());
}

TEST_F(ShowSelection, APlainSelectionGoesIntoTheSegmentWithoutSlabAndKeepsSettingsOnlyForItsOwnSeries)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    const auto images = workspacetest::ImagesOf(ct5n);
    ASSERT_EQ(images.size(), 5u);
    segment.SetSelection(ct5n);
    // A slab that must not be picked up: a plain selection is expected with mode 0 and thickness
    // -1.0, although the segment holds mode 1 and 7.5.
    segment.SetSlabState(1, 7.5);
    // images[3] differs from the images[1] passed in the first case, so the result tells whether
    // the image came from the argument or from the view context.
    view.contextImage = images[3];

    struct Case {
        const char* name;
        SeriesPtr series;
        ImagePtr image;
        bool keep;
        ImagePtr shown;
    };
    const Case cases[] = {
        {"the segment's own series keeps the view settings", ct5n, images[1], true, images[1]},
        {"another series resets them", ct2, nullptr, false, images[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves exactly one call per case to look at, so index 0 below is the put of this case.
        segment.selections.clear();
        ASSERT_TRUE(manager.ShowSelectionInView(&view, ImageSelection(c.series, {}), 0, c.image));
        ASSERT_EQ(segment.selections.size(), 1u) << "no change of fusion, one put";
        const SelectionCall& call = segment.selections[0];
        EXPECT_EQ(call.selection.series, c.series);
        EXPECT_TRUE(call.notify);
        EXPECT_EQ(call.image, c.shown) << "without an image the view context's current one";
        EXPECT_EQ(call.position, PackedPosition(0, 1));
        EXPECT_FALSE(call.fusion) << "no valid fusion";
        EXPECT_EQ(call.keep, c.keep);
        EXPECT_EQ(call.slabMode, 0);
        EXPECT_EQ(call.thickness, -1.0);
    }
}

TEST_F(ShowSelection, AFusedSelectionOfTheBaseSeriesIsDropped)
{
    const SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    segment.SetSelection(ct5n);
    segment.fused = ImageSelection(ct5n, {});
    // The series is registered with itself, so a correlation can be found. The fusion must then be
    // dropped because the two series are the same, and not for want of a registration.
    Register(ct5n, ct5n);

    // As the displayed selection with the segment's fused one, and as the fused selection itself.
    ASSERT_TRUE(manager.ShowSelectionInView(&view, ImageSelection(ct5n, {}), 0, nullptr));
    // Number 0 puts the base selection, and the fused one the segment still answers is filtered
    // out on the way.
    ASSERT_EQ(segment.selections.size(), 1u);
    EXPECT_FALSE(segment.selections[0].fusion) << "a plain display";

    ASSERT_TRUE(manager.ShowSelectionInView(&view, ImageSelection(ct5n, {}), 1, nullptr));
    ASSERT_EQ(segment.fusedFrom.size(), 1u);
    EXPECT_FALSE(segment.fusedFrom[0].GetFusedSeries().series);
    EXPECT_FALSE(segment.fusedFrom[0].IsCorrelationValid());
    EXPECT_TRUE(segment.fusionModes.empty()) << "no fusion mode without a valid fusion";
    // Still the one put from the first call: asking for selection 1 reached SetFusedSeriesFrom
    // with empty settings and did not put the base selection again.
    EXPECT_EQ(segment.selections.size(), 1u) << "nothing entered fusion";
}

TEST_F(ShowSelection, AFusableSecondSeriesEntersFusionWithThePairDefaultsAndTheKeptSlab)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    const auto images = workspacetest::ImagesOf(ct5n);
    ASSERT_FALSE(images.empty());
    // A pinned segment keeps its kind: a fusion view takes the cell and the segment itself
    // receives the fusion, as a fusion segment would.
    segment.kind = CSegmentManager::kPinnedSegment;
    workspacetest::StandInView fusionView;
    fusionView.kind = ToKind(ViewType::FusionImage);
    services->fusionView = &fusionView;
    segment.SetSelection(ct5n);
    // Unlike a plain selection, a fusion takes over the segment's slab, so mode 1 and 7.5 are
    // expected in the put below.
    segment.SetSlabState(1, 7.5);
    Register(ct5n, ct2);

    // Number 1 names CT2 as the fused selection. The segment's own CT5N stays the base, which is
    // why the recorded put carries CT5N and its settings are kept.
    ASSERT_TRUE(manager.ShowSelectionInView(&view, ImageSelection(ct2, {}), 1, images[0]));
    ASSERT_EQ(segment.selections.size(), 1u);
    const SelectionCall& put = segment.selections[0];
    EXPECT_EQ(put.selection.series, ct5n) << "the base selection";
    EXPECT_TRUE(put.keep);
    EXPECT_EQ(put.slabMode, 1);
    EXPECT_EQ(put.thickness, 7.5);
    ASSERT_TRUE(put.fusion);
    EXPECT_TRUE(put.fusion->IsCorrelationValid());
    EXPECT_EQ(put.fusion->GetFusedSeries().series, ct2);
    EXPECT_EQ(put.fusion->GetTranslucency(), 30);
    // The stored CT/CT record: "TypeFusion" 2, "DisplayType" 3 (the whole view).
    EXPECT_EQ(put.fusion->GetFusionMethod(), 2);
    EXPECT_EQ(put.fusion->GetDisplayType(), FusionSettings::kTypeWholeView);
    // The same 2 as the fusion method in the put: the mode is also set on the segment itself,
    // once, and likewise the display type.
    EXPECT_EQ(segment.fusionModes, std::vector<std::int32_t>{2});
    EXPECT_EQ(segment.displayTypes, std::vector<std::int32_t>{FusionSettings::kTypeWholeView});
    ASSERT_EQ(segment.fusedFrom.size(), 1u);
    EXPECT_EQ(segment.fusedFrom[0].GetFusedSeries().series, ct2);
    // The view settings are applied before the selection is put, and the fused series follows when
    // the segment already has its base.
    EXPECT_EQ(segment.log, (std::vector<std::string>{"apply settings", "selection", "fused series"}));
}

TEST_F(ShowSelection, ASecondSelectionOfTheSamePairKeepsTheOldDisplay)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    segment.SetSelection(ct5n);
    // Fused selection and fusion record are both set for the same pair, so the segment counts as
    // already fused with CT2 and selecting CT5N again is no new fusion.
    segment.fused = ImageSelection(ct2, {});
    Register(ct5n, ct2);
    FusionSettings old;
    old.SetSeriesPair({ct5n, {}}, {ct2, {}}, correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    ASSERT_TRUE(old.IsCorrelationValid());
    old.SetDisplayType(FusionSettings::kTypeVertical);
    old.SetRegion(nullptr);
    // 55 and the method 7 differ from the 30 and 2 that this pair gets on first entering fusion,
    // so a fall back to the defaults would show up.
    old.SetTranslucency(55);
    old.SetFusionMethod(7);
    segment.fusion = old;

    ASSERT_TRUE(manager.ShowSelectionInView(&view, ImageSelection(ct5n, {}), 0, nullptr));
    ASSERT_EQ(segment.selections.size(), 1u) << "already fused: no change of kind";
    ASSERT_TRUE(segment.selections[0].fusion);
    const FusionSettings& kept = *segment.selections[0].fusion;
    EXPECT_EQ(kept.GetDisplayType(), FusionSettings::kTypeVertical);
    EXPECT_EQ(kept.GetTranslucency(), 55);
    EXPECT_EQ(kept.GetFusionMethod(), 7);
    // The region has to match the kept display type: it is compared with the one MakeFusionRegion
    // builds for the vertical type.
    EXPECT_EQ(kept.GetRegion(), MakeFusionRegion(FusionSettings::kTypeVertical));
}

TEST_F(ShowSelection, AFusedSeriesIntoAViewOutsideAnUpdateGroupGoesToItsSegmentAlone)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    segment.SetSelection(ct5n);
    // With fusing refused, both calls still succeed and reach the segment, but with settings that
    // have lost their fused series. That is also how a fused series is taken away.
    services->fusable = false;
    EXPECT_TRUE(manager.ShowFusedSeriesInView(&view, ct2));
    EXPECT_TRUE(manager.ShowThirdSeriesInView(&view, ct2));
    EXPECT_EQ(segment.log, (std::vector<std::string>{"fused series", "third series"}));
    EXPECT_FALSE(segment.fusedFrom[0].GetFusedSeries().series) << "not fusable: dropped";
}

TEST_F(ShowSelection, TheFramesFusedSeriesGoesToTheLayerItNamesOfTheViewsSegment)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    segment.SetSelection(ct5n);
    WorkspaceScreenSegmentServices segments;
    // The frames' side of the same view object. SetFusedSeries turns it back into a segment view
    // through AsSegmentView of the services.
    IFrameView& frameView = workspacetest::FrameViewOf(view);
    const struct {
        int layer;
        std::vector<std::string> log;
    } cases[] = {{0, {"fused series"}}, {1, {"third series"}}, {2, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        segment.log.clear();
        segments.SetFusedSeries(manager, frameView, ct2, c.layer);
        EXPECT_EQ(segment.log, c.log);
    }
    segment.log.clear();
    framestest::FakeView unknown;
    // The bridge finds no segment view for this one, so the call ends without touching a segment.
    segments.SetFusedSeries(manager, unknown, ct2, 0);
    EXPECT_TRUE(segment.log.empty()) << "a view the segments do not know";
}

TEST_F(ShowSelection, AFusedSeriesReachesEveryViewOfAnEmbeddedAreasGroupUnderOneLock)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    services->fusable = false;
    // Two listed segments of group 4 with the embedded-area bit, and one of another group.
    std::vector<RecordingSegment*> members;
    // The third member has the same link flags as the others and differs in its group number
    // alone, so that number is what must keep it out.
    for (std::int32_t group : {4, 4, 5}) {
        auto ownedMember = std::make_unique<RecordingSegment>();
        auto* member = ownedMember.get();
        member->SetSelection(ct5n);
        member->JoinGroup(group, 0x1);
        member->watched = &manager;
        // members.size() is the index of the member being built, as it is added to the list only
        // at the end of the round: 0, 1 and 2 for the three views.
        member->Place(groupViews[members.size()], {0, 0});
        member->SetGrid({1, 1});
        groupViews[members.size()].segment = member;
        // Ownership passes to the manager here. The raw pointer in `members` stays usable because
        // the manager keeps the same object.
        manager.AddSegment(std::move(ownedMember));
        members.push_back(member);
    }
    ASSERT_EQ(manager.GetSegments().size(), 3u);

    EXPECT_TRUE(manager.ShowFusedSeriesInView(&groupViews[0], ct2));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // A single true says two things: the member was asked exactly once, and the group was
        // locked at that time. Only the first member's view was passed in, so the second was
        // reached through the group.
        EXPECT_EQ(members[i]->lockedWhileFused, std::vector<bool>{true});
    }
    EXPECT_TRUE(members[2]->fusedFrom.empty()) << "another group";
    EXPECT_FALSE(manager.IsUpdateGroupLocked(4));
}

TEST_F(ShowSelection, ASingleSeriesInAFusionSegmentBringsBackTheDefaultKind)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    auto ownedFusion = std::make_unique<RecordingSegment>();
    auto* fusion = ownedFusion.get();
    bool deleted = false;
    fusion->deleted = &deleted;
    fusion->kind = CSegmentManager::kFusionSegment;
    fusion->SetSelection(ct5n);
    // The fusion record is valid, but `fused` is left empty. This mismatch is what makes the
    // manager see a fusion that has lost its second series.
    fusion->fusion.SetSeriesPair({ct5n, {}}, {ct2, {}},
                                 correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    ASSERT_TRUE(fusion->fusion.IsCorrelationValid());
    listedView.pane = &listedPane;
    listedView.segment = fusion;
    listedPane.views = {&listedView};
    fusion->AddPane(listedPane);
    fusion->Place(listedView, {0, 0});
    fusion->SetGrid({1, 1});
    manager.AddSegment(std::move(ownedFusion));

    // The fused selection is gone (none in the segment's selection 1): the fusion ends.
    const auto ct2Images = workspacetest::ImagesOf(ct2);
    ASSERT_FALSE(ct2Images.empty());
    ASSERT_TRUE(manager.ShowSelectionInView(&listedView, ImageSelection(ct5n, {}), 0, ct2Images[0]));
    // From here on `fusion` points to a destroyed object. The checks that follow go through the
    // manager's list and the pane.
    EXPECT_TRUE(deleted);
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    CSegment* successor = manager.GetSegments().front();
    EXPECT_EQ(listedPane.GetSegment(), successor);
    EXPECT_EQ(successor->GetSegmentType(), CSegmentManager::kImageSegment);
    // The successor is a real segment and not a recorder, so its series and its missing fusion are
    // read from its state.
    EXPECT_EQ(successor->GetSeries(), ct5n);
    EXPECT_FALSE(successor->GetFusionSettings().IsCorrelationValid());
}

TEST_F(ShowSelection, AFusionSegmentTheManagerDoesNotListKeepsItsPanesWhenItCannotBeReplaced)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    // The same fusion state as in the test before, with one difference: the fixture's segment was
    // never added to the manager.
    segment.kind = CSegmentManager::kFusionSegment;
    segment.SetSelection(ct5n);
    segment.fusion.SetSeriesPair({ct5n, {}}, {ct2, {}},
                                 correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    ASSERT_TRUE(segment.fusion.IsCorrelationValid());

    // Leaving the fusion needs a replacement, which the manager refuses for a segment it does
    // not list: nothing is shown and the pane is still the old segment's.
    EXPECT_FALSE(manager.ShowSelectionInView(&view, ImageSelection(ct5n, {}), 0, nullptr));
    EXPECT_EQ(pane.GetSegment(), &segment);
    EXPECT_EQ(view.GetSegment(), &segment);
    // The refusal comes before the put, so the old segment is left without a half-made change.
    EXPECT_TRUE(segment.selections.empty());
}

// ------------------------------------------------------------------ ShowObjectInView

TEST_F(ShowSelection, AnObjectTheSegmentCannotTakeIsShownByTheImageViewItself)
{
    const auto images = ShowCT5N();
    ASSERT_EQ(images.size(), 5u);
    // The segment is still asked first, as the log of each case shows; its refusal sends the
    // object on to the view.
    segment.showsImages = false;

    struct Case {
        const char* name;
        bool playing, keep;
        std::vector<std::string> log;
    };
    // Two independent rules meet here. Resetting the settings adds "marks 65535" right after the
    // show, and a playing cine puts "suspend" before it and "show object" and "resume" at the end.
    // With both, the marks are cleared before the object is shown again.
    const Case cases[] = {
        {"still, settings reset", false, false, {"segment shows", "show reset", "marks 65535"}},
        {"still, settings kept", false, true, {"segment shows", "show kept"}},
        {"playing: cine out and back",
         true,
         false,
         {"segment shows", "suspend", "show reset", "marks 65535", "show object", "resume"}},
        {"playing, settings kept", true, true, {"segment shows", "suspend", "show kept", "show object", "resume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.log.clear();
        // Needed in each round, because notificationsAtShow counts what the recorder holds:
        // without it the second case would read 2.
        displayModeChanges.received.clear();
        view.cinePlaying = c.playing;
        ASSERT_TRUE(manager.ShowObjectInView(&view, images[2], 4, c.keep, false));
        EXPECT_EQ(segment.log, c.log);
        EXPECT_EQ(view.directImage, images[2]);
        EXPECT_EQ(view.directFrame, 4);
        EXPECT_EQ(view.notificationsAtShow, 1u) << "notification 53 comes first";
        ASSERT_EQ(displayModeChanges.received.size(), 1u);
        EXPECT_EQ(displayModeChanges.received[0], std::make_pair(UINT_PTR{0}, UINT_PTR{0}));
    }
}

TEST_F(ShowSelection, AnObjectTheSegmentTakesIsNotShownTwice)
{
    const auto images = ShowCT5N();
    ASSERT_EQ(images.size(), 5u);
    // Playing on purpose: the log must still hold no "suspend", because the cine is touched only
    // when the view itself has to show the object.
    view.cinePlaying = true;
    ASSERT_TRUE(manager.ShowObjectInView(&view, images[0], 0, false, false));
    EXPECT_EQ(segment.log, std::vector<std::string>{"segment shows"});
    EXPECT_EQ(segment.shownImages, std::vector<ImagePtr>{images[0]});
    EXPECT_FALSE(view.directImage);

    // Nothing to show or nowhere to show it: no notification either.
    displayModeChanges.received.clear();
    EXPECT_FALSE(manager.ShowObjectInView(&view, nullptr, 0, false, false));
    EXPECT_FALSE(manager.ShowObjectInView(nullptr, images[0], 0, false, false));
    EXPECT_TRUE(displayModeChanges.received.empty());
}

TEST_F(ShowSelection, APinnedSegmentObjectIsShownInPlaceOrInItsFirstImageView)
{
    const SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    const auto images = workspacetest::ImagesOf(ct5n);
    ASSERT_FALSE(images.empty());
    segment.kind = CSegmentManager::kPinnedSegment;
    segment.SetSelection(ct5n);
    RecordingView first(segment.log, displayModeChanges.received);
    first.segment = &segment;
    // A second view of the same segment at (0, 0), ahead of the fixture's view at (0, 1). It is
    // the one expected to take over when the fusion view gives way.
    segment.Place(first, {0, 0});

    struct Case {
        const char* name;
        std::int32_t viewKind;
        std::vector<std::string> log;
        ISegmentView* shownIn;
    };
    const Case cases[] = {
        {"an image view shows it in place", ToKind(ViewType::Image), {"segment shows"}, &view},
        {"a fusion view without a correlation gives way",
         ToKind(ViewType::FusionImage),
         {"clear", "segment shows"},
         &first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.log.clear();
        view.kind = c.viewKind;
        ASSERT_TRUE(manager.ShowObjectInView(&view, images[1], 0, false, false));
        EXPECT_EQ(segment.log, c.log);
        // Only the log is cleared between the cases, so the newest entry at the back belongs to
        // this round.
        EXPECT_EQ(segment.shownIn.back(), c.shownIn);
        EXPECT_EQ(segment.shownImages.back(), images[1]);
    }
}

TEST_F(ShowSelection, APinnedSegmentEntersFusionByAFusionViewInTheCell)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    const auto images = workspacetest::ImagesOf(ct5n);
    ASSERT_FALSE(images.empty());
    segment.kind = CSegmentManager::kPinnedSegment;
    segment.SetSelection(ct5n);
    segment.SetSlabState(2, 5.0);
    Register(ct5n, ct2);

    // No fusion view can be made: nothing is shown.
    EXPECT_FALSE(manager.ShowSelectionInView(&view, ImageSelection(ct2, {}), 1, images[0]));
    EXPECT_EQ(pane.GetView(0), &view);
    EXPECT_TRUE(segment.selections.empty());

    workspacetest::StandInView fusionView;
    fusionView.kind = ToKind(ViewType::FusionImage);
    services->fusionView = &fusionView;
    ASSERT_TRUE(manager.ShowSelectionInView(&view, ImageSelection(ct2, {}), 1, images[0]));
    EXPECT_EQ(services->madeIn, &pane);
    ASSERT_TRUE(services->madeFrom);
    EXPECT_EQ(services->madeFrom->GetFusedSeries().series, ct2);
    EXPECT_EQ(pane.GetView(0), &fusionView);
    EXPECT_TRUE(pane.replacedWithBothFlags);
    // The log was not cleared after the refused attempt, so these three entries also prove that
    // the attempt left no trace on the segment.
    EXPECT_EQ(segment.log, (std::vector<std::string>{"apply settings", "selection", "fused series"}));
    ASSERT_EQ(segment.selections.size(), 1u);
    EXPECT_EQ(segment.selections[0].slabMode, 2);
    EXPECT_EQ(segment.selections[0].thickness, 5.0);
    EXPECT_EQ(segment.selections[0].image, images[0]);
}

// ------------------------------------------------------------------ ShowImageSetInView and ShowFusionInView

TEST_F(ShowSelection, AnImageSetGoesToTheSegmentOfTheViewWithItsSlab)
{
    const SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    const auto images = workspacetest::ImagesOf(ct5n);
    ASSERT_EQ(images.size(), 5u);
    const CImageSet set(images);

    // Three ways to call it: with an image and a slab, with an image alone, and with an index into
    // the set, where 4 must come out as images[4]. Slab arguments left out arrive as mode 0 and
    // thickness -1.0, and the flag as false.
    ASSERT_TRUE(manager.ShowImageSetInView(&view, set, images[1], 2, 5.0, true));
    ASSERT_TRUE(manager.ShowImageSetInView(&view, set, images[2]));
    ASSERT_TRUE(manager.ShowImageSetInView(&view, set, 4u, 1, 7.5));
    ASSERT_EQ(segment.imageSets.size(), 3u);
    const struct {
        ImagePtr image;
        std::int32_t slabMode;
        double thickness;
        bool flag;
    } expected[] = {{images[1], 2, 5.0, true}, {images[2], 0, -1.0, false}, {images[4], 1, 7.5, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segment.imageSets[i].set, &set);
        EXPECT_EQ(segment.imageSets[i].position, PackedPosition(0, 1));
        EXPECT_EQ(segment.imageSets[i].image, expected[i].image);
        EXPECT_EQ(segment.imageSets[i].slabMode, expected[i].slabMode);
        EXPECT_EQ(segment.imageSets[i].thickness, expected[i].thickness);
        EXPECT_EQ(segment.imageSets[i].flag, expected[i].flag);
    }

    EXPECT_FALSE(manager.ShowImageSetInView(nullptr, set, images[0]));
    // A fusion segment the manager does not list cannot become one of the default kind.
    segment.kind = CSegmentManager::kFusionSegment;
    EXPECT_FALSE(manager.ShowImageSetInView(&view, set, images[0]));
    // Still the three earlier calls, so neither the null view nor the refused change of kind
    // reached the segment.
    EXPECT_EQ(segment.imageSets.size(), 3u);
}

TEST_F(ShowSelection, AFusionGoesIntoAFusionSegmentThatTakesTheListedSegmentsPlace)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    FusionSettings fusion;
    fusion.SetSeriesPair({ct5n, {}}, {ct2, {}}, correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    ASSERT_TRUE(fusion.IsCorrelationValid());

    // The manager owns what it lists, and deletes it when a segment of another kind takes over:
    // after that only the flag tells of it.
    auto ownedListed = std::make_unique<RecordingSegment>();
    auto* listed = ownedListed.get();
    bool listedDeleted = false;
    listed->deleted = &listedDeleted;
    manager.AddSegment(std::move(ownedListed));
    listedView.pane = &listedPane;
    listedView.segment = listed;
    listedPane.views = {&listedView};
    listed->AddPane(listedPane);
    listed->Place(listedView, {0, 0});

    EXPECT_FALSE(manager.ShowFusionInView(FusionSettings(), &listedView, nullptr, 0, -1.0)) << "not valid";
    // Each refusal below has one reason of its own; the pin is taken off again so that the next
    // one is not caused by it.
    listedView.pinState = PinState::ByUser;
    EXPECT_FALSE(manager.ShowFusionInView(fusion, &listedView, nullptr, 0, -1.0)) << "pinned";
    listedView.pinState = PinState::NotPinned;
    // The fixture's `view` belongs to the unlisted segment, so the fusion itself is valid and only
    // the replacement fails.
    EXPECT_FALSE(manager.ShowFusionInView(fusion, &view, nullptr, 0, -1.0)) << "an unlisted segment";
    EXPECT_TRUE(listed->log.empty());
    EXPECT_TRUE(listed->selections.empty());
    EXPECT_TRUE(segment.selections.empty());

    ASSERT_TRUE(manager.ShowFusionInView(fusion, &listedView, nullptr, 2, 5.0));
    EXPECT_TRUE(listedDeleted);
    // The view still holds the pointer to the destroyed segment, so it is cleared before anything
    // can follow it.
    listedView.segment = nullptr;
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    CSegment* successor = manager.GetSegments().front();
    EXPECT_EQ(successor->GetSegmentType(), CSegmentManager::kFusionSegment);
    EXPECT_EQ(listedPane.GetSegment(), successor);
    // The pane moved over to the new segment and is its only one, which shows that the successor
    // took the place and did not open another.
    EXPECT_EQ(successor->GetPanes(), std::vector<ISegmentPane*>{&listedPane});
}

}
