// How a mammography segment's whole set splits, over mammograms and tomosynthesis stacks written
// with the toolkit and imported through the study model: one set per mammogram, one per stack
// wherever its slices lie, and the stacks a key object selection brings from their series.
#include "objectmodel/CompareImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/workspace/MammographyFixture.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/MammographySplitSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mammographysplittest {

using workspacetest::ImagePtr;

std::vector<ImagePtr> ImagesIn(const CImageSet& set)
{
    std::vector<ImagePtr> images;
    set.GetImages(images);
    return images;
}

std::vector<std::vector<ImagePtr>> ImagesOfSets(const std::vector<std::unique_ptr<CImageSet>>& sets)
{
    std::vector<std::vector<ImagePtr>> all;
    for (const auto& set : sets)
        all.push_back(ImagesIn(*set));
    return all;
}

std::vector<ImagePtr> Joined(std::initializer_list<const std::vector<ImagePtr>*> parts)
{
    std::vector<ImagePtr> images;
    for (const auto* part : parts)
        images.insert(images.end(), part->begin(), part->end());
    return images;
}

void SetView(const std::vector<ImagePtr>& images, const odm::MammographyView& view)
{
    for (const ImagePtr& image : images) {
        std::lock_guard guard(image->GetLock());
        image->SetMammographyView(view);
    }
}

void SetLaterality(const std::vector<ImagePtr>& images, const std::optional<std::wstring>& laterality)
{
    for (const ImagePtr& image : images) {
        std::lock_guard guard(image->GetLock());
        static_cast<odm::ImageAttributes&>(*image).SetLaterality(laterality);
    }
}

class MammographySplit : public workspacetest::MammographyFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(ImportMammographyStudy()); }
};

TEST_F(MammographySplit, TheImportedObjectsCarryTheirMammographyValues)
{
    const odm::ImageAttributes& leftCc = *mammo.singles[0];
    EXPECT_EQ(leftCc.GetLaterality().value, L"L");
    EXPECT_EQ(leftCc.GetMammographyView().kind, workspacetest::kMammoCraniocaudalKind);
    EXPECT_EQ(mammo.singles[3]->GetMammographyView().kind, workspacetest::kMammoMediolateralObliqueKind);
    EXPECT_FALSE(mammo.singles[0]->IsTomosynthesis());
    for (const auto* stack : {&mammo.cc, &mammo.mlo, &mammo.ccForProcessing, &mammo.ccRenormalised, &mammo.slices,
                              &mammo.slicesForProcessing, &mammo.slicesRenormalised})
        for (const ImagePtr& slice : *stack)
            EXPECT_TRUE(slice->IsTomosynthesis());
    EXPECT_EQ(mammo.mlo[0]->GetMammographyView().kind, workspacetest::kMammoMediolateralObliqueKind);
    EXPECT_EQ(mammo.ccForProcessing[0]->GetMammographyView().kind, workspacetest::kMammoCraniocaudalKind);
    EXPECT_EQ(mammo.slicesForProcessing[0]->GetPresentationIntent(), 1);
    EXPECT_EQ(mammo.ccForProcessing[2]->GetPresentationIntent(), 1);
    EXPECT_EQ(mammo.cc[0]->GetPresentationIntent(), 2);
    EXPECT_NE(mammo.ccRenormalised[0]->GetImageType().value.find(L"\\RENORMALIZED"), std::wstring::npos);
    // One Series UID, but every tomosynthesis object is a series object of its own.
    EXPECT_NE(mammo.cc[0]->GetSeries(), mammo.mlo[0]->GetSeries());
    EXPECT_NE(mammo.cc[0]->GetSeries(), mammo.ccForProcessing[0]->GetSeries());
    EXPECT_NE(mammo.cc[0]->GetSeries(), mammo.ccRenormalised[0]->GetSeries());
}

TEST_F(MammographySplit, FourMammogramsGiveFourSetsOfOneInTheWholeSetsOrder)
{
    const std::vector<ImagePtr> order = {mammo.singles[2], mammo.singles[0], mammo.singles[3], mammo.singles[1]};
    CImageSet whole(order);
    const auto sets = BuildMammographySplitSets(whole);
    ASSERT_EQ(sets.size(), 4u);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(ImagesIn(*sets[i]), std::vector<ImagePtr>{order[i]}) << i;
        // Never a synchronisation partner, even when all its images are of one series.
        EXPECT_FALSE(sets[i]->IsSingleSeries()) << i;
    }
    EXPECT_EQ(whole.GetCount(), 4u);
}

TEST_F(MammographySplit, AStacksSlicesInterleavedWithOtherImagesEndInOneSet)
{
    CImageSet whole({mammo.cc[0], mammo.singles[0], mammo.mlo[0], mammo.cc[1], mammo.singles[1], mammo.mlo[1],
                     mammo.cc[2], mammo.mlo[2]});
    // The view settings an entry has in the whole set go with it.
    ImageData::ViewSettings zoomed;
    zoomed.SetZoom(3.0);
    whole.ApplyViewSettingsToImage(3, zoomed, false);

    const auto sets = BuildMammographySplitSets(whole);
    const std::vector<std::vector<ImagePtr>> expected = {mammo.cc, {mammo.singles[0]}, mammo.mlo, {mammo.singles[1]}};
    EXPECT_EQ(ImagesOfSets(sets), expected);
    ASSERT_EQ(sets.size(), 4u);
    ImageData::ViewSettings carried;
    sets[0]->GetImageViewSettings(carried, 1, false);
    double zoom = 0;
    ASSERT_TRUE(carried.GetZoom(zoom));
    EXPECT_DOUBLE_EQ(zoom, 3.0);
    EXPECT_FALSE(sets[0]->IsSingleSeries());

    // Copies of one object for processing or renormalised are stacks of their own.
    CImageSet copies(Joined({&mammo.cc, &mammo.ccForProcessing, &mammo.ccRenormalised}));
    const std::vector<std::vector<ImagePtr>> apart = {mammo.cc, mammo.ccForProcessing, mammo.ccRenormalised};
    EXPECT_EQ(ImagesOfSets(BuildMammographySplitSets(copies)), apart);
}

TEST_F(MammographySplit, AnEmptyWholeSetGivesNoSets)
{
    CImageSet plain;
    EXPECT_TRUE(BuildMammographySplitSets(plain).empty());
    workspacetest::KeyObjectImageSet keyObject;
    EXPECT_TRUE(BuildMammographySplitSets(keyObject).empty());
}

// Stacks of one series meet in one set exactly when laterality, view kind and modifier kinds
// agree; the intent and the image type play no part in the plain grouping.
TEST_F(MammographySplit, TheMammographyKeyDecidesWhichStacksShareASet)
{
    struct Case {
        const char* name;
        odm::MammographyView first;
        odm::MammographyView second;
        bool secondWithoutLaterality;
        std::size_t sets;
    };
    const Case cases[] = {
        {"different views", {5, {}}, {2, {}}, false, 2},
        {"the same view", {5, {}}, {5, {}}, false, 1},
        {"unknown views share kind 0", {0, {}}, {0, {}}, false, 1},
        {"a modifier makes another stack", {5, {9}}, {5, {}}, false, 2},
        {"a longer modifier list", {5, {9, 10}}, {5, {9}}, false, 2},
        {"the same modifiers", {5, {9, 10}}, {5, {9, 10}}, false, 1},
        {"a missing laterality is a key of its own", {5, {}}, {5, {}}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetView(mammo.slices, c.first);
        SetView(mammo.slicesForProcessing, c.second);
        SetLaterality(mammo.slicesForProcessing,
                      c.secondWithoutLaterality ? std::nullopt : std::optional<std::wstring>(L"L"));
        CImageSet whole(Joined({&mammo.slices, &mammo.slicesForProcessing}));
        const auto sets = BuildMammographySplitSets(whole);
        EXPECT_EQ(sets.size(), c.sets);
        if (c.sets == 1) {
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(ImagesIn(*sets[0]), Joined({&mammo.slices, &mammo.slicesForProcessing}));
        }
    }
    SetView(mammo.slices, {workspacetest::kMammoCraniocaudalKind, {}});
    SetView(mammo.slicesForProcessing, {workspacetest::kMammoCraniocaudalKind, {}});
    SetLaterality(mammo.slicesForProcessing, L"L");

    // Slices for presentation, for processing and renormalised of one series and view are one
    // stack; the same view in another series is another.
    CImageSet all(Joined({&mammo.slices, &mammo.cc, &mammo.slicesForProcessing, &mammo.slicesRenormalised}));
    const std::vector<std::vector<ImagePtr>> expected = {
        Joined({&mammo.slices, &mammo.slicesForProcessing, &mammo.slicesRenormalised}), mammo.cc};
    EXPECT_EQ(ImagesOfSets(BuildMammographySplitSets(all)), expected);
}

// A key object selection that references a slice shows that slice's whole stack from the series:
// for presentation before for processing, renormalised images first, then in the series' order.
TEST_F(MammographySplit, AKeyObjectSelectionBringsTheReferencedStacksInOrder)
{
    struct Case {
        const char* name;
        bool showForProcessing;
        std::vector<ImagePtr> referenced;
        std::vector<std::vector<ImagePtr>> sets;
    };
    const std::vector<ImagePtr> shown = Joined({&mammo.slicesRenormalised, &mammo.slices});
    const std::vector<ImagePtr> withProcessing =
        Joined({&mammo.slicesRenormalised, &mammo.slices, &mammo.slicesForProcessing});
    const Case cases[] = {
        {"for processing left out", false, {mammo.singles[1], mammo.slices[1]}, {{mammo.singles[1]}, shown}},
        {"for processing shown last", true, {mammo.slices[2]}, {withProcessing}},
        {"any slice of the stack brings the same stack", false, {mammo.slicesRenormalised[0]}, {shown}},
        {"entries are not merged", false, {mammo.slices[0], mammo.slices[2]}, {shown, shown}},
        {"a slice for processing brings the stack for presentation", false, {mammo.slicesForProcessing[0]}, {shown}},
        {"or the whole stack when processing images are shown", true, {mammo.slicesForProcessing[0]}, {withProcessing}},
        {"a multi-frame object's frames are its series",
         false,
         {mammo.mlo[1], mammo.singles[2]},
         {mammo.mlo, {mammo.singles[2]}}},
        {"an object for processing is left out", false, {mammo.ccForProcessing[1], mammo.cc[0]}, {{}, mammo.cc}},
        {"or shown when asked", true, {mammo.ccForProcessing[1]}, {mammo.ccForProcessing}},
        {"a renormalised object brings its own frames", false, {mammo.ccRenormalised[2]}, {mammo.ccRenormalised}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const workspacetest::ProfileSettingScope setting(L"MammoShowForProcessing", c.showForProcessing);
        workspacetest::KeyObjectImageSet whole(c.referenced);
        const auto sets = BuildMammographySplitSets(whole);
        EXPECT_EQ(ImagesOfSets(sets), c.sets);
        for (const auto& set : sets)
            EXPECT_FALSE(set->IsSingleSeries());
        // The selection itself is left as it was, and a segment's copy of it splits the same.
        EXPECT_EQ(ImagesIn(whole), c.referenced);
        EXPECT_EQ(ImagesOfSets(BuildMammographySplitSets(*whole.Clone())), c.sets);
    }

    // A stack whose every image is left out still gives its (empty) set.
    for (const auto* stack : {&mammo.slices, &mammo.slicesRenormalised})
        for (const ImagePtr& slice : *stack) {
            std::lock_guard guard(slice->GetLock());
            slice->SetPresentationIntent(1);
        }
    const workspacetest::ProfileSettingScope hidden(L"MammoShowForProcessing", false);
    workspacetest::KeyObjectImageSet whole(std::vector<ImagePtr>{mammo.slicesForProcessing[0], mammo.singles[0]});
    const std::vector<std::vector<ImagePtr>> expected = {{}, {mammo.singles[0]}};
    EXPECT_EQ(ImagesOfSets(BuildMammographySplitSets(whole)), expected);
}

// Inside its intent and renormalisation, a key object group follows its series' image order in
// every order a user can give the series' images, and in the address order of an unsorted one.
TEST_F(MammographySplit, AKeyObjectGroupFollowsTheSeriesSortMode)
{
    const auto sorted = [](std::vector<ImagePtr> images, std::int32_t mode) {
        std::sort(images.begin(), images.end(),
                  [mode](const ImagePtr& a, const ImagePtr& b) { return odm::CompareImages(mode, a, b); });
        return images;
    };
    // The positions, acquisition numbers and instance numbers of the slices each give another order.
    EXPECT_NE(sorted(mammo.slices, odm::SortMode::kPosition), sorted(mammo.slices, odm::SortMode::kAcquisition));
    EXPECT_NE(sorted(mammo.slices, odm::SortMode::kPosition), sorted(mammo.slices, odm::SortMode::kPlane));
    EXPECT_NE(sorted(mammo.slices, odm::SortMode::kAcquisition), sorted(mammo.slices, odm::SortMode::kPlane));
    const std::int32_t modes[] = {
        odm::SortMode::kAddress,         odm::SortMode::kSerial,       odm::SortMode::kSerial + 1,
        odm::SortMode::kPosition,        odm::SortMode::kPosition + 1, odm::SortMode::kAcquisition,
        odm::SortMode::kAcquisition + 1, odm::SortMode::kPlane,        odm::SortMode::kPlane + 1};
    for (const std::int32_t mode : modes) {
        SCOPED_TRACE(mode);
        mammo.sliceSeries->SetOrdering(mode);
        for (const bool showForProcessing : {false, true}) {
            const workspacetest::ProfileSettingScope setting(L"MammoShowForProcessing", showForProcessing);
            std::vector<ImagePtr> expected = sorted(mammo.slicesRenormalised, mode);
            const std::vector<ImagePtr> slices = sorted(mammo.slices, mode);
            expected.insert(expected.end(), slices.begin(), slices.end());
            if (showForProcessing) {
                const std::vector<ImagePtr> forProcessing = sorted(mammo.slicesForProcessing, mode);
                expected.insert(expected.end(), forProcessing.begin(), forProcessing.end());
            }
            workspacetest::KeyObjectImageSet whole(std::vector<ImagePtr>{mammo.slices[1]});
            const auto sets = BuildMammographySplitSets(whole);
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(ImagesIn(*sets[0]), expected);
        }
    }
}
}
