/*
 * Keeps the process's table of study sources and, apart from it, the overrides and study lists
 * that belong to their keys. The source table is built on demand: a lookup that finds it empty
 * reads the configured devices, ties members to their groups, drops groups without members and
 * adds the built-in sources. Clear empties only that table, so the next such lookup reads the
 * settings again while overrides and lists stay. All tables share one recursive lock, which lets
 * methods call each other while they hold it. Study lists are counted objects, so callers go on
 * using them after the lock is released.
 */
#include "studies/StudiesSourceRegistry.h"

#include "dicom/StoredObjectInterfaces.h"
#include "dicom/Utf8Conversion.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/DicomSettings.h"
#include "studies/ExternalSenderDetector.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesList.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

using zodcm::StudiesSource;
using zodcm::StudiesSourceKey;
using ListPtr = utility::intrusive_ptr<DicomServices::StudiesList>;

// The DICOM defined term for UTF-8, the encoding that the built-in descriptions are converted to
// as well.
constexpr char kUnicodeCharacterSet[] = "ISO_IR 192";

// The registry's tables, all under `lock` (a critical section: a visit may look a source up).
struct Registry {
    std::recursive_mutex lock;
    std::map<StudiesSourceKey, StudiesSource> sources;
    // Kept apart from the sources, so that overrides outlive Clear and the rebuild that follows
    // it.
    std::map<StudiesSourceKey, StudiesSourceRegistry::Overrides> overrides;
    std::map<StudiesSourceKey, ListPtr> lists;
    // Keyed by bare address, which does not keep the object alive. An entry stays until
    // SetStudiesListOf gets a null list for the object or ClearStudiesLists runs.
    std::map<const LocalStudies::IDicomObject*, ListPtr> listsByObject;
};

Registry& TheRegistry()
{
    // A function-local static is made on first use, once even with several threads, so the
    // registry is ready for whichever caller comes first.
    static Registry registry;
    return registry;
}

}

// Lets a caller hold the registry still over several calls; the calls take the same lock again,
// which works because it is recursive.
std::recursive_mutex& StudiesSourceRegistry::GetLock()
{
    return TheRegistry().lock;
}

namespace {

std::string Text(UINT id)
{
    return WideToUtf8String(LoadStringText(id));
}

std::string ExternalSourceDescription()
{
    const std::shared_ptr<ExternalSenderDetector> detector = ExternalSenderDetector::Get();
    std::wstring name;
    if (detector) {
        const std::string displayName = detector->GetDisplayName();
        Utf8ToWide(displayName.data(), displayName.size(), name);
    }
    const std::wstring pattern = LoadStringText(IDS_SRC_EXTERNAL_STUDIES);
    // The name is placed by hand: a name holding '%' must not reach a format string.
    std::wstring text = pattern;
    // Without a detector the name is empty and the placeholder simply disappears. Example: the
    // pattern "From %s" with the name "A%d" gives "From A%d". A pattern without the placeholder is
    // used as it is.
    if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, name);
    return WideToUtf8String(text);
}

StudiesSource BuiltIn(const char* identifier, StudiesSourceKey key, std::string description)
{
    StudiesSource source;
    source.key = key;
    source.identifier = identifier;
    source.description = std::move(description);
    source.characterSet = kUnicodeCharacterSet;
    source.productPacs = false;
    source.loadImagesOnDemand = false;
    source.anonymization = false;
    source.keywords = false;
    return source;
}

void AddBuiltIns(std::map<StudiesSourceKey, StudiesSource>& sources)
{
    StudiesSource local = BuiltIn(StudiesSource::kLocalStudiesIdentifier, StudiesSourceKey(StudiesSourceKey::kLocalStudies),
                                  Text(IDS_SRC_LOCAL_STUDIES));
    local.keywords = Settings::GetKeywords();
    StudiesSource dicomDir = BuiltIn(StudiesSource::kDicomDirIdentifier, StudiesSourceKey(StudiesSourceKey::kDicomDir),
                                     Text(IDS_SRC_DICOMDIR));
    StudiesSource worklist = BuiltIn(StudiesSource::kWorklistIdentifier, StudiesSourceKey(StudiesSourceKey::kWorklist),
                                     Text(IDS_STUDIES_WORKLIST));
    StudiesSource external = BuiltIn(StudiesSource::kExternalStudiesIdentifier,
                                     StudiesSourceKey(StudiesSourceKey::kExternalStudies), ExternalSourceDescription());
    external.hostname.clear();
    StudiesSource priors = BuiltIn(StudiesSource::kPriorStudiesIdentifier, StudiesSourceKey(StudiesSourceKey::kPriorStudies),
                                   Text(IDS_SRC_PRIOR_STUDIES));
    // A group with no members. It stays registered only because the built-ins are added after
    // Build has dropped the empty groups.
    priors.isGroup = true;
    priors.members.clear();
    priors.hostname.clear();
    // Assignment replaces an entry that already has the key, so a built-in source wins over a
    // device read under the same key.
    for (StudiesSource* source : {&local, &dicomDir, &worklist, &external, &priors})
        sources[source->key] = *source;
}

// Fills the empty registry. The caller holds the registry lock.
void Build(Registry& registry)
{
    std::vector<std::string> order;
    StudiesSource::ReadDevicesOrder(order);
    for (const std::string& identifier : order) {
        StudiesSource source;
        // A device that cannot be read is skipped here, and its entry then leaves the stored order
        // further down.
        if (StudiesSource::ReadDevice(identifier, source))
            registry.sources[source.key] = source;
    }

    // Members join their groups; a group text that names no group is cleared.
    for (auto& source : registry.sources) {
        const zodcm::StudiesSourceKey& key = source.first;
        StudiesSource& member = source.second;
        if (member.isGroup || member.group.empty())
            continue;
        // Groups are looked up by identity among all registered sources, so a group may come
        // before or after its members in the device order. Adding a member changes the group's
        // value only, not the map, so the outer loop stays valid.
        auto group = std::find_if(registry.sources.begin(), registry.sources.end(), [&](const auto& entry) {
            return entry.second.isGroup && entry.second.GetIdentity() == member.group;
        });
        if (group != registry.sources.end()) {
            group->second.members.push_back(key);
            continue;
        }
        const bool named = std::any_of(registry.sources.begin(), registry.sources.end(),
                                       [&](const auto& entry) { return entry.second.GetIdentity() == member.group; });
        // A group that no longer loads leaves its settings behind; they are deleted, but only
        // under a name that can be nothing but a device key. A registered source that is not a
        // group keeps its settings.
        if (!named && StudiesSourceRegistry::IsDeviceIdentifier(member.group))
            StudiesSource::DeleteDevice(member.group);
        // The source itself stays registered and from now on stands alone.
        member.group.clear();
    }
    // Has to follow the loop above, since members are known only once every source has been
    // matched to its group.
    std::erase_if(registry.sources, [](const auto& entry) { return entry.second.isGroup && entry.second.members.empty(); });

    std::set<std::string> identities;
    for (const auto& entry : registry.sources)
        identities.insert(entry.second.GetIdentity());
    const std::size_t before = order.size();
    // Entries that are not the identity of a registered source are dropped, groups just removed
    // included. Example: an order of A, B, C in which B could not be read becomes A, C. The
    // settings are written only when something was dropped.
    std::erase_if(order, [&](const std::string& identifier) { return !identities.contains(identifier); });
    if (order.size() != before)
        StudiesSource::WriteDevicesOrder(order);

    // Comes last, so that the built-in sources take no part in the group matching or in the check
    // of the stored order.
    AddBuiltIns(registry.sources);
}

// The caller holds the registry lock.
void BuildWhenEmpty(Registry& registry)
{
    // An empty table means "not built yet". This holds because Build ends by adding the built-in
    // sources, so a built table has entries even when no device is configured.
    if (registry.sources.empty())
        Build(registry);
}

// The caller holds the registry lock.
void RemoveSource(Registry& registry, const StudiesSourceKey& key)
{
    // Takes everything stored under the key, so that a source added later with the same key starts
    // without old overrides or an old list.
    registry.sources.erase(key);
    registry.overrides.erase(key);
    registry.lists.erase(key);
}

// The registered source of the key (null when none) and its overrides (null when none). The
// caller holds the registry lock.
const StudiesSource* FindRegistered(Registry& registry, const StudiesSourceKey& key,
                                    const StudiesSourceRegistry::Overrides*& overrides)
{
    // The pointers handed back lead into the maps. They are good only while the caller keeps the
    // lock and the entries are not erased.
    BuildWhenEmpty(registry);
    const auto found = registry.sources.find(key);
    const auto overridden = registry.overrides.find(key);
    overrides = overridden != registry.overrides.end() ? &overridden->second : nullptr;
    return found != registry.sources.end() ? &found->second : nullptr;
}

ListPtr ListOf(Registry& registry, const StudiesSourceKey& key)
{
    const std::lock_guard guard(registry.lock);
    // The subscript creates an empty slot for an unknown key and the next step fills it, so the
    // result is never null.
    ListPtr& list = registry.lists[key];
    if (!list)
        list = ListPtr(new DicomServices::StudiesList());
    return list;
}

// The counterpart of ListOf that creates nothing: for callers that have nothing to do when the key
// has no list.
ListPtr ExistingListOf(Registry& registry, const StudiesSourceKey& key)
{
    const std::lock_guard guard(registry.lock);
    const auto found = registry.lists.find(key);
    return found != registry.lists.end() ? found->second : nullptr;
}

}

bool StudiesSourceRegistry::IsDeviceIdentifier(const std::string& text)
{
    // 38 characters are two braces, 32 hexadecimal digits and four dashes. With the opening brace
    // at index 0, the digit groups of 8, 4, 4, 4 and 12 put the dashes at 9, 14, 19 and 24 and the
    // closing brace at 37. Upper and lower case digits both pass.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    for (std::size_t index = 1; index < 37; ++index) {
        const char c = text[index];
        const bool dash = index == 9 || index == 14 || index == 19 || index == 24;
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

void StudiesSourceRegistry::Clear()
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // Leaves overrides and lists in place. Sources put in by AddSource are lost, as the rebuild
    // knows only devices and built-ins.
    registry.sources.clear();
}

void StudiesSourceRegistry::RemoveTransientSources()
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // The keys are collected first because erasing from the map inside the range loop would
    // invalidate the iterator in use.
    std::vector<StudiesSourceKey> transient;
    for (const auto& [key, source] : registry.sources) {
        if (source.secondFurtherFlag)
            transient.push_back(key);
    }
    for (const StudiesSourceKey& key : transient)
        RemoveSource(registry, key);
}

// Removes the transient sources that no object of an open study names as its source. Example: with
// transient sources A and B and objects that name only A, B goes. An empty table is not built for
// this, as it holds no transient source.
void StudiesSourceRegistry::PruneTransientSources(StudiesContainer_C& openStudies)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    std::map<std::string, StudiesSourceKey> transient;
    for (const auto& [key, source] : registry.sources) {
        if (source.secondFurtherFlag)
            transient.emplace(source.GetIdentity(), key);
    }
    if (transient.empty())
        return;
    // Takes the container's lock while the registry lock is held, so the order here is registry
    // first, container second.
    const auto snapshot = openStudies.GetStudies();
    for (const utility::intrusive_ptr<Study_C>& study : *snapshot) {
        for (const Study_C::ObjectPtr& object : study->GetObjectList()) {
            // Being named by one object is enough to keep a source. Once none is left to remove,
            // the rest of the objects need no look.
            transient.erase(object->GetStudySourceGUID());
            if (transient.empty())
                return;
        }
    }
    for (const auto& entry : transient)
        RemoveSource(registry, entry.second);
}

bool StudiesSourceRegistry::FindSource(const StudiesSourceKey& key, StudiesSource& source, bool resolveGroup)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    BuildWhenEmpty(registry);
    // Reset up front, so that a caller who gets false holds a default source and no leftovers.
    source = StudiesSource();
    const auto found = registry.sources.find(key);
    if (found == registry.sources.end())
        return false;
    source = found->second;
    // A source that belongs to no group stands for itself, even when the caller asks for the
    // group.
    if (!resolveGroup || found->second.group.empty())
        return true;
    for (const auto& entry : registry.sources) {
        const StudiesSource& candidate = entry.second;
        // The name a member's group text is matched with: the first identifier, or the second one
        // when the first is empty.
        const std::string& name = candidate.identifier.empty() ? candidate.secondIdentifier : candidate.identifier;
        if (name == found->second.group) {
            source = candidate;
            return true;
        }
    }
    // The copy of the member made above is wiped again: when the group is asked for and not found,
    // the member is not offered in its place.
    source = StudiesSource();
    return false;
}

bool StudiesSourceRegistry::FindSourceByIdentity(const std::pair<std::string, std::string>& identity,
                                                 StudiesSource& source)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    BuildWhenEmpty(registry);
    for (const auto& entry : registry.sources) {
        // Both parts have to match. Without a match the caller's source is left untouched, unlike
        // in FindSource and FindSourceById, which reset it.
        if (entry.second.identifier == identity.first && entry.second.secondIdentifier == identity.second)
            return FindSource(entry.first, source, false);
    }
    return false;
}

bool StudiesSourceRegistry::LoadsImagesOnDemand(const StudiesSourceKey& key)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    const Overrides* overrides = nullptr;
    const StudiesSource* source = FindRegistered(registry, key, overrides);
    if (source == nullptr)
        return false;
    // An override counts when it is present, whatever its value, so an explicit false beats a true
    // in the source.
    const bool onDemand = overrides != nullptr && overrides->loadOnDemand.has_value() ? *overrides->loadOnDemand
                                                                                      : source->loadImagesOnDemand;
    // The flag is required in either case: an override of true on a source without it still
    // answers false.
    return onDemand && source->firstFurtherFlag;
}

bool StudiesSourceRegistry::PrefetchesImages(const StudiesSourceKey& key)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    const Overrides* overrides = nullptr;
    const StudiesSource* source = FindRegistered(registry, key, overrides);
    if (source == nullptr)
        return false;
    // The test asks whether the override is present and not whether it is true, so prefetching can
    // be switched off for a source that has it on.
    return overrides != nullptr && overrides->prefetch.has_value() ? *overrides->prefetch : source->prefetchImages;
}

std::pair<std::int64_t, std::int64_t> StudiesSourceRegistry::GetBatchSizes(const StudiesSourceKey& key)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // Starts from the defaults and replaces each size on its own. The source table is not
    // consulted, so a key without a registered source gets an answer as well.
    std::pair<std::int64_t, std::int64_t> sizes{kFirstBatchSize, kSecondBatchSize};
    if (const auto overrides = registry.overrides.find(key); overrides != registry.overrides.end()) {
        sizes.first = overrides->second.firstBatchSize.value_or(sizes.first);
        sizes.second = overrides->second.secondBatchSize.value_or(sizes.second);
    }
    // The second batch is never smaller than the first: overrides of 50 and 20 give 50 and 50.
    sizes.second = std::max(sizes.second, sizes.first);
    return sizes;
}

void StudiesSourceRegistry::SetOverrides(const StudiesSourceKey& key, const Overrides& overrides)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // Replaces the whole set and does not merge: a field left unset here drops its earlier
    // override. The key need not be registered yet.
    registry.overrides[key] = overrides;
}

void StudiesSourceRegistry::AddSource(const StudiesSource& source)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // Must come before the insertion. A source added to an empty table would make it look built,
    // and the devices and built-in sources would then not be loaded.
    BuildWhenEmpty(registry);
    registry.sources[source.key] = source;
}

ListPtr StudiesSourceRegistry::GetStudiesList(const StudiesSourceKey& key)
{
    return ListOf(TheRegistry(), key);
}

ListPtr StudiesSourceRegistry::FindStudiesListOf(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    const auto found = registry.listsByObject.find(object.get());
    object.reset();
    return found != registry.listsByObject.end() ? found->second : nullptr;
}

void StudiesSourceRegistry::SetStudiesListOf(const LocalStudies::IDicomObject& object, ListPtr list)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    // A null list removes the entry. Only the object's address is stored, so the entry has to be
    // removed before that address can belong to another object.
    if (list)
        registry.listsByObject[&object] = std::move(list);
    else
        registry.listsByObject.erase(&object);
}

void StudiesSourceRegistry::VisitStudiesList(const StudiesSourceKey& key,
                                             const std::function<void(const DicomServices::ListOfStudies&)>& visit)
{
    // ListOf has given up its own hold on the lock before the visit starts. The returned pointer
    // keeps the list alive until the visit ends, even if the key gets another list meanwhile.
    ListOf(TheRegistry(), key)->Visit(visit);
}

void StudiesSourceRegistry::GetStudiesListTexts(const StudiesSourceKey& key, std::string& first, std::string& second)
{
    ListOf(TheRegistry(), key)->GetTexts(first, second);
}

void StudiesSourceRegistry::ModifyStudiesList(const StudiesSourceKey& key, const DicomServices::StudiesList::Change& change)
{
    if (const ListPtr list = ListOf(TheRegistry(), key))
        list->Modify(change);
}

void StudiesSourceRegistry::SetStudiesListTexts(const StudiesSourceKey& key, const std::string& first,
                                                const std::string& second)
{
    // Texts for a key without a list are dropped; no list is made just to hold them.
    if (const ListPtr list = ExistingListOf(TheRegistry(), key))
        list->SetTexts(first, second);
}

void StudiesSourceRegistry::SetStudiesListSecondText(const StudiesSourceKey& key, const std::string& second)
{
    if (const ListPtr list = ExistingListOf(TheRegistry(), key))
        list->SetSecondText(second);
}

void StudiesSourceRegistry::SetStudiesList(const StudiesSourceKey& key, ListPtr list)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    ListPtr& slot = registry.lists[key];
    // A null list means starting over: the key gets a fresh list, and the old texts are not
    // carried over.
    if (!list) {
        slot = ListPtr(new DicomServices::StudiesList());
        return;
    }
    // A key without a list yet has no texts to carry over: the new list gets empty texts.
    std::string first;
    std::string second;
    if (slot)
        slot->GetTexts(first, second);
    // The texts were read before this step because it may release the old list. They belong to the
    // key, so the new list takes them over in place of its own.
    slot = std::move(list);
    slot->SetTexts(first, second);
}

void StudiesSourceRegistry::ClearStudiesLists()
{
    // Declared outside the locked block, so that lists whose last reference is held here are
    // destroyed after the lock is released.
    std::map<StudiesSourceKey, ListPtr> dropped;
    Registry& registry = TheRegistry();
    {
        const std::lock_guard guard(registry.lock);
        dropped.swap(registry.lists);
        registry.listsByObject.clear();
    }
}

bool StudiesSourceRegistry::FindSourceById(const std::string& identifier, zodcm::StudiesSource& source)
{
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    BuildWhenEmpty(registry);
    source = StudiesSource();
    // Compares the first identifier alone. If several sources share it, the one with the lowest
    // key is returned.
    for (const auto& entry : registry.sources) {
        if (entry.second.identifier == identifier) {
            source = entry.second;
            return true;
        }
    }
    return false;
}

void StudiesSourceRegistry::StorePosition(const zodcm::StudiesSourceKey& key, const std::string& focusedUID,
                                          const std::string& topUID)
{
    // Makes the list when the key has none, so a position can be stored before any studies arrive.
    ListOf(TheRegistry(), key)->SetPosition(focusedUID, topUID);
}

void StudiesSourceRegistry::StoreTopStudy(const zodcm::StudiesSourceKey& key, const std::string& topUID)
{
    ListOf(TheRegistry(), key)->SetTopStudy(topUID);
}

void StudiesSourceRegistry::GetPosition(const zodcm::StudiesSourceKey& key, std::string& focusedUID,
                                        std::string& topUID)
{
    // Cleared first, so that a key without a list gives two empty texts and not the caller's old
    // values.
    focusedUID.clear();
    topUID.clear();
    if (const ListPtr list = ExistingListOf(TheRegistry(), key))
        list->GetPosition(focusedUID, topUID);
}
