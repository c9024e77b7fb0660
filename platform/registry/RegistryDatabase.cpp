/*
 * Keeps one tree of registry keys and values in a SQLite file and turns SQLite results into
 * registry error codes. Keys are addressed by their folded full path, with the empty path standing
 * for the root. Open configures the connection; after that the public operations take m_lock,
 * borrow cached statements through Statement and, where several steps must agree, run inside a
 * Transaction. The lock matters because the statement cache, the open transaction and
 * sqlite3_changes all belong to the one shared connection. The "Locked" helpers expect the caller
 * to hold it.
 */
#include "platform/registry/RegistryDatabase.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryText.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace platform {
namespace {

// An empty blob must still be bound as a blob: a null pointer would bind SQL NULL.
const BYTE kNoBytes[1] = {0};

// A key row holds its full folded path, its parent's folded path and its own single name in
// original case: "Software\Classes" is stored as fold 'SOFTWARE\CLASSES', parent 'SOFTWARE', name
// 'Classes'. The root has no row; its children have parent ''. No foreign key ties vals to keys,
// so code that deletes a key must delete its values too. UNIQUE(key, fold) is the conflict target
// that WriteValueLocked relies on, and id records the order of first writing.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS keys(fold TEXT PRIMARY KEY, parent TEXT NOT NULL, name TEXT NOT NULL)"
    " WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, fold);"
    "CREATE TABLE IF NOT EXISTS vals(id INTEGER PRIMARY KEY, key TEXT NOT NULL, fold TEXT NOT NULL,"
    " name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key, fold));"
    "CREATE INDEX IF NOT EXISTS vals_by_key ON vals(key, id);";

// A user's root always holds the software key, as programs expect to find it.
const char* const kUserRootKeys = "INSERT OR IGNORE INTO keys(fold, parent, name) VALUES('SOFTWARE', '', 'Software');";

// Either side may be empty, so neither the root nor a tree's top entry yields a stray separator:
// ("", "SOFTWARE") and ("SOFTWARE", "") both give "SOFTWARE", while ("SOFTWARE", "CLASSES") gives
// "SOFTWARE\CLASSES".
std::string JoinFold(const std::string& base, const std::string& tail)
{
    if (base.empty())
        return tail;
    if (tail.empty())
        return base;
    return base + "\\" + tail;
}

// Folding comes before the conversion to UTF-8, so names differing only in case give the same
// bytes and SQLite's plain bytewise comparison is enough to match them.
std::string FoldOf(const std::wstring& name)
{
    return RegistryNameToUtf8(FoldRegistryName(name));
}

// The half-open range of folded paths strictly below `fold` (not empty).
std::pair<std::string, std::string> DescendantRange(const std::string& fold)
{
    // Folded paths compare bytewise; ']' follows '\' directly.
    return {fold + "\\", fold + "]"};
}

DWORD FromSqlite(int code, DWORD fallback)
{
    // Extended result codes are switched on in Open, and their low byte is the primary code:
    // SQLITE_READONLY_DBMOVED is 1032, and 1032 & 0xFF is 8, SQLITE_READONLY. Without the mask
    // such codes would all land in the default branch. SQLITE_BUSY has no case of its own, so a
    // lock timeout comes back as the caller's fallback.
    switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return ERROR_SUCCESS;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return ERROR_ACCESS_DENIED;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ERROR_BADDB;
    case SQLITE_CANTOPEN:
        return ERROR_CANTOPEN;
    default:
        return fallback;
    }
}

// Another process holds the write lock: its transactions are short, so poll often rather than
// with SQLite's own back-off, which sleeps up to 100 ms at a time. Gives up after about a minute.
int WaitWhileBusy(void*, int attempts)
{
    constexpr int kPollMicroseconds = 200;
    // This is 60,000,000 / 200 = 300,000 polls. The product still fits a 32-bit int. Because
    // usleep may sleep longer than asked, the minute is a lower bound.
    constexpr int kMaxAttempts = 60 * 1000 * 1000 / kPollMicroseconds;
    // Zero tells SQLite to stop waiting and let the blocked call fail with SQLITE_BUSY; a nonzero
    // return makes it try the lock again.
    if (attempts >= kMaxAttempts)
        return 0;
    ::usleep(kPollMicroseconds);
    return 1;
}

}

void RegistryDatabase::ConnectionClose::operator()(sqlite3* connection) const noexcept
{
    // The v2 close tolerates statements that are not finalized yet and frees the connection after
    // the last of them, so the cached statements and the connection may be destroyed in either
    // order.
    sqlite3_close_v2(connection);
}

void RegistryDatabase::StatementFinalize::operator()(sqlite3_stmt* statement) const noexcept
{
    sqlite3_finalize(statement);
}

// A prepared statement borrowed from the cache for one use: reset and unbound when it goes.
class RegistryDatabase::Statement {
public:
    // The same SQL yields the same underlying sqlite3_stmt each time, so two live Statement
    // objects for one SQL text would overwrite each other's bindings and position. Keep each in
    // the narrowest scope. Preparing can fail; check IsValid before any other call.
    Statement(RegistryDatabase& database, const char* sql) : m_statement(database.Prepare(sql)) {}
    ~Statement()
    {
        if (m_statement != nullptr) {
            // A SELECT left standing on a row keeps its read open, and the reset is what ends it.
            // Reset alone keeps the bindings, so they are cleared separately; otherwise a cached
            // statement would hold on to the last value's bytes and could carry an old parameter
            // into its next use.
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return m_statement != nullptr; }
    void Text(int index, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so callers can pass temporaries
        // such as the result of FoldOf. Parameter indexes start at 1, column indexes at 0.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Integer(int index, sqlite3_int64 value) { sqlite3_bind_int64(m_statement, index, value); }
    void Blob(int index, const std::vector<BYTE>& data)
    {
        // The data column is NOT NULL, so an empty value bound through a null pointer would be
        // refused instead of stored with length 0.
        sqlite3_bind_blob(m_statement, index, data.empty() ? kNoBytes : data.data(), static_cast<int>(data.size()),
                          SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(m_statement); }
    std::string ColumnText(int column)
    {
        // The text is fetched before its length because sqlite3_column_bytes reports the size of
        // the representation last asked for. The pointer is valid only until the next step or
        // reset, hence the copy into a string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
    }
    sqlite3_int64 ColumnInteger(int column) { return sqlite3_column_int64(m_statement, column); }
    std::vector<BYTE> ColumnBlob(int column)
    {
        const auto* bytes = static_cast<const BYTE*>(sqlite3_column_blob(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        // SQLite returns a null pointer for a zero-length blob, so an empty value arrives here and
        // reads back as an empty vector.
        if (bytes == nullptr || size <= 0)
            return {};
        return std::vector<BYTE>(bytes, bytes + size);
    }

private:
    sqlite3_stmt* m_statement;
};

// An immediate (writing) or deferred (reading) transaction, rolled back unless committed.
class RegistryDatabase::Transaction {
public:
    enum class Kind { Read, Write };
    Transaction(sqlite3* connection, Kind kind) : m_connection(connection)
    {
        // BEGIN IMMEDIATE takes the write lock up front: waiting for other processes happens here,
        // and what a method then checks stays true until it commits. A deferred transaction that
        // read first and wrote later could fail at the upgrade when another process had written in
        // between. Plain BEGIN fixes its snapshot at the first read.
        m_result = sqlite3_exec(m_connection, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
        m_open = m_result == SQLITE_OK;
    }
    ~Transaction()
    {
        if (m_open)
            sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool IsOpen() const { return m_open; }
    int Result() const { return m_result; }
    int Commit()
    {
        m_result = sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr);
        // A failed commit leaves m_open set, so the destructor still rolls back and the connection
        // is not left inside a transaction that would make the next BEGIN fail.
        if (m_result == SQLITE_OK)
            m_open = false;
        return m_result;
    }

private:
    sqlite3* m_connection;
    bool m_open = false;
    int m_result = SQLITE_OK;
};

// Returns null with `error` set on failure, and sets `error` to ERROR_SUCCESS otherwise. An
// existing read-only file gets no schema setup, so it must already contain the tables; if it lacks
// them, preparing a statement fails later and the operation reports an error.
std::unique_ptr<RegistryDatabase> RegistryDatabase::Open(const std::string& file, Access access, DWORD& error)
{
    std::unique_ptr<RegistryDatabase> database(new RegistryDatabase);
    database->m_readOnly = access == Access::ReadOnly;
    int flags = SQLITE_OPEN_FULLMUTEX;
    std::string name = file;
    if (access == Access::ReadWrite) {
        // Settings may hold credentials: the file is the user's alone from its first byte on.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = ERROR_CANTOPEN;
            return nullptr;
        }
        ::close(fd);
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else if (::access(file.c_str(), R_OK) == 0) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        // A missing read-only root reads as an empty one.
        name = ":memory:";
        // The in-memory database is opened writable only so that the schema can be created in it.
        // m_readOnly stays true, so the writing methods still refuse. An existing file that this
        // process may not read also takes this path.
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY;
    }
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails, so ownership is taken before
    // the result is checked; otherwise the early return would leak it.
    database->m_connection.reset(connection);
    if (opened != SQLITE_OK) {
        error = FromSqlite(opened, ERROR_CANTOPEN);
        return nullptr;
    }
    sqlite3_busy_handler(connection, &WaitWhileBusy, nullptr);
    sqlite3_extended_result_codes(connection, 1);
    if ((flags & SQLITE_OPEN_READONLY) == 0) {
        // Another process may be setting the file up at this moment; the switch to WAL can
        // answer "busy" without consulting the busy handler, so it is retried a bounded
        // number of times.
        int result = SQLITE_BUSY;
        // Every attempt repeats the whole setup, which works because each statement can run again
        // over a finished or half-finished one (IF NOT EXISTS, OR IGNORE). The sleeps add up to at
        // least 500 * 10 ms = 5 s before giving up. Any result other than busy ends the loop at
        // once.
        for (int attempt = 0; attempt < 500 && (result & 0xFF) == SQLITE_BUSY; ++attempt) {
            result = sqlite3_exec(connection, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=4194304;", nullptr, nullptr, nullptr);
            if (result == SQLITE_OK)
                result = sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr);
            if (result == SQLITE_OK && access == Access::ReadWrite)
                result = sqlite3_exec(connection, kUserRootKeys, nullptr, nullptr, nullptr);
            if ((result & 0xFF) == SQLITE_BUSY)
                sqlite3_sleep(10);
        }
        if (result != SQLITE_OK) {
            error = FromSqlite(result, ERROR_BADDB);
            return nullptr;
        }
    }
    error = ERROR_SUCCESS;
    return database;
}

RegistryDatabase::~RegistryDatabase() = default;

// Finds or prepares the statement for this SQL. The cache keeps ownership, so the returned pointer
// must not be finalized by the caller. A failed prepare is not cached and is tried again on the
// next call.
sqlite3_stmt* RegistryDatabase::Prepare(const char* sql)
{
    for (auto& [text, statement] : m_statements) {
        if (text == sql)
            return statement.get();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    m_statements.emplace_back(sql, StatementPtr(statement));
    return statement;
}

// Tells whether the key exists; `missing` is the error for a key that does not. Callers pass
// ERROR_FILE_NOT_FOUND when the key itself is being looked up, copied or deleted, and
// ERROR_KEY_DELETED when it is the base they work under and should still exist. The empty path
// succeeds without a query because the root has no row.
DWORD RegistryDatabase::KeyStatusLocked(const std::string& fold, DWORD missing)
{
    if (fold.empty())
        return ERROR_SUCCESS;
    Statement select(*this, "SELECT 1 FROM keys WHERE fold = ?1");
    if (!select.IsValid())
        return ERROR_CANTREAD;
    select.Text(1, fold);
    const int result = select.Step();
    if (result == SQLITE_ROW)
        return ERROR_SUCCESS;
    return result == SQLITE_DONE ? missing : FromSqlite(result, ERROR_CANTREAD);
}

// Fills `value` from a row of "name, type, data"; ERROR_NO_MORE_ITEMS when there is no row.
DWORD RegistryDatabase::ReadValueRow(Statement& select, Value& value)
{
    // The caller's SELECT must list its columns in exactly this order. ERROR_NO_MORE_ITEMS is also
    // a signal to the caller: QueryValue and EnumValue then find out whether the key itself is
    // gone.
    const int result = select.Step();
    if (result == SQLITE_ROW) {
        value.name = Utf8ToRegistryName(select.ColumnText(0));
        value.type = static_cast<DWORD>(select.ColumnInteger(1));
        value.data = select.ColumnBlob(2);
        return ERROR_SUCCESS;
    }
    return result == SQLITE_DONE ? ERROR_NO_MORE_ITEMS : FromSqlite(result, ERROR_CANTREAD);
}

DWORD RegistryDatabase::KeyExists(const std::string& fold)
{
    std::lock_guard lock(m_lock);
    return KeyStatusLocked(fold, ERROR_FILE_NOT_FOUND);
}

// Walks down from the base, inserting each level that is missing, all in one transaction, so a
// failure midway leaves no partial path. An empty list creates nothing and only checks the base.
DWORD RegistryDatabase::CreateKeys(const std::string& baseFold, const std::vector<std::wstring>& names, bool& created)
{
    created = false;
    if (m_readOnly)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_lock);
    Transaction transaction(m_connection.get(), Transaction::Kind::Write);
    if (!transaction.IsOpen())
        return FromSqlite(transaction.Result(), ERROR_CANTWRITE);
    DWORD error = KeyStatusLocked(baseFold, ERROR_KEY_DELETED);
    if (error != ERROR_SUCCESS)
        return error;
    std::string current = baseFold;
    for (const std::wstring& name : names) {
        const std::string fold = JoinFold(current, FoldOf(name));
        Statement insert(*this, "INSERT OR IGNORE INTO keys(fold, parent, name) VALUES(?1, ?2, ?3)");
        if (!insert.IsValid())
            return ERROR_CANTWRITE;
        insert.Text(1, fold);
        insert.Text(2, current);
        insert.Text(3, RegistryNameToUtf8(name));
        const int result = insert.Step();
        if (result != SQLITE_DONE)
            return FromSqlite(result, ERROR_CANTWRITE);
        // Overwritten at each level, so the last one decides. With base "SOFTWARE" and names
        // "Tools", "Main", where only "Tools" exists, the first insert is ignored (0 changes,
        // false) and the second adds a row (1 change, true). The count must be read before another
        // statement changes rows.
        created = sqlite3_changes(m_connection.get()) > 0;
        current = fold;
    }
    const int committed = transaction.Commit();
    if (committed != SQLITE_OK) {
        // The destructor rolls the new rows back, so the key was not created after all.
        created = false;
        return FromSqlite(committed, ERROR_CANTWRITE);
    }
    return ERROR_SUCCESS;
}

DWORD RegistryDatabase::QueryValue(const std::string& keyFold, const std::wstring& name, Value& value)
{
    std::lock_guard lock(m_lock);
    {
        Statement select(*this, "SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2");
        if (!select.IsValid())
            return ERROR_CANTREAD;
        select.Text(1, keyFold);
        select.Text(2, FoldOf(name));
        // A hit needs just this one query. Only when no row is found does the code below look at
        // the key, to tell a missing value (ERROR_FILE_NOT_FOUND) from a missing key
        // (ERROR_KEY_DELETED).
        if (const DWORD read = ReadValueRow(select, value); read != ERROR_NO_MORE_ITEMS)
            return read;
    }
    const DWORD status = KeyStatusLocked(keyFold, ERROR_KEY_DELETED);
    return status != ERROR_SUCCESS ? status : ERROR_FILE_NOT_FOUND;
}

// Neither checks that the key exists nor opens a transaction; SetValue and WriteTree do both
// first. The update leaves id untouched as well as the name, so a rewritten value keeps its place
// in EnumValue's order.
DWORD RegistryDatabase::WriteValueLocked(const std::string& keyFold, const std::wstring& name, DWORD type,
                                         const std::vector<BYTE>& data)
{
    // A value written again keeps the case of the name it was first written with.
    Statement upsert(*this,
                     "INSERT INTO vals(key, fold, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
                     " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
    if (!upsert.IsValid())
        return ERROR_CANTWRITE;
    upsert.Text(1, keyFold);
    upsert.Text(2, FoldOf(name));
    upsert.Text(3, RegistryNameToUtf8(name));
    upsert.Integer(4, type);
    upsert.Blob(5, data);
    const int result = upsert.Step();
    return result == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(result, ERROR_CANTWRITE);
}

DWORD RegistryDatabase::SetValue(const std::string& keyFold, const std::wstring& name, DWORD type,
                                 const std::vector<BYTE>& data)
{
    if (m_readOnly)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_lock);
    Transaction transaction(m_connection.get(), Transaction::Kind::Write);
    if (!transaction.IsOpen())
        return FromSqlite(transaction.Result(), ERROR_CANTWRITE);
    // The check shares the write transaction with the insert below. Otherwise another process
    // could delete the key in between, and the value would be stored under a key that no longer
    // exists.
    DWORD error = KeyStatusLocked(keyFold, ERROR_KEY_DELETED);
    if (error != ERROR_SUCCESS)
        return error;
    error = WriteValueLocked(keyFold, name, type, data);
    if (error != ERROR_SUCCESS)
        return error;
    const int committed = transaction.Commit();
    return committed == SQLITE_OK ? ERROR_SUCCESS : FromSqlite(committed, ERROR_CANTWRITE);
}

DWORD RegistryDatabase::DeleteValue(const std::string& keyFold, const std::wstring& name)
{
    if (m_readOnly)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_lock);
    {
        // A single statement is atomic by itself, so no explicit transaction is opened. The number
        // of changed rows tells whether the value existed.
        Statement remove(*this, "DELETE FROM vals WHERE key = ?1 AND fold = ?2");
        if (!remove.IsValid())
            return ERROR_CANTWRITE;
        remove.Text(1, keyFold);
        remove.Text(2, FoldOf(name));
        const int result = remove.Step();
        if (result != SQLITE_DONE)
            return FromSqlite(result, ERROR_CANTWRITE);
        if (sqlite3_changes(m_connection.get()) > 0)
            return ERROR_SUCCESS;
    }
    const DWORD status = KeyStatusLocked(keyFold, ERROR_KEY_DELETED);
    return status != ERROR_SUCCESS ? status : ERROR_FILE_NOT_FOUND;
}

DWORD RegistryDatabase::DeleteKey(const std::string& fold)
{
    if (m_readOnly || fold.empty())
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_lock);
    Transaction transaction(m_connection.get(), Transaction::Kind::Write);
    if (!transaction.IsOpen())
        return FromSqlite(transaction.Result(), ERROR_CANTWRITE);
    DWORD error = KeyStatusLocked(fold, ERROR_FILE_NOT_FOUND);
    if (error != ERROR_SUCCESS)
        return error;
    {
        // One child row is enough to refuse. The write lock is already held, so no other process
        // can add a subkey between this check and the deletes.
        Statement child(*this, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
        if (!child.IsValid())
            return ERROR_CANTREAD;
        child.Text(1, fold);
        const int result = child.Step();
        if (result == SQLITE_ROW)
            return ERROR_ACCESS_DENIED;
        if (result != SQLITE_DONE)
            return FromSqlite(result, ERROR_CANTREAD);
    }
    for (const char* sql : {"DELETE FROM vals WHERE key = ?1", "DELETE FROM keys WHERE fold = ?1"}) {
        Statement remove(*this, sql);
        if (!remove.IsValid())
            return ERROR_CANTWRITE;
        remove.Text(1, fold);
        const int result = remove.Step();
        if (result != SQLITE_DONE)
            return FromSqlite(result, ERROR_CANTWRITE);
    }
    const int committed = transaction.Commit();
    return committed == SQLITE_OK ? ERROR_SUCCESS : FromSqlite(committed, ERROR_CANTWRITE);
}

DWORD RegistryDatabase::DeleteTree(const std::string& fold, bool keepKey)
{
    // The root itself cannot be deleted, but with keepKey set its contents can be cleared.
    if (m_readOnly || (fold.empty() && !keepKey))
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_lock);
    Transaction transaction(m_connection.get(), Transaction::Kind::Write);
    if (!transaction.IsOpen())
        return FromSqlite(transaction.Result(), ERROR_CANTWRITE);
    DWORD error = KeyStatusLocked(fold, ERROR_FILE_NOT_FOUND);
    if (error != ERROR_SUCCESS)
        return error;
    // Each pointer that is not null is bound to ?1 or ?2, so the SQL passed in must use exactly
    // the parameters supplied.
    auto run = [this](const char* sql, const std::string* first, const std::string* second) {
        Statement remove(*this, sql);
        if (!remove.IsValid())
            return ERROR_CANTWRITE;
        if (first != nullptr)
            remove.Text(1, *first);
        if (second != nullptr)
            remove.Text(2, *second);
        const int result = remove.Step();
        return result == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(result, ERROR_CANTWRITE);
    };
    if (fold.empty()) {
        error = run("DELETE FROM vals", nullptr, nullptr);
        if (error == ERROR_SUCCESS)
            error = run("DELETE FROM keys", nullptr, nullptr);
    } else {
        // For "SOFTWARE" the range runs from "SOFTWARE\" up to but not including "SOFTWARE]". It
        // takes in "SOFTWARE\A\B" but not the siblings "SOFTWARE2" ('2' sorts before '\') or
        // "SOFTWARE_X" ('_' sorts after ']'). The key itself lies outside the range too, which is
        // why its values and its row have their own statements.
        const auto [low, high] = DescendantRange(fold);
        error = run("DELETE FROM keys WHERE fold >= ?1 AND fold < ?2", &low, &high);
        if (error == ERROR_SUCCESS)
            error = run("DELETE FROM vals WHERE key >= ?1 AND key < ?2", &low, &high);
        if (error == ERROR_SUCCESS)
            error = run("DELETE FROM vals WHERE key = ?1", &fold, nullptr);
        if (error == ERROR_SUCCESS && !keepKey)
            error = run("DELETE FROM keys WHERE fold = ?1", &fold, nullptr);
    }
    if (error != ERROR_SUCCESS)
        return error;
    const int committed = transaction.Commit();
    return committed == SQLITE_OK ? ERROR_SUCCESS : FromSqlite(committed, ERROR_CANTWRITE);
}

DWORD RegistryDatabase::EnumKey(const std::string& fold, DWORD index, std::wstring& name)
{
    std::lock_guard lock(m_lock);
    {
        // The index is a position in the sorted children, not a stable id: deleting a subkey
        // during an enumeration moves the later ones down by one. SQLite steps over the skipped
        // rows, so high indexes cost more.
        Statement select(*this, "SELECT name FROM keys WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2");
        if (!select.IsValid())
            return ERROR_CANTREAD;
        select.Text(1, fold);
        select.Integer(2, index);
        const int result = select.Step();
        if (result == SQLITE_ROW) {
            name = Utf8ToRegistryName(select.ColumnText(0));
            return ERROR_SUCCESS;
        }
        if (result != SQLITE_DONE)
            return FromSqlite(result, ERROR_CANTREAD);
    }
    // No row means either that the index is past the end or that the key has gone; this lookup
    // separates the two.
    const DWORD status = KeyStatusLocked(fold, ERROR_KEY_DELETED);
    return status != ERROR_SUCCESS ? status : ERROR_NO_MORE_ITEMS;
}

DWORD RegistryDatabase::EnumValue(const std::string& fold, DWORD index, Value& value)
{
    std::lock_guard lock(m_lock);
    {
        Statement select(*this, "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
        if (!select.IsValid())
            return ERROR_CANTREAD;
        select.Text(1, fold);
        select.Integer(2, index);
        if (const DWORD read = ReadValueRow(select, value); read != ERROR_NO_MORE_ITEMS)
            return read;
    }
    const DWORD status = KeyStatusLocked(fold, ERROR_KEY_DELETED);
    return status != ERROR_SUCCESS ? status : ERROR_NO_MORE_ITEMS;
}

// Loads a key and everything below it as a flat list: entry 0 is the key itself with an empty
// relative path, and each parent comes before its children. After an error `tree` may be partly
// filled and must not be used.
DWORD RegistryDatabase::ReadTree(const std::string& fold, std::vector<TreeKey>& tree)
{
    tree.clear();
    std::lock_guard lock(m_lock);
    // Keys and values come from two queries; the transaction gives both the same snapshot, so a
    // write by another process cannot leave a value without its key in the result. Nothing is
    // written, so letting the destructor roll back is enough.
    Transaction transaction(m_connection.get(), Transaction::Kind::Read);
    if (!transaction.IsOpen())
        return FromSqlite(transaction.Result(), ERROR_CANTREAD);
    DWORD error = KeyStatusLocked(fold, ERROR_FILE_NOT_FOUND);
    if (error != ERROR_SUCCESS)
        return error;

    const auto [low, high] = DescendantRange(fold);
    // Skips the path and its separator: for "SOFTWARE" it is 9, which turns "SOFTWARE\A\B" into
    // "A\B". Paths below the root have nothing to skip.
    const std::size_t prefix = fold.empty() ? 0 : fold.size() + 1;
    // Maps a relative path to its position in `tree`. Positions stay valid as the vector grows,
    // whereas pointers to its elements would not.
    std::map<std::string, std::size_t> indexByFold;
    tree.push_back(TreeKey{});
    indexByFold[std::string()] = 0;
    {
        Statement keys(*this, fold.empty() ? "SELECT fold, name FROM keys ORDER BY fold"
                                           : "SELECT fold, name FROM keys WHERE fold >= ?1 AND fold < ?2 ORDER BY fold");
        if (!keys.IsValid())
            return ERROR_CANTREAD;
        if (!fold.empty()) {
            keys.Text(1, low);
            keys.Text(2, high);
        }
        int result;
        while ((result = keys.Step()) == SQLITE_ROW) {
            TreeKey key;
            key.relativeFold = keys.ColumnText(0).substr(prefix);
            const std::size_t cut = key.relativeFold.rfind('\\');
            const std::string parent = cut == std::string::npos ? std::string() : key.relativeFold.substr(0, cut);
            // ORDER BY fold guarantees that the parent has been seen, because a path sorts before
            // any longer path that starts with it. For "A\B" the parent is "A"; for "A" it is the
            // empty path, entry 0.
            const auto found = indexByFold.find(parent);
            if (found == indexByFold.end())
                return ERROR_BADDB; // a key without its parent: the file was changed behind our back
            key.relativeNames = tree[found->second].relativeNames;
            key.relativeNames.push_back(Utf8ToRegistryName(keys.ColumnText(1)));
            // This has to come before the push_back: tree.size() is the position the key is about
            // to take, and the move empties relativeFold.
            indexByFold[key.relativeFold] = tree.size();
            tree.push_back(std::move(key));
        }
        if (result != SQLITE_DONE)
            return FromSqlite(result, ERROR_CANTREAD);
    }
    {
        Statement values(*this, fold.empty()
                                    ? "SELECT key, name, type, data FROM vals ORDER BY id"
                                    : "SELECT key, name, type, data FROM vals WHERE key = ?3 OR (key >= ?1 AND key < ?2) ORDER BY id");
        if (!values.IsValid())
            return ERROR_CANTREAD;
        if (!fold.empty()) {
            values.Text(1, low);
            values.Text(2, high);
            values.Text(3, fold);
        }
        int result;
        while ((result = values.Step()) == SQLITE_ROW) {
            const std::string key = values.ColumnText(0);
            // A path no longer than `fold` is the key itself and maps to entry 0; taking
            // substr(prefix) there would start past its end and throw.
            const std::string relative = key.size() > fold.size() ? key.substr(prefix) : std::string();
            const auto found = indexByFold.find(relative);
            if (found == indexByFold.end())
                return ERROR_BADDB;
            Value value;
            value.name = Utf8ToRegistryName(values.ColumnText(1));
            value.type = static_cast<DWORD>(values.ColumnInteger(2));
            value.data = values.ColumnBlob(3);
            tree[found->second].values.push_back(std::move(value));
        }
        if (result != SQLITE_DONE)
            return FromSqlite(result, ERROR_CANTREAD);
    }
    return ERROR_SUCCESS;
}

// Writes a list shaped like ReadTree's result below `fold`, in one transaction. Existing subkeys
// keep their name and their other values. Parents are not checked, so the list must contain every
// level: a key stored without its parent makes ReadTree fail with ERROR_BADDB.
DWORD RegistryDatabase::WriteTree(const std::string& fold, const std::vector<TreeKey>& tree)
{
    if (m_readOnly)
        return ERROR_ACCESS_DENIED;
    std::lock_guard lock(m_lock);
    Transaction transaction(m_connection.get(), Transaction::Kind::Write);
    if (!transaction.IsOpen())
        return FromSqlite(transaction.Result(), ERROR_CANTWRITE);
    DWORD error = KeyStatusLocked(fold, ERROR_KEY_DELETED);
    if (error != ERROR_SUCCESS)
        return error;
    for (const TreeKey& key : tree) {
        const std::string target = JoinFold(fold, key.relativeFold);
        // The entry with an empty path is the destination itself, which already exists, so only
        // its values are written. The other entries need a non-empty relativeNames, since back()
        // supplies the stored name.
        if (!key.relativeFold.empty()) {
            const std::size_t cut = key.relativeFold.rfind('\\');
            // With fold "SOFTWARE\X", the entry "A\B" gets parent "SOFTWARE\X\A", and the entry
            // "A" gets "SOFTWARE\X" because JoinFold drops the empty tail.
            const std::string parent = JoinFold(fold, cut == std::string::npos ? std::string() : key.relativeFold.substr(0, cut));
            Statement insert(*this, "INSERT OR IGNORE INTO keys(fold, parent, name) VALUES(?1, ?2, ?3)");
            if (!insert.IsValid())
                return ERROR_CANTWRITE;
            insert.Text(1, target);
            insert.Text(2, parent);
            insert.Text(3, RegistryNameToUtf8(key.relativeNames.back()));
            const int result = insert.Step();
            if (result != SQLITE_DONE)
                return FromSqlite(result, ERROR_CANTWRITE);
        }
        for (const Value& value : key.values) {
            error = WriteValueLocked(target, value.name, value.type, value.data);
            if (error != ERROR_SUCCESS)
                return error;
        }
    }
    const int committed = transaction.Commit();
    return committed == SQLITE_OK ? ERROR_SUCCESS : FromSqlite(committed, ERROR_CANTWRITE);
}

}
