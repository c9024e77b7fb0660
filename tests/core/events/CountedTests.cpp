/*
 * Checks how counted_base and intrusive_ptr share one reference count inside the object: who
 * raises it, that the last release deletes once, and that a count fallen to zero stays refused.
 * The small classes here report their destruction through a shared counter or a flag, because the
 * object itself is gone when the test looks.
 */
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Shared by the tests of this program, so a test that counts deletions sets it to zero first. It
// is atomic because the last reference may be dropped on any thread.
std::atomic<int> g_deletions{0};

class Tracked : public counted_base<Tracked> {
public:
    ~Tracked() override { ++g_deletions; }
};

// Its destructor hands itself to a helper that keeps and drops a reference.
class SelfReferencing : public counted_base<SelfReferencing> {
public:
    ~SelfReferencing() override
    {
        {
            // Takes the count up from zero and back to zero inside the destructor. Deleting at
            // every drop to zero would enter this destructor again.
            utility::intrusive_ptr<SelfReferencing> temporary(this);
        }
        ++g_deletions;
    }
};

class Interface : public counted_base<Interface> {
public:
    virtual int Value() const = 0;
};

class Implementation : public Interface, public utility::intrusive_ptr_downcastable<Interface> {
public:
    int Value() const override { return 7; }
    // Absent from Interface, so calling it needs a pointer that really has the implementation's
    // type.
    int Extra() const { return 8; }
};

}

TEST(CountedBase, AnObjectThatTakesAReferenceToItselfWhileDyingIsDeletedOnce)
{
    g_deletions = 0;
    {
        utility::intrusive_ptr<SelfReferencing> object(new SelfReferencing);
    }
    EXPECT_EQ(g_deletions.load(), 1);
}

TEST(CountedBase, SelfAssignmentKeepsTheObjectAlive)
{
    g_deletions = 0;
    utility::intrusive_ptr<Tracked> object(new Tracked);
    auto& alias = object;
    // Releasing the old object before taking the new one would drop the count from 1 to 0 here and
    // delete what is being assigned.
    object = alias;
    EXPECT_EQ(g_deletions.load(), 0);
    EXPECT_EQ(object->use_count(), 1);
    // A self-move must leave the pointer holding its object; the reset below then accounts for the
    // single deletion.
    object = std::move(alias);
    EXPECT_EQ(g_deletions.load(), 0);
    object.reset();
    EXPECT_EQ(g_deletions.load(), 1);
}

TEST(CountedBase, CopiesDroppedOnManyThreadsDeleteTheObjectExactlyOnce)
{
    g_deletions = 0;
    {
        utility::intrusive_ptr<Tracked> shared(new Tracked);
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            // Each thread owns a copy and takes and drops 20000 more, 160000 pairs in all. A lost
            // update would show as a wrong count after the joins or as an early deletion.
            threads.emplace_back([copy = shared]() mutable {
                for (int i = 0; i < 20000; ++i) {
                    utility::intrusive_ptr<Tracked> another = copy;
                    another.reset();
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(shared->use_count(), 1);
        EXPECT_EQ(g_deletions.load(), 0);
    }
    EXPECT_EQ(g_deletions.load(), 1);
}

namespace {

// Asks for a reference to itself while being deleted, as a registry lookup racing the last
// release would.
class AskingWhileDying : public counted_base<AskingWhileDying> {
public:
    explicit AskingWhileDying(bool& refused) : m_refused(refused) {}
    ~AskingWhileDying() override { m_refused = !try_add_ref(); }

private:
    // Written during destruction, so the flag must outlive the object; the test declares it before
    // the owning pointer.
    bool& m_refused;
};

}

TEST(CountedBase, TryAddRefSucceedsOnlyWhileTheObjectHasAnOwner)
{
    g_deletions = 0;
    // A new object starts with a count of 0, and the refused request must leave it there.
    auto* unowned = new Tracked;
    EXPECT_FALSE(unowned->try_add_ref()) << "no owner took it yet";
    EXPECT_EQ(unowned->use_count(), 0);
    utility::intrusive_ptr<Tracked> owner(unowned);
    ASSERT_TRUE(owner->try_add_ref());
    EXPECT_EQ(owner->use_count(), 2);
    // Gives back the reference try_add_ref took, 2 to 1. Without it the reset would leave one
    // reference and nothing would be deleted.
    owner->release();
    owner.reset();
    EXPECT_EQ(g_deletions.load(), 1);

    bool refused = false;
    utility::intrusive_ptr<AskingWhileDying> dying(new AskingWhileDying(refused));
    dying.reset();
    EXPECT_TRUE(refused) << "a count that reached zero is never raised again";
}

TEST(IntrusivePtr, ComparesByAddressAndDowncastsToTheImplementation)
{
    utility::intrusive_ptr<Implementation> implementation(new Implementation);
    // Converting to the base shares the one count, which goes from 1 to 2.
    utility::intrusive_ptr<Interface> viaInterface = implementation;
    EXPECT_EQ(viaInterface, implementation);
    EXPECT_EQ(implementation->use_count(), 2);
    const auto back = utility::downcast<Implementation>(viaInterface);
    EXPECT_EQ(back->Extra(), 8);
    EXPECT_EQ(back.get(), implementation.get());
    utility::intrusive_ptr<Interface> none;
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE((none <=> viaInterface) != 0);
}
