// The grouped queue on its own (order, members, status, withdrawal) and run by the loader.
#include "LoaderTestSupport.h"

#include "studies/GroupedRequestQueue.h"
#include "studies/OnDemandPriority.h"

#include <json/json.h>

#include <gtest/gtest.h>

namespace {

using loadertest::KeyedObject;
using loadertest::Compact;
using loadertest::StatusObject;
using LocalStudies::OnDemandLoadStatus;
using OnDemandLoad::Grouped::detail::Content;
using OnDemandLoad::Grouped::detail::Handle;
using GroupedRequests = OnDemandLoad::Grouped::detail::Queue;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

// The clock always reads 5, so the end time of a run is known beforehand; the run test below
// expects exactly that value.
GroupedRequests MakeQueue()
{
    return GroupedRequests([] { return OnDemandLoad::detail::SteadyTime{5}; });
}

Content::Objects Objects(std::initializer_list<const char*> uids)
{
    Content::Objects objects;
    for (const char* uid : uids)
        objects.emplace_back(new StatusObject(uid, OnDemandLoadStatus::Waiting));
    return objects;
}

// Reads the members in the order the content keeps them. std::get throws if the content holds
// something other than a list of objects.
std::vector<std::string> Uids(const Content& content)
{
    std::vector<std::string> uids;
    for (const ObjectPtr& object : std::get<Content::Objects>(content.members))
        uids.push_back(object->GetSOPInstanceUID());
    return uids;
}

TEST(GroupedRequestQueue, EntriesAreTakenInRequestOrder)
{
    GroupedRequests queue = MakeQueue();
    std::vector<Handle> handles;
    const std::vector<std::pair<const char*, std::int32_t>> requests{{"A", OnDemandLoad::PriorityMiddle},
                                                                     {"B", OnDemandLoad::PriorityTop},
                                                                     {"C", OnDemandLoad::PriorityTop},
                                                                     {"D", OnDemandLoad::PriorityHigh},
                                                                     {"E", OnDemandLoad::PriorityMiddle}};
    // The handles are kept because the queue does not keep a content alive. A dropped one would be
    // listed as a plain text and have no UIDs to read.
    for (const auto& [uid, priority] : requests)
        handles.push_back(queue.Add(Objects({uid}), {}, priority));
    std::string order;
    const Json::Value status = queue.StatusJson();
    for (const Json::Value& entry : status["list"])
        order += entry["uids"][0].asString();
    // Priority decides first. Among the top requests the latest leads, so C comes before B; D
    // follows as high, and the two middle requests keep the order in which they were made, A
    // before E.
    EXPECT_EQ(order, "CBDAE");
}

TEST(GroupedRequestQueue, MembersAreSortedBySourceStoreStudySeriesAndInstance)
{
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> members;  // source, study, series, instance
        std::vector<std::string> expected;
    };
    // In the first case {A} comes before {B} although its study number is higher, so the source
    // outranks the study. In the second "1.2.10" precedes "1.2.9" because '1' sorts before '9'. In
    // the third y precedes x because its series 1.5 comes before 1.6.
    const std::vector<Case> cases{
        {"a source that is no GUID first, then GUIDs in text order",
         {{"{B}", "1", "1", "b"}, {"{A}", "2", "1", "a"}, {"remote", "3", "1", "r"}},
         {"r", "a", "b"}},
        {"instances compare as texts", {{"{A}", "1", "1", "1.2.9"}, {"{A}", "1", "1", "1.2.10"}}, {"1.2.10", "1.2.9"}},
        {"an unreadable member before the texted ones of its store",
         {{"{A}", "1.5", "1.6", "x"}, {"{A}", "", "", ""}, {"{A}", "1.5", "1.5", "y"}},
         {"", "y", "x"}},
    };
    for (const Case& c : cases) {
        GroupedRequests queue = MakeQueue();
        Content::Objects objects;
        for (const auto& member : c.members)
            objects.emplace_back(new KeyedObject(member[0], member[1], member[2], member[3]));
        const Handle handle = queue.Add(std::move(objects), {}, OnDemandLoad::PriorityMiddle);
        // The queue has not run at this point, so the members were sorted when they were added.
        EXPECT_EQ(Uids(*handle), c.expected) << c.what;
    }
}

TEST(GroupedRequestQueue, AnIdleQueueHasNoCurrentAndAReleasedContentReadsExpired)
{
    GroupedRequests queue = MakeQueue();
    EXPECT_EQ(Compact(queue.StatusJson()), R"({"list":[]})");
    Handle kept = queue.Add(Objects({"1.2"}), {}, OnDemandLoad::PriorityLow);
    // The handle is dropped at once, which ends the content but leaves its entry. With top
    // priority that entry stands ahead of "1.2" in the list below.
    queue.Add(Objects({"1.3"}), {}, OnDemandLoad::PriorityTop).reset();
    EXPECT_EQ(Compact(queue.StatusJson()),
              R"({"list":["<expired>",{"priority":"low","progress":0,"uids":["1.2"]}]})");
    // The released content leaves when it is met and never keeps the queue busy.
    EXPECT_TRUE(queue.HasWork());
    // HasWork came upon the expired entry at the head and removed it, so the list has shrunk from
    // two to one.
    EXPECT_EQ(queue.StatusJson()["list"].size(), 1u);
    kept.reset();
    EXPECT_FALSE(queue.HasWork());
}

TEST(GroupedRequestQueue, ARunFailsWaitingMembersCountsAllAndCallsBackOnce)
{
    GroupedRequests queue = MakeQueue();
    Content::Objects objects = Objects({"1.1", "1.2"});
    objects.emplace_back(new StatusObject("1.3", OnDemandLoadStatus::Loaded));
    // A copy taken before the move, in the order given here, through which the statuses are
    // checked after the run.
    const Content::Objects members = objects;
    int calls = 0;
    Handle handle = queue.Add(std::move(objects), [&calls] { ++calls; }, OnDemandLoad::PriorityMiddle);
    std::mutex mutex;
    // RunNext is called with the lock held and comes back with it released, so the test has to
    // lock again before its second call.
    std::unique_lock lock(mutex);
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(queue.HasWork());
    EXPECT_EQ(queue.RunNext(nullptr, lock, event), 5);
    EXPECT_FALSE(lock.owns_lock());
    EXPECT_EQ(calls, 1);
    // Progress counts the member that was already loaded as well: two failed and one loaded give
    // 3.
    EXPECT_EQ(handle->progress.load(), 3u);
    EXPECT_TRUE(handle->done);
    EXPECT_FALSE(handle->cancelled);
    EXPECT_EQ(members[0]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
    EXPECT_EQ(members[2]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(queue.LastEnd(), 5);
    EXPECT_EQ(queue.Withdraw(handle), nullptr) << "a finished content has nothing to wait for";
    EXPECT_FALSE(queue.HasWork());
    lock.lock();
    EXPECT_EQ(queue.RunNext(nullptr, lock, event), OnDemandLoad::detail::kNoTime);
    CloseHandle(event);
}

}
