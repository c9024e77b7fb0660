// A study's size in the catalogue against the bytes its object files take on disk: with two
// programs filing objects of the same studies into one store at once, and after a program was
// killed between committing an object's row and the study's new size. The programs are this test
// program started again with the writer's variables set.
#include "dcmtk/config/osconfig.h"

#include "core/diagnostics/LogFile.h"
#include "localstudies/Catalogue.h"
#include "localstudies/StudyFolder.h"
#include "StoredObjectTestSupport.h"

#include "dcmtk/dcmdata/dcdeftag.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

using namespace storetest;
using LocalStudies::DicomObject;
using LocalStudies::Studies;
using utility::intrusive_ptr;

// The writer's folder (its store in "store", its user data in "data"), a name for its objects'
// instance UIDs and the number of objects it files, spread over kStudies in turn.
constexpr char kWriterFolder[] = "QV_STUDY_SIZE_WRITER";
constexpr char kWriterName[] = "QV_STUDY_SIZE_WRITER_NAME";
constexpr char kWriterCount[] = "QV_STUDY_SIZE_WRITER_COUNT";
const std::vector<std::string> kStudies = {"1.2.826.0.1.3680043.9.7.41.1", "1.2.826.0.1.3680043.9.7.41.2",
                                           "1.2.826.0.1.3680043.9.7.41.3"};

const bool g_writer = [] {
    const char* folder = std::getenv(kWriterFolder);
    const char* name = std::getenv(kWriterName);
    const char* count = std::getenv(kWriterCount);
    if (!folder || !name || !count)
        return false;
    const fs::path base(folder);
    setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    auto options = intrusive_ptr<TestOptions>(new TestOptions(base / "store"));
    auto store = intrusive_ptr<Studies>(new Studies(options, nullptr));
    if (!store->Open(nullptr))
        _exit(2);
    const fs::path variant = base / (std::string("variant-") + name + ".dcm");
    DcmFileFormat sample;
    if (sample.loadFile((kSamples / "CT_small.dcm").c_str()).bad())
        _exit(3);
    for (int i = 0; i < std::atoi(count); ++i) {
        const std::string& study = kStudies[std::size_t(i) % kStudies.size()];
        const std::string uid = study + "." + name + "." + std::to_string(i);
        sample.getDataset()->putAndInsertString(DCM_StudyInstanceUID, study.c_str());
        sample.getDataset()->putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
        sample.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid.c_str());
        intrusive_ptr<DicomObject> object(new DicomObject(store));
        if (sample.saveFile(variant.c_str(), EXS_LittleEndianExplicit).bad() ||
            !object->CreateFromFile(variant, i % 2 == 1) || !store->AddObject(object, 1, 0))
            _exit(4);
    }
    store->Close();
    _exit(0);
}();

class StudySizes : public StoreFixture {
protected:
    // Starts this program as a writer of `count` objects named `name`, with `extra` in its
    // environment too.
    pid_t StartWriter(const std::string& name, int count, const std::string& extra = {})
    {
        std::vector<std::string> variables = {std::string(kWriterFolder) + "=" + m_folder.string(),
                                              std::string(kWriterName) + "=" + name,
                                              std::string(kWriterCount) + "=" + std::to_string(count)};
        if (!extra.empty())
            variables.push_back(extra);
        const pid_t pid = SpawnThisProgram(std::move(variables));
        EXPECT_GT(pid, 0);
        return pid;
    }

    // The writer's end: its exit status, or 128 plus the signal that ended it; -1 when it is
    // still running after the deadline (it is then killed).
    static int AwaitWriter(pid_t pid, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The bytes of the study's object files on disk.
    std::int64_t BytesOnDisk(const std::string& study) const
    {
        std::int64_t bytes = 0;
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(m_root / LocalStudies::Catalogue::FolderNameOf(study), error))
            if (entry.is_regular_file() && LocalStudies::StudyFolder::IsObjectFileName(entry.path().filename().string()))
                bytes += static_cast<std::int64_t>(entry.file_size());
        return bytes;
    }

    // The study's size as the catalogue holds it, read without opening the store; -1 when none.
    std::int64_t CatalogueSize(const std::string& study) const
    {
        std::string error;
        const auto catalogue = LocalStudies::Catalogue::Open(m_root, error);
        std::int64_t size = -1;
        if (!catalogue || !catalogue->GetSize(study, size))
            return -1;
        return size;
    }

    static std::vector<std::string> Lines(const fs::path& file)
    {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(StudySizes, TwoProgramsFilingTheSameStudiesLeaveEachSizeTheBytesOfItsObjects)
{
    m_store->Close();
    m_store = nullptr;
    constexpr int kRounds = 10;
    constexpr int kObjectsEach = 500;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string name = std::to_string(round);
        const pid_t first = StartWriter(name + ".1", kObjectsEach);
        const pid_t second = StartWriter(name + ".2", kObjectsEach);
        ASSERT_EQ(AwaitWriter(first, std::chrono::seconds(240)), 0);
        ASSERT_EQ(AwaitWriter(second, std::chrono::seconds(240)), 0);
        for (const std::string& study : kStudies) {
            SCOPED_TRACE(study);
            const std::int64_t onDisk = BytesOnDisk(study);
            ASSERT_GT(onDisk, 0);
            EXPECT_EQ(CatalogueSize(study), onDisk);
        }
    }
}

// Killed at each point between the two commits, a writer leaves the catalogue one object short;
// the next opening of the store corrects the size and says so once.
TEST_F(StudySizes, AWriterKilledBetweenItsTwoCommitsLeavesSizesTheNextOpeningCorrects)
{
    const std::string& study = kStudies[0];
    const fs::path sample = MakeVariant(kSamples / "CT_small.dcm", m_folder / "first.dcm",
                                        {{DCM_StudyInstanceUID, study}, {DCM_SOPInstanceUID, study + ".0"}});
    ASSERT_TRUE(AddSample(sample, false));
    m_store->Close();
    m_store = nullptr;
    const fs::path logFile = m_folder / "store.log";
    for (const int point : {1, 2, 3}) {
        SCOPED_TRACE("point " + std::to_string(point));
        ASSERT_EQ(AwaitWriter(StartWriter("killed" + std::to_string(point), 1,
                                          "QV_STORE_KILL_AT=" + std::to_string(point)),
                              std::chrono::seconds(120)),
                  128 + SIGKILL);
        const std::int64_t onDisk = BytesOnDisk(study);
        ASSERT_LT(CatalogueSize(study), onDisk) << "the kill left the catalogue whole";

        eventlog::logger log;
        ASSERT_TRUE(log.Open(logFile, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        for (int opening = 0; opening < 2; ++opening) {
            auto store = intrusive_ptr<Studies>(new Studies(m_options, &log));
            ASSERT_TRUE(store->Open(nullptr));
            store->Close();
        }
        log.Close();
        EXPECT_EQ(CatalogueSize(study), onDisk);
        std::vector<std::string> corrected;
        for (const std::string& line : Lines(logFile))
            if (line.find("corrected") != std::string::npos)
                corrected.push_back(line);
        ASSERT_EQ(corrected.size(), 1u) << "one line for the one study, at the first opening only";
        EXPECT_NE(corrected[0].find(study), std::string::npos) << corrected[0];
    }
}

}  // namespace
