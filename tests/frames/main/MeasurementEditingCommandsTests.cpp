// The main frame's measurement clearing and editing commands over a fake measurement manager
// that holds a container of fake measurements: the questions each command asks, what it clears
// or changes, and the update rules; with the delete question stored in the profile.
#include "app/core/OpenStudies.h"
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/SectionViews.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/SettingsCache.h"
#include "studies/StudiesContainer_C.h"
#include "tests/WindowClassOnce.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/ui/dialogs/StoredSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace msrediting_tests {

using namespace viewfakes;
using viewfakes::FakePane;
using viewfakes::FakeWorkingArea;
using viewfakes::Measurement;
using viewfakes::View;

using Calls = std::vector<std::string>;

// What the fake manager holds, and every call made of it in order.
struct EditingWorld {
    // Plain pointers to the fixture's own measurements, which the world does not own. The clearing
    // fakes record their call and leave this list as it is, so a test can send the same command
    // again and still find the measurements there.
    std::vector<Measurement*> stored;
    Measurement* active = nullptr;
    const View* activeOwner = nullptr; // the view whose number the manager keeps with `active`
    // A measurement without an entry here lies on no view. HasViewMeasurements reads this map and
    // not stored, so a test that changes stored must bring the map into line itself.
    std::map<const Measurement*, const View*> lyingOn;
    std::set<const Measurement*> ownCalibration;
    std::map<const View*, SeriesPtr> sectionSources; // the section views and their series
    Calls calls;
    std::vector<std::unique_ptr<CWnd>> lists;
    int listsMade = 0;
    // Written by RecordingEditingBox while a question is up, and only if there is an active
    // measurement. A test that reads it has to set it back to false beforehand.
    bool heldWhileAsked = false;
    std::function<void()> meanwhile; // what happens while a question or the calibration dialog is up
};

// The fakes are handed over to the services and the box replacement is a bare function that can
// carry no state, so all of them meet in this one static object. SetUp assigns a fresh world,
// which keeps one test's records out of the next.
EditingWorld& Editing()
{
    static EditingWorld world;
    return world;
}

// Only the address matters: it gives the container reference something to point at. AnyOf ignores
// the container it is given and walks Editing().stored.
int g_containerToken = 0;

// Calls that change something are recorded as short texts, so one comparison checks the call, its
// target and its place in the order. Queries are answered from the world and leave no record.
class EditingManager final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override { return As<CMeasurementManager>(&TheWorld().managerToken); }
    MeasurementContainer* GetMeasurementContainer(CMeasurementManager&) override
    {
        return As<MeasurementContainer>(&g_containerToken);
    }
    // Both conditions must hold for the same measurement. With m2 locked and a filter that accepts
    // only m1, the answer is false although one measurement passes the filter and another the
    // predicate. An empty store also gives false.
    bool AnyOf(MeasurementContainer&, const MeasurementPredicate& filter,
               const MeasurementPredicate& predicate) override
    {
        for (Measurement* m : Editing().stored) {
            if (filter(*As<CMeasurement>(m)) && predicate(*As<CMeasurement>(m)))
                return true;
        }
        return false;
    }
    bool IsLocked(CMeasurement& m) override { return As<Measurement>(&m)->locked; }
    // Null unless the asked view is the one stored as owner, so a measurement active on v2 stays
    // unseen through v1. It goes out through HoldMeasurement, which lets the tests read from holds
    // whether the frame still keeps it.
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView& view) override
    {
        Measurement* active = Editing().active;
        if (active == nullptr || Editing().activeOwner != As<View>(&view))
            return nullptr;
        return HoldMeasurement(active);
    }
    void ClearViewMeasurements(CMeasurementManager&, IFrameView& view) override
    {
        Editing().calls.push_back("clear view " + NameOf(view));
    }
    void ClearSeriesMeasurements(CMeasurementManager&, const SeriesPtr& series) override
    {
        Editing().calls.push_back("clear series " + series->GetSeriesUID());
    }
    void ClearStudyMeasurements(CMeasurementManager&, const SeriesPtr& series) override
    {
        // The study is named by the series that was passed in, so with v1 active the record ends
        // in the UID of A1 and not in that of study A.
        Editing().calls.push_back("clear study of " + series->GetSeriesUID());
    }
    void ClearAllMeasurements(CMeasurementManager&) override { Editing().calls.emplace_back("clear all"); }
    bool HasViewMeasurements(CMeasurementManager&, IFrameView& view) override
    {
        for (const auto& [m, on] : Editing().lyingOn) {
            if (on == As<View>(&view))
                return true;
        }
        return false;
    }
    bool HasSeriesMeasurements(CMeasurementManager&, const SeriesPtr& series) override
    {
        for (const Measurement* m : Editing().stored) {
            if (m->groupSeries == series)
                return true;
        }
        return false;
    }
    bool HasStudyMeasurements(CMeasurementManager&, const SeriesPtr& series) override
    {
        for (const Measurement* m : Editing().stored) {
            // The two sides hold different pointer types, so the measurement's study is converted
            // to its IStudy base before the addresses are compared. A measurement with no study
            // matches nothing.
            if (m->study && static_cast<odm::IStudy*>(m->study.get()) == series->GetStudy().get())
                return true;
        }
        return false;
    }
    std::size_t GetMeasurementCount(CMeasurementManager&) override { return Editing().stored.size(); }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView* view) override
    {
        // A null view stands for ending the current measurement everywhere and is recorded as "end
        // all"; otherwise the record names the view.
        Editing().calls.push_back(view == nullptr ? "end all" : "end " + NameOf(*view));
    }
    void DeleteMeasurement(CMeasurementManager&, CMeasurement& m) override
    {
        // If the caller has already let go of the measurement, the text becomes "delete unheld",
        // and the comparison in the deleting test fails on it.
        Editing().calls.emplace_back(As<Measurement>(&m)->holds > 0 ? "delete" : "delete unheld");
    }
    bool ToggleActiveLock(CMeasurementManager&, IFrameView& view) override
    {
        Measurement* active = Editing().active;
        // The same ownership condition as in GetActiveMeasurementOf. On false nothing is toggled
        // and nothing recorded.
        if (active == nullptr || Editing().activeOwner != As<View>(&view))
            return false;
        active->locked = !active->locked;
        // Written after the flip, so the text names the new state: an unlocked measurement yields
        // "lock".
        Editing().calls.push_back(active->locked ? "lock" : "unlock");
        return true;
    }
    void ApplyCalibration(CMeasurementManager&, IFrameView& view, bool wholeSeries) override
    {
        Editing().calls.push_back("calibrate " + NameOf(view) + (wholeSeries ? " series" : " image"));
    }
    void UnlockAll(CMeasurementManager&) override { Editing().calls.emplace_back("unlock all"); }
    void ResetToolForView(CMeasurementManager&, IFrameView& view) override
    {
        Editing().calls.push_back("reset tool " + NameOf(view));
    }
    void RunCalibrationDialog() override
    {
        // Recorded before meanwhile runs, so whatever the test changes there takes effect with the
        // dialog already up and before the frame goes on to reset the tool.
        Editing().calls.emplace_back("calibration dialog");
        if (Editing().meanwhile)
            Editing().meanwhile();
    }
    // A visible top-level window stands for the list.
    CWnd* CreateMeasurementsList(CGenericFrameWnd&, UINT) override
    {
        ++Editing().listsMade;
        // The world keeps ownership and the frame gets a bare pointer, which stays valid until the
        // world is reset. listsMade counts creations, so a test can tell a reused list from a new
        // one.
        auto list = std::make_unique<CWnd>();
        LPCWSTR windowClass = qvtest::WindowClassOnce(L"MeasurementEditingList", DefWindowProcW);
        // The style has no WS_VISIBLE, so the window starts hidden, and the visibility the list
        // test expects has to come from a later show.
        EXPECT_TRUE(list->CreateEx(0, windowClass, L"Measurements", WS_POPUP, CRect{10, 10, 200, 200}, nullptr, 0));
        Editing().lists.push_back(std::move(list));
        return Editing().lists.back().get();
    }
    void DestroyMeasurementsList(CWnd* list) override
    {
        // Only the window goes; the CWnd object remains in Editing().lists, so the pointer itself
        // does not dangle. Null is accepted and ignored.
        if (list != nullptr)
            list->DestroyWindow();
    }
};

class EditingObjects final : public MeasurementObjectStandIn {
public:
    int GetGroupCount(CMeasurement& m) override { return As<Measurement>(&m)->groups; }
    SeriesPtr GetGroupSeries(CMeasurement& m, int) override { return As<Measurement>(&m)->groupSeries; }
    utility::intrusive_ptr<Study_C> GetStudy(CMeasurement& m) override { return As<Measurement>(&m)->study; }
    bool HasOwnCalibration(CMeasurement& m) override { return Editing().ownCalibration.count(As<Measurement>(&m)) > 0; }
    bool HasPointsOnView(CMeasurement& m, IFrameView& view) override
    {
        const auto found = Editing().lyingOn.find(As<Measurement>(&m));
        return found != Editing().lyingOn.end() && found->second == As<View>(&view);
    }
};

// A view whose label editor opening the editing record keeps.
class EditingView final : public View {
public:
    void EditMeasurementLabel() override { Editing().calls.push_back("edit label " + name); }
};

// Being a section view is a matter of having an entry in sectionSources. A test turns a view into
// one by adding its series there, and back by clearing the map.
class EditingSectionViews final : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        return Editing().sectionSources.count(As<View>(&view)) > 0 ? As<CSectionView>(&view) : nullptr;
    }
    odm::SeriesSubset GetSectionSource(CSectionView& view) override
    {
        // Indexing adds an empty entry for an unknown view, which would make AsSectionView accept
        // it from then on. Ask for the source only of views that AsSectionView has returned.
        return odm::SeriesSubset(Editing().sectionSources[As<View>(&view)]);
    }
};

struct BoxAnswers {
    std::vector<std::pair<std::wstring, UINT>> shown; // text, style
    // Yes by default, so a test that never sets an answer sees its commands carried out even when
    // a question comes up.
    int answer = IDYES;
};

BoxAnswers& Boxes()
{
    static BoxAnswers boxes;
    return boxes;
}

// Takes the place of the real message box, so no test waits for a user. It records the text and
// style, notes whether the active measurement is held at that moment, runs meanwhile, and only
// then reads the answer to return.
int RecordingEditingBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    Boxes().shown.emplace_back(text, style);
    if (Editing().active != nullptr)
        Editing().heldWhileAsked = Editing().active->holds > 0;
    if (Editing().meanwhile)
        Editing().meanwhile();
    return Boxes().answer;
}

using framestest::StateOpenStudies;

// The main frame (no window) with one pane of two image views v1 and v2 (v1 active, showing
// series A1 of study A) over the fakes; studies A (series A1, A2) and B (series B1) are open.
// The stored measurements: m1 on v1 in A1, m2 in A2, m3 in B1.
class MeasurementEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dropping the global state first means the studies opened below start from an empty set,
        // whatever ran before.
        Global_C::Destroy();
        Editing() = EditingWorld{};
        Boxes() = BoxAnswers{};
        SetMeasurementManagerServices(std::make_unique<EditingManager>());
        SetMeasurementObjectServices(std::make_unique<EditingObjects>());
        SetSectionViewServices(std::make_unique<EditingSectionViews>());
        platform::RegisterMessageBoxReplacement(&RecordingEditingBox);
        RegisterOpenStudies(&m_openStudies);

        studyA = Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(kStudyA), false);
        studyB = Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(kStudyB), false);
        ASSERT_TRUE(studyA && studyB);
        a1 = studytest::SampleStore::MakeSeries(studyA, kStudyA + ".1");
        a2 = studytest::SampleStore::MakeSeries(studyA, kStudyA + ".2");
        b1 = studytest::SampleStore::MakeSeries(studyB, kStudyB + ".1");
        // m1 and m2 share study A but not a series, and m3 lies in study B. Image, series and
        // study scope therefore each have a measurement inside and another outside.
        Place(m1, a1, studyA);
        Place(m2, a2, studyA);
        Place(m3, b1, studyB);
        Editing().stored = {&m1, &m2, &m3};
        Editing().lyingOn[&m1] = &v1;

        ArrangeOnePaneOfTwoViews(area, pane, v1, v2);
        Show(v1, a1);
        // The frame is made last, when the fakes, the open studies and the pane's arrangement are
        // in place. The views can then be pointed at it, since the optional holds it at a fixed
        // address.
        frame.emplace();
        v1.frame = v2.frame = &*frame;
    }
    void TearDown() override
    {
        // The frame goes first, while the services, the open studies and the box replacement it
        // may still use are in place. The settings cache is emptied at the end, so the next test
        // does not read a question stored by this one.
        frame.reset();
        RegisterOpenStudies(nullptr);
        platform::RemoveMessageBoxReplacement();
        SetSectionViewServices(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        Settings::ResetCache();
    }

    static void Place(Measurement& m, const SeriesPtr& series, const studytest::StudyPtr& study)
    {
        m.groupSeries = series;
        m.study = study;
    }
    // The delete question as the profile stores it, read afresh.
    static void StoreAskQuestion(int value, std::optional<uitest::StoredSetting>& stored)
    {
        stored.reset();
        stored.emplace(L"AskDeleteAnnotations", value);
        ASSERT_TRUE(stored->Written());
        // The cache may still hold the previous value, so it is dropped once the new one is
        // written; the next read then comes from the profile.
        Settings::ResetCache();
    }
    void MakeActive(Measurement* m, const View* owner)
    {
        Editing().active = m;
        Editing().activeOwner = owner;
    }

    // The manager's call each clearing command makes with v1 active.
    std::string ClearingCallOf(UINT id) const
    {
        // Valid only while v1 shows A1, as SetUp arranges. The default branch stands for
        // ID_CLEAR_ALL_MEASUREMENTS, the one remaining clearing command.
        switch (id) {
        case ID_CLEAR_MEASUREMENTS_IMAGE:
            return "clear view v1";
        case ID_CLEAR_MEASUREMENTS_SERIE:
            return "clear series " + a1->GetSeriesUID();
        case ID_CLEAR_MEASUREMENTS_STUDY:
            return "clear study of " + a1->GetSeriesUID();
        default:
            return "clear all";
        }
    }
    // Goes straight to the frame's command routing, so no window or message loop is needed and the
    // handler has finished on return. The update rule is not consulted on the way, which lets
    // tests send a command that the rule would disable.
    void Command(UINT id) { frame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // The first value tells whether the command is enabled, the second is its check state, 1 for
    // checked.
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }
    // Taking the record also empties it, so each comparison covers just what happened since the
    // one before. A check that is skipped leaves its calls for the next.
    static Calls TakeCalls() { return std::exchange(Editing().calls, {}); }
    // The texts of the boxes shown since the last call, each with its style.
    static std::vector<std::pair<std::wstring, UINT>> TakeBoxes() { return std::exchange(Boxes().shown, {}); }
    static std::pair<std::wstring, UINT> Box(UINT textId, UINT icon)
    {
        return {LoadStringText(textId), MB_YESNO | icon};
    }

public:
    // The members from here on are public because kClearingCommands, outside the class, forms
    // pointers to m1, m2 and m3.
    inline static const std::string kStudyA = "1.2.826.0.1.3680043.10.543.131.1";
    inline static const std::string kStudyB = "1.2.826.0.1.3680043.10.543.131.2";
    FakeServices fakes;
    StateOpenStudies m_openStudies;
    studytest::StudyPtr studyA, studyB;
    SeriesPtr a1, a2, b1;
    Measurement m1, m2, m3;
    FakeWorkingArea area;
    FakePane pane;
    EditingView v1, v2;
    std::optional<CMainFrame> frame;
};

// The four clearing commands with their questions, and for the quiet rule a measurement within
// the scope of each and one outside it (null: every measurement is within).
struct ClearingCommand {
    const char* what;
    UINT id;
    UINT question;
    // A pointer to member and not to an object: the table exists once, while every test has its
    // own fixture and measurements. The test resolves it with this->*.
    Measurement MeasurementEditing::*inScope;
    Measurement MeasurementEditing::*outScope;
};

// The pairs follow the layout from SetUp with v1 showing A1. For the series m1 in A1 is inside and
// m2 in A2 outside; for the study m2 is inside, being in study A, and m3 in B is outside.
const ClearingCommand kClearingCommands[] = {
    {"image", ID_CLEAR_MEASUREMENTS_IMAGE, IDS_IF_DEL_ALL_ANNOTATS_IN_IMG, &MeasurementEditing::m1,
     &MeasurementEditing::m2},
    {"series", ID_CLEAR_MEASUREMENTS_SERIE, IDS_IF_DEL_ALL_ANNOTATS_IN_SERIES, &MeasurementEditing::m1,
     &MeasurementEditing::m2},
    {"study", ID_CLEAR_MEASUREMENTS_STUDY, IDS_IF_DEL_ALL_ANNOTATS_IN_STUDY, &MeasurementEditing::m2,
     &MeasurementEditing::m3},
    {"all", ID_CLEAR_ALL_MEASUREMENTS, IDS_IF_DELETE_ALL_ANNOTATIONS, &MeasurementEditing::m3, nullptr},
};

TEST_F(MeasurementEditing, WithTheQuestionOnEachClearingCommandAsksItsOwnQuestionAndNoKeepsEverything)
{
    std::optional<uitest::StoredSetting> ask;
    StoreAskQuestion(1, ask);
    for (const ClearingCommand& c : kClearingCommands) {
        SCOPED_TRACE(c.what);
        // Nothing is locked: the question comes all the same.
        for (const int answer : {IDNO, IDYES}) {
            Boxes().answer = answer;
            EXPECT_TRUE(State(c.id).first);
            Command(c.id);
            // Exactly one box with the command's own text is expected. Were the locked question
            // added to it or put in its place, the comparison would fail.
            EXPECT_EQ(TakeBoxes(), (std::vector{Box(c.question, MB_ICONINFORMATION)}));
            EXPECT_EQ(TakeCalls(), answer == IDYES ? Calls{ClearingCallOf(c.id)} : Calls{});
        }
    }
}

TEST_F(MeasurementEditing, WithTheQuestionOffOnlyALockedMeasurementOfTheScopeAsks)
{
    std::optional<uitest::StoredSetting> ask;
    StoreAskQuestion(0, ask);
    for (const ClearingCommand& c : kClearingCommands) {
        SCOPED_TRACE(c.what);
        // Looked up in this test's fixture. The row for clearing everything has no outside
        // measurement, which is why the middle step is guarded against null.
        Measurement& inScope = this->*c.inScope;
        // Nothing locked: cleared without a question.
        Command(c.id);
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_EQ(TakeCalls(), Calls{ClearingCallOf(c.id)});
        // Locked outside the scope only: still no question.
        if (c.outScope != nullptr) {
            (this->*c.outScope).locked = true;
            Command(c.id);
            EXPECT_TRUE(TakeBoxes().empty()) << "the locked measurement lies outside the scope";
            EXPECT_EQ(TakeCalls(), Calls{ClearingCallOf(c.id)});
        }
        // Locked within: the locked question, and only Yes clears.
        inScope.locked = true;
        // The outside measurement is still locked here, yet one box is expected and not two.
        for (const int answer : {IDNO, IDYES}) {
            Boxes().answer = answer;
            Command(c.id);
            EXPECT_EQ(TakeBoxes(), (std::vector{Box(IDS_DELETE_ANY_LOCKED_MSR, MB_ICONINFORMATION)}));
            EXPECT_EQ(TakeCalls(), answer == IDYES ? Calls{ClearingCallOf(c.id)} : Calls{});
        }
        // The next row starts from nothing locked. Without this, m1 left locked by the image row
        // would raise a question in the first step of the series row.
        for (Measurement* m : Editing().stored)
            m->locked = false;
        Boxes().answer = IDYES;
    }
}

TEST_F(MeasurementEditing, OnlyClearingAllBroadcastsTheMeasurementsChange)
{
    std::optional<uitest::StoredSetting> ask;
    StoreAskQuestion(0, ask);
    framestest::NotificationRecorder<NotificationCode::MeasurementsChanged> changes;
    for (const UINT id : {ID_CLEAR_MEASUREMENTS_IMAGE, ID_CLEAR_MEASUREMENTS_SERIE, ID_CLEAR_MEASUREMENTS_STUDY})
        Command(id);
    // Three calls prove that the commands really ran, so the empty list of broadcasts below is not
    // just the result of nothing having happened.
    EXPECT_EQ(TakeCalls().size(), 3u);
    EXPECT_TRUE(changes.received.empty()) << "the manager announces its own changes";
    Command(ID_CLEAR_ALL_MEASUREMENTS);
    EXPECT_EQ(TakeCalls(), Calls{"clear all"});
    EXPECT_EQ(changes.received.size(), 1u);
    // Answered No: nothing cleared, nothing announced.
    m1.locked = true;
    Boxes().answer = IDNO;
    Command(ID_CLEAR_ALL_MEASUREMENTS);
    EXPECT_TRUE(TakeCalls().empty());
    // The recorder keeps counting over the whole test, so still 1 means the refused command added
    // no broadcast to the earlier one.
    EXPECT_EQ(changes.received.size(), 1u);
}

TEST_F(MeasurementEditing, TheClearingRulesFollowTheScopeOfTheActiveView)
{
    struct Case {
        const char* what;
        int selected;     // the active cell, -1 none
        bool v1AsSection; // v1 a section view cut from A2 instead of an image view of A1
        std::vector<Measurement*> stored;
        bool image, series, study, all;
    };
    // In the second row v1 shows A1 while m2 is in A2 and m3 in B: image and series are off, but
    // m2 keeps the study on. In the last row v1 is cut from A2, so m2 counts for the series
    // although it lies on no view.
    const Case cases[] = {
        {"everything there", 0, false, {&m1, &m2, &m3}, true, true, true, true},
        {"none on the image", 0, false, {&m2, &m3}, false, false, true, true},
        {"another study only", 0, false, {&m3}, false, false, false, true},
        {"no measurement at all", 0, false, {}, false, false, false, false},
        {"a view showing nothing", 1, false, {&m1, &m2, &m3}, false, false, false, true},
        {"no active view", -1, false, {&m1, &m2, &m3}, false, false, false, true},
        {"a section view's source series", 0, true, {&m2}, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane.selected = c.selected;
        // The image view flag and the section source are switched together, so v1 is one kind of
        // view or the other in each row.
        v1.imageView = !c.v1AsSection;
        Editing().sectionSources.clear();
        if (c.v1AsSection)
            Editing().sectionSources[&v1] = a2;
        Editing().stored = c.stored;
        // Rebuilt for each row, because m1 left in the map would keep the image command enabled in
        // rows where it is not stored.
        Editing().lyingOn.clear();
        for (Measurement* m : c.stored) {
            if (m == &m1)
                Editing().lyingOn[m] = &v1;
        }
        EXPECT_EQ(State(ID_CLEAR_MEASUREMENTS_IMAGE).first, c.image);
        EXPECT_EQ(State(ID_CLEAR_MEASUREMENTS_SERIE).first, c.series);
        EXPECT_EQ(State(ID_CLEAR_MEASUREMENTS_STUDY).first, c.study);
        EXPECT_EQ(State(ID_CLEAR_ALL_MEASUREMENTS).first, c.all);
    }
    // Without open studies nothing is left to clear.
    pane.selected = 0;
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    // The last row left m2 in the store, so the measurement count is not zero and the command is
    // off because of the missing studies alone.
    EXPECT_FALSE(State(ID_CLEAR_ALL_MEASUREMENTS).first);
}

TEST_F(MeasurementEditing, AClearingCommandWithoutItsScopeClearsNothingAfterItsQuestion)
{
    std::optional<uitest::StoredSetting> ask;
    StoreAskQuestion(1, ask);
    // The update rules disable these commands in this state; sending them directly shows that the
    // handlers check the scope for themselves once the question is answered Yes.
    pane.selected = 1; // v2 shows nothing
    for (const UINT id : {ID_CLEAR_MEASUREMENTS_SERIE, ID_CLEAR_MEASUREMENTS_STUDY}) {
        Command(id);
        EXPECT_EQ(TakeBoxes().size(), 1u);
        EXPECT_TRUE(TakeCalls().empty());
    }
    pane.selected = -1;
    Command(ID_CLEAR_MEASUREMENTS_IMAGE);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_TRUE(TakeCalls().empty()) << "without an active view the image scope is empty";
}

TEST_F(MeasurementEditing, DeletingALockedMeasurementAsksAndAnUnlockedOneDoesNot)
{
    std::optional<uitest::StoredSetting> ask;
    StoreAskQuestion(1, ask);
    struct Case {
        const char* what;
        bool locked;
        int answer;
        bool asked;
        bool deleted;
    };
    // The unlocked row answers No on purpose: the deletion goes through, so no answer was asked
    // for. The stored delete question is on throughout and has no effect on this command.
    const Case cases[] = {
        {"unlocked", false, IDNO, false, true},
        {"locked, yes", true, IDYES, true, true},
        {"locked, no", true, IDNO, true, false},
    };
    MakeActive(&m1, &v1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m1.locked = c.locked;
        Boxes().answer = c.answer;
        v1.invalidations = 0;
        Editing().heldWhileAsked = false;
        EXPECT_TRUE(State(ID_MEASUREMENT_DELETE).first);
        Command(ID_MEASUREMENT_DELETE);
        if (c.asked) {
            EXPECT_EQ(TakeBoxes(), (std::vector{Box(IDS_DELETE_LOCK_MSR, MB_ICONWARNING)}));
            EXPECT_TRUE(Editing().heldWhileAsked) << "the measurement is held across the question";
        } else {
            EXPECT_TRUE(TakeBoxes().empty());
        }
        // The current measurement is ended even when the user says No; only the deletion and the
        // redraw depend on the answer.
        EXPECT_EQ(TakeCalls(), c.deleted ? (Calls{"end all", "delete"}) : Calls{"end all"});
        EXPECT_EQ(v1.invalidations, c.deleted ? 1 : 0);
        // Back at zero, the count shows that the hold taken for the question was released on each
        // of the paths.
        EXPECT_EQ(m1.holds, 0);
    }
}

TEST_F(MeasurementEditing, TheActiveMeasurementIsTheActiveViewsOrItsHostsOnly)
{
    MakeActive(&m1, &v2);
    EXPECT_FALSE(State(ID_MEASUREMENT_DELETE).first) << "it belongs to another view";
    Command(ID_MEASUREMENT_DELETE);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(frame->GetActiveMeasurement(), nullptr);

    // The magnifier in v1 draws the measurements of its host v2.
    v1.host = &v2;
    // The active view is still v1, which owns no active measurement. Through its host the frame
    // finds the one that v2 owns, and the command becomes enabled.
    EXPECT_TRUE(State(ID_MEASUREMENT_DELETE).first);
    m1.locked = true;
    EXPECT_TRUE(frame->IsActiveMeasurementLocked());
    v1.host = nullptr;
    EXPECT_FALSE(frame->IsActiveMeasurementLocked());

    pane.selected = -1;
    MakeActive(&m1, &v1);
    EXPECT_EQ(frame->GetActiveMeasurement(), nullptr) << "without an active view there is none";
    EXPECT_FALSE(State(ID_MEASUREMENT_DELETE).first);
}

TEST_F(MeasurementEditing, LockingTogglesTheActiveMeasurementAndIsCheckedOnlyWhileItIsLocked)
{
    EXPECT_EQ(State(ID_MEASUREMENT_LOCK), std::make_pair(true, 0)) << "enabled without an active measurement";
    Command(ID_MEASUREMENT_LOCK);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(v1.invalidations, 0);

    MakeActive(&m1, &v1);
    EXPECT_EQ(State(ID_MEASUREMENT_LOCK), std::make_pair(true, 0));
    Command(ID_MEASUREMENT_LOCK);
    // The lock is toggled first and the current measurement ended after it. Without an active
    // measurement, as above, neither call is made.
    EXPECT_EQ(TakeCalls(), (Calls{"lock", "end all"}));
    EXPECT_EQ(v1.invalidations, 1);
    EXPECT_EQ(State(ID_MEASUREMENT_LOCK), std::make_pair(true, 1));
    Command(ID_MEASUREMENT_LOCK);
    EXPECT_EQ(TakeCalls(), (Calls{"unlock", "end all"}));
    EXPECT_EQ(State(ID_MEASUREMENT_LOCK), std::make_pair(true, 0));
}

TEST_F(MeasurementEditing, TheLabelIsEditableUnlessTheActiveMeasurementIsLocked)
{
    EXPECT_TRUE(State(ID_MEASUREMENT_EDIT_ANNOTATION).first) << "enabled without an active measurement";
    Command(ID_MEASUREMENT_EDIT_ANNOTATION);
    EXPECT_TRUE(TakeCalls().empty()) << "and then does nothing";
    MakeActive(&m1, &v1);
    Command(ID_MEASUREMENT_EDIT_ANNOTATION);
    EXPECT_EQ(TakeCalls(), Calls{"edit label v1"});
    m1.locked = true;
    EXPECT_FALSE(State(ID_MEASUREMENT_EDIT_ANNOTATION).first);
}

TEST_F(MeasurementEditing, ACalibrationIsAppliedToTheSeriesOnlyFromAMeasurementCarryingOne)
{
    MakeActive(&m1, &v1);
    EXPECT_FALSE(State(ID_MSR_APPLY_TO_SERIES).first);
    // Sent although the rule has it disabled: the handler, too, must do nothing for a measurement
    // without its own calibration.
    Command(ID_MSR_APPLY_TO_SERIES);
    EXPECT_TRUE(TakeCalls().empty());
    Editing().ownCalibration.insert(&m1);
    EXPECT_TRUE(State(ID_MSR_APPLY_TO_SERIES).first);
    Command(ID_MSR_APPLY_TO_SERIES);
    EXPECT_EQ(TakeCalls(), (Calls{"calibrate v1 series", "end all"}));
    MakeActive(nullptr, nullptr);
    EXPECT_FALSE(State(ID_MSR_APPLY_TO_SERIES).first);
}

TEST_F(MeasurementEditing, UnlockingAllAndTheListNeedAnOpenStudy)
{
    EXPECT_TRUE(State(ID_ANNOTATIONS_UNLOCKALL).first);
    EXPECT_TRUE(State(ID_MEASUREMENTS_LIST).first);
    Command(ID_ANNOTATIONS_UNLOCKALL);
    EXPECT_EQ(TakeCalls(), Calls{"unlock all"});
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    // The three measurements are still stored, so both rules depend on the open studies and not on
    // whether there is anything to unlock or list.
    EXPECT_FALSE(State(ID_ANNOTATIONS_UNLOCKALL).first);
    EXPECT_FALSE(State(ID_MEASUREMENTS_LIST).first);
}

TEST_F(MeasurementEditing, TheListCommandActivatesAVisibleListInsteadOfMakingAnother)
{
    Command(ID_MEASUREMENTS_LIST);
    ASSERT_EQ(Editing().listsMade, 1);
    CWnd* list = frame->GetMeasurementsList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsWindowVisible());

    ::SetActiveWindow(nullptr);
    // Made after the first opening, so that broadcast is not counted and the recorder covers only
    // the later commands.
    framestest::NotificationRecorder<NotificationCode::SingleDialogOpened> opened;
    Command(ID_MEASUREMENTS_LIST);
    EXPECT_EQ(Editing().listsMade, 1);
    EXPECT_EQ(frame->GetMeasurementsList(), list);
    EXPECT_EQ(::GetActiveWindow(), list->GetSafeHwnd()) << "activated";
    EXPECT_TRUE(opened.received.empty()) << "not opened again, so no other frame is asked to close its list";

    // A hidden list is shown again, still the same one.
    list->ShowWindow(SW_HIDE);
    Command(ID_MEASUREMENTS_LIST);
    EXPECT_EQ(Editing().listsMade, 1);
    EXPECT_TRUE(list->IsWindowVisible());
    // Showing the hidden list counts as opening it and sends the broadcast once, unlike merely
    // activating a visible one.
    EXPECT_EQ(opened.received.size(), 1u);
    frame->ShowMeasurementsList(false);
}

TEST_F(MeasurementEditing, DefiningACalibrationAsksOnACalibratedImageAndAlwaysResetsTheTool)
{
    struct Case {
        const char* what;
        double spacing;
        bool byUser;
        bool imageView;
        int answer;
        bool asked;
        bool dialog;
    };
    // A spacing of 0.5 counts as calibrated, while 0 and the negative -1.2 do not, unless the user
    // calibrated the image. Rows that expect no question answer No, so the dialog appearing shows
    // that none was put.
    const Case cases[] = {
        {"uncalibrated", 0, false, true, IDNO, false, true},
        {"by its spacing, no", 0.5, false, true, IDNO, true, false},
        {"by its spacing, yes", 0.5, false, true, IDYES, true, true},
        {"by the user, no", 0, true, true, IDNO, true, false},
        {"an aspect ratio only", -1.2, false, true, IDNO, false, true},
        {"not an image view", 0.5, false, false, IDNO, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v1.image->SetPixelSpacing(c.spacing, c.spacing);
        v1.image->SetCalibratedByUser(c.byUser);
        v1.imageView = c.imageView;
        Boxes().answer = c.answer;
        EXPECT_TRUE(State(ID_MSR_DEFINE_CALLIBRATION).first);
        Command(ID_MSR_DEFINE_CALLIBRATION);
        // The expected style is MB_YESNO alone, without the icon that the questions about deleting
        // carry.
        if (c.asked)
            EXPECT_EQ(TakeBoxes(), (std::vector{std::make_pair(LoadStringText(IDS_SLICE_IS_CALIBRATED_IF_PROCEED),
                                                               static_cast<UINT>(MB_YESNO))}));
        else
            EXPECT_TRUE(TakeBoxes().empty());
        // Resetting the tool comes last and does not depend on the answer: with spacing 0.5 and No
        // it is the only call.
        EXPECT_EQ(TakeCalls(), c.dialog ? (Calls{"calibration dialog", "reset tool v1"}) : Calls{"reset tool v1"});
    }
}

TEST_F(MeasurementEditing, AViewThatStopsBeingActiveWhileTheUserIsAskedIsNotActedOn)
{
    std::optional<uitest::StoredSetting> ask;
    StoreAskQuestion(1, ask);
    v1.image->SetPixelSpacing(0, 0); // no calibration question: the dialog runs at once
    struct Case {
        const char* what;
        UINT id;
        int activeAfter; // the active cell once the question or the dialog is answered, -1 none
        Calls calls;
    };
    // In the second row v1 is active when the question appears, v2 when it is answered; despite
    // the Yes neither view is cleared. After the calibration dialog the tool is reset for
    // whichever view is active by then, so v2 in the fourth row and none in the last.
    const Case cases[] = {
        {"clearing, still active", ID_CLEAR_MEASUREMENTS_IMAGE, 0, {"clear view v1"}},
        {"clearing, another view active", ID_CLEAR_MEASUREMENTS_IMAGE, 1, {}},
        {"clearing, no view left", ID_CLEAR_MEASUREMENTS_IMAGE, -1, {}},
        {"calibration, another view active", ID_MSR_DEFINE_CALLIBRATION, 1, {"calibration dialog", "reset tool v2"}},
        {"calibration, no view left", ID_MSR_DEFINE_CALLIBRATION, -1, {"calibration dialog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane.selected = 0;
        // Called by the box replacement for the clearing rows and by the fake dialog for the
        // calibration rows. It refers to the current row, so it may run only within this turn of
        // the loop; each turn installs its own.
        Editing().meanwhile = [this, &c] { pane.selected = c.activeAfter; };
        Command(c.id);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

}
