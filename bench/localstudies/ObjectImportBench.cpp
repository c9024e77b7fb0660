// Importing 2,000 objects (the pydicom CT and MR samples, each copy with its own instance UID)
// into a fresh store, plain and encrypted, beside DCMTK's storescp receiving the same files from
// storescu over 127.0.0.1 in the same run. The receiver's run, last, gives the store's rates as
// ratios to its own ("plain/storescp", "encrypted/storescp"; above 1 the store is faster).
#include "dcmtk/config/osconfig.h"

#include "bench/localstudies/BenchOptions.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/base/KnownFolders.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Spawn hands it to the children, so they inherit
// the variables set here with setenv.
extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kObjects = 2000;
const fs::path kSamples = "/usr/lib/python3/dist-packages/pydicom/data/test_files";

// Everything the benchmarks write lies below one folder: the input files, the data folder, the
// stores and the received objects. Removing that folder in the destructor therefore clears up
// after all of them.
struct Inputs {
    fs::path folder;
    fs::path files;
    std::vector<fs::path> paths;

    Inputs()
    {
        std::error_code error;
        folder = platform::PrivateTempFolder(error) / ("bench-import-" + std::to_string(getpid()));
        fs::remove_all(folder);
        files = folder / "inputs";
        fs::create_directories(files);
        fs::create_directories(folder / "data");
        // Points the per-user data folder of the XDG convention into the benchmark's own folder,
        // replacing any value already set. It happens here because each benchmark calls Shared()
        // before it opens a store or starts a child.
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        const fs::path samples[] = {kSamples / "CT_small.dcm", kSamples / "MR_small.dcm"};
        // Even numbers copy the CT sample and odd ones the MR sample, so there are 1,000 of each.
        for (int i = 0; i < kObjects; ++i) {
            DcmFileFormat file;
            if (file.loadFile(samples[i % 2].c_str()).bad())
                std::abort();
            // The last component runs from 1 to 2000. The UID goes into both the dataset and the
            // meta header, because the two have to agree in a DICOM file.
            const std::string uid = "1.2.826.0.1.3680043.9.7.2." + std::to_string(i + 1);
            file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid.c_str());
            const fs::path path = files / (std::to_string(i) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                std::abort();
            paths.push_back(path);
        }
    }
    ~Inputs() { fs::remove_all(folder); }
};

// The files are generated on the first call, which each benchmark makes before its timed loop.
Inputs& Shared()
{
    static Inputs inputs;
    return inputs;
}

// Objects per second of each import as measured in this run; 0 until it ran.
double g_plainRate = 0;
double g_encryptedRate = 0;

// Objects per second over all iterations: 2 runs that took 4 seconds together give 2000 * 2 / 4 =
// 1000. Without any measured time the result is 0, which the ratios below take as "not measured".
double Rate(std::chrono::steady_clock::duration spent, std::int64_t runs)
{
    const double seconds = std::chrono::duration<double>(spent).count();
    return seconds > 0 ? static_cast<double>(kObjects) * static_cast<double>(runs) / seconds : 0;
}

// Each iteration fills a new store. The time is taken twice: by the benchmark's own timer for the
// report, and in spent for the rate that ToolkitStoreSCP later compares with its own.
void ImportIntoStore(benchmark::State& state, bool encrypt)
{
    Inputs& inputs = Shared();
    int run = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        // The run number gives each iteration its own folder, so no store opens on the objects of
        // the one before.
        const fs::path root = inputs.folder / ("store-" + std::to_string(run++));
        auto store = utility::intrusive_ptr<LocalStudies::Studies>(
            new LocalStudies::Studies(utility::intrusive_ptr<benchstore::BenchOptions>(new benchstore::BenchOptions(root)), nullptr));
        if (!store->Open(nullptr)) {
            state.SkipWithError("cannot open the store");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (const fs::path& path : inputs.paths) {
            utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
            if (!object->CreateFromFile(path, encrypt) || !store->AddObject(object, 1, 0)) {
                state.SkipWithError("cannot add an object");
                return;
            }
        }
        // Taken before Close, so closing and deleting the store count in neither clock.
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        store->Close();
        // The last reference held here is dropped before the store's folder is deleted.
        store = nullptr;
        fs::remove_all(root);
        state.ResumeTiming();
    }
    // The library multiplies the 2,000 objects by the iterations and divides by the elapsed time.
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
    (encrypt ? g_encryptedRate : g_plainRate) = Rate(spent, state.iterations());
}

void ImportPlain(benchmark::State& state) { ImportIntoStore(state, false); }
void ImportEncrypted(benchmark::State& state) { ImportIntoStore(state, true); }

// Starts a program found through PATH and returns its process id, or -1 if it could not be
// started. The arguments are taken by value because argv needs writable strings that stay alive
// during the call.
pid_t Spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The children's output is discarded so that it doesn't mix with the benchmark's report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The toolkit's own receiver on this machine: storescu sends the same files to storescp, which
// writes each to its folder.
void ToolkitStoreSCP(benchmark::State& state)
{
    Inputs& inputs = Shared();
    const fs::path received = inputs.folder / "received";
    fs::create_directories(received);
    // Both peers send without Nagle's delay; with the toolkit's default each object waits for
    // delayed acknowledgements (about 11 objects/s here).
    setenv("TCP_NODELAY", "1", 1);
    // Ports range from 20000 to 39999, depending on the process id: 45678 gives 20000 + 5678 =
    // 25678.
    const std::string port = std::to_string(20000 + getpid() % 20000);
    const pid_t peer = Spawn({"storescp", "-od", received.string(), "-aet", "BENCHSCP", port});
    if (peer < 0) {
        state.SkipWithError("cannot start storescp");
        return;
    }
    // Spawn returns before the receiver listens, so it gets half a second to open its port. This
    // wait is outside the measured time.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t sender =
            Spawn({"storescu", "-aec", "BENCHSCP", "+sd", "127.0.0.1", port, inputs.files.string()});
        int status = 0;
        // Waiting for the sender to exit makes the measured time cover its start, the connection
        // and the whole transfer.
        if (sender < 0 || waitpid(sender, &status, 0) != sender || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("storescu failed");
            // Leaves only the loop, so the receiver is still stopped below.
            break;
        }
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        // One file per object is expected; this relies on the distinct instance UIDs, since
        // storescp names its files by them.
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(received)) {
            (void)entry;
            ++count;
        }
        if (count != static_cast<std::size_t>(kObjects))
            state.SkipWithError("storescp did not receive every object");
        // The folder is emptied so that the next iteration's count starts at zero.
        fs::remove_all(received);
        fs::create_directories(received);
        state.ResumeTiming();
    }
    // The receiver serves all iterations and doesn't end by itself; waitpid then collects it so
    // that no zombie process remains.
    kill(peer, SIGTERM);
    waitpid(peer, nullptr, 0);
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
    const double rate = Rate(spent, state.iterations());
    // A ratio appears only if that import ran earlier in this process. A store at 3000 objects/s
    // beside a receiver at 1500 gives 2.
    if (rate > 0 && g_plainRate > 0)
        state.counters["plain/storescp"] = g_plainRate / rate;
    if (rate > 0 && g_encryptedRate > 0)
        state.counters["encrypted/storescp"] = g_encryptedRate / rate;
}

}  // namespace

// Benchmarks run in the order of registration, so both store rates exist when the receiver's run
// needs them.
BENCHMARK(ImportPlain)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(ImportEncrypted)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
// Wall-clock time matters most here: the work happens in child processes, whose CPU time is not
// counted for this one.
BENCHMARK(ToolkitStoreSCP)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
