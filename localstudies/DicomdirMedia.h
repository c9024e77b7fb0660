#pragma once
// The studies of one DICOMDIR medium, read once and kept as the store lists studies: patients,
// studies, series and objects, with the file of each object on the media, where it is read in
// place. The DICOMDIR is read into memory and parsed from there, so nothing is ever written to
// the media. Its structure is checked before anything is listed: every record offset must be the
// start of a record of the file, and no record may be reached twice; a DICOMDIR that fails a
// check lists nothing.
#include "dicom/STUDY.h"
#include "localstudies/MediaFolder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LocalStudies {

class DicomdirMedia {
public:
    enum class Status {
        Read,        // read; Studies() lists what it holds (possibly nothing)
        Absent,      // the path names no DICOMDIR: nothing to list, not a failure
        Unreadable,  // the DICOMDIR exists but cannot be read
        Invalid,     // the DICOMDIR is not a well-formed DICOMDIR
    };

    // One object of the media.
    struct Object {
        std::string sopInstanceUID;
        std::string sopClassUID;
        std::string transferSyntaxUID;  // as the record gives it; may be empty
        std::string seriesInstanceUID;
        std::string instanceNumber;     // as the record gives it; may be empty
        std::filesystem::path file;     // canonical, inside the media folder
        // The file as it is opened: below the media folder held open since the media were
        // read, never through a link.
        std::shared_ptr<const MediaFolder> folder;
        std::filesystem::path relative;
    };

    // DICOMDIRs larger than this are not read.
    static constexpr std::uintmax_t kMaxFileSize = 256ull * 1024 * 1024;

    // Reads the DICOMDIR at path, or the file "DICOMDIR" of the folder path names (when several
    // names of the folder match "DICOMDIR" without regard to case, the exact one). Replaces what
    // the media held before; on any status but Read it then holds nothing.
    [[nodiscard]] Status Read(const std::filesystem::path& path);

    // The studies in the order the DICOMDIR lists them: patient and study attributes from the
    // patient and study records, series with their objects (SOP Instance and Class UIDs), the
    // study's modalities gathered from its series, listed as the store's (source kind 1, index -1).
    const std::vector<STUDY>& Studies() const noexcept { return m_studies; }
    // The study's objects in the order the DICOMDIR lists them; null when the media holds no such study.
    const std::vector<Object>* ObjectsOf(const std::string& studyInstanceUID) const;
    const Object* FindObject(const std::string& studyInstanceUID, const std::string& sopInstanceUID) const;

    // The DICOMDIR read and the folder its file IDs are resolved in.
    const std::filesystem::path& GetDicomdirPath() const noexcept { return m_dicomdir; }
    const std::filesystem::path& GetFolder() const noexcept { return m_folder; }
    // Why the last Read did not succeed; empty after success.
    const std::string& GetError() const noexcept { return m_error; }
    // What a successful Read left out and why (records not listed, files refused or missing),
    // for the log; one text per record.
    const std::vector<std::string>& GetNotes() const noexcept { return m_notes; }

private:
    class Walk;
    void Clear();

    std::filesystem::path m_dicomdir;
    std::filesystem::path m_folder;
    std::shared_ptr<const MediaFolder> m_handle;  // the folder held open; null unless read
    std::string m_error;
    std::vector<std::string> m_notes;
    std::vector<STUDY> m_studies;
    std::map<std::string, std::vector<Object>> m_objects;  // by Study Instance UID
};

}  // namespace LocalStudies
