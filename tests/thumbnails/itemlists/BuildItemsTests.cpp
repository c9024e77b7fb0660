/*
 * Checks the item list and the group ends a block builds for a request, which is either one grid
 * or no grid. The signature filter, the annotations filter and the display mode together choose
 * what is listed: nothing, the annotated images and plane measurements, all series one after the
 * other, or the contents of one grid. Group ends are indices of last items, counted over the whole
 * list. Requests the block does not serve must leave both lists as they were, which is a different
 * result from building empty ones.
 */
#include "tests/thumbnails/itemlists/ItemListScene.h"

#include "thumbnails/model/CThumbItemInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace itemliststest {
namespace {

using Texts = std::vector<std::string>;

class BuildItems : public ItemListScene {};

TEST_F(BuildItems, LeavesTheListsAloneWhenTheModeShowsNoListForTheRequest)
{
    const SeriesPtr first = Series(1);
    Image(first, 1);
    const GridPtr grid = SeriesGrid(first);
    struct Case {
        const char* name;
        std::int32_t mode;
        bool filter;
        bool signature;
        bool withGrid;
    };
    // A signature wins over everything else: the last row would list annotations without it. With
    // both filters off, Tabbed and Separated need a grid to know what to list.
    const Case cases[] = {
        {"Tabbed, filter off, no grid", CThmbStudyInfo::kTabbedMode, false, false, false},
        {"Separated, filter off, no grid", CThmbStudyInfo::kSeparatedMode, false, false, false},
        {"signature mode with a grid", CThmbStudyInfo::kTabbedMode, false, true, true},
        {"signature mode with the filter set", CThmbStudyInfo::kAllMode, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.filter;
        block->m_signatureFilter = c.signature ? utility::intrusive_ptr<sig::Signature>(new FilterSignature) : nullptr;
        const Built built = Build(c.withGrid ? grid : nullptr);
        // This item and the end 7 are what the lists hold when the block has not touched them, so
        // clearing them would fail the check too.
        EXPECT_EQ(Describe(built.items), Texts{"virtual 999"});
        EXPECT_EQ(built.groupEnds, GroupEnds{7});
    }
}

TEST_F(BuildItems, AnnotationsAreEachAnnotatedImageThenOneGroupOfPlaneMeasurementsPerSeries)
{
    const SeriesPtr first = Series(1);
    const ImagePtr images[] = {Image(first, 1), Image(first, 2), Image(first, 3), Image(first, 4)};
    Annotate(images[0]);
    Annotate(images[2]);
    Annotate(images[3]);
    // Two measurements on one plane count once; a second plane is a second MPR view.
    const MeasurementPtr axial = Annotate(nullptr, zolib::Plane(0.0, 0.0, 1.0, -5.0));
    Annotate(nullptr, zolib::Plane(0.0, 0.0, 1.0, -5.0));
    const MeasurementPtr coronal = Annotate(nullptr, zolib::Plane(0.0, 1.0, 0.0, -2.0));
    const SeriesPtr second = Series(2);
    // Has no annotation, so the second series adds neither an item nor a group end.
    Image(second, 1);
    SeriesGrid(first);
    Grid(CThumbGridInfo::kAnnotationsGrid);
    SeriesGrid(second);
    block->m_annotationsFilter = true;

    struct Case {
        const char* name;
        int frameKind; // 0: the palette has no frame
        Texts items;
        GroupEnds groupEnds;
    };
    // Each annotated image is a group of its own, giving the ends 0, 1 and 2; the two planes share
    // the group that ends at 4. In the print composer the planes are left out, and so is their
    // end. A palette without a frame lists the same as one in the main frame.
    const Case cases[] = {
        {"no frame", 0, {"image 1", "image 3", "image 4", "mpr", "mpr"}, {0, 1, 2, 4}},
        {"main frame", frames::kMainFrameKind, {"image 1", "image 3", "image 4", "mpr", "mpr"}, {0, 1, 2, 4}},
        {"print composer", frames::kDicomPrintFrameKind, {"image 1", "image 3", "image 4"}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KindFrame frame(c.frameKind);
        palette.m_frame = c.frameKind != 0 ? &frame : nullptr;
        for (const std::int32_t mode : {CThmbStudyInfo::kTabbedMode, CThmbStudyInfo::kAllMode}) {
            block->m_seriesDisplayMode = mode;
            // The grid passed makes no difference while the filter is on.
            const Built built = Build(mode == CThmbStudyInfo::kAllMode ? block->m_grids.back() : nullptr);
            EXPECT_EQ(Describe(built.items), c.items) << "mode " << mode;
            EXPECT_EQ(built.groupEnds, c.groupEnds) << "mode " << mode;
            if (c.items.size() == 5) {
                // Both views read "mpr" in the texts, so their order can be told only by comparing
                // the measurements.
                EXPECT_EQ(built.items[3].GetObject().GetMPR(), axial);
                EXPECT_EQ(built.items[4].GetObject().GetMPR(), coronal);
            }
        }
        // The frame is local to this pass of the loop, so the palette must let go of it before it
        // is destroyed.
        palette.m_frame = nullptr;
    }
    // The checks above are EXPECT ones, which carry on after a failure, so a failed row does not
    // skip this removal.
    registered.manager->RemoveAllMeasurements(Measurement::Matches::All);
}

TEST_F(BuildItems, AllModeKeepsEachSeriesInItsOwnSortedGroupAndAKeyObjectGridRepeatsTheLastEnd)
{
    const SeriesPtr first = Series(1);
    Image(first, 4);
    Image(first, 2);
    Placeholder(first, 3);
    const SeriesPtr second = Series(2);
    Image(second, 5);
    Image(second, 1);
    // Sorted with the whole list this placeholder would lead it.
    Placeholder(second, 0);
    const utility::intrusive_ptr<kos::KeyObjectSelection> keyObjects(new kos::KeyObjectSelection());
    // The order of these calls matters: key-object grids stand before, between and after the
    // series grids, and the expected ends follow from those places.
    Grid(CThumbGridInfo::kAllImagesGrid);
    Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, keyObjects);
    SeriesGrid(first);
    Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, keyObjects);
    SeriesGrid(second);
    Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, keyObjects);
    block->m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
    // The expected order rests on this, so the test stops here if it does not hold.
    ASSERT_EQ(first->GetOrdering(), 4) << "a new series sorts by instance number";

    const Built built = Build(nullptr);
    // The first series takes indices 0 to 2 and the second 3 to 5. The placeholder numbered 0
    // leads its own series at index 3 and does not move to the front of the list.
    EXPECT_EQ(Describe(built.items), (Texts{"image 2", "virtual 3", "image 4", "virtual 0", "image 1", "image 5"}));
    // A key-object grid first adds nothing; after a series it repeats that series' end.
    EXPECT_EQ(built.groupEnds, (GroupEnds{2, 2, 5, 5}));
    EXPECT_EQ(Build(block->m_grids.front()).groupEnds, built.groupEnds) << "the all-images grid is no key-object grid";
}

TEST_F(BuildItems, OneGridListsItsSeriesSortedOrItsKeyObjectItemsWithTheClosingItem)
{
    const SeriesPtr first = Series(1);
    Image(first, 4);
    Image(first, 2);
    Placeholder(first, 3);
    const GridPtr seriesGrid = SeriesGrid(first);
    const GridPtr emptySeriesGrid = SeriesGrid(Series(2));
    const SeriesPtr keySeries = Series(3);
    const SeriesPtr holder = Series(5);
    Placeholder(holder, 7);
    const SeriesPtr delegating = Series(4);
    Image(delegating, 1);
    // The holder has no grid here; its placeholder 7 is reached through the delegating series and
    // listed with that series' own image.
    delegating->SetDelegate(holder);
    const GridPtr delegatingGrid = SeriesGrid(delegating);

    // A selection of two references whose objects are not read yet; only those with a placeholder
    // of the series make a slice, the other stands for itself in the closing item.
    const auto Selection = [&](int placeholders) {
        utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Contents contents;
        for (int index = 0; index < 2; ++index) {
            kos::KeyObjectSelection::Reference reference;
            reference.studyUid = study->GetStudyInstanceUID();
            reference.seriesUid = keySeries->GetUIDKey().GetUID();
            // The count is part of the UID, so the two selections share no reference. Otherwise
            // the placeholders made for the second selection would also match the first one's open
            // reference, and its closing item would go.
            reference.sopInstanceUid =
                itemstest::kRoot + "8." + std::to_string(placeholders) + "." + std::to_string(index);
            reference.valueType = "IMAGE";
            // Both selections number their first placeholder 10 in the same series, so a reference
            // has to find its slice by this UID and not by the number.
            if (index < placeholders)
                Placeholder(keySeries, 10 + index, reference.sopInstanceUid);
            contents.references.emplace(kos::KeyObjectSelection::KeyOf(reference), reference);
        }
        selection->StoreContents(std::move(contents));
        return Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, selection);
    };
    const GridPtr onePlaceholder = Selection(1);
    const GridPtr twoPlaceholders = Selection(2);

    struct Case {
        const char* name;
        GridPtr grid;
        Texts items;
    };
    const Case cases[] = {
        {"series grid", seriesGrid, {"image 2", "virtual 3", "image 4"}},
        {"series grid without images", emptySeriesGrid, {}},
        {"a series whose placeholders another holds", delegatingGrid, {"image 1", "virtual 7"}},
        {"a reference without a slice", onePlaceholder, {"kos virtual 10", "kos closing"}},
        {"every reference a slice", twoPlaceholders, {"kos virtual 10", "kos virtual 11"}},
    };
    for (const std::int32_t mode : {CThmbStudyInfo::kTabbedMode, CThmbStudyInfo::kSeparatedMode}) {
        block->m_seriesDisplayMode = mode;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode));
            const Built built = Build(c.grid);
            EXPECT_EQ(Describe(built.items), c.items);
            // One grid makes one group: three items end at 2. An empty list has no group at all,
            // so the size is tested first, or the expected end would be -1.
            EXPECT_EQ(built.groupEnds, c.items.empty() ? GroupEnds{} : GroupEnds{static_cast<int>(c.items.size()) - 1});
        }
    }
    // All mode lists a key-object grid's own items the same way.
    block->m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
    // Any other request in All mode lists all series; a key-object grid is the exception.
    EXPECT_EQ(Describe(Build(onePlaceholder).items), (Texts{"kos virtual 10", "kos closing"}));
}

TEST_F(BuildItems, AModeOutsideTheKnownOnesBuildsNothingAndKeepsTheLists)
{
    const SeriesPtr first = Series(1);
    Image(first, 1);
    const GridPtr grid = SeriesGrid(first);
    block->m_seriesDisplayMode = 7;
    // Asked both without and with a grid, because Tabbed and Separated turn down the first request
    // anyway and only the second shows that the unknown mode is refused.
    for (const GridPtr& asked : {GridPtr(), grid}) {
        const Built built = Build(asked);
        EXPECT_EQ(Describe(built.items), Texts{"virtual 999"});
        EXPECT_EQ(built.groupEnds, GroupEnds{7});
    }
}

}
}
