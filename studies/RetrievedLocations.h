#pragma once
// Where retrieved objects can be fetched from again: the location texts a retrieval reported,
// by (studies source GUID, studies source path, Study Instance UID, the retrieval's own text).
// The first location recorded for a key stays. Kept under the studies source registry's lock.
#include <compare>
#include <optional>
#include <set>
#include <string>

namespace RetrievedLocations {

struct Key {
    std::string sourceGuid;
    std::string sourcePath;
    std::string studyInstanceUid;
    std::string firstText;

    friend auto operator<=>(const Key&, const Key&) = default;
};

// False, and the table unchanged, when the key holds a location already.
bool Insert(const Key& key, const std::string& location);
std::optional<std::string> Find(const Key& key);
std::size_t Count();
// Removes the entries of one study.
void RemoveStudy(const std::string& studyInstanceUid);
// Removes the entries of every study not in `studyInstanceUids`.
void KeepStudies(const std::set<std::string>& studyInstanceUids);
void Clear();

}
