// The load status of thumbnail items: from the image's stored object, the deferred stored
// thumbnails, the presentation states of the image's study, the series of an MPR object, and the
// cache that copies carry; and the release of a read placeholder's source object on the store's
// thread when an item goes.
#include "tests/thumbnails/items/ItemScene.h"

#include "objectmodel/Slice_C.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace itemstest {
namespace {

using LocalStudies::OnDemandLoadStatus;

using ThumbItemLoadStatus = ItemScene;

TEST_F(ThumbItemLoadStatus, AnImageReportsItsObjectsStatusWithoutTheReplacedOrWaitingForms)
{
    struct Case {
        OnDemandLoadStatus object;
        std::int32_t expected;
    };
    const Case cases[] = {
        {OnDemandLoadStatus::Loaded, 0},
        {OnDemandLoadStatus::Replaced, 1},
        {OnDemandLoadStatus::Failed, 3},
        {OnDemandLoadStatus::WaitingForReplacement, 1},
    };
    const ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    const SelectionPtr selection(new StandInSelection());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.object));
        StoredOf(image).SetOnDemandLoadStatus(c.object);
        EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), c.expected);
        EXPECT_EQ(CThumbItemInfo(selection, image).GetLoadStatus(), c.expected);
    }
    // An object without an image of its own reports its status the same way.
    const utility::intrusive_ptr<StandInObject> other(new StandInObject(OnDemandLoadStatus::Replaced));
    const ThumbObject reference(std::in_place_index<ThumbObject::kOtherObject>, ObjectPtr(other));
    EXPECT_EQ(CThumbItemInfo(reference).GetLoadStatus(), 1);
    other->SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
    EXPECT_EQ(CThumbItemInfo(reference).GetLoadStatus(), 3);
}

TEST_F(ThumbItemLoadStatus, ALoadedImageWaitsForTheStoredThumbnailItIsShownBy)
{
    const ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    StoredOf(image).SetDeferredThumbnails(true);
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 1);
    // Once the image's thumbnails are stored, the cell of a new item no longer waits.
    utility::downcast<Slice_C>(image)->EnsureThumbnails(image->GetRepresentativeFrame());
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 0);
    // Without deferred thumbnails nothing is waited for.
    const ImagePtr plain = AddImage("MR_small.dcm");
    ASSERT_TRUE(plain);
    EXPECT_EQ(CThumbItemInfo(plain).GetLoadStatus(), 0);
}

TEST_F(ThumbItemLoadStatus, PresentationStatesStillLoadingOrFailedHoldTheImageBack)
{
    const ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    const auto state = [](OnDemandLoadStatus status) { return ObjectPtr(new StandInObject(status)); };
    struct Case {
        const char* what;
        std::vector<ObjectPtr> states;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"no state", {}, 0},
        {"a loaded state", {state(OnDemandLoadStatus::Loaded)}, 0},
        {"a failed state", {state(OnDemandLoadStatus::Failed)}, 3},
        {"a state still loading", {state(OnDemandLoadStatus::Waiting)}, 1},
        {"a loading state after a failed one",
         {state(OnDemandLoadStatus::Failed), state(OnDemandLoadStatus::Waiting)},
         1},
        {"a failed state after a loaded one",
         {state(OnDemandLoadStatus::Loaded), state(OnDemandLoadStatus::Failed)},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presentationStates = c.states;
        EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), c.expected);
    }
    // An image that is not loaded does not look at its states.
    presentationStates = {state(OnDemandLoadStatus::Failed)};
    StoredOf(image).SetOnDemandLoadStatus(OnDemandLoadStatus::Replaced);
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 1);
}

TEST_F(ThumbItemLoadStatus, AStatusOfNoSeriesStaysForTheItemAndItsCopies)
{
    const ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    CThumbItemInfo item(image);
    EXPECT_FALSE(item.GetCachedStatus().has_value());
    EXPECT_EQ(item.GetLoadStatus(), 0);
    StoredOf(image).SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
    EXPECT_EQ(item.GetLoadStatus(), 0);

    CThumbItemInfo copy(item);
    ASSERT_TRUE(copy.GetCachedStatus().has_value());
    EXPECT_EQ(copy.GetCachedStatus()->status, 0);
    EXPECT_EQ(copy.GetCachedStatus()->stamp, 0);
    EXPECT_EQ(copy.GetLoadStatus(), 0);
    CThumbItemInfo assigned;
    assigned = item;
    EXPECT_EQ(assigned.GetLoadStatus(), 0);
    // A fresh item sees the change.
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 3);
}

TEST_F(ThumbItemLoadStatus, AnMprStatusIsComputedAgainOnceTheSeriesGainedAnImage)
{
    const ImagePtr first = AddImage();
    ASSERT_TRUE(first);
    CThumbItemInfo item(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>,
                                    MakeSectionMeasurement(zolib::Plane(0.0, 0.0, 1.0, 0.0))));
    EXPECT_EQ(item.GetLoadStatus(), 0);
    ASSERT_TRUE(item.GetCachedStatus().has_value());
    EXPECT_EQ(item.GetCachedStatus()->stamp, series->GetChangeCount());

    // The loaded status stays while the series is unchanged.
    StoredOf(first).SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
    EXPECT_EQ(item.GetLoadStatus(), 0);
    const ImagePtr second = AddImage("MR_small.dcm");
    ASSERT_TRUE(second);
    StoredOf(second).SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
    EXPECT_EQ(item.GetLoadStatus(), 3);
    EXPECT_EQ(item.GetCachedStatus()->stamp, series->GetChangeCount());

    // A status other than loaded is computed again at every request.
    StoredOf(first).SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    StoredOf(second).SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    EXPECT_EQ(item.GetLoadStatus(), 0);

    // A series with placeholders is not loaded.
    series->AddVirtualImage(MakeVirtualImage(7));
    CThumbItemInfo waiting(item.GetObject());
    EXPECT_EQ(waiting.GetLoadStatus(), 1);
    EXPECT_EQ(waiting.GetLoadTarget().virtualImage, series->GetFirstVirtualImage());
}

// A series that so far holds only a placeholder has added no image: its change counter is still 0.
// The MPR status computed then is bound to the series all the same, and computed again while it
// is not loaded.
TEST_F(ThumbItemLoadStatus, AnMprStatusOverASeriesOfOnlyPlaceholdersFollowsTheSeries)
{
    const VirtualImagePtr placeholder = MakeVirtualImage(7);
    series->AddVirtualImage(placeholder);
    const std::int64_t before = series->GetChangeCount();
    CThumbItemInfo item(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>,
                                    MakeSectionMeasurement(zolib::Plane(0.0, 0.0, 1.0, 0.0))));
    EXPECT_EQ(item.GetLoadStatus(), 1);
    ASSERT_TRUE(item.GetCachedStatus().has_value());
    EXPECT_EQ(item.GetCachedStatus()->stamp, before);

    // The placeholder's object is read: the status follows, though the counter may not have moved.
    const ObjectPtr object = StoreCopy("CT_small.dcm", placeholder->GetSopInstanceUid());
    ASSERT_TRUE(object);
    ASSERT_TRUE(series->ReplaceVirtualImageByObject(object));
    ASSERT_FALSE(series->HasVirtualImages());
    EXPECT_EQ(item.GetLoadStatus(), 0);
}

// The source object of a placeholder whose object was read goes on the store's release thread;
// the source of a placeholder still pending goes with the item.
TEST_F(ThumbItemLoadStatus, AReadPlaceholdersSourceIsReleasedOnTheStoresThread)
{
    struct Case {
        const char* what;
        bool replaced;
        bool keyObject;
        bool releasedElsewhere;
    };
    const Case cases[] = {
        {"read placeholder", true, false, true},
        {"read placeholder of a key object", true, true, true},
        {"pending placeholder", false, false, false},
    };
    std::future<std::thread::id> releasedOn[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The source owns its promise, so a release that comes late finds it still there.
        auto released = std::make_shared<std::promise<std::thread::id>>();
        releasedOn[i] = released->get_future();
        {
            utility::intrusive_ptr<StandInObject> source(new StandInObject());
            source->onDestroyed = [released] { released->set_value(std::this_thread::get_id()); };
            VirtualImagePtr placeholder = MakeVirtualImage(1, ObjectPtr(source));
            source = nullptr;
            if (c.replaced)
                placeholder->SetReplacementObject(ObjectPtr(new StandInObject()));
            // The item holds the placeholder's last reference.
            std::optional<CThumbItemInfo> item;
            if (c.keyObject)
                item.emplace(ThumbObject(
                    std::in_place_index<ThumbObject::kKeyObjectVirtualImage>,
                    ThumbKeyObjectVirtualImage{SelectionPtr(new StandInSelection()), std::move(placeholder)}));
            else
                item.emplace(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, std::move(placeholder)));
            ASSERT_EQ(releasedOn[i].wait_for(std::chrono::seconds(0)), std::future_status::timeout);
            item.reset();
        }
        if (!c.releasedElsewhere) {
            ASSERT_EQ(releasedOn[i].wait_for(std::chrono::seconds(0)), std::future_status::ready);
            EXPECT_EQ(releasedOn[i].get(), std::this_thread::get_id());
        }
    }
    // Closing the store empties the release queue on its thread and joins that thread, so what
    // was handed over has gone by the time it returns.
    guard.state->localStudies->Close();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (!cases[i].releasedElsewhere)
            continue;
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(releasedOn[i].wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_NE(releasedOn[i].get(), std::this_thread::get_id());
    }
}

}
}
