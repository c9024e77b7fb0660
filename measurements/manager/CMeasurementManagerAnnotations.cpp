// Reading the measurements stored in a study's private object back into the store.
#include "measurements/manager/CMeasurementManager.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/StoredItemReading.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "studies/Study_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kAnnotationsTypeName = "ANNOTATIONS";

// A type name as the element holds it. Names are matched with their full length, so the value is
// taken as the toolkit keeps it (the padding of an odd length is gone once it is read) and not
// trimmed any further. None when the element is missing or is not text: the toolkit gives only
// texts this way, and a value of numbers or bytes names nothing, even though it could be printed.
std::optional<std::string_view> ReadTypeName(DcmItem& item, const DcmTagKey& key)
{
    DcmElement* element = nullptr;
    char* value = nullptr;
    Uint32 length = 0;
    if (item.findAndGetElement(key, element).bad() || element == nullptr || element->getString(value, length).bad())
        return std::nullopt;
    return value != nullptr ? std::string_view(value, length) : std::string_view();
}

}

HRESULT CMeasurementManager::ReadAnnotations(DcmItem& dataset, const utility::intrusive_ptr<Study_C>& owner,
                                             dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    // An object handed on by a program that does not know these elements has them as UN: they
    // get their own VRs before the type name is read. A sequence that came as UN is parsed anew,
    // its items with it.
    DcmTagKey block;
    if (!measurements::FindStoredBlock(dataset, block))
        return E_FAIL;
    // The items carry their elements in the block the dataset's creator holds.
    const DcmTagKey typeKey = measurements::OwnElement(block, measurements::ownoffset::kType);

    // The texts of every item are in the dataset's character set; the caller's converter stays
    // as it was given.
    std::optional<dcmcs::ConvertIRToUTF16x<wchar_t>> datasetConverter;
    if (const std::optional<std::string> characterSet =
            measurements::ReadElementText(dataset, DCM_SpecificCharacterSet)) {
        datasetConverter.emplace(converter);
        datasetConverter->SetCharacterSet(characterSet->c_str());
    }
    dcmcs::ConvertIRToUTF16x<wchar_t>& texts = datasetConverter ? *datasetConverter : converter;

    if (ReadTypeName(dataset, typeKey) != kAnnotationsTypeName)
        return E_FAIL;
    DcmSequenceOfItems* sequence =
        measurements::FindSequence(dataset, measurements::OwnElement(block, measurements::ownoffset::kEntities));
    if (sequence == nullptr)
        return E_FAIL;

    for (DcmObject* object = sequence->nextInContainer(nullptr); object != nullptr;
         object = sequence->nextInContainer(object)) {
        if (object->ident() != EVR_item)
            continue;
        DcmItem& item = static_cast<DcmItem&>(*object);
        // A sequence that came as one (a UN sequence of undefined length is read as a sequence)
        // is not parsed anew by the dataset's repair, and its items keep their elements as UN:
        // they get their own VRs here, so that the item's type name reads as the text it is.
        DcmTagKey itemBlock;
        static_cast<void>(measurements::FindStoredBlock(item, itemBlock));
        const std::optional<std::string_view> name = ReadTypeName(item, typeKey);
        if (!name)
            return E_FAIL; // what was read so far stays: each item stands on its own
        MeasurementPtr measurement = measurements::CreateStoredMeasurement(*name, owner);
        if (!measurement)
            continue; // "INTERVAL": nothing of this program's to read
        std::int32_t status = kMeasurementUnrecognised;
        measurement->LoadFromItem(status, item, texts);
        if (status == kMeasurementUnrecognised)
            continue;
        // Linked or not: one whose images are not open yet is kept for when they are.
        AddMeasurement(std::move(measurement));
    }
    return S_OK;
}
