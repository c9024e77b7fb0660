// The on-demand loader as the object model reaches it, before and after a loader registers:
// without one nothing is queued and only objects already present are available.
#include "objectmodel/OnDemandLoader.h"

#include "tests/objectmodel/ImageCoreTestObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using LocalStudies::OnDemandLoadStatus;

using StatusObject = imagecoretest::RecordObject;

using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

TEST(SliceOnDemandLoader, WithoutLoaderOnlyPresentObjectsAreAvailable)
{
    // The registration outlives a single test, so it is cleared first; otherwise a loader left by
    // another test would answer the calls below.
    OnDemandLoad::RegisterLoader(nullptr);
    const ObjectPtr present(new StatusObject(OnDemandLoadStatus::Loaded));
    const ObjectPtr waiting(new StatusObject(OnDemandLoadStatus::Waiting));
    const ObjectPtr replaced(new StatusObject(OnDemandLoadStatus::Replaced, present));
    // The status at the end of the chain decides: this object leads to one that is still waiting,
    // so the expected answer is null, not the waiting object.
    const ObjectPtr replacedByWaiting(new StatusObject(OnDemandLoadStatus::Replaced, waiting));
    const ObjectPtr failed(new StatusObject(OnDemandLoadStatus::Failed));
    // A replacement chain that loops ends without an object instead of running for ever.
    auto* loopStart = new StatusObject(OnDemandLoadStatus::Replaced);
    // The raw pointer is kept only to call SetReplacement later; `loop` holds the reference that
    // keeps the object alive.
    const ObjectPtr loop(loopStart);
    const ObjectPtr loopEnd(new StatusObject(OnDemandLoadStatus::Replaced, loop));
    loopStart->SetReplacement(loopEnd);

    struct Case {
        const char* what;
        ObjectPtr object;
        ObjectPtr expected;
    };
    const Case cases[] = {
        {"present", present, present},
        {"to be loaded", waiting, nullptr},
        {"replaced by a present object", replaced, present},
        {"replaced by one to be loaded", replacedByWaiting, nullptr},
        {"failed", failed, nullptr},
        {"replacements in a loop", loop, nullptr},
        {"no object", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pointers are compared, so the replaced case must return the very object at the end of
        // its chain and not the replaced object that was passed in.
        EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(c.object, OnDemandLoad::kPriorityMiddle), c.expected);
    }

    bool called = false;
    const OnDemandLoad::RequestHandle handle =
        OnDemandLoad::LoadObject(waiting, [&called] { called = true; }, OnDemandLoad::kPriorityMiddle);
    EXPECT_TRUE(handle.IsEmpty());
    // Cancelling must also work with the empty handle that LoadObject gave back, so callers need
    // not test the handle first.
    OnDemandLoad::CancelObjectRequest(handle);
    EXPECT_FALSE(called);
    loopStart->SetReplacement(nullptr);  // breaks the reference cycle
}

class RecordingLoader final : public OnDemandLoad::Loader {
public:
    OnDemandLoad::RequestHandle LoadObject(const ObjectPtr& object, OnDemandLoad::CompletionCallback callback,
                                           std::int32_t priority) override
    {
        lastPriority = priority;
        callback();
        // The object travels in the handle as its target, which CancelObjectRequest reads back to
        // show that the same handle arrived.
        return {std::make_shared<int>(1), object};
    }
    ObjectPtr MakeObjectAvailable(const ObjectPtr& object, std::int32_t) override
    {
        // The waiting object is returned as it is. Without a loader the same call gives null, so a
        // non-null answer proves that the loader was asked.
        ++available;
        return object;
    }
    void CancelObjectRequest(OnDemandLoad::RequestHandle handle) override
    {
        cancelledTarget = handle.target;
    }

    // Starts at a value the test does not expect, so the later check for 2 passes only if
    // LoadObject stored the priority.
    std::int32_t lastPriority = -1;
    int available = 0;
    ObjectPtr cancelledTarget;
};

TEST(SliceOnDemandLoader, RegisteredLoaderAnswersEveryCall)
{
    const auto loader = std::make_shared<RecordingLoader>();
    OnDemandLoad::RegisterLoader(loader);
    const ObjectPtr waiting(new StatusObject(OnDemandLoadStatus::Waiting));
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(waiting, OnDemandLoad::kPriorityMiddle), waiting);
    EXPECT_EQ(loader->available, 1);

    bool called = false;
    OnDemandLoad::RequestHandle handle =
        OnDemandLoad::LoadObject(waiting, [&called] { called = true; }, OnDemandLoad::kPriorityMiddle);
    EXPECT_TRUE(called);
    EXPECT_FALSE(handle.IsEmpty());
    EXPECT_EQ(loader->lastPriority, 2);
    OnDemandLoad::CancelObjectRequest(handle);
    EXPECT_EQ(loader->cancelledTarget, waiting);

    // An empty handle never reaches the loader.
    loader->cancelledTarget = nullptr;
    handle.Clear();
    OnDemandLoad::CancelObjectRequest(handle);
    EXPECT_EQ(loader->cancelledTarget, nullptr);
    // Leaves no loader registered for the tests that run after this one.
    OnDemandLoad::RegisterLoader(nullptr);
}

}
