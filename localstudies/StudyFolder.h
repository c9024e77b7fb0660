#pragma once
// The folder of one stored study: its description text "study.ini" (enough to file the study in
// the catalogue again), its objects database "objects.db" and its object files, each named by
// eight random base-32 characters. Free functions; callers serialise access to one folder.
#include "localstudies/Database.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct STUDY;

namespace LocalStudies {

namespace StudyFolder {

inline constexpr char kDescriptionFileName[] = "study.ini";
inline constexpr char kObjectsFileName[] = "objects.db";
inline constexpr int kObjectsSchemaVersion = 1;

// Writes the study's attributes as a checksummed description text (0600), replacing the old one
// only once the new one is complete.
[[nodiscard]] bool WriteDescription(const std::filesystem::path& folder, const STUDY& study, std::string& error);
// Reads the description back. False with the reason when it is missing, too long, fails its
// checksum or names no Study Instance UID.
[[nodiscard]] bool ReadDescription(const std::filesystem::path& folder, STUDY& study, std::string& error);

// Opens (creating when missing) the folder's objects database.
[[nodiscard]] std::unique_ptr<Database> OpenObjects(const std::filesystem::path& folder, std::string& error);

struct ObjectEntry {
    std::string sopInstanceUID;
    std::string sopClassUID;
    std::string fileName;
    std::int64_t size = 0;
};
[[nodiscard]] bool ListObjects(Database& objects, std::vector<ObjectEntry>& entries);

// A fresh object-file name: eight characters of "A".."Z", "2".."7".
[[nodiscard]] std::string MakeObjectFileName();
[[nodiscard]] bool IsObjectFileName(std::string_view name);
// True for every name the store itself writes in a study folder; nothing else is ever removed.
[[nodiscard]] bool IsStoreFileName(std::string_view name);

// Removes the store's own files of the folder, then the folder when nothing else is left in it.
// False with the reason when something of the store's could not be removed; files of others stay.
[[nodiscard]] bool Remove(const std::filesystem::path& folder, std::string& error);

}  // namespace StudyFolder
}  // namespace LocalStudies
