/*
 * Runs Global_C over a real local store in a temporary folder and checks what closing studies,
 * changing the store, selecting points and destroying the state set off. Probes stand in for the
 * state's members, the loader, the main frame and the wait window; they record their calls, and
 * the tests compare the records with the expected order. The fixture registers the member makers
 * before it makes the state, because members are made together with it, and withdraws them after
 * the state is destroyed. A second fixture adds a queue manager that really loads, behind a gate
 * that holds the loads so that closes meet a busy loader. Several probes keep static counters or
 * lists that outlive a state, so these are reset or taken before they are compared.
 */
#include "tests/localstudies/StoredObjectTestSupport.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/state/GlobalServices.h"
#include "app/state/Global_C.h"
#include "dicom/ListOfStudies.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSourceKey.h"
#include "dicom/StudyQuery.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/registry/Registry.h"
#include "settings/DicomSettings.h"
#include "settings/Profile.h"
#include "app/state/QueueManagerLoaderControl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/threads/Synchronization.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/ApplicationFrames.h"
#include "studies/CDICOMServices.h"
#include "studies/CQueueManager.h"
#include "studies/HeadlessProgressDlg.h"
#include "studies/RetrievedLocations.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/StudyLoadJob.h"
#include "studies/StudyLoader.h"
#include "studies/Study_C.h"
#include "platform/window/ClipboardFunctions.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/app/notify/NotifyTestSupport.h"
#include "tests/studies/StudyLoaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kCtStudy = "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322";
const std::string kMrStudy = "1.3.6.1.4.1.5962.1.2.4.20040826185059.5457";
const std::string kThirdStudy = "1.2.826.0.1.3680043.8.498.38.1";

// What reached the receiver: the code with its first argument, and the receiving thread.
class NotificationRecorder : public CNotificationTarget {
public:
    // Receives from construction on, so a recorder made after studies were opened does not see
    // what opening sent. The fixture has bound the test's thread to the manager by then. The
    // destructor unregisters while the lists still exist.
    NotificationRecorder() { NotificationManagerHolder::Get().Register(*this); }
    ~NotificationRecorder() override { NotificationManagerHolder::Get().Unregister(*this); }

    const NotificationMap& GetNotificationMap() const override;

    // Keeps code and first argument as one string, for example "67:5", and the thread in a second
    // list at the same position. The second argument is not recorded.
    void OnNotification(std::uint32_t code, UINT_PTR first)
    {
        std::lock_guard guard(m_lock);
        m_received.push_back(std::to_string(code) + ":" + std::to_string(first));
        m_threads.push_back(GetCurrentThreadId());
    }
    void On67(UINT_PTR first, UINT_PTR) { OnNotification(67, first); }
    void On81(UINT_PTR first, UINT_PTR) { OnNotification(81, first); }
    void On136(UINT_PTR first, UINT_PTR) { OnNotification(136, first); }

    // What was received once `count` entries are there (delivered from other threads through
    // this thread's messages).
    std::vector<std::string> TakeWhenThere(std::size_t count)
    {
        // Delivery from other threads needs this thread's message loop, so the wait pumps
        // messages. The second pump, after the count is reached, brings in whatever is still
        // queued: a surplus notification then shows up as an extra entry instead of leaking into
        // the next check.
        EXPECT_TRUE(qvtest::PumpUntil([&] {
            std::lock_guard guard(m_lock);
            return m_received.size() >= count;
        }));
        qvtest::PumpQueued();
        return Take();
    }
    // Empties both lists to keep them in step, so Threads() has to be read before Take().
    std::vector<std::string> Take()
    {
        std::lock_guard guard(m_lock);
        m_threads.clear();
        return std::exchange(m_received, {});
    }
    std::vector<DWORD> Threads()
    {
        std::lock_guard guard(m_lock);
        return m_threads;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_received;
    std::vector<DWORD> m_threads;
};

const NotificationMapEntry kRecorderEntries[] = {
    NotificationEntry<&NotificationRecorder::On67>(Global_C::kStudyContentChanged),
    NotificationEntry<&NotificationRecorder::On81>(Global_C::kPointSelectionChanged),
    NotificationEntry<&NotificationRecorder::On136>(Global_C::kLocalStudiesListChanged),
    kEndOfNotificationMap,
};
// Chained to the root map of the base class, where codes without an entry in this one are looked
// up.
const NotificationMap kRecorderMap{&CNotificationTarget::RootNotificationMap(), kRecorderEntries};
const NotificationMap& NotificationRecorder::GetNotificationMap() const
{
    return kRecorderMap;
}

// A structure handler that counts how often it is made and reset.
struct StructureHandlerProbe final : state::StructureHandler {
    // Static, as the state owns the handler and replaces it with each new state; `made` counts
    // across states until the fixture resets it.
    static inline int made = 0;
    static inline int resets = 0;
    static inline int resetsSeeingTheState = 0;
    StructureHandlerProbe() { ++made; }
    void RegisterForNotifications() override {}
    void ResetViews() override
    {
        ++resets;
        // Existing() only looks. Instance() would make a state here and hide the very case that is
        // counted.
        if (Global_C::Existing() != nullptr)
            ++resetsSeeingTheState;
    }
};

// A member whose destruction asks for the state, as the members' own destruction may.
struct VideoFilesProbe final : state::VideoFiles {
    // Stays -1 until a member is destroyed, then tells whether the state could still be found (1)
    // or not (0). A test can thus tell "not destroyed" from "destroyed without a state".
    static inline int destroyedSeeingTheState = -1;
    ~VideoFilesProbe() override { destroyedSeeingTheState = Global_C::Existing() != nullptr ? 1 : 0; }
};

// What the members of later subsystems were asked, in order, by any of them.
std::mutex g_memberLock;
// One list for the three probes below, so that the order of calls across different members can be
// compared, not only the order within one. The lock is needed because studies close on another
// thread.
std::vector<std::string> g_memberCalls;
void MemberCall(std::string call)
{
    std::lock_guard guard(g_memberLock);
    g_memberCalls.push_back(std::move(call));
}
std::vector<std::string> TakeMemberCalls()
{
    std::lock_guard guard(g_memberLock);
    return std::exchange(g_memberCalls, {});
}

// The two object callbacks stay unrecorded, so the exact lists in the tests hold only clears,
// removed studies and links.
struct KeyObjectsProbe final : state::KeyObjectSelections {
    void ObjectAdded(const std::string&, const std::string&) override {}
    void ObjectRemoved(const std::string&, const std::string&) override {}
    void Clear() override { MemberCall("key objects cleared"); }
    void RemoveStudy(Study_C& study) override { MemberCall("key objects of " + study.GetStudyInstanceUID()); }
    void LinkNewImage(const utility::intrusive_ptr<odm::Image>&) override { MemberCall("image linked"); }
    void LinkStudies(const std::vector<utility::intrusive_ptr<Study_C>>&) override { MemberCall("studies linked"); }
};

struct MeasurementsProbe final : state::Measurements {
    void StartHandlers() override { MemberCall("measurements started"); }
    void ClearAll() override { MemberCall("measurements cleared"); }
    void ClearStudy(const std::string& uid, bool) override { MemberCall("measurements of " + uid); }
    void ClearSeries(const odm::Series*) override { MemberCall("measurements of a series"); }
    void ForEachLinkedMeasurement(CBaseView*) override {}
};

struct HangingProtocolsProbe final : state::HangingProtocols {
    void MigrateSettings() override { MemberCall("protocols migrated"); }
    void InvalidateApplicability() override { MemberCall("protocols invalidated"); }
};

// Records the close events on the closing thread.
class CloseEventLog : public events::handler_pack {
public:
    explicit CloseEventLog(Global_C& state)
    {
        // The uid is empty when the event stands for closing all studies, which leaves the bare
        // entries "before " and "after ".
        Connect(state, &Global_C::BeforeCloseStudy, [this](std::string uid) { Add("before " + uid); }, nullptr);
        Connect(state, &Global_C::AfterCloseStudy, [this](std::string uid) { Add("after " + uid); }, nullptr);
    }
    // Disconnects here rather than leaving it to the base class, whose destructor runs only after
    // the lock and the list are gone.
    ~CloseEventLog() override { DisconnectEmitters(); }
    std::vector<std::string> Entries()
    {
        std::lock_guard guard(m_lock);
        return m_entries;
    }

private:
    void Add(std::string entry)
    {
        std::lock_guard guard(m_lock);
        m_entries.push_back(std::move(entry));
    }
    std::mutex m_lock;
    std::vector<std::string> m_entries;
};

// The study loader as closing studies sees it: what it was asked, in order.
class LoaderProbe final : public state::StudyLoaderControl {
public:
    // Counts as well as records: the counter shows whether the loader is suspended at a given
    // moment, and it must be back at 0 after each close. It is atomic because event handlers read
    // it on the closing thread.
    void Suspend() override
    {
        ++suspended;
        Add("suspend");
    }
    void Resume() override
    {
        --suspended;
        Add("resume");
    }
    void StopLoader() override { Add("stop"); }
    void CancelStudy(const utility::intrusive_ptr<Study_C>& study) override { Add("cancel " + study->GetStudyInstanceUID()); }
    // Not recorded, so that asking for the loading state does not disturb the expected list of
    // calls.
    bool IsLoading() override { return loading; }
    std::vector<std::string> Calls()
    {
        std::lock_guard guard(m_lock);
        return m_calls;
    }

    std::atomic<int> suspended{0};
    bool loading = false;

private:
    void Add(std::string call)
    {
        std::lock_guard guard(m_lock);
        m_calls.push_back(std::move(call));
    }
    std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// The main frame as closing studies sees it: the studies it was asked to prepare for closing.
class FrameProbe final : public IMainFrame {
public:
    // Runs the work at once on the calling thread, so no frame thread or message loop is needed
    // for a close to go on.
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return nullptr; }
    void RememberOpenSeries() override {}
    void RememberOpenSeriesInBackground() override {}
    void SetBackgroundLoading(bool /*loading*/) override {}
    void PrepareToCloseStudy(const std::string& studyInstanceUid) override
    {
        std::lock_guard guard(m_lock);
        m_prepared.push_back(studyInstanceUid);
    }
    CQueueManager& GetQueueManager() override { return manager; }
    bool IsCorrelationDialogVisible() override { return correlationVisible; }
    std::vector<std::string> Prepared()
    {
        std::lock_guard guard(m_lock);
        return m_prepared;
    }

    bool correlationVisible = false;
    // Idle unless a test starts it. The loading fixture uses it as the real queue manager, and
    // closes without a loader of their own reach it through the registered frame.
    CQueueManager manager;

private:
    std::mutex m_lock;
    std::vector<std::string> m_prepared;
};

// Registers the frame as the application's main frame for as long as it lives.
class MainFrameRegistration final : public ApplicationFrames {
public:
    // Keeps only a reference, so the frame must outlive the registration. Tests declare the frame
    // before the Scope, which makes the Scope go first.
    explicit MainFrameRegistration(IMainFrame& frame) : m_frame(frame) {}
    IFrameWindow* GetThreadFrameWnd() override { return nullptr; }
    IMainFrame* GetMainFrame() override { return &m_frame; }
    void ShowStudiesExplorer(IFrameWindow* /*frame*/, std::int32_t /*page*/, std::int32_t /*flag*/) override {}

    class Scope {
    public:
        explicit Scope(IMainFrame& frame) { ApplicationFrames::Register(std::make_shared<MainFrameRegistration>(frame)); }
        ~Scope() { ApplicationFrames::Register(nullptr); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    IMainFrame& m_frame;
};

std::vector<std::wstring> g_messageBoxTexts;
// Answers IDOK without showing a window, so a test never waits for a user. A null text is recorded
// as an empty string.
int RecordMessageBox(HWND, LPCWSTR text, LPCWSTR, UINT, WORD)
{
    g_messageBoxTexts.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

// The state over a store in a private temporary folder, with a fresh profile.
class GlobalState : public ::testing::Test {
protected:
    // The order matters: folders and registry are fresh and the makers registered before
    // Instance() makes the state with its members. Only after Initialize() is the store opened. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        m_folder = apptest::UseFreshUserFolders("global");
        ASSERT_FALSE(m_folder.empty());
        Profile::SetProgramFolder(L"/opt/program/");
        StudiesSourceRegistry::ClearStudiesLists();
        StructureHandlerProbe::made = StructureHandlerProbe::resets = StructureHandlerProbe::resetsSeeingTheState = 0;
        VideoFilesProbe::destroyedSeeingTheState = -1;
        state::MemberMaker<state::StructureHandler>::Register([] { return std::make_unique<StructureHandlerProbe>(); });
        state::MemberMaker<state::VideoFiles>::Register([] { return std::make_unique<VideoFilesProbe>(); });
        // The maker counts wait windows and builds a headless one. It captures the fixture, so
        // TearDown has to withdraw it before the fixture goes.
        CProgressDlg::RegisterMaker([this](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
            ++m_waitWindows;
            return std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
        });
        NotificationManagerHolder::Get().BindCurrentThread();

        m_state = &Global_C::Instance();
        m_state->Initialize();
        int status = 0;
        ASSERT_TRUE(m_state->GetLocalStudies()->Open(&status)) << status;
        m_store = m_state->GetLocalStudies();
    }
    void TearDown() override
    {
        // The test's own reference goes first, so that it does not keep the store alive past the
        // state. The makers are withdrawn after the state they served, and the folder is deleted
        // last, once the state is gone.
        m_store = nullptr;
        Global_C::Destroy();
        CProgressDlg::RegisterMaker(nullptr);
        state::MemberMaker<state::StructureHandler>::Register(nullptr);
        state::MemberMaker<state::VideoFiles>::Register(nullptr);
        StudiesSourceRegistry::ClearStudiesLists();
        Settings::SetLocalStudiesPaths({});
        fs::remove_all(m_folder);
    }

    // False when the file cannot be read as well as when the store refuses the object; nothing is
    // added in the first case.
    bool AddSample(const fs::path& file)
    {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(m_store));
        return object->CreateFromFile(file, false) && m_store->AddObject(object, 1, 0);
    }
    // Files CT_small, MR_small and a copy of CT_small in a third study, and opens all three.
    void OpenThreeStudies()
    {
        std::vector<STUDY> records;
        StoreThreeStudies(records);
        // A failed ASSERT in the helper leaves only the helper, so the size check stops here as
        // well when storing went wrong.
        ASSERT_EQ(records.size(), 3u);
        for (const STUDY& record : records)
            ASSERT_TRUE(m_state->GetOpenStudies().OpenStudy(record, false));
    }
    // Files the three studies; `records` gets the store's records of them.
    void StoreThreeStudies(std::vector<STUDY>& records)
    {
        ASSERT_TRUE(AddSample(storetest::kSamples / "CT_small.dcm"));
        ASSERT_TRUE(AddSample(storetest::kSamples / "MR_small.dcm"));
        // Series and instance get new UIDs together with the study. Otherwise the copy would share
        // those identifiers with CT_small, which is in the same store.
        const fs::path third = storetest::MakeVariant(storetest::kSamples / "CT_small.dcm", m_folder / "third.dcm",
                                                      {{DCM_StudyInstanceUID, kThirdStudy},
                                                       {DCM_SeriesInstanceUID, kThirdStudy + ".1"},
                                                       {DCM_SOPInstanceUID, kThirdStudy + ".1.1"}});
        ASSERT_FALSE(third.empty());
        ASSERT_TRUE(AddSample(third));
        // An empty query sets no condition, so the store returns its three studies. The tests do
        // not rely on their order.
        ASSERT_TRUE(m_store->FindStudies(records, StudyQuery{}, nullptr));
    }
    std::vector<std::string> ListedLocalStudies()
    {
        // Reads the registered list of studies and not the store, so a test can see whether the
        // list followed a change.
        std::vector<std::string> uids;
        StudiesSourceRegistry::VisitStudiesList(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies),
                                                [&](const DicomServices::ListOfStudies& studies) {
                                                    for (const auto& study : studies.GetStudies())
                                                        uids.push_back(study->GetStudy().studyInstanceUID);
                                                });
        return uids;
    }

    fs::path m_folder;
    Global_C* m_state = nullptr;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
    int m_waitWindows = 0;
};

TEST_F(GlobalState, ClosingAllWithNoneOpenRunsWithoutAWaitWindowOrEvents)
{
    NotificationRecorder notifications;
    CloseEventLog events(*m_state);
    // With no study open and no loader at work the call succeeds without a closing thread, so
    // neither the outer events nor the clearing of the selection (81) take place.
    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, false));
    EXPECT_EQ(m_waitWindows, 0);
    EXPECT_TRUE(events.Entries().empty());
    EXPECT_TRUE(notifications.Take().empty());
}

TEST_F(GlobalState, ClosingAllRaisesTheEventsOnceForAllAndOncePerStudy)
{
    OpenThreeStudies();
    // Made after the studies are opened, so it holds only what the close sends: 67 with reason 5
    // for each of the three studies, then one 81.
    NotificationRecorder notifications;
    CloseEventLog events(*m_state);
    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, false));
    EXPECT_EQ(m_waitWindows, 1); // the studies close on the outer run's thread
    EXPECT_TRUE(m_state->GetOpenStudies().GetStudies()->empty());

    const std::vector<std::string> entries = events.Entries();
    // One event before and one after the whole run, with two for each of the three studies between
    // them: 1 + 3 * 2 + 1 = 8.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries.front(), "before ");
    EXPECT_EQ(entries.back(), "after ");
    // The studies may close in any order, so the inner six entries are sorted for the comparison;
    // the pairing of neighbours is checked on the unsorted list.
    std::vector<std::string> perStudy(entries.begin() + 1, entries.end() - 1);
    std::sort(perStudy.begin(), perStudy.end());
    EXPECT_EQ(perStudy, (std::vector<std::string>{"after " + kThirdStudy, "after " + kCtStudy, "after " + kMrStudy,
                                                  "before " + kThirdStudy, "before " + kCtStudy, "before " + kMrStudy}));
    // Each study's two events stand around its removal.
    for (std::size_t i = 1; i + 1 < entries.size(); i += 2)
        EXPECT_EQ(entries[i].substr(7), entries[i + 1].substr(6)) << entries[i];

    // Closing all ends with the selection cleared (81, sent on this thread).
    EXPECT_EQ(notifications.TakeWhenThere(4), (std::vector<std::string>{"67:5", "67:5", "67:5", "81:0"}));
}

TEST_F(GlobalState, ClosingOneStudySendsItsReasonAndLeavesTheOthers)
{
    OpenThreeStudies();
    NotificationRecorder notifications;
    CloseEventLog events(*m_state);
    m_state->CloseStudy(nullptr, kMrStudy, false);
    EXPECT_EQ(m_waitWindows, 1);
    EXPECT_EQ(events.Entries(), (std::vector<std::string>{"before " + kMrStudy, "after " + kMrStudy}));
    // A single close sends reason 4, where closing all sends 5, and it does not clear the point
    // selection, so no 81 follows.
    EXPECT_EQ(notifications.TakeWhenThere(1), (std::vector<std::string>{"67:4"}));
    EXPECT_FALSE(m_state->GetOpenStudies().FindStudy(kMrStudy));
    EXPECT_EQ(m_state->GetOpenStudies().GetStudies()->size(), 2u);

    // A study that is not open: nothing at all.
    m_state->CloseStudy(nullptr, kMrStudy, false);
    // Both ways of closing ignore a study that is not open: the count of wait windows stays at 1
    // and nothing is sent.
    m_state->CloseStudyWithProgress(nullptr, "1.2.3.4");
    EXPECT_EQ(m_waitWindows, 1);
    EXPECT_TRUE(notifications.Take().empty());

    std::vector<utility::intrusive_ptr<Study_C>> studies;
    EXPECT_FALSE(m_state->CollectStudiesToClose(kMrStudy, studies));
    EXPECT_TRUE(studies.empty());
    EXPECT_TRUE(m_state->CollectStudiesToClose(kCtStudy, studies));
    EXPECT_EQ(studies.size(), 1u);
    // An empty uid collects all open studies. The result is 2 and not 3 because the vector, which
    // still held the CT study, is refilled rather than extended.
    EXPECT_TRUE(m_state->CollectStudiesToClose("", studies));
    EXPECT_EQ(studies.size(), 2u);
}

TEST_F(GlobalState, TheLocalStoreListFollowsTheStoreOnTheInitialisingThread)
{
    NotificationRecorder notifications;
    ASSERT_TRUE(AddSample(storetest::kSamples / "CT_small.dcm"));
    EXPECT_EQ(ListedLocalStudies(), (std::vector<std::string>{kCtStudy}));
    // Copied before Take(), which empties the threads together with the entries.
    const std::vector<DWORD> threads = notifications.Threads();
    EXPECT_EQ(notifications.Take(), (std::vector<std::string>{"136:0"}));
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.front(), GetCurrentThreadId());

    // The same record again changes nothing.
    STUDY record;
    ASSERT_TRUE(m_store->FindStudyRecord(kCtStudy, record));
    // Emitting the store's signal directly repeats the announcement without changing the store, so
    // only the comparison with the listed record decides whether 136 is sent.
    m_store->LocalStudyChanged.Emit(record);
    EXPECT_TRUE(notifications.Take().empty());
    // A compared field that changes replaces the listed record.
    record.status = "read";
    m_store->LocalStudyChanged.Emit(record);
    EXPECT_EQ(notifications.Take(), (std::vector<std::string>{"136:0"}));
    // A field the list does not show changes nothing.
    record.auxText0 = "elsewhere";
    m_store->LocalStudyChanged.Emit(record);
    EXPECT_TRUE(notifications.Take().empty());

    // Removal: only a listed study changes the list.
    m_store->LocalStudyRemoved.Emit(kMrStudy);
    EXPECT_TRUE(notifications.Take().empty());
    // Only the signal is sent and the store still holds the study. That the list becomes empty
    // shows that it follows the event and does not read the store again.
    m_store->LocalStudyRemoved.Emit(kCtStudy);
    EXPECT_TRUE(ListedLocalStudies().empty());
    EXPECT_EQ(notifications.Take(), (std::vector<std::string>{"136:0"}));
}

TEST_F(GlobalState, OnlyTheFirstAnnouncedDeletionSetsTheNotice)
{
    STUDY record;
    // The flag decides, not the record: an empty record with false leaves the notice unset, and
    // the same record with true sets it.
    m_state->OnLocalStudyDeleteLRU(record, false);
    EXPECT_FALSE(m_state->IsLruNoticeGiven());
    m_state->OnLocalStudyDeleteLRU(record, true);
    EXPECT_TRUE(m_state->IsLruNoticeGiven());
}

TEST_F(GlobalState, TheObjectModelsServicesAreTheStates)
{
    const std::shared_ptr<odm::ApplicationServices> services = odm::ApplicationServices::Get();
    ASSERT_TRUE(services);
    // The cast brings both pointers to the same base type before their addresses are compared.
    EXPECT_EQ(services.get(), static_cast<odm::ApplicationServices*>(m_state->GetServices().get()));
    EXPECT_EQ(IGlobalState::Instance()->GetLocalStudies(), m_store);

    NotificationRecorder notifications;
    const utility::intrusive_ptr<odm::SeriesBase_C> selected = odm::SeriesBase_C::Create(nullptr);
    // Both points are given, so the flags become 3; a 2D point alone gives 1 below. The series is
    // kept only together with the 3D point.
    m_state->SetPointSelection(zolib::Point2(1, 2), zolib::Point3(1, 2, 3), selected);
    EXPECT_TRUE(services->IsPointSelectionSeries(selected.get()));
    // Another series that goes leaves the selection.
    odm::SeriesBase_C::Create(nullptr);
    EXPECT_EQ(m_state->GetPointSelection().series.get(), selected.get());
    EXPECT_EQ(m_state->GetPointSelection().flags, 3u);

    services->ClearPointSelection();
    EXPECT_EQ(m_state->GetPointSelection().flags, 0u);
    EXPECT_FALSE(services->IsPointSelectionSeries(selected.get()));
    // One 81 for setting the selection and one for clearing it. The short-lived second series,
    // destroyed in the statement that made it, sent none.
    EXPECT_EQ(notifications.Take(), (std::vector<std::string>{"81:0", "81:0"}));

    // A 2D point alone keeps no series.
    m_state->SetPointSelection(zolib::Point2(4, 5), std::nullopt, selected);
    EXPECT_EQ(m_state->GetPointSelection().flags, 1u);
    EXPECT_FALSE(m_state->GetPointSelection().series);
}

TEST_F(GlobalState, UidsAndTheClipboardFormat)
{
    // 30 characters and the dot make the 31 that are compared, which leaves at most 33 for the
    // generated part under DICOM's limit of 64.
    const std::string root(30, '1');
    for (int i = 0; i < 20; ++i) {
        const std::string uid = Global_C::GenerateUid(root);
        EXPECT_LE(uid.size(), 64u);
        EXPECT_EQ(uid.substr(0, 31), root + ".");
    }
    EXPECT_NE(m_state->GetPolygonClipboardFormat(), 0u);
    // Windows returns the same number whenever the same format name is registered again, so equal
    // values mean that the state registered this name.
    EXPECT_EQ(m_state->GetPolygonClipboardFormat(), RegisterClipboardFormatW(L"Quenry_Polygon"));
}

TEST_F(GlobalState, DestroyingWithOpenStudiesResetsTheSameStructureHandler)
{
    OpenThreeStudies();
    ASSERT_EQ(StructureHandlerProbe::made, 1);
    // Set back after the studies are opened, so that the counts below come from the destruction
    // alone. `made` is left at 1 to show whether a second state appears.
    StructureHandlerProbe::resets = StructureHandlerProbe::resetsSeeingTheState = 0;
    m_store = nullptr;
    Global_C::Destroy();
    // Once through the study model's removal of the studies, which found this state, and once
    // directly; no second state was made meanwhile.
    EXPECT_EQ(StructureHandlerProbe::resets, 2);
    EXPECT_EQ(StructureHandlerProbe::resetsSeeingTheState, 2);
    EXPECT_EQ(StructureHandlerProbe::made, 1);
    // The members' own destruction finds no state.
    EXPECT_EQ(VideoFilesProbe::destroyedSeeingTheState, 0);
    EXPECT_EQ(Global_C::Existing(), nullptr);
    EXPECT_FALSE(odm::ApplicationServices::Get());

    // A later use makes a new state.
    EXPECT_NE(&Global_C::Instance(), nullptr);
    // The new state has a handler of its own, hence 2. TearDown destroys this state.
    EXPECT_EQ(StructureHandlerProbe::made, 2);
}

TEST_F(GlobalState, TheLoaderStaysSuspendedWhileStudiesClose)
{
    OpenThreeStudies();
    LoaderProbe loader;
    FrameProbe frame;
    // The state is given a plain pointer to a local, so it has to be set back to null before the
    // test returns.
    m_state->SetStudyLoader(&loader);
    const MainFrameRegistration::Scope registered(frame);
    std::vector<int> suspendedDuring;
    events::handler_pack watch;
    // Reads the counter on the closing thread each time a study is about to close. It is called
    // four times, once for the whole run and once per study, and finds the loader suspended once
    // each time.
    watch.Connect(*m_state, &Global_C::BeforeCloseStudy, [&](std::string) { suspendedDuring.push_back(loader.suspended); }, nullptr);

    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, false));
    watch.DisconnectEmitters();
    EXPECT_EQ(suspendedDuring, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(loader.suspended, 0);
    std::vector<std::string> calls = loader.Calls();
    // Suspend, stop, one cancel for each of the three studies, resume. Stopping comes before the
    // first cancel, and resuming comes last.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "suspend");
    EXPECT_EQ(calls[1], "stop");
    EXPECT_EQ(calls[2].substr(0, 7), "cancel ");
    EXPECT_EQ(calls[5], "resume");
    std::vector<std::string> prepared = frame.Prepared();
    // The frame is first asked with an empty uid for all studies, then once for each of the three.
    ASSERT_EQ(prepared.size(), 4u);
    EXPECT_EQ(prepared.front(), "");

    // Nothing open but a load running: the loader is stopped behind the wait window.
    loader.loading = true;
    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, false));
    EXPECT_EQ(m_waitWindows, 2);
    calls = loader.Calls();
    // No study is left to cancel, so only these three calls are added. The count of wait windows
    // is a running total: one from the first close and one from this.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()), (std::vector<std::string>{"suspend", "stop", "resume"}));
    m_state->SetStudyLoader(nullptr);
}

TEST_F(GlobalState, NothingClosesUnderAVisibleCorrelationWindow)
{
    OpenThreeStudies();
    LoaderProbe loader;
    FrameProbe frame;
    frame.correlationVisible = true;
    m_state->SetStudyLoader(&loader);
    const MainFrameRegistration::Scope registered(frame);
    g_messageBoxTexts.clear();
    // The replacement is process-wide and is removed right after the close, before the checks.
    platform::RegisterMessageBoxReplacement(&RecordMessageBox);

    EXPECT_FALSE(m_state->CloseAllStudies(nullptr, 0, false));
    platform::RemoveMessageBoxReplacement();
    EXPECT_EQ(g_messageBoxTexts, (std::vector<std::wstring>{LoadStringText(IDS_PLS_CLOSE_CORREL_DLG)}));
    EXPECT_EQ(m_state->GetOpenStudies().GetStudies()->size(), 3u);
    EXPECT_EQ(m_waitWindows, 0);
    EXPECT_TRUE(frame.Prepared().empty());
    // The refused close has already suspended the loader, so it must resume it too; without that,
    // loading would stand still afterwards. The loader is neither stopped nor asked to cancel
    // anything.
    EXPECT_EQ(loader.Calls(), (std::vector<std::string>{"suspend", "resume"}));
    m_state->SetStudyLoader(nullptr);
}

TEST_F(GlobalState, ClosingForgetsTheRetrievedLocationsOfTheClosedStudies)
{
    OpenThreeStudies();
    // The locations are not part of the state and may hold entries from earlier tests, which would
    // spoil the counts below.
    RetrievedLocations::Clear();
    for (const std::string& uid : {kCtStudy, kMrStudy})
        ASSERT_TRUE(RetrievedLocations::Insert({"source", "path", uid, "text"}, "location of " + uid));

    m_state->CloseStudyWithProgress(nullptr, kCtStudy);
    EXPECT_FALSE(m_state->GetOpenStudies().FindStudy(kCtStudy));
    EXPECT_FALSE(RetrievedLocations::Find({"source", "path", kCtStudy, "text"}));
    EXPECT_TRUE(RetrievedLocations::Find({"source", "path", kMrStudy, "text"}));

    // Closing all keeps what the import knows when asked to, and forgets it otherwise.
    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, true));
    // The MR study is closed now, but its location stays because the last argument asks for it.
    EXPECT_EQ(RetrievedLocations::Count(), 1u);
    // No study is open any more, and the locations are still cleared: forgetting them does not
    // depend on there being something to close.
    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, false));
    EXPECT_EQ(RetrievedLocations::Count(), 0u);
}

TEST(QueueManagerLoaderControl, TheLastResumeWakesTheLoader)
{
    CQueueManager manager;
    state::QueueManagerLoaderControl control(manager);
    const HANDLE loaderWake = manager.GetLoaderWakeEvent();
    ASSERT_NE(loaderWake, nullptr);
    // Polls without blocking, and on an auto-reset event takes a signal that is already there. The
    // timeout expected after the first Resume then says something about that Resume.
    WaitForSingleObject(loaderWake, 0);
    const std::uint32_t wakes = manager.WakeCount();
    control.Suspend();
    control.Suspend();
    EXPECT_EQ(manager.suspendCount.load(), 2);
    control.Resume();
    // The count went from 2 to 1, so one suspension still stands and the loader must not be woken
    // yet.
    EXPECT_EQ(WaitForSingleObject(loaderWake, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    control.Resume();
    EXPECT_EQ(manager.suspendCount.load(), 0);
    EXPECT_EQ(WaitForSingleObject(loaderWake, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // The queue thread serves jobs, not the loader: it is not woken.
    EXPECT_EQ(manager.WakeCount(), wakes);
}

TEST_F(GlobalState, TheMembersOfLaterSubsystemsFollowTheStateAndItsCloses)
{
    // Made with a new state: the members registered before it.
    Global_C::Destroy();
    // The three makers are registered between two states, because the state that SetUp made would
    // not gain members afterwards.
    state::MemberMaker<state::KeyObjectSelections>::Register([] { return std::make_unique<KeyObjectsProbe>(); });
    state::MemberMaker<state::Measurements>::Register([] { return std::make_unique<MeasurementsProbe>(); });
    state::MemberMaker<state::HangingProtocols>::Register([] { return std::make_unique<HangingProtocolsProbe>(); });
    TakeMemberCalls();
    // Both members of the fixture still refer to the former state and its store, so both are
    // fetched again.
    m_state = &Global_C::Instance();
    m_state->Initialize();
    ASSERT_TRUE(m_state->GetLocalStudies()->Open(nullptr));
    m_store = m_state->GetLocalStudies();
    EXPECT_EQ(TakeMemberCalls(), (std::vector<std::string>{"protocols migrated", "measurements started"}));

    // The study model finds the key objects, and the object model reaches them and the measurements.
    EXPECT_EQ(IGlobalState::Instance()->GetKeyObjectRegistry(), m_state->GetKeyObjectSelections());
    // Null arguments are enough here, as the probes record the call and do not touch what they are
    // given.
    odm::ApplicationServices::Get()->LinkNewImage(nullptr);
    odm::ApplicationServices::Get()->ClearSeriesMeasurements(nullptr);
    EXPECT_EQ(TakeMemberCalls(), (std::vector<std::string>{"image linked", "measurements of a series"}));

    OpenThreeStudies();
    m_state->CloseStudy(nullptr, kMrStudy, false);
    EXPECT_EQ(TakeMemberCalls(), (std::vector<std::string>{"key objects of " + kMrStudy, "measurements of " + kMrStudy,
                                                           "protocols invalidated"}));
    // Closing all clears the key objects once and leaves them out of each study's close.
    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, false));
    const std::vector<std::string> calls = TakeMemberCalls();
    // Two clears for the whole run, then "measurements of" and "protocols invalidated" for each of
    // the two studies still open: 2 + 2 * 2 = 6. An entry "key objects of" would make it more.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "key objects cleared");
    EXPECT_EQ(calls[1], "measurements cleared");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "protocols invalidated"), 2);

    Global_C::Destroy();
    EXPECT_EQ(TakeMemberCalls(), (std::vector<std::string>{"measurements cleared"}));
    state::MemberMaker<state::KeyObjectSelections>::Register(nullptr);
    state::MemberMaker<state::Measurements>::Register(nullptr);
    state::MemberMaker<state::HangingProtocols>::Register(nullptr);
    // Leaves the fixture with a live state in place of the destroyed one. It is made after the
    // makers were withdrawn, so it has none of the three probes.
    m_state = &Global_C::Instance();
}

// Holds the loads of chosen studies until they are released, the loader is stopped or the study
// is withdrawn from the loader, as a long load would be.
class LoadGate {
public:
    void Hold(const std::string& uid)
    {
        std::lock_guard guard(m_lock);
        m_held.insert(uid);
    }
    // The lock is released before notifying, so a woken load can take it at once.
    void Release(const std::string& uid)
    {
        {
            std::lock_guard guard(m_lock);
            m_held.erase(uid);
        }
        m_changed.notify_all();
    }
    // The study whose load began as the `count`th, once it has; empty when none began within a
    // generous time (the loader is then stuck).
    std::string WaitEntered(std::size_t count)
    {
        // Counts from 1, so a count of 0 is not allowed: count - 1 is the index. Entries are never
        // removed, which lets a later call still name the first load.
        std::unique_lock guard(m_lock);
        if (!m_changed.wait_for(guard, std::chrono::seconds(60), [&] { return m_entered.size() >= count; }))
            return {};
        return m_entered[count - 1];
    }
    // Announces the load before it blocks, so WaitEntered returns while the study is still held.
    // The condition goOn runs with the gate locked and must not call back into the gate.
    void Enter(const std::string& uid, const std::function<bool()>& goOn)
    {
        std::unique_lock guard(m_lock);
        m_entered.push_back(uid);
        m_changed.notify_all();
        // Waits in steps of 5 ms because a cancelled load does not notify the gate; goOn has to be
        // asked again to notice it. A study that is not held passes straight through.
        while (m_held.count(uid) != 0 && goOn())
            m_changed.wait_for(guard, std::chrono::milliseconds(5));
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::set<std::string> m_held;
    std::vector<std::string> m_entered;
};

// Brings a study's stored objects from the state's store into the study model, as the program's
// load job does, once the gate lets it.
class StoredObjectsJob final : public IStudyLoadJob {
public:
    // Keeps the uid and not the study, so a waiting job holds no extra reference to a study that
    // is being closed.
    StoredObjectsJob(LoadGate& gate, CQueueManager& manager, utility::intrusive_ptr<Study_C> study)
        : m_gate(gate), m_manager(manager), m_uid(study->GetStudyInstanceUID())
    {
    }
    bool LoadFromLocalStore(IMainFrame*, CEventHandler& progress, std::shared_ptr<zodcm::StudiesSource> source) override
    {
        // A load ends early for two reasons: its progress handler says stop, or the loader as a
        // whole was cancelled. The loader is fetched anew each time, as there may be none by then.
        const auto goOn = [&] {
            const CQueueManager::StudyLoaderPtr loader = m_manager.GetCurrentLoader();
            return progress.ShouldContinue() && !(loader && loader->IsCancelled());
        };
        m_gate.Enter(m_uid, goOn);
        // The gate also opens when the load was withdrawn, so the question is asked again. Giving
        // up counts as success, since false stands for a load that failed.
        if (!goOn())
            return true;
        // Runs on the loader's thread, which must not bring a new state into being while the old
        // one goes; without a state the load fails.
        Global_C* global = Global_C::Existing();
        std::vector<LocalStudies::Studies::ListedObject> objects;
        if (global == nullptr || !global->GetLocalStudies()->ListStudyObjects(objects, m_uid, nullptr))
            return false;
        std::vector<std::string> uids;
        for (const LocalStudies::Studies::ListedObject& object : objects)
            uids.push_back(object.sopInstanceUID);
        CDICOMServices services(nullptr, &progress);
        return services.LoadStudyObjects(m_uid, uids, std::move(source));
    }
    void FinishLoad(IMainFrame*, CEventHandler&, std::shared_ptr<zodcm::StudiesSource>) override {}

private:
    LoadGate& m_gate;
    CQueueManager& m_manager;
    std::string m_uid;
};

// The state with a registered main frame whose queue manager loads the stored studies: closes
// work with that manager's loader.
class LoadingState : public GlobalState {
protected:
    void SetUp() override
    {
        GlobalState::SetUp();
        IStudyLoadJob::RegisterMaker([this](utility::intrusive_ptr<Study_C> study) {
            return std::make_unique<StoredObjectsJob>(gate, frame.manager, std::move(study));
        });
    }
    void TearDown() override
    {
        // Stopped first, while the state, its store and the gate still exist, because a running
        // job uses all three.
        frame.manager.Stop();
        IStudyLoadJob::RegisterMaker(nullptr);
        GlobalState::TearDown();
    }
    // Files the three studies and starts loading them all, each held; `uids` in the order given.
    void LoadThreeHeldStudies(std::vector<std::string>& uids)
    {
        std::vector<STUDY> records;
        StoreThreeStudies(records);
        ASSERT_EQ(records.size(), 3u);
        for (const STUDY& record : records) {
            uids.push_back(record.studyInstanceUID);
            // The studies are held before loading is requested, so none can slip through the gate
            // before the test looks.
            gate.Hold(record.studyInstanceUID);
        }
        ASSERT_TRUE(frame.manager.Start());
        ASSERT_TRUE(frame.manager.LoadStudies(&frame, records, {}, false));
    }

    // Declared before its registration, which is therefore destroyed first and never refers to a
    // frame that is gone.
    FrameProbe frame;
    MainFrameRegistration::Scope registered{frame};
    loadingtest::ReportRecorder reports;
    LoadGate gate;
};

TEST_F(LoadingState, ClosingAllStopsTheMainFramesLoaderAndClosesWhatItHeld)
{
    std::vector<std::string> uids;
    LoadThreeHeldStudies(uids);
    ASSERT_EQ(uids.size(), 3u);
    // Waits until one load is really inside the gate, so the close meets a busy loader with two
    // studies queued behind it.
    ASSERT_FALSE(gate.WaitEntered(1).empty());
    EXPECT_TRUE(frame.manager.IsLoading());
    EXPECT_EQ(m_state->GetOpenStudies().GetStudies()->size(), 3u) << "the loader opens its studies among the state's";
    NotificationRecorder notifications;

    // No loader was set on the state, so the close has to find the loader through the registered
    // main frame.
    EXPECT_TRUE(m_state->CloseAllStudies(nullptr, 0, false));
    EXPECT_EQ(m_waitWindows, 1);
    EXPECT_TRUE(m_state->GetOpenStudies().GetStudies()->empty());
    EXPECT_FALSE(frame.manager.GetCurrentLoader()) << "stopped through the main frame's queue manager";
    EXPECT_FALSE(frame.manager.IsLoading());
    EXPECT_EQ(frame.manager.suspendCount.load(), 0);
    std::vector<std::string> cancelled = reports.StudiesWith(StudyLoadProgress::kCancelled);
    std::sort(cancelled.begin(), cancelled.end());
    std::sort(uids.begin(), uids.end());
    // Sorted on both sides, because the order of cancelling is not part of the check. All three
    // are reported as cancelled and none as loaded.
    EXPECT_EQ(cancelled, uids);
    EXPECT_TRUE(reports.StudiesWith(StudyLoadProgress::kLoaded).empty());
    // The loader closed each study it held through the state's own close, once.
    EXPECT_EQ(notifications.TakeWhenThere(3), (std::vector<std::string>{"67:4", "67:4", "67:4"}));
    const std::vector<std::string> prepared = frame.Prepared();
    // One request with an empty uid for the whole run and one for each of the three studies.
    ASSERT_EQ(prepared.size(), 4u);
    EXPECT_EQ(prepared.front(), "");
}

TEST_F(LoadingState, ClosingOneStudyWithdrawsItFromTheLoaderWhichGoesOn)
{
    std::vector<std::string> uids;
    LoadThreeHeldStudies(uids);
    ASSERT_EQ(uids.size(), 3u);
    const std::string current = gate.WaitEntered(1);
    ASSERT_FALSE(current.empty());
    const CQueueManager::StudyLoaderPtr loader = frame.manager.GetCurrentLoader();
    ASSERT_TRUE(loader);
    const std::vector<utility::intrusive_ptr<Study_C>> queued = loader->GetQueuedStudies();
    // Three were requested and one is inside the gate, so two wait in the queue. These are copied
    // now, while the gate keeps the queue from moving.
    ASSERT_EQ(queued.size(), 2u);
    const std::string withdrawn = queued[0]->GetStudyInstanceUID();
    const std::string last = queued[1]->GetStudyInstanceUID();
    NotificationRecorder notifications;

    // A queued study: taken out of the queue and closed once.
    m_state->CloseStudyWithProgress(nullptr, withdrawn);
    EXPECT_FALSE(m_state->GetOpenStudies().FindStudy(withdrawn));
    // The queued study never reports the 5 that the study being loaded reports on starting; it
    // goes from 0 straight to 8.
    EXPECT_EQ(reports.StatesOf(withdrawn), (std::vector<std::int32_t>{0, 8}));
    EXPECT_EQ(notifications.TakeWhenThere(1), (std::vector<std::string>{"67:4"}));

    // The study being loaded: the close returns once the loader has left it, closed once.
    m_state->CloseStudyWithProgress(nullptr, current);
    EXPECT_FALSE(m_state->GetOpenStudies().FindStudy(current));
    EXPECT_EQ(reports.StatesOf(current), (std::vector<std::int32_t>{0, 5, 8})) << "started, left before any step";
    EXPECT_EQ(notifications.TakeWhenThere(1), (std::vector<std::string>{"67:4"}));
    EXPECT_EQ(frame.manager.suspendCount.load(), 0);

    // The loader resumes with the last study and brings its stored object in.
    EXPECT_EQ(gate.WaitEntered(2), last);
    gate.Release(last);
    // Only now is the load complete; before this the study is open but its object may not have
    // been added yet.
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 1));
    const utility::intrusive_ptr<Study_C> loaded = m_state->GetOpenStudies().FindStudy(last);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetObjectList().size(), 1u);
    EXPECT_EQ(m_state->GetOpenStudies().GetStudies()->size(), 1u);
}

}
