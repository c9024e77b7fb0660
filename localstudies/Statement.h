#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace LocalStudies {

// A statement a database keeps prepared between uses, by the address of its text (a literal of
// the program). Shared by the database and the Statement that has it out.
struct KeptStatement {
    const char* text = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
    bool orphaned = false;  // the database closed while the statement was out: it is finalised on return
};

// One prepared statement of a store database. Values reach the statement only through the Bind
// operations, never through its text. Move-only; finalised by its destructor, or handed back to
// the database that keeps it prepared.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* statement) noexcept : m_statement(statement) {}
    // A statement its database keeps prepared, handed out: the destructor resets it, clears its
    // values and hands it back instead of finalising it, unless the database closed meanwhile.
    explicit Statement(std::shared_ptr<KeptStatement> kept) noexcept;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool IsValid() const noexcept { return m_statement != nullptr; }

    // Parameters count from 1. Each returns the database library's result code.
    int Bind(int index, std::int64_t value);
    int BindText(int index, std::string_view text);
    int BindBlob(int index, std::span<const std::byte> bytes);
    int BindBlob(int index, std::string_view bytes);
    int BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready to run again with new values; bindings are cleared.
    void Reset();

    // Columns count from 0 and are valid after Step returned SQLITE_ROW.
    bool IsNull(int column) const;
    std::int64_t Int64(int column) const;
    std::string Text(int column) const; // text or blob bytes; empty for null

private:
    void Drop() noexcept;

    sqlite3_stmt* m_statement = nullptr;
    std::shared_ptr<KeptStatement> m_kept;  // set for a statement its database keeps
};

}  // namespace LocalStudies
