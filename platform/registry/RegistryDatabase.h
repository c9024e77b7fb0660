#pragma once
// One registry root kept in one SQLite database. Keys are rows named by their full path in
// folded form ("SOFTWARE\MORVASK SOFTWARE"; the root itself is "" and always exists) with the
// parent's folded path and the key's own name in its case; values are rows of a key's folded
// path, the folded and the cased value name, the type and the stored bytes.
//
// Every change runs in its own immediate transaction, so a change is whole or absent even when
// the process dies in the middle, and writers of other processes wait for each other (busy
// timeout) instead of failing. SQL texts are constants; names and data are always bound.
#include "platform/base/Types.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class RegistryDatabase {
public:
    struct Value {
        std::wstring name;
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    // One key of a copied tree: its path relative to the copied key ("" = that key itself),
    // folded and by levels in their case, with its values.
    struct TreeKey {
        std::string relativeFold;
        std::vector<std::wstring> relativeNames;
        std::vector<Value> values;
    };

    enum class Access { ReadWrite, ReadOnly };

    // Opens (creating when writable) the database file. Errors are registry error codes.
    static std::unique_ptr<RegistryDatabase> Open(const std::string& file, Access access, DWORD& error);
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    bool IsReadOnly() const { return m_readOnly; }

    // Paths are folded UTF-8 full paths as made by the callers from FoldRegistryName.
    DWORD KeyExists(const std::string& fold);
    // Creates each missing level of `names` below the existing key `baseFold`; `created` tells
    // whether the last level is new.
    DWORD CreateKeys(const std::string& baseFold, const std::vector<std::wstring>& names, bool& created);
    DWORD QueryValue(const std::string& keyFold, const std::wstring& name, Value& value);
    DWORD SetValue(const std::string& keyFold, const std::wstring& name, DWORD type, const std::vector<BYTE>& data);
    DWORD DeleteValue(const std::string& keyFold, const std::wstring& name);
    DWORD DeleteKey(const std::string& fold);
    DWORD DeleteTree(const std::string& fold, bool keepKey);
    DWORD EnumKey(const std::string& fold, DWORD index, std::wstring& name);
    DWORD EnumValue(const std::string& fold, DWORD index, Value& value);
    DWORD ReadTree(const std::string& fold, std::vector<TreeKey>& tree);
    DWORD WriteTree(const std::string& fold, const std::vector<TreeKey>& tree);

private:
    struct ConnectionClose {
        void operator()(sqlite3* connection) const noexcept;
    };
    struct StatementFinalize {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalize>;
    class Statement;
    class Transaction;

    RegistryDatabase() = default;
    sqlite3_stmt* Prepare(const char* sql);
    // ERROR_SUCCESS when the key exists, `missing` when it does not, else the database's error.
    DWORD KeyStatusLocked(const std::string& fold, DWORD missing);
    DWORD ReadValueRow(Statement& select, Value& value);
    DWORD WriteValueLocked(const std::string& keyFold, const std::wstring& name, DWORD type,
                           const std::vector<BYTE>& data);

    std::mutex m_lock; // Guards the connection and its statements: one call at a time.
    std::unique_ptr<sqlite3, ConnectionClose> m_connection;
    std::vector<std::pair<const char*, StatementPtr>> m_statements; // keyed by the SQL constant
    bool m_readOnly = false;
};

}
