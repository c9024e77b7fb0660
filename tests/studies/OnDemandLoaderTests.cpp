#include "LoaderTestSupport.h"

#include "core/events/Event.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandPriority.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using loadertest::Gate;
using loadertest::Compact;
using loadertest::StatusObject;
using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

ObjectPtr MakeObject(const std::string& uid, OnDemandLoadStatus status = OnDemandLoadStatus::Waiting)
{
    return ObjectPtr(new StatusObject(uid, status));
}

// Keeps the order of the list, which is what the order tests compare.
std::vector<std::string> ListedUids(const Json::Value& status)
{
    std::vector<std::string> uids;
    for (const Json::Value& entry : status["list"])
        uids.push_back(entry["instanceUID"].asString());
    return uids;
}

TEST(LoaderPriorities, TextsOfTheSevenPrioritiesAndNoneBeyond)
{
    // The values -1 and 7 lie just outside the range 0 to 6 and must give an empty text.
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {0, "top"},          {1, "high"},           {2, "middle"}, {3, "low"}, {4, "current-idle"},
        {5, "displayed-idle"}, {6, "idle"},           {-1, ""},      {7, ""}};
    for (const auto& [priority, text] : cases)
        EXPECT_EQ(OnDemandLoad::PriorityToText(priority), text) << priority;
}

TEST(ObjectRequestOrder, TopAndHighNewestFirstOthersFirstComeFirstServed)
{
    // In the first row B and C are both top and C came later, so C leads, then B. D follows as the
    // only high one, and the middle requests A and E keep their order of arrival.
    const std::vector<std::pair<std::vector<std::pair<std::string, std::int32_t>>, std::vector<std::string>>> cases{
        {{{"A", OnDemandLoad::PriorityMiddle}, {"B", OnDemandLoad::PriorityTop}, {"C", OnDemandLoad::PriorityTop},
          {"D", OnDemandLoad::PriorityHigh}, {"E", OnDemandLoad::PriorityMiddle}},
         {"C", "B", "D", "A", "E"}},
        {{{"A", OnDemandLoad::PriorityHigh}, {"B", OnDemandLoad::PriorityHigh}}, {"B", "A"}},
        {{{"A", OnDemandLoad::PriorityLow}, {"B", OnDemandLoad::PriorityLow}, {"T", OnDemandLoad::PriorityTop}},
         {"T", "A", "B"}},
        {{{"I", OnDemandLoad::PriorityIdle}, {"L", OnDemandLoad::PriorityLow}, {"H", OnDemandLoad::PriorityHigh}},
         {"H", "L", "I"}},
    };
    for (const auto& [requests, expected] : cases) {
        // The clock stands still at 0, so the expected order cannot come from time passing between
        // requests.
        OnDemandLoad::Object::detail::Queue queue([] { return OnDemandLoad::detail::SteadyTime{0}; });
        // Declared after the queue, so the handles are destroyed before it, and they stay held
        // until the list has been read.
        std::vector<OnDemandLoad::RequestHandle> handles;
        for (const auto& [uid, priority] : requests)
            handles.push_back(queue.Enqueue(MakeObject(uid), [] {}, priority));
        EXPECT_EQ(ListedUids(queue.StatusJson()), expected);
    }
}

TEST(ObjectRequestOrder, TheListNamesEachWaitingRequestsPriority)
{
    OnDemandLoad::Object::detail::Queue queue([] { return OnDemandLoad::detail::SteadyTime{0}; });
    const OnDemandLoad::RequestHandle idle = queue.Enqueue(MakeObject("1.2.9"), [] {}, OnDemandLoad::PriorityIdle);
    const OnDemandLoad::RequestHandle top = queue.Enqueue(MakeObject("1.2.10"), [] {}, OnDemandLoad::PriorityTop);
    // The exact text can be compared because Json::Value keeps the members of an object sorted by
    // name. The top request is listed first although it was enqueued last.
    EXPECT_EQ(Compact(queue.StatusJson()),
              R"({"currentUID":[],"list":[{"instanceUID":"1.2.10","priority":"top"},)"
              R"({"instanceUID":"1.2.9","priority":"idle"}]})");
}

TEST(ObjectRequestOrder, AnIdleQueueReadsAnEmptyListAndNothingCurrent)
{
    OnDemandLoad::Object::detail::Queue queue([] { return OnDemandLoad::detail::SteadyTime{0}; });
    EXPECT_EQ(Compact(queue.StatusJson()), R"({"currentUID":[],"list":[]})");
    EXPECT_TRUE(queue.Enqueue(nullptr, [] {}, OnDemandLoad::PriorityTop).IsEmpty())
        << "a request without an object would block its lane";
    // The refused request must leave no trace in the queue, so no top work is reported.
    EXPECT_FALSE(queue.HasTopWork());
}

// Fixture for tests that change the process-wide options.
class LoaderTestSetup : public ::testing::Test {
protected:
    // An empty object clears the options a test has set, so delays and fail lists do not slow or
    // fail loads in later tests. The thumbnail switch is the exception: it keeps its value until a
    // setup names it.
    void TearDown() override { OnDemandLoad::ApplyTestSetup(Json::Value(Json::objectValue)); }

    static Json::Value Parse(const std::string& text)
    {
        Json::Value value;
        std::string errors;
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // EXPECT rather than ASSERT, since a fatal assertion returns void and cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
        return value;
    }
};

TEST_F(LoaderTestSetup, TheSetupIsActiveOnlyWhileAnOptionThatChangesLoadingIsSet)
{
    struct Case {
        const char* setup;
        bool active;
    };
    // The rows run in sequence with no reset between them, so each starts from what the earlier
    // ones left. The delay of 5 stays set until the next row puts it back to 0, and the fail list
    // lasts until the row with an empty list. Reordering or inserting rows can change the expected
    // results.
    const std::vector<Case> cases{
        {R"({"imageOptions":{"disableSeriesPrefetch":true}})", false},
        {R"({"imageOptions":{"disableThumbs":true}})", false},
        {R"({"objectOptions":{"loadDelay":5}})", true},
        {R"({"objectOptions":{"loadDelay":0}})", false},
        {R"({"objectOptions":{"failList":["1.2.3", 4, "1.2.3"]}})", true},
        {R"({"objectOptions":{"failList":"1.2.3"}})", true},
        {R"({"objectOptions":{"failList":[]}})", false},
        {R"({"imageOptions":{"disableBatch":1}})", true},
        {R"({"imageOptions":{"disableBatch":false,"loadDelay":2.7}})", true},
        {R"({"imageOptions":{"loadDelay":0}})", false},
    };
    for (const Case& c : cases) {
        OnDemandLoad::ApplyTestSetup(Parse(c.setup));
        // Series prefetch and thumbnail switches do not count as active, and a delay of 0 or an
        // empty fail list counts as not set.
        EXPECT_EQ(OnDemandLoad::TestSetupActive().load(), c.active) << c.setup;
    }
}

// A setup comes from automation clients: a switch of a type the options cannot take refuses the
// whole setup, and the switches before it in the same setup stay as they were too.
TEST_F(LoaderTestSetup, ASwitchOfTheWrongTypeRefusesTheWholeSetup)
{
    // A baseline that differs from the default: the image delay must still be 7 after each
    // refusal, which shows that a refused setup neither changes nor clears earlier options.
    OnDemandLoad::ApplyTestSetup(Parse(R"({"imageOptions":{"loadDelay":7}})"));
    struct Case {
        const char* setup;
        bool applicable;
    };
    // The first four rows put a valid object delay of 40 before the faulty switch, so a setup
    // applied halfway would show up as 40. Among the numbers, 9223372036854775808 is 2 to the
    // power of 63, one more than a signed 64-bit integer can hold.
    const std::vector<Case> cases{
        {R"({"objectOptions":{"loadDelay":40},"imageOptions":{"loadDelay":"slow"}})", false},
        {R"({"objectOptions":{"loadDelay":40},"imageOptions":{"disableBatch":"yes"}})", false},
        {R"({"objectOptions":{"loadDelay":40},"imageOptions":{"disable":[true]}})", false},
        {R"({"objectOptions":{"loadDelay":40},"imageOptions":{"disableThumbs":{}}})", false},
        {R"({"objectOptions":{"loadDelay":1e30}})", false},
        {R"({"objectOptions":{"loadDelay":9223372036854775808}})", false},
        {R"({"objectOptions":{"loadDelay":[40]}})", false},
        // What the conversions take, and groups that are no objects, which are left alone.
        {R"({"objectOptions":{"loadDelay":true},"imageOptions":{"disable":0.5,"disableBatch":null}})", true},
        {R"({"objectOptions":"fast","imageOptions":[1]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        const Json::Value setup = Parse(c.setup);
        EXPECT_EQ(OnDemandLoad::IsApplicableTestSetup(setup), c.applicable);
        // Applicable setups are only judged, not applied, so they cannot disturb the baseline that
        // the checks below rely on.
        if (c.applicable)
            continue;
        OnDemandLoad::ApplyTestSetup(setup);
        EXPECT_EQ(OnDemandLoad::GetObjectLoadDelay(), 0);
        EXPECT_EQ(OnDemandLoad::GetImageLoadDelay(), 7);
        EXPECT_FALSE(OnDemandLoad::IsImageBatchDisabled());
        // Still active because of the baseline delay, not because of the refused setup.
        EXPECT_TRUE(OnDemandLoad::TestSetupActive().load());
    }
}

TEST_F(LoaderTestSetup, ValuesAreConvertedAndAnEmptySetupClearsAllButThumbs)
{
    // Covers the conversions: 12.9 is cut to 12, the number 4 becomes the text "4", the repeated
    // "1.2.3" is held once in the set, and 2 counts as true.
    OnDemandLoad::ApplyTestSetup(Parse(R"({"objectOptions":{"loadDelay":12.9,"failList":["1.2.3",4,"1.2.3"]},
        "imageOptions":{"disable":2,"disableBatch":true,"disableInBackground":true,
        "disableSeriesPrefetch":true,"disableThumbs":true,"failList":["9"]}})"));
    EXPECT_EQ(OnDemandLoad::GetObjectLoadDelay(), 12);
    EXPECT_EQ(OnDemandLoad::GetObjectFailList(), (std::set<std::string>{"1.2.3", "4"}));
    EXPECT_TRUE(OnDemandLoad::IsImageLoadDisabled());
    EXPECT_TRUE(OnDemandLoad::IsImageBatchDisabled());
    EXPECT_TRUE(OnDemandLoad::IsImageBackgroundDisabled());
    EXPECT_TRUE(OnDemandLoad::IsSeriesPrefetchDisabled());
    EXPECT_TRUE(OnDemandLoad::AreThumbsDisabled());

    // A later setup changes only what it names.
    OnDemandLoad::ApplyTestSetup(Parse(R"({"imageOptions":{"disable":false}})"));
    EXPECT_FALSE(OnDemandLoad::IsImageLoadDisabled());
    // Batching was switched off by the first setup and is not named in the second, so it stays
    // off.
    EXPECT_TRUE(OnDemandLoad::IsImageBatchDisabled());

    // An object without members is a reset, unlike a setup that names some options and leaves the
    // others alone.
    OnDemandLoad::ApplyTestSetup(Parse("{}"));
    EXPECT_FALSE(OnDemandLoad::TestSetupActive().load());
    EXPECT_EQ(OnDemandLoad::GetObjectLoadDelay(), 0);
    EXPECT_TRUE(OnDemandLoad::GetObjectFailList().empty());
    EXPECT_TRUE(OnDemandLoad::GetImageFailList().empty());
    EXPECT_FALSE(OnDemandLoad::IsImageBatchDisabled());
    EXPECT_FALSE(OnDemandLoad::IsSeriesPrefetchDisabled());
    EXPECT_TRUE(OnDemandLoad::AreThumbsDisabled()) << "an empty setup leaves the thumbnails as they are";
    // Switched back by name, because the empty setup applied in TearDown would leave the
    // thumbnails disabled for later tests.
    OnDemandLoad::ApplyTestSetup(Parse(R"({"imageOptions":{"disableThumbs":false}})"));
}

}
