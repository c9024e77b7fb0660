// The buttons of the Measurements page's four sub-dialogs, made by their registered makers from
// the English pack's templates: each sends its own command to the main frame, follows the main
// frame's answer for it, and the sub-dialogs refresh on their own notification codes only.
#include "platform/controls/ButtonMessages.h"
#include "platform/resources/StringTable.h"
#include "tests/toolspanel/pages/MeasurementPagesScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace measurement_page_buttons_tests {

using toolspanel::kAnnotationsSubDialog;
using toolspanel::kMeasurementButtonsSubDialog;
using toolspanel::kMeasurementsSubDialog;
using toolspanel::kShutterSubDialog;

class MeasurementPageButtons : public msrtest::MeasurementPagesScene {
protected:
    CWnd* Control(CToolsRollUpSubDialog& page, UINT id) { return page.GetDlgItem(static_cast<int>(id)); }
};

TEST_F(MeasurementPageButtons, EachButtonSendsItsCommandAndFollowsTheFramesAnswerForIt)
{
    struct Case {
        int page;
        UINT control;
        UINT command;
    };
    const Case cases[] = {
        {kAnnotationsSubDialog, 17924, ID_MEASURE_ANNOTATION},
        {kAnnotationsSubDialog, 17925, ID_MEASURE_MARKER},
        {kAnnotationsSubDialog, 17926, ID_MEASURE_ELLIPSE_MARKER},
        {kMeasurementsSubDialog, 17925, ID_MEASURE_DISTANCE},
        {kMeasurementsSubDialog, 17926, ID_MEASURE_DISTANCE_ANGLE},
        {kMeasurementsSubDialog, 17927, ID_ANNOTATIONS_COBB},
        {kMeasurementsSubDialog, 17923, ID_MEASUREMENT_RATIO},
        {kMeasurementsSubDialog, 17931, ID_ANNOTATIONS_CTR},
        {kMeasurementsSubDialog, 17928, ID_MEASURE_PROBE},
        {kMeasurementsSubDialog, 17929, ID_SPOT_DENSITY},
        {kMeasurementsSubDialog, 17930, ID_DENSITY_PROFILE},
        {kMeasurementsSubDialog, 17934, ID_MEASURE_ELLIPSE},
        {kMeasurementsSubDialog, 17935, ID_MEASURE_RECTANGLE},
        {kMeasurementsSubDialog, 17936, ID_DENSITY_AREA},
        {kMeasurementsSubDialog, 18044, ID_VALUE_RATIO},
        {kMeasurementsSubDialog, 18506, ID_ELLIPSE_RATIO},
        {kMeasurementsSubDialog, 18507, ID_RECTANGLE_RATIO},
        {kShutterSubDialog, 17935, ID_SHUTTER_RECTANGLE},
        {kShutterSubDialog, 17934, ID_SHUTTER_ELLIPSE},
        {kShutterSubDialog, 1684, ID_DELETE_SHUTTER},
        {kMeasurementButtonsSubDialog, 1684, ID_CLEAR_ALL_MEASUREMENTS},
        {kMeasurementButtonsSubDialog, 17927, ID_HIDE_MSR_ANNOT},
        {kMeasurementButtonsSubDialog, 17905, ID_ANNOTATIONS_UNLOCKALL},
        {kMeasurementButtonsSubDialog, 1685, ID_MEASUREMENTS_LIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.page << std::dec << " control " << c.control);
        CToolsRollUpSubDialog* page = MakeRegisteredPage(c.page);
        ASSERT_NE(page, nullptr);
        CWnd* button = Control(*page, c.control);
        ASSERT_NE(button, nullptr);
        m_frame->received.clear();
        button->SendMessage(BM_CLICK, 0, 0);
        EXPECT_EQ(m_frame->received, std::vector<UINT>{c.command});

        m_frame->states[c.command].enabled = false;
        page->UpdateFromView();
        EXPECT_EQ(button->IsWindowEnabled(), FALSE);
        m_frame->states[c.command].enabled = true;
        page->UpdateFromView();
        EXPECT_NE(button->IsWindowEnabled(), FALSE);
        page->DestroyWindow();
    }
}

TEST_F(MeasurementPageButtons, EachSubDialogRefreshesOnItsOwnNotificationCodes)
{
    // The refresh is seen as the frame being asked again for the sub-dialog's first command.
    struct Case {
        int page;
        UINT asked;
        NotificationCode code;
        bool refreshes;
    };
    const Case cases[] = {
        {kAnnotationsSubDialog, ID_MEASURE_ANNOTATION, NotificationCode::MouseActionChanged, true},
        {kAnnotationsSubDialog, ID_MEASURE_ANNOTATION, NotificationCode::ActiveViewChanged, true},
        {kAnnotationsSubDialog, ID_MEASURE_ANNOTATION, NotificationCode::MeasurementToolChanged, true},
        {kAnnotationsSubDialog, ID_MEASURE_ANNOTATION, NotificationCode::AnnotationsChanged, true},
        {kAnnotationsSubDialog, ID_MEASURE_ANNOTATION, NotificationCode::MeasurementListChanged, false},
        {kMeasurementsSubDialog, ID_MEASURE_DISTANCE, NotificationCode::MouseActionChanged, true},
        {kMeasurementsSubDialog, ID_MEASURE_DISTANCE, NotificationCode::ActiveViewChanged, true},
        {kMeasurementsSubDialog, ID_MEASURE_DISTANCE, NotificationCode::MeasurementToolChanged, true},
        {kMeasurementsSubDialog, ID_MEASURE_DISTANCE, NotificationCode::MeasurementListChanged, true},
        {kMeasurementsSubDialog, ID_MEASURE_DISTANCE, NotificationCode::AnnotationsChanged, false},
        {kShutterSubDialog, ID_DELETE_SHUTTER, NotificationCode::ActiveViewChanged, true},
        {kShutterSubDialog, ID_DELETE_SHUTTER, NotificationCode::MouseActionChanged, true},
        {kShutterSubDialog, ID_DELETE_SHUTTER, NotificationCode::MeasurementToolChanged, false},
        {kMeasurementButtonsSubDialog, ID_CLEAR_ALL_MEASUREMENTS, NotificationCode::ActiveViewChanged, true},
        {kMeasurementButtonsSubDialog, ID_CLEAR_ALL_MEASUREMENTS, NotificationCode::ViewOptionChanged, true},
        {kMeasurementButtonsSubDialog, ID_CLEAR_ALL_MEASUREMENTS, NotificationCode::MeasurementListChanged, true},
        {kMeasurementButtonsSubDialog, ID_CLEAR_ALL_MEASUREMENTS, NotificationCode::MouseActionChanged, false},
        {kMeasurementButtonsSubDialog, ID_CLEAR_ALL_MEASUREMENTS, NotificationCode::AnnotationsChanged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.page << std::dec << " code " << static_cast<unsigned>(c.code));
        CToolsRollUpSubDialog* page = MakeRegisteredPage(c.page);
        ASSERT_NE(page, nullptr);
        qvtest::DrainQueue();
        const int before = m_frame->Asks(c.asked);
        Notify(c.code);
        qvtest::DrainQueue();
        EXPECT_EQ(m_frame->Asks(c.asked) > before, c.refreshes);
        page->DestroyWindow();
    }
}

TEST_F(MeasurementPageButtons, TheSubDialogsKeepTheirNamesAndTheirCaptionsComeFromThePack)
{
    struct Case {
        int page;
        const char* name;
        UINT caption;
        const wchar_t* captionText;
    };
    const Case cases[] = {
        {kAnnotationsSubDialog, "Annotations", IDS_TOOLS_ANN_DLG, L"Annotations"},
        {kMeasurementsSubDialog, "Measurements", IDS_TOOLS_MSR_LINE_DLG, L"Measurements"},
        {kShutterSubDialog, "Shutters", IDS_TOOLS_SHUTTER_DLG, L"Shutters"},
        {kMeasurementButtonsSubDialog, "Manage annotations", IDS_TOOLS_MSR_BTN_DLG, L"Manage Annotations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CToolsRollUpSubDialog* page = MakeRegisteredPage(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetName(), c.name);
        EXPECT_EQ(page->GetIdentifier(), c.page);
        EXPECT_EQ(LoadStringText(c.caption), c.captionText);
    }
}

}
