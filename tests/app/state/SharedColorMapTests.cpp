// The application's shared colour-map choice: a copy in and out, the state holding the map until
// another choice replaces it.
#include "app/state/Global_C.h"
#include "imagedata/ColorMap.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

// A map made at test time that reports its end and, when asked, whether the state's lock was
// free then (looked at from another thread, which may ask for a lock this one holds).
class EndingColorMap : public ColorMaps::detail::InvertibleColorMap {
public:
    explicit EndingColorMap(bool& ended, bool* lockFree = nullptr)
        : InvertibleColorMap({}, {}), m_ended(ended), m_lockFree(lockFree)
    {
    }
    ~EndingColorMap() override
    {
        m_ended = true;
        if (m_lockFree == nullptr)
            return;
        std::mutex& lock = Global_C::Instance().GetLock();
        std::thread([&lock, free = m_lockFree] {
            *free = lock.try_lock();
            if (*free)
                lock.unlock();
        }).join();
    }

private:
    bool& m_ended;
    bool* m_lockFree;
};

}

TEST(SharedColorMap, TheStateKeepsItsOwnCopyUntilAnotherChoiceReplacesIt)
{
    Global_C& state = Global_C::Instance();
    state.SetSharedColorMap({});
    EXPECT_FALSE(state.GetSharedColorMap());

    bool ended = false;
    {
        ColorMaps::ColorMap choice{
            utility::intrusive_ptr<ColorMaps::detail::InvertibleColorMap>(new EndingColorMap(ended)), true};
        state.SetSharedColorMap(choice);
        choice.inverted = false;
    }
    EXPECT_FALSE(ended) << "the state holds the map";
    const ColorMaps::ColorMap shared = state.GetSharedColorMap();
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared.inverted) << "the form chosen, not the caller's later change";

    state.SetSharedColorMap({});
    EXPECT_FALSE(state.GetSharedColorMap());
    EXPECT_FALSE(ended) << "the copy taken before still holds it";
}

TEST(SharedColorMap, AReplacedChoiceReleasesItsMap)
{
    Global_C& state = Global_C::Instance();
    bool ended = false;
    bool lockFree = false;
    state.SetSharedColorMap(
        {utility::intrusive_ptr<ColorMaps::detail::InvertibleColorMap>(new EndingColorMap(ended, &lockFree)), false});
    EXPECT_FALSE(ended);
    state.SetSharedColorMap({});
    EXPECT_TRUE(ended);
    EXPECT_TRUE(lockFree) << "the replaced map ends after the state's lock is left";
}
