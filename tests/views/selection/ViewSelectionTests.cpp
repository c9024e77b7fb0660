#include "tests/views/selection/SelectionScene.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SourceReference.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/workspace/SegmentStandIns.h"
#include "views/image/CImageSelection.h"
#include "views/services/FrameViewServices.h"
#include "views/base/ViewSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using selectiontest::PairRegistrations;
using selectiontest::SelectionScene;
using selectiontest::SeriesPtr;
using selectiontest::StackSpec;

namespace {

using frames::ToKind;
using frames::ViewType;

using Key = std::vector<std::int32_t>;

// Every view type of the view classes, and one no class has.
constexpr std::uint32_t kAllViewTypes[] = {3, 5, 11, 19, 43, 75, 147, 267, 515, 1025, 2051, 4099, 8193, 7};

// A view of series objects of any type, showing what the test gives it.
class SelectionViewStandIn : public viewstest::BaseViewStandIn, public CViewContext {
public:
    std::uint32_t GetViewType() override { return viewType; }
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool throughImage) override
    {
        if (throughImage && image)
            return image->GetSeries();
        return shown;
    }
    void ShowSlice(odm::VirtualSlice slice)
    {
        const std::lock_guard lock(m_viewLock);
        m_shownSlice = std::move(slice);
    }

    std::uint32_t viewType = ToKind(ViewType::Image);
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::Series> shown;
};

// The image of the series whose dimension index is `index`; null when none is.
utility::intrusive_ptr<odm::Image> ImageWithIndex(const SeriesPtr& series, const Key& index)
{
    for (const auto& image : *series->GetImageList())
        if (image->GetDimensionIndexValues() == index)
            return image;
    return nullptr;
}

std::vector<std::string> UidsOf(const views::SeriesRefList& list)
{
    std::vector<std::string> uids;
    for (const SeriesPtr& series : list)
        uids.push_back(series->GetSeriesUID());
    return uids;
}

class ViewSelection : public SelectionScene {
protected:
    void SetUp() override
    {
        ctSmall = ImportPydicomFile("CT_small.dcm");
        mrSmall = ImportPydicomFile("MR_small.dcm");
        twoPhase = ImportTwoPhaseSeries("1.2.826.0.1.3680043.9.7433.1");
        oneSlice = ImportStack({"1.2.826.0.1.3680043.9.7433.2", 1, 1, 16});
        StackSpec flat{"1.2.826.0.1.3680043.9.7433.10", 3, 1, 16};
        flat.geometry = false;
        noGeometry = ImportStack(flat);
        ASSERT_TRUE(ctSmall && mrSmall && twoPhase && oneSlice && noGeometry);
        ASSERT_EQ(twoPhase->GetImageCount(), 6);
    }

    // A stack of three slices in grey or colour.
    SeriesPtr ImportThreeSlices(const std::string& uidRoot, int samples, int bits)
    {
        return ImportStack({uidRoot, 3, samples, bits});
    }

    SeriesPtr ctSmall;
    SeriesPtr mrSmall;
    SeriesPtr twoPhase;
    SeriesPtr oneSlice;
    // Three slices without position or orientation: no geometric images, no volume bounds.
    SeriesPtr noGeometry;
};

}

TEST_F(ViewSelection, TheSplittingDimensionsOfTheTwoPhaseSeriesAreItsStackAndItsPhase)
{
    // What the other tests build on: dimension 0 stacks the slices of a phase ({-1, phase}),
    // dimension 1 the phases of a slice ({slice, -1}).
    EXPECT_EQ(twoPhase->GetSplittingDimensions(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(twoPhase->GetDimensionPosition(0, nullptr), (Key{-1, 1}));
    EXPECT_TRUE(ctSmall->GetSplittingDimensions().empty());
    EXPECT_TRUE(oneSlice->GetSplittingDimensions().empty());
    EXPECT_EQ(noGeometry->GetImageCount(), 3);
    EXPECT_EQ(noGeometry->GetGeometryStatus(), odm::SeriesBase_C::kGeometryMissing);
}

TEST_F(ViewSelection, TheEmptySelectionFitsNoViewAndEveryProducerAnswersItForNoSeries)
{
    const odm::SeriesSubset empty;
    for (const std::uint32_t type : kAllViewTypes) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(views::CanShowSelectionInViewMode(type, empty));
        EXPECT_FALSE(views::CanShowSeriesInViewMode(type, empty));
        EXPECT_EQ(views::BuildImageSelection(type, nullptr, {1, -1}), empty);
    }
    EXPECT_FALSE(views::CanFuseWithSeries(nullptr, odm::SeriesSubset(twoPhase)));
    EXPECT_FALSE(views::CanFuseWithSeries(twoPhase, empty));
    EXPECT_FALSE(views::CanFuseSelections(empty, odm::SeriesSubset(twoPhase)));
    views::SeriesRefList out{ctSmall};
    EXPECT_FALSE(views::ListFusableSeries(nullptr, out));
    EXPECT_TRUE(out.empty());
    out = {ctSmall};
    EXPECT_FALSE(views::ListFusionPartners(nullptr, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(ViewSelection, WhatEachViewTypeShowsOfRealSeries)
{
    const SeriesPtr stack = ImportThreeSlices("1.2.826.0.1.3680043.9.7433.3", 1, 16);
    ASSERT_TRUE(stack);
    // The registrations the fusion types need.
    PairRegistrations::Register(stack, twoPhase);
    PairRegistrations::Register(ctSmall, stack);
    PairRegistrations::Register(noGeometry, stack);
    StackSpec partlySpec{"1.2.826.0.1.3680043.9.7433.11", 3, 1, 16};
    partlySpec.lastWithoutGeometry = 1;
    const SeriesPtr partly = ImportStack(partlySpec);
    ASSERT_TRUE(partly);
    PairRegistrations::Register(partly, stack);

    const Key phaseTwo{-1, 2};
    struct Case {
        const char* name;
        odm::SeriesSubset selection;
        std::uint32_t type;
        bool shown;
    };
    const Case cases[] = {
        // Image views show any series.
        {"CT_small in an image view", {ctSmall}, 11, true},
        {"MR_small in an exported view", {mrSmall}, 43, true},
        {"one slice in a print view", {oneSlice}, 267, true},
        {"one phase in an image view", {twoPhase, phaseTwo}, 11, true},
        // A reprojection needs two images with geometry.
        {"CT_small reprojected", {ctSmall}, 515, false},
        {"MR_small reprojected", {mrSmall}, 515, false},
        {"one slice reprojected", {oneSlice}, 515, false},
        {"three slices reprojected", {stack}, 515, true},
        {"one phase reprojected", {twoPhase, phaseTwo}, 515, true},
        // The volume types need a volume with bounds.
        {"three slices in a section view", {stack}, 19, true},
        {"one phase in a section view", {twoPhase, phaseTwo}, 19, true},
        {"one phase in a 3D view", {twoPhase, phaseTwo}, 5, true},
        {"one phase in a CPR view", {twoPhase, phaseTwo}, 2051, true},
        {"one phase beside a CPR view", {twoPhase, phaseTwo}, 4099, true},
        {"CT_small in a section view", {ctSmall}, 19, true},
        // The volume asked is the whole series': one slice's two phases (one plane) pass.
        {"the phases of one slice in a section view", {twoPhase, Key{2, -1}}, 19, true},
        {"a phase the series does not have", {twoPhase, Key{-1, 3}}, 19, false},
        {"slices without geometry in a section view", {noGeometry}, 19, false},
        {"slices without geometry in a 3D view", {noGeometry}, 5, false},
        {"slices without geometry reprojected", {noGeometry}, 515, false},
        // The fusion types need a registration besides.
        {"three slices registered, in a fusion view", {stack}, 75, true},
        {"the two phases registered, in a fusion section view", {twoPhase, phaseTwo}, 147, true},
        {"CT_small registered, in a fusion view", {ctSmall}, 75, true},
        {"MR_small unregistered, in a fusion view", {mrSmall}, 75, false},
        {"one slice unregistered, in a fusion section view", {oneSlice}, 147, false},
        {"slices without geometry registered, in a fusion view", {noGeometry}, 75, false},
        {"slices without geometry registered, in a fusion section view", {noGeometry}, 147, false},
        // A fusion image view needs every slice placed.
        {"a slice of three without geometry, registered, in a fusion view", {partly}, 75, false},
        {"a slice of three without geometry, reprojected", {partly}, 515, true},
        // No selection fits the bitmap, analysis and waveform views, nor an unknown type.
        {"three slices in a bitmap view", {stack}, 3, false},
        {"three slices in an analysis view", {stack}, 1025, false},
        {"three slices in a waveform view", {stack}, 8193, false},
        {"three slices in a view of no class", {stack}, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::CanShowSelectionInViewMode(c.type, c.selection), c.shown);
    }
}

TEST_F(ViewSelection, BitmapAnalysisAndWaveformViewsShowNoSeriesAtAll)
{
    PairRegistrations::Register(twoPhase, ctSmall);
    for (const SeriesPtr& series : {ctSmall, mrSmall, twoPhase, oneSlice})
        for (const std::uint32_t type : {3u, 1025u, 8193u}) {
            SCOPED_TRACE(series->GetSeriesUID() + " in " + std::to_string(type));
            EXPECT_FALSE(views::CanShowSeriesInViewMode(type, odm::SeriesSubset(series)));
            EXPECT_EQ(views::BuildImageSelection(type, series, {}), odm::SeriesSubset());
        }
}

TEST_F(ViewSelection, BuildsThePhaseOfThePartialKeyElseTheFirstElseTheWholeSeries)
{
    struct Case {
        const char* name;
        std::uint32_t type;
        SeriesPtr series;
        Key partial;
        odm::SeriesSubset expected;
    };
    const Case cases[] = {
        {"the phase of an image of phase 2", 19, twoPhase, {3, 2}, {twoPhase, {-1, 2}}},
        {"the phase of an image of phase 1", 19, twoPhase, {1, 1}, {twoPhase, {-1, 1}}},
        {"no partial key: the first phase", 19, twoPhase, {}, {twoPhase, {-1, 1}}},
        {"a key matching nothing: the first phase", 19, twoPhase, {7, 7}, {twoPhase, {-1, 1}}},
        // The dimensions are tried in order: with no phase 7, slice 1's phases match.
        {"a key matching only the second dimension", 19, twoPhase, {1, 7}, {twoPhase, {1, -1}}},
        {"an image view takes the phase too", 11, twoPhase, {2, 2}, {twoPhase, {-1, 2}}},
        // Without splitting dimensions the partial key plays no part.
        {"CT_small whole in an image view", 11, ctSmall, {3, 2}, {ctSmall}},
        {"MR_small whole in an image view", 11, mrSmall, {}, {mrSmall}},
        {"one slice whole in a section view", 19, oneSlice, {1, 1}, {oneSlice}},
        // Without volume bounds there is nothing to resample.
        {"slices without geometry in a section view", 19, noGeometry, {}, {}},
        {"slices without geometry in a 3D view", 5, noGeometry, {1, 1}, {}},
        {"CT_small in a reprojection", 515, ctSmall, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::BuildImageSelection(c.type, c.series, c.partial), c.expected);
    }
}

TEST_F(ViewSelection, ASeriesCanBeShownWhenAnyOfItsPositionsCan)
{
    struct Case {
        const char* name;
        std::uint32_t type;
        odm::SeriesSubset selection;
        bool shown;
    };
    const Case cases[] = {
        // The key held plays no part: a stack the section view cannot show still names a series
        // with phases it can.
        {"the two phases, held at a stack of one slice", 19, {twoPhase, {2, -1}}, true},
        {"the two phases in a 3D view", 5, {twoPhase}, true},
        {"CT_small in an image view", 11, {ctSmall}, true},
        {"CT_small in a section view", 19, {ctSmall}, true},
        {"one slice in a reprojection", 515, {oneSlice}, false},
        {"slices without geometry in a section view", 19, {noGeometry}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::CanShowSeriesInViewMode(c.type, c.selection), c.shown);
    }
}

TEST_F(ViewSelection, FusesOnlyDifferentRegisteredSeriesWithAlikePixels)
{
    const SeriesPtr grey = ImportThreeSlices("1.2.826.0.1.3680043.9.7433.4", 1, 16);
    const SeriesPtr colour = ImportThreeSlices("1.2.826.0.1.3680043.9.7433.5", 3, 8);
    ASSERT_TRUE(grey && colour);
    PairRegistrations::Register(twoPhase, twoPhase);
    PairRegistrations::Register(colour, grey);
    PairRegistrations::Register(twoPhase, grey);
    PairRegistrations::Register(noGeometry, grey);

    const odm::SeriesSubset phase = views::BuildImageSelection(19, twoPhase);
    const odm::SeriesSubset otherPhase{twoPhase, {-1, 2}};
    struct Case {
        const char* name;
        odm::SeriesSubset first, second;
        bool fusable;
    };
    const Case cases[] = {
        {"two phases of one series registered with itself", phase, otherPhase, false},
        {"colour onto grey, registered", {grey}, {colour}, false},
        {"grey onto colour, registered the other way", {colour}, {grey}, false},
        {"the phases onto grey stack, registered", {grey}, phase, true},
        {"the grey stack onto the phases, registered the other way", phase, {grey}, false},
        {"slices without geometry cannot be resampled", {grey}, {noGeometry}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::CanFuseSelections(c.first, c.second), c.fusable);
    }

    // Onto a selection: a registration from the other series, the selection resampled.
    EXPECT_TRUE(views::CanFuseWithSeries(twoPhase, odm::SeriesSubset(grey)));
    EXPECT_FALSE(views::CanFuseWithSeries(grey, odm::SeriesSubset(twoPhase))) << "no registration that way";
    EXPECT_FALSE(views::CanFuseWithSeries(twoPhase, phase)) << "the same series";
    EXPECT_FALSE(views::CanFuseWithSeries(twoPhase, odm::SeriesSubset(noGeometry))) << "nothing to resample";
}

TEST_F(ViewSelection, TheListingsLeaveOutSeriesOfDerivedImages)
{
    const SeriesPtr grey = ImportThreeSlices("1.2.826.0.1.3680043.9.7433.6", 1, 16);
    const SeriesPtr colour = ImportThreeSlices("1.2.826.0.1.3680043.9.7433.7", 3, 8);
    ASSERT_TRUE(grey && colour);
    PairRegistrations::Register(grey, twoPhase);
    PairRegistrations::Register(grey, colour);
    PairRegistrations::Register(grey, ctSmall);
    PairRegistrations::Register(grey, noGeometry);
    // Fusion partners need the registration back as well.
    PairRegistrations::Register(twoPhase, grey);
    PairRegistrations::Register(colour, grey);

    const auto sorted = [](std::vector<std::string> uids) {
        std::sort(uids.begin(), uids.end());
        return uids;
    };
    views::SeriesRefList out;
    EXPECT_TRUE(views::ListFusableSeries(grey, out));
    // The slices without geometry are registered but give no volume.
    EXPECT_EQ(sorted(UidsOf(out)), sorted({twoPhase->GetSeriesUID(), colour->GetSeriesUID(), ctSmall->GetSeriesUID()}));
    EXPECT_TRUE(views::ListFusionPartners(grey, out));
    // The colour stack is registered but its pixels are unlike the grey ones.
    EXPECT_EQ(UidsOf(out), (std::vector<std::string>{twoPhase->GetSeriesUID()}));
    // The listings' test of one series, as the tool pages ask it.
    const struct {
        const char* name;
        SeriesPtr candidate;
        bool fusable;
        bool partner;
    } candidates[] = {
        {"the phases", twoPhase, true, true},
        {"the colour stack", colour, true, false},
        {"CT small, registered one way", ctSmall, true, false},
        {"slices without geometry", noGeometry, false, false},
        {"the series itself", grey, false, false},
        {"no series", nullptr, false, false},
    };
    for (const auto& c : candidates) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::IsFusableWith(grey, c.candidate), c.fusable);
        EXPECT_EQ(views::IsFusionPartnerOf(grey, c.candidate), c.partner);
    }
    EXPECT_FALSE(views::IsFusableWith(nullptr, grey));
    EXPECT_FALSE(views::IsFusionPartnerOf(nullptr, grey));
    // Reprojections need two slices with geometry.
    EXPECT_TRUE(views::ListSeriesForViewType(515, out));
    EXPECT_EQ(sorted(UidsOf(out)), sorted({twoPhase->GetSeriesUID(), grey->GetSeriesUID(), colour->GetSeriesUID()}));

    // The phases turn into a series of derived images: every listing leaves them out.
    const auto first = twoPhase->GetImageList()->GetFirst();
    ASSERT_TRUE(first);
    first->AddSourceReference(
        {"1.2.840.10008.5.1.4.1.1.2", grey->GetImageList()->GetFirst()->GetInstanceKey().uid, -1});
    ASSERT_TRUE(twoPhase->HasDerivedImages());
    EXPECT_TRUE(views::ListFusableSeries(grey, out));
    EXPECT_EQ(sorted(UidsOf(out)), sorted({colour->GetSeriesUID(), ctSmall->GetSeriesUID()}));
    EXPECT_TRUE(views::ListSeriesForViewType(515, out));
    EXPECT_EQ(sorted(UidsOf(out)), sorted({grey->GetSeriesUID(), colour->GetSeriesUID()}));
    EXPECT_FALSE(views::ListSeriesForViewType(8193, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(ViewSelection, TheViewsSelectionFollowsWhatItShows)
{
    SelectionViewStandIn view;
    // Nothing shown: no series, the empty selection.
    EXPECT_FALSE(views::GetViewSeriesObject(view, false, true));
    EXPECT_EQ(views::GetViewImageSelection(view, true), odm::SeriesSubset());
    EXPECT_EQ(views::GetVolumeSelectionForView(19, &view), odm::SeriesSubset());

    // A slice only: the series of the slice.
    const auto phaseTwoImage = ImageWithIndex(twoPhase, {2, 2});
    ASSERT_TRUE(phaseTwoImage);
    view.ShowSlice(odm::VirtualSlice(phaseTwoImage));
    EXPECT_FALSE(views::GetViewSeriesObject(view, false, true));
    EXPECT_EQ(views::GetViewSeriesObjectOrSlice(view, false, true), twoPhase);

    // An image view with an image of phase 2 and no series of its own: every type gets the
    // phase of that image.
    view.image = phaseTwoImage;
    EXPECT_EQ(views::GetViewSeriesObject(view, true, false), twoPhase);
    EXPECT_FALSE(views::GetViewSeriesObject(view, false, false));
    EXPECT_EQ(views::GetVolumeSelectionForView(19, &view), odm::SeriesSubset(twoPhase, {-1, 2}));
    EXPECT_EQ(views::GetVolumeSelectionForView(515, &view), odm::SeriesSubset(twoPhase, {-1, 2}));
    EXPECT_EQ(views::GetVolumeSelectionForView(11, &view), odm::SeriesSubset(twoPhase, {-1, 2}));
    // A view of another class with the same image is no image view: it has nothing to offer.
    view.viewType = ToKind(ViewType::Bitmap);
    EXPECT_EQ(views::GetVolumeSelectionForView(19, &view), odm::SeriesSubset());
    view.viewType = ToKind(ViewType::Image);

    // With the series shown, the whole series is its selection, and the section view takes it.
    view.shown = twoPhase;
    EXPECT_EQ(views::GetViewImageSelection(view, true), odm::SeriesSubset(twoPhase));
    EXPECT_EQ(views::GetVolumeSelectionForView(19, &view), odm::SeriesSubset(twoPhase));

    // Slices without geometry give no volume; an image view still shows them.
    view.image = noGeometry->GetImageList()->GetFirst();
    view.shown = noGeometry;
    EXPECT_EQ(views::GetVolumeSelectionForView(19, &view), odm::SeriesSubset());
    EXPECT_EQ(views::GetVolumeSelectionForView(11, &view), odm::SeriesSubset(noGeometry));
}

TEST_F(ViewSelection, AViewWithoutASeriesOfItsOwnTakesItsSegments)
{
    SelectionViewStandIn view;
    workspacetest::TestSegment segment;
    segment.Fill(twoPhase, {-1, 2});
    view.SetPinState(PinState::ByUser, &segment);

    // Nothing shown: the segment answers.
    EXPECT_FALSE(views::GetViewSeriesObject(view, false, false));
    EXPECT_EQ(views::GetViewSeriesObject(view, false, true), twoPhase);
    EXPECT_EQ(views::GetViewImageSelection(view, true), odm::SeriesSubset(twoPhase, {-1, 2}));
    EXPECT_EQ(views::GetVolumeSelectionForView(19, &view), odm::SeriesSubset(twoPhase, {-1, 2}));

    // A series of the view's own comes first; the selection is still the segment's stack.
    view.shown = ctSmall;
    EXPECT_EQ(views::GetViewSeriesObject(view, false, true), ctSmall);
    EXPECT_EQ(views::GetViewImageSelection(view, false), odm::SeriesSubset(twoPhase, {-1, 2}));
    view.SetPinState(PinState::NotPinned, nullptr);
    EXPECT_EQ(views::GetViewImageSelection(view, false), odm::SeriesSubset(ctSmall));
}

TEST_F(ViewSelection, ASeriesStillWaitingForImagesIsJudgedByItsWholeVolumeAndListed)
{
    // A phase the series lacks has no images of its own to resample.
    const odm::SeriesSubset missingPhase{twoPhase, {-1, 3}};
    ASSERT_FALSE(views::CanShowSelectionInViewMode(19, missingPhase));
    views::SeriesRefList out;
    EXPECT_FALSE(views::ListSeriesForViewType(8193, out));

    twoPhase->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2.1", "1.2.826.0.1.3680043.9.7433.1.1.9", -1, twoPhase, nullptr, nullptr)));
    ASSERT_TRUE(twoPhase->HasVirtualImages());
    // Its stacks are not complete yet: the whole series' volume stands for them.
    EXPECT_TRUE(views::CanShowSelectionInViewMode(19, missingPhase));
    EXPECT_TRUE(views::CanShowSelectionInViewMode(5, missingPhase));
    EXPECT_FALSE(views::CanShowSelectionInViewMode(515, missingPhase)) << "no volume test";
    // No view type shows it, yet a series on its way is offered.
    EXPECT_TRUE(views::ListSeriesForViewType(8193, out));
    EXPECT_EQ(UidsOf(out), (std::vector<std::string>{twoPhase->GetSeriesUID()}));
}

TEST_F(ViewSelection, AShownSeriesOfDerivedImagesStandsForItsSource)
{
    const SeriesPtr source = ImportThreeSlices("1.2.826.0.1.3680043.9.7433.8", 1, 16);
    ASSERT_TRUE(source);
    // A second series of the same study whose image was computed from the source's first slice.
    StackSpec derivedSpec{"1.2.826.0.1.3680043.9.7433.9", 1, 1, 16};
    derivedSpec.studyUid = "1.2.826.0.1.3680043.9.7433.8.2";
    const SeriesPtr derived = ImportStack(derivedSpec);
    ASSERT_TRUE(derived);
    const auto sourceImage = source->GetImageList()->GetFirst();
    derived->GetImageList()->GetFirst()->AddSourceReference(
        {sourceImage->GetSopClassUid(), sourceImage->GetInstanceKey().uid, -1});
    ASSERT_TRUE(derived->HasDerivedImages());

    SelectionViewStandIn view;
    view.shown = derived;
    EXPECT_EQ(views::GetViewImageSelection(view, true).series, source);
    EXPECT_EQ(views::GetViewImageSelection(view, false), odm::SeriesSubset(derived));
}

TEST_F(ViewSelection, WithoutAViewAndWithoutAnActiveViewTheVolumeSelectionIsEmpty)
{
    for (const std::uint32_t type : {5u, 19u, 515u})
        EXPECT_EQ(views::GetVolumeSelectionForView(type, nullptr), odm::SeriesSubset()) << type;
}

TEST_F(ViewSelection, TheBaseViewAnswersByItsType)
{
    SelectionViewStandIn view;
    struct Case {
        const char* name;
        std::uint32_t type;
        CImageSelection selection;
        bool accepts; // some position of the series fits
        bool canShow; // the selection itself fits
    };
    const Case cases[] = {
        {"a phase the series lacks, section view", 19, odm::SeriesSubset(twoPhase, {-1, 3}), true, false},
        {"one phase, section view", 19, odm::SeriesSubset(twoPhase, {-1, 1}), true, true},
        {"CT_small, image view", 11, odm::SeriesSubset(ctSmall), true, true},
        {"CT_small, reprojection", 515, odm::SeriesSubset(ctSmall), false, false},
        {"slices without geometry, section view", 19, odm::SeriesSubset(noGeometry), false, false},
        {"the two phases, bitmap view", 3, odm::SeriesSubset(twoPhase), false, false},
        {"nothing, image view", 11, CImageSelection(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.viewType = c.type;
        EXPECT_EQ(view.AcceptsSelection(0, c.selection), c.accepts);
        EXPECT_EQ(view.CanShowSelection(c.selection), c.canShow);
    }
}

TEST_F(ViewSelection, TheFramesAskThroughTheirViewServices)
{
    views::FrameViewBaseServices services;
    EXPECT_EQ(services.BuildImageSelection(19, nullptr), nullptr);
    EXPECT_EQ(services.BuildImageSelection(19, noGeometry), nullptr) << "nothing to resample is no selection";
    const std::shared_ptr<CImageSelection> phase = services.BuildImageSelection(19, twoPhase);
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(services.GetSelectionSubset(*phase), odm::SeriesSubset(twoPhase, {-1, 1}));
    EXPECT_TRUE(services.CanShowSelectionInViewMode(19, *phase));
    EXPECT_FALSE(services.CanShowSelectionInViewMode(3, *phase));

    EXPECT_EQ(services.BuildKeySelection(19, twoPhase, {3, 2}), odm::SeriesSubset(twoPhase, {-1, 2}));
    const CImageSelection same = services.GetSelectionSubset(*phase);
    const CImageSelection other = services.BuildKeySelection(19, twoPhase, {3, 2});
    EXPECT_TRUE(services.IsSameSelection(*phase, same));
    EXPECT_FALSE(services.IsSameSelection(*phase, other));

    SelectionViewStandIn view;
    view.image = ImageWithIndex(twoPhase, {1, 2});
    ASSERT_TRUE(view.image);
    const std::shared_ptr<CImageSelection> volume = services.GetVolumeSelectionForView(5, &view);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(services.GetSelectionSubset(*volume), odm::SeriesSubset(twoPhase, {-1, 2}));
    EXPECT_EQ(services.GetVolumeSelectionForView(5, nullptr), nullptr);
}
