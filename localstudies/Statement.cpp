/*
 * Wraps one prepared SQLite statement and decides at the end of its use whether to finalise it or
 * hand it back. Both the destructor and move assignment end a use through Drop, which looks at
 * m_kept to choose. A use binds values, steps, reads columns, and calls Reset before running
 * again.
 */
#include "localstudies/Statement.h"

#include <sqlite3.h>

#include <utility>

namespace LocalStudies {

// m_statement is declared before m_kept and so is initialised first, while `kept` still points at
// the record.
Statement::Statement(std::shared_ptr<KeptStatement> kept) noexcept : m_statement(kept->statement), m_kept(std::move(kept))
{
    m_kept->inUse = true;
}

Statement::Statement(Statement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_kept(std::move(other.m_kept))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // Moving a statement onto itself must not reach Drop, which would end the very use being
    // moved.
    if (this != &other) {
        Drop();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_kept = std::move(other.m_kept);
    }
    return *this;
}

Statement::~Statement() { Drop(); }

void Statement::Drop() noexcept
{
    // Without a kept record the statement belongs to this object alone. It may also be null here,
    // after a move or default construction, which sqlite3_finalize accepts.
    if (!m_kept || m_kept->orphaned) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        m_kept.reset();
        return;
    }
    // Reset, a kept statement holds no read transaction open and no values of this use.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_statement = nullptr;
    m_kept->inUse = false;
    m_kept.reset();
}

int Statement::Bind(int index, std::int64_t value) { return sqlite3_bind_int64(m_statement, index, value); }

int Statement::BindText(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // before Step.
    return sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int Statement::BindBlob(int index, std::span<const std::byte> bytes)
{
    // A null pointer would bind NULL, not an empty blob.
    static const std::byte kEmpty{};
    return sqlite3_bind_blob64(m_statement, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

int Statement::BindBlob(int index, std::string_view bytes)
{
    return BindBlob(index, std::as_bytes(std::span<const char>(bytes.data(), bytes.size())));
}

int Statement::BindNull(int index) { return sqlite3_bind_null(m_statement, index); }

int Statement::Step() { return sqlite3_step(m_statement); }

void Statement::Reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

std::int64_t Statement::Int64(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string Statement::Text(int column) const
{
    // The pointer is fetched before the size, the order SQLite asks for, and a zero-length blob
    // gives a null pointer too.
    const void* bytes = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

}  // namespace LocalStudies
