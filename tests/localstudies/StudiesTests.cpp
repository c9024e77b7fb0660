#include "localstudies/Studies.h"

#include "localstudies/Catalogue.h"
#include "localstudies/StoreVfs.h"
#include "dicom/StudyQuery.h"
#include "platform/base/KnownFolders.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using LocalStudies::Studies;

namespace {

constexpr char kSecondInstanceVariable[] = "QV_STORE_SECOND_INSTANCE";

// The second instance: this test program started again with QV_STORE_SECOND_INSTANCE=<folder>
// opens the shared store there and exits with 10 * status + 1 when it read the holder "alice".
const bool g_secondInstance = [] {
    const char* root = std::getenv(kSecondInstanceVariable);
    if (!root)
        return false;
    int code = 0;
    {
        auto options = utility::intrusive_ptr<TestOptions>(new TestOptions(root));
        options->singleUser = false;
        options->userName = L"bob";
        auto store = utility::intrusive_ptr<Studies>(new Studies(options, nullptr));
        int status = 0;
        if (store->Open(&status))
            _exit(99);
        code = 10 * status + (store->GetLockHolderText() == "alice" ? 1 : 0);
    }
    _exit(code);
}();

int RunSecondInstance(const fs::path& root)
{
    std::string variable = std::string(kSecondInstanceVariable) + "=" + root.string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(variable.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error) << error.message();
        m_root = temp / ("store-" + std::to_string(getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        m_options = utility::intrusive_ptr<TestOptions>(new TestOptions(m_root));
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Bytes 18 and 19 of the catalogue: 1 for a rollback journal, 2 for a write-ahead log.
    std::string JournalVersionBytes() const
    {
        std::ifstream in(m_root / "studies.db", std::ios::binary);
        std::string bytes(20, '\0');
        in.read(bytes.data(), 20);
        return bytes.substr(18, 2);
    }

    fs::path m_root;
    utility::intrusive_ptr<TestOptions> m_options;
};

TEST_F(StoreFolder, ASharedStoreRefusesASecondInstanceAndNamesItsHolder)
{
    m_options->singleUser = false;
    m_options->userName = L"alice";
    auto store = utility::intrusive_ptr<Studies>(new Studies(m_options, nullptr));
    int status = -1;
    ASSERT_TRUE(store->Open(&status));
    EXPECT_EQ(store->GetLockHolderText(), "alice");
    EXPECT_EQ(RunSecondInstance(m_root), 10 * Studies::kStatusLockedByOther + 1);

    store->Close();
    EXPECT_EQ(RunSecondInstance(m_root), 99) << "a closed store is free for the next instance";
}

TEST_F(StoreFolder, CreatesItsFilesForTheUserAloneAndClosesASharedCatalogueInRollbackMode)
{
    struct Case { bool singleUser; const char* journalBytesAfterClose; bool lockFile; };
    const Case cases[] = {{false, "\x01\x01", true}, {true, "\x02\x02", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.singleUser ? "single user" : "shared");
        fs::remove_all(m_root);
        m_options->singleUser = c.singleUser;
        auto store = utility::intrusive_ptr<Studies>(new Studies(m_options, nullptr));
        int closing = 0;
        events::handler<decltype(store->LocalStudiesClosing)> onClosing([&] { ++closing; });
        ASSERT_TRUE(store->LocalStudiesClosing.Subscribe(onClosing));
        ASSERT_TRUE(store->Open(nullptr));
        EXPECT_TRUE(store->IsReady());
        struct stat info {};
        ASSERT_EQ(stat(m_root.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(stat((m_root / "studies.db").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(fs::exists(m_root / "studies.db-usr"), c.lockFile);
        EXPECT_EQ(JournalVersionBytes(), "\x02\x02");
        store->Close();
        EXPECT_FALSE(store->IsReady());
        EXPECT_EQ(closing, 1);
        EXPECT_EQ(JournalVersionBytes(), std::string(c.journalBytesAfterClose, 2));
    }
}

TEST_F(StoreFolder, RefusesACatalogueItCannotRead)
{
    // A catalogue of the stock format (or anything else) is not taken for ours, nor changed.
    ASSERT_TRUE(fs::create_directories(m_root));
    {
        std::ofstream out(m_root / "studies.db", std::ios::binary);
        out << "SQLite format 3" << '\0' << std::string(4080, 'x');
    }
    auto store = utility::intrusive_ptr<Studies>(new Studies(m_options, nullptr));
    int status = -1;
    EXPECT_FALSE(store->Open(&status));
    EXPECT_EQ(status, Studies::kStatusOtherFailure);
    EXPECT_EQ(fs::file_size(m_root / "studies.db"), 4096u);
}

TEST_F(StoreFolder, MarksNewStudiesSeenAndKeepsTheirRecentHangingProtocol)
{
    ASSERT_TRUE(fs::create_directories(m_root));
    {
        std::string error;
        auto catalogue = LocalStudies::Catalogue::Open(m_root, error);
        ASSERT_TRUE(catalogue) << error;
        STUDY fresh;
        fresh.studyInstanceUID = "1.2.3.4";
        fresh.status = "new";
        STUDY read = fresh;
        read.studyInstanceUID = "1.2.3.5";
        read.status = "read";
        std::int64_t sequence = 0;
        ASSERT_TRUE(catalogue->PutStudy(fresh, true, sequence));
        ASSERT_TRUE(catalogue->PutStudy(read, true, sequence));
    }
    auto store = utility::intrusive_ptr<Studies>(new Studies(m_options, nullptr));
    ASSERT_TRUE(store->Open(nullptr));
    std::vector<std::string> changed;
    events::handler<decltype(store->LocalStudyChanged)> onChanged([&](STUDY study) { changed.push_back(study.studyInstanceUID + " " + study.status); });
    ASSERT_TRUE(store->LocalStudyChanged.Subscribe(onChanged));
    store->MarkStudySeen("1.2.3.4");
    store->MarkStudySeen("1.2.3.5");
    store->MarkStudySeen("9.9.9");
    EXPECT_EQ(changed, std::vector<std::string>{"1.2.3.4 seen"});
    STUDY study;
    ASSERT_TRUE(store->FindStudyRecord("1.2.3.4", study));
    EXPECT_EQ(study.status, "seen");
    ASSERT_TRUE(store->FindStudyRecord("1.2.3.5", study));
    EXPECT_EQ(study.status, "read");

    std::string protocol = "untouched";
    EXPECT_FALSE(store->GetRecentHangingProtocol("1.2.3.4", protocol));
    EXPECT_EQ(protocol, "untouched");
    store->SetRecentHangingProtocol("1.2.3.4", "1.2.840.99.7");
    store->SetRecentHangingProtocol("9.9.9", "1.2.840.99.8");
    EXPECT_TRUE(store->GetRecentHangingProtocol("1.2.3.4", protocol));
    EXPECT_EQ(protocol, "1.2.840.99.7");
    EXPECT_FALSE(store->GetRecentHangingProtocol("9.9.9", protocol));
}

}  // namespace
