// The measurement command operations on CT_small's view and on DCMTK-made copies of pydicom's
// files: the cardiothoracic ratio only on radiographs and once per image; the selected
// measurement's settings kept for the others of its type or of every type (computed at once where
// the view shows them, else left marked for the view that draws them next) and written as the
// per-type defaults; the lock steps.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/MeasurementManagerFrameServices.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "settings/ViewKindSettings.h"
#include "tests/measurements/commandops/CommandOpsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace commandopstest {
namespace {

using CommandOps = CommandOpsScene;

std::size_t CountOfType(const std::vector<CMeasurement*>& stored, std::int32_t type)
{
    return static_cast<std::size_t>(
        std::count_if(stored.begin(), stored.end(), [type](const CMeasurement* m) { return m->GetType() == type; }));
}

// The variants of pydicom's files the ratio command is tried on.
struct RatioRow {
    const char* name;
    const char* file;
    const char* modality; // null: erased
    bool radiograph;
    bool made;
};
const RatioRow kRatioRows[] = {
    {"CR without plane or pixel spacing", "CT_small.dcm", "CR", true, true},
    {"DX", "CT_small.dcm", "DX", true, true},
    {"MR_small as it is", "MR_small.dcm", "MR", false, false},
    {"CT_small as it is", "CT_small.dcm", "CT", false, false},
    {"a series without modality", "CT_small.dcm", nullptr, true, false},
};

class RatioCommand : public CommandOpsScene {
protected:
    void ImportBeforeMainFrame() override
    {
        for (const RatioRow& row : kRatioRows) {
            variants.push_back(ImportVariant(row.file, row.modality, row.radiograph));
            ASSERT_TRUE(variants.back()) << row.name;
        }
    }
    std::vector<labeltest::ImagePtr> variants;
};

TEST_F(RatioCommand, TheRatioCommandMakesOneRatioOnARadiographAndNoneOnOtherModalities)
{
    MeasurementManagerFrameServices frames;
    for (std::size_t k = 0; k < std::size(kRatioRows); ++k) {
        const RatioRow& row = kRatioRows[k];
        SCOPED_TRACE(row.name);
        const labeltest::ImagePtr& shown = variants[k];
        lineView->Show(shown, 0);
        manager->RemoveAllMeasurements(Measurement::Matches::All);
        codes.Take();

        // Twice through the frames' command, then once more asked for its answer.
        frames.AddCTRToView(*manager, *lineView);
        const std::vector<CMeasurement*> afterFirst = Stored();
        EXPECT_EQ(codes.Take(), row.made ? (Codes{112, 69}) : Codes{});
        frames.AddCTRToView(*manager, *lineView);
        EXPECT_EQ(manager->AddCTRMeasurement(view),
                  row.made ? CMeasurementManager::kCommandHandled : CMeasurementManager::kCommandNotApplicable);
        EXPECT_EQ(Stored(), afterFirst) << "the second command creates nothing";
        EXPECT_TRUE(codes.Take().empty());
        ASSERT_EQ(CountOfType(afterFirst, frames::CTR), row.made ? 1u : 0u);
        if (row.made) {
            const CMeasurement& ctr = *afterFirst.front();
            EXPECT_EQ(ctr.GetGroupImage(0), shown);
            EXPECT_EQ(ctr.GetGroup(0) != nullptr ? ctr.GetGroup(0)->GetPointCount() : 0, 6);
        }
    }
    EXPECT_EQ(manager->AddCTRMeasurement(nullptr), CMeasurementManager::kCommandNotApplicable) << "no view";
}

// The settings the selected measurement is given before they are kept: none of them a default.
struct KeptSettings {
    COLORREF colour = 0x00123456;
    LOGFONTW font{};
    std::array<bool, 6> switches{false, true, false, true, true, false};

    KeptSettings()
    {
        font.lfHeight = -17;
        font.lfWeight = 700;
        const char16_t face[] = u"DejaVu Serif";
        std::memcpy(font.lfFaceName, face, sizeof(face));
    }
    bool ShownBy(const CMeasurementSettings& settings) const
    {
        return settings.GetColor() == colour && std::memcmp(&settings.GetFont(), &font, sizeof(font)) == 0 &&
               settings.GetSwitches() == switches;
    }
    void GiveTo(CMeasurement& measurement) const
    {
        measurement.SetColor(colour);
        measurement.SetLabelFont(font);
        measurement.SetValueSwitches(switches);
    }
};

// A type's defaults as a measurement made on a view of the main window reads them from the
// profile.
CMeasurementSettings ReadDefaults(int type)
{
    Settings::ResetCache();
    return CMeasurementSettings(type, nullptr);
}

// The regions the value ratio was told to follow: (old, new).
class FollowedRegions final : public measurements::ValueRatioStandIn {
public:
    void ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement) override
    {
        replaced.emplace_back(&old, &replacement);
    }
    std::vector<std::pair<const CMeasurement*, const CMeasurement*>> replaced;
};

class KeepingSettings : public CommandOpsScene {
protected:
    void ImportBeforeMainFrame() override
    {
        other = ImportVariant("MR_small.dcm", "MR", false);
        ASSERT_TRUE(other);
    }
    // An image the view does not show.
    labeltest::ImagePtr other;
};

TEST_F(KeepingSettings, TheMeasurementsOfTheTypeOrOfAllTypesChangeAndTheirDefaultsAreWritten)
{
    const KeptSettings kept;
    for (const bool allTypes : {false, true}) {
        SCOPED_TRACE(allTypes ? "all types" : "the same type");
        manager = std::make_unique<CMeasurementManager>();
        for (int type = 0; type <= kLastType; ++type)
            Profile::DeleteSubKey(L"Measurements settings\\Main",
                                  platform::Utf8ToWide(Settings::GetMeasurementKindName(type)).c_str());
        std::vector<CMeasurementSettings> before;
        for (int type = 0; type <= kLastType; ++type)
            before.push_back(ReadDefaults(type));
        const Kind selected = StoreLine(frames::DISTANCE);
        const auto sameType = StoreRecordingLine(frames::DISTANCE, image);
        const Kind angle = StoreLine(frames::ANGLE);
        const auto rectangle = StoreRecordingLine(frames::RECTANGLE, image);
        const auto elsewhere = StoreRecordingLine(frames::DISTANCE, other);
        kept.GiveTo(*selected);
        Select(selected);
        FollowedRegions regions;
        const auto followed = measurements::OverrideValueRatioServices(regions);
        codes.Take();

        manager->ApplySettingsToOthers(view, allTypes);

        const std::vector<CMeasurement*> stored = Stored();
        ASSERT_EQ(stored.size(), 5u);
        const std::vector<const CMeasurement*> originals{selected.get(), sameType.get(), angle.get(), rectangle.get(),
                                                         elsewhere.get()};
        std::vector<std::pair<const CMeasurement*, const CMeasurement*>> expectedFollowed;
        for (std::size_t k = 0; k < originals.size(); ++k) {
            const bool changed = allTypes || originals[k]->GetType() == frames::DISTANCE;
            SCOPED_TRACE(k);
            EXPECT_EQ(stored[k] != originals[k], changed) << "a changed measurement is a copy in its place";
            EXPECT_EQ(stored[k]->GetUID(), originals[k]->GetUID());
            EXPECT_EQ(kept.ShownBy(stored[k]->GetSettings()), changed || k == 0);
            if (changed)
                expectedFollowed.emplace_back(originals[k], stored[k]);
        }
        EXPECT_EQ(regions.replaced, expectedFollowed);

        // A copy the view shows is computed for it at once; one it does not show is only marked,
        // and waits for a view that shows it.
        const struct {
            std::size_t index;
            bool shown;
        } recorded[] = {{1, true}, {3, true}, {4, false}};
        for (const auto& row : recorded) {
            SCOPED_TRACE(row.index);
            const auto* now = dynamic_cast<const RecordingKind*>(stored[row.index]);
            ASSERT_NE(now, nullptr);
            const bool computed = now != originals[row.index] && row.shown;
            const std::vector<CBaseView*> expected =
                computed ? std::vector<CBaseView*>{view} : std::vector<CBaseView*>{};
            EXPECT_EQ(now->computedFor, expected);
            EXPECT_EQ(now->labelledFor, expected);
            if (now != originals[row.index] && !row.shown) {
                EXPECT_TRUE(now->IsLabelOutdated());
            }
        }
        EXPECT_EQ(codes.Take(), (Codes{69, 69})) << "the change, then the end of the edit";
        const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
        EXPECT_FALSE(edit.selected);
        EXPECT_FALSE(edit.workingCopy);

        // The defaults: of the distance only, or of ANGLE to UNKNOWN; NONE, INTERVAL, VALUE_RATIO
        // and the two ratio kinds keep theirs.
        for (int type = 0; type <= kLastType; ++type) {
            SCOPED_TRACE(Settings::GetMeasurementKindName(type));
            const bool written = allTypes ? type <= frames::UNKNOWN : type == frames::DISTANCE;
            const CMeasurementSettings defaults = ReadDefaults(type);
            EXPECT_EQ(kept.ShownBy(defaults), written);
            if (!written) {
                const CMeasurementSettings& earlier = before[static_cast<std::size_t>(type)];
                EXPECT_EQ(defaults.GetColor(), earlier.GetColor());
                EXPECT_EQ(std::memcmp(&defaults.GetFont(), &earlier.GetFont(), sizeof(LOGFONTW)), 0);
                EXPECT_EQ(defaults.GetSwitches(), earlier.GetSwitches());
            }
        }
    }
}

TEST_F(CommandOps, WithoutASelectedMeasurementKeepingSettingsDoesNothing)
{
    const Kind line = StoreLine(frames::DISTANCE);
    const CMeasurementSettings before = ReadDefaults(frames::DISTANCE);
    codes.Take();
    for (const bool allTypes : {false, true}) {
        manager->ApplySettingsToOthers(view, allTypes);
        manager->ApplySettingsToOthers(nullptr, allTypes);
    }
    // Selected on another view only.
    linetest::LineImageView other;
    ASSERT_TRUE(other.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                             CImageView::kImageViewControlId));
    manager->GetEditState().SetSelected(CMeasurementManager::ViewKeyOf(&other), line, 0);
    codes.Take();
    manager->ApplySettingsToOthers(view, true);
    EXPECT_EQ(Stored(), (std::vector<CMeasurement*>{line.get()}));
    EXPECT_TRUE(codes.Take().empty());
    EXPECT_EQ(ReadDefaults(frames::DISTANCE).GetColor(), before.GetColor());
}

TEST_F(CommandOps, TheLockStepsToggleAndUnlockOnlyWhatIsLocked)
{
    const Kind unlocked = StoreLine(frames::DISTANCE);
    EXPECT_EQ(CMeasurementManager::MakeUnlockedCopy(*unlocked), nullptr) << "no replacement: the same object stays";

    const Kind locked = StoreLine(frames::ANGLE);
    EXPECT_TRUE(CMeasurementManager::ToggleLock(*locked));
    EXPECT_TRUE(locked->IsLocked());
    const MeasurementPtr copy = CMeasurementManager::MakeUnlockedCopy(*locked);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), locked.get());
    EXPECT_FALSE(copy->IsLocked());
    EXPECT_TRUE(locked->IsLocked()) << "the copy is unlocked, not the original";
    EXPECT_EQ(copy->GetUID(), locked->GetUID());
    EXPECT_TRUE(CMeasurementManager::ToggleLock(*locked));
    EXPECT_FALSE(locked->IsLocked()) << "toggled twice: as it was";

    // Through the manager: the selected measurement's copy takes its place, locked then unlocked.
    Select(unlocked);
    ASSERT_TRUE(manager->ToggleSelectedLock(view));
    const MeasurementPtr first = manager->GetEditState().ReadFor(key).selected;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsLocked());
    ASSERT_TRUE(manager->ToggleSelectedLock(view));
    const MeasurementPtr second = manager->GetEditState().ReadFor(key).selected;
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsLocked());
    // The edited measurement's copy goes to the end of the store, drawn on top.
    EXPECT_EQ(Stored(), (std::vector<CMeasurement*>{locked.get(), second.get()}));
}

}
}
