// The search page over the Doe studies: its control name, the soft and the hard cancel of a
// search held on the worker thread, what the explorer's keys do meanwhile and after, the refill
// on a changed local studies list, and the question before opening while studies are open.
#include "tests/browser/search/SearchScene.h"

#include "app/core/LanguagePacks.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/CWnd.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/GlobalState.h"
#include "studies/MessageDispatchWait.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/browser/DoeStudiesStore.h"
#include "tests/browser/OpenStudiesOfTest.h"
#include "tests/browser/TestListOwner.h"
#include "tests/platform/mfc/StripResources.h"
#include "tests/ui/dialogs/ModalLoopScript.h"
#include "ui/dialogs/CWaitDlg.h"

#include <array>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

namespace {

using namespace searchtest;
using browsertest::DoeStudiesStore;
using browsertest::TestListServices;

// The tests drive a real search page whose worker thread fetches the store from the application
// state, which the fixture replaces with one that can stop the worker there. A test shuts the
// gate, posts a search command and pumps; a script queued beforehand then runs inside the wait
// dialog's loop, checks the page in mid-search and opens the gate. Only after that can the search
// end and the pump return. The other tests use the same fixture with the gate left open. The waits
// are bounded by this constant, so a step that fails cannot hang the run.
constexpr DWORD kLongEnough = 10000; // ms

// The application state over a store whose search the test can hold: while the gate is shut,
// the first call from a thread other than the test's waits in GetLocalStudies until it opens.
class GatedStoreState final : public IGlobalState {
public:
    explicit GatedStoreState(utility::intrusive_ptr<LocalStudies::Studies> store) : m_store(std::move(store)) {}
    ~GatedStoreState() override
    {
        // The worker waits on these handles, so it must be finished before the state is destroyed.
        CloseHandle(entered);
        CloseHandle(opened);
    }
    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override
    {
        // Counted before the gate, so a worker that is being held has already been counted.
        if (std::this_thread::get_id() != m_testThread)
            ++workerAsks;
        // The thread is compared first, so a call from the test's own thread leaves the gate shut.
        // The exchange tests and clears the flag in one step: one worker is held, and a later one
        // passes without waiting.
        if (std::this_thread::get_id() != m_testThread && shut.exchange(false)) {
            SetEvent(entered);
            // The result is not looked at: when the time runs out the worker simply goes on with
            // the store.
            WaitForSingleObject(opened, kLongEnough);
        }
        return m_store;
    }
    KeyObjectRegistry* GetKeyObjectRegistry() override { return nullptr; }
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override { return nullptr; }
    void ResetStructureHandler() override {}

    std::atomic<bool> shut{false};
    // How often threads other than the test's asked for the store (a search's worker asks once).
    std::atomic<int> workerAsks{0};
    // Both events are manual-reset and start unset, so a wait that begins after SetEvent still
    // succeeds. Nothing resets them, so one state object can hold a worker only once; the fixture
    // makes a new one for each test.
    HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);

private:
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
    // Taken when the object is made, so it must be constructed on the test's thread.
    const std::thread::id m_testThread = std::this_thread::get_id();
};

// Services working for the page's, recording every cancel that reaches them.
class RecordingServices final : public CDICOMServices {
public:
    RecordingServices() : CDICOMServices(nullptr, nullptr) {}
    void CancelNetwork(bool cancel, bool closeNow) override
    {
        // Recorded before the base acts on it, as the pair of cancel and closeNow.
        calls.emplace_back(cancel, closeNow);
        CDICOMServices::CancelNetwork(cancel, closeNow);
    }
    std::vector<std::pair<bool, bool>> calls;
};

class SearchPage : public SearchScene {
protected:
    void SetUp() override
    {
        SearchScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(m_doe.Open(m_services));
        m_state = std::make_shared<GatedStoreState>(m_doe.GetStore());
        // The state in place is shut down before the new maker is registered, so that the page
        // gets its state from this maker.
        IGlobalState::Shutdown();
        // The maker hands out the one shared object and makes no new one, so the gate the test
        // sets through m_state is the gate the worker meets.
        IGlobalState::RegisterMaker([state = m_state] { return std::shared_ptr<IGlobalState>(state); });
        // The page finds the store's list empty and searches at its first show.
        StudiesSourceRegistry::ClearStudiesLists();
    }
    void TearDown() override
    {
        // A test that stopped early may have left the worker at the gate; it is let go first, so
        // that the base's TearDown does not have to wait for the time limit.
        SetEvent(m_state->opened);
        SearchScene::TearDown();
    }

    // Declared before the store that is opened with it, so it is destroyed after the store.
    TestListServices m_services;
    DoeStudiesStore m_doe;
    std::shared_ptr<GatedStoreState> m_state;
};

TEST_F(SearchPage, TheControlNameIsCopiedInWholeUnitsUpToTheCapacity)
{
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    struct Case {
        WPARAM capacity;
        bool buffer;
        std::size_t copied; // bytes
    };
    // The capacity is in bytes and the name has 20 UTF-16 units, so 40 bytes. A capacity of 11
    // holds 5 whole units, or 10 bytes, and 1 holds none. At 64 only 40 bytes are written, with no
    // terminating zero.
    const Case cases[] = {
        {10, true, 10}, {40, true, 40}, {64, true, 40}, {11, true, 10}, {1, true, 0}, {0, true, 0}, {10, false, 0},
    };
    const char16_t name[] = u"STUDIESSEARCH_WINDOW";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << (c.buffer ? "" : " without a buffer"));
        std::array<unsigned char, 64> bytes;
        // The fill value makes a write past the expected end visible, since the bytes from there
        // on must still hold it.
        bytes.fill(0xCD);
        const LRESULT answer = ::SendMessageW(Page().GetSafeHwnd(), GetControlNameMessage(), c.capacity,
                                              c.buffer ? reinterpret_cast<LPARAM>(bytes.data()) : 0);
        // The answer is the full length whatever the capacity, even without a buffer.
        EXPECT_EQ(answer, 40);
        EXPECT_EQ(std::memcmp(bytes.data(), name, c.copied), 0);
        for (std::size_t i = c.copied; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], 0xCD) << "byte " << i;
    }
    EXPECT_STREQ(Page().GetRuntimeClass()->m_lpszClassName, "CStudiesExplorerTab");
}

TEST_F(SearchPage, CancelStopsTheSearchSoftlyAndTheTimerThenCutsTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    ASSERT_EQ(List().m_rows.size(), 6u) << "the first search listed the Doe studies";
    RecordingServices child;
    // The child is a local object, so it is taken out again below before it goes out of scope.
    Page().GetServices().AddChildServices(child);
    qvtest::ModalLoopScript script;
    ASSERT_TRUE(script.IsReady());

    // Shut only now, after the first search has finished, so that the gate holds the worker of the
    // next one.
    m_state->shut = true;
    ::PostMessageW(Page().GetSafeHwnd(), WM_COMMAND, CStudiesSearchDlg::kSearchCommand, 0);
    // An ASSERT inside the lambda leaves only the lambda, and a script that never ran would report
    // nothing, so the outer test checks this flag as well.
    bool ran = false;
    script.Queue([&] {
        ran = true;
        // Once this event is set the worker stands inside GetLocalStudies and the search cannot
        // finish, so the checks that follow do not race with its end. Messages are dispatched
        // during the wait because this code runs on the page's own thread.
        ASSERT_TRUE(OnDemandLoad::detail::WaitForAnyWithMessageDispatch({m_state->entered}, kLongEnough))
            << "the worker waits at the store";
        EXPECT_TRUE(Page().IsSearching());
        EXPECT_EQ(ItemCount(), 0) << "the rows went before the search";
        EXPECT_FALSE(Page().CanClose(true));
        EXPECT_FALSE(Page().CanClose(false));
        ::SendMessageW(m_explorer->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        // The explorer received the request, yet its result is still -1: the page's refusal to
        // close is what keeps it open.
        EXPECT_EQ(m_explorer->cancelAsked, 1);
        EXPECT_EQ(m_explorer->Result(), -1) << "Escape does nothing while the page searches";

        CWaitDlg* wait = Page().GetWaitDialog();
        ASSERT_NE(wait, nullptr);
        // Cleared so that the comparison below sees only what the click on Cancel brings about.
        child.calls.clear();
        Click([&] {
            RECT button{};
            ::GetWindowRect(wait->GetCancelButton().GetSafeHwnd(), &button);
            return POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        }());
        EXPECT_TRUE(Page().GetServices().IsCancelled());
        EXPECT_EQ(child.calls, (std::vector<std::pair<bool, bool>>{{true, false}})) << "the connection is kept";
        EXPECT_EQ(Page().GetCancelTimer(), CStudiesSearchDlg::kCancelTimerId);

        ::SendMessageW(Page().GetSafeHwnd(), WM_TIMER, CStudiesSearchDlg::kCancelTimerId, 0);
        // The timer message was sent by hand, so the test does not wait for the real interval. The
        // second call differs from the first only in closeNow, and the timer id returns to 0
        // because the timer works once.
        EXPECT_EQ(child.calls, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));
        EXPECT_EQ(Page().GetCancelTimer(), 0u);
        // Opened last: the worker goes on only after both stages of the cancel have been seen, and
        // finds the search cancelled.
        SetEvent(m_state->opened);
    });
    // The posted command runs in here, with the wait dialog's loop and the script nested inside
    // it, and the pump returns after the search has ended.
    qvtest::PumpDialogInput();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(script.AllRan());
    EXPECT_FALSE(Page().IsSearching());
    EXPECT_EQ(Page().GetWaitDialog(), nullptr);
    EXPECT_EQ(List().m_rows.size(), 0u) << "the cancelled search had put nothing in";
    EXPECT_EQ(m_explorer->Result(), -1);
    Page().GetServices().RemoveChildServices(child);

    // Enter searches again and leaves the explorer open.
    const auto before = StudiesSourceRegistry::GetStudiesList(DoeStudiesStore::LocalKey());
    ::SendMessageW(m_explorer->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    qvtest::PumpDialogInput();
    EXPECT_EQ(m_explorer->okAsked, 1);
    EXPECT_EQ(m_explorer->Result(), -1);
    // The lists are compared by identity, because a new search over the same studies would give
    // equal contents.
    EXPECT_NE(StudiesSourceRegistry::GetStudiesList(DoeStudiesStore::LocalKey()), before) << "a new list";
    EXPECT_EQ(List().m_rows.size(), 6u);
    EXPECT_TRUE(Page().CanClose(false)) << "Cancel closes once no search runs";
}

// The wait dialog's loop dispatches what reaches the page meanwhile, the search commands too: each
// returns at once, and the one worker's list is what the page shows.
TEST_F(SearchPage, ASearchCommandWhileOneRunsStartsNoSecondWorker)
{
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    ASSERT_EQ(List().m_rows.size(), 6u);
    // The worker of the first search has already been counted, so the checks are made against this
    // number and not against zero.
    const int asksBefore = m_state->workerAsks.load();
    qvtest::ModalLoopScript script;
    ASSERT_TRUE(script.IsReady());

    m_state->shut = true;
    ::PostMessageW(Page().GetSafeHwnd(), WM_COMMAND, CStudiesSearchDlg::kSearchCommand, 0);
    script.Queue([&] {
        ASSERT_TRUE(OnDemandLoad::detail::WaitForAnyWithMessageDispatch({m_state->entered}, kLongEnough))
            << "the worker waits at the store";
        CWaitDlg* wait = Page().GetWaitDialog();
        ASSERT_NE(wait, nullptr);
        // The commands are sent, not posted, so each has been handled in full before the checks
        // after it run.
        for (const UINT command : {CStudiesSearchDlg::kSearchCommand, CStudiesSearchDlg::kSearchKeepingCommand}) {
            SCOPED_TRACE(command);
            ::SendMessageW(Page().GetSafeHwnd(), WM_COMMAND, command, 0);
            EXPECT_TRUE(Page().IsSearching());
            EXPECT_EQ(Page().GetWaitDialog(), wait) << "still the first search's dialog";
        }
        // The first worker cleared the gate's flag on its way in, so a second one would not be
        // held there and would raise the count to asksBefore + 2.
        EXPECT_EQ(m_state->workerAsks.load(), asksBefore + 1) << "one worker reached the store";
        SetEvent(m_state->opened);
    });
    qvtest::PumpDialogInput();
    EXPECT_TRUE(script.AllRan());
    EXPECT_FALSE(Page().IsSearching());
    EXPECT_EQ(Page().GetWaitDialog(), nullptr);
    // Counted once more after the end, since a second worker might have reached the store later
    // than the first check.
    EXPECT_EQ(m_state->workerAsks.load(), asksBefore + 1);
    EXPECT_EQ(List().m_rows.size(), 6u) << "the one search listed the studies";
}

// A wait dialog that cannot be made (its template is missing from the resources) does not leave
// the suspended worker waiting for ever: the search is cancelled, let go and waited for.
TEST_F(SearchPage, ASearchWhoseWaitDialogCannotBeMadeEndsCancelled)
{
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    ASSERT_EQ(List().m_rows.size(), 6u);
    const int asksBefore = m_state->workerAsks.load();
    const auto before = StudiesSourceRegistry::GetStudiesList(DoeStudiesStore::LocalKey());
    {
        // A module of one unrelated bitmap: no dialog template in it.
        const striptest::ModuleOfResources bare(
            {{platform::ResourceKey::Number(2), platform::ResourceKey::Number(1), {0}}});
        // The resource handle is shared by all loading code, so the previous one is put back
        // before the bare module goes out of scope; later loads would otherwise look in a module
        // that no longer exists.
        const HMODULE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(bare.Module());
        ::SendMessageW(Page().GetSafeHwnd(), WM_COMMAND, CStudiesSearchDlg::kSearchCommand, 0);
        AfxSetResourceHandle(previous);
    }
    // Checked without pumping: the command was sent, so the search must be over by the time the
    // call returned.
    EXPECT_FALSE(Page().IsSearching());
    EXPECT_EQ(Page().GetWaitDialog(), nullptr);
    EXPECT_EQ(Page().GetCancelTimer(), 0u);
    EXPECT_TRUE(Page().GetServices().IsCancelled());
    EXPECT_EQ(m_state->workerAsks.load(), asksBefore + 1) << "the worker ran to its end";
    EXPECT_NE(StudiesSourceRegistry::GetStudiesList(DoeStudiesStore::LocalKey()), before) << "a new list";
    EXPECT_EQ(List().m_rows.size(), 0u) << "the cancelled search put nothing in";
}

TEST_F(SearchPage, AChangedLocalListRefillsKeepingTheOpenedRowAndTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    ASSERT_EQ(List().m_rows.size(), 6u);
    // Expanding adds rows behind the list, and the message after it brings the control's item
    // count into line with them.
    ASSERT_TRUE(List().ExpandRow(1));
    ::SendMessageW(ListWindow(), LVM_SETITEMCOUNT, List().m_rows.size(), 0);
    const std::size_t rows = List().m_rows.size();
    ASSERT_GT(rows, 6u);
    // Kept as text because a refill may replace the rows; position and UID together then show that
    // the same study is still in its place.
    const std::string expandedUid = List().m_rows[1].GetStudyUID();
    SelectOnly(0);
    const std::string selectedUid = List().m_rows[0].GetStudyUID();

    NotificationManagerHolder::Get().Send(NotificationCode::LocalStudiesListChanged, 1, 0);
    qvtest::PumpDialogInput();
    ASSERT_EQ(List().m_rows.size(), rows);
    EXPECT_EQ(List().m_rows[1].GetStudyUID(), expandedUid);
    EXPECT_EQ(List().m_rows[1].state, StudiesListItem::kExpanded);
    ASSERT_EQ(SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(List().m_rows[0].GetStudyUID(), selectedUid);
    EXPECT_TRUE(OpenButtonEnabled());
}

TEST_F(SearchPage, OpeningAsksFirstWhileStudiesAreOpen)
{
    browsertest::OpenStudiesOfTest open;
    ASSERT_TRUE(open.OpenOne("1.2.826.0.1.3680043.10.543.204.1"));
    // With the value deleted the default applies, under which the question is asked. The cache is
    // reset so that a value read earlier does not hide the deletion.
    Profile::DeleteValue(L"Settings", L"IsAskCloseCurrentlyOpenedStudiesEnabled");
    Settings::ResetCache();

    struct Case {
        int answer;
        int result;
        bool closeFirst;
    };
    // Cancel leaves the explorer open, with its result at -1. No and Yes both end it with the Open
    // button's id and differ only in the flag that asks for the open studies to be closed first.
    const Case cases[] = {
        {IDCANCEL, -1, false},
        {IDNO, static_cast<int>(CStudiesSearchDlg::kOpenButtonId), false},
        {IDYES, static_cast<int>(CStudiesSearchDlg::kOpenButtonId), true},
    };
    const std::wstring question = LoadResourceStringPart(IDS_IF_CLOSE_OPENED_STUDIES, -1);
    ASSERT_FALSE(question.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_NO_FATAL_FAILURE(OpenExplorer());
        SelectOnly(2);
        // Stands in for the user: it records the message box and answers it with this case's
        // button, so no box waits for input.
        qvtest::MessageBoxRecorder boxes(c.answer);
        ::SendMessageW(Page().GetSafeHwnd(), WM_COMMAND, CStudiesSearchDlg::kOpenButtonId, 0);
        qvtest::PumpDialogInput();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, question);
        // Only the icon and the set of buttons are compared; other style bits, such as the default
        // button, are masked out.
        EXPECT_EQ(boxes.boxes[0].style & (MB_ICONMASK | MB_TYPEMASK), UINT(MB_ICONQUESTION | MB_YESNOCANCEL));
        EXPECT_EQ(m_explorer->Result(), c.result);
        EXPECT_EQ(Page().m_closeOpenStudiesFirst, c.closeFirst);
        EXPECT_EQ(Page().m_chosen.size(), 1u);
        if (c.answer == IDCANCEL) {
            EXPECT_EQ(SelectedRows(), std::vector<int>{2}) << "the selection stays";
        }
        // The next case opens an explorer of its own, so this one is destroyed and the messages
        // still queued are drained before they can reach it.
        m_explorer->DestroyWindow();
        qvtest::DrainQueue();
    }

    // Nothing chosen: no question, the button goes off and the explorer stays.
    ASSERT_NO_FATAL_FAILURE(OpenExplorer());
    SelectOnly(-1);
    // Answering Yes makes a wrongly asked question show twice: in the recorded boxes and in a
    // result other than -1.
    qvtest::MessageBoxRecorder boxes(IDYES);
    ::SendMessageW(Page().GetSafeHwnd(), WM_COMMAND, CStudiesSearchDlg::kOpenButtonId, 0);
    qvtest::PumpDialogInput();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(OpenButtonEnabled());
    EXPECT_EQ(m_explorer->Result(), -1);
}

}
