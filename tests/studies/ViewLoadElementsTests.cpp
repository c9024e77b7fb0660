// The pieces of a view's load queue: the two readings of a load state, the elements' statuses,
// requests, valid flags and progress, over images of stored objects whose states the test sets.
#include "ViewLoadTestSupport.h"

#include "studies/ViewLoadElements.h"

using namespace viewloadtest;
using LocalStudies::OnDemandLoadStatus;
using OnDemandLoad::Queue::detail::Progress;
using OnDemandLoad::Queue::detail::Status;
using OnDemandLoad::Queue::detail::ToLoadStatus;
using OnDemandLoad::Queue::detail::ToViewStatus;
namespace Elements = OnDemandLoad::Queue::Elements;

namespace {

// Adds to the shared fixture the means to set a load state directly, so most tests here reach a
// state without running a load. Where a request is really issued, the test waits for its failure
// and then drops the slot.
class ViewLoadElements : public ViewLoadFixture {
protected:
    // The state is written to the stored object, not to the image; the image reports what its
    // object says, so the elements under test see the change at once.
    static void SetState(const ImagePtr& image, OnDemandLoadStatus status)
    {
        image->GetDicomObject()->SetOnDemandLoadStatus(status);
    }
    static utility::intrusive_ptr<odm::ImageList_C> ListOf(const Images& images)
    {
        return utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C(images));
    }
    // Ends the request the element issued, so that the test's loader stays idle.
    void Drop(Elements::RequestSlot slot) { slot.WithdrawAndWait(Access()); }

    // LoadNext takes a completion callback, but these tests watch the recorded failures instead,
    // so an empty one is enough.
    const OnDemandLoad::CompletionCallback m_nothing = [] {};
};

}

TEST(ViewLoadStatus, TheTwoReadingsOfALoadStateAndTheViewWords)
{
    struct Case {
        std::int32_t state;
        Status load;
        Status view;
    };
    // The readings differ only for state 2, an object that has been replaced: there is nothing
    // left to load, yet it cannot be shown. States 3 and 4 and the out-of-range -1 count as failed
    // in both.
    const Case cases[] = {
        {0, Status::Loaded, Status::Loaded},       {1, Status::NotLoaded, Status::NotLoaded},
        {2, Status::Loaded, Status::NotLoaded},    {3, Status::Failed, Status::Failed},
        {4, Status::Failed, Status::Failed},       {-1, Status::Failed, Status::Failed},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(ToLoadStatus(item.state), item.load) << item.state;
        EXPECT_EQ(ToViewStatus(item.state), item.view) << item.state;
    }
    EXPECT_STREQ(StatusWord(Status::Void), "VOID");
    EXPECT_STREQ(StatusWord(Status::Loaded), "LOADED");
    EXPECT_STREQ(StatusWord(Status::Failed), "FAILED");
    EXPECT_STREQ(StatusWord(Status::NotLoaded), "NOT-LOADED");
}

TEST_F(ViewLoadElements, AStoredImageMarkedWaitingWaitsAndTakesItsObjectsOtherStates)
{
    const ImagePtr image = WaitingSeries(1).front();
    // Checked before any state is set here, so the waiting state 1 comes from WaitingSeries
    // itself.
    EXPECT_EQ(image->GetOnDemandLoadStatus(), 1);
    for (OnDemandLoadStatus status : {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Replaced,
                                      OnDemandLoadStatus::Failed, OnDemandLoadStatus::WaitingForReplacement}) {
        SetState(image, status);
        EXPECT_EQ(image->GetOnDemandLoadStatus(), static_cast<std::int32_t>(status));
    }
}

TEST_F(ViewLoadElements, ASliceOfAReplacedObjectNeedsNothingButIsNotShownAndForgetsItIsValid)
{
    const ImagePtr image = WaitingSeries(1).front();
    SetState(image, OnDemandLoadStatus::Replaced);
    Elements::Slice slice;
    // An element without an image is void and counts 0 of 0, so it adds nothing to a total.
    EXPECT_EQ(slice.GetStatus(ToViewStatus), Status::Void);
    EXPECT_EQ(slice.GetProgress(), (Progress{0, 0}));
    slice.Set(image);
    EXPECT_TRUE(slice.IsValid());
    EXPECT_EQ(slice.GetStatus(ToLoadStatus), Status::Loaded);
    EXPECT_EQ(slice.GetStatus(ToViewStatus), Status::NotLoaded);
    // By the load reading nothing is left to do, so the slot comes back idle. The image still
    // cannot be shown, and the call therefore also clears the valid flag, as the next check
    // confirms.
    EXPECT_TRUE(slice.LoadNext(Access(), m_nothing, 2).IsIdle());
    EXPECT_FALSE(slice.IsValid());
    // Progress follows the load reading: a replaced object counts as done although it is not
    // shown.
    EXPECT_EQ(slice.GetProgress(), (Progress{1, 1}));

    // A failed image is shown as failed; the element stays valid.
    slice.Set(image);
    // Setting the image again has made the element valid once more. A failure is a final result
    // that the view can show, so an idle LoadNext leaves the flag alone this time.
    SetState(image, OnDemandLoadStatus::Failed);
    EXPECT_TRUE(slice.LoadNext(Access(), m_nothing, 2).IsIdle());
    EXPECT_TRUE(slice.IsValid());
    EXPECT_EQ(slice.GetStatus(ToViewStatus), Status::Failed);
}

TEST_F(ViewLoadElements, AWaitingSliceIssuesTheLoadOfItsObject)
{
    const ImagePtr image = WaitingSeries(1).front();
    Elements::Slice slice;
    slice.Set(image);
    EXPECT_EQ(slice.GetProgress(), (Progress{0, 1}));
    Elements::RequestSlot slot = slice.LoadNext(Access(), m_nothing, 2);
    EXPECT_TRUE(slot.IsBusy());
    // The load runs to its failure elsewhere, so the test must wait before it reads the recorded
    // object and the new status.
    WaitForFailures(1);
    EXPECT_EQ(Failed().front(), image->GetDicomObject().get());
    EXPECT_EQ(slice.GetStatus(ToViewStatus), Status::Failed);
    Drop(std::move(slot));
}

TEST_F(ViewLoadElements, OneFailedAndOneWaitingImageIsNotLoadedUntilTheWaitingOneEnds)
{
    const Images images = WaitingSeries(2);
    SetState(images[0], OnDemandLoadStatus::Failed);
    Elements::ImageLoadables loadables;
    loadables.Assign(images);
    // A waiting image outweighs a failed one, so the failure is not reported while something can
    // still arrive.
    EXPECT_EQ(loadables.GetStatus(ToViewStatus), Status::NotLoaded);
    // Progress counts finished images, not successful ones: the failed image is the 1 of 2.
    EXPECT_EQ(loadables.GetProgress(), (Progress{1, 2}));
    SetState(images[1], OnDemandLoadStatus::Loaded);
    // With nothing waiting any more, one failure outweighs the loaded image and decides the status
    // of the whole set.
    EXPECT_EQ(loadables.GetStatus(ToViewStatus), Status::Failed);
    EXPECT_EQ(loadables.GetProgress(), (Progress{2, 2}));
    EXPECT_TRUE(loadables.LoadNext(Access(), m_nothing, 2).IsIdle());
    EXPECT_TRUE(loadables.IsValid());
}

TEST_F(ViewLoadElements, LoadablesRequestTheFirstWaitingItemAndKeepTheirTotalAcrossRebuilds)
{
    const Images images = WaitingSeries(4);
    SetState(images[0], OnDemandLoadStatus::Loaded);
    Elements::ImageLoadables loadables;
    EXPECT_EQ(loadables.GetStatus(ToLoadStatus), Status::Void);
    EXPECT_EQ(loadables.GetProgress(), (Progress{0, 0}));

    // SetImages keeps the images that are not loaded; the first count is all of them.
    loadables.SetImages(images);
    // The first of the four images is already loaded and is left out, so the count starts at
    // three.
    EXPECT_EQ(loadables.Get().size(), 3u);
    EXPECT_EQ(loadables.GetProgress(), (Progress{0, 3}));

    // One loads during loading; a rebuild adds only what still waits to the total.
    SetState(images[1], OnDemandLoadStatus::Loaded);
    // The finished number is the total less the images still waiting: 3 - 2 = 1.
    EXPECT_EQ(loadables.GetProgress(), (Progress{1, 3}));
    loadables.Assign({images[2], images[3]});
    // The rebuild adds its two waiting images to the earlier total, 3 + 2 = 5, and with two
    // waiting 5 - 2 = 3 are finished. The total never shrinks in a rebuild, so the progress does
    // not jump back.
    EXPECT_EQ(loadables.GetProgress(), (Progress{3, 5}));

    // AddImages appends waiting images it does not hold yet and counts them.
    loadables.AddImages({images[0], images[2], images[1], images[3]});
    // Nothing is appended: images 0 and 1 are loaded, and 2 and 3 are already held. The total
    // therefore stays at 5.
    EXPECT_EQ(loadables.Get().size(), 2u);
    EXPECT_EQ(loadables.GetTotal(), 5u);

    Elements::RequestSlot slot = loadables.LoadNext(Access(), m_nothing, 2);
    EXPECT_TRUE(slot.IsBusy());
    WaitForFailures(1);
    // Images 2 and 3 both wait, and the request goes to the one that comes first in the list.
    EXPECT_EQ(Failed().front(), images[2]->GetDicomObject().get());
    Drop(std::move(slot));

    loadables.Clear();
    // Clear also forgets the total, so that the next images are counted from zero instead of being
    // added to the old 5.
    EXPECT_FALSE(loadables.IsCounted());
    EXPECT_FALSE(loadables.IsValid());
    EXPECT_EQ(loadables.GetProgress(), (Progress{0, 0}));
}

TEST_F(ViewLoadElements, ImageSetEntriesAreRewrittenToTheImagesThatReplacedThem)
{
    const Images images = WaitingSeries(2);
    images[0]->LinkReplacement(images[1]);
    // Not const, because SetImageEntries writes the replacement back into the caller's list.
    Images entries = {images[0]};
    Elements::ImageLoadables loadables;
    loadables.SetImageEntries(entries);
    EXPECT_EQ(entries.front(), images[1]);
    // The replacement is itself still waiting, so it is kept as the one image to load, in place of
    // the original.
    ASSERT_EQ(loadables.Get().size(), 1u);
    EXPECT_EQ(loadables.Get().front(), images[1]);
}

TEST_F(ViewLoadElements, ImageListsAreCompleteWhenNoImageWaitsAndFailedWhenOneHasFailed)
{
    const Images first = WaitingSeries(2);
    const Images second = WaitingSeries(2);
    Elements::MultiImageLists lists;
    EXPECT_EQ(lists.GetStatus(ToViewStatus), Status::Void);
    lists.Add(nullptr);
    // A null list does not make the element valid, and it adds nothing to the progress: the count
    // below is 4, from the two real lists.
    EXPECT_FALSE(lists.IsValid());
    lists.Add(ListOf(first));
    lists.Add(ListOf(second));
    EXPECT_EQ(lists.GetProgress(), (Progress{0, 4}));

    // One complete list and one incomplete one.
    for (const ImagePtr& image : first)
        SetState(image, OnDemandLoadStatus::Loaded);
    SetState(second[0], OnDemandLoadStatus::Loaded);
    EXPECT_EQ(lists.GetStatus(ToViewStatus), Status::NotLoaded);
    // Both images of the first list and one of the second are finished, 2 + 1 = 3, but the single
    // waiting image keeps the whole element not loaded.
    EXPECT_EQ(lists.GetProgress(), (Progress{3, 4}));

    // The incomplete one is requested as a whole.
    Elements::RequestSlot slot = lists.LoadNext(Access(), m_nothing, 2);
    EXPECT_TRUE(slot.IsBusy());
    WaitForFailures(1);
    // Only the second image of this list was still waiting, so its object is the one whose load
    // fails.
    EXPECT_EQ(Failed().front(), second[1]->GetDicomObject().get());
    Drop(std::move(slot));

    // Both complete, one with a failed image.
    EXPECT_EQ(lists.GetStatus(ToViewStatus), Status::Failed);
    EXPECT_EQ(lists.GetStatus(ToLoadStatus), Status::Failed);
    EXPECT_TRUE(lists.LoadNext(Access(), m_nothing, 2).IsIdle());
    EXPECT_TRUE(lists.IsValid());
}

TEST_F(ViewLoadElements, AListWaitingForAReplacementIsIncompleteWithNothingToRequest)
{
    const Images images = WaitingSeries(2);
    SetState(images[0], OnDemandLoadStatus::Loaded);
    // This image is not waiting for a load, so there is nothing to request, but its replacement
    // has not arrived either, and the list must not pass as complete.
    SetState(images[1], OnDemandLoadStatus::WaitingForReplacement);
    Elements::ImageList list;
    EXPECT_EQ(list.GetStatus(ToViewStatus), Status::Void);
    list.Set(ListOf(images));
    EXPECT_EQ(list.GetStatus(ToLoadStatus), Status::NotLoaded);
    EXPECT_TRUE(list.LoadNext(Access(), m_nothing, 2).IsIdle());
    // An idle slot with a status of not loaded clears the valid flag; a failed list, in contrast,
    // stays valid in the test above.
    EXPECT_FALSE(list.IsValid());
    // The progress counts only images that wait for a load as open, so it reads 2 of 2 while the
    // status is still not loaded. Full progress alone does not mean that the list is complete.
    EXPECT_EQ(list.GetProgress(), (Progress{2, 2}));
}
