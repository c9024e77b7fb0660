/*
 * Fills a DICOM data set for a projection in steps that BuildProjectionDataSet calls in a fixed
 * order. A table of rows drives the copied patient, study and series values: a strict pass tries a
 * narrow character set, and if a text does not fit, the data set is re-encoded and a lenient pass
 * writes every row again. Single attributes that cannot be written are mostly passed over, while a
 * missing private block or source reference makes the builder give up. DCMTK containers own what
 * was inserted into them, so new elements are deleted by hand only when the insertion failed.
 */
#include "mpr/projection/ProjectionDataSet.h"

#include "app/state/Global_C.h"
#include "core/diagnostics/CVersion.h"
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/DicomDateTime.h"
#include "dicom/PrivateTags.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/ProjectionSeriesInfo.h"
#include "mpr/projection/WideToAsciiString.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "studies/PatientCoordinates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcstack.h>
#include <dcmtk/dcmdata/dcvrus.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using Info = ProjectionSeriesInfo;

constexpr char kUnicodeCharacterSet[] = "ISO_IR 192";
constexpr char kDefaultCharacterSet[] = "ISO_IR 100";
constexpr char kInstanceUidRoot[] = "1.3.6.1.4.1.32473.2.5.6";
// Stored as the text "3" under the name MIP VERSION.
constexpr std::int32_t kParameterVersion = 3;
// 16 frames a second.
constexpr double kFrameTimeMs = 62.5;
// The frames play round and round: the projection turns full circle.
constexpr std::uint16_t kPlaybackLooping = 0;
// The parameter elements, relative to the block of their item.
constexpr std::uint8_t kEntitiesSequence = 0x21;
constexpr std::uint8_t kEntityOptions = 0x27;
constexpr std::uint8_t kEntityType = 0x2E;
// A direction this short is not normalised.
constexpr double kShortestDirection = 1e-6;

// The kind settles two things in WriteRow: which member pointer of the row is read, and whether an
// absent value leaves an empty element or none.
enum class ValueKind {
    Text,         // converted; written empty when absent
    OptionalText, // converted; removed when absent
    Uid,          // always present
    OptionalCode, // written unchanged; removed when absent
    Date,         // YYYYMMDD; written empty when absent
    OptionalDate, // removed when absent
    Time,         // HHMMSS.FFFF; written empty when absent
    OptionalTime, // removed when absent
};

// One row of the series information table: the tag, the kind of value and the field it reads.
struct SeriesInfoElement {
    DcmTagKey tag;
    ValueKind kind;
    // The row helpers set one of these four pointers and leave the others null. WriteRow picks the
    // pointer by kind without testing it, so a row whose kind and pointer disagree would
    // dereference null.
    Info::Field<std::wstring> Info::*text = nullptr;
    std::string Info::*uid = nullptr;
    Info::Field<std::string> Info::*code = nullptr;
    Info::Field<std::int32_t> Info::*number = nullptr;
};

SeriesInfoElement TextRow(const DcmTagKey& tag, ValueKind kind, Info::Field<std::wstring> Info::*field)
{
    return {tag, kind, field, nullptr, nullptr, nullptr};
}
SeriesInfoElement UidRow(const DcmTagKey& tag, std::string Info::*field)
{
    return {tag, ValueKind::Uid, nullptr, field, nullptr, nullptr};
}
SeriesInfoElement CodeRow(const DcmTagKey& tag, Info::Field<std::string> Info::*field)
{
    return {tag, ValueKind::OptionalCode, nullptr, nullptr, field, nullptr};
}
// The kind must be one of the four date and time kinds, as no other branch of WriteRow reads a
// number.
SeriesInfoElement NumberRow(const DcmTagKey& tag, ValueKind kind, Info::Field<std::int32_t> Info::*field)
{
    return {tag, kind, nullptr, nullptr, nullptr, field};
}

// The table is built on the first call and shared afterwards. Its order is the order of writing,
// so it also decides which values are already in place when a strict pass stops.
const std::vector<SeriesInfoElement>& SeriesInfoTable()
{
    static const std::vector<SeriesInfoElement> table = {
        TextRow(DCM_PatientName, ValueKind::Text, &Info::patientName),
        TextRow(DCM_PatientID, ValueKind::Text, &Info::patientId),
        TextRow(DCM_PatientSex, ValueKind::Text, &Info::patientSex),
        TextRow(DCM_PatientSize, ValueKind::OptionalText, &Info::patientSize),
        TextRow(DCM_PatientWeight, ValueKind::OptionalText, &Info::patientWeight),
        NumberRow(DCM_PatientBirthDate, ValueKind::Date, &Info::patientBirthDate),
        UidRow(DCM_StudyInstanceUID, &Info::studyInstanceUid),
        NumberRow(DCM_StudyDate, ValueKind::Date, &Info::studyDate),
        NumberRow(DCM_StudyTime, ValueKind::Time, &Info::studyTime),
        TextRow(DCM_StudyID, ValueKind::Text, &Info::studyId),
        TextRow(DCM_AccessionNumber, ValueKind::Text, &Info::accessionNumber),
        TextRow(DCM_StudyDescription, ValueKind::OptionalText, &Info::studyDescription),
        TextRow(DCM_ReferringPhysicianName, ValueKind::Text, &Info::referringPhysicianName),
        UidRow(DCM_SeriesInstanceUID, &Info::seriesInstanceUid),
        CodeRow(DCM_Modality, &Info::modality),
        TextRow(DCM_SeriesNumber, ValueKind::Text, &Info::seriesNumber),
        TextRow(DCM_SeriesDescription, ValueKind::OptionalText, &Info::seriesDescription),
        TextRow(DCM_PerformingPhysicianName, ValueKind::OptionalText, &Info::performingPhysicianName),
        TextRow(DCM_OperatorsName, ValueKind::OptionalText, &Info::operatorsName),
        NumberRow(DCM_SeriesDate, ValueKind::OptionalDate, &Info::seriesDate),
        NumberRow(DCM_SeriesTime, ValueKind::OptionalTime, &Info::seriesTime),
        CodeRow(DCM_FrameOfReferenceUID, &Info::frameOfReferenceUid),
    };
    return table;
}

// Uid is not listed because WriteRow gives it a value in every case, even if that is an empty
// string.
bool IsOptional(ValueKind kind)
{
    return kind == ValueKind::OptionalText || kind == ValueKind::OptionalCode || kind == ValueKind::OptionalDate ||
           kind == ValueKind::OptionalTime;
}

// Reads all values of the element joined by backslashes, so a character set with several values is
// kept whole. A missing element gives nullopt, which callers tell apart from a recorded text.
std::optional<std::string> ReadCharacterSet(DcmItem& dataset)
{
    OFString value;
    if (dataset.findAndGetOFStringArray(DCM_SpecificCharacterSet, value).bad())
        return std::nullopt;
    return std::string(value.c_str());
}

// Writes one row; false when the strict pass meets a text its repertoire cannot hold.
bool WriteRow(const SeriesInfoElement& row, const Info& info, DcmItem& dataset, SeriesInfoConverter& converter,
              SeriesInfoPass pass)
{
    std::optional<std::string> value;
    switch (row.kind) {
    case ValueKind::Text:
    case ValueKind::OptionalText: {
        std::wstring text;
        if ((info.*row.text).Get(text)) {
            bool replaced = false;
            // The VR comes from the data dictionary through DcmTag, because the table holds bare
            // tag keys.
            const char* converted = converter.Convert(text.c_str(), DcmTag(row.tag).getEVR(), &replaced);
            // The lenient pass ignores the flag and keeps the converted text with its
            // replacements.
            if (replaced && pass == SeriesInfoPass::Strict)
                return false;
            // The assignment copies the text, so the row does not depend on the converter's buffer
            // later on.
            value = converted;
        }
        break;
    }
    case ValueKind::Uid:
        value = info.*row.uid;
        break;
    case ValueKind::OptionalCode: {
        std::string code;
        if ((info.*row.code).Get(code))
            value = code;
        break;
    }
    case ValueKind::Date:
    case ValueKind::OptionalDate:
    case ValueKind::Time:
    case ValueKind::OptionalTime: {
        std::int32_t number = -1;
        if ((info.*row.number).Get(number)) {
            const bool date = row.kind == ValueKind::Date || row.kind == ValueKind::OptionalDate;
            value = date ? DicomDateTime::DateToDA(number) : DicomDateTime::TimeToTM(number);
        }
        break;
    }
    }
    // An absent optional value has to be removed, not just skipped: the data set may hold an
    // element of that tag from before, and it would otherwise survive as if it belonged to this
    // record.
    if (value)
        (void)dataset.putAndInsertString(row.tag, value->c_str());
    else if (IsOptional(row.kind))
        RemoveElement(dataset, row.tag);
    else
        (void)dataset.putAndInsertString(row.tag, "");
    return true;
}

void WriteCharacterSet(DcmItem& dataset, const char* reported)
{
    if (reported == nullptr || *reported == '\0')
        RemoveElement(dataset, DCM_SpecificCharacterSet);
    else
        (void)dataset.putAndInsertString(DCM_SpecificCharacterSet, reported);
}

// Values of other VRs, such as UI, DA or CS, keep their bytes when the data set is re-encoded.
bool IsConvertedVr(DcmEVR vr)
{
    return vr == EVR_SH || vr == EVR_LO || vr == EVR_LT || vr == EVR_PN || vr == EVR_ST || vr == EVR_UT;
}

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf.
std::string Printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void PutUnsigned(DcmItem& dataset, const DcmTagKey& tag, std::uint16_t value)
{
    // Some of these tags allow US or SS; the values written are unsigned.
    auto* element = new DcmUnsignedShort(DcmTag(tag, EVR_US));
    // A successful insertion replaces an older element of the tag and hands the new one to the
    // data set; after a failure it still belongs to this function.
    if (element->putUint16(value).bad() || dataset.insert(element, OFTrue).bad())
        delete element;
}

// Puts the block number in the high byte of the element and the offset in the low byte: a block at
// 0x10 with offset 0x21 gives element 0x1021.
DcmTag PrivateTag(const DcmTagKey& block, std::uint8_t element, DcmEVR vr)
{
    return DcmTag(block.getGroup(), static_cast<Uint16>((block.getElement() << 8) | element), vr);
}

// Prints up to 12 significant digits if that fits in 15 characters, else 7. The factor 2.5 comes
// out padded to 15 characters and is trimmed to "2.5"; 0.00123456789012 takes 16 characters and
// becomes "0.001234568".
std::string PrintedSuvFactor(double factor)
{
    std::string text = Printed("%15.12g", factor);
    if (text.size() >= 16)
        return Printed("%.7g", factor);
    // The min keeps substr within range: if no other character than blanks were found, npos would
    // make it throw.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// Adds one name and value pair as an item of its own. Private elements are only valid next to
// their creator element, so each item needs its own block and cannot use the one of the enclosing
// data set.
bool AppendParameter(DcmSequenceOfItems& sequence, const char* name, const std::string& value)
{
    auto* item = new DcmItem;
    if (sequence.append(item).bad()) {
        delete item;
        return false;
    }
    // From here on the sequence owns the item, so the later failures return without deleting it.
    DcmTagKey block;
    if (!PrivateTags::FindOwnInItem(*item, block))
        return false;
    return item->putAndInsertString(PrivateTag(block, kEntityType, EVR_LT), name).good() &&
           item->putAndInsertString(PrivateTag(block, kEntityOptions, EVR_LO), value.c_str()).good();
}

// Right-handed rotation of `point` by `angle` about the line through `centre` along `axis`.
zolib::Point3 RotateAbout(const zolib::Point3& point, const zolib::Point3& centre, const zolib::Point3& axis,
                          double angle)
{
    const double length = axis.Length();
    // Written as a negation so that a NaN length is caught as well; the point then stays where it
    // is.
    if (!(length > 0.0))
        return point;
    const zolib::Point3 k = axis / length;
    const zolib::Point3 v = point - centre;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Rodrigues' rotation formula. With k = (0, 0, 1), v = (1, 0, 0) and a quarter turn, the first
    // and last terms vanish and the cross product gives (0, 1, 0). The part of v along the axis is
    // unchanged by any angle.
    const zolib::Point3 turned = v * c + zolib::Point3::Cross(k, v) * s + k * (zolib::Point3::Dot(k, v) * (1.0 - c));
    return centre + turned;
}

// Joins the coordinates of all points into one multi-valued DICOM string: (1, 0, 0) and (0, 0, 1)
// give "1\0\0\0\0\1".
std::string PrintedPoints(std::initializer_list<zolib::Point3> points)
{
    std::string text;
    char value[40];
    for (const zolib::Point3& point : points) {
        for (const double coordinate : {point.x, point.y, point.z}) {
            std::snprintf(value, sizeof value, "%.15g", coordinate);
            if (!text.empty())
                text += '\\';
            text += value;
        }
    }
    return text;
}

}

// The search stays on the item's own level, so an element of the same tag inside a nested sequence
// is kept. A tag that is not there is no error.
void RemoveElement(DcmItem& item, const DcmTagKey& tag)
{
    (void)item.findAndDeleteElement(tag, OFFalse, OFFalse);
}

void ChooseInitialCharacterSet(const ProjectionSeriesInfo& info, DcmItem& dataset, SeriesInfoConverter& converter)
{
    // Fixed: a text the repertoire cannot hold is reported, never made to widen it.
    if (const std::optional<std::string> own = ReadCharacterSet(dataset))
        converter.SetCharacterSet(own->c_str(), true);
    else if (std::string recorded; info.specificCharacterSet.Get(recorded))
        converter.SetCharacterSet(recorded.c_str(), true);
    else
        converter.SetCharacterSet(kDefaultCharacterSet, true);
}

bool WriteSeriesInfoElements(const ProjectionSeriesInfo& info, DcmItem& dataset, SeriesInfoConverter& converter,
                             SeriesInfoPass pass)
{
    for (const SeriesInfoElement& row : SeriesInfoTable()) {
        if (!WriteRow(row, info, dataset, converter, pass))
            return false;
    }
    // A strict pass that stopped above never gets here, so the element still has its earlier
    // content when ApplySeriesInfo re-encodes the data set.
    WriteCharacterSet(dataset, converter.GetSpecificCharacterSet());
    return true;
}

void ConvertDataSetCharacterSet(DcmItem& dataset, const char* characterSet)
{
    const std::optional<std::string> old = ReadCharacterSet(dataset);
    // A missing element compares as an empty string, so asking for an empty character set does
    // nothing then.
    if (old.value_or("") == characterSet)
        return;
    // The decoder works from the copy in old, which must outlive the overwriting of the element
    // below.
    dcmcs::ConvertIRToUTF16x<wchar_t> decoder(old ? old->c_str() : nullptr);
    SeriesInfoConverter encoder;
    encoder.SetCharacterSet(characterSet, true);
    // Replaced before the walk starts, so that no element is inserted or removed while nextObject
    // is moving through the data set.
    WriteCharacterSet(dataset, encoder.GetSpecificCharacterSet());
    DcmStack stack;
    // The walk goes depth first into sequences. Their items and the sequences themselves turn up
    // too and are passed over by the isLeaf test.
    while (dataset.nextObject(stack, OFTrue).good()) {
        DcmObject* object = stack.top();
        if (object == nullptr || !object->isLeaf() || !IsConvertedVr(object->ident()))
            continue;
        auto* element = static_cast<DcmElement*>(object);
        char* value = nullptr;
        if (element->getString(value).bad() || value == nullptr || *value == '\0')
            continue;
        const int vr = element->ident();
        // Goes through UTF-16 text, and the result is copied into a string before putString
        // replaces the storage that value points to.
        const std::string converted = encoder.Convert(decoder.Convert(value, vr), vr);
        (void)element->putString(converted.c_str());
    }
}

bool ApplySeriesInfo(const ProjectionSeriesInfo& info, DcmItem& dataset)
{
    SeriesInfoConverter converter;
    ChooseInitialCharacterSet(info, dataset, converter);
    if (WriteSeriesInfoElements(info, dataset, converter, SeriesInfoPass::Strict))
        return true;
    // This step serves the texts the table does not cover. Rows written by the broken-off strict
    // pass need no care, since the lenient pass writes or removes every one of them again from the
    // record.
    ConvertDataSetCharacterSet(dataset, kUnicodeCharacterSet);
    converter.SetCharacterSet(kUnicodeCharacterSet, true);
    (void)WriteSeriesInfoElements(info, dataset, converter, SeriesInfoPass::Lenient);
    return true;
}

void WriteFixedAttributes(DcmItem& dataset, const CMIPInfo& mip)
{
    (void)dataset.putAndInsertString(DCM_SOPClassUID, kProjectionSopClassUid);
    try {
        (void)dataset.putAndInsertString(DCM_SOPInstanceUID, Global_C::GenerateUid(kInstanceUidRoot).c_str());
    } catch (const std::exception&) {
        // Without a source of random numbers the object has no instance UID and is not stored.
    }
    (void)dataset.putAndInsertString(DCM_ConversionType, "SYN");
    CVersion version;
    (void)version.Load();
    (void)dataset.putAndInsertString(DCM_SecondaryCaptureDeviceManufacturer,
                                     WideToAsciiString(version.GetCompanyName()).c_str());
    (void)dataset.putAndInsertString(DCM_SecondaryCaptureDeviceManufacturerModelName,
                                     WideToAsciiString(version.GetProductName()).c_str());
    (void)dataset.putAndInsertString(DCM_SecondaryCaptureDeviceSoftwareVersions,
                                     WideToAsciiString(version.GetProductVersion()).c_str());
    (void)dataset.putAndInsertString(DCM_InstanceNumber, "1");
    (void)dataset.putAndInsertString(DCM_BurnedInAnnotation, "NO");
    (void)dataset.putAndInsertString(DCM_WindowCenter, Printed("%f", mip.windowCentre).c_str());
    (void)dataset.putAndInsertString(DCM_WindowWidth, Printed("%f", mip.windowWidth).c_str());
    (void)dataset.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    PutUnsigned(dataset, DCM_SamplesPerPixel, 1);
    PutUnsigned(dataset, DCM_SmallestImagePixelValue, mip.smallestStoredValue);
    PutUnsigned(dataset, DCM_LargestImagePixelValue, mip.largestStoredValue);
    // Two bytes give 16 bits allocated and stored with high bit 15, one byte gives 8, 8 and 7. Any
    // other size leaves the three attributes out.
    if (mip.bytesPerSample == 1 || mip.bytesPerSample == 2) {
        const auto bits = static_cast<std::uint16_t>(8 * mip.bytesPerSample);
        PutUnsigned(dataset, DCM_BitsAllocated, bits);
        PutUnsigned(dataset, DCM_BitsStored, bits);
        PutUnsigned(dataset, DCM_HighBit, static_cast<std::uint16_t>(bits - 1));
    }
    // Zero marks the samples as unsigned, in line with the unsigned smallest and largest values
    // above.
    PutUnsigned(dataset, DCM_PixelRepresentation, 0);
    PutUnsigned(dataset, DCM_Columns, static_cast<std::uint16_t>(mip.outputWidth & 0xFFFF));
    // Each source slice becomes one row of the projection, so a stack of 300 slices gives frames
    // 300 rows high.
    PutUnsigned(dataset, DCM_Rows, static_cast<std::uint16_t>(mip.sliceCount & 0xFFFF));
    (void)dataset.putAndInsertString(DCM_NumberOfFrames, std::to_string(mip.frameCount).c_str());
    // DICOM puts the distance between rows first, which here is the slice spacing. Slices 3 mm
    // apart and output pixels of 1.5 mm give "3.000000\1.500000".
    const std::string spacing = Printed("%f", mip.sliceSpacing) + "\\" + Printed("%f", mip.outputPixelSize);
    (void)dataset.putAndInsertString(DCM_PixelSpacing, spacing.c_str());
    if (mip.huMark != nullptr)
        (void)dataset.putAndInsertString(DCM_RescaleType, mip.huMark);
    (void)dataset.putAndInsertString(DCM_RescaleSlope, Printed("%f", mip.rescaleSlope).c_str());
    (void)dataset.putAndInsertString(DCM_RescaleIntercept, Printed("%f", mip.rescaleIntercept).c_str());
    if (!mip.units.empty())
        (void)dataset.putAndInsertString(DCM_Units, mip.units.c_str());
    // DICOM counts frames from 1, so this names the first one.
    PutUnsigned(dataset, DCM_RepresentativeFrameNumber, 1);
    PutUnsigned(dataset, DCM_PreferredPlaybackSequencing, kPlaybackLooping);
    (void)dataset.putAndInsertString(DCM_FrameTime, Printed("%f", kFrameTimeMs).c_str());
}

bool WriteProjectionParameters(DcmItem& dataset, const CMIPInfo& mip)
{
    DcmTagKey block;
    if (!PrivateTags::FindOwnInItem(dataset, block))
        return false;
    auto* sequence = new DcmSequenceOfItems(PrivateTag(block, kEntitiesSequence, EVR_SQ));
    // Once inserted, the sequence belongs to the data set. A failure further down therefore leaves
    // a partly filled sequence behind, and BuildProjectionDataSet throws the whole data set away
    // in that case.
    if (dataset.insert(sequence, OFTrue).bad()) {
        delete sequence;
        return false;
    }
    if (!AppendParameter(*sequence, "MIP MODE", std::to_string(mip.mode)) ||
        !AppendParameter(*sequence, "MIP VERSION", std::to_string(kParameterVersion)))
        return false;
    // Records only that a region limited the projection, not which one.
    if (mip.roiStructure && !AppendParameter(*sequence, "MIP ROI", "any roi"))
        return false;
    // A factor of exactly zero stands for no factor, and no item is written.
    if (mip.suvFactor != 0.0 && !AppendParameter(*sequence, "SUV SCALE FACTOR", PrintedSuvFactor(mip.suvFactor)))
        return false;
    return true;
}

bool WriteSourceReferences(DcmItem& dataset, const CMIPInfo& mip, const std::string& sourceSeriesUid)
{
    if (mip.sourceImageKeys.empty())
        return false;
    auto* seriesSequence = new DcmSequenceOfItems(DCM_ReferencedSeriesSequence);
    // Existing elements are not replaced here, so a second call on the same data set fails and
    // returns false.
    if (dataset.insert(seriesSequence, OFFalse).bad()) {
        delete seriesSequence;
        return false;
    }
    auto* series = new DcmItem;
    if (seriesSequence->append(series).bad()) {
        delete series;
        return false;
    }
    if (series->putAndInsertString(DCM_SeriesInstanceUID, sourceSeriesUid.c_str()).bad())
        return false;
    auto* images = new DcmSequenceOfItems(DCM_ReferencedImageSequence);
    if (series->insert(images, OFFalse).bad()) {
        delete images;
        return false;
    }
    const auto& keys = mip.sourceImageKeys;
    // The header has no increment because the body moves the iterator itself, past one key or past
    // a whole run of frames.
    for (auto entry = keys.begin(); entry != keys.end();) {
        auto* image = new DcmItem;
        if (images->append(image).bad()) {
            delete image;
            return false;
        }
        (void)image->putAndInsertString(DCM_ReferencedSOPInstanceUID, entry->sopInstanceUid.c_str());
        (void)image->putAndInsertString(DCM_ReferencedSOPClassUID, entry->sopClassUid.c_str());
        // A frame of -1 refers to the whole object, so the item gets no frame numbers.
        if (entry->frame == -1) {
            ++entry;
            continue;
        }
        // The keys are ordered, so the frames of one instance follow each other.
        std::string frames = std::to_string(entry->frame);
        // Refers to the first key of the run and stays valid while the iterator moves on, as the
        // container is not changed.
        const std::string& instance = entry->sopInstanceUid;
        // Gathers a run of keys into one item: frames 1 and 2 of instance A, followed by B with
        // frame -1, give an item for A with "1\2" and an item for B without frame numbers.
        for (++entry; entry != keys.end() && entry->sopInstanceUid == instance; ++entry)
            frames += "\\" + std::to_string(entry->frame);
        (void)image->putAndInsertString(DCM_ReferencedFrameNumber, frames.c_str());
    }
    return true;
}

void WriteFramePlanes(DcmItem& dataset, const CMIPInfo& mip)
{
    const std::int32_t frames = mip.frameCount;
    // The test for a positive count also protects the division for the step below.
    if (!mip.geometryValid || frames <= 0)
        return;
    const zolib::Point3& centre = mip.rotationCentre;
    const zolib::Point3& axis = mip.rotationAxis;
    // One full turn shared out over the frames, in the negative sense about the axis: four frames
    // stand at 0, -90, -180 and -270 degrees.
    const double step = -6.283185307179586 / frames;
    double angle = 0.0;
    // The angle advances in the loop header, so a frame left out by continue does not shift the
    // angles of those after it.
    for (std::int32_t k = 0; k < frames; ++k, angle += step) {
        const zolib::Point3 position = RotateAbout(mip.startPoint, centre, axis, angle);
        // The start point may lie off the centre along the axis (on the first slice, while the
        // rotation runs about the middle of the slabs): the rows point at the axis across it.
        zolib::Point3 row = centre - position;
        // Takes away the part along the axis, which is correct only for an axis of unit length.
        // With axis (0, 0, 1), a row of (-100, 0, 30) becomes (-100, 0, 0).
        row = row - axis * zolib::Point3::Dot(row, axis);
        const double length = row.Length();
        // A start point on the axis leaves almost nothing to point with, and dividing by that
        // length would blow up rounding noise into a direction.
        if (length > kShortestDirection)
            row = row / length;
        ImagePlaneGeometry plane;
        // The axis serves as the column direction, because the rows of a frame follow one another
        // along the slices.
        if (!plane.SetFromPositionAndOrientation(mip.outputWidth, mip.sliceCount, mip.outputPixelSize, mip.sliceSpacing,
                                                 position, row, axis))
            continue;
        DcmItem* frame = nullptr;
        // Item number -2 tells DCMTK to append a new item, creating the sequence if needed.
        if (dataset.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, -2).bad() || frame == nullptr)
            continue;
        // Planes leave the program in DICOM's patient coordinates.
        DcmItem* item = nullptr;
        if (frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, item, -2).good() && item != nullptr)
            (void)item->putAndInsertString(DCM_ImagePositionPatient,
                                           PrintedPoints({ProgramToDicomPatient(position)}).c_str());
        // Cleared so that the test below cannot pass on the pointer left from the position item.
        item = nullptr;
        if (frame->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, item, -2).good() && item != nullptr)
            (void)item->putAndInsertString(
                DCM_ImageOrientationPatient,
                PrintedPoints({ProgramToDicomPatient(row), ProgramToDicomPatient(axis)}).c_str());
    }
}

std::unique_ptr<DcmDataset> BuildProjectionDataSet(const ProjectionSeriesInfo& info, const CMIPInfo& mip,
                                                   const std::string& sourceSeriesUid)
{
    auto dataset = std::make_unique<DcmDataset>();
    (void)ApplySeriesInfo(info, *dataset);
    WriteFixedAttributes(*dataset, mip);
    // Checked first so that no work goes into parameters without sources. Returning null frees the
    // partly filled data set.
    if (mip.sourceImageKeys.empty() || !WriteProjectionParameters(*dataset, mip) ||
        !WriteSourceReferences(*dataset, mip, sourceSeriesUid))
        return nullptr;
    // Planes are optional: without valid geometry the data set is still returned, just without
    // per-frame items.
    WriteFramePlanes(*dataset, mip);
    return dataset;
}
