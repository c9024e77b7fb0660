/*
 * Drives the store's SQLite wrapper against real files and checks what is left on disk after
 * commits, rollbacks, a killed writer, a vacuum and reopening. The fixture gives each test its own
 * folder and a path for the database, and the tests create, close and reopen that file through
 * Database. For the crash case the program starts itself again, and the initialiser of a global
 * takes over in that child before a test could run. Results are read back through new connections,
 * through raw bytes and through a plain sqlite3 handle, which has to reject the store's files.
 */
#include "localstudies/Database.h"

#include "localstudies/StoreVfs.h"
#include "platform/base/KnownFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using LocalStudies::Database;
using LocalStudies::JournalMode;
using LocalStudies::OpenMode;
using LocalStudies::Statement;
using LocalStudies::Transaction;

namespace {

// The presence of this variable alone turns a start of the program into the crash child, so it
// must not be set for a normal test run.
constexpr char kCrashVariable[] = "QV_STORE_CRASH_CHILD";
constexpr int kCommittedRows = 200;
constexpr int kRowBytes = 900;  // several rows a page, so the table spans dozens of pages

// Gives ids first to first + count - 1 a blob of one repeated letter picked by the id, so id 27 is
// filled with 'b'. The ids must be free: a key clash ends the loop with false and leaves the rows
// added before it. No transaction is opened here, so callers that want the rows to stand or fall
// together begin one.
bool AddRows(Database& database, int first, int count)
{
    Statement insert = database.Prepare("INSERT INTO t(id, v) VALUES (?1, ?2)");
    if (!insert.IsValid())
        return false;
    for (int i = first; i < first + count; ++i) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // has to come before the two binds.
        insert.Reset();
        insert.Bind(1, i);
        insert.BindBlob(2, std::string(kRowBytes, static_cast<char>('a' + i % 26)));
        if (insert.Step() != SQLITE_DONE)
            return false;
    }
    return true;
}

// The half of the crash case run in a child: this test program started again with
// QV_STORE_CRASH_CHILD="<file>|<journal mode>" writes into an open transaction, with a cache so
// small that changed pages reach the database file, and dies by SIGKILL before committing.
const bool g_crashChild = [] {
    // This runs as a global's initialiser. Without the variable it returns at once and the tests
    // go on; with it the process never gets past this function.
    const char* spec = std::getenv(kCrashVariable);
    if (!spec)
        return false;
    std::stringstream in(spec);
    std::string file, mode;
    // The text is cut at the bar, so the path must not contain one. The second part is the number
    // of the JournalMode value, as the parent wrote it.
    std::getline(in, file, '|');
    std::getline(in, mode, '|');
    std::string error;
    auto database = Database::Open(file, OpenMode::Existing, error);
    // 300 rows of 900 bytes are about 270 kB, far more than two cached pages hold, so SQLite has
    // to write changed pages out before any commit. The delete and the update touch rows the
    // parent committed, so recovery must bring old content back and not merely drop new rows. A
    // step that fails exits with 2, which the parent can tell from a kill.
    if (!database || !database->SetJournalMode(static_cast<JournalMode>(std::stoi(mode))) ||
        !database->Execute("PRAGMA cache_size = 2") || !database->Execute("BEGIN IMMEDIATE") ||
        !AddRows(*database, 100000, 300) || !database->Execute("DELETE FROM t WHERE id < 50") ||
        !database->Execute("UPDATE t SET v = zeroblob(10) WHERE id % 3 = 0"))
        _exit(2);
    // SIGKILL cannot be caught, so no destructor runs and the transaction is neither committed nor
    // rolled back by this process.
    std::raise(SIGKILL);
    _exit(3);
}();

std::string FirstBytes(const fs::path& file, std::size_t count)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // A file shorter than count gives just the bytes it has, and one that cannot be opened gives
    // none.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// What the stock library says of the file: its result code for the first read of the schema.
int StockLibraryResult(const fs::path& file)
{
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    // Opening alone does not read the header; SQLite looks at it on first access, so a query is
    // needed to learn whether the file is accepted.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    // SQLite usually hands out a handle even when opening fails, so it is closed in either case.
    sqlite3_close_v2(handle);
    return rc;
}

std::int64_t CountRows(Database& database)
{
    Statement count = database.Prepare("SELECT count(*) FROM t");
    // -1 marks a failed prepare or step, so that an error cannot pass for an empty table.
    return count.IsValid() && count.Step() == SQLITE_ROW ? count.Int64(0) : -1;
}

class StoreDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error) << error.message();
        // Process id and test name keep test processes that run side by side out of each other's
        // folders.
        m_folder = temp / ("store-db-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left its folder. It has to go first, since
        // create_directories returns false for a folder that already exists.
        fs::remove_all(m_folder);
        ASSERT_TRUE(fs::create_directories(m_folder));
        m_file = m_folder / "test.db";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    fs::path m_file;
};

enum class Operation { Commit, Rollback, Crash, Vacuum, Reopen };

// Runs 4 modes times 5 operations, each on a new file with ids 0 to 199 committed. The row count
// is checked on the connection the operation leaves and once more after another reopen.
TEST_F(StoreDatabase, KeepsItsHeaderAndIntegrityThroughEveryJournalModeAndOperation)
{
    struct Mode { JournalMode mode; const char* name; };
    const Mode modes[] = {{JournalMode::Delete, "delete"}, {JournalMode::Truncate, "truncate"},
                          {JournalMode::Persist, "persist"}, {JournalMode::Wal, "wal"}};
    // Rows expected afterwards, worked out by hand from the 200 committed rows.
    struct Case { Operation operation; const char* name; std::int64_t rows; };
    // Commit adds 100 rows. Rollback and crash must also bring back the deleted ids below 50.
    // Vacuum keeps the ids divisible by 4, which are 0, 4 and so on up to 196: 50 rows, or 200 -
    // 150.
    const Case cases[] = {
        {Operation::Commit, "commit", kCommittedRows + 100},
        {Operation::Rollback, "rollback", kCommittedRows},
        {Operation::Crash, "crash", kCommittedRows},
        {Operation::Vacuum, "vacuum", kCommittedRows - 150},
        {Operation::Reopen, "reopen", kCommittedRows},
    };
    for (const Mode& m : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + " / " + c.name);
            fs::remove_all(m_folder);
            fs::create_directories(m_folder);
            std::string error;
            auto database = Database::Open(m_file, OpenMode::Create, error);
            ASSERT_TRUE(database) << error;
            ASSERT_TRUE(database->SetJournalMode(m.mode));
            ASSERT_TRUE(database->Execute("CREATE TABLE t(id INTEGER PRIMARY KEY, v BLOB)"));
            {
                // The block ends the transaction object before the operation starts; SQLite does
                // not run VACUUM inside an open transaction.
                Transaction transaction(*database);
                ASSERT_TRUE(AddRows(*database, 0, kCommittedRows));
                ASSERT_TRUE(transaction.Commit());
            }
            switch (c.operation) {
            case Operation::Commit: {
                Transaction transaction(*database);
                ASSERT_TRUE(AddRows(*database, 1000, 100));
                ASSERT_TRUE(transaction.Commit());
                break;
            }
            case Operation::Rollback: {
                // With two cached pages the 300 rows spill, so the rollback has to undo pages that
                // have already left memory.
                ASSERT_TRUE(database->Execute("PRAGMA cache_size = 2"));
                Transaction transaction(*database);
                ASSERT_TRUE(AddRows(*database, 1000, 300));
                ASSERT_TRUE(database->Execute("DELETE FROM t WHERE id < 50"));
                break;  // rolled back by the transaction's destructor
            }
            case Operation::Crash: {
                // The parent lets go of the file first, so the child is its only user and the Open
                // further down is the one that has to recover it.
                database.reset();
                std::string variable = std::string(kCrashVariable) + "=" + m_file.string() + "|" +
                                       std::to_string(static_cast<int>(m.mode));
                // The list only points at strings owned by environ and by variable, so both must
                // stay unchanged until the spawn returns. The null pointer ends the list.
                std::vector<char*> env;
                for (char** e = environ; *e; ++e)
                    env.push_back(*e);
                env.push_back(variable.data());
                env.push_back(nullptr);
                char self[] = "/proc/self/exe";
                char* argv[] = {self, nullptr};
                pid_t pid = -1;
                ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()), 0);
                int status = 0;
                ASSERT_EQ(waitpid(pid, &status, 0), pid);
                // A child that gave up exits normally and fails this check: on Linux, _exit(2)
                // shows up here as status 512.
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
                // The interrupted transaction left its traces for the next opener to undo.
                if (m.mode == JournalMode::Wal)
                    EXPECT_TRUE(fs::exists(m_file.string() + "-wal"));
                else
                    EXPECT_TRUE(fs::exists(m_file.string() + "-journal"));
                database = Database::Open(m_file, OpenMode::Existing, error);
                ASSERT_TRUE(database) << error;
                break;
            }
            case Operation::Vacuum:
                ASSERT_TRUE(database->Execute("DELETE FROM t WHERE id % 4 <> 0"));
                // VACUUM rebuilds the whole database, so the header check below then looks at a
                // first page that was written anew.
                ASSERT_TRUE(database->Execute("VACUUM")) << database->ErrorText();
                break;
            case Operation::Reopen:
                database.reset();
                database = Database::Open(m_file, OpenMode::Existing, error);
                ASSERT_TRUE(database) << error;
                break;
            }
            EXPECT_EQ(CountRows(*database), c.rows);
            std::string report;
            EXPECT_TRUE(database->CheckIntegrity(report)) << report;
            // Closed before the raw bytes are read. In WAL mode the last connection to close
            // normally carries the log over into the database file.
            database.reset();

            const std::string header = FirstBytes(m_file, 16);
            EXPECT_EQ(header, std::string(LocalStudies::kStoreFileHeader.data(), 16));
            // SQLite knows its files by their first 16 bytes, so with the store's own header there
            // the plain library must answer that this is no database.
            EXPECT_EQ(StockLibraryResult(m_file), SQLITE_NOTADB);
            database = Database::Open(m_file, OpenMode::Existing, error);
            ASSERT_TRUE(database) << error;
            EXPECT_EQ(CountRows(*database), c.rows);
        }
    }
}

TEST_F(StoreDatabase, RefusesAFileWithTheStockHeader)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE t(x); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(handle);
    // With SQLite's usual 4096-byte pages this file is two pages long, so 65536 bytes take it in
    // whole.
    const std::string before = FirstBytes(m_file, 1 << 16);

    std::string error;
    EXPECT_FALSE(Database::Open(m_file, OpenMode::Existing, error));
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    EXPECT_EQ(FirstBytes(m_file, 1 << 16), before);  // refused, not changed
}

TEST_F(StoreDatabase, CreatesItsFilesForTheUserAlone)
{
    // With no mask, the narrow mode has to come from the code that creates the file. The old mask
    // is put back before the first assertion, because it applies to the whole process and a failed
    // assertion leaves the test.
    const mode_t previous = umask(0);
    std::string error;
    auto database = Database::Open(m_file, OpenMode::Create, error);
    umask(previous);
    ASSERT_TRUE(database) << error;
    ASSERT_TRUE(database->SetJournalMode(JournalMode::Wal));
    ASSERT_TRUE(database->Execute("CREATE TABLE t(x)"));
    // The connection is still open here, since SQLite normally removes both side files when the
    // last one closes.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        struct stat info {};
        ASSERT_EQ(stat((m_file.string() + suffix).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// What a returned commit leaves in the write-ahead log is whole on its own: a copy of the files
// taken while the connection is still open (as a killed program leaves them) opens with every
// committed row, also after a transaction that wrote pages twice (spilled, then rewritten in
// place with their frames' checksums written again) and after a rolled-back one.
TEST_F(StoreDatabase, ACommitThatReturnedIsWholeInTheLogFiles)
{
    std::string error;
    auto database = Database::Open(m_file, OpenMode::Create, error);
    ASSERT_TRUE(database) << error;
    ASSERT_TRUE(database->SetJournalMode(JournalMode::Wal));
    // As the store runs them: no sync at a commit, so nothing but the writes themselves puts
    // the frames in the file.
    ASSERT_TRUE(database->Execute("PRAGMA synchronous = NORMAL"));
    // Without automatic checkpoints the committed pages stay in the log, so a copy is complete
    // only if the log is.
    ASSERT_TRUE(database->Execute("PRAGMA wal_autocheckpoint = 0"));
    // So small a cache pushes pages into the log in mid-transaction, and the later updates then
    // change pages that are already there.
    ASSERT_TRUE(database->Execute("PRAGMA cache_size = 2"));
    ASSERT_TRUE(database->Execute("CREATE TABLE t(id INTEGER PRIMARY KEY, v BLOB)"));
    // The rows and bytes a copy of the files must hold.
    const auto expectCopy = [&](const std::string& name, int firstRow) {
        SCOPED_TRACE(name);
        const fs::path copy = m_folder / name;
        ASSERT_TRUE(fs::create_directories(copy));
        // The -shm file is left out, as SQLite rebuilds that index from the log.
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(m_file.string() + suffix, copy / ("test.db" + std::string(suffix)));
        std::string openError;
        auto copied = Database::Open(copy / "test.db", OpenMode::Existing, openError);
        ASSERT_TRUE(copied) << openError;
        std::string report;
        EXPECT_TRUE(copied->CheckIntegrity(report)) << report;
        Statement count = copied->Prepare("SELECT count(*), sum(length(v)) FROM t");
        ASSERT_EQ(count.Step(), SQLITE_ROW);
        EXPECT_EQ(count.Int64(0), kCommittedRows - firstRow);
        // The update for multiples of 3 ran last and wins: id 6 has 500 bytes, id 4 has 700 and id
        // 5 keeps its 900.
        std::int64_t bytes = 0;
        for (int id = firstRow; id < kCommittedRows; ++id)
            bytes += id % 3 == 0 ? 500 : id % 2 == 0 ? 700 : kRowBytes;
        EXPECT_EQ(count.Int64(1), bytes);
    };
    {
        Transaction transaction(*database);
        ASSERT_TRUE(AddRows(*database, 0, kCommittedRows));
        ASSERT_TRUE(database->Execute("UPDATE t SET v = zeroblob(700) WHERE id % 2 = 0"));
        ASSERT_TRUE(database->Execute("UPDATE t SET v = zeroblob(500) WHERE id % 3 = 0"));
        ASSERT_TRUE(transaction.Commit());
    }
    expectCopy("rewritten", 0);
    {
        // Pages of this transaction may already have spilled into the log, and the commit that
        // follows must still be readable behind or over them.
        Transaction transaction(*database);
        ASSERT_TRUE(AddRows(*database, 1000, 100));  // rolled back by the destructor
    }
    {
        Transaction transaction(*database);
        ASSERT_TRUE(database->Execute("DELETE FROM t WHERE id < 10"));
        ASSERT_TRUE(transaction.Commit());
    }
    expectCopy("after a rollback", 10);
}

TEST_F(StoreDatabase, KeepsTheSchemaVersionAndBoundTextVerbatim)
{
    std::string error;
    auto database = Database::Open(m_file, OpenMode::Create, error);
    ASSERT_TRUE(database) << error;
    ASSERT_TRUE(database->Execute("CREATE TABLE t(id INTEGER PRIMARY KEY, v BLOB)"));
    ASSERT_TRUE(database->SetUserVersion(7));
    // Text that would end or change a statement pasted into SQL stays a plain value.
    const std::string hostile = "O'Brien'); DROP TABLE t; --";
    Statement insert = database->Prepare("INSERT INTO t(id, v) VALUES (1, ?1)");
    ASSERT_EQ(insert.BindText(1, hostile), SQLITE_OK);
    ASSERT_EQ(insert.Step(), SQLITE_DONE);
    database.reset();

    database = Database::Open(m_file, OpenMode::Existing, error);
    ASSERT_TRUE(database) << error;
    // Version and text are read through a new connection, so they come from the file and not from
    // the state of the old one.
    int version = 0;
    ASSERT_TRUE(database->GetUserVersion(version));
    EXPECT_EQ(version, 7);
    Statement select = database->Prepare("SELECT v FROM t WHERE id = 1");
    ASSERT_EQ(select.Step(), SQLITE_ROW);
    EXPECT_EQ(select.Text(0), hostile);
}

}  // namespace
