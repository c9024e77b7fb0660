// The main frame's hanging protocols: the studies a protocol is chosen for, stepping through the
// user protocols from the recent protocol the local study store keeps for the primary study, and
// applying one protocol (monitor configuration, its question, scope, notifications, the recent
// protocol written back), the question asked while the frame keeps serving calls of other
// threads.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "studies/StudiesContainer_C.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/WindowClassOnce.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/main/FiledSampleObject.h"
#include "tests/frames/main/HangingProtocolFakes.h"
#include "tests/platform/mfc/ProbeDialog.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hanging_protocol_step_tests {

using framestest::As;
using protocolfakes::OpenSampleStudy;
using protocolfakes::Protocol;
using protocolfakes::TheWorld;
using StudyPtr = CGenericFrameWnd::StudyPtr;

constexpr DWORD kCaptionStyle = 0x00C00000; // WS_CAPTION

using protocolfakes::AnsweringBox;
using protocolfakes::Boxes;
using protocolfakes::TheBoxes;

// Records the active-view and scope notifications in the order they arrive.
class ScopeAndViewRecorder final : public CNotificationTarget {
public:
    // Registration lasts exactly as long as the object, so a test declares the recorder just
    // before the call it watches; whatever was notified earlier is not in the list.
    ScopeAndViewRecorder() { NotificationManagerHolder::Get().Register(*this); }
    ~ScopeAndViewRecorder() override { NotificationManagerHolder::Get().Unregister(*this); }
    // A copy would not be registered itself, yet its destructor would unregister it, so copying is
    // ruled out.
    ScopeAndViewRecorder(const ScopeAndViewRecorder&) = delete;
    ScopeAndViewRecorder& operator=(const ScopeAndViewRecorder&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        // The end marker has to stay the last entry. The table and the map are static, so all
        // recorders share them and the map is built on the first call; its link to the root map
        // makes it an extension of the base target's map.
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ScopeAndViewRecorder::OnActiveView>(NotificationCode::ActiveViewChanged),
            NotificationEntry<&ScopeAndViewRecorder::OnScope>(NotificationCode::ScopeChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    // Holds 3 for a change of the active view and 13 for a change of scope, one entry per
    // notification and repeats kept.
    std::vector<int> codes;

private:
    INT_PTR OnActiveView(UINT_PTR, UINT_PTR) { return Record(3); }
    INT_PTR OnScope(UINT_PTR, UINT_PTR) { return Record(13); }
    // Also among the fakes' calls, so that the order against the scope changes shows.
    INT_PTR Record(int code)
    {
        codes.push_back(code);
        TheWorld().calls.push_back("notify " + std::to_string(code));
        return 1;
    }
};

// --- Without a window: a real local store, fake protocols -----------------------------------------

class HangingProtocolStep : public ::testing::Test {
protected:
    // An ASSERT that fails in here ends SetUp and skips the test body, but TearDown still runs.
    // The members built here are therefore optionals, which can be reset even when they were never
    // filled.
    void SetUp() override
    {
        m_folder = apptest::UseFreshUserFolders("protocols");
        ASSERT_FALSE(m_folder.empty());
        // The old instance goes before the fakes are installed, so the Instance() call after them
        // creates a new one with the fakes already in place. Installing them later would leave the
        // frame working with an instance made without them.
        Global_C::Destroy();
        m_fakes.emplace();
        ASSERT_NE(Global_C::Instance().GetHangingProtocols(), nullptr);
        int status = 0;
        ASSERT_TRUE(Global_C::Instance().GetLocalStudies()->Open(&status)) << status;
        TheBoxes() = Boxes{};
        platform::RegisterMessageBoxReplacement(&AnsweringBox);
        m_frame.emplace();
        // The world keeps pointers to the fixture's own protocols, in the order P1 to P5 that the
        // walk follows. A test can thus change a flag on a member and the next step sees it
        // without registering anything again.
        for (Protocol& protocol : m_protocols)
            TheWorld().protocols.push_back(&protocol);
    }
    void TearDown() override
    {
        // Takes down in the reverse of the order of use: the frame first, while the studies, the
        // global instance and the fakes it may still reach exist, then the open studies, the
        // instance, and the fakes last.
        m_frame.reset();
        platform::RemoveMessageBoxReplacement();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        m_fakes.reset();
        apptest::LeaveUserFolders(m_folder);
    }

    // Returns a reference to the pointer the global instance hands out, so it must not be kept
    // beyond Global_C::Destroy().
    const utility::intrusive_ptr<LocalStudies::Studies>& Store() { return Global_C::Instance().GetLocalStudies(); }

    // A copy of pydicom's CT_small.dcm as a study of its own, filed in the store, and the study
    // opened with one series (without derived images). `day` is the study date's Julian day.
    StudyPtr OpenFiledStudy(const std::string& uid, const std::string& patientID = "P1", std::int32_t day = 2460000)
    {
        // Filing comes first because the store is where the recent protocol is kept. A failure
        // gives null, which the tests check with ASSERT before they use the study.
        if (!protocolfakes::FileSampleObject(m_folder, Store(), uid, uid + ".1.1", patientID))
            return nullptr;
        return OpenSampleStudy(uid, patientID, day, true);
    }

    // Turns a failed lookup into the word "none", which cannot be mistaken for a protocol UID, so
    // one comparison covers both outcomes.
    std::string RecentOf(const std::string& uid)
    {
        std::string protocol;
        return Store()->GetRecentHangingProtocol(uid, protocol) ? protocol : "none";
    }

    // Lists the protocols that were really applied, in order. A layout that was tried and refused
    // shows up in the world's calls but not here.
    static std::vector<std::string> Applied() { return protocolfakes::AppliedProtocols(); }

    std::filesystem::path m_folder;
    // Built in SetUp and not with the fixture, because the global instance has to be destroyed
    // first.
    std::optional<protocolfakes::InstalledFakes> m_fakes;
    std::optional<CMainFrame> m_frame;
    // P2 is switched off and P3 does not fit the studies.
    Protocol m_protocols[5] = {
        {"P1", "1.2.826.0.1.3680043.10.543.162.1"},
        {"P2", "1.2.826.0.1.3680043.10.543.162.2", false},
        {"P3", "1.2.826.0.1.3680043.10.543.162.3", true, false},
        {"P4", "1.2.826.0.1.3680043.10.543.162.4"},
        {"P5", "1.2.826.0.1.3680043.10.543.162.5"},
    };
};

// Each test appends its own suffix, and tests with several studies a further number, so that no
// two studies within a test share a UID.
const std::string kStudy = studytest::kRoot + "162.";

// The recent protocol is P5, the last of five, so the first step forwards wraps round to P1. That
// step writes P1 back, and the second step starts from it: P2 is off, P3 does not fit, P4 is
// applied.
TEST_F(HangingProtocolStep, ForwardsFromTheLastOfferedProtocolAppliesTheFirstThenTheNextThatFits)
{
    const StudyPtr study = OpenFiledStudy(kStudy + "1");
    ASSERT_TRUE(study);
    // Only a study filed in the store can keep a recent protocol, so the check that follows makes
    // sure the starting point was stored before the walk is judged.
    Store()->SetRecentHangingProtocol(study->GetStudyInstanceUID(), m_protocols[4].uid);
    ASSERT_EQ(RecentOf(study->GetStudyInstanceUID()), m_protocols[4].uid)
        << "the store keeps the filed study's protocol";

    EXPECT_TRUE(m_frame->StepHangingProtocol(false));
    EXPECT_EQ(RecentOf(study->GetStudyInstanceUID()), m_protocols[0].uid);
    EXPECT_TRUE(m_frame->StepHangingProtocol(false));
    EXPECT_EQ(RecentOf(study->GetStudyInstanceUID()), m_protocols[3].uid);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"P1", "P4"})) << "the switched-off and unfitting ones are skipped";
    EXPECT_EQ(m_frame->GetProtocolName(), "P4");
}

// Backwards from P1 the walk wraps to P5, which is made unfitting, and goes on to P4. Backwards
// from P4 it passes P3 and P2 and reaches P1. With no known starting point both directions begin
// at P1 itself, not at its neighbour.
TEST_F(HangingProtocolStep, TheWalkStartsAfterTheRecentProtocolOrAtTheFirst)
{
    m_protocols[4].applicable = false;
    struct Case {
        const char* what;
        std::string recent; // empty: none stored
        bool previous;
        const char* applied;
    };
    const Case cases[] = {
        {"backwards from the first: the last that fits", m_protocols[0].uid, true, "P4"},
        {"backwards from the fourth: the one before that fits", m_protocols[3].uid, true, "P1"},
        {"no recent protocol, forwards", "", false, "P1"},
        {"no recent protocol, backwards", "", true, "P1"},
        {"a recent protocol nobody offers, forwards", "1.2.826.0.1.3680043.10.543.162.99", false, "P1"},
        {"a recent protocol nobody offers, backwards", "1.2.826.0.1.3680043.10.543.162.99", true, "P1"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Studies of earlier cases have the same date and patient, so one left open could be taken
        // as the primary study and bring its own recent protocol along.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        TheWorld().calls.clear();
        // A new UID for each case keeps the cases apart in the store: every step writes the
        // applied protocol back, so a reused study would no longer count as having none stored.
        const StudyPtr study = OpenFiledStudy(kStudy + "2." + std::to_string(++number));
        ASSERT_TRUE(study);
        if (!c.recent.empty())
            Store()->SetRecentHangingProtocol(study->GetStudyInstanceUID(), c.recent);
        EXPECT_TRUE(m_frame->StepHangingProtocol(c.previous));
        EXPECT_EQ(Applied(), std::vector<std::string>{c.applied});
    }
}

// In a list of one, the step forwards and the step backwards both wrap round to the starting
// entry. The walk must therefore include the protocol it started from as its last candidate
// instead of stopping before it.
TEST_F(HangingProtocolStep, ASingleRecentProtocolIsAppliedAgainInBothDirections)
{
    TheWorld().protocols = {&m_protocols[0]};
    const StudyPtr study = OpenFiledStudy(kStudy + "3");
    ASSERT_TRUE(study);
    Store()->SetRecentHangingProtocol(study->GetStudyInstanceUID(), m_protocols[0].uid);
    EXPECT_TRUE(m_frame->StepHangingProtocol(false));
    EXPECT_TRUE(m_frame->StepHangingProtocol(true));
    EXPECT_EQ(Applied(), (std::vector<std::string>{"P1", "P1"}));
}

// Each case starts from a state in which a step would succeed and then spoils one condition, so a
// false result can be put down to that condition alone.
TEST_F(HangingProtocolStep, NothingIsSteppedWithoutAnEnabledProtocolAStudyWithSeriesOrAFittingProtocol)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"no user protocol", [] { TheWorld().userProtocols = false; }},
        {"none enabled",
         [this] {
             for (Protocol& protocol : m_protocols)
                 protocol.enabled = false;
         }},
        {"no open study with a series",
         [] {
             // This runs after the loop has opened a usable study, so that study has to be removed
             // before the one without series is opened.
             Global_C::Instance().GetOpenStudies().RemoveAllStudies();
             OpenSampleStudy(kStudy + "4.2", "P1", 2460000, false);
         }},
        {"none fits",
         [this] {
             for (Protocol& protocol : m_protocols)
                 protocol.applicable = false;
         }},
        {"no layout applies",
         [this] {
             for (Protocol& protocol : m_protocols)
                 protocol.layoutApplies = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switches on P2 and P3 as well, which the fixture starts as off and unfitting, and undoes
        // what the previous case changed.
        for (Protocol& protocol : m_protocols)
            protocol.enabled = protocol.applicable = protocol.layoutApplies = true;
        TheWorld().userProtocols = true;
        TheWorld().calls.clear();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        ASSERT_TRUE(OpenSampleStudy(kStudy + "4.1", "P1", 2460000, true));
        c.arrange();
        EXPECT_FALSE(m_frame->StepHangingProtocol(false));
        EXPECT_TRUE(Applied().empty());
        // The frame is shared by all the cases, so an empty name here also shows that none of the
        // earlier ones set it.
        EXPECT_EQ(m_frame->GetProtocolName(), "");
    }
}

// P1 fits but its layout refuses, P2 is off and P3 does not fit, so P4 is the next to be applied.
// Unlike an unfitting protocol, P1 gets as far as its layout being tried.
TEST_F(HangingProtocolStep, ALayoutThatDoesNotApplyLetsTheWalkGoOnToTheNextCandidate)
{
    m_protocols[0].layoutApplies = false;
    const StudyPtr study = OpenFiledStudy(kStudy + "5");
    ASSERT_TRUE(study);
    EXPECT_TRUE(m_frame->StepHangingProtocol(false));
    EXPECT_EQ(Applied(), std::vector<std::string>{"P4"});
    // Synchronisation is stopped before any layout is tried, so it is the first call even when the
    // first candidate fails.
    EXPECT_EQ(TheWorld().calls.front(), "stop synchronisation");
    // The failed candidate is tried once only; the walk does not come back to it.
    EXPECT_EQ(std::count(TheWorld().calls.begin(), TheWorld().calls.end(), "layout P1 own of P1"), 1);
    // The protocol that was applied is recorded, not the one that was merely tried, so the next
    // step continues from P4.
    EXPECT_EQ(RecentOf(study->GetStudyInstanceUID()), m_protocols[3].uid);
}

TEST_F(HangingProtocolStep, AnAppliedProtocolSetsTheSegmentScopeAroundTheLayoutAndIsRecordedForTheFirstStudy)
{
    protocolfakes::Pane pane;
    TheWorld().paneToSelect = &pane;
    // Any scope other than 0 will do here: the frame switches to 0 for the layout, and only a
    // different starting value shows that it is put back.
    TheWorld().scope = 2;
    // The protocol's second configuration is made for the monitors the layout needs.
    m_protocols[0].monitorSets = {3, 1};
    // The first study is ten days newer than the second, which makes it the primary one and puts
    // it at the front of the list.
    const StudyPtr first = OpenFiledStudy(kStudy + "6.1", "P1", 2460010);
    const StudyPtr second = OpenFiledStudy(kStudy + "6.2", "P1", 2460000);
    ASSERT_TRUE(first && second);
    std::vector<StudyPtr> studies;
    ASSERT_TRUE(m_frame->SelectProtocolStudies(studies, nullptr));
    ASSERT_EQ(studies, (std::vector<StudyPtr>{first, second}));

    ScopeAndViewRecorder recorder;
    EXPECT_TRUE(m_frame->ApplyHangingProtocol(As<CHangingProtocol>(&m_protocols[0]), studies));
    // The scope goes to 0, the active view changes, and the scope returns to 2, which gives 13, 3,
    // 13.
    EXPECT_EQ(recorder.codes, (std::vector<int>{13, 3, 13}));
    // The whole sequence is compared because its order matters: the panes are built while the
    // scope is 0, and the old scope comes back only after the cell has been selected.
    EXPECT_EQ(TheWorld().calls,
              (std::vector<std::string>{"stop synchronisation", "layout P1 own of P1", "scope 0", "notify 13",
                                        "panes P1", "notify 3", "select 0", "scope 2", "notify 13"}));
    EXPECT_EQ(TheWorld().lockedWhileLayingOut, std::vector<bool>{true}) << "the panes are laid out under the lock";
    EXPECT_EQ(RecentOf(first->GetStudyInstanceUID()), m_protocols[0].uid);
    EXPECT_EQ(RecentOf(second->GetStudyInstanceUID()), "none") << "only the first study records it";
    EXPECT_EQ(m_frame->GetProtocolName(), "P1");
    EXPECT_TRUE(TheBoxes().texts.empty()) << "a matching configuration asks nothing";
}

// Yes and No both apply the protocol and differ only in the answer passed on to the layout. Cancel
// alone stops it, after synchronisation has been stopped but before any layout, notification or
// record.
TEST_F(HangingProtocolStep, WithoutAMatchingConfigurationTheMonitorQuestionDecides)
{
    // The protocol's own configurations are made for other monitors than the layout needs.
    m_protocols[0].monitorSets = {2, 3};
    const StudyPtr study = OpenFiledStudy(kStudy + "7");
    ASSERT_TRUE(study);
    std::vector<StudyPtr> studies;
    ASSERT_TRUE(m_frame->SelectProtocolStudies(studies, nullptr));
    struct Case {
        int answer;
        bool applied;
        const char* layoutCall; // null: no layout applied
    };
    const Case cases[] = {
        {IDYES, true, "layout P1 asked: yes"},
        {IDNO, true, "layout P1 asked: no"},
        {IDCANCEL, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TheWorld().calls.clear();
        TheBoxes() = Boxes{};
        // Set after the boxes have been reset, since the reset would wipe the answer.
        TheBoxes().answer = c.answer;
        // The Yes and No cases record P1 for this same study. Emptying the entry first is what
        // lets the Cancel case show that nothing was written; the store reports an empty entry as
        // none.
        Store()->SetRecentHangingProtocol(study->GetStudyInstanceUID(), "");
        ScopeAndViewRecorder recorder;
        EXPECT_EQ(m_frame->ApplyHangingProtocol(As<CHangingProtocol>(&m_protocols[0]), studies), c.applied);
        // An ASSERT, because the next lines read element 0 of the lists.
        ASSERT_EQ(TheBoxes().texts.size(), 1u);
        EXPECT_EQ(TheBoxes().texts[0], LoadStringText(IDS_LAYOUT_WRNG_1));
        EXPECT_EQ(TheBoxes().styles[0], static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
        if (c.layoutCall != nullptr) {
            EXPECT_NE(std::find(TheWorld().calls.begin(), TheWorld().calls.end(), c.layoutCall),
                      TheWorld().calls.end());
            EXPECT_EQ(RecentOf(study->GetStudyInstanceUID()), m_protocols[0].uid);
        } else {
            EXPECT_EQ(TheWorld().calls, std::vector<std::string>{"stop synchronisation"}) << "Cancel applies nothing";
            EXPECT_TRUE(recorder.codes.empty());
            EXPECT_EQ(RecentOf(study->GetStudyInstanceUID()), "none");
        }
    }
}

// Both calls give up before the monitor question, so no box is shown, and the store is left
// without a recent protocol.
TEST_F(HangingProtocolStep, ANullProtocolOrOneWithoutLayoutAppliesNothing)
{
    const StudyPtr study = OpenFiledStudy(kStudy + "8");
    ASSERT_TRUE(study);
    m_protocols[0].hasLayout = false;
    EXPECT_FALSE(m_frame->ApplyHangingProtocol(nullptr, {study}));
    EXPECT_FALSE(m_frame->ApplyHangingProtocol(As<CHangingProtocol>(&m_protocols[0]), {study}));
    EXPECT_TRUE(Applied().empty());
    EXPECT_TRUE(TheBoxes().texts.empty());
    EXPECT_EQ(RecentOf(study->GetStudyInstanceUID()), "none");
}

TEST_F(HangingProtocolStep, TheProtocolStudiesAreTheNewestStudyWithSeriesAndTheOthersOfItsPatient)
{
    // Starts with a null entry in the list, so the check for an empty list proves that the call
    // cleared it and did not just add nothing.
    std::vector<StudyPtr> studies{nullptr};
    EXPECT_FALSE(m_frame->SelectProtocolStudies(studies, nullptr));
    EXPECT_TRUE(studies.empty()) << "the list is emptied even when nothing is chosen";

    // By day the X-1 studies are 9.2 (2460300, no series), 9.3 (2460200) and 9.1 (2460100). 9.2 is
    // the newest but cannot be primary without series, so 9.3 leads and 9.2 and 9.1 follow by
    // date. 9.4 belongs to another patient and is left out.
    const StudyPtr older = OpenSampleStudy(kStudy + "9.1", "X-1", 2460100, true);
    const StudyPtr newestWithoutSeries = OpenSampleStudy(kStudy + "9.2", "X-1", 2460300, false);
    const StudyPtr newestWithSeries = OpenSampleStudy(kStudy + "9.3", "X-1", 2460200, true);
    const StudyPtr otherPatient = OpenSampleStudy(kStudy + "9.4", "Y-2", 2460050, true);
    ASSERT_TRUE(older && newestWithoutSeries && newestWithSeries && otherPatient);

    ASSERT_TRUE(m_frame->SelectProtocolStudies(studies, nullptr));
    EXPECT_EQ(studies, (std::vector<StudyPtr>{newestWithSeries, newestWithoutSeries, older}))
        << "the primary study first, then the patient's other studies newest first";

    // A filter limits only the choice of the primary study. With 9.3 refused, 9.1 is the newest
    // remaining one with series (2460100 against 2460050 for 9.4), yet 9.3 still appears among the
    // patient's other studies.
    const std::vector<CMainFrame::ProtocolStudyFilter> notTheNewest{
        [&](const StudyPtr& study) { return study != newestWithSeries; }};
    ASSERT_TRUE(m_frame->SelectProtocolStudies(studies, &notTheNewest));
    EXPECT_EQ(studies, (std::vector<StudyPtr>{older, newestWithoutSeries, newestWithSeries}));

    const std::vector<CMainFrame::ProtocolStudyFilter> onlyTheOtherPatient{
        [&](const StudyPtr& study) { return study == otherPatient; }};
    ASSERT_TRUE(m_frame->SelectProtocolStudies(studies, &onlyTheOtherPatient));
    EXPECT_EQ(studies, std::vector<StudyPtr>{otherPatient});

    // When the filter refuses every study the call fails and empties the list, which still held
    // the result of the call before.
    const std::vector<CMainFrame::ProtocolStudyFilter> none{[](const StudyPtr&) { return false; }};
    EXPECT_FALSE(m_frame->SelectProtocolStudies(studies, &none));
    EXPECT_TRUE(studies.empty());
}

// --- With a window: the question open while another thread calls into the frame, the focus -----------

class HangingProtocolOnScreen : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        // The base fixture sets up first, then the global instance is dropped so that the next one
        // is created with the fakes. The tests load the frame only after this.
        MainFrameTest::SetUp();
        Global_C::Destroy();
        m_fakes.emplace();
        TheBoxes() = Boxes{};
        platform::RegisterMessageBoxReplacement(&AnsweringBox);
    }
    void TearDown() override
    {
        // The base fixture is taken down while the message box replacement and the fakes are still
        // installed, so whatever it closes still meets them.
        MainFrameTest::TearDown();
        platform::RemoveMessageBoxReplacement();
        Global_C::Destroy();
        m_fakes.reset();
    }

    std::optional<protocolfakes::InstalledFakes> m_fakes;
};

// Applying the protocol asks the question, the box runs its own message loop, and the loader
// thread calls into the frame from outside. That loop has to run the call on the frame's thread;
// only then does the loader end the box and let ApplyHangingProtocol go on.
TEST_F(HangingProtocolOnScreen, AnotherThreadsCallIntoTheFrameCompletesWhileTheQuestionIsOpen)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    Protocol protocol{"Chest", "1.2.826.0.1.3680043.10.543.162.20"};
    // This set does not match the monitors the layout needs, which is what brings up the question.
    protocol.monitorSets = {2};

    // Each flag starts with the opposite of the expected value, so the test fails if the loader
    // never runs.
    bool ranOnTheFrameThread = false;
    bool lockTakenInside = false;
    bool callCompleted = false;
    bool otherThreadGotTheLock = true;
    // The box is a modal dialog of the class library, as the program's own box is: its loop
    // waits for the user (here: the loader, which ends it once its call came back) and has to
    // serve what other threads send to this thread meanwhile, or the loader never returns.
    const std::vector<std::uint32_t> layout =
        qvtest::DialogTemplateBuilder(WS_POPUP | kCaptionStyle, 0, 0, 120, 40, L"Question", 8, L"MS Shell Dlg").Build();
    INT_PTR boxResult = 0;
    TheBoxes().whileOpen = [&] {
        const DWORD frameThread = ::GetCurrentThreadId();
        qvtest::ProbeDialog box;
        // A failed ASSERT leaves only this lambda; boxResult then stays 0 and the check for IDYES
        // further down fails too.
        ASSERT_TRUE(box.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data()), frame));
        std::thread loader;
        box.whenShown = [&](qvtest::ProbeDialog& shown) {
            // The handler only starts the thread and returns. Waiting for it here would block the
            // very thread that has to serve its call. The lock is tried and not waited for, since
            // its holder is itself waiting for this thread to end the box.
            loader = std::thread([&] {
                // Another thread that needs the manager waits for the answer: it cannot have the lock.
                otherThreadGotTheLock = TheWorld().lock.try_lock();
                // Gives the lock back at once if it was obtained, so that a failed expectation
                // does not turn into a hang.
                if (otherThreadGotTheLock)
                    TheWorld().lock.unlock();
                callCompleted = frame->RunInFrameThread(
                    [&] {
                        ranOnTheFrameThread = ::GetCurrentThreadId() == frameThread;
                        // The frame's own thread holds the re-entrant lock and enters it again.
                        std::unique_lock nested(TheWorld().lock, std::try_to_lock);
                        lockTakenInside = nested.owns_lock();
                    },
                    false);
                // Reached only after RunInFrameThread has returned. The box is still alive here
                // because its owner joins this thread before the box goes out of scope.
                shown.EndModalLoop(IDYES);
            });
        };
        boxResult = box.DoModal();
        // If the box was never shown no thread was started, and joining an empty std::thread would
        // throw. A started one must be joined, because destroying it unjoined ends the program.
        if (loader.joinable())
            loader.join();
    };

    // The study list may be empty: the protocol is applied all the same.
    EXPECT_TRUE(frame->ApplyHangingProtocol(As<CHangingProtocol>(&protocol), {}));
    EXPECT_EQ(TheBoxes().texts.size(), 1u);
    EXPECT_EQ(boxResult, IDYES) << "the loader ended the box after its call came back";
    EXPECT_TRUE(callCompleted);
    EXPECT_TRUE(ranOnTheFrameThread);
    EXPECT_TRUE(lockTakenInside);
    EXPECT_FALSE(otherThreadGotTheLock) << "the question is asked under the manager's lock";
    EXPECT_EQ(frame->GetProtocolName(), "Chest");
}

TEST_F(HangingProtocolOnScreen, TheFirstCellOfThePaneTheProtocolChoseIsSelectedAndItsViewHasTheFocus)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    // A real window is needed because the test asks Windows which window has the focus. As a child
    // of the frame it belongs to the same thread, which GetFocus depends on.
    CWnd viewWindow;
    ASSERT_TRUE(viewWindow.Attach(
        ::CreateWindowExW(0, qvtest::WindowClassOnce(L"ProtocolViewWindow", &::DefWindowProcW), L"",
                          WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, frame->GetSafeHwnd(), nullptr, nullptr, nullptr)));
    protocolfakes::View first;
    first.window = &viewWindow;
    // The second view gets no window, so choosing it by mistake could not put the focus on
    // viewWindow.
    protocolfakes::View second;
    protocolfakes::Pane pane{{&first, &second}, 1};
    TheWorld().paneToSelect = &pane;
    // Puts the focus on the frame first, so that finding it on the view afterwards can only be the
    // result of applying the protocol.
    frame->SetFocus();
    Protocol protocol{"Chest", "1.2.826.0.1.3680043.10.543.162.21"};

    EXPECT_TRUE(frame->ApplyHangingProtocol(As<CHangingProtocol>(&protocol), {}));
    EXPECT_EQ(pane.selected, 0);
    EXPECT_EQ(::GetFocus(), viewWindow.GetSafeHwnd());
    // Destroyed here while its parent frame still exists and before the CWnd goes out of scope.
    viewWindow.DestroyWindow();
}
}
