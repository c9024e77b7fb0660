// The palette's pending block updates: what the signature and key-object events queue, in which
// order, and what the frame's idle pass does with them.
#include "tests/thumbnails/pendingupdates/PendingUpdatesScene.h"

#include "presentation/keyobjects/KeyObjectSelection.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace pendingupdatestest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A key object selection linked to the studies for the test's scope.
struct LinkedSelection {
    explicit LinkedSelection(std::vector<StudyPtr> linked) : studies(std::move(linked))
    {
        for (const StudyPtr& study : studies)
            EXPECT_TRUE(selection->LinkStudy(study));
    }
    ~LinkedSelection()
    {
        for (const StudyPtr& study : studies)
            selection->UnlinkStudy(study);
    }
    std::vector<StudyPtr> studies;
    const utility::intrusive_ptr<kos::KeyObjectSelection> selection{new kos::KeyObjectSelection()};
};

class MainFramePendingUpdates : public PendingUpdatesScene<servicestest::MainFramePaletteScene> {
protected:
    void SetUp() override
    {
        servicestest::MainFramePaletteScene::SetUp();
        if (!HasFatalFailure())
            MakeBlocks();
    }
    void TearDown() override
    {
        DropBlocks();
        servicestest::MainFramePaletteScene::TearDown();
    }
};

class PlainWindowPendingUpdates : public PendingUpdatesScene<paletteblockstest::PaletteBlocksScene> {
protected:
    void SetUp() override { MakeBlocks(); }
    void TearDown() override { DropBlocks(); }
};

// Choosing S1's signature while S2's block filters by another queues a filter for S1 and a
// clearing for S2 (S3, unfiltered, gets nothing); applied at once, both blocks change together
// and nothing is left waiting.
TEST_F(MainFramePendingUpdates, AChosenFilterQueuesItsStudyAndClearsTheOtherFilteredBlocks)
{
    const SignaturePtr first = signatures.Sign(studies[0]);
    const SignaturePtr second = signatures.Sign(studies[1]);
    blocks[1]->m_signatureFilter = second;

    palette->OnSignatureFilter(first, false);
    EXPECT_THAT(Pending(), ElementsAre(Entry{1, Uid(0), first.get()}, Entry{1, Uid(1), nullptr}));
    EXPECT_THAT(Recording().filterCalls, IsEmpty()) << "nothing applied before the idle pass";

    palette->m_layoutStale = false;
    palette->OnSignatureFilter(first, true);
    EXPECT_THAT(Recording().filterCalls, ElementsAre(RecordingPalette::FilterCall{blocks[0], first},
                                                     RecordingPalette::FilterCall{blocks[1], nullptr}));
    EXPECT_THAT(Pending(), IsEmpty());
    EXPECT_TRUE(palette->m_layoutStale);
    EXPECT_THAT(Recording().syncCalls, IsEmpty());
}

// A cleared filter queues clearings for the filtered blocks only; a second clearing replaces
// the first instead of adding to it.
TEST_F(MainFramePendingUpdates, AClearedFilterQueuesClearingsForFilteredBlocksOnly)
{
    const SignaturePtr first = signatures.Sign(studies[0]);
    blocks[0]->m_signatureFilter = first;
    palette->OnSignatureFilter(nullptr, false);
    palette->OnSignatureFilter(nullptr, false);
    EXPECT_THAT(Pending(), ElementsAre(Entry{1, Uid(0), nullptr}));
}

// Deleting the signature a block filters by clears that filter at once and drops the queued
// filter change of the signature's study; the study's series refresh and other studies' changes
// stay queued.
TEST_F(MainFramePendingUpdates, DeletingTheFilterSignatureClearsAtOnceAndDropsItsStudysQueuedChange)
{
    const SignaturePtr first = signatures.Sign(studies[0]);
    const SignaturePtr later = signatures.Sign(studies[0]);
    blocks[0]->m_signatureFilter = first;
    palette->AddPendingUpdate(Update{1, Uid(0), later});
    palette->AddPendingUpdate(Update{2, Uid(0), nullptr});
    palette->AddPendingUpdate(Update{1, Uid(1), nullptr});

    palette->RecalcLayout();
    ASSERT_FALSE(palette->m_layoutStale);
    palette->OnSignaturesDeleted({first});
    EXPECT_THAT(Recording().filterCalls, ElementsAre(RecordingPalette::FilterCall{blocks[0], nullptr}));
    EXPECT_THAT(Pending(), ElementsAre(Entry{2, Uid(0), nullptr}, Entry{1, Uid(1), nullptr}));
    EXPECT_TRUE(palette->m_layoutStale) << "the block left signature mode: the palette lays out again";
}

// Merging B into A moves every block filtered by B or by A to A at the next idle notification;
// a block filtered by a third signature keeps its filter.
TEST_F(MainFramePendingUpdates, MergingMovesTheFiltersToTheSurvivorAtTheNextIdlePass)
{
    const SignaturePtr survivor = signatures.Sign(studies[0]);
    const SignaturePtr merged = signatures.Sign(studies[1]);
    const SignaturePtr third = signatures.Sign(studies[2]);
    blocks[0]->m_signatureFilter = survivor;
    blocks[1]->m_signatureFilter = merged;
    blocks[2]->m_signatureFilter = third;

    palette->OnSignatureMerged(survivor, {merged});
    EXPECT_THAT(Recording().filterCalls, IsEmpty());
    EXPECT_THAT(Pending(), ElementsAre(Entry{1, Uid(0), survivor.get()}, Entry{1, Uid(1), survivor.get()}));

    SendIdleUpdate();
    EXPECT_THAT(Recording().filterCalls, ElementsAre(RecordingPalette::FilterCall{blocks[0], survivor},
                                                     RecordingPalette::FilterCall{blocks[1], survivor}));
    EXPECT_THAT(Pending(), IsEmpty());
    SendIdleUpdate();
    EXPECT_EQ(Recording().filterCalls.size(), 2u) << "an empty set applies nothing";
}

// A key-object link change of a selection referring to S1 and S2 queues one series refresh for
// each of their blocks, however often it arrives; the idle pass synchronises both blocks with
// their studies' sorted series and then shows S2's series that arrived meanwhile (reveal).
TEST_F(MainFramePendingUpdates, AKeyObjectChangeRefreshesTheReferencedStudiesWithReveal)
{
    const LinkedSelection selection({studies[0], studies[1]});
    palette->OnKeyObjectLinksChanged({selection.selection});
    palette->OnKeyObjectLinksChanged({selection.selection});
    EXPECT_THAT(Pending(), ElementsAre(Entry{2, Uid(0), nullptr}, Entry{2, Uid(1), nullptr}));

    const SeriesPtr first = *studies[1]->GetSeriesDict().GetSortedSeriesList(true).begin();
    const SeriesPtr arrived = AddSeries(studies[1], 2);
    const auto sorted = [&](int index) {
        const SeriesDict_C::SeriesList list =
            studies[static_cast<std::size_t>(index)]->GetSeriesDict().GetSortedSeriesList(true);
        return std::vector<SeriesPtr>(list.begin(), list.end());
    };
    ASSERT_EQ(sorted(1), (std::vector<SeriesPtr>{first, arrived}));
    palette->m_anchorStudy = studies[2];
    SendIdleUpdate();
    EXPECT_THAT(Recording().syncCalls, ElementsAre(RecordingPalette::SyncCall{blocks[0], sorted(0)},
                                                   RecordingPalette::SyncCall{blocks[1], sorted(1)}));
    EXPECT_THAT(Pending(), IsEmpty());
    const auto grids = blocks[1]->BaseGrids();
    EXPECT_TRUE(std::any_of(grids.begin(), grids.end(), [&](const auto& grid) {
        return grid->GetGridInfo() != nullptr && grid->GetGridInfo()->GetSeries() == arrived;
    })) << "the series that arrived got its grid";
    EXPECT_EQ(palette->m_anchorStudy, nullptr) << "synchronised with reveal, which lets the anchor go";
}

// A selection that refers to no block's study changes nothing, unless a block shows a grid of
// it.
TEST_F(MainFramePendingUpdates, AKeyObjectChangeOfUnrelatedSelectionQueuesNothing)
{
    const LinkedSelection selection({});
    palette->OnKeyObjectLinksChanged({selection.selection});
    palette->OnKeyObjectLinksChanged({utility::intrusive_ptr<kos::ObjectSelection>(new itemstest::StandInSelection())});
    EXPECT_THAT(Pending(), IsEmpty());
}

// Entries of a study that has no block any more are dropped when applied.
TEST_F(MainFramePendingUpdates, EntriesOfStudiesWithoutABlockAreDroppedWhenApplied)
{
    palette->AddPendingUpdate(Update{1, "1.2.3.4.5.6", nullptr});
    palette->AddPendingUpdate(Update{2, "1.2.3.4.5.6", nullptr});
    SendIdleUpdate();
    EXPECT_THAT(Pending(), IsEmpty());
    EXPECT_THAT(Recording().filterCalls, IsEmpty());
    EXPECT_THAT(Recording().syncCalls, IsEmpty());
}

// Outside the main frame the signature events change nothing; the key-object event still
// queues its refresh.
TEST_F(PlainWindowPendingUpdates, SignatureEventsOutsideTheMainFrameChangeNothing)
{
    const SignaturePtr first = signatures.Sign(studies[0]);
    const SignaturePtr second = signatures.Sign(studies[1]);
    blocks[0]->m_signatureFilter = first;
    blocks[1]->m_signatureFilter = second;
    palette->AddPendingUpdate(Update{1, Uid(0), second});

    palette->OnSignatureFilter(second, true);
    palette->OnSignatureFilter(nullptr, false);
    palette->OnSignaturesDeleted({first});
    palette->OnSignatureMerged(first, {second});
    EXPECT_THAT(Recording().filterCalls, IsEmpty());
    EXPECT_THAT(Pending(), ElementsAre(Entry{1, Uid(0), second.get()}));

    const LinkedSelection selection({studies[2]});
    palette->OnKeyObjectLinksChanged({selection.selection});
    EXPECT_THAT(Pending(), ElementsAre(Entry{1, Uid(0), second.get()}, Entry{2, Uid(2), nullptr}));
}

// The set's order: UIDs as byte strings (a prefix before the longer UID, "1.10" before "1.2"),
// then the kind, then the signature's address; equal entries are held once.
TEST(PendingBlockUpdateOrder, ByUidBytesThenKindThenSignature)
{
    const SignaturePtr low(new thumbnailstest::FilterSignature());
    const SignaturePtr high(new thumbnailstest::FilterSignature());
    const auto [lower, higher] =
        std::less<const sig::Signature*>()(low.get(), high.get()) ? std::pair{low, high} : std::pair{high, low};
    struct Case {
        const char* what;
        Update before;
        Update after;
    };
    const Case cases[] = {
        {"a prefix comes first", {2, "1.2", nullptr}, {1, "1.2.3", nullptr}},
        {"bytes, not numbers", {2, "1.10", nullptr}, {1, "1.2", nullptr}},
        {"then the kind", {1, "1.2", higher}, {2, "1.2", nullptr}},
        {"then the address", {1, "1.2", lower}, {1, "1.2", higher}},
        {"no signature first", {1, "1.2", nullptr}, {1, "1.2", lower}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.before < c.after);
        EXPECT_FALSE(c.after < c.before);
        EXPECT_FALSE(c.before < c.before) << "irreflexive";
    }
}

// Removing walks from the study's first entry while the UID and the kind match and stops at the
// first entry that does not; an equal entry is not added twice.
TEST_F(PlainWindowPendingUpdates, RemovingWalksTheStudysEntriesFromItsFirst)
{
    const SignaturePtr first = signatures.Sign(studies[0]);
    const auto fill = [&] {
        palette->m_pendingUpdates.clear();
        palette->AddPendingUpdate(Update{1, "1.2", nullptr});
        palette->AddPendingUpdate(Update{1, "1.2", first});
        palette->AddPendingUpdate(Update{1, "1.2", first});
        palette->AddPendingUpdate(Update{2, "1.2", nullptr});
        palette->AddPendingUpdate(Update{1, "1.2.3", nullptr});
        palette->AddPendingUpdate(Update{2, "1.1", nullptr});
    };
    fill();
    EXPECT_THAT(Pending(), ElementsAre(Entry{2, "1.1", nullptr}, Entry{1, "1.2", nullptr}, Entry{1, "1.2", first.get()},
                                       Entry{2, "1.2", nullptr}, Entry{1, "1.2.3", nullptr}));
    palette->RemovePendingUpdates("1.2", 1);
    EXPECT_THAT(Pending(), ElementsAre(Entry{2, "1.1", nullptr}, Entry{2, "1.2", nullptr}, Entry{1, "1.2.3", nullptr}));
    fill();
    palette->RemovePendingUpdates("1.2", 0);
    EXPECT_THAT(Pending(), ElementsAre(Entry{2, "1.1", nullptr}, Entry{1, "1.2.3", nullptr}));
    fill();
    palette->RemovePendingUpdates("1.2", 2);
    EXPECT_EQ(Pending().size(), 5u) << "the study's first entry is of kind 1: the walk stops there";
    palette->m_pendingUpdates.clear();
}

}
}
