#pragma once
// The store's catalogue "studies.db": one row per stored study with its attributes, its
// searchable (folded) texts and the store's bookkeeping. Not thread-safe; the store serialises
// its calls.
#include "dicom/Forward.h"
#include "localstudies/Database.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LocalStudies {

class Catalogue {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr char kFileName[] = "studies.db";

    // Opens root/studies.db, creating it and its tables when missing. A catalogue of a newer
    // schema than this program knows is refused. Null with the reason in error.
    static std::unique_ptr<Catalogue> Open(const std::filesystem::path& root, std::string& error);

    // Adds the study or replaces its attributes (keeping its sequence number, state and
    // bookkeeping); fills study's sequence number. patientIDIsRC shapes the searchable ID.
    [[nodiscard]] bool PutStudy(const STUDY& study, bool patientIDIsRC, std::int64_t& sequenceNumber);
    // False when the study is not catalogued (or on failure).
    [[nodiscard]] bool FindStudy(const std::string& studyInstanceUID, STUDY& study);
    [[nodiscard]] bool RemoveStudy(const std::string& studyInstanceUID);
    // Fills found with the studies that match every part of query. False on failure or when
    // cancel was set while searching (found then holds what was found so far).
    [[nodiscard]] bool Search(const StudyQuery& query, bool patientIDIsRC, const std::atomic<bool>* cancel,
                              std::vector<STUDY>& found);
    // The same search handing each study found, in the same order, to `take`, which may take the
    // record over: for a caller that keeps the records in objects of its own, without a copy of
    // them all in between. False on failure or when cancel was set while searching (`take` then
    // had what was found so far).
    [[nodiscard]] bool Search(const StudyQuery& query, bool patientIDIsRC, const std::atomic<bool>* cancel,
                              const std::function<void(STUDY&)>& take);
    [[nodiscard]] bool SetStatus(const std::string& studyInstanceUID, const std::string& status);
    [[nodiscard]] bool SetRecentHangingProtocol(const std::string& studyInstanceUID, const std::string& protocol);
    // False when the study is unknown or has none; protocol is then left alone.
    [[nodiscard]] bool GetRecentHangingProtocol(const std::string& studyInstanceUID, std::string& protocol);

    // The store's bookkeeping of a study: the bytes its objects take, and its place in the order
    // of use (MarkUsed makes it the most recently used).
    [[nodiscard]] bool SetSize(const std::string& studyInstanceUID, std::int64_t size);
    // False when the study is not catalogued or the query fails.
    [[nodiscard]] bool GetSize(const std::string& studyInstanceUID, std::int64_t& size);
    [[nodiscard]] bool MarkUsed(const std::string& studyInstanceUID);
    [[nodiscard]] bool GetTotalSize(std::int64_t& size);
    struct Bookkeeping {
        std::int64_t sequenceNumber = -1;
        std::int64_t revision = 0;
        std::int32_t accessState = 0;
    };
    // False when the study is not catalogued (or on failure).
    [[nodiscard]] bool GetBookkeeping(const std::string& studyInstanceUID, Bookkeeping& bookkeeping);
    [[nodiscard]] bool SetAccessState(const std::string& studyInstanceUID, std::int32_t state);
    [[nodiscard]] bool SetRevision(const std::string& studyInstanceUID, std::int64_t revision);
    // Gives the study one more than the largest revision of the catalogue when its revision is
    // neither -1 nor 0; changed tells whether it did.
    [[nodiscard]] bool BumpRevision(const std::string& studyInstanceUID, bool& changed);
    // The least recently used study other than keepStudyInstanceUID; false when there is none.
    [[nodiscard]] bool FindLeastRecentlyUsed(const std::string& keepStudyInstanceUID, STUDY& study);
    [[nodiscard]] bool ListStudyInstanceUIDs(std::vector<std::string>& studyInstanceUIDs);

    Database& GetDatabase() noexcept { return *m_database; }

    // The packed forms of a Study Instance UID: the catalogue's key and the study folder's name.
    static std::string KeyOf(const std::string& studyInstanceUID);
    static std::string FolderNameOf(const std::string& studyInstanceUID);

private:
    explicit Catalogue(std::unique_ptr<Database> database) noexcept : m_database(std::move(database)) {}
    // The statement of a search, bound to the query; invalid when it cannot be prepared.
    Statement PrepareSearch(const StudyQuery& query, bool patientIDIsRC);

    std::unique_ptr<Database> m_database;
};

}  // namespace LocalStudies
