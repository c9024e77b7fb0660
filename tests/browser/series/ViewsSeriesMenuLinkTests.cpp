// The views' context menus get their series submenus from the browser once it registered; the
// other folders' answers to the views keep their own slots beside it.
#include "browser/BrowserRegistration.h"
#include "frames/neighbours/StudyBrowser.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/ExternalSenderDetector.h"
#include "tests/browser/series/DoeOpenStudies.h"
#include "ui/menus/MenuPayloadTable.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/StudyBrowser.h"

#include <gtest/gtest.h>

namespace {

// A measurements answer of the views that a test can tell from the stand-in.
class MeasurementsFake final : public views::MeasurementStandIn {};

}

TEST(ViewsSeriesMenuLink, TheViewsSeriesSubmenusComeFromTheBrowserBesideTheOtherFoldersAnswers)
{
    const browsertest::DoeOpenStudies doe({""});
    const browsertest::DoeOpenStudies::SeriesPtr scout = doe.Series("", 4);
    const browsertest::DoeOpenStudies::SeriesPtr score = doe.Series("", 5);
    {
        CMenu before;
        ASSERT_TRUE(before.CreatePopupMenu());
        EXPECT_FALSE(views::GetStudyBrowserServices().BuildSeriesMenu(before, {scout, score}, {scout},
                                                                      ID_MENUITEM_SERIES, {}))
            << "no series items before the browser registered";
        EXPECT_EQ(before.GetMenuItemCount(), 0u);
    }

    views::SetMeasurementServices(std::make_unique<MeasurementsFake>());
    browser::RegisterStudyBrowser();
    EXPECT_NE(dynamic_cast<MeasurementsFake*>(&views::GetMeasurementServices()), nullptr)
        << "the browser's registration leaves the measurements' answers";

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(views::GetStudyBrowserServices().BuildSeriesMenu(menu, {scout, score}, {scout}, ID_MENUITEM_SERIES_FUSION,
                                                                 {}));
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    int checked = 0;
    for (UINT i = 0; i < 2; ++i) {
        EXPECT_EQ(menu.GetMenuItemID(static_cast<int>(i)), static_cast<UINT>(ID_MENUITEM_SERIES_FUSION))
            << "every entry carries the view's command";
        if ((menu.GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0)
            ++checked;
    }
    EXPECT_EQ(checked, 1);

    views::SetStudyBrowserServices(nullptr);
    views::SetMeasurementServices(nullptr);
    SetStudyBrowserServices(nullptr);
    ExternalSenderDetector::Register(nullptr);
    menus::MenuPayloadTable::DropAll();
}
