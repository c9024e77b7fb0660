#pragma once
// The process-wide registry of studies sources: the built-in sources and the remote devices of
// the settings, filled on first use, with per-source overrides of the loading switches and batch
// sizes and one study list per source.
//
// One lock guards every table. It comes before a study list's lock, a study's lock and a stored
// object's lock; lists handed out are used without it.
#include "core/events/intrusive_ptr.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "dicom/StudiesSourceKey.h"

#include <cstdint>
#include <mutex>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class StudiesContainer_C;

namespace LocalStudies {
class IDicomObject;
}

class StudiesSourceRegistry {
public:
    struct Overrides {
        std::optional<bool> loadOnDemand;
        std::optional<bool> prefetch;
        std::optional<std::int64_t> firstBatchSize;
        std::optional<std::int64_t> secondBatchSize;
    };

    static constexpr std::int64_t kFirstBatchSize = 30;
    static constexpr std::int64_t kSecondBatchSize = 50;

    // Empties the sources (the next lookup builds them again).
    static void Clear();
    // The registry lock; the retrieved-object locations are kept under it too.
    static std::recursive_mutex& GetLock();
    // Removes every transient source with its per-source entries.
    static void RemoveTransientSources();
    // Removes the transient sources that no object of an open study names.
    static void PruneTransientSources(StudiesContainer_C& openStudies);

    // The source of the key; with `resolveGroup`, the group the source belongs to instead
    // (false and a default source when that group is not registered). False and a default
    // source for an unknown key.
    static bool FindSource(const zodcm::StudiesSourceKey& key, zodcm::StudiesSource& source, bool resolveGroup);
    // The first source (in key order) with this (identifier, second identifier) pair; false and
    // `source` unchanged when there is none.
    static bool FindSourceByIdentity(const std::pair<std::string, std::string>& identity, zodcm::StudiesSource& source);
    // The registered source with this identifier; false and a default source when none.
    static bool FindSourceById(const std::string& identifier, zodcm::StudiesSource& source);
    static bool LoadsImagesOnDemand(const zodcm::StudiesSourceKey& key);
    static bool PrefetchesImages(const zodcm::StudiesSourceKey& key);
    // (first, second) load batch sizes; the second is never below the first.
    static std::pair<std::int64_t, std::int64_t> GetBatchSizes(const zodcm::StudiesSourceKey& key);
    static void SetOverrides(const zodcm::StudiesSourceKey& key, const Overrides& overrides);
    // Registers (or replaces) a source under its key; for sources made at run time.
    static void AddSource(const zodcm::StudiesSource& source);

    // --- Study lists.
    // The key's list, made on first request.
    static utility::intrusive_ptr<DicomServices::StudiesList> GetStudiesList(const zodcm::StudiesSourceKey& key);
    // The list registered for the object, or null.
    static utility::intrusive_ptr<DicomServices::StudiesList> FindStudiesListOf(
        utility::intrusive_ptr<LocalStudies::IDicomObject> object);
    static void SetStudiesListOf(const LocalStudies::IDicomObject& object,
                                 utility::intrusive_ptr<DicomServices::StudiesList> list);
    static void VisitStudiesList(const zodcm::StudiesSourceKey& key,
                                 const std::function<void(const DicomServices::ListOfStudies&)>& visit);
    static void GetStudiesListTexts(const zodcm::StudiesSourceKey& key, std::string& first, std::string& second);
    static void ModifyStudiesList(const zodcm::StudiesSourceKey& key, const DicomServices::StudiesList::Change& change);
    static void SetStudiesListTexts(const zodcm::StudiesSourceKey& key, const std::string& first, const std::string& second);
    static void SetStudiesListSecondText(const zodcm::StudiesSourceKey& key, const std::string& second);
    // Makes `list` the key's list, keeping the texts of the list it replaces; none installs a
    // new empty list.
    static void SetStudiesList(const zodcm::StudiesSourceKey& key, utility::intrusive_ptr<DicomServices::StudiesList> list);
    static void ClearStudiesLists();
    // The remembered position of the key's list (made empty on first use): its focused and top
    // studies' UIDs, under the list's lock.
    static void StorePosition(const zodcm::StudiesSourceKey& key, const std::string& focusedUID,
                              const std::string& topUID);
    // Only the top study; the focused one stays.
    static void StoreTopStudy(const zodcm::StudiesSourceKey& key, const std::string& topUID);
    // Both empty when nothing was stored.
    static void GetPosition(const zodcm::StudiesSourceKey& key, std::string& focusedUID, std::string& topUID);

    // Whether the text names a device key: a GUID in braces, 38 characters.
    static bool IsDeviceIdentifier(const std::string& text);
};
