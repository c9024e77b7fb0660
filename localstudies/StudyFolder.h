#pragma once
// The folder of one stored study: its description text "study.ini" (enough to file the study in
// the catalogue again), its objects database "objects.db" and its object files, each named by
// eight random base-32 characters. Free functions; callers serialise access to one folder.
#include "dicom/Forward.h"
#include "localstudies/Database.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LocalStudies {

namespace StudyFolder {

inline constexpr char kDescriptionFileName[] = "study.ini";
inline constexpr char kObjectsFileName[] = "objects.db";
inline constexpr int kObjectsSchemaVersion = 2;

// Writes the study's attributes as a checksummed description text (0600), replacing the old one
// only once the new one is complete.
[[nodiscard]] bool WriteDescription(const std::filesystem::path& folder, const STUDY& study, std::string& error);
// Reads the description back. False with the reason when it is missing, too long, fails its
// checksum or names no Study Instance UID.
[[nodiscard]] bool ReadDescription(const std::filesystem::path& folder, STUDY& study, std::string& error);

// Opens (creating when missing) the folder's objects database.
std::unique_ptr<Database> OpenObjects(const std::filesystem::path& folder, std::string& error);

// One object's row.
struct ObjectEntry {
    std::string sopInstanceUID;
    std::string sopClassUID;
    std::string fileName;
    std::int64_t size = 0;
    std::string seriesInstanceUID;
    std::string transferSyntaxUID;
    std::string instanceNumber;     // as the object gives it; empty none
    std::int32_t objectDate = -1;   // Julian day number; -1 none
    std::int32_t objectTime = -1;   // 1/10000 s since midnight; -1 none
    std::string keyBlob;            // the object's key text protected for the user; empty: plain file
    std::string attachedData;       // chunks; "RCUR" holds the cursors
    std::string origin;             // stored source text
    std::string originPath;
    std::string studySourceGUID;
    std::string accessUri;
    std::string tunnelTokenPath;
    std::int32_t onDemandStatus = 0;
};
[[nodiscard]] bool ListObjects(Database& objects, std::vector<ObjectEntry>& entries);
// How many objects are written encrypted (their rows hold a protected key).
bool CountEncryptedObjects(Database& objects, std::int64_t& count);
[[nodiscard]] bool FindObject(Database& objects, const std::string& sopInstanceUID, ObjectEntry& entry);
// The file name and size of the object's row; `found` false when there is none. False on failure.
[[nodiscard]] bool FindObjectFile(Database& objects, const std::string& sopInstanceUID, bool& found,
                                  std::string& fileName, std::int64_t& size);
// The bytes the objects take together.
bool TotalSize(Database& objects, std::int64_t& size);
// Inserts or replaces the object's row.
[[nodiscard]] bool PutObject(Database& objects, const ObjectEntry& entry);
// Sets the stored source text and path of the listed objects; false when a write failed.
[[nodiscard]] bool SetOrigin(Database& objects, const std::vector<std::string>& sopInstanceUIDs,
                             const std::string& origin, const std::string& originPath);

// One series' row.
struct SeriesEntry {
    std::string seriesInstanceUID;
    std::string seriesNumber;       // as the objects give it; empty none
    std::string modality;
    std::int32_t seriesDate = -1;
    std::int32_t seriesTime = -1;
    std::string seriesDescription;  // UTF-8
};
[[nodiscard]] bool PutSeries(Database& objects, const SeriesEntry& entry);
[[nodiscard]] bool ListSeries(Database& objects, std::vector<SeriesEntry>& entries);

// Thumbnail rows of one object: (frame, kind, record bytes).
struct ThumbnailEntry {
    std::int32_t frame = 0;
    std::int32_t kind = 0;
    std::string record;
};
[[nodiscard]] bool PutThumbnail(Database& objects, const std::string& sopInstanceUID, const ThumbnailEntry& entry);
[[nodiscard]] bool ListThumbnails(Database& objects, const std::string& sopInstanceUID,
                                  std::vector<ThumbnailEntry>& entries);

// A fresh object-file name: eight characters of "A".."Z", "2".."7".
std::string MakeObjectFileName();
bool IsObjectFileName(std::string_view name);
// True for every name the store itself writes in a study folder; nothing else is ever removed.
bool IsStoreFileName(std::string_view name);

// The name a deleted study's folder `folderName` takes when it is moved aside to be removed later:
// "deleted-", eight random base-32 characters, "-" and the folder's name. Never the letter form of
// a study, so neither the catalogue's rebuild nor a later filing of the study meets it.
std::string MakeAsideName(std::string_view folderName);
bool IsAsideName(std::string_view name);

// Removes the store's own files of the folder, then the folder when nothing else is left in it.
// False with the reason when something of the store's could not be removed; files of others stay.
[[nodiscard]] bool Remove(const std::filesystem::path& folder, std::string& error);

}  // namespace StudyFolder
}  // namespace LocalStudies
