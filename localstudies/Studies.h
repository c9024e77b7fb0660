#pragma once
// The local study store: a folder with the catalogue "studies.db" and one folder per study.
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "localstudies/STUDY.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eventlog {
class logger;
}

namespace LocalStudies {
class Catalogue;
class OptionsProvider;
class StoreLock;
struct StudyQuery;

class Studies : public counted_base<Studies>, public events::emitter {
public:
    // Failure statuses of Open.
    static constexpr int kStatusNotReady = 1;
    static constexpr int kStatusOtherFailure = 2;
    static constexpr int kStatusDicomDirUnreadable = 3;
    static constexpr int kStatusDicomDirInvalid = 4;
    static constexpr int kStatusLockedByOther = 5;

    struct event_LocalStudiesClosing;
    struct event_LocalStudyChanged;
    struct event_LocalStudyRemoved;
    struct event_LocalStudyDeleteLRU;
    events::event<event_LocalStudiesClosing> LocalStudiesClosing;
    events::event<event_LocalStudyChanged, STUDY> LocalStudyChanged;
    events::event<event_LocalStudyRemoved, std::string> LocalStudyRemoved;  // Study Instance UID
    // The study due for deletion, and true while it is only announced.
    events::event<event_LocalStudyDeleteLRU, STUDY, bool> LocalStudyDeleteLRU;

    // The store lives in the first folder of the options' DICOMDIR paths. logger may be null and
    // must outlive the store.
    Studies(utility::intrusive_ptr<OptionsProvider> options, eventlog::logger* logger);
    ~Studies() override;

    // True when the store is open. Otherwise status (may be null) is one of the kStatus values.
    [[nodiscard]] bool Open(int* status);
    // Announces the closing, resets the catalogue's journal mode when the store is shared, and
    // releases the catalogue and the "-usr" lock file. Nothing when not open.
    void Close();
    [[nodiscard]] bool IsReady() const;
    // Who holds the store's "-usr" lock file, as its holder wrote it; empty when unreadable.
    [[nodiscard]] std::string GetLockHolderText() const;

    // The stored studies that match query, listed as the local store's (source kind 1). False
    // when the store is not open, on failure, or when cancel (may be null) was set meanwhile.
    [[nodiscard]] bool FindStudies(std::vector<STUDY>& found, const StudyQuery& query, const std::atomic<bool>* cancel);
    // True and the stored record when the store knows the study.
    [[nodiscard]] bool FindStudyRecord(const std::string& studyInstanceUID, STUDY& study);
    // A study whose status is "new" becomes "seen"; announced by LocalStudyChanged.
    void MarkStudySeen(const std::string& studyInstanceUID);
    [[nodiscard]] bool GetRecentHangingProtocol(const std::string& studyInstanceUID, std::string& protocol);
    void SetRecentHangingProtocol(const std::string& studyInstanceUID, const std::string& protocol);

    [[nodiscard]] const std::filesystem::path& GetRoot() const noexcept { return m_root; }
    [[nodiscard]] std::filesystem::path GetLockFilePath() const;

private:
    void Log(const char* level, const std::string& text) const;

    const utility::intrusive_ptr<OptionsProvider> m_options;
    eventlog::logger* const m_logger;  // The program's logger outlives the store.
    // Answers read once, at construction.
    std::filesystem::path m_root;
    std::filesystem::path m_baseFolder;
    bool m_singleUser;
    bool m_temporaryStore;

    mutable std::recursive_mutex m_lock;  // Guards the members below.
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<StoreLock> m_storeLock;
};

}  // namespace LocalStudies
