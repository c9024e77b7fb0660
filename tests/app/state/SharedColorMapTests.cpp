// The application's shared colour-map choice: a copy in and out, the state holding the map until
// another choice replaces it.
#include "app/state/Global_C.h"
#include "imagedata/ColorMap.h"

#include <gtest/gtest.h>

namespace {

// A map made at test time that reports its end.
class EndingColorMap : public ColorMaps::detail::InvertibleColorMap {
public:
    explicit EndingColorMap(bool& ended) : InvertibleColorMap({}, {}), m_ended(ended) {}
    ~EndingColorMap() override { m_ended = true; }

private:
    bool& m_ended;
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
    state.SetSharedColorMap(
        {utility::intrusive_ptr<ColorMaps::detail::InvertibleColorMap>(new EndingColorMap(ended)), false});
    EXPECT_FALSE(ended);
    state.SetSharedColorMap({});
    EXPECT_TRUE(ended);
}
