// The calibration dialog over a distance of 200 pixels on a real radiograph view: the field
// starts with the length the selected distance reads on the active view, OK is enabled exactly
// while the typed text reads as a positive finite length, OK rescales the distance, calibrates
// its image alone and ends the edit, Cancel ends the edit and stores nothing, and the frames'
// row runs the dialog on the active view.
#include "frames/neighbours/MeasurementManager.h"
#include "objectmodel/Image.h"
#include "platform/window/PaintFunctions.h"
#include "tests/WindowScreenshot.h"
#include "tests/measurements/calibrationdlg/CalibrationDlgScene.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>
#include <utility>

namespace calibrationdlgtest {
namespace {

using Calibration = std::optional<std::pair<double, double>>;
// 50 given for 200 pixels.
const Calibration kQuarterMillimetre = std::make_pair(0.25, 0.25);

using CalibrationDialog = CalibrationDlgScene;

TEST_F(CalibrationDialog, TheFieldStartsWithTheLengthTheActiveViewsSelectionReads)
{
    enum class Selection { None, DistanceWithoutLength, LengthOnActiveView, LengthOnOtherView };
    const struct {
        const char* name;
        Selection selection;
        const wchar_t* shown;
        bool okEnabled;
    } cases[] = {
        {"a length of 12.345", Selection::LengthOnActiveView, L"12.35", true},
        // A distance without its own length reads 0 through the manager.
        {"a distance not yet given a length", Selection::DistanceWithoutLength, L"", false},
        {"nothing selected", Selection::None, L"", false},
        {"the length selected on another view", Selection::LengthOnOtherView, L"", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.selection != Selection::None) {
            CImageView& on = row.selection == Selection::LengthOnOtherView ? *views[1] : *views[0];
            SelectDistance(on, {28, 128}, {228, 128});
            if (row.selection != Selection::DistanceWithoutLength) {
                ASSERT_TRUE(manager->SetSelectedLength(12.345, &on));
            }
        }
        EXPECT_EQ(Run([&](CMeasurementCalibrationDlg& dialog) {
                      EXPECT_EQ(FieldText(dialog), row.shown);
                      EXPECT_EQ(IsOkEnabled(dialog), row.okEnabled);
                      if (row.selection == Selection::LengthOnActiveView) {
                          ::RedrawWindow(dialog.GetSafeHwnd(), nullptr, nullptr,
                                         RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                          qvtest::SaveWhenAsked(dialog.GetSafeHwnd(), "calibration-dialog.png");
                      }
                      Post(dialog, IDCANCEL);
                  }),
                  IDCANCEL);
    }
}

TEST_F(CalibrationDialog, OkIsEnabledExactlyWhileTheTypedTextReadsAsAPositiveFiniteLength)
{
    const struct {
        const wchar_t* typed;
        bool enabled;
    } cases[] = {
        {L"0.000001", false},
        {L"0.0000011", true},
        {L"abc", false},
        {L"50", true},
        // Read as infinity or not a number: no pixel size could come of it.
        {L"inf", false},
        {L"2", true},
        {L"nan", false},
        {L"7.5", true},
        {L"1e400", false},
        {L"12 mm", true}, // the number the text begins with
        {L"-12", false},
        {L"3", true},
        {L"0", false},
        {L"", false},
    };
    EXPECT_EQ(Run([&](CMeasurementCalibrationDlg& dialog) {
                  for (const auto& row : cases) {
                      SCOPED_TRACE(std::string(row.typed, row.typed + std::wcslen(row.typed)));
                      Type(dialog, row.typed);
                      EXPECT_EQ(FieldText(dialog), row.typed);
                      EXPECT_EQ(IsOkEnabled(dialog), row.enabled);
                  }
                  Post(dialog, IDCANCEL);
              }),
              IDCANCEL);
}

// SetSelectedLength, ApplyCalibration and EndCurrentMeasurement leave their order in the result:
// only a distance given its length has a pixel size to apply, and once the edit ended there is
// no selection left to give a length to or to calibrate from.
TEST_F(CalibrationDialog, OkRescalesTheDistanceCalibratesItsImageAloneAndEndsTheEdit)
{
    const MeasurementPtr distance = SelectDistance(*views[0], {28, 128}, {228, 128});
    ASSERT_NEAR(StoredLength(*distance, *views[0]), 200, 1e-9);
    EXPECT_EQ(Run([&](CMeasurementCalibrationDlg& dialog) {
                  EXPECT_FALSE(IsOkEnabled(dialog));
                  Type(dialog, L"50");
                  EXPECT_TRUE(IsOkEnabled(dialog));
                  Post(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(UserCalibration(*images[0]), kQuarterMillimetre);
    EXPECT_EQ(UserCalibration(*images[1]), std::nullopt) << "the series flag is off";
    EXPECT_NEAR(StoredLength(*distance, *views[0]), 50, 1e-9);
    const CMeasurementManager::EditState::Snapshot edit = EditOf(*views[0]);
    EXPECT_FALSE(edit.selected);
    EXPECT_FALSE(edit.workingCopy);
}

TEST_F(CalibrationDialog, OkWithoutALengthKeepsTheDialogOpenAndChangesNothing)
{
    const MeasurementPtr distance = SelectDistance(*views[0], {28, 128}, {228, 128});
    EXPECT_EQ(Run([&](CMeasurementCalibrationDlg& dialog) {
                  for (const wchar_t* typed : {L"0", L"-3", L"abc", L"inf"}) {
                      SCOPED_TRACE(std::string(typed, typed + std::wcslen(typed)));
                      Type(dialog, typed);
                      // OK reached while still enabled (as a default button's Enter does):
                      // the dialog judges the value itself and disables OK again.
                      dialog.GetOkButton().EnableWindow(TRUE);
                      ::SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
                      EXPECT_TRUE(::IsWindowVisible(dialog.GetSafeHwnd()));
                      EXPECT_FALSE(IsOkEnabled(dialog));
                  }
                  EXPECT_TRUE(EditOf(*views[0]).selected) << "the edit goes on";
                  Post(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(UserCalibration(*images[0]), std::nullopt);
    EXPECT_NEAR(StoredLength(*distance, *views[0]), 200, 1e-9);
}

TEST_F(CalibrationDialog, OkLooksTheActiveViewUpAgainAndEndsTheEditOfAnyView)
{
    const MeasurementPtr distance = SelectDistance(*views[0], {28, 128}, {228, 128});
    ASSERT_TRUE(manager->SetSelectedLength(12.345, views[0]));
    EXPECT_EQ(Run([&](CMeasurementCalibrationDlg& dialog) {
                  EXPECT_EQ(FieldText(dialog), L"12.35");
                  // The user activates the other view, which has no selection, before OK.
                  application.active = views[1];
                  Type(dialog, L"50");
                  Post(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(UserCalibration(*images[0]), std::nullopt);
    EXPECT_EQ(UserCalibration(*images[1]), std::nullopt);
    EXPECT_NEAR(StoredLength(*distance, *views[0]), 12.345, 1e-9);
    EXPECT_FALSE(EditOf(*views[0]).selected);
}

TEST_F(CalibrationDialog, CancelEndsTheEditOfEveryViewAndStoresNothing)
{
    // The distance is selected on the view that is not the active one.
    const MeasurementPtr distance = SelectDistance(*views[1], {28, 128}, {228, 128});
    ASSERT_TRUE(manager->SetSelectedLength(12.345, views[1]));
    EXPECT_EQ(Run([&](CMeasurementCalibrationDlg& dialog) {
                  Type(dialog, L"50");
                  EXPECT_TRUE(IsOkEnabled(dialog));
                  Post(dialog, IDCANCEL);
              }),
              IDCANCEL);
    const CMeasurementManager::EditState::Snapshot edit = EditOf(*views[1]);
    EXPECT_FALSE(edit.selected);
    EXPECT_FALSE(edit.workingCopy);
    EXPECT_EQ(UserCalibration(*images[0]), std::nullopt);
    EXPECT_EQ(UserCalibration(*images[1]), std::nullopt);
    EXPECT_NEAR(StoredLength(*distance, *views[1]), 12.345, 1e-9);
}

TEST_F(CalibrationDialog, TheFramesRowRunsTheDialogOnTheActiveView)
{
    application.active = views[1];
    const MeasurementPtr distance = SelectDistance(*views[1], {28, 128}, {228, 128});
    ASSERT_TRUE(manager->SetSelectedLength(12.345, views[1]));
    bool shown = false;
    InNextModalLoop([&] {
        CMeasurementCalibrationDlg* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(FieldText(*dialog), L"12.35");
        Type(*dialog, L"50");
        Post(*dialog, IDOK);
    });
    GetMeasurementManagerServices().RunCalibrationDialog();
    EXPECT_TRUE(shown);
    EXPECT_EQ(UserCalibration(*images[1]), kQuarterMillimetre);
    EXPECT_EQ(UserCalibration(*images[0]), std::nullopt);
    EXPECT_NEAR(StoredLength(*distance, *views[1]), 50, 1e-9);
    EXPECT_EQ(OpenDialog(), nullptr);
}

}
}
