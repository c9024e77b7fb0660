// The measurement display commands of the main frame, and the label commands every frame has,
// routed as menu commands over fake views and a fake measurement manager: the colour and label
// font dialogs (the colour dialog answered by a common-dialog answerer, the font dialog from the
// English pack closed from its modal loop), the value switches, the profile window and the CTR
// guide lines, the label backgrounds and scalable texts, the value units over images of the
// object model in open studies, and the measurement visibility. Every setting a case writes goes
// back to what it was.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/dialogs/CColorDialog.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/CommonDialogAnswer.h"
#include "platform/window/WindowFunctions.h"
#include "settings/CachedGetters.h"
#include "settings/DicomSettings.h"
#include "settings/GeneralColourSettings.h"
#include "settings/MeasurementToolSettings.h"
#include "settings/ViewKindSettings.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/ui/dialogs/ModalLoopScript.h"
#include "ui/controls/CCustomColorDialog.h"
#include "ui/controls/CSelectFontDlg.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace measurementdisplay_tests {

using namespace viewfakes;
using viewfakes::FakePane;
using viewfakes::Measurement;
using viewfakes::TheWorld;
using viewfakes::View;

// The active measurement the manager holds with the view it belongs to, its look, and every call
// the display commands made of the manager, in order.
struct DisplayWorld {
    // Points into the running fixture and is not owned. Null means that no view has an active
    // measurement.
    Measurement* active = nullptr;
    View* activeOf = nullptr;
    // Handed out for whichever measurement is asked about, except for the lock flag, which
    // ReadLook takes from the measurement itself.
    MeasurementLook look;
    // One text per call: the action, its argument if there is one, then the view's name, as in
    // "switch 3 v1". Comparing the whole list checks order and number of calls as well.
    std::vector<std::string> calls;
    bool valueConversion = true;
};

DisplayWorld& Display()
{
    static DisplayWorld world;
    return world;
}

// Answers the frame's questions from the display record and writes down its requests without
// carrying them out. A toggled value switch, for example, leaves the look as it was.
class DisplayTools final : public MeasurementManagerStandIn {
public:
    // There is no manager object behind this pointer: the address of a token serves as one, and
    // the overrides below never use the manager they are given.
    CMeasurementManager* GetMeasurementManager() override { return As<CMeasurementManager>(&TheWorld().managerToken); }
    // The measurement counts as active only for the view it belongs to. With activeOf at v2,
    // asking for v1 gives null although active is set.
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView& view) override
    {
        Measurement* active = Display().active;
        if (active == nullptr || As<View>(&view) != Display().activeOf)
            return nullptr;
        // The handle counts as a hold on the measurement until it is released; the first test
        // checks that m1.holds is back at 0.
        return HoldMeasurement(active);
    }
    bool IsLocked(CMeasurement& measurement) override { return As<Measurement>(&measurement)->locked; }
    void ToggleValueSwitch(CMeasurementManager&, IFrameView& view, int index) override
    {
        Display().calls.push_back("switch " + std::to_string(index) + " " + NameOf(view));
    }
    void KeepActiveSettings(CMeasurementManager&, IFrameView& view, bool all) override
    {
        Display().calls.push_back(std::string(all ? "keep all " : "keep type ") + NameOf(view));
    }
    void ToggleProfileWindow(CMeasurementManager&, IFrameView& view) override
    {
        Display().calls.push_back("profile " + NameOf(view));
    }
    void SetActiveColor(CMeasurementManager&, IFrameView& view, COLORREF colour) override
    {
        // The colour is written as its COLORREF number, with red in the lowest byte: RGB(255, 0,
        // 0) gives "colour 255 v1".
        Display().calls.push_back("colour " + std::to_string(colour) + " " + NameOf(view));
    }
    void SetActiveFont(CMeasurementManager&, IFrameView& view, const LOGFONTW& font) override
    {
        // Only the height is recorded, so a change to another field of the font would not show in
        // the calls.
        Display().calls.push_back("font " + std::to_string(font.lfHeight) + " " + NameOf(view));
    }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView* view) override
    {
        // A null view stands for every view and is recorded as "end all", which keeps it apart
        // from ending the measurement of one named view.
        Display().calls.push_back(view == nullptr ? "end all" : "end " + NameOf(*view));
    }
    // The point is dropped, so the tests see that the command asked, but not which position it
    // passed.
    void EndCurrentUnlessHit(CMeasurementManager&, IFrameView& view, POINT) override
    {
        Display().calls.push_back("end unless hit " + NameOf(view));
    }
    void InvalidateLinkedValues(CMeasurementManager&) override { Display().calls.emplace_back("values again"); }
};

// The look of the manager's active measurement, with the lock flag it carries.
class DisplayObjects final : public MeasurementObjectStandIn {
public:
    MeasurementLook ReadLook(CMeasurement& measurement, IFrameView*) override
    {
        MeasurementLook look = Display().look;
        // Overwrites the flag in the copy, so that the look and IsLocked agree. Tests therefore
        // set the lock on m1 through MakeActive, and a lock set in Display().look has no effect.
        look.locked = As<Measurement>(&measurement)->locked;
        return look;
    }
};

// A view whose value conversion the display record says.
class DisplayView final : public View {
public:
    bool HasValueConversion() override { return Display().valueConversion; }
};

// The settings the commands write, read before a case and written back after it.
struct StoredDisplaySettings {
    // The initialisers read the settings at once, so this must be built before the test's first
    // command. The visibility is read for the given frame, which is why the frame has to exist
    // first.
    explicit StoredDisplaySettings(const Settings::IFrameWindow* frame)
        : frame(frame),
          fixedFont(Settings::GetIsMeasurementFixedFontEnabled()),
          fixedHeight(Settings::GetMeasurementFixedFontHeight()),
          background(Settings::GetMeasurementTextBackroundType()),
          units(Settings::GetDisplayMsrValueUnits()),
          suv(Settings::GetValueUnitsSUV()),
          ctrColour(Settings::GetCTRGuidelineColor()),
          ctrStyle(Settings::GetCTRGuidelineStyle()),
          visible(Settings::GetMeasurementsVisibile(frame, Settings::TouchMode::AsMainFrame))
    {
    }
    // Runs when TearDown resets m_stored, also after a failed assertion has ended the test early.
    // A command under test that writes a further setting needs a field, a read and a write here.
    ~StoredDisplaySettings()
    {
        Settings::SetIsMeasurementFixedFontEnabled(fixedFont);
        Settings::SetMeasurementFixedFontHeight(fixedHeight);
        Settings::SetMeasurementTextBackroundType(background);
        Settings::SetDisplayMsrValueUnits(units);
        Settings::SetValueUnitsSUV(suv);
        Settings::SetCTRGuidelineColor(ctrColour);
        Settings::SetCTRGuidelineStyle(ctrStyle);
        Settings::SetMeasurementsVisibile(visible, frame, Settings::TouchMode::AsMainFrame);
    }
    // Not owned. The destructor passes it on once more, so the frame must outlive this object.
    const Settings::IFrameWindow* frame;
    bool fixedFont;
    int fixedHeight;
    // One of 0 to 3, in the order of the background commands in the radio group test.
    int background;
    bool units;
    bool suv;
    Settings::Colour ctrColour;
    int ctrStyle;
    bool visible;
};

// The main frame (no window) on the headless screen with one pane of two views; v1 is the
// active view. The measurement m1 becomes active with MakeActive.
class MeasurementDisplay : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_services.emplace();
        SetMeasurementManagerServices(std::make_unique<DisplayTools>());
        SetMeasurementObjectServices(std::make_unique<DisplayObjects>());
        // The record outlives each fixture. A fresh one drops the calls, the look and the pointers
        // to the measurement and view of the test before.
        Display() = DisplayWorld{};
        ArrangeOnePaneOfTwoViews(area, pane, v1, v2);
        frame.emplace();
        v1.frame = v2.frame = &*frame;
        m_application.m_pMainWnd = &*frame;
        // Taken after the frame is made, because the visibility setting is read for it, and before
        // any test body can change a setting.
        m_stored.emplace(&*frame);
        // The result is kept so that TearDown undoes the binding only if it was made here.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    // The order matters: the settings go back while the frame they are written for still exists,
    // the application lets go of its main window before that window is destroyed, and the services
    // outlast the frame that uses them.
    void TearDown() override
    {
        platform::RemoveCommonDialogAnswerer();
        m_stored.reset();
        m_application.m_pMainWnd = nullptr;
        frame.reset();
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
        m_services.reset();
        FrameTest::TearDown();
    }

    // Always gives m1 back to v1, so a test that moved it to v2 starts its next round correctly.
    // The look is left alone and has to be set separately.
    void MakeActive(bool locked = false)
    {
        m1.locked = locked;
        Display().active = &m1;
        Display().activeOf = &v1;
    }
    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // The first value tells whether the command is enabled, the second its check mark, 0 or 1.
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }
    // Empties the list as it returns it, so each expectation covers only the calls since the last
    // take.
    static std::vector<std::string> TakeCalls() { return std::exchange(Display().calls, {}); }

    FakeWorkingArea area;
    FakePane pane;
    DisplayView v1, v2;
    Measurement m1;
    std::optional<CMainFrame> frame;

private:
    std::optional<FakeServices> m_services;
    std::optional<StoredDisplaySettings> m_stored;
    bool m_bound = false;
};

using Calls = std::vector<std::string>;

// --- The active measurement's look -------------------------------------------------------------------

TEST_F(MeasurementDisplay, ColourAndFontAreEnabledWithoutAnActiveMeasurementAndDisabledForALockedOne)
{
    int dialogs = 0;
    // A colour dialog that did open would be counted and cancelled at once, instead of keeping the
    // test waiting in its modal loop.
    platform::RegisterCommonDialogAnswerer([&dialogs](platform::CommonDialogSession& session) {
        ++dialogs;
        session.PressCancel();
    });
    for (const UINT id : {ID_MEASUREMENT_COLOR, ID_MEASUREMENT_FONT}) {
        SCOPED_TRACE(id);
        Display().active = nullptr;
        // The commands stay enabled here but do nothing, so the handler has to check for an active
        // measurement itself.
        EXPECT_TRUE(State(id).first) << "no active measurement";
        Command(id);
        EXPECT_EQ(dialogs, 0) << "without an active measurement no dialog opens";
        MakeActive(false);
        EXPECT_TRUE(State(id).first);
        MakeActive(true);
        EXPECT_FALSE(State(id).first) << "locked";
        // A measurement of another view is not the active view's.
        Display().activeOf = &v2;
        // m1 is still locked, yet the active view v1 now has no active measurement, so the lock no
        // longer disables the command.
        EXPECT_TRUE(State(id).first);
    }
    EXPECT_EQ(m1.holds, 0) << "every handle was let go";
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(MeasurementDisplay, TheColourDialogStartsAtTheMeasurementsColourAndOnlyOkChangesIt)
{
    MakeActive();
    Display().look.colour = RGB(10, 20, 30);
    struct Case {
        const char* what;
        bool ok;
        Calls calls;
    };
    // Cancelling must leave the manager untouched. OK must pass on exactly one colour, for the
    // active view.
    const Case cases[] = {
        {"cancelled", false, {}},
        {"a basic colour chosen", true, {"colour " + std::to_string(RGB(255, 0, 0)) + " v1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a value other than the measurement's colour, so the check below fails if no
        // dialog opened.
        COLORREF initial = 0;
        DWORD flags = 0;
        // Registered anew for each case, because it refers to that case's variables. TearDown
        // removes the last one.
        platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
            initial = session.Colour();
            flags = session.Flags();
            if (!c.ok) {
                session.PressCancel();
                return;
            }
            // The second basic colour of the first row is pure red.
            const auto& basics = CColorDialog::BasicColours();
            // ChooseBasicColour takes a position, so red is looked up by value and the test does
            // not depend on the order of the table.
            for (int i = 0; i < static_cast<int>(basics.size()); ++i) {
                if (basics[static_cast<std::size_t>(i)] == RGB(255, 0, 0)) {
                    EXPECT_TRUE(session.ChooseBasicColour(i));
                    break;
                }
            }
            EXPECT_TRUE(session.PressOK());
        });
        Command(ID_MEASUREMENT_COLOR);
        EXPECT_EQ(initial, RGB(10, 20, 30));
        // The mask picks out the two flags under test; others may be set without failing the case.
        EXPECT_EQ(flags & (CC_ANYCOLOR | CC_SOLIDCOLOR), CC_ANYCOLOR | CC_SOLIDCOLOR);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

TEST_F(MeasurementDisplay, TheFontDialogChangesTheMeasurementsFontOnlyOnOkWithScalableTexts)
{
    MakeActive();
    // This height is not changed in the dialog, so on OK it comes back as "font 20 v1".
    Display().look.labelFont.lfHeight = 20;
    // The dialog's template comes from the language pack.
    AfxSetResourceHandle(m_texts);
    struct Case {
        const char* what;
        UINT answer;
        bool fixedFont;
        Calls calls;
        std::size_t announcements;
    };
    // OK takes one of two paths. With scalable texts the active measurement gets the font and
    // nothing is announced; with the fixed height the manager is not called and one
    // MeasurementsChanged goes out instead.
    const Case cases[] = {
        {"cancelled with scalable texts", IDCANCEL, false, {}, 0},
        {"cancelled with the fixed height", IDCANCEL, true, {}, 0},
        {"OK with scalable texts", IDOK, false, {"font 20 v1"}, 0},
        // All labels take the stored height; the measurement keeps its own font.
        {"OK with the fixed height", IDOK, true, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::SetIsMeasurementFixedFontEnabled(c.fixedFont);
        // Read just before the command, since an earlier case that ended in OK may have left other
        // values.
        const int background = Settings::GetMeasurementTextBackroundType();
        const int height = Settings::GetMeasurementFixedFontHeight();
        framestest::NotificationRecorder<NotificationCode::MeasurementsChanged> changes;
        qvtest::ModalLoopScript script;
        ASSERT_TRUE(script.IsReady());
        bool shown = false;
        // Queued before the command, which does not return until the dialog closes; the step runs
        // from inside the dialog's modal loop.
        script.Queue([&] {
            const HWND active = ::GetActiveWindow();
            // FromHandlePermanent finds only windows that already have a C++ object and makes no
            // temporary wrapper, so the cast tells which dialog is really open.
            shown = dynamic_cast<CSelectFontDlg*>(CWnd::FromHandlePermanent(active)) != nullptr;
            ::PostMessageW(active, WM_COMMAND, c.answer, 0);
        });
        Command(ID_MEASUREMENT_FONT);
        // Tells that the queued step did run; without it a command that opened nothing could pass
        // the cancelled cases unnoticed.
        EXPECT_TRUE(script.AllRan());
        EXPECT_TRUE(shown);
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(changes.received.size(), c.announcements);
        // Cancelling must leave all three settings as they were before the dialog opened.
        if (c.answer == IDCANCEL) {
            EXPECT_EQ(Settings::GetIsMeasurementFixedFontEnabled(), c.fixedFont);
            EXPECT_EQ(Settings::GetMeasurementTextBackroundType(), background);
            EXPECT_EQ(Settings::GetMeasurementFixedFontHeight(), height);
        }
    }
}

TEST_F(MeasurementDisplay, EachValueSwitchFlipsItsOwnValueOfAnUnlockedActiveMeasurement)
{
    // Each command is paired with the index the manager receives, which is also its position in
    // valueSwitches.
    const std::array<std::pair<UINT, int>, 6> switches{{{ID_MSR_DA_SHOW_SIZE, 0},
                                                        {ID_MSR_DA_SHOW_PER, 1},
                                                        {ID_MSR_DA_SHOW_MIN, 2},
                                                        {ID_MSR_DA_SHOW_MAX, 3},
                                                        {ID_MSR_DA_SHOW_MEAN, 4},
                                                        {ID_MSR_DA_SHOW_DEV, 5}}};
    // Mixed values, so that a command reading a neighbour's switch shows the wrong mark in several
    // places, for example at 0 and 1.
    Display().look.valueSwitches = {true, false, true, false, false, true};
    for (const auto& [id, index] : switches) {
        SCOPED_TRACE(index);
        Display().active = nullptr;
        // The mark stays off as well: index 0 is switched on in the look, but without an active
        // measurement it must not show.
        EXPECT_EQ(State(id), std::make_pair(false, 0)) << "no active measurement";
        MakeActive(true);
        EXPECT_EQ(State(id), std::make_pair(false, 0)) << "locked";
        MakeActive(false);
        const int shown = Display().look.valueSwitches[static_cast<std::size_t>(index)] ? 1 : 0;
        EXPECT_EQ(State(id), std::make_pair(true, shown));
        Command(id);
        EXPECT_EQ(TakeCalls(), Calls{"switch " + std::to_string(index) + " v1"});
    }
}

TEST_F(MeasurementDisplay, KeepingSettingsPassesItsScopeAndRepaintsTheActiveView)
{
    // No measurement is active in this test, and both commands are enabled all the same.
    EXPECT_TRUE(State(ID_MEASUREMENT_KEEP_SETTINGS_ALL).first) << "always enabled";
    EXPECT_TRUE(State(ID_MEASUREMENT_KEEP_SETTINGS_SAME_TYPE).first);
    Command(ID_MEASUREMENT_KEEP_SETTINGS_ALL);
    Command(ID_MEASUREMENT_KEEP_SETTINGS_SAME_TYPE);
    EXPECT_EQ(TakeCalls(), (Calls{"keep all v1", "keep type v1"}));
    // One repaint for each of the two commands, and none for the view that is not active.
    EXPECT_EQ(v1.invalidations, 2);
    EXPECT_EQ(v2.invalidations, 0);
    // With nothing selected in the pane there is no active view, so the command has no view to
    // pass on.
    pane.selected = -1;
    Command(ID_MEASUREMENT_KEEP_SETTINGS_ALL);
    EXPECT_TRUE(TakeCalls().empty()) << "without an active view";
}

TEST_F(MeasurementDisplay, TheProfileWindowAndTheCtrGuideLinesNeedTheirKindOfMeasurement)
{
    struct Case {
        const char* what;
        bool active;
        bool locked;
        bool profile;
        bool profileShown;
        bool ctr;
        std::pair<bool, int> profileState;
        bool ctrEnabled;
    };
    // A lock affects the two commands differently: a locked profile can still show or hide its
    // graph, while a locked CTR loses its guide line command. The mark follows profileForView.
    const Case cases[] = {
        {"no active measurement", false, false, false, false, false, {false, 0}, false},
        {"a profile without its graph", true, false, true, false, false, {true, 0}, false},
        {"a profile with its graph", true, false, true, true, false, {true, 1}, false},
        {"a locked profile still toggles its graph", true, true, true, true, false, {true, 1}, false},
        {"an unlocked CTR", true, false, false, false, true, {false, 0}, true},
        {"a locked CTR", true, true, false, false, true, {false, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Display().active = nullptr;
        if (c.active)
            MakeActive(c.locked);
        Display().look.densityProfile = c.profile;
        Display().look.profileForView = c.profileShown;
        Display().look.ctr = c.ctr;
        EXPECT_EQ(State(ID_MSR_SHOW_HIDE_DP_WND), c.profileState);
        EXPECT_EQ(State(ID_CTR_GUIDELINE_COLOR).first, c.ctrEnabled);
    }
    // The last case left a locked CTR active, not a profile, and the call still goes out. The kind
    // of measurement decides only the command's state, not what the handler does.
    Command(ID_MSR_SHOW_HIDE_DP_WND);
    EXPECT_EQ(TakeCalls(), Calls{"profile v1"});
}

TEST_F(MeasurementDisplay, TheCtrGuideLineDialogEndsTheCurrentMeasurementAndStoresOnlyOnOk)
{
    AfxSetResourceHandle(m_texts);
    // Known starting values: pure green, so that a change of red alone is visible, and a style
    // that the dialog step is sure to leave.
    Settings::SetCTRGuidelineColor(RGB(0, 255, 0));
    Settings::SetCTRGuidelineStyle(2);
    Command(ID_CTR_GUIDELINE_COLOR);
    EXPECT_TRUE(TakeCalls().empty()) << "without an active measurement nothing happens";

    MakeActive();
    Display().look.ctr = true;
    // Cancel and OK get the same edits in the dialog, so only the answer can explain a difference
    // in what is stored.
    for (const UINT answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        qvtest::ModalLoopScript script;
        ASSERT_TRUE(script.IsReady());
        std::wstring title;
        int chosenStyle = -1;
        script.Queue([&] {
            const HWND active = ::GetActiveWindow();
            auto* dialog = dynamic_cast<CCustomColorDialog*>(CWnd::FromHandlePermanent(active));
            ASSERT_NE(dialog, nullptr);
            dialog->GetWindowText(title);
            // The first edit holds the red part: 200 turns the stored RGB(0, 255, 0) into RGB(200,
            // 255, 0) on OK.
            dialog->GetEdit(0).SetWindowText(L"200");
            // The last line style of the list (dash-dot), which is not the stored one.
            auto& styles = dialog->GetLineStyleChoice();
            ASSERT_GT(styles.GetCount(), 1);
            const int last = styles.GetCount() - 1;
            ASSERT_NE(styles.GetCurSel(), last);
            styles.SetCurSel(last);
            // The style is the item's data, not its position in the list, and it is this value
            // that the setting is compared with.
            chosenStyle = static_cast<int>(styles.GetItemData(last));
            ::PostMessageW(active, WM_COMMAND, answer, 0);
        });
        Command(ID_CTR_GUIDELINE_COLOR);
        EXPECT_TRUE(script.AllRan());
        EXPECT_EQ(title, L"CTR Guideline Colour and Style");
        // The current measurement is ended for all views on Cancel too, so this happens whatever
        // the answer.
        EXPECT_EQ(TakeCalls(), Calls{"end all"});
        EXPECT_EQ(Settings::GetCTRGuidelineColor(), answer == IDOK ? RGB(200, 255, 0) : RGB(0, 255, 0));
        // If the chosen style were 2 as well, the check below could not tell a stored style from
        // an untouched one.
        ASSERT_NE(chosenStyle, 2);
        EXPECT_EQ(Settings::GetCTRGuidelineStyle(), answer == IDOK ? chosenStyle : 2);
        // The next run starts from the stored settings again.
        Settings::SetCTRGuidelineColor(RGB(0, 255, 0));
        Settings::SetCTRGuidelineStyle(2);
    }
}

// --- The label commands of every frame ---------------------------------------------------------------

TEST_F(MeasurementDisplay, TheFourLabelBackgroundsAreOneRadioGroupAndScalableTextsToggle)
{
    // The position in this array is the value stored for the background, so the order must match
    // the setting.
    const std::array<UINT, 4> backgrounds{ID_ANNOTATIONS_TEXT_BACKGROUND_SIMPLE,
                                          ID_ANNOTATIONS_TEXT_BACKGROUND_EXTENDED, ID_ANNOTATIONS_TEXT_BACKGROUND_SOLID,
                                          ID_ANNOTATIONS_TEXT_BACKGROUND_TRANSPARENT};
    framestest::NotificationRecorder<NotificationCode::MeasurementsChanged> changes;
    for (int chosen = 3; chosen >= 0; --chosen) {
        SCOPED_TRACE(chosen);
        Command(backgrounds[static_cast<std::size_t>(chosen)]);
        EXPECT_EQ(Settings::GetMeasurementTextBackroundType(), chosen);
        // All four marks are read after each choice, which shows that the new one is on and the
        // previous one has gone off.
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(State(backgrounds[static_cast<std::size_t>(other)]),
                      std::make_pair(true, other == chosen ? 1 : 0));
    }
    EXPECT_EQ(changes.received.size(), 4u);

    // The setting is the opposite of the command: a fixed font switched on means scalable texts
    // are unchecked.
    Settings::SetIsMeasurementFixedFontEnabled(true);
    EXPECT_EQ(State(ID_ANNOTATIONS_SCALABLE_TEXTS), std::make_pair(true, 0));
    Command(ID_ANNOTATIONS_SCALABLE_TEXTS);
    EXPECT_FALSE(Settings::GetIsMeasurementFixedFontEnabled());
    EXPECT_EQ(State(ID_ANNOTATIONS_SCALABLE_TEXTS), std::make_pair(true, 1));
    Command(ID_ANNOTATIONS_SCALABLE_TEXTS);
    EXPECT_TRUE(Settings::GetIsMeasurementFixedFontEnabled()) << "twice restores the setting";
    // Four background choices and two toggles make six. The setting written directly above added
    // none.
    EXPECT_EQ(changes.received.size(), 6u);
}

// --- Value units ---------------------------------------------------------------------------------------

TEST_F(MeasurementDisplay, TheFirstUnitsArePlainTheOthersSuvAndNoUnitsKeepsTheChoice)
{
    struct Case {
        UINT id;
        bool units;
        bool suv;
    };
    // From SUV on: "none" keeps SUV for the next time units come on.
    Settings::SetDisplayMsrValueUnits(true);
    Settings::SetValueUnitsSUV(true);
    // Each case builds on the one before. "None" switches units off and leaves SUV alone: it stays
    // true in the first case and false in the third. The first unit clears SUV, and the second and
    // the last set it.
    const Case cases[] = {
        {ID_NONE_VALUE_UNITS, false, true},    {ID_MSR_VALUE_UNITS_FIRST, true, false},
        {ID_NONE_VALUE_UNITS, false, false},   {ID_MSR_VALUE_UNITS_FIRST + 1, true, true},
        {ID_MSR_VALUE_UNITS_LAST, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Command(c.id);
        EXPECT_EQ(Settings::GetDisplayMsrValueUnits(), c.units);
        EXPECT_EQ(Settings::GetValueUnitsSUV(), c.suv);
        // The order is part of the check: the current measurement is ended first, and only then
        // are the linked values worked out again.
        EXPECT_EQ(TakeCalls(), (Calls{"end unless hit v1", "values again"}));
        EXPECT_EQ(State(ID_NONE_VALUE_UNITS), std::make_pair(true, c.units ? 0 : 1));
        EXPECT_EQ(State(c.id == ID_NONE_VALUE_UNITS ? ID_MSR_VALUE_UNITS_FIRST : c.id).first, true);
    }

    // A view that converts no values takes no units, and "none" shows unchecked there.
    Display().valueConversion = false;
    // The last case left units and SUV on. Plain units would clear SUV, so its staying true shows
    // that the command was refused.
    Command(ID_MSR_VALUE_UNITS_FIRST);
    EXPECT_TRUE(Settings::GetValueUnitsSUV());
    EXPECT_TRUE(TakeCalls().empty());
    Command(ID_NONE_VALUE_UNITS);
    EXPECT_TRUE(Settings::GetDisplayMsrValueUnits());
    // Still enabled, though the command just had no effect on the setting.
    EXPECT_EQ(State(ID_NONE_VALUE_UNITS), std::make_pair(true, 0));
}

TEST_F(MeasurementDisplay, TheUnitsMakeEveryOpenImageChooseItsConversionAgainAndAreAnnouncedOnce)
{
    // The open studies belong to the application state, which is shared between tests, so the test
    // starts and ends with none open.
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    studytest::StudyCloser closer;
    const std::string root = studytest::kRoot + "134.";
    std::vector<utility::intrusive_ptr<odm::Image>> images;
    // Study 1 gets one series and study 2 gets two, each of two images: (1 + 2) * 2 = 6. This way
    // a walk that stops at the first study, series or image is noticed.
    for (int s = 1; s <= 2; ++s) {
        const std::string studyUid = root + std::to_string(s);
        const auto study =
            closer.Keep(Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(studyUid), false));
        ASSERT_TRUE(study);
        for (int n = 1; n <= s; ++n) {
            const auto series = studytest::SampleStore::MakeSeries(study, studyUid + "." + std::to_string(n), n);
            for (const auto& slice : seriesstandin::MakeAxialStack(studyUid + "." + std::to_string(n), 2)) {
                // A negative result means the image was not added, and the counts below would then
                // be wrong.
                ASSERT_GE(series->AddImage(seriesstandin::AsImage(slice), false), 0);
                images.push_back(seriesstandin::AsImage(slice));
            }
        }
    }
    ASSERT_EQ(images.size(), 6u) << "three series of two images in two studies";
    // An SUV factor of 2 shows 10 as 20 while SUV is chosen.
    const auto shownAs = [](const utility::intrusive_ptr<odm::Image>& image) {
        // The converter is read under the image's lock, which is released before the next image is
        // looked at.
        std::lock_guard guard(image->GetLock());
        return image->GetSuvConverter().ToSuv(10.0);
    };
    Settings::SetDisplayMsrValueUnits(true);
    Settings::SetValueUnitsSUV(true);
    for (const auto& image : images) {
        image->SetSuvFactor(2.0, false);
        // Confirms the starting point, 10 * 2 = 20, so that a later 10 can only come from the
        // command.
        ASSERT_EQ(shownAs(image), 20.0);
    }

    // Made after the settings are prepared, so it hears only what the two commands announce.
    framestest::NotificationRecorder<NotificationCode::MeasurementUnitsChanged> announced;
    Command(ID_MSR_VALUE_UNITS_FIRST);
    int plain = 0;
    for (const auto& image : images)
        plain += shownAs(image) == 10.0 ? 1 : 0;
    EXPECT_EQ(plain, 6) << "every image of every open series chose plain units";
    // One announcement for the whole change, not one for each of the six images.
    EXPECT_EQ(announced.received.size(), 1u);

    // Back to SUV: the factor set on each image has survived the plain units, so 10 shows as 20
    // again.
    Command(ID_MSR_VALUE_UNITS_FIRST + 1);
    int suv = 0;
    for (const auto& image : images)
        suv += shownAs(image) == 20.0 ? 1 : 0;
    EXPECT_EQ(suv, 6);
    EXPECT_EQ(announced.received.size(), 2u);
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
}

// --- Measurement visibility -----------------------------------------------------------------------------

TEST_F(MeasurementDisplay, ShowAndHideBothToggleTheVisibilityAndAnnounceTheNewState)
{
    // Set directly, before the recorder exists, so the starting state is known and adds nothing to
    // the announcements.
    Settings::SetMeasurementsVisibile(true, &*frame, Settings::TouchMode::AsMainFrame);
    framestest::NotificationRecorder<NotificationCode::ViewOptionChanged> options;
    // The two commands carry opposite marks for one setting, and both stay enabled in either
    // state.
    EXPECT_EQ(State(ID_SHOW_MSR_ANNOT), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_HIDE_MSR_ANNOT), std::make_pair(true, 0));
    Command(ID_HIDE_MSR_ANNOT);
    EXPECT_FALSE(Settings::GetMeasurementsVisibile(&*frame, Settings::TouchMode::AsMainFrame));
    EXPECT_EQ(State(ID_SHOW_MSR_ANNOT), std::make_pair(true, 0));
    EXPECT_EQ(State(ID_HIDE_MSR_ANNOT), std::make_pair(true, 1));
    // Hiding while hidden shows them again.
    Command(ID_HIDE_MSR_ANNOT);
    EXPECT_TRUE(Settings::GetMeasurementsVisibile(&*frame, Settings::TouchMode::AsMainFrame));
    // The measurements are visible at this point, so "show" hides them: the handler flips the
    // setting and does not look at which of the two was chosen.
    Command(ID_SHOW_MSR_ANNOT);
    EXPECT_FALSE(Settings::GetMeasurementsVisibile(&*frame, Settings::TouchMode::AsMainFrame));
    // The second value is the new visibility: hidden, shown, hidden gives 0, 1, 0, one
    // announcement for each command.
    EXPECT_EQ(options.received,
              (std::vector<std::pair<UINT_PTR, UINT_PTR>>{
                  {ID_MEASUREMENTS_CHANGED, 0}, {ID_MEASUREMENTS_CHANGED, 1}, {ID_MEASUREMENTS_CHANGED, 0}}));
}

}
