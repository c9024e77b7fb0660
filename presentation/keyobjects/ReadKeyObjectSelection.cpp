#include "presentation/keyobjects/ReadKeyObjectSelection.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/DicomDateTime.h"
#include "dicom/StoredObjectInterfaces.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kos {
namespace {

using TextConverter = dcmcs::ConvertIRToUTF16x<wchar_t>;
// Every value is taken as the element's whole string (all values, as the toolkit normalises
// them); nothing when the element is absent.
using DatasetValues::ReadText;

bool HasValue(DcmItem& item, const DcmTagKey& tag, const char* expected)
{
    const std::optional<std::string> value = ReadText(&item, tag);
    return value && *value == expected;
}

// Calls `visit` with each item of the sequence, in order; nothing when it is absent.
template <typename Visit>
void ForEachItem(DcmItem& item, const DcmTagKey& tag, Visit&& visit)
{
    const unsigned long count = DatasetValues::ItemCount(&item, tag);
    for (unsigned long index = 0; index < count; ++index)
        if (DcmItem* child = DatasetValues::Item(&item, tag, index))
            visit(*child);
}

// The first of the attributes that can be read decides, even when its value does not parse: a
// document's own date is not mixed with the date of its series or study.
template <typename Parse>
std::int32_t ReadFirstOf(DcmItem& dataset, std::initializer_list<DcmTagKey> tags, Parse parse)
{
    for (const DcmTagKey& tag : tags)
        if (const std::optional<std::string> value = ReadText(&dataset, tag))
            return parse(value->c_str());
    return -1;
}

std::wstring ReadObserverName(DcmItem& dataset, TextConverter& converter)
{
    const unsigned long count = DatasetValues::ItemCount(&dataset, DCM_AuthorObserverSequence);
    for (unsigned long index = 0; index < count; ++index) {
        DcmItem* observer = DatasetValues::Item(&dataset, DCM_AuthorObserverSequence, index);
        if (observer == nullptr || !HasValue(*observer, DCM_ObserverType, "PSN"))
            continue;
        if (const std::optional<std::string> name = ReadText(observer, DCM_PersonName))
            return converter.Convert(name->c_str(), EVR_PN);
    }
    return {};
}

// A content reference not yet placed under its study: keyed by (SOP instance UID, frame).
struct PendingReference {
    std::string sopClassUid;
    std::string valueType;
};
using PendingKey = std::pair<std::string, std::int32_t>;
using PendingReferences = std::map<PendingKey, PendingReference>;

// The 0-based frames of a Referenced Frame Number: a value that does not read as a 32-bit
// integer, or whose index would not be one, is left out.
std::vector<std::int32_t> ReadFrameIndexes(DcmItem& item)
{
    std::vector<std::int32_t> frames;
    DcmElement* element = nullptr;
    if (item.findAndGetElement(DCM_ReferencedFrameNumber, element).bad() || element == nullptr)
        return frames;
    for (unsigned long index = 0; index < element->getVM(); ++index) {
        const std::optional<std::int32_t> number = DatasetValues::ReadInteger(&item, DCM_ReferencedFrameNumber, index);
        if (number && *number > std::numeric_limits<std::int32_t>::min())
            frames.push_back(*number - 1);
    }
    return frames;
}

void ReadContentReferences(DcmItem& content, const std::string& valueType, PendingReferences& pending)
{
    ForEachItem(content, DCM_ReferencedSOPSequence, [&](DcmItem& referenced) {
        const std::optional<std::string> instance = ReadText(&referenced, DCM_ReferencedSOPInstanceUID);
        const std::optional<std::string> sopClass = ReadText(&referenced, DCM_ReferencedSOPClassUID);
        if (!instance || !sopClass)
            return;
        const PendingReference reference{*sopClass, valueType};
        if (!referenced.tagExists(DCM_ReferencedFrameNumber)) {
            pending.emplace(PendingKey{*instance, -1}, reference);
            return;
        }
        for (const std::int32_t frame : ReadFrameIndexes(referenced))
            pending.emplace(PendingKey{*instance, frame}, reference);
    });
}

// The description and the pending references of the root's own content items.
void ReadContent(DcmItem& dataset, TextConverter& converter, std::wstring& description, PendingReferences& pending)
{
    ForEachItem(dataset, DCM_ContentSequence, [&](DcmItem& content) {
        if (!HasValue(content, DCM_RelationshipType, "CONTAINS"))
            return;
        const std::optional<std::string> valueType = ReadText(&content, DCM_ValueType);
        if (!valueType)
            return;
        if (*valueType == "TEXT") {
            DcmItem* conceptName = DatasetValues::Item(&content, DCM_ConceptNameCodeSequence);
            if (conceptName == nullptr || !HasValue(*conceptName, DCM_CodeValue, "113012"))
                return;
            if (const std::optional<std::string> text = ReadText(&content, DCM_TextValue))
                description = converter.Convert(text->c_str(), EVR_UT);
        } else if (*valueType == "IMAGE" || *valueType == "WAVEFORM" || *valueType == "COMPOSITE") {
            ReadContentReferences(content, *valueType, pending);
        }
    });
}

// Places the content references under the study and series the evidence lists them in; an
// instance only the evidence lists is referenced as a whole.
void ReadEvidence(DcmItem& dataset, PendingReferences& pending, KeyObjectSelection::References& references)
{
    const auto add = [&references](KeyObjectSelection::Reference reference) {
        references.emplace(KeyObjectSelection::KeyOf(reference), std::move(reference));
    };
    ForEachReferencedInstance(
        dataset, DCM_CurrentRequestedProcedureEvidenceSequence,
        [&](const std::string& studyUid, const std::string& seriesUid, const std::string& sopInstanceUid,
            const std::string& sopClassUid) {
            auto first = pending.lower_bound(PendingKey{sopInstanceUid, std::numeric_limits<std::int32_t>::min()});
            auto last = first;
            while (last != pending.end() && last->first.first == sopInstanceUid) {
                add({studyUid, seriesUid, sopInstanceUid, last->first.second, last->second.sopClassUid,
                     last->second.valueType});
                ++last;
            }
            if (first != last) {
                pending.erase(first, last);
                return;
            }
            const auto atOrAfter =
                references.lower_bound({studyUid, sopInstanceUid, std::numeric_limits<std::int32_t>::min()});
            if (atOrAfter == references.end() || !atOrAfter->second.Names(studyUid, sopInstanceUid))
                add({studyUid, seriesUid, sopInstanceUid, -1, sopClassUid, {}});
        });
}

}

utility::intrusive_ptr<KeyObjectSelection> ReadKeyObjectSelection(const KeyObjectSelection::ObjectPtr& document)
{
    if (document == nullptr)
        return nullptr;
    // Held for the whole read: the toolkit data set belongs to this record.
    const utility::intrusive_ptr<LocalStudies::IDataset> loaded = document->GetDataset(true);
    DcmDataset* dataset = loaded != nullptr ? loaded->GetDcmDataset() : nullptr;
    if (dataset == nullptr)
        return nullptr;

    TextConverter converter;
    if (const std::optional<std::string> characterSet = ReadText(dataset, DCM_SpecificCharacterSet))
        converter.SetCharacterSet(characterSet->c_str());

    KeyObjectSelection::Contents contents;
    contents.contentDate =
        ReadFirstOf(*dataset, {DCM_ContentDate, DCM_SeriesDate, DCM_StudyDate}, DicomDateTime::ParseDA);
    contents.contentTime =
        ReadFirstOf(*dataset, {DCM_ContentTime, DCM_SeriesTime, DCM_StudyTime}, DicomDateTime::ParseTM);
    contents.observerName = ReadObserverName(*dataset, converter);
    ForEachReferencedInstance(*dataset, DCM_IdenticalDocumentsSequence,
                              [&contents](const std::string&, const std::string&, const std::string& sopInstanceUid,
                                          const std::string&) { contents.identicalDocuments.insert(sopInstanceUid); });

    PendingReferences pending;
    ReadContent(*dataset, converter, contents.description, pending);
    ReadEvidence(*dataset, pending, contents.references);
    // What the evidence does not list is taken to lie in the document's own study; its series
    // is not known.
    if (!pending.empty()) {
        const std::string studyUid = document->GetStudyInstanceUID();
        for (auto& [key, reference] : pending) {
            KeyObjectSelection::Reference placed{
                studyUid, {}, key.first, key.second, std::move(reference.sopClassUid), std::move(reference.valueType)};
            contents.references.emplace(KeyObjectSelection::KeyOf(placed), std::move(placed));
        }
    }

    utility::intrusive_ptr<KeyObjectSelection> selection(new KeyObjectSelection());
    selection->SetDocumentObject(document);
    selection->StoreContents(std::move(contents));
    return selection;
}

void ForEachReferencedInstance(DcmItem& dataset, const DcmTagKey& sequenceTag,
                               const ReferencedInstanceCallback& callback)
{
    ForEachItem(dataset, sequenceTag, [&callback](DcmItem& study) {
        const std::optional<std::string> studyUid = ReadText(&study, DCM_StudyInstanceUID);
        if (!studyUid)
            return;
        ForEachItem(study, DCM_ReferencedSeriesSequence, [&](DcmItem& series) {
            const std::optional<std::string> seriesUid = ReadText(&series, DCM_SeriesInstanceUID);
            if (!seriesUid)
                return;
            ForEachItem(series, DCM_ReferencedSOPSequence, [&](DcmItem& instance) {
                const std::optional<std::string> sopClass = ReadText(&instance, DCM_ReferencedSOPClassUID);
                const std::optional<std::string> sopInstance = ReadText(&instance, DCM_ReferencedSOPInstanceUID);
                if (sopClass && sopInstance)
                    callback(*studyUid, *seriesUid, *sopInstance, *sopClass);
            });
        });
    });
}

}
