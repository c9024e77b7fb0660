// A study of 500 CT objects retrieved from one Orthanc on the loopback, the program beside
// DCMTK's own tools in the same loop: by C-GET into a fresh local store beside getscu into a fresh
// folder, and by C-MOVE through the program's receiver into a fresh store beside movescu with a
// port of its own. The ratio counter is the program's time over the tool's; each is meant to
// stay at or below 1.1.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/localstudies/BenchOptions.h"
#include "bench/studies/BenchStoredStudy.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/RetrieveRequest.h"
#include "dicom/net/StorageReceiver.h"
#include "localstudies/Studies.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"
#include "studies/RemoteRetrieve.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/NetPeers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using utility::intrusive_ptr;

// A round counts as good only when exactly this many objects arrived, on the program's side and on
// the tool's alike. The constant of the same name in benchstudy is a different number and plays no
// part here.
constexpr int kObjects = 500;
constexpr char kMoveScuAeTitle[] = "MOVESCU";

// Orthanc holding the study, knowing the program's receiver and movescu's port.
class Peers {
public:
    Peers()
    {
        m_study = netpeers::MakeCtStudy(m_folder / "study", 61, 1, kObjects);
        if (!m_study.error.empty())
            Fail("the study cannot be made: " + m_study.error);
        // Both ports are chosen before Orthanc starts because they go into its table of
        // modalities. The receiver and movescu must later listen on these same numbers.
        m_receiverPort = netpeers::FreePort();
        m_moveScuPort = netpeers::FreePort();
        fs::create_directories(m_folder / "orthanc");
        netpeers::OrthancPeer::Options options;
        // A C-MOVE request names its destination by AE title alone, and Orthanc finds host and
        // port for it in this table. Title and port must therefore match what the receiver is
        // started with.
        options.modalities.push_back({"program", Settings::kDefaultLocalAETitle, "127.0.0.1", m_receiverPort});
        options.modalities.push_back({"movescu", kMoveScuAeTitle, "127.0.0.1", m_moveScuPort});
        m_orthanc = std::make_unique<netpeers::OrthancPeer>(m_folder / "orthanc", options);
        if (!m_orthanc->Start())
            Fail("Orthanc does not start: " + m_orthanc->Log());
        for (const fs::path& file : m_study.AllFiles())
            if (!m_orthanc->Upload(file))
                Fail("Orthanc does not take " + file.string());
        fs::create_directories(m_folder / "data");
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        // The program calls as "LocalAETitle", which Orthanc must know.
        if (Settings::GetLocalAETitle() != Settings::kDefaultLocalAETitle)
            Fail("the program's AE title is " + Settings::GetLocalAETitle() + ", not the default");
    }

    const fs::path& Folder() const { return m_folder.Path(); }
    netpeers::OrthancPeer& Orthanc() { return *m_orthanc; }
    const std::string& StudyUid() const { return m_study.studyInstanceUID; }
    int ReceiverPort() const { return m_receiverPort; }
    int MoveScuPort() const { return m_moveScuPort; }

    // Reads port and title from the running Orthanc. Devices for C-GET and C-MOVE differ in
    // `retrieveMethod` alone, so both benchmarks address the same peer.
    zodcm::StudiesSource Device(zodcm::StudiesSourceConfig::RetrieveMethod method) const
    {
        zodcm::StudiesSource device;
        device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        device.identifier = "{6A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}";
        device.description = "Orthanc";
        device.hostname = "127.0.0.1";
        device.port = m_orthanc->DicomPort();
        device.aeTitle = m_orthanc->AeTitle();
        device.productPacs = false;
        device.retrieveMethod = method;
        return device;
    }

private:
    // Ends the whole process, as the peers are built outside any benchmark state that could report
    // an error. An abort runs no destructors.
    [[noreturn]] static void Fail(const std::string& why)
    {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::abort();
    }

    // Declared first and so destroyed last: Orthanc works in a subfolder of it and must be gone
    // before the folder is.
    netpeers::TemporaryFolder m_folder{"qv-retrieve-bench"};
    netpeers::CtStudyFiles m_study;
    int m_receiverPort = 0;
    int m_moveScuPort = 0;
    std::unique_ptr<netpeers::OrthancPeer> m_orthanc;
};

Peers& ThePeers()
{
    // Built at the first call and shared by both benchmarks, so Orthanc is started and filled
    // once. Each benchmark calls this before its measured loop, which keeps that set-up out of the
    // times.
    static Peers peers;
    return peers;
}

// A fresh local store for one round, the application state answering with it; gone with the
// round.
class FreshStore {
public:
    explicit FreshStore(const fs::path& folder) : m_folder(folder)
    {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_store = intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(
            intrusive_ptr<benchstore::BenchOptions>(new benchstore::BenchOptions(m_folder)), nullptr));
        // A failed opening is only remembered here. The program's side of a round asks IsOpen()
        // first and fails without trying a retrieval.
        m_open = m_store->Open(nullptr);
        IGlobalState::Shutdown();
        // The maker holds a reference of its own to the store, which is why the destructor has to
        // take the maker away as well as release `m_store`.
        IGlobalState::RegisterMaker([store = m_store] { return std::make_shared<benchstudy::BenchState>(store); });
    }
    ~FreshStore()
    {
        // The order matters: first nothing may hand out this store any more, then it is closed,
        // and only then are its files deleted.
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
        m_store->Close();
        m_store = nullptr;
        fs::remove_all(m_folder);
    }
    // A second owner would take away the maker and delete the folder while the first still uses
    // them.
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;

    bool IsOpen() const { return m_open; }
    // A listing that fails counts as 0 objects, which can never equal `kObjects`, so the round
    // fails too.
    std::size_t Stored(const std::string& study) const
    {
        std::vector<LocalStudies::Studies::ListedObject> objects;
        return m_store->ListStudyObjects(objects, study, nullptr) ? objects.size() : 0;
    }

private:
    fs::path m_folder;
    intrusive_ptr<LocalStudies::Studies> m_store;
    bool m_open = false;
};

std::size_t FilesBelow(const fs::path& folder)
{
    std::size_t files = 0;
    std::error_code error;
    // With the error code a folder that cannot be opened yields an empty walk and thus 0, not an
    // exception. Subfolders are entered but not counted themselves.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        files += entry.is_regular_file() ? 1 : 0;
    return files;
}

// The program's retrieval of the whole study into `store` by the device's method.
bool RetrieveIntoStore(zodcm::StudiesSourceConfig::RetrieveMethod method, const FreshStore& store)
{
    Peers& peers = ThePeers();
    // No store is passed in: the retrieval reaches it through the application state. `store` must
    // therefore be the FreshStore now alive, or the count below looks in the wrong place.
    CDICOMServices services(nullptr, nullptr);
    const zodcm::net::RetrieveRequest request{zodcm::net::RetrieveLevel::Study, peers.StudyUid(), {}, {}, {}};
    const zodcm::net::RetrieveOutcome outcome = RemoteRetrieve::Run(services, peers.Device(method), request);
    // A complete outcome alone is not enough; the objects must also be listed in the store.
    return outcome.end == zodcm::net::RetrieveOutcome::End::Complete && store.Stored(peers.StudyUid()) == kObjects;
}

// DCMTK's tool retrieving the whole study into a fresh folder.
bool RetrieveWithTool(const std::vector<std::string>& arguments, const fs::path& folder)
{
    // Files left by the round before would be counted again, so the folder is emptied first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The log lies beside the folder, such as getscu.log next to getscu. Inside it, it would be
    // counted as a file, giving 501 instead of 500.
    const int status = netpeers::RunToEnd(arguments, folder.parent_path() / (folder.filename().string() + ".log"));
    return status == 0 && FilesBelow(folder) == kObjects;
}

std::vector<std::string> ToolArguments(const std::string& tool, const std::vector<std::string>& own,
                                       const fs::path& folder)
{
    Peers& peers = ThePeers();
    // movescu calls under the title Orthanc has listed with its port; getscu borrows the program's
    // title.
    std::vector<std::string> arguments{tool,   "-S",
                                       "-aet", tool == "movescu" ? kMoveScuAeTitle : Settings::kDefaultLocalAETitle,
                                       "-aec", peers.Orthanc().AeTitle()};
    arguments.insert(arguments.end(), own.begin(), own.end());
    // Each key needs its own -k, so the two become four arguments: -k, the level, -k, the study
    // UID.
    for (const std::string& key : {std::string("QueryRetrieveLevel=STUDY"), "StudyInstanceUID=" + peers.StudyUid()}) {
        arguments.emplace_back("-k");
        arguments.push_back(key);
    }
    arguments.insert(arguments.end(),
                     {"-od", folder.string(), "127.0.0.1", std::to_string(peers.Orthanc().DicomPort())});
    return arguments;
}

void BM_RetrieveStudyByGetBesideGetScu(benchmark::State& state)
{
    Peers& peers = ThePeers();
    const fs::path folder = peers.Folder() / "getscu";
    std::unique_ptr<FreshStore> store;
    const auto fresh = [&] { store = std::make_unique<FreshStore>(peers.Folder() / "store"); };
    fresh();
    QvBench::Alternate(
        state, "program", "getscu",
        [&] { return store->IsOpen() && RetrieveIntoStore(zodcm::StudiesSourceConfig::RetrieveMethod::Get, *store); },
        [&] { return RetrieveWithTool(ToolArguments("getscu", {}, folder), folder); },
        [&] {
            // The old store must be gone before the new one is made. Assigning over it would build
            // the new store in the same folder first, and the old one's destructor would then
            // remove the new maker and delete the new files.
            store.reset();
            fresh();
        });
    store.reset();
    state.counters["objects"] = kObjects;
}

void BM_RetrieveStudyByMoveBesideMoveScu(benchmark::State& state)
{
    Peers& peers = ThePeers();
    const fs::path folder = peers.Folder() / "movescu";
    std::unique_ptr<FreshStore> store;
    const auto fresh = [&] { store = std::make_unique<FreshStore>(peers.Folder() / "store"); };
    fresh();
    // The receiver the program's C-MOVE names as destination, taking objects from Orthanc alone.
    CDICOMServices receiverServices(nullptr, nullptr);
    const zodcm::StudiesSource device = peers.Device(zodcm::StudiesSourceConfig::RetrieveMethod::Move);
    // Declared after `store`, so on the early return below the receiver is destroyed before the
    // store.
    zodcm::net::StorageReceiver receiver(receiverServices,
                                         [device] { return std::vector<zodcm::StudiesSource>{device}; });
    zodcm::net::ReceiverConfiguration configuration = zodcm::net::ReceiverConfiguration::FromSettings();
    // Port and title repeat the "program" entry in Orthanc's table; with others, Orthanc would
    // send the objects elsewhere or refuse the destination.
    configuration.plainPort = static_cast<std::uint32_t>(peers.ReceiverPort());
    configuration.bindAddress = "127.0.0.1";
    configuration.localAeTitle = Settings::kDefaultLocalAETitle;
    if (!receiver.Start(configuration).Succeeded()) {
        state.SkipWithError("the receiver does not start");
        return;
    }
    QvBench::Alternate(
        state, "program", "movescu",
        [&] { return store->IsOpen() && RetrieveIntoStore(zodcm::StudiesSourceConfig::RetrieveMethod::Move, *store); },
        [&] {
            // movescu names itself as destination with -aem and listens on --port, so Orthanc
            // sends the objects back to the tool and not to the program's receiver.
            return RetrieveWithTool(
                ToolArguments("movescu", {"-aem", kMoveScuAeTitle, "--port", std::to_string(peers.MoveScuPort())},
                              folder),
                folder);
        },
        [&] {
            // Emptied before refilling, as in the C-GET benchmark. The receiver keeps running
            // across the change of stores.
            store.reset();
            fresh();
        });
    // Stopped before the store is closed, so that no object can still arrive for a store that is
    // gone.
    receiver.Stop();
    store.reset();
    state.counters["objects"] = kObjects;
}

// Every iteration moves whole studies, so the number of iterations is fixed and not left to the
// library to estimate.
BENCHMARK(BM_RetrieveStudyByGetBesideGetScu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RetrieveStudyByMoveBesideMoveScu)->Unit(benchmark::kMillisecond)->Iterations(5);

}
