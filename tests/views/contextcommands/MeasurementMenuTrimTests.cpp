// The measurement menu of the English pack trimmed to the measurement's type, its second count
// and the thread's value ratio; and the calibration pop-up only on images without a plane.
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/popupmenu/PopupMenuScene.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using imageviewtest::ImagePtr;
using popuptest::kMeasurementMenu;

// The caption of the item that empties a complete value ratio.
constexpr UINT kClearValueRatioText = 19177;

// Each row loads the menu resource anew, has the view trim it for one measurement, and then probes
// the popup it gets back. The ASSERT lines leave the whole test, so a failure there also skips the
// rows after it.
TEST(MeasurementMenuTrim, ItemsFollowTheTypeTheCountAndTheValueRatio)
{
    struct Case {
        const char* name;
        int type;
        // The second count handed to the builder. With 3 instead of 0 an area loses its lock, size
        // and PER items but keeps the value-ratio item.
        int count;
        // Passed to the builder as an argument, while the next two flags reach it through the fake
        // services.
        bool ratioComplete;
        bool ratioCandidate;
        bool ratioCollecting;
        // Neither list is exhaustive: an item named in neither may be there or not without failing
        // the row.
        std::vector<UINT> present;
        std::vector<UINT> absent;
        // Whether the show-text submenu survives; area, rectangle and ellipse ratio keep it in
        // these rows.
        bool valuesPopup;
    };
    // Neighbouring rows isolate one condition. The first two area rows differ only in
    // ratioCandidate: true keeps ID_VALUE_RATIO, false removes it. The rectangle row has a
    // candidate too, yet loses the item because the ratio is collecting. The last row uses an
    // ellipse, a type that cannot start a ratio, to show that the clear item still appears once a
    // ratio is complete.
    const Case cases[] = {
        {"a cardiothoracic ratio",
         frames::CTR,
         0,
         false,
         true,
         false,
         {ID_CTR_GUIDELINE_COLOR, ID_MEASUREMENT_LOCK, ID_MSR_DA_SHOW_SIZE},
         {ID_MEASUREMENT_EDIT_ANNOTATION, ID_VALUE_RATIO},
         false},
        {"a distance",
         frames::DISTANCE,
         0,
         false,
         true,
         false,
         {ID_MEASUREMENT_EDIT_ANNOTATION},
         {ID_CTR_GUIDELINE_COLOR, ID_VALUE_RATIO},
         false},
        {"an area that can start a value ratio",
         frames::AREA,
         0,
         false,
         true,
         false,
         {ID_VALUE_RATIO, ID_MSR_DA_SHOW_MIN, ID_MSR_DA_SHOW_DEV},
         {ID_CTR_GUIDELINE_COLOR},
         true},
        {"an area when none can start",
         frames::AREA,
         0,
         false,
         false,
         false,
         {ID_MSR_DA_SHOW_MIN},
         {ID_VALUE_RATIO},
         true},
        {"a rectangle while the ratio collects",
         frames::RECTANGLE,
         0,
         false,
         true,
         true,
         {ID_MSR_DA_SHOW_MEAN},
         {ID_VALUE_RATIO},
         true},
        {"an ellipse never starts one",
         frames::ELLIPSE,
         0,
         false,
         true,
         false,
         {ID_MEASUREMENT_LOCK},
         {ID_VALUE_RATIO, ID_MSR_DA_SHOW_MIN},
         false},
        {"an ellipse ratio shows values",
         frames::ELLIPSE_RATIO,
         0,
         false,
         true,
         false,
         {ID_MSR_DA_SHOW_MAX},
         {ID_VALUE_RATIO},
         true},
        {"a profile", frames::PROFILE, 0, false, false, false, {ID_MSR_SHOW_HIDE_DP_WND}, {ID_VALUE_RATIO}, false},
        {"an area with a count",
         frames::AREA,
         3,
         false,
         true,
         false,
         {ID_VALUE_RATIO},
         {ID_MEASUREMENT_LOCK, ID_MSR_DA_SHOW_SIZE, ID_MSR_DA_SHOW_PER},
         true},
        {"a complete value ratio",
         frames::ELLIPSE,
         0,
         true,
         false,
         false,
         {ID_CLEAR_VALUE_RATIO},
         {ID_VALUE_RATIO},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scope for each row keeps one row's flags out of the next. The flags must be set
        // before the menu is built, since the trimming depends on them.
        popuptest::MenuServicesScope services;
        services.measurements->valueRatioCandidate = c.ratioCandidate;
        services.menus->valueRatioCollecting = c.ratioCollecting;
        popuptest::MenuTestView view;
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMeasurementMenu));
        const HMENU popup = view.BuildMeasurementMenu(menu, c.type, c.count, c.ratioComplete);
        ASSERT_NE(popup, nullptr);
        for (const UINT command : c.present)
            EXPECT_TRUE(popuptest::HasCommand(popup, command)) << command;
        for (const UINT command : c.absent)
            EXPECT_FALSE(popuptest::HasCommand(popup, command)) << command;
        // A submenu has no command ID to search for, so it is found by its caption from the string
        // table.
        EXPECT_EQ(popuptest::SubmenuTitled(popup, LoadStringText(IDS_AM_SHOW_TEXT)) != nullptr, c.valuesPopup);
        // A view that is no image view shows no image to calibrate.
        EXPECT_EQ(popuptest::SubmenuTitled(popup, LoadStringText(IDS_AM_CALIBRATION)), nullptr);
        if (c.type == frames::PROFILE) {
            // GetMenuState answers all bits set for a missing item, which would pass this check as
            // well; the row's present list is what proves that the item exists.
            EXPECT_NE(GetMenuState(popup, ID_MSR_SHOW_HIDE_DP_WND, MF_BYCOMMAND) & MF_CHECKED, 0u);
        }
        if (c.ratioComplete) {
            std::wstring text;
            CMenu::FromHandle(popup)->GetMenuString(ID_CLEAR_VALUE_RATIO, text, MF_BYCOMMAND);
            EXPECT_EQ(text, LoadStringText(kClearValueRatioText));
            // Two empty strings would compare equal above, so a caption missing on both sides has
            // to be ruled out separately.
            EXPECT_FALSE(text.empty());
        }
    }
}

TEST(MeasurementMenuTrim, AMenuWithoutPopupGivesNone)
{
    popuptest::MenuServicesScope services;
    popuptest::MenuTestView view;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The item sits directly in the menu, with no submenu around it. Even a command that the
    // trimming knows does not make the builder answer this menu itself.
    menu.AppendMenu(MF_STRING, ID_VALUE_RATIO, L"Value ratio");
    EXPECT_EQ(view.BuildMeasurementMenu(menu, frames::AREA, 0, false), nullptr);
}

class MeasurementCalibration : public imageviewtest::ImageViewScene {
protected:
    // Made after the base scene and destroyed before it; the rows of a test share it.
    popuptest::MenuServicesScope services;
};

TEST_F(MeasurementCalibration, OnlyADistanceOnAnImageWithoutPlaneOffersCalibration)
{
    struct Case {
        const char* name;
        bool stripPlane;
        int type;
        bool calibration;
    };
    // The first two rows differ only in the plane, the last two only in the type, so together they
    // show that both conditions are needed.
    const Case cases[] = {
        {"CT_small has its plane", false, frames::DISTANCE, false},
        {"CT_small without its plane", true, frames::DISTANCE, true},
        {"an area on the same image", true, frames::AREA, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 1, [&c](DcmDataset& data) {
            if (c.stripPlane) {
                // The plane is taken away by deleting both its orientation and its position from
                // the copy's dataset.
                data.findAndDeleteElement(DCM_ImageOrientationPatient);
                data.findAndDeleteElement(DCM_ImagePositionPatient);
            }
        });
        ASSERT_EQ(images.size(), 1u);
        // Confirms that the deletion had its effect, or that the untouched copy has a plane;
        // otherwise the calibration result would prove nothing.
        ASSERT_EQ(images[0]->HasPlaneGeometry(), !c.stripPlane);
        ASSERT_TRUE(MakeView());
        view->ShowObject(At(images[0]), 0, true, false);
        // The builder is given no image, so the view must already be showing this one when the
        // menu is built.
        ASSERT_EQ(view->GetCurrentImage(), images[0]);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMeasurementMenu));
        const HMENU popup = view->BuildMeasurementMenu(menu, c.type, 0, false);
        ASSERT_NE(popup, nullptr);
        const HMENU calibration = popuptest::SubmenuTitled(popup, LoadStringText(IDS_AM_CALIBRATION));
        EXPECT_EQ(calibration != nullptr, c.calibration);
        // Only the middle row has the submenu; its first entry must be the command that defines
        // the calibration.
        if (calibration != nullptr) {
            EXPECT_EQ(GetMenuItemID(calibration, 0), ID_MSR_DEFINE_CALLIBRATION);
        }
    }
}

}
