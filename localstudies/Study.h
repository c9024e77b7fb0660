#pragma once
// A stored study as the store opened it: its object and series records as its objects database
// listed them then, and the objects handed out for them (one per SOP Instance UID). A study only
// DICOMDIR media hold opens the same way from the media's records; its objects read their files
// on the media in place.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "localstudies/DicomdirMedia.h"
#include "localstudies/StudyFolder.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace LocalStudies {

class DicomObject;
class Studies;

class Study : public counted_base<Study> {
public:
    Study(utility::intrusive_ptr<Studies> store, std::string studyInstanceUID, std::filesystem::path folder,
          std::vector<StudyFolder::ObjectEntry> objects, std::vector<StudyFolder::SeriesEntry> series);
    // A study of the media: `study` as the media list it, `objects` its objects there.
    Study(utility::intrusive_ptr<Studies> store, const STUDY& study, const std::vector<DicomdirMedia::Object>& objects);
    ~Study() override;

    // True for a study read from DICOMDIR media; its folder is then empty.
    bool IsOnMedia() const { return m_folder.empty(); }

    const std::string& GetStudyInstanceUID() const { return m_studyInstanceUID; }
    const std::filesystem::path& GetFolder() const { return m_folder; }
    const std::vector<StudyFolder::ObjectEntry>& GetObjectRecords() const { return m_objects; }
    const std::vector<StudyFolder::SeriesEntry>& GetSeriesRecords() const { return m_series; }
    [[nodiscard]] bool FindObjectRecord(const std::string& sopInstanceUID, StudyFolder::ObjectEntry& entry) const;
    [[nodiscard]] bool FindSeriesRecord(const std::string& seriesInstanceUID, StudyFolder::SeriesEntry& entry) const;
    // The object of that SOP Instance UID bound to its record; the same one for every call.
    // Null when the study has no such object or its key cannot be recovered; then `error` (may
    // be null) tells why, and a key that cannot be recovered is logged with its reason.
    utility::intrusive_ptr<DicomObject> GetObject(const std::string& sopInstanceUID, std::string* error = nullptr);

private:
    const utility::intrusive_ptr<Studies> m_store;
    const std::string m_studyInstanceUID;
    const std::filesystem::path m_folder;  // where the object files are; empty on media
    const std::vector<StudyFolder::ObjectEntry> m_objects;
    const std::vector<StudyFolder::SeriesEntry> m_series;
    const std::map<std::string, DicomdirMedia::Object> m_mediaFiles;  // by SOP Instance UID
    std::mutex m_lock;  // guards m_handedOut
    std::map<std::string, utility::intrusive_ptr<DicomObject>> m_handedOut;
};

}  // namespace LocalStudies
