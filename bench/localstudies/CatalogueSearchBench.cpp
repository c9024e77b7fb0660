// Searches of a catalogue of 100,000 generated studies by folded patient name and by date range,
// beside a plain LIKE scan of the same table.
#include "localstudies/Catalogue.h"
#include "dicom/STUDY.h"
#include "dicom/StudyQuery.h"
#include "platform/base/KnownFolders.h"
#include "tests/localstudies/CatalogueStudies.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

namespace fs = std::filesystem;
using LocalStudies::Catalogue;

namespace {

using cataloguetest::kFirstStudyDay;

// The catalogue is built on disk in a folder named with the process id, so two runs at the same
// time don't share one. The constructor either fills it completely or aborts, which is why the
// benchmarks use it without checking the pointer.
struct Fixture {
    fs::path root;
    std::unique_ptr<Catalogue> catalogue;

    Fixture()
    {
        std::error_code error;
        root = platform::PrivateTempFolder(error) / ("bench-catalogue-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id would add its studies to the
        // counts.
        fs::remove_all(root);
        fs::create_directories(root);
        std::string openError;
        catalogue = Catalogue::Open(root, openError);
        if (!catalogue)
            std::abort();
        // One transaction around all the inserts spares SQLite a commit for each study; it must be
        // committed before the searches start.
        LocalStudies::Transaction transaction(catalogue->GetDatabase());
        for (const STUDY& study : cataloguetest::MakeCatalogueStudies()) {
            std::int64_t sequence = 0;
            if (!catalogue->PutStudy(study, true, sequence))
                std::abort();
        }
        if (!transaction.Commit())
            std::abort();
    }
    ~Fixture() { fs::remove_all(root); }
};

// Built on the first call, ahead of the caller's timed loop, and shared by all three benchmarks,
// so repeated calls don't generate the studies again.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void SearchFoldedName(benchmark::State& state)
{
    Fixture& f = Shared();
    StudyQuery query;
    query.patientName = "DVORAK12*";  // folded: matches "Dvořák12..." and "Dvořák120..."
    std::vector<STUDY> found;
    for (auto _ : state) {
        if (!f.catalogue->Search(query, true, nullptr, found))
            state.SkipWithError("search failed");
        benchmark::DoNotOptimize(found.data());
    }
    // The number of studies from the last search, not a sum over the iterations.
    state.counters["found"] = static_cast<double>(found.size());
}

void SearchDateRange(benchmark::State& state)
{
    Fixture& f = Shared();
    StudyQuery query;
    // Both bounds are offsets from the generator's first study day, so the range moves with the
    // generated data.
    query.studyDateFrom = kFirstStudyDay + 100;
    query.studyDateTo = kFirstStudyDay + 106;
    std::vector<STUDY> found;
    for (auto _ : state) {
        if (!f.catalogue->Search(query, true, nullptr, found))
            state.SkipWithError("search failed");
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}

// The baseline: LIKE over the stored (unfolded) name, which folds ASCII case only.
void PlainLikeScan(benchmark::State& state)
{
    Fixture& f = Shared();
    // Prepared once outside the loop, so the timing covers binding and stepping but not compiling
    // the SQL.
    LocalStudies::Statement like = f.catalogue->GetDatabase().Prepare(
        "SELECT studyKey, patientName, studyDate FROM studies WHERE patientName LIKE ?1");
    std::int64_t found = 0;
    for (auto _ : state) {
        // SQLite refuses a new binding on a statement that has been stepped and not reset.
        like.Reset();
        like.BindText(1, "dvořák12%");
        found = 0;
        while (like.Step() == SQLITE_ROW)
            ++found;
    }
    state.counters["found"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(SearchFoldedName)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchDateRange)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLikeScan)->Unit(benchmark::kMillisecond);
