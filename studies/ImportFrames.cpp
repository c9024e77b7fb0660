// Multi-frame objects at import: whether frames become images of their own, the functional
// groups of a frame, the numbers that identify it, its plane keys and plane, and the marks the
// series placement and the views rely on (localizer, biplane, the program's own captures).
#include "studies/ImportReaderParts.h"
#include "studies/ImportReaders.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "studies/CDICOMServices.h"
#include "studies/DatasetValues.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcvrat.h>

#include <cmath>
#include <cstdio>
#include <cwctype>

namespace ImportReaders {
namespace {

const DcmTagKey kSharedGroups(0x5200, 0x9229);
const DcmTagKey kPerFrameGroups(0x5200, 0x9230);
const DcmTagKey kFrameContent(0x0020, 0x9111);
const DcmTagKey kPlanePosition(0x0020, 0x9113);
const DcmTagKey kPlaneOrientation(0x0020, 0x9116);
const DcmTagKey kPatientOrientationInFrame(0x0020, 0x9450);
const DcmTagKey kDetectorInformation(0x0054, 0x0022);

// The index counts from zero, so 2 is the third value; an absent one reads as an empty string.
std::string ThirdImageTypeValue(const DcmItem* data)
{
    return DatasetValues::ReadTextValue(data, DCM_ImageType, 2).value_or("");
}

// Reads one value of an attribute that holds tags, or nothing when the attribute or that value is
// missing. Callers use the empty result as the end of the list.
std::optional<DcmTagKey> ReadTagValue(const DcmItem* item, const DcmTagKey& tag, unsigned long index)
{
    DcmElement* element = nullptr;
    // OFFalse keeps the search out of nested sequences, so a tag found deeper down is not taken
    // for the item's own.
    if (item == nullptr || const_cast<DcmItem*>(item)->findAndGetElement(tag, element, OFFalse).bad())
        return std::nullopt;
    if (auto* attribute = dynamic_cast<DcmAttributeTag*>(element)) {
        DcmTagKey value;
        if (attribute->getTagVal(value, index).good())
            return value;
        return std::nullopt;
    }
    // An implicit data set without a dictionary entry: two 16-bit words.
    Uint16 group = 0;
    Uint16 elementNumber = 0;
    // Each tag takes two words, group first: index 1 reads words 2 and 3.
    if (element->getUint16(group, 2 * index).good() && element->getUint16(elementNumber, 2 * index + 1).good())
        return DcmTagKey(group, elementNumber);
    return std::nullopt;
}

// Gives the position, counted from zero, of the stack ID among the dimensions, or -1. The
// dimension index values of a frame follow the same order, so the result also indexes them.
std::int32_t FindStackDimension(const DcmItem* data)
{
    const unsigned long count = DatasetValues::ItemCount(data, DCM_DimensionIndexSequence);
    for (unsigned long index = 0; index < count; ++index) {
        const DcmItem* item = DatasetValues::Item(data, DCM_DimensionIndexSequence, index);
        const auto group = ReadTagValue(item, DCM_FunctionalGroupPointer, 0);
        const auto pointer = ReadTagValue(item, DCM_DimensionIndexPointer, 0);
        // Both pointers must match: the stack ID counts only as part of the frame content group.
        if (group && pointer && *group == kFrameContent && *pointer == DCM_StackID)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

// Follows each tag listed in the frame increment pointer and copies that attribute's values, one
// per frame. Both loops end at the first value that cannot be read, and an attribute without
// values still leaves an empty vector.
void ReadNmVectors(const DcmItem* data, FrameSplit& split)
{
    for (unsigned long index = 0;; ++index) {
        const auto tag = ReadTagValue(data, DCM_FrameIncrementPointer, index);
        if (!tag)
            break;
        FrameSplit::NmVector vector;
        // Group in the high 16 bits, element in the low: (0054,0010) becomes 0x00540010.
        vector.tag = (std::uint32_t{tag->getGroup()} << 16) | tag->getElement();
        for (unsigned long value = 0;; ++value) {
            const auto number = DatasetValues::ReadNumber(data, *tag, value);
            if (!number)
                break;
            vector.values.push_back(static_cast<std::uint16_t>(static_cast<std::int64_t>(*number)));
        }
        split.nmVectors.push_back(std::move(vector));
    }
}

// Builds a key such as "Oa|Pb" from lettered pieces in the order given. An absent value is left
// out, while one that is present but empty still adds its letter.
std::string JoinPieces(const std::vector<std::pair<char, std::optional<std::string>>>& pieces)
{
    std::string key;
    for (const auto& [letter, value] : pieces) {
        if (!value)
            continue;
        if (!key.empty())
            key += '|';
        key += letter;
        key += *value;
    }
    return key;
}

// Looks for the letter only at the start of the key or right after a bar, so the same letter
// inside a value is not mistaken for a piece.
bool HasPiece(const std::string& key, char letter)
{
    return (!key.empty() && key[0] == letter) || key.find(std::string{'|', letter}) != std::string::npos;
}

// The key with its "P" piece replaced by `value`.
std::string ReplacePiece(const std::string& key, const std::string& value)
{
    std::string rest = key;
    std::size_t start = std::string::npos;
    if (!rest.empty() && rest[0] == 'P')
        start = 0;
    else if (const auto found = rest.find("|P"); found != std::string::npos)
        start = found;
    if (start != std::string::npos) {
        const auto end = rest.find('|', start + 1);
        // A leading piece goes with the bar behind it, a later one with the bar before it. "P1|S5"
        // leaves "S5" and "L3|P1|S5" leaves "L3|S5"; the new piece is then appended, giving
        // "L3|S5|P" plus the value.
        rest.erase(start, end == std::string::npos ? std::string::npos : end - start + (start == 0 ? 1 : 0));
    }
    if (!rest.empty() && rest[0] != '|')
        return rest + "|P" + value;
    return rest + "P" + value;
}

// Sets the numbers that order and identify the frame. Later steps overrule earlier ones, so their
// order matters: NM vectors replace dimension values set before, and the stack position is filled
// in only when the frame content gave none.
void ReadFrameNumbers(ImageReadContext& context)
{
    const ImportObjectValues& values = context.values;
    auto& image = context.image;
    const std::int32_t frameIndex = context.frameIndex;
    const std::int32_t offset = values.concatenationFrameOffset;

    std::int32_t instanceNumber = DatasetValues::ReadInteger(values.data, DCM_InstanceNumber).value_or(-1);
    // The instance number in the data set belongs to the whole object, so NM frames are numbered
    // from 1 by their place in it.
    if (context.split.nm)
        instanceNumber = frameIndex + 1;
    image.SetInstanceNumber(instanceNumber);

    const DcmItem* content = DatasetValues::Item(context.groups.perFrame, kFrameContent);
    image.SetFrameAcquisitionNumber(DatasetValues::ReadInteger(content, DCM_FrameAcquisitionNumber).value_or(-1));
    image.SetInStackPositionNumber(DatasetValues::ReadInteger(content, DCM_InStackPositionNumber).value_or(-1));
    image.SetTemporalPositionIndex(DatasetValues::ReadInteger(content, DCM_TemporalPositionIndex).value_or(-1));
    image.SetStackId(values.text.Read(content, DCM_StackID).value_or(L""));

    bool hasValues = false;
    if (content != nullptr && values.numberOfFrames > 1) {
        std::vector<std::int32_t> indices;
        for (const double value : DatasetValues::ReadNumbers(content, DCM_DimensionIndexValues))
            indices.push_back(static_cast<std::int32_t>(value));
        if (!indices.empty()) {
            // The stack's own index goes last; an index beyond the values keeps their order.
            const std::int32_t stack = context.split.stackDimension;
            // With the stack at index 0, the values 2, 5, 7 become 5, 7, 2. A stack dimension of
            // -1, meaning none was found, also leaves the order alone.
            if (stack >= 0 && stack < static_cast<std::int32_t>(indices.size())) {
                const std::int32_t stackValue = indices[static_cast<std::size_t>(stack)];
                indices.erase(indices.begin() + stack);
                indices.push_back(stackValue);
            }
            image.SetDimensionIndexValues(indices);
            hasValues = true;
        }
    }
    // Without any declared dimensions the frame's place serves as its single index. The offset
    // continues the count across the parts of a concatenation: frame 4 at offset 100 gets 104.
    if (!hasValues && context.split.split && !context.split.hasDimensionIndexSequence)
        image.SetDimensionIndexValues({frameIndex + offset});

    if (context.split.nm) {
        std::vector<std::int32_t> nmValues;
        for (const auto& vector : context.split.nmVectors) {
            // Each vector long enough for this frame gives one value. Vectors 1, 1, 2, 2 and 1, 2,
            // 1, 2 give frame index 2 the values 2, 1.
            if (frameIndex < static_cast<std::int32_t>(vector.values.size()))
                nmValues.push_back(vector.values[static_cast<std::size_t>(frameIndex)]);
        }
        if (!nmValues.empty())
            image.SetDimensionIndexValues(nmValues);
    }

    if (context.split.split) {
        if (image.GetInStackPositionNumber() == -1)
            image.SetInStackPositionNumber(frameIndex + offset + 1);
        // The image key counts frames with the concatenation offset, whereas the SOP instance key
        // counts them within the stored object. Frame 4 at offset 100 is 104 in the first and 4 in
        // the second. An object that is not split has -1 in both.
        image.SetInstanceKey({values.imageKeyUid, frameIndex + offset, values.imageKeyKind});
        image.SetSopInstanceKey({values.sopInstanceUid, frameIndex, 1});
    } else {
        image.SetInstanceKey({values.imageKeyUid, -1, values.imageKeyKind});
        image.SetSopInstanceKey({values.sopInstanceUid, -1, 1});
    }
}

zolib::Point3 Cross(const zolib::Point3& a, const zolib::Point3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Collects orientation and position as lettered text keys and has them parsed into the image's
// plane. The detector's values step in when the usual attributes are absent, and NM frames then
// get a position computed for each frame.
void ReadPlane(ImageReadContext& context)
{
    const ImportObjectValues& values = context.values;
    auto& image = context.image;
    const DcmItem* data = values.data;

    std::string orientationKey = JoinPieces({
        {'I', DatasetValues::ReadText(data, DCM_RETIRED_ImageOrientation)},
        {'O', DatasetValues::ReadText(context.GroupOrDataset(kPatientOrientationInFrame), DCM_PatientOrientation)},
        {'P', DatasetValues::ReadText(context.GroupOrDataset(kPlaneOrientation), DCM_ImageOrientationPatient)},
    });
    const auto sliceLocation = DatasetValues::ReadText(data, DCM_SliceLocation);
    std::string positionKey = JoinPieces({
        {'I', DatasetValues::ReadText(data, DCM_RETIRED_ImagePosition)},
        {'L', DatasetValues::ReadText(data, DCM_RETIRED_Location)},
        {'P', DatasetValues::ReadText(context.GroupOrDataset(kPlanePosition), DCM_ImagePositionPatient)},
        {'S', sliceLocation},
    });
    if (sliceLocation && !sliceLocation->empty())
        image.SetSliceLocation(DatasetValues::ReadNumber(data, DCM_SliceLocation));

    bool fromDetector = false;
    // The detector is consulted only when neither key has a "P" piece and there is exactly one
    // detector item, as several would leave it open which one applies. An attribute that is
    // present but empty counts as a piece and keeps the detector out.
    if (!HasPiece(orientationKey, 'P') && !HasPiece(positionKey, 'P') &&
        DatasetValues::ItemCount(data, kDetectorInformation) == 1) {
        const DcmItem* detector = DatasetValues::Item(data, kDetectorInformation);
        const auto orientation = DatasetValues::ReadText(detector, DCM_ImageOrientationPatient);
        const auto position = DatasetValues::ReadText(detector, DCM_ImagePositionPatient);
        if (orientation) {
            image.SetOrientationFromDetector(*orientation);
            // No "P" piece exists at this point, so appending one cannot create a second.
            orientationKey += (orientationKey.empty() ? "P" : "|P") + *orientation;
        }
        if (position) {
            image.SetPositionFromDetector(*position);
            positionKey += (positionKey.empty() ? "P" : "|P") + *position;
        }
        // Both values must have text, because the frame positions below are computed from the two
        // together.
        fromDetector = orientation && position && !orientation->empty() && !position->empty();
    }

    // This result stands when the conditions for moving the frame along the normal are not met.
    CDICOMServices::ParseImagePlane(image, orientationKey, positionKey);

    // NM frames of a detector lie one slice spacing apart along the plane's normal.
    double spacing = 0;
    // A negative spacing is accepted and moves the frames against the normal; zero would put them
    // all in one place.
    if (context.split.nm && fromDetector && image.GetSpacingBetweenSlices(spacing) && spacing != 0) {
        const DcmItem* detector = DatasetValues::Item(data, kDetectorInformation);
        const auto direction = DatasetValues::ReadNumbers(detector, DCM_ImageOrientationPatient);
        const auto position = DatasetValues::ReadNumbers(detector, DCM_ImagePositionPatient);
        if (direction.size() >= 6 && position.size() >= 3) {
            const zolib::Point3 row(direction[0], direction[1], direction[2]);
            const zolib::Point3 column(direction[3], direction[4], direction[5]);
            zolib::Point3 normal = Cross(row, column);
            const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
            // Parallel or zero direction vectors have no normal, and dividing by their length
            // would fail; the plane parsed above is then kept.
            if (length > 0) {
                normal = normal * (1.0 / length);
                // For row 1,0,0 and column 0,1,0 the normal is 0,0,1. With position 0,0,10 and
                // spacing 4, frame index 3 lands at 0,0,22, while frame index 0 stays at the
                // detector's own position.
                const zolib::Point3 origin =
                    zolib::Point3(position[0], position[1], position[2]) + normal * (spacing * context.frameIndex);
                char text[200];
                std::snprintf(text, sizeof text, "%.15g\\%.15g\\%.15g", origin.x, origin.y, origin.z);
                positionKey = ReplacePiece(positionKey, text);
                std::snprintf(text, sizeof text, "%.15g\\%.15g\\%.15g\\%.15g\\%.15g\\%.15g", row.x, row.y, row.z,
                              column.x, column.y, column.z);
                orientationKey = ReplacePiece(orientationKey, text);
                // The plane is parsed a second time because the first result put each frame at the
                // detector's single position.
                CDICOMServices::ParseImagePlane(image, orientationKey, positionKey);
            }
        }
    }
}

// Marks the plane, 1 for A and 2 for B, and stores the UID of the referenced image. Images whose
// third image type value is anything else are left untouched.
void ReadBiplane(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    const std::string third = ThirdImageTypeValue(data);
    if (third != "BIPLANE A" && third != "BIPLANE B")
        return;
    context.image.SetBiplanePlane(third == "BIPLANE A" ? 1 : 2);
    const unsigned long count = DatasetValues::ItemCount(data, DCM_ReferencedImageSequence);
    const DcmItem* chosen = nullptr;
    for (unsigned long index = 0; index < count && chosen == nullptr; ++index) {
        const DcmItem* item = DatasetValues::Item(data, DCM_ReferencedImageSequence, index);
        const DcmItem* purpose = DatasetValues::Item(item, DCM_PurposeOfReferenceCodeSequence);
        // The purpose code counts only together with its coding scheme, as the same code value may
        // mean something else in another scheme.
        if (DatasetValues::ReadTextValue(purpose, DCM_CodingSchemeDesignator).value_or("") == "DCM" &&
            DatasetValues::ReadTextValue(purpose, DCM_CodeValue).value_or("") == "121314")
            chosen = item;
    }
    // When no item carries that purpose, the first referenced image is taken; without one the
    // plane is marked but no reference is set.
    if (chosen == nullptr)
        chosen = DatasetValues::Item(data, DCM_ReferencedImageSequence);
    if (chosen != nullptr)
        context.image.SetBiplaneReference(DatasetValues::ReadTextValue(chosen, DCM_ReferencedSOPInstanceUID).value_or(""));
}

}

// Decides once per object whether its frames become images of their own. The dimension facts are
// filled in before any return, because ReadFrameNumbers looks at the stack dimension even for
// objects that are not split.
FrameSplit DecideFrameSplit(const ImportObjectValues& values)
{
    FrameSplit split;
    const DcmItem* data = values.data;
    split.stackDimension = FindStackDimension(data);
    split.hasDimensionIndexSequence = DatasetValues::Has(data, DCM_DimensionIndexSequence);
    // Video frames are one stream and never split.
    if (values.encodingKind == 4 || values.encodingKind == 6)
        return split;
    const std::string& sopClass = values.sopClassUid;
    const std::string third = ThirdImageTypeValue(data);
    // Enhanced classes split whatever their number of frames, so one with a single frame also gets
    // frame-based keys.
    if (odm::IsEnhancedSOPClass(sopClass)) {
        split.split = true;
    } else if (values.numberOfFrames > 1 && sopClass == "1.2.840.10008.5.1.4.1.1.20" &&
               (third == "TOMO" || third == "GATED TOMO" || third == "RECON TOMO" || third == "RECON GATED TOMO" ||
                third == "DYNAMIC")) {
        split.split = true;
        split.nm = true;
        ReadNmVectors(data, split);
    } else if ((sopClass == "1.2.840.10008.5.1.4.1.1.7.2" || sopClass == "1.2.840.10008.5.1.4.1.1.7.3" ||
                sopClass == "1.2.840.10008.5.1.4.1.1.7.1" || sopClass == "1.2.840.10008.5.1.4.1.1.7.4") &&
               third == "VOLUME" && DatasetValues::Has(data, kSharedGroups) &&
               DatasetValues::Has(data, kPerFrameGroups)) {
        // These classes split only when the object calls itself a volume and carries both
        // functional group sequences, from which the plane of each frame can be read.
        split.split = true;
    }
    return split;
}

// Pairs the groups shared by the frames with those of one frame. A negative index, or one beyond
// the per-frame items, leaves perFrame as it was constructed.
FrameGroups PickFrameGroups(const ImportObjectValues& values, std::int32_t frameIndex)
{
    FrameGroups groups;
    groups.shared = DatasetValues::Item(values.data, kSharedGroups);
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    if (frameIndex >= 0 && static_cast<unsigned long>(frameIndex) < DatasetValues::ItemCount(values.data, kPerFrameGroups))
        groups.perFrame = DatasetValues::Item(values.data, kPerFrameGroups, static_cast<unsigned long>(frameIndex));
    return groups;
}

// Recognises a capture by its SOP class and by a manufacturer text that begins with the word
// below, in any letter case; whatever follows the word is ignored.
bool IsOwnScreenCapture(const ImportObjectValues& values)
{
    if (values.sopClassUid != "1.2.840.10008.5.1.4.1.1.7")
        return false;
    const std::string manufacturer = DatasetValues::ReadText(values.data, DCM_SecondaryCaptureDeviceManufacturer).value_or("");
    static constexpr char kWord[] = "Morvask";
    // sizeof includes the terminating zero, hence the minus one. Shorter texts are rejected here,
    // so the loop cannot read past their end.
    if (manufacturer.size() < sizeof kWord - 1)
        return false;
    for (std::size_t i = 0; i + 1 < sizeof kWord; ++i) {
        // Going through unsigned char keeps letters above 127 from becoming negative before they
        // are widened.
        if (std::towlower(static_cast<unsigned char>(manufacturer[i])) != std::towlower(static_cast<unsigned char>(kWord[i])))
            return false;
    }
    return true;
}

void ReadFramesAndPlane(ImageReadContext& context)
{
    ReadFrameNumbers(context);
    ReadPlane(context);
    // The flag is cleared first, so that the update from the series description starts from a
    // known state.
    context.image.SetLocalizer(false);
    context.image.UpdateLocalizerFlag(context.provisional.GetSeriesDescription());
    ReadBiplane(context);
}

}
