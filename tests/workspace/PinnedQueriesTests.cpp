// What a pinned segment answers about its view and content, over CT5N with CT2N's localizers
// (one study) and CT2 (another study) imported through the study model: studies of analysis and
// waveform views, the views left out of scopes (with a preset in the all scope through the real
// scope manager of a stand-in frame), localizers, the selection a new view brings, images and
// studies that leave, and the refusal of synchronisation.
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SourceReference.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/FusionAnswerServices.h"
#include "tests/workspace/HoldingPinnedSegment.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pinnedqueriestest {

using workspacetest::HoldingPinnedSegment;
using StringList = std::vector<std::string>;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A pinned segment that keeps every selection put in (and still puts it in).
class SelectionRecordingSegment : public HoldingPinnedSegment {
public:
    // One recorded call. The defaults are the opposite of what the new-view test expects (notify
    // true against false, slab mode -1 against 0, thickness 0.0 against -1.0), so a value left
    // unfilled could not pass there.
    struct Put {
        ImageSelection selection;
        bool notify = true;
        bool withImage = true;
        PackedPosition viewPosition;
        bool withFusion = true;
        std::int32_t slabMode = -1;
        double thickness = 0.0;
    };
    // Records first and then forwards all arguments unchanged, so the segment goes on behaving as
    // its base does. The image and the fusion settings are kept as "was not null" flags; `keep`
    // and `flag` are forwarded but not recorded.
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                           PackedPosition viewPosition, const FusionSettings* fusion, bool keep, std::int32_t slabMode,
                           double thickness, bool flag) override
    {
        // The braces fill Put by position, so this order has to follow the order of its fields.
        puts.push_back({selection, notify, image != nullptr, viewPosition, fusion != nullptr, slabMode, thickness});
        HoldingPinnedSegment::SetImageSelection(selection, notify, image, viewPosition, fusion, keep, slabMode,
                                                thickness, flag);
    }
    std::vector<Put> puts;
};

// An orthogonal group that records which views changed places in it.
class RecordingOrthogonaler : public COrthogonaler {
public:
    // Takes the place of the base behaviour: no view is regrouped, the two addresses are just
    // noted, old view first. A test can therefore replace the same old view again and tell from
    // the length of `replaced` whether the group was told.
    void ReplaceView(ISectionView& oldView, ISectionView& newView) override
    {
        replaced.emplace_back(&oldView, &newView);
    }
    std::vector<std::pair<ISectionView*, ISectionView*>> replaced;

protected:
    // With a protected destructor the group can be neither a local variable nor deleted by a test.
    // It goes when its last reference is released, which is why the test holds it in an
    // intrusive_ptr.
    ~RecordingOrthogonaler() override = default;
};

// Gives each test three series in two studies: CT5N and CT2N share one study, CT2 has the other.
// The neighbour services are registered after the imports and taken away in TearDown, so test
// bodies run with them in place.
class PinnedQueries : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        ImportCT5NWithCT2N(ct5n, ct2n);
        ct2 = ImportCT2();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // three series without checking them again. It also guards the dereferences that follow.
        ASSERT_TRUE(ct5n && ct2n && ct2);
        ct5nStudyUid = ct5n->GetStudyInstanceUID();
        ct2StudyUid = ct2->GetStudyInstanceUID();
        // The tests tell the studies apart by UID alone. With equal UIDs, closing "another" study
        // would close the one on show.
        ASSERT_NE(ct5nStudyUid, ct2StudyUid);
        workspacetest::UseWorkspaceNeighbours(services);
    }
    // GoogleTest calls this after a failed SetUp as well. It registers null instead of what was
    // there before, so the next test does not inherit these services.
    void TearDown() override { workspacetest::UseWorkspaceNeighbours(nullptr); }

    // CT2 fused over CT5N with CT2N (CT5N's study) as third.
    FusionSettings Record() const
    {
        FusionSettings record;
        // The correlations form a chain, CT5N to CT2 and CT2 to CT2N. CT5N and CT2N are not
        // correlated directly, so the third series depends on the fused one in the middle.
        record.SetSelections({ct5n, {}}, {ct2, {}}, {ct2n, {}},
                             correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()),
                             correlationtest::Correlate(ct2->GetSeriesUID(), ct2n->GetSeriesUID()));
        return record;
    }

    SeriesPtr ct5n;
    SeriesPtr ct2n;
    SeriesPtr ct2;
    std::string ct5nStudyUid;
    std::string ct2StudyUid;
    // GoogleTest builds a new fixture object for each test, so an answer switched with SetFuses in
    // one test is gone in the next.
    std::shared_ptr<workspacetest::FusionAnswerServices> services =
        std::make_shared<workspacetest::FusionAnswerServices>();
};

// ---------------------------------------------------------------------------- studies, scopes, localizers

TEST_F(PinnedQueries, AnAnalysisOrWaveformViewBelongsToTheStudyOfWhatItShows)
{
    pinnedtest::Analysis analysis;
    analysis.studyInstanceUid = ct2StudyUid;
    pinnedtest::AnalysisView analysisView;
    pinnedtest::AnalysisView emptyAnalysisView;
    analysisView.analysis = &analysis;
    pinnedtest::WaveformView waveform;
    waveform.hasObject = true;
    waveform.studyInstanceUid = ct2StudyUid;
    pinnedtest::WaveformView emptyWaveform;
    // The UID is set although there is no object. The "no waveform object" case then shows that a
    // waveform view's study counts by its object and not by a UID left in the view.
    emptyWaveform.studyInstanceUid = ct2StudyUid;
    struct Case {
        const char* name;
        ISegmentView* view;
        bool ct5nStudy;
        bool ct2Study;
    };
    // The CT5N column is true throughout because the image set holds that series whatever the view
    // is. The CT2 column carries the test: it is true just where the view has an analysis or a
    // waveform object of that study.
    const std::vector<Case> cases = {
        {"analysis", &analysisView, true, true},
        {"no analysis", &emptyAnalysisView, true, false},
        {"waveform", &waveform, true, true},
        {"no waveform object", &emptyWaveform, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldingPinnedSegment segment;
        segment.Show(ct5n); // the images of the set count first
        segment.Hold(*c.view);
        EXPECT_EQ(segment.ContainsStudy(ct5nStudyUid), c.ct5nStudy);
        EXPECT_EQ(segment.ContainsStudy(ct2StudyUid), c.ct2Study);
        // The same length and bytes only.
        EXPECT_FALSE(segment.ContainsStudy(ct2StudyUid + "1"));
        // One character longer and one character shorter than a real UID: a comparison by prefix
        // would wrongly accept one of the two.
        EXPECT_FALSE(segment.ContainsStudy(ct2StudyUid.substr(0, ct2StudyUid.size() - 1)));
    }
}

TEST_F(PinnedQueries, AReprojectionViewAndAnImageThatShowsOtherImagesAreLeftOutOfScopes)
{
    const ImagePtr plainImage = workspacetest::ImagesOf(ct5n).at(0);
    const ImagePtr referencing = workspacetest::ImagesOf(ct5n).at(1);
    // Makes image 1 refer to image 0 of the same series through its class and instance UIDs. Image
    // 0 gets no reference, so it can stand for the plain case in the same table.
    referencing->AddSourceReference({referencing->GetSopClassUid(), plainImage->GetInstanceKey().uid, -1});
    pinnedtest::ReprojectionView reprojection;
    pinnedtest::ImageView referencingView;
    referencingView.shown = referencing;
    pinnedtest::ImageView plainView;
    plainView.shown = plainImage;
    // Nothing is put into `shown`, so the segment has to answer for an image view with a null
    // image. The expected answer is that it stays in scope.
    pinnedtest::ImageView emptyView;
    pinnedtest::SectionView section;
    section.currentImage = plainImage;
    struct Case {
        const char* name;
        ISegmentView* view;
        bool excluded;
    };
    const std::vector<Case> cases = {
        {"reprojection", &reprojection, true},
        {"referencing image", &referencingView, true},
        {"plain image", &plainView, false},
        {"image view showing nothing", &emptyView, false},
        {"section showing a plain image", &section, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldingPinnedSegment segment;
        segment.Hold(*c.view);
        EXPECT_EQ(segment.IsExcludedFromScope(), c.excluded);
    }
    // A segment that holds no view has nothing to leave it out, so the answer is false and no view
    // is dereferenced.
    EXPECT_FALSE(HoldingPinnedSegment().IsExcludedFromScope());
}

TEST_F(PinnedQueries, APresetInTheAllScopeLeavesAPinnedReprojectionViewAlone)
{
    // The views outlive the frame, whose segment manager deletes the segments.
    pinnedtest::ImageView source;
    pinnedtest::ReprojectionView reprojection;
    pinnedtest::ImageView pinnedImage;
    pinnedImage.shown = workspacetest::ImagesOf(ct5n).front();
    RegisterScreenSegmentServices();
    {
        workspacetest::KindFrame frame(frames::kMainFrameKind);
        // Locals go in reverse order, so the scope manager and this object, which both received
        // the frame's address, are destroyed before the frame.
        const workspacetest::ThreadFrame threadFrame(&frame);
        CScopeManager scope(&frame);
        scope.SetScopeType(ScopeType::All);

        auto ownedPlain = std::make_unique<workspacetest::TestSegment>();
        // The raw pointer is taken before the segment is moved into the manager, as the unique_ptr
        // is null afterwards. It stays usable until the frame is destroyed at the end of the
        // block, and the same goes for the two pinned segments below.
        auto* plain = ownedPlain.get();
        plain->Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(ct5n)), ct5n);
        auto ownedLeftOut = std::make_unique<HoldingPinnedSegment>();
        auto* leftOut = ownedLeftOut.get();
        leftOut->Show(ct5n);
        // Both pinned segments show the same series as the plain one. They differ in the held view
        // alone, so a difference in the stored preset can come from nothing else.
        leftOut->Hold(reprojection);
        auto ownedReached = std::make_unique<HoldingPinnedSegment>();
        auto* reached = ownedReached.get();
        reached->Show(ct5n);
        reached->Hold(pinnedImage);
        CSegmentManager& manager = *AsSegmentManager(frame.GetSegmentManager());
        manager.AddSegment(std::move(ownedPlain));
        manager.AddSegment(std::move(ownedLeftOut));
        manager.AddSegment(std::move(ownedReached));
        // The source view stands in the plain segment, not in a pinned one, so a preset that turns
        // up in `reached` got there through the scope.
        source.segment = plain;
        source.series = ct5n;
        source.shown = workspacetest::ImagesOf(ct5n).front();

        ImageData::WindowLevelPreset preset;
        preset.kind = ImageData::WindowLevelPreset::kKindUser;
        preset.width = 700;
        preset.centre = 70;
        ASSERT_TRUE(scope.ApplyViewSettings(&source, &preset, nullptr));

        // Reads the preset back from the segment's image set instead of from a view. An empty
        // optional means that no preset is stored in the plain slot, which is different from a
        // preset with another width.
        const auto storedWidth = [](const CSegment& segment) -> std::optional<double> {
            ImageData::ViewSettings settings;
            segment.GetImageSetConst().GetImageViewSettings(settings, 0, false);
            ImageData::WindowLevelPreset stored;
            if (!settings.GetWindowLevelPreset(ImageData::ViewSettings::Slot::Plain, stored))
                return std::nullopt;
            return stored.width;
        };
        // Comparing an optional with a number is false when the optional is empty, so a missing
        // preset fails here without throwing.
        EXPECT_EQ(storedWidth(*plain), 700.0);
        EXPECT_EQ(storedWidth(*reached), 700.0);
        EXPECT_FALSE(storedWidth(*leftOut).has_value());
    }
    // Taken away after the inner block has closed, so the services are still registered while the
    // frame and its segments are destroyed.
    SetScreenSegmentServices(nullptr);
}

TEST_F(PinnedQueries, AViewShowsALocalizerWhenItsCurrentImageIsOne)
{
    const ImagePtr localizer = workspacetest::ImagesOf(ct2n).front();
    // Checks the test data first: were this image no localizer, the expectation below would fail
    // for a reason that has nothing to do with the segment.
    ASSERT_TRUE(localizer->IsLocalizer());
    pinnedtest::ImageView showingLocalizer;
    showingLocalizer.shown = localizer;
    pinnedtest::ImageView showingSlice;
    showingSlice.shown = workspacetest::ImagesOf(ct5n).front();
    pinnedtest::ImageView showingNothing;
    pinnedtest::CPRView noContext;
    // The segment is const and holds none of these views, so the answer has to come from the view
    // passed in. Views without an image and a null view both give false.
    const HoldingPinnedSegment segment;
    EXPECT_TRUE(segment.IsViewShowingLocalizer(&showingLocalizer));
    EXPECT_FALSE(segment.IsViewShowingLocalizer(&showingSlice));
    EXPECT_FALSE(segment.IsViewShowingLocalizer(&showingNothing));
    EXPECT_FALSE(segment.IsViewShowingLocalizer(&noContext));
    EXPECT_FALSE(segment.IsViewShowingLocalizer(nullptr));
}

TEST_F(PinnedQueries, APlainPinnedSegmentRefusesEverySynchronisation)
{
    // No view is held here, so the refusal cannot depend on one.
    const HoldingPinnedSegment segment;
    for (const std::int32_t syncType : {0, 1, 2, 3})
        EXPECT_TRUE(segment.RefusesSynchronisation(syncType)) << syncType;
}

// ---------------------------------------------------------------------------- taking a new view

TEST_F(PinnedQueries, ANewViewBringsTheSelectionItsClassShows)
{
    const ImagePtr shown = workspacetest::ImagesOf(ct5n).at(2);
    workspacetest::StandInPane pane;
    pinnedtest::SectionView section;
    section.series = ct5n;
    section.key = {0, -1};
    pinnedtest::View3D view3D;
    // The 3D view carries its series in the base series of its settings, while the other views
    // have it in `series`. The expected CT2 can therefore come from the settings alone.
    view3D.settings.SetBaseSeries({ct2, {}});
    pinnedtest::ReprojectionView reprojection;
    reprojection.series = ct2n;
    reprojection.key = {1};
    pinnedtest::CPRView cpr;
    cpr.series = ct2;
    pinnedtest::ImageView image;
    image.series = ct5n;
    image.shown = shown;
    pinnedtest::ImageView emptyImage;
    emptyImage.series = ct5n;
    pinnedtest::WaveformView waveform;
    pinnedtest::SectionView sectionWithoutSeries;
    // The new views stand in the same pane as the old one, because a view from another pane is
    // refused, as the next test shows.
    for (pinnedtest::BareView* view : std::initializer_list<pinnedtest::BareView*>{
             &section, &view3D, &reprojection, &cpr, &waveform, &sectionWithoutSeries})
        view->pane = &pane;
    image.pane = emptyImage.pane = &pane;
    struct Case {
        const char* name;
        ISegmentView* view;
        std::optional<ImageSelection> expected; // none: nothing is put in
    };
    // Three sources of the key appear here: the section and reprojection views hand over their
    // own, the image view takes the dimension index values of the shown image, and the rest bring
    // the series without one. A view with no series to offer puts nothing in.
    const std::vector<Case> cases = {
        {"section", &section, ImageSelection(ct5n, {0, -1})},
        {"3D", &view3D, ImageSelection(ct2)},
        {"reprojection", &reprojection, ImageSelection(ct2n, {1})},
        {"curved reformation", &cpr, ImageSelection(ct2)},
        {"image", &image, ImageSelection(ct5n, shown->GetDimensionIndexValues())},
        {"image showing nothing", &emptyImage, ImageSelection(ct5n)},
        {"waveform", &waveform, std::nullopt},
        {"section without series", &sectionWithoutSeries, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinnedtest::BareView old;
        old.pane = &pane;
        SelectionRecordingSegment segment;
        segment.Hold(old);
        ASSERT_TRUE(segment.ReplaceView(&old, c.view, false));
        // Checked before the number of puts, because the view changes places even when it brings
        // no selection, as for the waveform.
        EXPECT_EQ(segment.GetPinnedView(), c.view);
        ASSERT_EQ(segment.puts.size(), c.expected ? 1U : 0U);
        // Without a put there is no first element, so the case must end before `front()` is
        // called.
        if (!c.expected)
            continue;
        const SelectionRecordingSegment::Put& put = segment.puts.front();
        EXPECT_EQ(put.selection.series, c.expected->series);
        EXPECT_EQ(put.selection.key, c.expected->key);
        // The selection goes in quietly and on its own: no notification, no image, no position and
        // no fusion settings, with slab mode 0 and thickness -1.0.
        EXPECT_FALSE(put.notify);
        EXPECT_FALSE(put.withImage);
        EXPECT_TRUE(put.viewPosition.IsNone());
        EXPECT_FALSE(put.withFusion);
        EXPECT_EQ(put.slabMode, 0);
        EXPECT_EQ(put.thickness, -1.0);
    }
}

TEST_F(PinnedQueries, AViewThatCannotTakeThePlacePutsNothingIn)
{
    workspacetest::StandInPane pane;
    workspacetest::StandInPane otherPane;
    pinnedtest::SectionView old;
    old.pane = &pane;
    pinnedtest::SectionView elsewhere;
    elsewhere.pane = &otherPane;
    elsewhere.series = ct5n;
    pinnedtest::SectionView stranger;
    stranger.pane = &pane;
    stranger.series = ct5n;
    SelectionRecordingSegment segment;
    segment.Hold(old);
    // First a null view, then a view in another pane than the old one, then an old view that the
    // segment does not hold. Each is answered with false.
    EXPECT_FALSE(segment.ReplaceView(&old, nullptr, false));
    EXPECT_FALSE(segment.ReplaceView(&old, &elsewhere, false));
    EXPECT_FALSE(segment.ReplaceView(&stranger, &elsewhere, false));
    // A refusal leaves no trace: no selection was put in and the old view is still the pinned one.
    EXPECT_TRUE(segment.puts.empty());
    EXPECT_EQ(segment.GetPinnedView(), &old);
}

TEST_F(PinnedQueries, ANewTransversalOrSectionViewTakesTheOldOnesPlaceInItsControllerAndGroup)
{
    workspacetest::StandInPane pane;
    pinnedtest::TransversalController controller;
    // The section view below gets a plain pointer to the group, so this reference keeps the group
    // alive through all the blocks.
    const utility::intrusive_ptr<RecordingOrthogonaler> group(new RecordingOrthogonaler);

    // Two transversal views of one controller.
    pinnedtest::TransversalView oldTransversal;
    pinnedtest::TransversalView newTransversal;
    // The old view alone knows the controller. The segment has to find it there and tell it about
    // both views.
    oldTransversal.controller = &controller;
    for (pinnedtest::TransversalView* view : {&oldTransversal, &newTransversal})
        view->pane = &pane;
    {
        HoldingPinnedSegment segment;
        segment.Hold(oldTransversal);
        ASSERT_TRUE(segment.ReplaceView(&oldTransversal, &newTransversal, false));
        ASSERT_EQ(controller.attached.size(), 1U);
        EXPECT_EQ(controller.attached.front().first, &oldTransversal);
        EXPECT_EQ(controller.attached.front().second, &newTransversal);
    }

    // A section view of an orthogonal group, replaced by a section view and then by a view of
    // another class.
    pinnedtest::SectionView oldSection;
    pinnedtest::SectionView newSection;
    pinnedtest::ImageView image;
    oldSection.group = group.get();
    oldSection.pane = newSection.pane = image.pane = &pane;
    {
        HoldingPinnedSegment segment;
        segment.Hold(oldSection);
        ASSERT_TRUE(segment.ReplaceView(&oldSection, &newSection, false));
        ASSERT_EQ(group->replaced.size(), 1U);
        // The recorder stores interface pointers, so the views are cast to that interface before
        // the addresses are compared.
        EXPECT_EQ(group->replaced.front().first, static_cast<ISectionView*>(&oldSection));
        EXPECT_EQ(group->replaced.front().second, static_cast<ISectionView*>(&newSection));
    }
    {
        HoldingPinnedSegment segment;
        segment.Hold(oldSection);
        ASSERT_TRUE(segment.ReplaceView(&oldSection, &image, false));
        // The group is shared by the blocks, so the 1 is the entry of the section replacement
        // above. An image view has no place in an orthogonal group and adds none.
        EXPECT_EQ(group->replaced.size(), 1U);
    }
    // A plain section view taking a transversal view's place is no transversal view.
    {
        HoldingPinnedSegment segment;
        segment.Hold(oldTransversal);
        ASSERT_TRUE(segment.ReplaceView(&oldTransversal, &newSection, false));
        // Still the one entry from the first block: the controller is not told about a new view
        // that is not transversal.
        EXPECT_EQ(controller.attached.size(), 1U);
    }
}

// ---------------------------------------------------------------------------- images and studies leaving

TEST_F(PinnedQueries, ClosingTheStudyOfEveryImageAnswersFalse)
{
    pinnedtest::SectionView view;
    HoldingPinnedSegment segment;
    segment.Show(ct5n);
    segment.Hold(view);
    const std::uint32_t count = segment.GetImageSetConst().GetCount();
    ASSERT_GT(count, 0U);

    // The result says whether images remain, not whether some were removed: closing CT2 takes
    // nothing out and gives true, closing CT5N empties the set and gives false.
    EXPECT_TRUE(segment.OnStudyClosing(ct2StudyUid));
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), count);
    EXPECT_FALSE(segment.OnStudyClosing(ct5nStudyUid));
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), 0U);
}

TEST_F(PinnedQueries, RemovingImagesAnswersWhetherAnyRemains)
{
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(ct2n);
    // The counts below run 2, 1, 0, and `images[1]` needs a second image to exist.
    ASSERT_EQ(images.size(), 2U);
    pinnedtest::ImageView view;
    HoldingPinnedSegment segment;
    segment.Show(ct2n);
    segment.Hold(view);

    // An image from outside the set removes nothing, yet the answer is true because two images
    // remain.
    EXPECT_TRUE(segment.OnImageRemoved(workspacetest::ImagesOf(ct5n).front())); // not in the set
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), 2U);
    const bool afterFirst = segment.OnImageRemoved(images[0]);
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), 1U);
    EXPECT_TRUE(afterFirst); // an image view counts the entry that is left
    EXPECT_FALSE(segment.OnImageRemoved(images[1]));
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), 0U);
}

TEST_F(PinnedQueries, TheThirdSeriesOfAFusionViewIsRenewedWhenItsImagesOrStudyLeaveAndDroppedWhenItCannotFuse)
{
    // `leave` is what happens to the segment, `calls` lists what the view is expected to record,
    // and `keepsThird` says whether the third series is still set afterwards.
    struct Case {
        const char* name;
        bool fuses;
        std::function<bool(HoldingPinnedSegment&)> leave;
        StringList calls;
        bool keepsThird;
        bool baseInSet = false; // the set holds CT5N instead of CT2N
    };
    // Closing CT5N's study reaches the third series because CT2N belongs to that study. When the
    // series cannot fuse, even closing the unrelated CT2 study drops the third one. An image from
    // outside the set changes nothing, fusing or not. In the last case the set holds CT5N, so the
    // image that leaves belongs to another series than the third.
    const std::vector<Case> cases = {
        {"third series' study closes",
         true,
         [&](HoldingPinnedSegment& s) { return s.OnStudyClosing(ct5nStudyUid); },
         {"third"},
         true},
        {"another study closes",
         true,
         [&](HoldingPinnedSegment& s) { return s.OnStudyClosing(ct2StudyUid); },
         {},
         true},
        {"cannot fuse, another study closes",
         false,
         [&](HoldingPinnedSegment& s) { return s.OnStudyClosing(ct2StudyUid); },
         {"third"},
         false},
        {"an image of the third series leaves",
         true,
         [&](HoldingPinnedSegment& s) { return s.OnImageRemoved(workspacetest::ImagesOf(ct2n).front()); },
         {"third"},
         true},
        {"cannot fuse, an image leaves",
         false,
         [&](HoldingPinnedSegment& s) { return s.OnImageRemoved(workspacetest::ImagesOf(ct2n).front()); },
         {"third"},
         false},
        {"an image not in the set",
         false,
         [&](HoldingPinnedSegment& s) { return s.OnImageRemoved(workspacetest::ImagesOf(ct5n).front()); },
         {},
         true},
        {"an image of another series leaves",
         true,
         [&](HoldingPinnedSegment& s) { return s.OnImageRemoved(workspacetest::ImagesOf(ct5n).front()); },
         {},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the segment exists, and again for each case, so no answer is left over from
        // the case before.
        services->SetFuses(c.fuses);
        pinnedtest::FusionImageView view;
        view.settings = Record();
        // Without a third series at the start, the cases that expect it to be dropped would pass
        // with nothing done.
        ASSERT_TRUE(view.settings.GetThirdSeries().series);
        HoldingPinnedSegment segment;
        segment.Show(c.baseInSet ? ct5n : ct2n);
        segment.Hold(view);
        c.leave(segment);
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_EQ(view.settings.GetThirdSeries().series != nullptr, c.keepsThird);
    }
}

}
