#pragma once
// A database of the local study store, opened through the store's own file layer.
#include "localstudies/Statement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace LocalStudies {

// SQL text of the program itself. Only a literal can become one, so no text of a DICOM file,
// a DICOMDIR or the user can end up in a statement's text: such values go through Bind.
class SqlText {
public:
    consteval SqlText(const char* text) : m_text(text) {}
    const char* Text() const noexcept { return m_text; }

private:
    const char* m_text;
};

enum class JournalMode { Delete, Truncate, Persist, Wal };
enum class OpenMode { Existing, Create };

class Database {
public:
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Opens (or, with OpenMode::Create, creates with mode 0600) the database at path. Null on
    // failure with the reason in error; a file that does not carry the store's header is refused.
    static std::unique_ptr<Database> Open(const std::filesystem::path& path, OpenMode mode, std::string& error);

    // Null with ErrorText() on failure. The database keeps the statement prepared for the next
    // use of the same text while the connection is open; a statement whose kept copy is still
    // handed out is prepared anew.
    Statement Prepare(SqlText sql);
    // Runs statements that take no values (schema, transactions). False with ErrorText() on failure.
    [[nodiscard]] bool Execute(SqlText sql);
    // Runs one statement that takes no values and gives no rows, kept prepared as Prepare keeps
    // it. False with ErrorText() on failure.
    [[nodiscard]] bool Run(SqlText sql);

    [[nodiscard]] bool GetUserVersion(int& version);
    [[nodiscard]] bool SetUserVersion(int version);
    [[nodiscard]] bool SetJournalMode(JournalMode mode);
    // True when the integrity check answers "ok"; otherwise its report (or the error) in report.
    [[nodiscard]] bool CheckIntegrity(std::string& report);

    // Rewrites the database without its free pages.
    [[nodiscard]] bool Vacuum() { return Execute("VACUUM"); }

    std::int64_t LastInsertRowId() const;
    int Changes() const;
    // Text of the last failure on this connection.
    std::string ErrorText() const;
    const std::filesystem::path& Path() const noexcept { return m_path; }

private:
    Database(sqlite3* handle, std::filesystem::path path) noexcept : m_handle(handle), m_path(std::move(path)) {}

    sqlite3* m_handle;
    std::filesystem::path m_path;
    std::vector<std::shared_ptr<KeptStatement>> m_kept;
};

// BEGIN IMMEDIATE in the constructor; ROLLBACK in the destructor unless Commit succeeded.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    bool IsActive() const noexcept { return m_active; }
    [[nodiscard]] bool Commit();

private:
    Database& m_database;
    bool m_active = false;
};

}  // namespace LocalStudies
