// The image view's answers to the analyses' ROI changes and to display state stored with images:
// which views a record concerns, what they ask of the ROI editor, and when they redraw.
#include "app/state/Global_C.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "tests/views/notifications/ImageViewNotificationScene.h"
#include "imagedata/WindowLevelPreset.h"

#include <functional>
#include <string>

namespace notificationtest {
namespace {

class ImageViewStoredStateTest : public ImageViewNotificationScene {};

TEST_F(ImageViewStoredStateTest, RemovingTheEditedRoiEndsTheEdit)
{
    ShowFirstCopy();
    struct Case {
        std::string name;
        bool editing;
        UINT_PTR removed;
        int ends;
    };
    const std::vector<Case> cases{
        {"the edited ROI", true, 5, 1},
        {"another ROI", true, 6, 0},
        {"no ROI edited", false, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.editing = c.editing;
        journal.editedRoiId = 5;
        journal.roiEditEnds = 0;
        EXPECT_TRUE(Redraws(90, c.removed));
        EXPECT_EQ(journal.roiEditEnds, c.ends);
        EXPECT_EQ(journal.editing, c.editing && c.ends == 0);
    }
}

// The application's region editor, its state from the journal.
class EditorState final : public state::RoiEditor {
public:
    explicit EditorState(NotificationJournal& journal) : m_journal(journal) {}
    bool IsEditing() const override { return m_journal.editing; }
    // Doing nothing here keeps the journal's count to the calls that come through the view's
    // services.
    void EndEdit() override {}
    void Reset() override {}

private:
    NotificationJournal& m_journal;
};

TEST_F(ImageViewStoredStateTest, ShowingAnAnalysisEndsARunningEdit)
{
    ShowFirstCopy();
    // A state object an earlier test left behind holds an editor made without this maker.
    Global_C::Destroy();
    // The maker captures the fixture and the editor keeps a reference to its journal, so neither
    // may outlast this test. It has to be registered before Instance is called for the new state
    // object.
    state::MemberMaker<state::RoiEditor>::Register([this] { return std::make_unique<EditorState>(journal); });
    Global_C::Instance();
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing);
        journal.editing = editing;
        journal.roiEditEnds = 0;
        Deliver(92, 0);
        EXPECT_EQ(journal.roiEditEnds, editing ? 1 : 0);
    }
    // The state object goes first, while the journal its editor refers to still exists; then the
    // maker that captured the fixture is taken out, so later tests cannot call it.
    Global_C::Destroy();
    state::MemberMaker<state::RoiEditor>::Register(nullptr);
}

TEST_F(ImageViewStoredStateTest, EditedRoiReachesTheEditorOnlyWhenGiven)
{
    ShowFirstCopy();
    int roi = 0;
    Deliver(87, 0);
    Deliver(87, reinterpret_cast<UINT_PTR>(&roi));
    // The delivery with 0 must leave no entry, not a null one, so the list holds the single
    // address from the second delivery.
    EXPECT_EQ(journal.changedRois, (std::vector<const void*>{&roi}));
}

TEST_F(ImageViewStoredStateTest, StoredDisplayStateAppliesToTheViewsItNames)
{
    ShowFirstCopy();
    const ImagePtr& shown = images[0];
    const auto series = utility::downcast<odm::SeriesBase_C>(shown->GetSeries());
    ASSERT_TRUE(series);
    const ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_TRUE(mr);
    const auto otherSeries = utility::downcast<odm::SeriesBase_C>(mr->GetSeries());
    ASSERT_TRUE(otherSeries);
    // If both files fell into one series, the case "another series" would name the shown one and
    // prove nothing.
    ASSERT_NE(otherSeries, series);
    // Taking the flag from the shown image lets the cases say "same" and "other" without assuming
    // which kind of image the copy is.
    const bool localizer = shown->IsLocalizer();

    struct Case {
        std::string name;
        std::function<void(frames::DisplaySettingsApplied&)> fill;
        bool restoreChanges;
        bool applies;
        bool redraws;
    };
    // `applies` and `redraws` are separate because restoring and repainting are: in the last case
    // the groups are asked for, but the restore answers false, so no paint follows.
    const std::vector<Case> cases{
        {"the shown image", [&](auto& r) { r.image = shown; }, true, true, true},
        {"another image of the series", [&](auto& r) { r.image = images[1]; }, true, false, false},
        {"the series, same localizer state",
         [&](auto& r) {
             r.series = series;
             r.localizer = localizer;
         },
         true, true, true},
        {"the series, other localizer state",
         [&](auto& r) {
             r.series = series;
             r.localizer = !localizer;
         },
         true, false, false},
        {"another series",
         [&](auto& r) {
             r.series = otherSeries;
             r.localizer = localizer;
         },
         true, false, false},
        {"the series, nothing restored",
         [&](auto& r) {
             r.series = series;
             r.localizer = localizer;
         },
         false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps an image or series filled in by the previous one from
        // leaking into the next.
        frames::DisplaySettingsApplied record;
        record.groups = frames::kGroupWindowLevel;
        c.fill(record);
        notified->restoredGroups.clear();
        notified->restoreChanges = c.restoreChanges;
        EXPECT_EQ(Redraws(116, reinterpret_cast<UINT_PTR>(&record)), c.redraws);
        EXPECT_EQ(notified->restoredGroups,
                  c.applies ? std::vector<std::uint32_t>{frames::kGroupWindowLevel} : std::vector<std::uint32_t>{});
    }
    // Without a record the handler still returns 1. Deliver's own -1 would mean that no map has
    // the code.
    EXPECT_EQ(Deliver(116, 0), 1);
}

TEST_F(ImageViewStoredStateTest, TheViewsOwnRestoreBringsBackTheStoredWindowAndRedrawsForIt)
{
    ShowFirstCopy(false);
    const auto window = [](double centre, double width) {
        ImageData::WindowLevelPreset preset;
        preset.centre = centre;
        preset.width = width;
        preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
        preset.kind = ImageData::WindowLevelPreset::kKindUser;
        return preset;
    };
    // What the shown image stores, and another window in the view.
    dynamic_cast<Slice_C&>(*images[0]).SetCurrentWindowLevelPreset(window(400, 300));
    // The two windows differ in both numbers, so 123/77 or 400/300 afterwards tells whether the
    // restore ran.
    view->SetWindowLevel(window(123, 77), false);
    PaintPending();
    struct Case {
        const char* name;
        ImagePtr image;
        bool redraws;
        double centre;
        double width;
    };
    // The restore reports a change whenever it runs for a shown image.
    const Case cases[] = {
        {"another image of the series", images[1], false, 123, 77},
        {"the shown image", images[0], true, 400, 300},
    };
    // The order matters: the other image must leave 123/77 in place, which can only be seen before
    // the shown image's record has brought in 400/300.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames::DisplaySettingsApplied record;
        record.groups = frames::kGroupWindowLevel;
        record.image = c.image;
        EXPECT_EQ(Redraws(116, reinterpret_cast<UINT_PTR>(&record)), c.redraws);
        const ImageData::WindowLevelPreset shown = view->GetWindowLevelPreset();
        EXPECT_EQ(shown.centre, c.centre);
        EXPECT_EQ(shown.width, c.width);
    }
}
}
}
