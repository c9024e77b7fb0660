// The main frame's study commands: the start-up command with the study the command line named
// (in child processes that start the application object), the close commands through the
// application state with a real local store, and the update rules and dump choices over fake
// views; every frame's expand and collapse commands over its thumbnails palettes.
#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/DicomDump.h"
#include "frames/neighbours/StudyBrowser.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/BehaviourSettings.h"
#include "settings/NetworkSettings.h"
#include "settings/Profile.h"
#include "studies/ApplicationFrames.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/StudyContainers.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/app/core/ChildProcess.h"
#include "app/core/GuiThreadSlot.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/RegisteredDevices.h"
#include "tests/ui/dialogs/ModalLoopScript.h"
#include "ui/dialogs/CLoadStudyDlg.h"
#include "ui/dialogs/CStudyInfoDlg.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace study_commands_tests {

using StudyPtr = CGenericFrameWnd::StudyPtr;

// Every UID here is this prefix plus a last part, so "1" gives the study ending in 140.1.
// FileStudy derives its series by adding ".1" and its instance by adding ".1.1", which keeps them
// apart from other studies as long as no two tests' studies share a last part.
const std::string kCommandsRoot = studytest::kRoot + "140.";
const std::string kStoredStudy = kCommandsRoot + "1";
const std::string kOtherStudy = kCommandsRoot + "2";

template <class To, class From>
To* As(From* object)
{
    // The panes and working areas are fakes of their own types, reached by their addresses only
    // through those types.
    static_assert(!std::is_same_v<To, IFramePane> && !std::is_same_v<To, IFrameWorkingArea>);
    return reinterpret_cast<To*>(object);
}

// What the neighbours were asked, in order.
struct Calls {
    // The defaults of -1 cannot pass for the page 0 and flag 1 that the tests expect, so an entry
    // that was never filled in would fail a comparison.
    struct Explorer {
        CGenericFrameWnd* owner = nullptr;
        std::int32_t page = -1;
        std::int32_t flag = -1;
        bool onOwnersThread = false;
    };
    std::vector<Explorer> explorers;
    // One entry for each LoadStudies call, holding the batch it was given. Two studies in one call
    // and two calls of one study therefore look different.
    std::vector<std::vector<STUDY>> loads;
    std::vector<std::wstring> boxes;
    std::vector<std::string> dumps;
};

// One record shared by the replacements for the message box, explorer, loading dialog and dump.
// Tests empty it by assigning Calls{}. A child process fills its own memory, not the parent's, so
// the tests with children send the contents back as text on standard error.
Calls& TheCalls()
{
    static Calls calls;
    return calls;
}

// Answers at once with IDOK, so no box waits for a user. A null text is recorded as an empty
// string, which keeps the number of entries equal to the number of boxes.
int RecordingBox(HWND, LPCWSTR text, LPCWSTR, UINT, WORD)
{
    TheCalls().boxes.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

class RecordingExplorer final : public StudyBrowserStandIn {
public:
    void ShowStudiesExplorer(CGenericFrameWnd* frame, std::int32_t page, std::int32_t flag) override
    {
        // Compares the thread that created the owner's window with the calling thread. This has to
        // be worked out here, during the call, because the record is read later and possibly from
        // another thread. A null frame counts as not being on the owner's thread.
        const bool own =
            frame != nullptr && ::GetWindowThreadProcessId(frame->GetSafeHwnd(), nullptr) == ::GetCurrentThreadId();
        TheCalls().explorers.push_back({frame, page, flag, own});
    }
};

// The loading dialog as the frame makes it, keeping what it was asked to load.
class RecordingLoadStudyDlg final : public CLoadStudyDlg {
public:
    using CLoadStudyDlg::CLoadStudyDlg;
    // Reports success without loading anything, so a study handed to this dialog does not turn up
    // among the open studies. Tests must look at the recorded loads instead.
    bool LoadStudies(const std::vector<STUDY>& studies, const std::vector<JobPtr>& jobs) override
    {
        EXPECT_TRUE(jobs.empty());
        TheCalls().loads.push_back(studies);
        return true;
    }
};

class StudyCommandsFrame final : public CMainFrame {
public:
    // Answers the frame's question about the correlation dialog, so a test can bring about the
    // refusal to close without opening that dialog.
    bool correlationVisible = false;
    bool IsCorrelationDialogVisible() override { return correlationVisible; }

protected:
    std::unique_ptr<CLoadStudyDlg> MakeLoadStudyDialog() override
    {
        return std::make_unique<RecordingLoadStudyDlg>(this);
    }
};

// The application's frames as the application state sees them: the test's frame is the main frame.
class TestFrames final : public ApplicationFrames {
public:
    // Keeps only a reference, so the registration must end before the frame goes. That is why the
    // fixture's TearDown unregisters the frames as its first step.
    explicit TestFrames(IMainFrame& frame) : m_frame(frame) {}
    IFrameWindow* GetThreadFrameWnd() override { return nullptr; }
    IMainFrame* GetMainFrame() override { return &m_frame; }
    void ShowStudiesExplorer(IFrameWindow*, std::int32_t, std::int32_t) override {}

private:
    IMainFrame& m_frame;
};

// Opens through the application state, as the commands under test see it. The expectation is not
// fatal, so a failed open still returns a null pointer to the caller. The returned reference can
// keep a study alive after it has been closed.
StudyPtr OpenStudy(const std::string& uid)
{
    StudyPtr study = Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(uid), false);
    EXPECT_TRUE(study);
    return study;
}

std::vector<std::string> OpenStudyUids()
{
    std::vector<std::string> uids;
    for (const StudyPtr& study : *Global_C::Instance().GetOpenStudies().GetStudies())
        uids.push_back(study->GetStudyInstanceUID());
    // Sorting makes the comparison independent of the container's order. Expected lists must
    // therefore be written in ascending order, with the study ending in 140.1 before the one
    // ending in 140.2.
    std::sort(uids.begin(), uids.end());
    return uids;
}

// --- With a window: the application state's local store and open studies ----------------------

class StudyCommands : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_folder = apptest::UseFreshUserFolders("studycmds");
        ASSERT_FALSE(m_folder.empty());
        // The state left by an earlier test is dropped after the user folders have changed, so the
        // store opened next belongs to this test's folder and not to the previous one.
        Global_C::Destroy();
        int status = 0;
        ASSERT_TRUE(Global_C::Instance().GetLocalStudies()->Open(&status)) << status;
        TheCalls() = Calls{};
        platform::RegisterMessageBoxReplacement(&RecordingBox);
        SetStudyBrowserServices(std::make_unique<RecordingExplorer>());
        RegisterOpenStudies(&m_openStudies);
    }
    void TearDown() override
    {
        ApplicationFrames::Register(nullptr);
        MainFrameTest::TearDown();
        RegisterOpenStudies(nullptr);
        SetStudyBrowserServices(nullptr);
        platform::RemoveMessageBoxReplacement();
        // The studies are closed while the state that holds them still exists; the state goes
        // next. The user folder comes last, when the state that opened the store in it is gone.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        apptest::LeaveUserFolders(m_folder);
    }

    // A copy of pydicom's CT_small.dcm as the study of the UID, filed in the store.
    void FileStudy(const std::string& uid)
    {
        // A failing ASSERT in this helper leaves the helper only, and the calling test runs on. A
        // study that could not be filed then shows up later as one the store does not hold.
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile((studytest::kPydicom + "CT_small.dcm").c_str()).good());
        DcmDataset& data = *file.getDataset();
        const std::string sop = uid + ".1.1";
        data.putAndInsertString(DCM_StudyInstanceUID, uid.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (uid + ".1").c_str());
        data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str());
        // The meta header has to name the same instance as the data set. DICOM files carry this
        // UID in both places, and the loaded sample still has its own in the header.
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sop.c_str());
        const std::filesystem::path path = m_folder / (uid + ".dcm");
        ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        const utility::intrusive_ptr<LocalStudies::Studies>& store = Global_C::Instance().GetLocalStudies();
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
        ASSERT_TRUE(object->CreateFromFile(path, false));
        ASSERT_TRUE(store->AddObject(object, 1, 0));
    }

    StudyCommandsFrame* LoadCommandsFrame() { return LoadFrameFrom<StudyCommandsFrame>(128); }

    std::filesystem::path m_folder;
    // Registered by address in SetUp, so TearDown has to unregister it before the fixture and this
    // member are destroyed.
    framestest::StateOpenStudies m_openStudies;
};

// What the start-up command did, written by the child: the loads (each record's UID and its
// number of series), the explorers (owner, page, flag, thread), then the pending identifier.
std::string Describe(const Calls& calls, CGenericFrameWnd* frame, const std::string& pending)
{
    // Each pair of round brackets is one call. A single load of one record without series, with
    // nothing pending afterwards, reads: loads [(UID/0 series)] explorers [] pending ''. Studies
    // within one load follow each other without a separator.
    std::ostringstream out;
    out << "loads [";
    for (const std::vector<STUDY>& load : calls.loads) {
        out << "(";
        for (const STUDY& study : load)
            out << study.studyInstanceUID << "/" << study.series.size() << " series";
        out << ")";
    }
    out << "] explorers [";
    for (const Calls::Explorer& explorer : calls.explorers) {
        // The owner is written as a word because the parent process cannot know the address of the
        // child's frame.
        out << "(" << (explorer.owner == frame ? "frame" : "other") << " " << explorer.page << " " << explorer.flag
            << (explorer.onOwnersThread ? " own thread" : " other thread") << ")";
    }
    out << "] pending '" << pending << "'";
    return out.str();
}

std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    // Finds the first opening marker and then the first closing one after it. From "[first:
    // a][second: b]" the markers "[first: " and "][" give "a". Without the opening marker the
    // whole text comes back with a prefix, so the failing comparison shows what the child printed;
    // without the closing one the rest of the text is returned.
    const std::size_t start = text.find(open);
    if (start == std::string::npos)
        return "nothing reported: " + text;
    const std::size_t end = text.find(close, start + open.size());
    return text.substr(start + open.size(), end == std::string::npos ? std::string::npos : end - start - open.size());
}

TEST_F(StudyCommands, TheStartUpCommandOpensTheNamedStudyOnceOrOffersTheExplorer)
{
    // Only this study is filed. The other UID stays unknown to the store, which is what the second
    // case relies on.
    FileStudy(kStoredStudy);
    // Reads as: owned by the test's frame, page 0, flag 1, shown on the thread that created the
    // frame's window.
    const std::string byFrame = "(frame 0 1 own thread)";
    const std::string none = "loads [] explorers []";
    const std::string stored = "loads [(" + kStoredStudy + "/0 series)]";
    const struct Case {
        const char* name;
        bool automation;
        std::string pending;
        // Written as the AutoOpenStudiesSearch setting. It matters when no study is pending: 1
        // brings up the explorer and 0 leaves the command without effect.
        int search;
        std::string first;  // after the first command
        std::string second; // after a second one
    } cases[] = {
        {"a study the store holds opens alone, and a second command finds it used", false, kStoredStudy, 1,
         stored + " explorers [] pending ''", "loads [] explorers [" + byFrame + "] pending ''"},
        {"a study the store does not hold opens nothing and is used as well", false, kOtherStudy, 1,
         none + " pending ''", "loads [] explorers [" + byFrame + "] pending ''"},
        {"without a study the explorer comes up", false, "", 1, "loads [] explorers [" + byFrame + "] pending ''",
         "loads [] explorers [" + byFrame + "] pending ''"},
        {"without a study and the search off nothing comes up", false, "", 0, none + " pending ''",
         none + " pending ''"},
        {"an automation start opens nothing", true, kStoredStudy, 1, none + " pending '" + kStoredStudy + "'",
         none + " pending '" + kStoredStudy + "'"},
    };
    const HINSTANCE texts = m_texts;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fatal assertion inside the lambda ends only the lambda. The parent still notices,
        // because the child then prints no "[first: " marker and Between returns a text that
        // matches no expectation.
        const apptest::ChildEnd end = apptest::RunInChild([&] {
            ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"AutoOpenStudiesSearch", test.search));
            // The one device may not be queried: a study the store lacks is asked of nobody (an
            // empty list would let the default device, a host named "pacs", stand in).
            ASSERT_TRUE(netpeers::RegisterDevices(
                {{L"{5A000000-0000-4000-8000-000000000021}", L"Unqueried", netpeers::FreePort(), L"NONE", false}}));
            StudyCommandsFrame* frame = LoadCommandsFrame();
            // Reads the setting back through the same kind of call the program uses. A value that
            // did not arrive would otherwise look like a wrong decision by the command.
            if (frame == nullptr || Settings::GetAutoOpenStudiesSearch() != (test.search != 0)) {
                std::fprintf(stderr, "[setup failed]\n");
                return;
            }
            auto* application = new CQuenryApp;
            AfxSetResourceHandle(texts);
            application->m_pMainWnd = frame;
            StartupSwitches switches;
            switches.automation = test.automation;
            application->SetStartupSwitches(switches);
            application->SetStudyToOpen(test.pending);
            std::string reports;
            // Both rounds use the same frame and application, and the pending study is not set
            // again. The second report therefore shows what the first command left behind:
            // normally an empty identifier, so the explorer comes up, but after an automation
            // start the untouched UID.
            for (const char* marker : {"first", "second"}) {
                TheCalls() = Calls{};
                // SendMessage returns only after the handler has run, so the calls and the pending
                // identifier can be read straight afterwards.
                frame->SendMessage(WM_COMMAND, ID_INITIAL_OPEN_STUDY, 0);
                reports +=
                    std::string("[") + marker + ": " + Describe(TheCalls(), frame, application->GetStudyToOpen()) + "]";
            }
            std::fprintf(stderr, "%s\n", reports.c_str());
            std::fflush(stderr);
        });
        ASSERT_TRUE(end.exited) << end.errorOutput;
        EXPECT_EQ(end.exitCode, 7) << end.errorOutput;
        // The marker "][" occurs only between the two reports. Inside a report a closing square
        // bracket is followed by a space, so the brackets around loads and explorers do not end
        // the match early.
        EXPECT_EQ(Between(end.errorOutput, "[first: ", "]["), test.first);
        EXPECT_EQ(Between(end.errorOutput, "[second: ", "]\n"), test.second);
    }
}

// A study the store lacks is asked of the devices of the settings, in their order, behind the wait
// dialog: the first one holding it hands its record to the loading dialog; none, a log line.
TEST_F(StudyCommands, TheStartUpCommandFindsAStudyTheStoreLacksOnTheDevices)
{
    // The study of the sample file as it stands, since the file is uploaded to the peer unchanged.
    // The local store is left empty in this test, so the record can come only from a device.
    const std::string ctStudy = "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322";
    const std::string nobodys = kCommandsRoot + "77";
    netpeers::TemporaryFolder peers("qv-open-devices");
    netpeers::OrthancPeer::Options options;
    // Orthanc answers only the modalities it knows: the program's AE among them.
    options.modalities.push_back({"program", "QUENRYVADA", "127.0.0.1", 104});
    netpeers::OrthancPeer orthanc(peers.Path(), options);
    ASSERT_TRUE(orthanc.Start()) << orthanc.Log();
    ASSERT_TRUE(orthanc.Upload(studytest::kPydicom + "CT_small.dcm"));
    // A port picked as free, with no peer started on it. The device registered with it stands for
    // one that cannot be reached, which the log counts under "could not answer".
    const int closedPort = netpeers::FreePort();
    const netpeers::RegisteredDevice closed{L"{5A000000-0000-4000-8000-000000000011}", L"Closed", closedPort,
                                            L"CLOSED"};
    const netpeers::RegisteredDevice device{L"{5A000000-0000-4000-8000-000000000012}", L"Orthanc", orthanc.DicomPort(),
                                            L"ORTHANC"};
    // The same peer, which does hold the study, but with querying switched off. If the flag were
    // ignored, the study would be found and the case would fail; the expected log line says that 0
    // devices were asked.
    netpeers::RegisteredDevice unqueried = device;
    unqueried.identifier = L"{5A000000-0000-4000-8000-000000000013}";
    unqueried.queryRetrieveScu = false;
    // The patient's name and the word "device" show that the record came from the peer's answer
    // and carries a remote source key. A record built from the UID alone would have neither.
    const std::string ctLoaded = "loads [(" + ctStudy + " CompressedSamples^CT1 device)]";
    const struct Case {
        const char* name;
        std::vector<netpeers::RegisteredDevice> devices;
        std::string pending;
        std::string loads;
        // Tells apart cases that load nothing. For the study nobody holds, both devices are asked:
        // the closed one cannot answer and the peer answers without a match, hence 2 asked and 1
        // without an answer.
        std::string logged; // a line the log holds afterwards
    } cases[] = {
        {"a study only the device holds opens with its record", {device}, ctStudy, ctLoaded, "holds study " + ctStudy},
        {"a device that does not answer leaves it to the next",
         {closed, device},
         ctStudy,
         ctLoaded,
         "holds study " + ctStudy},
        {"a study nobody holds opens nothing",
         {closed, device},
         nobodys,
         "loads []",
         "no device holds study " + nobodys + " (2 asked, 1 could not answer)"},
        {"a device that may not be queried is not asked",
         {unqueried},
         ctStudy,
         "loads []",
         "no device holds study " + ctStudy + " (0 asked, 0 could not answer)"},
    };
    const HINSTANCE texts = m_texts;
    const std::filesystem::path logPath = m_folder / "open-devices.log";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const apptest::ChildEnd end = apptest::RunInChild([&] {
            StudyCommandsFrame* frame = LoadCommandsFrame();
            // Short timeouts keep the unreachable device from holding up the test. The log is
            // truncated on opening, so each case finds only its own lines in the file that all
            // cases share.
            if (frame == nullptr || !netpeers::RegisterDevices(test.devices) ||
                !Settings::SetNetworkConnectTimeout(2) || !Settings::SetNetworkAcseTimeout(2) ||
                !Settings::SetNetworkDimseTimeout(2) ||
                !eventlog::TheLogger().Open(logPath, eventlog::logger::Mode::Truncate,
                                            eventlog::logger::Stamp::Seconds)) {
                std::fprintf(stderr, "[setup failed]\n");
                return;
            }
            auto* application = new CQuenryApp;
            AfxSetResourceHandle(texts);
            application->m_pMainWnd = frame;
            application->SetStudyToOpen(test.pending);
            TheCalls() = Calls{};
            frame->SendMessage(WM_COMMAND, ID_INITIAL_OPEN_STUDY, 0);
            std::ostringstream out;
            // The curly brackets mark where the loads begin and end for Between, because the loads
            // themselves contain square and round brackets.
            out << "{loads [";
            for (const std::vector<STUDY>& load : TheCalls().loads) {
                out << "(";
                for (const STUDY& study : load)
                    out << study.studyInstanceUID << " " << study.patientName << " "
                        << (study.sourceKey.kind == zodcm::StudiesSourceKey::kRemoteDevice ? "device" : "other");
                out << ")";
            }
            out << "]} pending '" << application->GetStudyToOpen() << "'";
            // Closed before the child ends, so that the parent reads a finished file.
            eventlog::TheLogger().Close();
            netpeers::RegisterDevices({});
            std::fprintf(stderr, "%s\n", out.str().c_str());
            std::fflush(stderr);
        });
        ASSERT_TRUE(end.exited) << end.errorOutput;
        EXPECT_EQ(end.exitCode, 7) << end.errorOutput;
        EXPECT_EQ(Between(end.errorOutput, "{", "} pending"), test.loads) << end.errorOutput;
        // The pending study is used up in every case, also when no device holds it. A failed
        // search is not repeated by a second command.
        EXPECT_EQ(Between(end.errorOutput, "pending '", "'"), "");
        const std::string log = netpeers::ReadText(logPath);
        EXPECT_NE(log.find(test.logged), std::string::npos) << log;
    }
}

TEST_F(StudyCommands, TheCloseCommandsCloseEveryStudyUnlessTheCorrelationDialogRefuses)
{
    StudyCommandsFrame* frame = LoadCommandsFrame();
    ASSERT_NE(frame, nullptr);
    // The state asks the main frame whether the correlation dialog is open.
    ApplicationFrames::Register(std::make_shared<TestFrames>(*frame));
    // The refusal's text comes from the language pack.
    AfxSetResourceHandle(m_texts);
    const std::wstring refusal = LoadStringText(IDS_PLS_CLOSE_CORREL_DLG);
    // The recorder turns a null text into an empty string, so an empty refusal would match a box
    // that had no text and the refused cases would prove little.
    ASSERT_FALSE(refusal.empty());
    const std::string transientName = "studycmds transient";
    const struct Case {
        const char* name;
        UINT command;
        bool correlationVisible;
        bool handled;
        std::vector<std::string> openAfter;
        // This is where the two commands differ. Closing all also drops the transient sources,
        // while closing before the explorer opens others leaves them registered. A refused command
        // leaves both the studies and the sources as they were.
        bool transientStays;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {"closing all", ID_CLOSE_PAT, false, true, {}, false, {}},
        {"closing all before the explorer opens others", ID_CLOSE_PAT_BEFORE_OPENNING, false, true, {}, true, {}},
        {"closing all refused", ID_CLOSE_PAT, true, false, {kStoredStudy}, true, {refusal}},
        {"closing before opening refused", ID_CLOSE_PAT_BEFORE_OPENNING, true, false, {kStoredStudy}, true, {refusal}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TheCalls() = Calls{};
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        OpenStudy(kStoredStudy);
        // A registered source that tells the two close commands apart: after each command the
        // registry is asked for it by its identity.
        zodcm::StudiesSource transient;
        transient.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        transient.identifier = transientName;
        transient.secondFurtherFlag = true;
        StudiesSourceRegistry::AddSource(transient);
        frame->correlationVisible = test.correlationVisible;

        // Called directly instead of through SendMessage because the return value is part of the
        // test: a refused command reports itself as not handled.
        EXPECT_EQ(frame->OnCmdMsg(test.command, CN_COMMAND, nullptr, nullptr) != FALSE, test.handled);
        EXPECT_EQ(OpenStudyUids(), test.openAfter);
        zodcm::StudiesSource found;
        EXPECT_EQ(StudiesSourceRegistry::FindSourceByIdentity({transientName, ""}, found), test.transientStays);
        EXPECT_EQ(TheCalls().boxes, test.boxes);
        // In three of the four cases the source survives the command. It is removed here so that
        // the next case starts without one of the same identity.
        StudiesSourceRegistry::RemoveTransientSources();
    }
}

TEST_F(StudyCommands, ClosingTheChosenStudyClosesItOnlyWhileItIsOpen)
{
    StudyCommandsFrame* frame = LoadCommandsFrame();
    ASSERT_NE(frame, nullptr);
    // A study that was open once and is closed now, still alive through the test's reference.
    const StudyPtr closed = OpenStudy(kCommandsRoot + "9");
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    const struct Case {
        const char* name;
        int chosen; // 0 none, 1 the first open study, 2 the closed one
        std::vector<std::string> openAfter;
    } cases[] = {
        {"the chosen open study closes", 1, {kOtherStudy}},
        {"a study closed meanwhile closes nothing", 2, {kStoredStudy, kOtherStudy}},
        {"nothing chosen closes nothing", 0, {kStoredStudy, kOtherStudy}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        const StudyPtr first = OpenStudy(kStoredStudy);
        OpenStudy(kOtherStudy);
        // Built anew in each round, because the first study is a new object every time while the
        // closed one stays the same. The slot takes a bare address and holds no reference, so the
        // command has to check it against the open studies.
        void* const choices[] = {nullptr, first.get(), closed.get()};
        *GetPointerChoiceSlot() = choices[test.chosen];
        frame->SendMessage(WM_COMMAND, ID_CLOSE_PAT_STUDY, 0);
        EXPECT_EQ(OpenStudyUids(), test.openAfter);
    }
    *GetPointerChoiceSlot() = nullptr;
}

TEST_F(StudyCommands, TheStudyCommandsAreOfferedWhileAStudyIsOpen)
{
    StudyCommandsFrame* frame = LoadCommandsFrame();
    ASSERT_NE(frame, nullptr);
    const struct Case {
        UINT command;
        const char* name;
        bool withoutStudy;
        bool withStudy;
    } cases[] = {
        {ID_OPEN_STUDY, "open", true, true},
        {ID_CLOSE_PAT, "close all", false, true},
        {ID_CLOSE_PAT_STUDY, "close one", false, true},
        {ID_RELOAD_STUDIES, "reload", false, true},
        {ID_COLLAPSE_ALL_STUDIES, "collapse", true, true},
        {ID_EXPAND_ALL_STUDIES, "expand", true, true},
        {ID_EXPAND_COLLAPSE_ALL_STUDIES, "toggle", true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        // The first member of the state is whether the command is enabled. It is asked before and
        // after a study is opened on the same frame, so the update rule has to follow the
        // application state and not a value kept from earlier.
        EXPECT_EQ(framestest::CommandState(*frame, test.command).first, test.withoutStudy);
        OpenStudy(kStoredStudy);
        EXPECT_EQ(framestest::CommandState(*frame, test.command).first, test.withStudy);
    }
    // Opening studies shows the explorer owned by the frame; reloading changes nothing.
    frame->SendMessage(WM_COMMAND, ID_OPEN_STUDY, 0);
    // Exactly one entry also shows that the state queries in the loop above did not run the open
    // command.
    ASSERT_EQ(TheCalls().explorers.size(), 1u);
    EXPECT_EQ(TheCalls().explorers[0].owner, frame);
    EXPECT_EQ(TheCalls().explorers[0].page, 0);
    EXPECT_EQ(TheCalls().explorers[0].flag, 1);
    frame->SendMessage(WM_COMMAND, ID_RELOAD_STUDIES, 0);
    EXPECT_EQ(OpenStudyUids(), std::vector<std::string>{kStoredStudy});
}

TEST_F(StudyCommands, TheStudyInformationIsAModalDialogOverTheFrame)
{
    StudyCommandsFrame* frame = LoadCommandsFrame();
    ASSERT_NE(frame, nullptr);
    // The dialog's template comes from the language pack.
    AfxSetResourceHandle(m_texts);
    qvtest::ModalLoopScript script;
    ASSERT_TRUE(script.IsReady());
    bool shown = false;
    HWND owner = nullptr;
    // Queued before the command is sent, because the command does not return until the dialog
    // closes. The step notes what it sees in local variables and posts IDOK instead of sending it,
    // so the step finishes before the dialog ends. The checks follow once the modal loop is over.
    script.Queue([&] {
        const HWND active = ::GetActiveWindow();
        // FromHandlePermanent gives null for a window that has no MFC object, and the cast of null
        // is null. Any other active window therefore simply counts as not shown.
        shown = dynamic_cast<CStudyInfoDlg*>(CWnd::FromHandlePermanent(active)) != nullptr;
        owner = ::GetWindow(active, GW_OWNER);
        ::PostMessageW(active, WM_COMMAND, IDOK, 0);
    });
    // Past the update rule, which disables the command without an open study and a view.
    frame->OnCmdMsg(ID_PATIENT_STUDY_INFO, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(script.AllRan());
    EXPECT_TRUE(shown);
    EXPECT_EQ(owner, frame->GetSafeHwnd());
}

// --- Touch mode: the touch-mode frame on an interface thread of its own ----------------------

class StudyCommandsInTouchMode : public framestest::FrameThreadTest {
protected:
    void SetUp() override
    {
        FrameThreadTest::SetUp();
        TheCalls() = Calls{};
        SetStudyBrowserServices(std::make_unique<RecordingExplorer>());
        // The start-up command without a named study shows the explorer only while this setting is
        // on, and the test counts on that third call.
        ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"AutoOpenStudiesSearch", 1));
    }
    void TearDown() override
    {
        // Only the slot is emptied: the fixture stops the threads it made.
        (void)GetTouchModeThreadSlot().Take();
        FrameThreadTest::TearDown();
        SetStudyBrowserServices(nullptr);
    }
};

TEST_F(StudyCommandsInTouchMode, TheExplorerBelongsToTheTouchModeFrame)
{
    framestest::TestFrame* touch = StartFrameThread(frames::kTouchModeFrameKind);
    ASSERT_NE(touch, nullptr);
    // From here on the application has a touch-mode thread. Its frame, and not the main frame, is
    // then expected as the explorer's owner, whichever thread the command starts on.
    GetTouchModeThreadSlot().Put(m_threads[0]);
    StudyCommandsFrame* frame = LoadFrameFrom<StudyCommandsFrame>(128);
    ASSERT_NE(frame, nullptr);

    // Opening studies on the main frame's thread, then on the touch-mode thread.
    frame->SendMessage(WM_COMMAND, ID_OPEN_STUDY, 0);
    ASSERT_TRUE(
        touch->RunInFrameThread([frame] { frame->OnCmdMsg(ID_OPEN_STUDY, CN_COMMAND, nullptr, nullptr); }, false));
    // Without a study named at start-up the explorer runs on the touch-mode frame's thread.
    frame->SendMessage(WM_COMMAND, ID_INITIAL_OPEN_STUDY, 0);

    const auto& explorers = TheCalls().explorers;
    // The three entries come in the order of the commands: opening from the main frame's thread,
    // opening from the touch-mode thread, and the start-up command sent to the main frame. Only
    // the first runs away from its owner's thread.
    ASSERT_EQ(explorers.size(), 3u);
    for (const Calls::Explorer& explorer : explorers) {
        EXPECT_EQ(explorer.owner, touch);
        EXPECT_EQ(explorer.page, 0);
        EXPECT_EQ(explorer.flag, 1);
    }
    EXPECT_FALSE(explorers[0].onOwnersThread) << "the open command shows it where it runs";
    EXPECT_TRUE(explorers[1].onOwnersThread);
    EXPECT_TRUE(explorers[2].onOwnersThread) << "the start-up command runs it on the target's thread";
}

// --- Without a window: what the active view shows ---------------------------------------------

// The active view, with the view context it answers (none: no view of series objects) and the
// waveform its working area shows in it.
struct ActiveView final : framestest::FakeView {
    ActiveView() { seriesView = false; }
    // Null unless a case sets it. ActiveViewAreas hands it out when the frame asks what waveform
    // the view shows.
    utility::intrusive_ptr<IWaveform> waveform;
};

// The frame's working area: one pane whose selected view is the active view, when there is one.
struct ViewWorld {
    framestest::FakeWorkingArea area;
    framestest::FakePane pane;
};

// Static because the frame gets a bare pointer to the area, which must stay valid for as long as
// any test's frame lives. The tests share it, so SetUp first clears the active view.
ViewWorld& TheViewWorld()
{
    static ViewWorld world;
    return world;
}

// Stores the bare address of a view that usually lives on the test's stack. Call it with null
// before that view goes out of scope; the selection then becomes -1, meaning no view.
void SetActiveView(ActiveView* view)
{
    TheViewWorld().pane.views = {view};
    TheViewWorld().pane.selected = view != nullptr ? 0 : -1;
}

class ActiveViewAreas final : public WorkingAreaStandIn {
public:
    IFrameWorkingArea* CreateWorkingArea(int, int) override
    {
        TheViewWorld().area.panes = {&TheViewWorld().pane};
        return &TheViewWorld().area;
    }
    utility::intrusive_ptr<IWaveform> GetWaveformOfView(IFrameView& view) override
    {
        // The cast holds only because every view put into the pane is an ActiveView, as
        // SetActiveView's parameter demands. A view of another type would make it undefined
        // behaviour.
        return static_cast<ActiveView&>(view).waveform;
    }
};

class FakeContext final : public CViewContext {
public:
    // Both stay null until a case sets them. A series without an image is a valid combination, and
    // one of the cases uses it.
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::Series> series;
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return series; }
};

class FakeWaveform final : public IWaveform {
public:
    explicit FakeWaveform(utility::intrusive_ptr<LocalStudies::IDicomObject> object) : m_object(std::move(object)) {}
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }

private:
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
};

// Names the objects it is asked to dump by the test's names for them.
class RecordingDumps final : public DicomDumpStandIn {
public:
    // The names are looked up by address, so the named objects have to stay alive while dumps are
    // recorded; otherwise a new object could take over an old name.
    RecordingDumps(CWnd* frame, std::vector<std::pair<LocalStudies::IDicomObject*, std::string>> names)
        : m_frame(frame), m_names(std::move(names))
    {
    }
    void OpenFromFile(CWnd* parent) override
    {
        TheCalls().dumps.emplace_back(parent == m_frame ? "file" : "file, other parent");
    }
    void ShowForObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, CWnd* parent,
                       bool modal) override
    {
        // The plain name is left only for a known object shown non-modally with the frame as
        // parent. Any deviation changes the recorded text, so comparing with "image object" checks
        // all three at once.
        std::string name = "unknown object";
        for (const auto& [known, knownName] : m_names) {
            if (known == object.get())
                name = knownName;
        }
        if (parent != m_frame)
            name += ", other parent";
        if (modal)
            name += ", modal";
        TheCalls().dumps.push_back(name);
    }

private:
    CWnd* m_frame;
    std::vector<std::pair<LocalStudies::IDicomObject*, std::string>> m_names;
};

class StudyCommandsOfTheActiveView : public ::testing::Test {
protected:
    void SetUp() override
    {
        Global_C::Destroy();
        TheCalls() = Calls{};
        SetActiveView(nullptr);
        // Registered before the frame is made, and removed in TearDown only after the frame is
        // gone, so the frame has its working area for its whole life.
        SetWorkingAreaServices(std::make_unique<ActiveViewAreas>());
        RegisterOpenStudies(&m_openStudies);
        m_frame.emplace();
    }
    void TearDown() override
    {
        m_frame.reset();
        SetDicomDumpServices(nullptr);
        RegisterOpenStudies(nullptr);
        SetViewBaseServices(nullptr);
        SetWorkingAreaServices(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
    }

    framestest::StateOpenStudies m_openStudies;
    // Optional so that SetUp and TearDown decide when the frame is made and destroyed. As a plain
    // member it would be constructed before the services are registered and destroyed after they
    // are removed.
    std::optional<CMainFrame> m_frame;
};

TEST_F(StudyCommandsOfTheActiveView, InformationAndDumpFollowWhatTheActiveViewShows)
{
    // Both objects are empty and belong to no store. Only their addresses matter, since the
    // recorder recognises them by address.
    const utility::intrusive_ptr<LocalStudies::IDicomObject> imageObject(new LocalStudies::DicomObject(nullptr));
    const utility::intrusive_ptr<LocalStudies::IDicomObject> waveformObject(new LocalStudies::DicomObject(nullptr));
    SetDicomDumpServices(std::make_unique<RecordingDumps>(
        &*m_frame, std::vector<std::pair<LocalStudies::IDicomObject*, std::string>>{
                       {imageObject.get(), "image object"}, {waveformObject.get(), "waveform object"}}));
    const utility::intrusive_ptr<odm::Image> image(Slice_C::Create(imageObject, nullptr));
    const utility::intrusive_ptr<odm::Series> series(odm::SeriesBase_C::Create(nullptr));
    const utility::intrusive_ptr<IWaveform> waveform(new FakeWaveform(waveformObject));

    enum Shown { kNoView, kNothing, kSeries, kImage, kWaveform, kImageInWaveformArea };
    const struct Case {
        const char* name;
        bool studyOpen;
        Shown shown;
        bool information;
        // Without a study the dump is offered whatever the view shows, and asks for a file. With a
        // study it needs an object to dump: the current image first, then the waveform. A series
        // alone is enough for the information command but not for the dump.
        bool dump;
        std::vector<std::string> dumped;
    } cases[] = {
        {"no study, no view: a file is asked for", false, kNoView, false, true, {"file"}},
        {"no study, a view with an image: still a file", false, kImage, false, true, {"file"}},
        {"a study and no active view", true, kNoView, false, false, {}},
        {"a study and an empty view", true, kNothing, false, false, {}},
        {"a series without a current image", true, kSeries, true, false, {}},
        {"an image", true, kImage, true, true, {"image object"}},
        {"a waveform area's waveform", true, kWaveform, true, true, {"waveform object"}},
        {"an image comes before the waveform", true, kImageInWaveformArea, true, true, {"image object"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        if (test.studyOpen)
            OpenStudy(kStoredStudy);
        // Declared before the view that points to it, so it is destroyed after that view.
        FakeContext context;
        ActiveView view;
        view.context = &context;
        if (test.shown == kSeries || test.shown == kImage || test.shown == kImageInWaveformArea)
            context.series = series;
        if (test.shown == kImage || test.shown == kImageInWaveformArea)
            context.image = image;
        if (test.shown == kWaveform || test.shown == kImageInWaveformArea) {
            // The pure waveform case has no view context at all, so the object can be found only
            // through the working area. The mixed case keeps the context with its image and shows
            // which of the two is taken first.
            view.context = test.shown == kWaveform ? nullptr : &context;
            view.waveform = waveform;
        }
        SetActiveView(test.shown == kNoView ? nullptr : &view);
        TheCalls().dumps.clear();

        EXPECT_EQ(framestest::CommandState(*m_frame, ID_PATIENT_STUDY_INFO).first, test.information);
        EXPECT_EQ(framestest::CommandState(*m_frame, ID_DICOM_DUMP).first, test.dump);
        // Goes straight to the handler, past the update rule. Cases with the dump disabled thus
        // show that the handler itself opens nothing when there is no object.
        m_frame->OnCmdMsg(ID_DICOM_DUMP, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(TheCalls().dumps, test.dumped);
        // The pane still holds the address of this round's view, which ends with the loop body.
        SetActiveView(nullptr);
    }
}

// --- Every frame: the study blocks of its palettes ---------------------------------------------

std::vector<std::pair<CThumbnailPaletteWnd*, std::string>>& PaletteCalls()
{
    // Palettes are kept by address for comparison only and are not used through this list, as they
    // have left their frame by the time it is read.
    static std::vector<std::pair<CThumbnailPaletteWnd*, std::string>> calls;
    return calls;
}

// Each palette leaves its frame while it is asked, as a palette closing meanwhile would.
class LeavingPalettes final : public ThumbnailPaletteStandIn {
public:
    // While this is null the palettes are recorded but stay in their frame. The test sets it only
    // around the command.
    CGenericFrameWnd* frame = nullptr;
    void CollapseAllStudies(CThumbnailPaletteWnd& palette) override { Record(palette, "collapse"); }
    void ExpandAllStudies(CThumbnailPaletteWnd& palette) override { Record(palette, "expand"); }
    void ToggleAllStudies(CThumbnailPaletteWnd& palette) override { Record(palette, "toggle"); }

private:
    void Record(CThumbnailPaletteWnd& palette, const char* what)
    {
        // Recorded first and removed second, so the removal happens inside the frame's walk over
        // its palettes. A walk by index over the live list would miss one: with the first gone,
        // the second moves to position 0 while the walk goes on to position 1.
        PaletteCalls().emplace_back(&palette, what);
        if (frame != nullptr)
            frame->RemoveThumbnailsPalette(&palette);
    }
};

class StudyBlockCommands : public framestest::FrameTest {};

TEST_F(StudyBlockCommands, EveryPaletteOfTheFrameIsAskedInOrderEvenWhenOneLeavesMeanwhile)
{
    auto palettes = std::make_unique<LeavingPalettes>();
    // Ownership moves to the registered services on the next line. The reference stays good until
    // they are replaced at the end of the test, and it is the only way left to set the frame.
    LeavingPalettes& leaving = *palettes;
    SetThumbnailPaletteServices(std::move(palettes));
    const struct {
        UINT command;
        const char* operation;
    } cases[] = {
        {ID_COLLAPSE_ALL_STUDIES, "collapse"},
        {ID_EXPAND_ALL_STUDIES, "expand"},
        {ID_EXPAND_COLLAPSE_ALL_STUDIES, "toggle"},
    };
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.operation);
        // The palettes of the case before left the frame during their walk.
        ASSERT_NE(frame->CreateThumbnailsBar(false, true), nullptr);
        ASSERT_NE(frame->CreateThumbnailsBar(true, false), nullptr);
        // A copy taken before the command, since the frame's own list is empty afterwards. It
        // supplies the order in which the palettes are expected to be asked.
        const std::vector<CThumbnailPaletteWnd*> before = frame->GetThumbnailPalettes();
        ASSERT_EQ(before.size(), 2u);
        leaving.frame = frame;
        PaletteCalls().clear();

        frame->SendMessage(WM_COMMAND, test.command, 0);
        const std::vector<std::pair<CThumbnailPaletteWnd*, std::string>> expected{{before[0], test.operation},
                                                                                  {before[1], test.operation}};
        EXPECT_EQ(PaletteCalls(), expected);
        // Shows that both palettes really left during the walk. It also gives the next case an
        // empty frame, so that its two new bars make exactly two palettes again.
        EXPECT_TRUE(frame->GetThumbnailPalettes().empty());
        leaving.frame = nullptr;
    }
    SetThumbnailPaletteServices(nullptr);
}

}
