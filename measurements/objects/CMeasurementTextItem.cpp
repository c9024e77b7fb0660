// The stored form of a label box: one text item with the kind, the text and the anchor index,
// and a position item for every context the box has a place in ("SLICE" for an image, "MPR" for
// the section plane), offsets in one sequence and fixed anchors in the other.
#include "measurements/objects/CMeasurementText.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "dicom/PrivateTags.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/StoredItemReading.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"

#include "dcmtk/dcmdata/dcdeftag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Offsets within the own block; the kind also gives the type of a position item.
constexpr std::uint16_t kLabelKindOffset = measurements::ownoffset::kType;
constexpr std::uint16_t kLabelTextOffset = measurements::ownoffset::kDescription;
constexpr std::uint16_t kLabelAnchorOffset = measurements::ownoffset::kId;
// The two sequences lie in the label's own item; each of their items describes one context.
constexpr std::uint16_t kLabelOffsetsOffset = measurements::ownoffset::kEntities;
constexpr std::uint16_t kLabelFixedAnchorsOffset = measurements::ownoffset::kExtraEntities;
// Used inside a position item and written as floats: two values under the offsets, eight under the
// fixed anchors.
constexpr std::uint16_t kLabelPositionValuesOffset = measurements::ownoffset::kPointsFL;
// Only section items carry this element, the four plane coefficients as doubles.
constexpr std::uint16_t kLabelPlaneOffset = measurements::ownoffset::kPointsFD;

// Result codes of the reader.
constexpr int kLabelNoPositions = 0;
// The codes are ordered by weight, because ReadItem keeps the greatest one it meets. This one also
// stands for a section position that was read, and for a label without an offsets sequence.
constexpr int kLabelImagesFound = 2;
// The position is still kept under its stored identifiers; only the image could not be found among
// the open studies.
constexpr int kLabelImageNotOpen = 3;
constexpr int kLabelInvalid = 4;

// The reader demands exactly these counts, and FillLabelPosition tells the two kinds of values
// apart by them.
constexpr std::size_t kLabelOffsetValueCount = 2;
constexpr std::size_t kLabelFixedAnchorValueCount = 8;

// The values are narrowed to float, so a position read back can differ slightly from the one in
// memory.
std::vector<float> LabelOffsetValues(const LabelPosition& position)
{
    return {static_cast<float>(position.offset.x), static_cast<float>(position.offset.y)};
}

std::vector<float> LabelFixedAnchorValues(const LabelPosition& position)
{
    // This order is the stored layout. FillLabelPosition takes the pairs back by index, so the two
    // must change together.
    const zolib::Point2* points[] = {&position.measurementParameter, &position.boxFraction, &position.screenOffset,
                                     &position.imageOffset};
    std::vector<float> values;
    for (const zolib::Point2* point : points) {
        values.push_back(static_cast<float>(point->x));
        values.push_back(static_cast<float>(point->y));
    }
    return values;
}

// Fills the offset (2 values) or the fixed anchor (8 values) of the record.
void FillLabelPosition(LabelPosition& position, const std::vector<double>& values)
{
    // The caller must have checked the count: anything other than two values is taken as a fixed
    // anchor and read up to index 7.
    if (values.size() == kLabelOffsetValueCount) {
        position.hasOffset = true;
        position.offset = {values[0], values[1]};
        return;
    }
    position.hasFixedAnchor = true;
    position.measurementParameter = {values[0], values[1]};
    position.boxFraction = {values[2], values[3]};
    position.screenOffset = {values[4], values[5]};
    position.imageOffset = {values[6], values[7]};
}

// The leading integer of a stored number text, as a C integer conversion reads it (0 without
// digits).
long ReadLabelInteger(const char* text)
{
    // Reading stops at the first character that is not a digit, so "12abc" gives 12, and base 10
    // makes "010" ten.
    return std::strtol(text, nullptr, 10);
}

std::string LabelImageSopUid(const odm::Image& image)
{
    // The instance key's uid steps in when the SOP instance key has an empty one.
    const std::string& uid = image.GetSopInstanceKey().uid;
    return uid.empty() ? image.GetInstanceKey().uid : uid;
}

std::string LabelImageSeriesUid(const odm::Image& image)
{
    // An image without a series gives an empty text, which is written like any other.
    const utility::intrusive_ptr<odm::Series> series = image.GetSeries();
    return series ? series->GetSeriesUID() : std::string();
}

// With an image, its own frame number, or the key's frame on a multi-frame object; without one,
// the stored frame text.
long LabelStoredFrameNumber(const LabelImageKey& key)
{
    if (!key.image)
        return ReadLabelInteger(key.referencedFrameNumber.c_str());
    // A negative frame in the key means that it names none, and the image's own index is used. On
    // a multi-frame object a key with frame 7 gives 7, and one with frame -1 gives GetFrameIndex.
    if (key.image->IsMultiFrameObject() && key.frame >= 0)
        return key.frame;
    return key.image->GetFrameIndex();
}

// The position item's type followed by its own elements, then the values; false when anything
// cannot be put.
bool WriteLabelSlicePosition(DcmSequenceOfItems& sequence, const LabelImageKey& key, const std::vector<float>& values)
{
    DcmTagKey block;
    DcmItem* item = measurements::AppendOwnItem(sequence, block);
    if (item == nullptr)
        return false;
    // The image's own identifiers go before the stored ones. The stored ones serve a key read
    // while its image was not open, so that its position survives being saved again.
    const std::string seriesUid = key.image ? LabelImageSeriesUid(*key.image) : key.seriesInstanceUid;
    const std::string sopUid = key.image ? LabelImageSopUid(*key.image) : key.sopInstanceUid;
    const std::string frame = std::to_string(LabelStoredFrameNumber(key));
    // The puts run in this order and stop at the first that fails.
    return measurements::PutOwnString(*item, block, kLabelKindOffset, EVR_LT, "SLICE") &&
           item->putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str(), OFTrue).good() &&
           item->putAndInsertString(DCM_ReferencedSOPInstanceUID, sopUid.c_str(), OFTrue).good() &&
           item->putAndInsertString(DCM_ReferencedFrameNumber, frame.c_str(), OFTrue).good() &&
           measurements::PutOwnFloats(*item, block, kLabelPositionValuesOffset, values);
}

bool WriteLabelSectionPosition(DcmSequenceOfItems& sequence, const zolib::Plane& plane,
                               const std::vector<float>& values)
{
    DcmTagKey block;
    DcmItem* item = measurements::AppendOwnItem(sequence, block);
    if (item == nullptr)
        return false;
    // The plane keeps double precision, unlike the position values, and ReadItem later compares
    // planes to join an anchor with its offset.
    return measurements::PutOwnString(*item, block, kLabelKindOffset, EVR_LT, "MPR") &&
           measurements::PutOwnDoubles(*item, block, kLabelPlaneOffset, {plane.A(), plane.B(), plane.C(), plane.D()}) &&
           measurements::PutOwnFloats(*item, block, kLabelPositionValuesOffset, values);
}

bool AllLabelValuesFinite(const std::vector<double>& values)
{
    // An empty list counts as finite, so the callers check the number of values first.
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

// One position item as read: its code (2, 3 or 4; none when the item is skipped) with the
// context and place it gives.
struct ReadLabelPosition {
    enum class Type { Slice, Section };
    Type type = Type::Slice;
    // Starts as invalid, so an early return from the readers below reports a broken item without
    // setting anything.
    int code = kLabelInvalid;
    // Filled for a slice item only, as the plane below is for a section item only.
    LabelImageKey key;
    zolib::Plane plane;
    LabelPosition position;
};

// The position values of the item, exactly `count` of them; none (the item is invalid) when
// they are missing or of another count. Values that are not all finite skip the item.
enum class LabelValuesRead { Read, Invalid, Skipped };

LabelValuesRead ReadLabelPositionValues(DcmItem& item, const DcmTagKey& block, std::size_t count,
                                        LabelPosition& position)
{
    std::vector<double> values;
    // The count is tested before the values are looked at, which is what lets FillLabelPosition
    // index them. `position` changes only when the result is Read.
    if (!measurements::ReadElementNumbers(item, measurements::OwnElement(block, kLabelPositionValuesOffset), values) ||
        values.size() != count)
        return LabelValuesRead::Invalid;
    if (!AllLabelValuesFinite(values))
        return LabelValuesRead::Skipped;
    FillLabelPosition(position, values);
    return LabelValuesRead::Read;
}

std::optional<ReadLabelPosition> ReadLabelSliceItem(DcmItem& item, const DcmTagKey& block, std::size_t count)
{
    ReadLabelPosition read;
    read.type = ReadLabelPosition::Type::Slice;
    const std::optional<std::string> series = measurements::ReadElementText(item, DCM_SeriesInstanceUID);
    const std::optional<std::string> sop = measurements::ReadElementText(item, DCM_ReferencedSOPInstanceUID);
    const std::optional<std::string> frame = measurements::ReadElementText(item, DCM_ReferencedFrameNumber);
    // All three elements must be present. Lacking one makes the item invalid, which weighs on the
    // result of the whole label, while a skipped item leaves no trace in it.
    if (!series || !sop || !frame)
        return read;
    // The texts are kept as they were stored, because a key without an image is written back from
    // them.
    read.key.seriesInstanceUid = *series;
    read.key.sopInstanceUid = *sop;
    read.key.referencedFrameNumber = *frame;
    // The values come before the image lookup, so an item that is invalid or skipped never
    // searches the open studies.
    switch (ReadLabelPositionValues(item, block, count, read.position)) {
    case LabelValuesRead::Invalid:
        return read;
    case LabelValuesRead::Skipped:
        return std::nullopt;
    case LabelValuesRead::Read:
        break;
    }
    // The same number selects the image and becomes the key's frame, which LabelStoredFrameNumber
    // writes back for a multi-frame object.
    const auto number = static_cast<std::int32_t>(ReadLabelInteger(frame->c_str()));
    read.key.image = OpenStudies().FindImage(*sop, number);
    if (read.key.image) {
        read.key.frame = number;
        read.code = kLabelImagesFound;
    } else {
        read.code = kLabelImageNotOpen;
    }
    return read;
}

std::optional<ReadLabelPosition> ReadLabelSectionItem(DcmItem& item, const DcmTagKey& block, std::size_t count)
{
    ReadLabelPosition read;
    read.type = ReadLabelPosition::Type::Section;
    std::vector<double> coefficients;
    // A missing plane, or one without exactly four coefficients, makes the item invalid; a
    // complete but unusable one, such as 0, 0, 0, 5, is only skipped below.
    if (!measurements::ReadElementNumbers(item, measurements::OwnElement(block, kLabelPlaneOffset), coefficients) ||
        coefficients.size() != 4)
        return read;
    // A plane that is not finite or has no normal gives no place; nothing divides by its length.
    if (!AllLabelValuesFinite(coefficients) ||
        (coefficients[0] == 0.0 && coefficients[1] == 0.0 && coefficients[2] == 0.0))
        return std::nullopt;
    switch (ReadLabelPositionValues(item, block, count, read.position)) {
    case LabelValuesRead::Invalid:
        return read;
    case LabelValuesRead::Skipped:
        return std::nullopt;
    case LabelValuesRead::Read:
        break;
    }
    read.plane = zolib::Plane(coefficients[0], coefficients[1], coefficients[2], coefficients[3]);
    read.code = kLabelImagesFound;
    return read;
}

// One item of a position sequence; none for an item that is skipped (no own block, another
// type, values that are not finite).
std::optional<ReadLabelPosition> ReadLabelPositionItem(DcmItem& item, std::size_t count)
{
    DcmTagKey block;
    if (!measurements::FindStoredBlock(item, block))
        return std::nullopt;
    const std::optional<std::string> type =
        measurements::ReadElementText(item, measurements::OwnElement(block, kLabelKindOffset));
    // An absent type equals neither text, so such an item ends as skipped and not as invalid.
    if (type == "SLICE")
        return ReadLabelSliceItem(item, block, count);
    if (type == "MPR")
        return ReadLabelSectionItem(item, block, count);
    return std::nullopt;
}

}

// Writes the three texts and then the positions into an item that must already hold the own block.
// It gives up at the first failure, and what was put before that stays in the item.
HRESULT CMeasurementText::WriteItem(DcmItem* item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter) const
{
    DcmTagKey block;
    if (item == nullptr || !PrivateTags::FindOwnInItem(*item, block))
        return E_FAIL;
    char anchor[16];
    // A 32-bit index has at most ten digits, so it fits with its terminator.
    std::snprintf(anchor, sizeof anchor, "%u", static_cast<unsigned>(m_anchorIndex));
    // Every kind other than LABEL is written as "TEXT"; these are the only two words ReadItem
    // accepts.
    if (!measurements::PutOwnString(*item, block, kLabelKindOffset, EVR_LT, m_kind == LABEL ? "LABEL" : "TEXT") ||
        !measurements::PutOwnString(*item, block, kLabelTextOffset, EVR_LT,
                                    converter.Convert(m_text.c_str(), EVR_LT)) ||
        !measurements::PutOwnString(*item, block, kLabelAnchorOffset, EVR_LO, anchor))
        return E_FAIL;
    // Both sequences are inserted even when they stay empty. ReadItem returns before looking at
    // the fixed anchors when the offsets sequence is missing, so a label with anchors only still
    // needs this one.
    DcmSequenceOfItems* offsets = measurements::InsertOwnSequence(*item, block, kLabelOffsetsOffset);
    if (offsets == nullptr)
        return E_FAIL;
    DcmSequenceOfItems* fixedAnchors = measurements::InsertOwnSequence(*item, block, kLabelFixedAnchorsOffset);
    if (fixedAnchors == nullptr)
        return E_FAIL;
    // A position with both an offset and a fixed anchor gives one item to each sequence under the
    // same key, and ReadItem joins them again by that key.
    for (const auto& [key, position] : m_imagePositions) {
        if (position.hasOffset && !WriteLabelSlicePosition(*offsets, key, LabelOffsetValues(position)))
            return E_FAIL;
        if (position.hasFixedAnchor && !WriteLabelSlicePosition(*fixedAnchors, key, LabelFixedAnchorValues(position)))
            return E_FAIL;
    }
    // Without a plane the section position has no context to be stored under and is left out.
    if (HasSectionPlane()) {
        if (m_sectionPosition.hasOffset &&
            !WriteLabelSectionPosition(*offsets, m_sectionPlane, LabelOffsetValues(m_sectionPosition)))
            return E_FAIL;
        if (m_sectionPosition.hasFixedAnchor &&
            !WriteLabelSectionPosition(*fixedAnchors, m_sectionPlane, LabelFixedAnchorValues(m_sectionPosition)))
            return E_FAIL;
    }
    return S_OK;
}

// Reads the texts, then the offsets, then the fixed anchors, which are merged into the positions
// that the offsets made. Nothing is cleared first: image positions the label already holds stay,
// and members set before a failure keep their new values. The result is the greatest code met.
int CMeasurementText::ReadItem(DcmItem* item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    DcmTagKey block;
    if (item == nullptr || !measurements::FindStoredBlock(*item, block))
        return kLabelInvalid;
    // The item's own character set, when it names one, decodes its texts.
    dcmcs::ConvertIRToUTF16x<wchar_t>* decoder = &converter;
    // Declared outside the condition because `decoder` may point into it until the text is
    // converted.
    std::optional<dcmcs::ConvertIRToUTF16x<wchar_t>> ownDecoder;
    if (const std::optional<std::string> characterSet =
            measurements::ReadElementText(*item, DCM_SpecificCharacterSet)) {
        ownDecoder.emplace(characterSet->c_str());
        decoder = &*ownDecoder;
    }

    // The texts are read where they lie in the item.
    std::string spareKind;
    // Each view has its own spare string that lives to the end of the method, so a view that
    // points into one stays valid while the others are read.
    std::string spareText;
    std::string spareAnchor;
    const std::optional<std::string_view> kind =
        measurements::FindStoredText(*item, measurements::OwnElement(block, kLabelKindOffset), spareKind);
    if (kind == "LABEL")
        m_kind = LABEL;
    else if (kind == "TEXT")
        m_kind = TEXT;
    else
        return kLabelInvalid;
    const std::optional<std::string_view> text =
        measurements::FindStoredText(*item, measurements::OwnElement(block, kLabelTextOffset), spareText);
    const std::optional<std::string_view> anchor =
        measurements::FindStoredText(*item, measurements::OwnElement(block, kLabelAnchorOffset), spareAnchor);
    // Both texts are fetched before either member is set, so a label lacking one keeps its old
    // text and anchor index, though its kind has already changed.
    if (!text || !anchor)
        return kLabelInvalid;
    m_text = decoder->Convert(text->data(), EVR_LT);
    m_anchorIndex = static_cast<std::uint32_t>(ReadLabelInteger(anchor->data()));

    DcmSequenceOfItems* offsets =
        measurements::FindSequence(*item, measurements::OwnElement(block, kLabelOffsetsOffset));
    // A label without this sequence counts as read, with code 2, and its fixed anchors are not
    // looked at. An empty sequence goes on with code 0.
    if (offsets == nullptr)
        return kLabelImagesFound;
    int result = kLabelNoPositions;
    for (unsigned long i = 0; i < offsets->card(); ++i) {
        DcmItem* positionItem = offsets->getItem(i);
        const std::optional<ReadLabelPosition> read =
            positionItem ? ReadLabelPositionItem(*positionItem, kLabelOffsetValueCount) : std::nullopt;
        if (!read)
            continue;
        // The maximum never falls. After one invalid item the remaining ones, in this sequence and
        // the next, are still read but no longer stored, while positions stored earlier stay.
        result = std::max(result, read->code);
        if (result == kLabelInvalid)
            continue;
        if (read->type == ReadLabelPosition::Type::Slice) {
            // For two items with the same key the first one stays, since emplace does not
            // overwrite. For section items the last one wins.
            m_imagePositions.emplace(read->key, read->position);
        } else {
            m_sectionPlane = read->plane;
            m_sectionPosition = read->position;
        }
    }
    DcmSequenceOfItems* fixedAnchors =
        measurements::FindSequence(*item, measurements::OwnElement(block, kLabelFixedAnchorsOffset));
    for (unsigned long i = 0; fixedAnchors != nullptr && i < fixedAnchors->card(); ++i) {
        DcmItem* positionItem = fixedAnchors->getItem(i);
        // The count of eight makes an item with two offset values invalid in this sequence.
        const std::optional<ReadLabelPosition> read =
            positionItem ? ReadLabelPositionItem(*positionItem, kLabelFixedAnchorValueCount) : std::nullopt;
        if (!read)
            continue;
        result = std::max(result, read->code);
        if (result == kLabelInvalid)
            continue;
        if (read->type == ReadLabelPosition::Type::Slice) {
            // A key without an offset item gets a new position that holds the fixed anchor alone;
            // a known key keeps its offset and gains the anchor.
            const auto [found, added] = m_imagePositions.emplace(read->key, read->position);
            if (!added)
                found->second.TakeFixedAnchor(read->position);
        } else if (read->plane == m_sectionPlane) {
            // The same plane, also with all four coefficients negated.
            m_sectionPosition.TakeFixedAnchor(read->position);
        } else {
            // The label has room for one section plane. An anchor on another plane replaces the
            // position as a whole, because an offset kept from the earlier plane would not belong
            // to the new one.
            m_sectionPlane = read->plane;
            m_sectionPosition = read->position;
        }
    }
    // With offsets that gave 2 and an anchor whose image is not open, the result is 3; with
    // nothing but skipped items it is 0.
    return result;
}
