// Changes to the measurement selected on CT_small's image view: each lands on a working copy that
// takes the stored measurement's place and stays selected, the value ratio follows the copy, a
// copy already under edit takes the change itself, and without a selection nothing changes; a
// known length calibrates a selected distance's copy. The clear of what a view shows, by its
// image, frame and context.
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/measurements/manager/commands/CommandViewScene.h"
#include "tests/measurements/manager/commands/ContextKind.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace commandstest {
namespace {

using SelectedChanges = CommandViewScene;

// The regions the value ratio was told to follow: (old, new).
class FollowedRegions final : public measurements::ValueRatioStandIn {
public:
    // Stands in for the value ratio and notes the call without acting on it. The pairs keep call
    // order, so a test can check which object was reported as replaced and by which.
    void ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement) override
    {
        replaced.emplace_back(&old, &replacement);
    }
    // Bare addresses that own nothing. They serve for comparison only, against objects the test
    // itself still holds.
    std::vector<std::pair<const CMeasurement*, const CMeasurement*>> replaced;
};

// UTF-16 text, so that it can be copied into and compared with a LOGFONTW face name without
// conversion.
constexpr const char16_t* kChosenFace = u"DejaVu Serif";

// Builds a font whose height, weight and face are the three fields the font case reads back.
LOGFONTW ChosenFont()
{
    LOGFONTW font{};
    // A negative height asks for a character height of 23 units; a positive one would mean the
    // cell height.
    font.lfHeight = -23;
    font.lfWeight = 700;
    const std::u16string_view face = kChosenFace;
    // Copies 12 characters without a terminator. The value-initialised structure leaves the rest
    // of the array zero, and that ends the name.
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

// One row of the table: a command and the check for its effect. The check has to be false for a
// new line and true after the command, because the tests run it on the untouched original as well
// as on the changed copy.
struct SelectedChange {
    const char* name;
    // Passes on the command's own result. The view may be null, which the test without a selection
    // uses.
    std::function<bool(CMeasurementManager&, CBaseView*)> apply;
    // Whether the measurement shows the change.
    std::function<bool(const CMeasurement&)> shows;
};

std::vector<SelectedChange> SelectedChangeCases()
{
    // Switch 4 (the mean) as a new line of the kind has it.
    const bool meanShown = measurementtest::TestMeasurementKind().IsValueShown(4);
    // The mean's check captures meanShown by value, since the closures outlive this call. It
    // compares with the default instead of expecting a fixed state, so it holds whether a new line
    // starts with the mean on or off.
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
        // A new manager drops the store and edit state of the previous case. The key stays valid
        // because it comes from the view, not from the manager.
        manager = std::make_unique<CMeasurementManager>();
        FollowedRegions regions;
        // Declared after the recorder, so it is destroyed before the recorder it refers to.
        const auto regionsOverride = measurements::OverrideValueRatioServices(regions);
        // A neighbour that is not selected; it has to come through the change as the same object,
        // still first in the store.
        const Line other = MakeLine();
        const Line selected = MakeLine();
        manager->AddMeasurement(other);
        manager->AddMeasurement(selected);
        Select(selected);
        // Discards the codes sent by the setup, so that the exact comparison at the end sees only
        // those of the change.
        codes.Take();

        EXPECT_TRUE(c.apply(*manager, view));
        const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
        ASSERT_TRUE(edit.selected);
        EXPECT_FALSE(edit.workingCopy);
        EXPECT_NE(edit.selected, selected) << "a stored measurement is never changed in place";
        // The replacement is a different object under the same UID, so a lookup by UID still leads
        // to the measurement.
        EXPECT_EQ(edit.selected->GetUID(), selected->GetUID());
        EXPECT_TRUE(c.shows(*edit.selected));
        EXPECT_FALSE(c.shows(*selected)) << "the stored measurement kept its old state";
        // Comparing the whole list checks number, order and identity at once: the old object is
        // gone, and the copy is not stored beside it.
        EXPECT_EQ(Stored(), (std::vector<CMeasurement*>{other.get(), edit.selected.get()}));
        ASSERT_FALSE(regions.replaced.empty());
        EXPECT_EQ(regions.replaced.front().first, selected.get());
        EXPECT_EQ(regions.replaced.front().second, edit.selected.get());
        EXPECT_EQ(codes.Take(), (Codes{112, 69}));
    }
}

// With a working copy already present, the change makes no second clone: the very object
// CopySelection returned ends up stored, coloured and selected.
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
    // The neighbouring key stands for another view; no window has to exist for it. A command that
    // ignored the view's key would find this selection and change the line.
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
    // Checked after the loop, so it covers all eight refused calls: four changes, each with the
    // view and with null.
    EXPECT_TRUE(codes.Take().empty());
}

TEST_F(SelectedChanges, AKnownLengthGivenToASelectedDistanceRescalesThePixelSizeOfItsCopy)
{
    // A copy of CT_small without a pixel size or a plane, measured in pixels until calibrated,
    // shown on a view that names the series it shows (a distance takes its ends there only) on
    // the same mapping.
    const std::vector<labeltest::ImagePtr> copies = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
        data.findAndDeleteElement(DCM_PixelSpacing);
        data.findAndDeleteElement(DCM_ImagePositionPatient);
        data.findAndDeleteElement(DCM_ImageOrientationPatient);
        data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.187.31");
    });
    ASSERT_EQ(copies.size(), 1u);
    linetest::LineImageView seriesView;
    ASSERT_TRUE(seriesView.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                  CImageView::kImageViewControlId));
    seriesView.Show(copies.front(), 0);
    // Select files the selection under this member. Left at the fixture view's key, the selection
    // would not be found by the command called with seriesView.
    key = CMeasurementManager::ViewKeyOf(&seriesView);
    utility::intrusive_ptr<CMeasurementDistance> distance(new CMeasurementDistance(nullptr));
    measurementtest::CreationDriver driver(*distance, &seriesView);
    // The press sets the first end and the click the second, which completes the distance; the
    // assertion below makes sure of that before it is stored.
    driver.Press(ClientOf({0.25, 0.25}));
    driver.Click(ClientOf({0.75, 0.75}));
    ASSERT_FALSE(driver.IsCreating());
    manager->AddMeasurement(distance);
    Select(distance);
    codes.Take();
    // The line runs 64 of the 128 pixels across and 64 down: 64 x sqrt 2 = 90.51 pixels. Given
    // the length 32 x sqrt 2 = 45.25 mm, each pixel is 0.5 mm wide and high.
    std::wstring before;
    ASSERT_TRUE(distance->GetValueText(before, 0, 0));
    EXPECT_EQ(before, L"90.5 px");
    const double length = 32 * std::sqrt(2.0);
    // The new pixel size is the given length over the measured one: 45.25 / 90.51 = 0.5, the same
    // in both directions.
    EXPECT_TRUE(manager->SetSelectedLength(length, &seriesView));

    const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
    ASSERT_TRUE(edit.selected);
    EXPECT_FALSE(edit.workingCopy);
    EXPECT_NE(edit.selected, distance);
    EXPECT_EQ(Stored(), (std::vector<CMeasurement*>{edit.selected.get()}));
    double spacingX = 0;
    double spacingY = 0;
    ASSERT_TRUE(edit.selected->GetOwnCalibration(spacingX, spacingY));
    EXPECT_NEAR(spacingX, 0.5, 1e-12);
    EXPECT_NEAR(spacingY, 0.5, 1e-12);
    EXPECT_NEAR(edit.selected->GetCalibrationLength(&seriesView, 0), length, 1e-9);
    EXPECT_EQ(edit.selected->GetUID(), distance->GetUID());
    std::wstring after;
    ASSERT_TRUE(edit.selected->GetValueText(after, 0, 0));
    // The length is 45.2548 mm before rounding, which gives 45.3 at one decimal.
    EXPECT_EQ(after, L"45.3 mm");
    EXPECT_FALSE(distance->GetOwnCalibration(spacingX, spacingY)) << "the stored distance was calibrated in place";
    EXPECT_EQ(codes.Take(), (Codes{112, 69}));
}

// An image view clears by image and frame, a view with a context by context id. Context 0 matches
// nothing, so the unbound line survives there, as it does when no view is given.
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
        // Clearing empties part of the store, so each case fills a new manager with new
        // measurements.
        manager = std::make_unique<CMeasurementManager>();
        Line unbound(new measurementtest::TestMeasurementKind());
        unbound->SetLinkState(kMeasurementLinked);
        // Holds a reference to each measurement past the clear, so a removed one's address cannot
        // be reused and mistaken for it below.
        const std::vector<utility::intrusive_ptr<CMeasurement>> made = {MakeLine(), unbound, new ContextKind(4)};
        for (const auto& measurement : made)
            manager->AddMeasurement(measurement);

        manager->ClearViewImageMeasurements(c.view);
        std::vector<int> remaining;
        for (CMeasurement* left : Stored()) {
            // Turns the stored objects back into indices, in store order. After the image view's
            // clear the store holds made[1] and made[2], which gives {1, 2}.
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
