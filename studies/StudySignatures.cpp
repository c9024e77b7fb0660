// The signature list of a study: every object of the study with the state of its signature in
// one signature registry, sorted and cached until the registry or the study's objects change.
#include "studies/Study_C.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/GlobalState.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Valid first, not signed last, every other status between.
int StatusRank(std::int32_t status)
{
    if (status == SignatureRegistry::kValid)
        return 0;
    return status == SignatureRegistry::kNotSigned ? 2 : 1;
}

// The address serves only as a sort key; an entry without a reference gives null.
const void* AddressOf(const Study_C::SignatureObject& entry)
{
    return std::visit(
        [](const auto& reference) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(reference)>, std::monostate>)
                return nullptr;
            else
                return reference.get();
        },
        entry.reference);
}

}

// Null for entries that are not images, for images without a series and for series of another
// class.
Study_C::SeriesPtr Study_C::SignatureObject::GetSeries() const
{
    const auto* image = std::get_if<ImagePtr>(&reference);
    if (image == nullptr || !*image)
        return nullptr;
    return SeriesPtr(dynamic_cast<odm::SeriesBase_C*>((*image)->GetSeries().get()));
}

// Orders by status rank, then by kind, then images by series, and finally by address. The address
// keeps entries of one series apart but carries no meaning, so that last order can differ between
// runs.
bool Study_C::SignatureObject::Less(const SignatureObject& left, const SignatureObject& right)
{
    const int leftRank = StatusRank(left.status);
    const int rightRank = StatusRank(right.status);
    if (leftRank != rightRank)
        return leftRank < rightRank;
    if (left.kind != right.kind)
        return left.kind < right.kind;
    // Missing objects have nothing to compare and count as equal; the stable sort then leaves them
    // in the UID order in which they were added.
    if (left.kind == kMissingObject)
        return false;
    if (left.kind == kImage) {
        const SeriesPtr leftSeries = left.GetSeries();
        const SeriesPtr rightSeries = right.GetSeries();
        if (leftSeries != rightSeries) {
            // Exactly one of the two is null here, and images without a series come first.
            if (!leftSeries || !rightSeries)
                return !leftSeries;
            return leftSeries->Compare(rightSeries) > 0;
        }
    }
    return std::less<const void*>{}(AddressOf(left), AddressOf(right));
}

// Answers the list with a number that changes when the list is rebuilt for a new state. The
// statuses are fetched between two locked sections, so the registry is not called while m_lock is
// held.
std::pair<Study_C::SignatureList, std::uint64_t> Study_C::GetSignatureObjects(
    const utility::intrusive_ptr<SignatureRegistry>& registry)
{
    if (!registry)
        return {SignatureList(std::vector<SignatureObject>()), 0};
    const std::uint32_t current = registry->GetRevision();
    std::string studyUid;
    {
        std::lock_guard guard(m_lock);
        const auto cached = m_signatureCache.find(registry);
        // The stored number is the registry's revision plus the study's change count: revision 5
        // and 12 changes give 17. A step in either one makes the sum differ and the list is built
        // anew.
        if (cached != m_signatureCache.end() && cached->second.revision == current + m_changeCount)
            return {cached->second.list, cached->second.revision};
        studyUid = m_studyInstanceUID;
    }

    std::map<std::string, std::int32_t> statuses;
    const std::uint32_t revision = registry->GetStudyStatuses(studyUid, statuses);
    std::map<std::string, bool> taken; // UIDs of the map for which an entry was made

    std::vector<SignatureObject> entries;
    entries.reserve(statuses.size());
    std::lock_guard guard(m_lock);
    // Starts with all filed objects; each loop below strikes out what it has listed, and the rest
    // become kOtherObject entries.
    std::set<ObjectPtr> registered;
    for (const auto& [uid, object] : m_objects)
        registered.insert(object);

    // Looks up the status and notes the UID as taken. It does not refuse a UID taken before, so
    // several images of one object each get an entry with the same status.
    const auto statusOf = [&](const ObjectPtr& object) {
        const std::string uid = object ? object->GetSOPInstanceUID() : std::string();
        const auto found = statuses.find(uid);
        if (found == statuses.end())
            return SignatureRegistry::kNotSigned;
        taken[uid] = true;
        return found->second;
    };
    for (const SeriesPtr& series : m_series.GetSeriesList(true)) {
        const utility::intrusive_ptr<odm::ImageList_C> list = series->GetImageList();
        if (!list)
            continue;
        for (const ImagePtr& image : *list) {
            if (!image)
                continue;
            const ObjectPtr object = image->GetDicomObject();
            entries.push_back({SignatureObject::kImage, statusOf(object), image});
            registered.erase(object);
        }
    }
    for (const utility::intrusive_ptr<IReport>& report : m_reports->GetReportList()) {
        const ObjectPtr object = report ? report->GetDicomObject() : nullptr;
        if (!object)
            continue;
        entries.push_back({SignatureObject::kReport, statusOf(object), report});
        registered.erase(object);
    }
    for (const utility::intrusive_ptr<IWaveform>& waveform : m_waveforms->GetWaveFormList(false)) {
        if (!waveform)
            continue;
        const ObjectPtr object = waveform->GetDicomObject();
        entries.push_back({SignatureObject::kWaveform, statusOf(object), waveform});
        registered.erase(object);
    }
    for (const ObjectPtr& object : registered) {
        const std::string uid = object ? object->GetSOPInstanceUID() : std::string();
        const auto found = statuses.find(uid);
        if (found == statuses.end()) {
            // A UID may already be taken through a different object with the same UID, for
            // instance one held by an image; it is not listed a second time.
            entries.push_back({SignatureObject::kOtherObject, SignatureRegistry::kNotSigned, object});
        } else if (!taken[uid]) {
            taken[uid] = true;
            entries.push_back({SignatureObject::kOtherObject, found->second, object});
        }
    }
    // What is still not taken has a status in the registry but no object in the study. With
    // statuses for U1 and U2 and only U1 present, U2 becomes a kMissingObject entry.
    for (const auto& [uid, status] : statuses) {
        if (!taken[uid])
            entries.push_back({SignatureObject::kMissingObject, SignatureObject::kNoStatus, std::monostate()});
    }
    std::stable_sort(entries.begin(), entries.end(), SignatureObject::Less);

    SignatureCacheEntry& entry = m_signatureCache[registry];
    entry.list = SignatureList(std::move(entries));
    // Uses the revision that came with the statuses, not `current` from the start: if the registry
    // moved on in between, the number still fits the statuses listed.
    entry.revision = revision + m_changeCount;
    return {entry.list, entry.revision};
}
