#include "localstudies/Database.h"

#include "localstudies/StoreVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace LocalStudies {

namespace {
// Several instances may share a catalogue; a writer waits this long for another's transaction.
constexpr int kBusyTimeoutMs = 10000;
}  // namespace

Database::~Database()
{
    // A statement still out is finalised when it is returned; the connection closes then.
    for (const auto& kept : m_kept) {
        if (kept->inUse)
            kept->orphaned = true;
        else
            sqlite3_finalize(kept->statement);
    }
    sqlite3_close_v2(m_handle);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& path, OpenMode mode, std::string& error)
{
    const char* vfs = StoreVfs::Name();
    if (!*vfs) {
        error = "the store's file layer cannot be registered";
        return nullptr;
    }
    if (mode == OpenMode::Create) {
        // Made here, for the user alone, before the library would make it with its wider default;
        // its journals and logs take the database file's mode.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = "cannot create " + path.string() + ": " + std::strerror(errno);
            return nullptr;
        }
        ::close(fd);
    }
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, vfs);
    std::unique_ptr<Database> database(handle ? new Database(handle, path) : nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot open " + path.string() + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    // Opening reads nothing; the first statement shows whether the file is a store database.
    if (!database->Execute("SELECT count(*) FROM sqlite_schema")) {
        error = "cannot open " + path.string() + ": " + database->ErrorText();
        return nullptr;
    }
    return database;
}

Statement Database::Prepare(SqlText sql)
{
    // Compiling a statement costs more than running most of the store's; each text is compiled
    // once per connection.
    bool known = false;
    for (const auto& kept : m_kept) {
        if (kept->text != sql.Text())
            continue;
        if (!kept->inUse)
            return Statement(kept);
        known = true;
        break;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_handle, sql.Text(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        return Statement();
    // One kept copy per text; a second one in use at the same time is the caller's alone.
    if (known || statement == nullptr)
        return Statement(statement);
    auto kept = std::make_shared<KeptStatement>();
    kept->text = sql.Text();
    kept->statement = statement;
    m_kept.push_back(kept);
    return Statement(std::move(kept));
}

bool Database::Execute(SqlText sql) { return sqlite3_exec(m_handle, sql.Text(), nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Database::Run(SqlText sql)
{
    Statement statement = Prepare(sql);
    return statement.IsValid() && statement.Step() == SQLITE_DONE;
}

bool Database::GetUserVersion(int& version)
{
    Statement statement = Prepare("PRAGMA user_version");
    if (!statement.IsValid() || statement.Step() != SQLITE_ROW)
        return false;
    version = static_cast<int>(statement.Int64(0));
    return true;
}

bool Database::SetUserVersion(int version)
{
    // A pragma takes no bound values; the text is made from an integer only.
    const std::string sql = "PRAGMA user_version = " + std::to_string(version);
    return sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Database::SetJournalMode(JournalMode mode)
{
    Statement statement;
    const char* expected = "";
    switch (mode) {
    case JournalMode::Delete: statement = Prepare("PRAGMA journal_mode = DELETE"); expected = "delete"; break;
    case JournalMode::Truncate: statement = Prepare("PRAGMA journal_mode = TRUNCATE"); expected = "truncate"; break;
    case JournalMode::Persist: statement = Prepare("PRAGMA journal_mode = PERSIST"); expected = "persist"; break;
    case JournalMode::Wal: statement = Prepare("PRAGMA journal_mode = WAL"); expected = "wal"; break;
    }
    // The pragma answers the mode in force, which stays the old one when the change is refused.
    return statement.IsValid() && statement.Step() == SQLITE_ROW && statement.Text(0) == expected;
}

bool Database::CheckIntegrity(std::string& report)
{
    Statement statement = Prepare("PRAGMA integrity_check");
    if (!statement.IsValid()) {
        report = ErrorText();
        return false;
    }
    report.clear();
    int rc = SQLITE_ROW;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        if (!report.empty())
            report += '\n';
        report += statement.Text(0);
    }
    if (rc != SQLITE_DONE) {
        report = ErrorText();
        return false;
    }
    return report == "ok";
}

std::int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(m_handle); }

int Database::Changes() const { return sqlite3_changes(m_handle); }

std::string Database::ErrorText() const { return sqlite3_errmsg(m_handle); }

Transaction::Transaction(Database& database) : m_database(database), m_active(database.Run("BEGIN IMMEDIATE")) {}

Transaction::~Transaction()
{
    if (m_active && !m_database.Run("ROLLBACK")) {
        // Nothing may escape a destructor; the library rolls back itself when the statement that
        // failed ended the transaction already.
    }
}

bool Transaction::Commit()
{
    if (!m_active)
        return false;
    if (!m_database.Run("COMMIT"))
        return false;
    m_active = false;
    return true;
}

}  // namespace LocalStudies
