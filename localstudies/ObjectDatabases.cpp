#include "localstudies/ObjectDatabases.h"

#include "localstudies/StudyFolder.h"

#include <sqlite3.h>

#include <algorithm>

namespace LocalStudies {

ObjectDatabases::ObjectDatabases(std::size_t capacity, bool flushFileBuffers, bool shared)
    : m_capacity(std::max<std::size_t>(capacity, 1)), m_flushFileBuffers(flushFileBuffers), m_shared(shared)
{
}

ObjectDatabases::~ObjectDatabases() { Clear(); }

std::list<ObjectDatabases::Entry>::iterator ObjectDatabases::Find(const std::filesystem::path& folder)
{
    return std::find_if(m_open.begin(), m_open.end(), [&](const Entry& entry) { return entry.folder == folder; });
}

std::list<ObjectDatabases::Entry>::const_iterator ObjectDatabases::Find(const std::filesystem::path& folder) const
{
    return std::find_if(m_open.begin(), m_open.end(), [&](const Entry& entry) { return entry.folder == folder; });
}

Database* ObjectDatabases::Get(const std::filesystem::path& folder, std::string& error)
{
    if (const auto found = Find(folder); found != m_open.end()) {
        m_open.splice(m_open.begin(), m_open, found);
        return m_open.front().database.get();
    }
    auto database = StudyFolder::OpenObjects(folder, error);
    if (!database)
        return nullptr;
    // Write-ahead when the database lets this connection switch now; another program busy with
    // the same new database may keep it in the rollback journal for a while, which is slower and
    // just as safe. Without the flush option a commit is not waited for on the disk: a crashed
    // program still leaves whole rows, a power loss may cost the last ones, never the database.
    (void)database->SetJournalMode(JournalMode::Wal);
    if (!m_flushFileBuffers && !database->Execute("PRAGMA synchronous = NORMAL")) {
        error = "cannot prepare " + database->Path().string() + " for writing: " + database->ErrorText();
        return nullptr;
    }
    while (m_open.size() >= m_capacity) {
        Release(std::move(m_open.back().database));
        m_open.pop_back();
    }
    m_open.push_front({folder, std::move(database), std::nullopt});
    return m_open.front().database.get();
}

std::unique_ptr<Database> ObjectDatabases::Take(const std::filesystem::path& folder)
{
    const auto found = Find(folder);
    if (found == m_open.end())
        return nullptr;
    std::unique_ptr<Database> database = std::move(found->database);
    m_open.erase(found);
    return database;
}

void ObjectDatabases::Release(std::unique_ptr<Database> database) const
{
    // Failing leaves the write-ahead mode, which this program opens as well; closing still
    // moves the log's pages into the database.
    if (database && m_shared)
        (void)database->SetJournalMode(JournalMode::Delete);
}

void ObjectDatabases::Clear()
{
    while (!m_open.empty()) {
        Release(std::move(m_open.front().database));
        m_open.pop_front();
    }
}

bool ObjectDatabases::TotalSize(const std::filesystem::path& folder, Database& objects, std::int64_t& size)
{
    Statement version = objects.Prepare("PRAGMA data_version");
    if (!version.IsValid() || version.Step() != SQLITE_ROW)
        return false;
    const std::int64_t dataVersion = version.Int64(0);
    const auto found = Find(folder);
    if (found != m_open.end() && found->totalSize && found->dataVersion == dataVersion) {
        size = *found->totalSize;
        return true;
    }
    // The version is read before the sum: a commit landing between the two leaves a version
    // older than the sum, which the next call finds changed.
    if (!StudyFolder::TotalSize(objects, size))
        return false;
    if (found != m_open.end()) {
        found->totalSize = size;
        found->dataVersion = dataVersion;
    }
    return true;
}

void ObjectDatabases::AdjustTotalSize(const std::filesystem::path& folder, std::int64_t change)
{
    if (const auto found = Find(folder); found != m_open.end() && found->totalSize)
        *found->totalSize += change;
}

void ObjectDatabases::ForgetTotalSize(const std::filesystem::path& folder)
{
    if (const auto found = Find(folder); found != m_open.end())
        found->totalSize.reset();
}

}  // namespace LocalStudies
