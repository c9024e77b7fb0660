#pragma once
// The objects databases of the studies the store used last, kept open: opening one (reading its
// schema, checking its version) costs more than filing an object in it, and objects of one
// study arrive one after another. At most `capacity` stay open; the least recently used one is
// closed first. An open database writes ahead to a log ("objects.db-wal" beside it), so a
// commit appends to one file instead of making and removing a journal; a shared store's
// databases go back to the plain rollback journal when they close, since the next holder may
// open them from another machine. Not thread-safe; the store serialises its calls.
#include "localstudies/Database.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace LocalStudies {

class ObjectDatabases {
public:
    // `flushFileBuffers`: a commit waits for the disk. `shared`: the store may be opened from
    // another machine next.
    ObjectDatabases(std::size_t capacity, bool flushFileBuffers, bool shared);
    ObjectDatabases(const ObjectDatabases&) = delete;
    ObjectDatabases& operator=(const ObjectDatabases&) = delete;
    ~ObjectDatabases();

    // The study folder's objects database, opened (and created when missing) unless it is open
    // already; it becomes the most recently used one. Null with the reason in error. The
    // pointer stays valid until the next Get, Take or Clear.
    Database* Get(const std::filesystem::path& folder, std::string& error);
    bool IsOpen(const std::filesystem::path& folder) const { return Find(folder) != m_open.end(); }
    // Hands the folder's open database to the caller (null when it is not open); the caller
    // closes it, through Release, when it is done with the folder.
    std::unique_ptr<Database> Take(const std::filesystem::path& folder);
    // Closes a database that Take handed out.
    void Release(std::unique_ptr<Database> database) const;
    // Closes every open database.
    void Clear();

    // The bytes the objects of the folder's study take as the open database holds them now (as
    // the transaction sees them, inside one): the sum of its rows' sizes. The total is kept with
    // the open database so that filing an object does not add up every row again, and added up
    // anew whenever another connection (another program filing into the store) has committed to
    // the database since it was kept. False with ErrorText() of the database on failure.
    bool TotalSize(const std::filesystem::path& folder, Database& objects, std::int64_t& size);
    // Moves the kept total by `change` after a commit of this connection that changed the
    // folder's sizes by it.
    void AdjustTotalSize(const std::filesystem::path& folder, std::int64_t change);
    // Drops the kept total, after a write that changes sizes in another way than the caller
    // accounts for, or that failed.
    void ForgetTotalSize(const std::filesystem::path& folder);

private:
    struct Entry {
        std::filesystem::path folder;
        std::unique_ptr<Database> database;
        std::optional<std::int64_t> totalSize;
        // SQLite's data version of the connection when totalSize was added up: it changes with
        // every commit of another connection, never with this one's own.
        std::int64_t dataVersion = 0;
    };
    std::list<Entry>::iterator Find(const std::filesystem::path& folder);
    std::list<Entry>::const_iterator Find(const std::filesystem::path& folder) const;

    const std::size_t m_capacity;
    const bool m_flushFileBuffers;
    const bool m_shared;
    std::list<Entry> m_open;  // most recently used first
};

}  // namespace LocalStudies
