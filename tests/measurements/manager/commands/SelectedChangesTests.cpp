// Changes to the measurement selected on CT_small's image view: each lands on a working copy that
// takes the stored measurement's place and stays selected, the value ratio follows the copy, a
// copy already under edit takes the change itself, and without a selection nothing changes. The
// clear of what a view shows, by its image, frame and context.
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "tests/measurements/manager/commands/CommandViewScene.h"
#include "tests/measurements/manager/commands/ContextKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace commandstest {
namespace {

using SelectedChanges = CommandViewScene;

// The regions the value ratio was told to follow: (old, new).
class FollowedRegions final : public measurements::ValueRatioStandIn {
public:
    void ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement) override
    {
        replaced.emplace_back(&old, &replacement);
    }
    std::vector<std::pair<const CMeasurement*, const CMeasurement*>> replaced;
};

constexpr const char16_t* kChosenFace = u"DejaVu Serif";

LOGFONTW ChosenFont()
{
    LOGFONTW font{};
    font.lfHeight = -23;
    font.lfWeight = 700;
    const std::u16string_view face = kChosenFace;
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

struct SelectedChange {
    const char* name;
    std::function<bool(CMeasurementManager&, CBaseView*)> apply;
    // Whether the measurement shows the change.
    std::function<bool(const CMeasurement&)> shows;
};

std::vector<SelectedChange> SelectedChangeCases()
{
    // Switch 4 (the mean) as a new line of the kind has it.
    const bool meanShown = measurementtest::TestMeasurementKind().IsValueShown(4);
    return {
        {"the lock", [](CMeasurementManager& m, CBaseView* v) { return m.ToggleSelectedLock(v); },
         [](const CMeasurement& m) { return m.IsLocked(); }},
        {"the mean's value switch",
         [](CMeasurementManager& m, CBaseView* v) { return m.ToggleSelectedValueShown(v, 4); },
         [meanShown](const CMeasurement& m) { return m.IsValueShown(4) != meanShown; }},
        {"the colour", [](CMeasurementManager& m, CBaseView* v) { return m.SetSelectedColour(v, RGB(12, 34, 56)); },
         [](const CMeasurement& m) { return m.GetSettings().GetColor() == RGB(12, 34, 56); }},
        {"the font", [](CMeasurementManager& m, CBaseView* v) { return m.SetSelectedFont(v, ChosenFont()); },
         [](const CMeasurement& m) {
             const LOGFONTW& font = m.GetSettings().GetFont();
             return font.lfHeight == -23 && font.lfWeight == 700 && std::u16string_view(font.lfFaceName) == kChosenFace;
         }},
    };
}

TEST_F(SelectedChanges, EachChangeReplacesTheSelectedMeasurementByAChangedCopyThatStaysSelected)
{
    for (const SelectedChange& c : SelectedChangeCases()) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<CMeasurementManager>();
        FollowedRegions regions;
        const auto regionsOverride = measurements::OverrideValueRatioServices(regions);
        const Line other = MakeLine();
        const Line selected = MakeLine();
        manager->AddMeasurement(other);
        manager->AddMeasurement(selected);
        Select(selected);
        codes.Take();

        EXPECT_TRUE(c.apply(*manager, view));
        const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
        ASSERT_TRUE(edit.selected);
        EXPECT_FALSE(edit.workingCopy);
        EXPECT_NE(edit.selected, selected) << "a stored measurement is never changed in place";
        EXPECT_EQ(edit.selected->GetUID(), selected->GetUID());
        EXPECT_TRUE(c.shows(*edit.selected));
        EXPECT_FALSE(c.shows(*selected)) << "the stored measurement kept its old state";
        EXPECT_EQ(Stored(), (std::vector<CMeasurement*>{other.get(), edit.selected.get()}));
        ASSERT_FALSE(regions.replaced.empty());
        EXPECT_EQ(regions.replaced.front().first, selected.get());
        EXPECT_EQ(regions.replaced.front().second, edit.selected.get());
        EXPECT_EQ(codes.Take(), (Codes{112, 69}));
    }
}

TEST_F(SelectedChanges, AChangeDuringAnEditLandsOnTheCopyUnderEdit)
{
    const Line selected = MakeLine();
    manager->AddMeasurement(selected);
    Select(selected);
    const utility::intrusive_ptr<CMeasurement> copy = CopySelection();
    ASSERT_TRUE(copy);

    EXPECT_TRUE(manager->SetSelectedColour(view, RGB(200, 10, 10)));
    EXPECT_EQ(Stored(), (std::vector<CMeasurement*>{copy.get()}));
    EXPECT_EQ(copy->GetSettings().GetColor(), RGB(200, 10, 10));
    EXPECT_EQ(manager->GetEditState().ReadFor(key).selected, copy);
}

TEST_F(SelectedChanges, WithoutASelectionOnTheViewNothingChanges)
{
    const Line stored = MakeLine();
    manager->AddMeasurement(stored);
    // Selected on another view only.
    manager->GetEditState().SetSelected(key + 1, stored, 4);
    codes.Take();
    for (const SelectedChange& c : SelectedChangeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.apply(*manager, view));
        EXPECT_FALSE(c.apply(*manager, nullptr));
        EXPECT_EQ(Stored(), (std::vector<CMeasurement*>{stored.get()}));
        EXPECT_FALSE(c.shows(*stored));
    }
    EXPECT_TRUE(codes.Take().empty());
}

TEST_F(SelectedChanges, ClearingWhatAViewShowsTakesItsImageAndFrameOrItsContext)
{
    editingtest::StandInView* inContext = MakeStandIn(frames::ToKind(frames::ViewType::Bitmap), 4);
    editingtest::StandInView* noContext = MakeStandIn(frames::ToKind(frames::ViewType::Bitmap), 0);
    ASSERT_NE(inContext, nullptr);
    ASSERT_NE(noContext, nullptr);
    struct Case {
        const char* name;
        CBaseView* view;
        std::vector<int> remaining;
    };
    // By their index in `made`: 0 on CT_small's frame 0, 1 on no image, 2 made in context 4.
    const Case cases[] = {
        {"the image view", view, {1, 2}},
        {"a view of context 4", inContext, {0, 1}},
        {"a bitmap view outside any context", noContext, {0, 1, 2}},
        {"no view", nullptr, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<CMeasurementManager>();
        Line unbound(new measurementtest::TestMeasurementKind());
        unbound->SetLinkState(kMeasurementLinked);
        const std::vector<utility::intrusive_ptr<CMeasurement>> made = {MakeLine(), unbound, new ContextKind(4)};
        for (const auto& measurement : made)
            manager->AddMeasurement(measurement);

        manager->ClearViewImageMeasurements(c.view);
        std::vector<int> remaining;
        for (CMeasurement* left : Stored()) {
            for (int index = 0; index < static_cast<int>(made.size()); ++index) {
                if (made[index].get() == left)
                    remaining.push_back(index);
            }
        }
        EXPECT_EQ(remaining, c.remaining);
    }
}

}
}
