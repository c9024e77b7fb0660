// The stored form of a point group: one item of its measurement's point-group sequence, and the
// search that finds the group's image, slices or series again once the item is read.
#include "measurements/objects/CMeasurementPointGroup.h"

#include "dicom/PrivateTags.h"
#include "dicom/Utf8Conversion.h"
#include "measurements/AnsiText.h"
#include "measurements/MeasurementValueItems.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/StoredItemReading.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Offsets within the own private block.
constexpr std::uint16_t kKindOffset = measurements::ownoffset::kType;
// Float values: two per point in a SLICE item, three per point in an MPR item. Reader and writer
// have to agree on that stride, because nothing else in the item gives the point count.
constexpr std::uint16_t kPointsOffset = measurements::ownoffset::kPointsFL;
// Four doubles A, B, C, D of the group's plane, written and required for MPR items only.
constexpr std::uint16_t kPlaneOffset = measurements::ownoffset::kPointsFD;
constexpr std::uint16_t kLabelsOffset = measurements::ownoffset::kEntities;
// Holds one item per measured value and, after them, at most one slab item that differs only by
// its name.
constexpr std::uint16_t kValuesOffset = measurements::ownoffset::kExtraEntities;
constexpr std::uint16_t kValueTextOffset = measurements::ownoffset::kDescription;
// Used in the slab item only, for texts such as "MIP=5.000".
constexpr std::uint16_t kOptionsOffset = measurements::ownoffset::kOptions;

// BindReferences compares the widened kind with its own L"SLICE" and L"MPR" literals, so a change
// of either text has to be made there too.
constexpr const char* kSliceKind = "SLICE";
constexpr const char* kSectionKind = "MPR";

// Ties the start of a stored slab text to its mode for ReadSlab. WriteValueItems spells the same
// prefixes in its format strings, so both places change together.
struct SlabPrefix {
    const char* prefix;
    std::int32_t mode;
};
// No prefix is the beginning of another ("MINIP=" leaves "MIP=" at its third character), so the
// order of the entries does not matter to the search.
constexpr SlabPrefix kSlabPrefixes[] = {{"MIP=", CMeasurementPointGroup::kSlabMip},
                                        {"MINIP=", CMeasurementPointGroup::kSlabMinip},
                                        {"AVG=", CMeasurementPointGroup::kSlabAverage}};

// The number its leading decimal digits give (after DICOM's leading space padding); 0 without
// any, the largest int when they overflow it.
std::int32_t LeadingNumber(const std::string& text)
{
    // Anything after the digits is ignored: " 12" gives 12 and "3\4" gives 3. A sign counts as no
    // digit, so "-5" gives 0.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The 64-bit value is checked after each digit and so cannot overflow itself: "4294967296"
        // passes the limit at its tenth digit and gives 2147483647.
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// A new empty sequence of a standard element put into the item.
DcmSequenceOfItems* PutSequence(DcmItem& item, const DcmTagKey& key)
{
    // The item owns the sequence once the insert succeeds, and OFTrue lets it replace an element
    // already there under the same tag. After a failed insert it still belongs to this function,
    // which has to delete it.
    auto* sequence = new DcmSequenceOfItems(DcmTag(key, EVR_SQ));
    if (item.insert(sequence, OFTrue).bad()) {
        delete sequence;
        return nullptr;
    }
    return sequence;
}

// A new empty item appended to the sequence.
DcmItem* AppendItem(DcmSequenceOfItems& sequence)
{
    // As with PutSequence, ownership passes on success only; the returned pointer is borrowed from
    // the sequence and must not be deleted.
    auto* item = new DcmItem();
    if (sequence.append(item).bad()) {
        delete item;
        return nullptr;
    }
    return item;
}

// An empty list passes, so callers check the number of values themselves.
bool AllFinite(const std::vector<double>& values)
{
    for (const double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// The SOP instance UID and frame number of one referenced image: from the image when bound, else
// the stored texts.
struct ImageReference {
    std::string uid;
    // 0 when the reference needs no frame within its object, as ReferencedFrameNumber gives it.
    std::int32_t frame = 0;
};

// The fallback lets a group whose study is not open be written again without losing its reference:
// with no image, a stored frame text "5" goes out as frame 5.
ImageReference DescribeReference(const odm::Image* image, std::int32_t groupFrame, const std::string& storedUid,
                                 const std::string& storedFrame)
{
    if (image == nullptr)
        return {storedUid, LeadingNumber(storedFrame)};
    return {image->GetIdentifyingKey().uid, CMeasurementPointGroup::ReferencedFrameNumber(*image, groupFrame)};
}

// The frame number is put even when it is 0, because both readers refuse a reference that lacks
// the element.
bool PutReference(DcmItem& item, const ImageReference& reference)
{
    return item.putAndInsertString(DCM_ReferencedSOPInstanceUID, reference.uid.c_str()).good() &&
           item.putAndInsertString(DCM_ReferencedFrameNumber, std::to_string(reference.frame).c_str()).good();
}

std::string SeriesUidOf(const odm::Series& series)
{
    return series.GetUIDKey().GetUID();
}

// Null when the open studies hold no such image; an empty frame text asks for frame 0.
utility::intrusive_ptr<odm::Image> FindOpenImage(const std::string& uid, const std::string& frameText)
{
    return OpenStudies().FindImage(uid, LeadingNumber(frameText));
}

}

// ------------------------------------------------------------------ writing

HRESULT CMeasurementPointGroup::WriteItem(DcmItem& item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter, int binding)
{
    const bool slice = binding == kStoredOnImages;
    if (!slice && binding != kStoredOnPlanes)
        return E_FAIL; // a measurement bound to a series has no stored form
    // Every own element below is addressed relative to this block, so nothing is put into an item
    // where it is not found.
    DcmTagKey block;
    if (!PrivateTags::FindOwnInItem(item, block))
        return E_FAIL;

    // Both getters follow replacements, so the item names the image that now stands in for the one
    // the group was made on. Where that is gone they give null and the stored texts are used.
    const ImagePtr image = GetImage();
    const std::array<ImagePtr, 2> references = GetReferenceImages();
    // For a section the first reference slice alone decides whether the series UID comes from the
    // bound series or from the stored text.
    const odm::Image* bound = slice ? image.get() : references[0].get();
    const std::string seriesUid = bound != nullptr && m_series ? SeriesUidOf(*m_series) : m_seriesUID;
    std::vector<float> points;
    bool put = false;
    if (slice) {
        const ImageReference reference =
            DescribeReference(image.get(), m_frame, m_sopInstanceUIDs[0], m_frameNumbers[0]);
        // Checked before anything is put. The MPR branch has no such check, since
        // BindSectionReferences can also search by the series UID when the SOP instance UIDs are
        // empty.
        if (reference.uid.empty() || seriesUid.empty())
            return E_FAIL;
        put = measurements::PutOwnString(item, block, kKindOffset, EVR_LT, kSliceKind) &&
              item.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str()).good() && PutReference(item, reference);
        ImagePlaneGeometry geometry;
        // Decides what the points' numbers mean. With a valid plane geometry they are
        // patient-space millimetres and are mapped back to fractions of the image; without one, or
        // without a bound image, x and y already are those fractions.
        const bool mapped = image && image->CopyPlaneGeometry(geometry) && geometry.IsValid();
        points.reserve(m_points.size() * 2);
        for (const zolib::Point3& point : m_points) {
            // An unbound point (0.25, 0.5, -1) is stored as 0.25, 0.5. The third coordinate is
            // dropped in either case, and BindSliceImage works the patient point out again from
            // the image's geometry.
            const zolib::Point2 flat = mapped ? geometry.PatientToImage(point) : zolib::Point2(point.x, point.y);
            points.push_back(static_cast<float>(flat.x));
            points.push_back(static_cast<float>(flat.y));
        }
    } else {
        put = measurements::PutOwnString(item, block, kKindOffset, EVR_LT, kSectionKind) &&
              item.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str()).good();
        DcmSequenceOfItems* sequence = put ? PutSequence(item, DCM_ReferencedImageSequence) : nullptr;
        put = sequence != nullptr;
        // Both references are written even when their slices are not bound, because the reader
        // refuses a sequence of fewer than two items. The first failed put ends the loop.
        for (std::size_t i = 0; put && i < references.size(); ++i) {
            DcmItem* reference = AppendItem(*sequence);
            put = reference != nullptr &&
                  PutReference(*reference, DescribeReference(references[i].get(), m_frame, m_sopInstanceUIDs[i],
                                                             m_frameNumbers[i]));
        }
        // The plane is kept in double precision while the points below are narrowed to float.
        put = put && measurements::PutOwnDoubles(item, block, kPlaneOffset,
                                                 {m_plane.A(), m_plane.B(), m_plane.C(), m_plane.D()});
        points.reserve(m_points.size() * 3);
        // Section points stay in patient space, so unlike image points they need no geometry to be
        // written or read.
        for (const zolib::Point3& point : m_points) {
            points.push_back(static_cast<float>(point.x));
            points.push_back(static_cast<float>(point.y));
            points.push_back(static_cast<float>(point.z));
        }
    }
    if (!put || !measurements::PutOwnFloats(item, block, kPointsOffset, points))
        return E_FAIL;
    if (const HRESULT labels = WriteLabelItems(item, converter, block); labels != 0)
        return labels;
    return WriteValueItems(item, converter, block);
}

// The sequence is asked for even when the group has no labels. The main label goes first, but
// ReadLabelItems tells it from the value boxes by its kind and not by its position.
HRESULT CMeasurementPointGroup::WriteLabelItems(DcmItem& item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter,
                                                const DcmTagKey& block)
{
    DcmSequenceOfItems* sequence = measurements::InsertOwnSequence(item, block, kLabelsOffset);
    if (sequence == nullptr)
        return E_FAIL;
    std::vector<const CMeasurementText*> labels;
    if (m_mainLabel)
        labels.push_back(m_mainLabel.get());
    for (const std::unique_ptr<CMeasurementText>& label : m_extraLabels)
        labels.push_back(label.get());
    for (const CMeasurementText* label : labels) {
        DcmItem* labelItem = AppendItem(*sequence);
        if (labelItem == nullptr)
            return E_FAIL;
        // Only a negative answer stops the writing; zero and positive answers both count as
        // written.
        if (const HRESULT written = label->WriteItem(labelItem, converter); written < 0)
            return written;
    }
    return 0;
}

// The values come first, then the slab as one more item of the same sequence. A group without a
// usable slab writes no slab item, and a group read from that keeps its default of no slab.
HRESULT CMeasurementPointGroup::WriteValueItems(DcmItem& item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter,
                                                const DcmTagKey& block)
{
    DcmSequenceOfItems* sequence = measurements::InsertOwnSequence(item, block, kValuesOffset);
    if (sequence == nullptr || WriteValuesToSequence(m_values, *sequence) != 0)
        return E_FAIL;
    // Written as a negated comparison so that a thickness that is NaN is left out along with zero
    // and negative ones.
    if (m_slabMode <= kSlabNone || !(m_slabThickness > 0))
        return 0;
    const wchar_t* format = nullptr;
    switch (m_slabMode) {
    case kSlabMip:
        format = L"MIP=%.3lf";
        break;
    case kSlabMinip:
        format = L"MINIP=%.3lf";
        break;
    case kSlabAverage:
        format = L"AVG=%.3lf";
        break;
    default:
        return 0; // a mode without a stored name
    }
    wchar_t text[64] = {};
    // Three decimals are kept: an average slab of 1.23456 is stored as "AVG=1.235" and reads back
    // as 1.235.
    std::swprintf(text, std::size(text), format, m_slabThickness);
    DcmTagKey slabBlock;
    // The slab item gets a private block of its own, so its elements are addressed with slabBlock
    // and not with the block of the enclosing group item.
    DcmItem* slab = measurements::AppendOwnItem(*sequence, slabBlock);
    const bool put =
        slab != nullptr &&
        measurements::PutOwnString(*slab, slabBlock, kKindOffset, EVR_LT, GetMeasurementSlabName()) &&
        measurements::PutOwnString(*slab, slabBlock, kOptionsOffset, EVR_LO, converter.Convert(text, EVR_LO));
    return put ? 0 : E_FAIL;
}

// ------------------------------------------------------------------ reading

int CMeasurementPointGroup::ReadItem(DcmItem* item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter,
                                     CMeasurement& measurement)
{
    if (item == nullptr)
        return kStatusInvalid;
    // The item's own character set holds for its texts only; without one the caller's converter
    // decodes them.
    std::optional<dcmcs::ConvertIRToUTF16x<wchar_t>> ownConverter;
    if (const std::optional<std::string> characterSet =
            measurements::ReadElementText(*item, DCM_SpecificCharacterSet)) {
        // Set up as a copy of the caller's converter, so that this item's character set does not
        // carry over to the groups read after it.
        ownConverter.emplace(converter);
        ownConverter->SetCharacterSet(characterSet->c_str());
    }
    dcmcs::ConvertIRToUTF16x<wchar_t>& itemConverter = ownConverter ? *ownConverter : converter;
    DcmTagKey block;
    if (!PrivateTags::FindBlockInDataset(*item, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup))
        return kStatusInvalid;
    // The kind is a view into the item or into this buffer, so both have to stay unchanged until
    // the last comparison below.
    std::string spare;
    const std::optional<std::string_view> kind =
        measurements::FindStoredText(*item, measurements::OwnElement(block, kKindOffset), spare);
    if (!kind)
        return kStatusInvalid;
    // Has to be set before the elements are read, because the readers call BindReferences, which
    // picks its search by this text.
    m_kind = measurements::WidenAnsiText(*kind);
    // Stays invalid for any other kind, so an unknown kind drops the group.
    int status = kStatusInvalid;
    if (*kind == kSliceKind)
        status = ReadSliceElements(*item, block, measurement);
    else if (*kind == kSectionKind)
        status = ReadSectionElements(*item, block, measurement);
    // An image that is not found does not reject the group, but a bad label does. Values are read
    // last and cannot reject it: a value that cannot be understood is just skipped.
    if (status == kStatusInvalid || !ReadLabelItems(*item, block, itemConverter))
        return kStatusInvalid;
    ReadValueItems(*item, block, itemConverter);
    return status < 0 ? 0 : status;
}

// Stores the texts, then the points, then binds. BindSliceImage searches by the texts and converts
// the points already in the group, so neither may come after the binding.
int CMeasurementPointGroup::ReadSliceElements(DcmItem& item, const DcmTagKey& block, CMeasurement& measurement)
{
    // Read where they lie in the item and copied once, into the group.
    std::string spareSeries;
    std::string spareSop;
    std::string spareFrame;
    const std::optional<std::string_view> seriesUid =
        measurements::FindStoredText(item, DCM_SeriesInstanceUID, spareSeries);
    const std::optional<std::string_view> sopUid =
        measurements::FindStoredText(item, DCM_ReferencedSOPInstanceUID, spareSop);
    const std::optional<std::string_view> frame =
        measurements::FindStoredText(item, DCM_ReferencedFrameNumber, spareFrame);
    if (!seriesUid || !sopUid || !frame)
        return kStatusInvalid;
    m_seriesUID = *seriesUid;
    m_sopInstanceUIDs[0] = *sopUid;
    m_frameNumbers[0] = *frame;
    std::vector<double> values;
    // The values are x, y pairs, so an odd count is malformed, and so is a group without points.
    if (!measurements::ReadElementNumbers(item, measurements::OwnElement(block, kPointsOffset), values) ||
        values.empty() || values.size() % 2 != 0 || !AllFinite(values))
        return kStatusInvalid;
    // Values 0.1, 0.2, 0.3, 0.4 become (0.1, 0.2, -1) and (0.3, 0.4, -1); the -1 marks points not
    // converted yet.
    for (std::size_t i = 0; i < values.size(); i += 2)
        AppendPoint(zolib::Point3(values[i], values[i + 1], -1.0));
    const int status = BindReferences();
    if (status == kStatusInvalid)
        return kStatusInvalid;
    // Only a group read while the measurement has no groups sets the storage mode. A later one
    // leaves it as it is, and one refused above does not touch it.
    if (measurement.GetGroupCount() == 0)
        measurement.SetStorageMode(kStoredOnImages);
    return status;
}

// Here the binding may come before the points, because section points are stored in patient space
// and are not converted by it.
int CMeasurementPointGroup::ReadSectionElements(DcmItem& item, const DcmTagKey& block, CMeasurement& measurement)
{
    const std::optional<std::string> seriesUid = measurements::ReadElementText(item, DCM_SeriesInstanceUID);
    if (!seriesUid)
        return kStatusInvalid;
    m_seriesUID = *seriesUid;
    // The sequence may be absent: the SOP instance UIDs then stay empty and BindSectionReferences
    // searches by the series UID. When present it needs two complete items; further ones are
    // ignored.
    if (DcmSequenceOfItems* references = measurements::FindSequence(item, DCM_ReferencedImageSequence)) {
        if (references->card() < 2)
            return kStatusInvalid;
        for (unsigned long i = 0; i < 2; ++i) {
            DcmItem* reference = references->getItem(i);
            if (reference == nullptr)
                return kStatusInvalid;
            const std::optional<std::string> sopUid =
                measurements::ReadElementText(*reference, DCM_ReferencedSOPInstanceUID);
            const std::optional<std::string> frame =
                measurements::ReadElementText(*reference, DCM_ReferencedFrameNumber);
            if (!sopUid || !frame)
                return kStatusInvalid;
            m_sopInstanceUIDs[i] = *sopUid;
            m_frameNumbers[i] = *frame;
        }
    }
    const int status = BindReferences();
    if (status == kStatusInvalid)
        return kStatusInvalid;
    std::vector<double> plane;
    // A plane without a normal has no orientation to build.
    if (!measurements::ReadElementNumbers(item, measurements::OwnElement(block, kPlaneOffset), plane) ||
        plane.size() != 4 || !AllFinite(plane) || !(zolib::Point3(plane[0], plane[1], plane[2]).LengthSquared() > 0))
        return kStatusInvalid;
    const zolib::Plane readPlane(plane[0], plane[1], plane[2], plane[3]);
    std::vector<double> values;
    if (!measurements::ReadElementNumbers(item, measurements::OwnElement(block, kPointsOffset), values) ||
        values.empty() || values.size() % 3 != 0 || !AllFinite(values))
        return kStatusInvalid;
    // Six values make two points. Each call sets the same plane again, so the group has its plane
    // from the first point on.
    for (std::size_t i = 0; i < values.size(); i += 3)
        AppendPointOnPlane(zolib::Point3(values[i], values[i + 1], values[i + 2]), readPlane);
    if (measurement.GetGroupCount() == 0)
        measurement.SetStorageMode(kStoredOnPlanes);
    return status;
}

// A missing sequence means no labels and is accepted, while one unreadable label fails the whole
// group.
bool CMeasurementPointGroup::ReadLabelItems(DcmItem& item, const DcmTagKey& block,
                                            dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    DcmSequenceOfItems* sequence = measurements::FindSequence(item, measurements::OwnElement(block, kLabelsOffset));
    if (sequence == nullptr)
        return true;
    for (unsigned long i = 0; i < sequence->card(); ++i) {
        DcmItem* labelItem = sequence->getItem(i);
        if (labelItem == nullptr)
            return false;
        auto label = std::make_unique<CMeasurementText>();
        if (label->ReadItem(labelItem, converter) == kStatusInvalid)
            return false;
        // If several items have the kind LABEL, the last one stays as the main label; other kinds
        // keep their stored order.
        if (label->GetKind() == CMeasurementText::LABEL)
            m_mainLabel = std::move(label);
        else
            m_extraLabels.push_back(std::move(label));
    }
    return true;
}

// Each item is judged by itself, and a skipped one leaves the others and the group's status
// untouched. A value is taken only with a known name, a finite number and a shown text.
void CMeasurementPointGroup::ReadValueItems(DcmItem& item, const DcmTagKey& block,
                                            dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    DcmSequenceOfItems* sequence = measurements::FindSequence(item, measurements::OwnElement(block, kValuesOffset));
    if (sequence == nullptr)
        return;
    for (unsigned long i = 0; i < sequence->card(); ++i) {
        DcmItem* valueItem = sequence->getItem(i);
        DcmTagKey valueBlock;
        if (valueItem == nullptr ||
            !PrivateTags::FindBlockInDataset(*valueItem, valueBlock, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup))
            continue;
        const std::optional<std::string> name =
            measurements::ReadElementText(*valueItem, measurements::OwnElement(valueBlock, kKindOffset));
        if (!name)
            continue;
        // Tested before the key lookup, since this item carries a slab description and not a
        // number.
        if (*name == GetMeasurementSlabName()) {
            const std::optional<std::string> options =
                measurements::ReadElementText(*valueItem, measurements::OwnElement(valueBlock, kOptionsOffset));
            // Without options the empty text resets the slab to none.
            ReadSlab(options ? std::wstring(converter.Convert(options->c_str(), EVR_LO)) : std::wstring());
            continue;
        }
        // A negative key means the name is not a known measured value.
        const std::int32_t key = FindMeasurementValueKey(*name);
        if (key < 0)
            continue;
        const std::optional<std::string> number = measurements::ReadElementText(*valueItem, DCM_NumericValue);
        double value = 0;
        // "nan" and "inf" parse too, and no map holds a value that is no number.
        if (!number || std::sscanf(number->c_str(), "%lf", &value) != 1 || !std::isfinite(value))
            continue;
        const std::optional<std::string> shown =
            measurements::ReadElementText(*valueItem, measurements::OwnElement(valueBlock, kValueTextOffset));
        if (!shown)
            continue;
        // Value texts are written in UTF-8 whatever character set the object or the item names.
        std::wstring text;
        Utf8ToWide(shown->data(), shown->size(), text);
        SetMeasurementValueWithText(m_values, key, value, text);
    }
}

void CMeasurementPointGroup::ReadSlab(const std::wstring& text)
{
    // Reset first, so that a text with an unknown prefix leaves no slab behind.
    m_slabMode = kSlabNone;
    m_slabThickness = 0;
    for (const SlabPrefix& prefix : kSlabPrefixes) {
        const std::wstring wide = measurements::WidenAnsiText(prefix.prefix);
        // A text shorter than the prefix compares as different too, so the pointer arithmetic
        // below stays within the text.
        if (text.compare(0, wide.size(), wide) != 0)
            continue;
        // "MIP=5.000" gives kSlabMip and 5.0. "MIP=" alone keeps the mode with thickness 0, which
        // WriteValueItems does not write out again.
        m_slabMode = prefix.mode;
        double thickness = 0;
        if (std::swscanf(text.c_str() + wide.size(), L"%lf", &thickness) == 1)
            m_slabThickness = thickness;
        return;
    }
}

// ------------------------------------------------------------------ finding the references again

int CMeasurementPointGroup::BindReferences()
{
    // Can be called again for a group that was not found, since the stored texts are kept; it
    // succeeds once the study is open.
    if (m_kind == L"SLICE")
        return BindSliceImage();
    if (m_kind == L"MPR")
        return BindSectionReferences();
    // A group drawn on screen has no stored kind: it is bound to what it was drawn on.
    if (m_kind.empty())
        return m_image || m_referenceImages[0] || m_series ? kStatusBound : kStatusNotFound;
    return kStatusInvalid;
}

// Besides finding the image, this turns the stored fractions into patient-space points where the
// image has a valid plane geometry; otherwise they stay fractions.
int CMeasurementPointGroup::BindSliceImage()
{
    // Also keeps the points from being converted twice: after the first binding they may be
    // millimetres, which a second pass would take for fractions of the image.
    if (m_image)
        return kStatusBound;
    const ImagePtr image = FindOpenImage(m_sopInstanceUIDs[0], m_frameNumbers[0]);
    if (!image)
        return kStatusNotFound;
    m_series = image->GetSeries();
    // Has to come before the points are moved, because MovePointOnImage answers -1 and moves
    // nothing for an image that is not the group's.
    SetImage(image);
    // Also set before the move, which does nothing when the frame differs. An image that is not a
    // multi-frame object uses frame 0 even when the stored text names another, since that text
    // then only served to find the image.
    m_frame = image->IsMultiFrameObject() ? LeadingNumber(m_frameNumbers[0]) : 0;
    ImagePlaneGeometry geometry;
    if (image->CopyPlaneGeometry(geometry) && geometry.IsValid()) {
        for (int i = 0; i < GetPointCount(); ++i) {
            const zolib::Point3& stored = m_points[static_cast<std::size_t>(i)];
            (void)MovePointOnImage(i, geometry.ImageToPatient(zolib::Point2(stored.x, stored.y)), image.get(), m_frame);
        }
    }
    return kStatusBound;
}

// Uses the two stored slices when both UIDs are known. Otherwise it looks for the series by its
// UID and picks the reference slices from its volume anew.
int CMeasurementPointGroup::BindSectionReferences()
{
    if (!m_sopInstanceUIDs[0].empty() && !m_sopInstanceUIDs[1].empty()) {
        for (std::size_t i = 0; i < m_referenceImages.size(); ++i)
            m_referenceImages[i] = FindOpenImage(m_sopInstanceUIDs[i], m_frameNumbers[i]);
        // One slice is not enough; both have to be open for the group to count as bound.
        if (!m_referenceImages[0] || !m_referenceImages[1])
            return kStatusNotFound;
        m_series = m_referenceImages[0]->GetSeries();
        return kStatusBound;
    }
    utility::intrusive_ptr<odm::SeriesBase_C> found;
    for (const auto& series : OpenStudies().GetAllSeries(true)) {
        if (!series || series->GetSeriesUID() != m_seriesUID)
            continue;
        if (found)
            return kStatusNotFound; // two open series carry the UID: neither is known to be it
        found = series;
    }
    // Only a series split along exactly one dimension is accepted for picking the slices by
    // position.
    if (!found || found->GetSplittingDimensions().size() != 1)
        return kStatusNotFound;
    const utility::intrusive_ptr<odm::ImageList_C> volume = found->GetVolumeImageList();
    const std::int64_t count = volume ? static_cast<std::int64_t>(volume->size()) : 0;
    m_series = found;
    // The slices follow from the current slice count, so they are the ones a section group made on
    // this volume refers to.
    const std::array<std::int64_t, 2> slices = ReferenceSliceIndices(count);
    for (std::size_t i = 0; i < slices.size(); ++i)
        m_referenceImages[i] = volume ? volume->GetAt(slices[i]) : nullptr;
    return kStatusBound;
}
