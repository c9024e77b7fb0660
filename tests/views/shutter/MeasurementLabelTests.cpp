// The label box of a new measurement: a real help combo box opened at the label's point when the
// measurement manager (a stand-in) asks for a label, the keys typed into it, and the text reaching
// the manager through the box's end-of-entry message, once.
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/views/shutter/HookViewScene.h"
#include "tests/workspace/AddressBridge.h"

#include "platform/mfc/core/CRect.h"
#include "ui/controls/CHelpComboBox.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace shuttertest {
namespace {

class MeasurementLabel : public HookViewScene {
protected:
    // Keys typed as the host hands them over, each pumped as the application's loop does (the
    // windows' pre-translation first).
    static void Type(const std::wstring& text)
    {
        for (const wchar_t character : text) {
            const std::wstring typed(1, character);
            const auto key = static_cast<UINT>(std::towupper(character));
            qvtest::QueueKey(platform::InputKind::KeyDown, key, typed.c_str());
            qvtest::QueueKey(platform::InputKind::KeyUp, key);
            qvtest::PumpDialogInput();
        }
    }
    static void PressEnter()
    {
        qvtest::QueueKey(platform::InputKind::KeyDown, VK_RETURN);
        qvtest::QueueKey(platform::InputKind::KeyUp, VK_RETURN);
        qvtest::PumpDialogInput();
    }
};

TEST_F(MeasurementLabel, TextTypedIntoTheLabelBoxReachesTheMeasurementManagerOnce)
{
    label.x = 0.25;
    label.y = 0.5;
    ASSERT_TRUE(view->ShowLabelEntry());
    auto* box = dynamic_cast<CHelpComboBox*>(view->LabelBox());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(::GetWindow(box->GetSafeHwnd(), GW_OWNER), view->GetSafeHwnd());
    // Its top-left is the label point: normalised (0.25, 0.5) is view pixel (75, 100).
    CRect place;
    box->GetWindowRect(&place);
    EXPECT_EQ(place.TopLeft().x, ScreenOf(POINT{75, 100}).x);
    EXPECT_EQ(place.TopLeft().y, ScreenOf(POINT{75, 100}).y);
    ASSERT_NE(box->GetEditSubclass(), nullptr);
    EXPECT_EQ(::GetFocus(), box->GetEditSubclass()->GetSafeHwnd()) << "the box takes the keys";

    Type(L"cyst");
    EXPECT_TRUE(label.labels.empty()) << "nothing is entered before Enter";
    PressEnter();
    EXPECT_EQ(label.labels, (std::vector<std::wstring>{L"cyst"}));
    EXPECT_EQ(view->LabelBox(), nullptr) << "the box goes once its text is read";
    // Destroying the box took the focus from its edit, which the box reports as one more end of
    // the entry: there is no entry left, and the manager hears nothing more.
    qvtest::PumpDialogInput();
    EXPECT_EQ(journal.Count("set label"), 1);
}

TEST_F(MeasurementLabel, ASecondBoxReplacesTheFirstWithoutTheFirstEndingIt)
{
    label.text = L"First";
    ASSERT_TRUE(view->ShowLabelEntry());
    label.text = L"";
    ASSERT_TRUE(view->ShowLabelEntry());
    // The first box's edit lost the focus when it went; that is no end of the second entry.
    qvtest::PumpDialogInput();
    EXPECT_TRUE(label.labels.empty());
    ASSERT_NE(view->LabelBox(), nullptr);
    Type(L"rib");
    PressEnter();
    EXPECT_EQ(label.labels, (std::vector<std::wstring>{L"rib"}));
}

TEST_F(MeasurementLabel, AViewDestroyedWithItsBoxOpenEntersNothing)
{
    label.text = L"Open";
    ASSERT_TRUE(view->ShowLabelEntry());
    const HWND box = view->LabelBox()->GetSafeHwnd();
    ASSERT_TRUE(view->DestroyWindow());
    EXPECT_FALSE(::IsWindow(box)) << "the box goes with the view";
    qvtest::PumpDialogInput();
    EXPECT_EQ(journal.Count("set label"), 0);
    EXPECT_TRUE(view->LabelBox() == nullptr || !::IsWindow(view->LabelBox()->GetSafeHwnd()));
}

TEST_F(MeasurementLabel, TheBoxStartsWithTheCurrentTextAndALongTextIsCutTo255Characters)
{
    label.text = L"Lesion";
    ASSERT_TRUE(view->ShowLabelEntry());
    std::wstring shown;
    view->LabelBox()->GetWindowText(shown);
    EXPECT_EQ(shown, L"Lesion");
    const std::wstring longText(300, L'k');
    view->LabelBox()->SetWindowText(longText.c_str());
    PressEnter();
    ASSERT_EQ(label.labels.size(), 1u);
    EXPECT_EQ(label.labels.front(), std::wstring(255, L'k'));
}

TEST_F(MeasurementLabel, NoBoxWhenTheManagerWantsNoLabel)
{
    label.wanted = false;
    EXPECT_FALSE(view->ShowLabelEntry());
    EXPECT_EQ(view->LabelBox(), nullptr);
    // An end-of-entry message without a box enters nothing.
    view->SendMessage(CHelpComboBox::kEndOfEntryMessage, CHelpComboBox::kAccepted, 0);
    EXPECT_EQ(journal.Count("set label"), 0);
}

TEST_F(MeasurementLabel, AStartThatAsksForALabelOpensTheBoxAndTheNextStartIsToldOfIt)
{
    label.startFlags = views::MeasurementServices::kMeasurementWantsLabel;
    EXPECT_EQ(view->StartMeasurement(POINT{60, 60}), S_OK);
    EXPECT_NE(view->LabelBox(), nullptr);
    label.startFlags = 0;
    EXPECT_EQ(view->StartMeasurement(POINT{60, 60}), S_OK);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"start", "query label", "start with box"}));
}

TEST_F(MeasurementLabel, RefreshingTheProfilesTellsTheProgramsMeasurementsOfTheView)
{
    const workspacetest::BridgedMeasurements measurements;
    const struct {
        const char* name;
        bool frame;
        bool profiles;
        bool told;
    } cases[] = {
        {"the frame only", true, false, false},
        {"the profiles only", false, true, true},
        {"both", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::RecordingMeasurements::profiles.clear();
        view->RefreshProbeDisplays(c.frame, c.profiles);
        EXPECT_EQ(workspacetest::RecordingMeasurements::profiles,
                  c.told ? std::vector<const CBaseView*>{view.get()} : std::vector<const CBaseView*>{});
    }
}

TEST_F(MeasurementLabel, APressWithoutTheMeasurementToolNeedsAPendingMeasurement)
{
    SetAction(0);
    EXPECT_EQ(view->OnMeasurementButtonDown(POINT{60, 60}), E_FAIL);
    EXPECT_EQ(journal.Count("start"), 0);
    label.pending = true;
    EXPECT_EQ(view->OnMeasurementButtonDown(POINT{60, 60}), S_OK);
    EXPECT_EQ(journal.Count("start"), 1);
}

}
}
