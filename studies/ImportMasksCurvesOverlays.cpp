// The attributes an imported image turns into objects of its own: the masks of digital
// subtraction (with the vendor groups that only such images carry), the retired curves and the
// overlay planes.
#include "studies/ImportReaderParts.h"

#include "dicom/PrivateTags.h"
#include "imagedata/IntensityCurve.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/Curve_C.h"
#include "objectmodel/OverlayPlane.h"
#include "objectmodel/Slice_C.h"
#include "settings/BehaviourSettings.h"
#include "studies/DatasetValues.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <algorithm>

namespace ImportReaders {
namespace {

using ImageData::WindowLevelPreset;

// The cast cuts fractions towards zero, so "3\7.9" gives 3 and 7. The order of the file is kept,
// which the frame ranges and the overlay origin depend on.
std::vector<std::int32_t> ReadIntegers(const DcmItem* item, const DcmTagKey& tag)
{
    std::vector<std::int32_t> values;
    for (const double value : DatasetValues::ReadNumbers(item, tag))
        values.push_back(static_cast<std::int32_t>(value));
    return values;
}

// Holds what one item of the mask sequence says. ReadSubtractionMasks fills it once and AddMask
// then copies it into one mask per contrast frame.
struct MaskItem {
    std::string operation;
    std::vector<std::int32_t> maskFrames;
    // X moves along the columns and Y along the rows, the reverse of the order in the file.
    double shiftX = 0;
    double shiftY = 0;
    // The same default that is used when an item has no TID Offset.
    std::int32_t tidOffset = 1;
    std::vector<std::int32_t> averaging;
    std::string viewingMode;
};

// Builds one mask for one contrast frame and hands its ownership to the group. Callers filter out
// the mask frames beforehand.
void AddMask(ImageData::SubtractionMasksGroup& group, const MaskItem& item, std::int32_t contrastFrame)
{
    auto mask = std::make_unique<ImageData::SubtractionMask>();
    mask->SetOperation(item.operation);
    mask->SetLiveFrame(contrastFrame);
    // An empty list is not passed on, so the new mask keeps what its constructor gave it;
    // averaging below is treated the same way.
    if (!item.maskFrames.empty())
        mask->SetMaskFrames(item.maskFrames);
    mask->SetColumnShift(item.shiftX);
    mask->SetRowShift(item.shiftY);
    mask->SetTidOffset(item.tidOffset);
    if (!item.averaging.empty())
        mask->SetAveragingFrames(item.averaging);
    mask->SetViewingMode(item.viewingMode);
    group.AddMask(std::move(mask));
}

// Keeps a frame that serves as mask from being subtracted from itself: with mask frames 1 and 2,
// the contrast frames start at 3.
bool IsMaskFrame(const MaskItem& item, std::int32_t frame)
{
    return std::find(item.maskFrames.begin(), item.maskFrames.end(), frame) != item.maskFrames.end();
}

// A processing curve of a GE DL element: x0, x1, y0, y1 and a step count m, then m samples.
// A range that ends before it starts, no steps or a negative bound give none.
std::unique_ptr<ImageData::IntensityCurve> ReadProcessingCurve(const DcmItem* data, const DcmTagKey& tag)
{
    DcmElement* element = nullptr;
    // The order of the tests matters: element is valid only after a successful search, so getVR
    // comes second. Elements held under another VR than DS are refused. OFFalse limits the search
    // to the top level, and the element stays owned by the data set.
    if (const_cast<DcmItem*>(data)->findAndGetElement(tag, element, OFFalse).bad() || element->getVR() != EVR_DS)
        return nullptr;
    const std::vector<double> values = DatasetValues::ReadNumbers(data, tag);
    if (values.size() < 5)
        return nullptr;
    const auto truncated = [&](std::size_t i) { return static_cast<std::int64_t>(values[i]); };
    const std::int64_t x0 = truncated(0);
    const std::int64_t x1 = truncated(1);
    const std::int64_t y0 = truncated(2);
    const std::int64_t y1 = truncated(3);
    const std::int64_t steps = truncated(4);
    // The checks come before the casts below: Init takes 32-bit unsigned bounds, and a negative or
    // larger number would wrap into a different range.
    if (x0 < 0 || x1 < x0 || y0 < 0 || y1 < 0 || steps <= 0 || x1 > 0xFFFFFFFF || y1 > 0xFFFFFFFF)
        return nullptr;
    auto curve = std::make_unique<ImageData::IntensityCurve>();
    curve->Init(static_cast<std::uint32_t>(x0), static_cast<std::uint32_t>(x1), static_cast<std::uint32_t>(y0),
                static_cast<std::uint32_t>(y1), static_cast<std::uint64_t>(steps));
    // Reads no more than the announced steps and no more than the values that are there, so
    // surplus numbers are ignored and a short list is accepted.
    for (std::size_t i = 5; i < values.size() && static_cast<std::int64_t>(i - 5) < steps; ++i) {
        const std::int64_t value = truncated(i);
        // Samples outside y0 to y1 are left out, so the curve can hold fewer than the step count.
        // With 0\4095\0\255\3\10\300\20 the samples are 10 and 20.
        if (value >= y0 && value <= y1)
            curve->AddSample(static_cast<std::uint32_t>(value));
    }
    return curve;
}

// Shared by both vendor branches, so that their presets have the same linear shape and are marked
// as meant for the subtracted image.
void AddVendorPreset(Slice_C& image, double width, double centre)
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.shape = WindowLevelPreset::kShapeLinear;
    preset.kind = WindowLevelPreset::kKindImageSubtracted;
    image.AddWindowLevelPreset(preset);
}

DcmTagKey PrivateTag(const DcmTagKey& block, std::uint8_t element)
{
    // The block's element number is the one its creator reserved, and private elements carry it in
    // their high byte. Block (0019,0010) with element 0x9E gives (0019,109E).
    return {block.getGroup(), static_cast<Uint16>((block.getElement() << 8) | element)};
}

// The bytes of an element's value as the toolkit holds them (host order for words).
bool ElementBytes(const DcmItem* item, const DcmTagKey& tag, const std::uint8_t*& bytes, std::size_t& length)
{
    // On success the pointer leads into the element's own memory: it must not be freed and is
    // valid only as long as the data set keeps that element.
    DcmElement* element = nullptr;
    if (const_cast<DcmItem*>(item)->findAndGetElement(tag, element, OFFalse).bad() || element == nullptr)
        return false;
    length = element->getLength();
    if (length == 0)
        return false;
    Uint16* words = nullptr;
    // Words are tried first, then octets, because which of the two calls succeeds depends on the
    // element's VR. The length stays in bytes in both cases.
    if (element->getUint16Array(words).good() && words != nullptr) {
        bytes = reinterpret_cast<const std::uint8_t*>(words);
        return true;
    }
    Uint8* octets = nullptr;
    if (element->getUint8Array(octets).good() && octets != nullptr) {
        bytes = octets;
        return true;
    }
    return false;
}

}

// Expands the items of the mask sequence into one mask per contrast frame and attaches the group
// when at least one came out. Has to run before ReadVendorGroups, which does nothing for an image
// without masks.
void ReadSubtractionMasks(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    // The viewing mode belongs to the whole image: it is copied into each mask and decides at the
    // end how the image is first shown.
    const std::string viewingMode = DatasetValues::ReadTextValue(data, DCM_RecommendedViewingMode).value_or("NAT");
    // A frame count of 0 or less is taken as a single frame, so the frame loops below have a valid
    // upper end.
    const std::int32_t frames = std::max(context.values.numberOfFrames, 1);
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(frames);
    const unsigned long count = DatasetValues::ItemCount(data, DCM_MaskSubtractionSequence);
    for (unsigned long index = 0; index < count; ++index) {
        const DcmItem* item = DatasetValues::Item(data, DCM_MaskSubtractionSequence, index);
        MaskItem mask;
        mask.operation = DatasetValues::ReadTextValue(item, DCM_MaskOperation).value_or("NONE");
        if (!ImageData::SubtractionMask::IsKnownOperation(mask.operation))
            continue;
        mask.maskFrames = ReadIntegers(item, DCM_MaskFrameNumbers);
        const std::vector<double> shift = DatasetValues::ReadNumbers(item, DCM_MaskSubPixelShift);
        if (shift.size() >= 2) {
            // The file gives the row shift first: "0.5\-1.25" becomes shiftY 0.5 and shiftX -1.25.
            // Fewer than two values leave both at 0.
            mask.shiftX = shift[1];
            mask.shiftY = shift[0];
        }
        mask.tidOffset = DatasetValues::ReadInteger(item, DCM_TIDOffset).value_or(1);
        mask.averaging = ReadIntegers(item, DCM_ContrastFrameAveraging);
        mask.viewingMode = viewingMode;
        const std::vector<std::int32_t> range = ReadIntegers(item, DCM_ApplicableFrameRange);
        if (!range.empty()) {
            // The range comes from the file: frames outside the image make no mask.
            for (std::size_t pair = 0; pair + 1 < range.size(); pair += 2) {
                // Ranges are pairs of first and last frame, counted from 1. For 20 frames the pair
                // 5\30 becomes 5 to 20; a pair that lies wholly outside ends before it starts and
                // adds nothing. A last number without a partner is ignored.
                const std::int32_t first = std::max(range[pair], 1);
                const std::int32_t last = std::min(range[pair + 1], frames);
                for (std::int32_t frame = first; frame <= last; ++frame) {
                    if (!IsMaskFrame(mask, frame))
                        AddMask(*group, mask, frame);
                }
            }
            // An item with a range is finished here, even if the range gave no mask; the rule
            // below is for items without one.
            continue;
        }
        // Without a range the item applies to the whole image, provided its operation can work
        // with what it has. AVG_SUB needs mask frames to average, while TID finds its mask through
        // an offset and can do without them.
        const bool usable = mask.maskFrames.empty() ? mask.operation == "TID"
                                                     : (mask.operation == "AVG_SUB" || mask.operation == "TID");
        if (!usable)
            continue;
        // The first averaging number shortens the run at the end: 20 frames with averaging 2 give
        // contrast frames 1 to 18.
        const std::int32_t last = frames - (mask.averaging.empty() ? 0 : mask.averaging.front());
        for (std::int32_t frame = 1; frame <= last; ++frame) {
            if (!IsMaskFrame(mask, frame))
                AddMask(*group, mask, frame);
        }
    }
    // An empty group is dropped, so that an assigned group always means there is something to
    // subtract.
    if (group->GetMaskCount() == 0)
        return;
    auto& image = context.image;
    image.SetSubtractionMasks(std::move(group));
    // SUB marks subtraction as recommended by the file. With another mode, including the default
    // NAT, that mark is not set, and ResetSubtraction is called only if the user's setting asks
    // for it.
    if (viewingMode == "SUB") {
        image.SetSubtractionRecommended(true);
        image.ResetSubtraction();
    } else if (Settings::GetAlwaysUseDSA()) {
        image.ResetSubtraction();
    }
}

void ReadVendorGroups(ImageReadContext& context)
{
    auto& image = context.image;
    // The vendor values describe subtracted images, so the masks double as the test for them;
    // ReadSubtractionMasks must have run first.
    if (image.GetAssignedSubtractionMasks() == nullptr)
        return;
    DcmItem& data = *context.values.data;
    DcmTagKey study;
    DcmTagKey serie;
    DcmTagKey block;
    // All three blocks have to be present. The first two serve as proof of the format and are not
    // read further; the values come from the third.
    if (PrivateTags::FindBlockInDataset(data, study, "GEMS_DL_STUDY_01", 0x0015) &&
        PrivateTags::FindBlockInDataset(data, serie, "DLX_SERIE_01", 0x0019) &&
        PrivateTags::FindBlockInDataset(data, block, "GEMS_DL_IMG_01", 0x0019)) {
        auto first = ReadProcessingCurve(&data, PrivateTag(block, 0x9E));
        auto second = ReadProcessingCurve(&data, PrivateTag(block, 0x9F));
        if (first || second)
            image.SetIntensityCurves(std::move(first), std::move(second));
        const auto a1 = DatasetValues::ReadNumber(&data, PrivateTag(block, 0xA1));
        const auto a2 = DatasetValues::ReadNumber(&data, PrivateTag(block, 0xA2));
        // -1 means "no value" in these two elements. The comparison is made after cutting the
        // fraction, as is the calculation below.
        if (a1 && a2 && static_cast<std::int64_t>(*a1) != -1 && static_cast<std::int64_t>(*a2) != -1) {
            // The largest value the stored pixels can have, 4095 for a high bit of 11. The clamp
            // keeps the shift within 1 to 31 places, whatever the file says.
            const std::int64_t largest = (std::int64_t{1} << (std::clamp(context.pixels.highBit, 0, 30) + 1)) - 1;
            std::int64_t width = static_cast<std::int64_t>(*a2);
            // A width that practically fills the range is narrowed to 80 percent of it. With a2 =
            // 4095 and largest = 4095 the width becomes 3276; with a1 = 100 the centre is 3276 *
            // 0.05 + 100 = 263.8, cut to 263.
            if (width + 5 > largest)
                width = static_cast<std::int64_t>(0.8 * static_cast<double>(largest));
            const auto centre = static_cast<std::int64_t>(static_cast<double>(width) * 0.05 + static_cast<double>(static_cast<std::int64_t>(*a1)));
            AddVendorPreset(image, static_cast<double>(width), static_cast<double>(centre));
        }
    }
    if (PrivateTags::FindBlockInDataset(data, block, "SIEMENS SMS-AX  VIEW 1.0", 0x0019) &&
        DatasetValues::ReadInteger(&data, DCM_BitsStored).value_or(0) == 8) {
        // Missing numbers become -1, which the test below takes as absent; a stored -1 is
        // therefore ignored as well. Both are needed for a preset.
        const std::int32_t centre = DatasetValues::ReadInteger(&data, PrivateTag(block, 0x05)).value_or(-1);
        const std::int32_t width = DatasetValues::ReadInteger(&data, PrivateTag(block, 0x06)).value_or(-1);
        if (centre != -1 && width != -1)
            AddVendorPreset(image, width, centre);
    }
}

void ReadCurves(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    auto& text = context.values.text;
    // Curves live in the even groups from 5000 to 50FE. The search ends at the first group without
    // a point count or representation, so with 5000 and 5004 but no 5002, just the first is read.
    for (Uint16 group = 0x5000; group <= 0x50FE; group += 2) {
        const auto points = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0010));
        const auto representation = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0103));
        if (!points || !representation)
            break;
        auto curve = std::make_unique<odm::Curve_C>();
        curve->pointCount = *points;
        curve->valueRepresentation = *representation;
        curve->dimensionCount = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0005)).value_or(1);
        curve->SetTypeOfData(text.Read(data, DcmTagKey(group, 0x0020)).value_or(L""));
        curve->SetDescription(text.Read(data, DcmTagKey(group, 0x0022)).value_or(L""));
        curve->SetLabel(text.Read(data, DcmTagKey(group, 0x2500)).value_or(L""));
        // Units and labels are split as raw text first and converted part by part below, so each
        // dimension gets its own string.
        const auto units = DatasetValues::SplitValues(DatasetValues::ReadText(data, DcmTagKey(group, 0x0030)).value_or(""));
        const auto labels = DatasetValues::SplitValues(DatasetValues::ReadText(data, DcmTagKey(group, 0x0040)).value_or(""));
        // At most 16 dimensions are built, which bounds the work if the file announces a huge
        // count; dimensionCount itself keeps the file's number.
        for (std::int32_t i = 0; i < curve->dimensionCount && i < 16; ++i) {
            auto dimension = std::make_unique<odm::Curve_C::CurveDimension>(*curve);
            dimension->index = i;
            const auto index = static_cast<unsigned long>(i);
            // A list shorter than the number of dimensions is allowed: the remaining axes simply
            // get no unit or label.
            if (index < units.size())
                dimension->SetAxisUnits(text.Convert(units[index], EVR_SH));
            if (index < labels.size())
                dimension->SetAxisLabel(text.Convert(labels[index], EVR_SH));
            // The three numbers have one value per dimension, picked by the same index; a missing
            // one counts as 0.
            dimension->dataDescriptor = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0110), index).value_or(0);
            dimension->startValue = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0112), index).value_or(0);
            dimension->stepValue = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0114), index).value_or(0);
            curve->AddDimension(std::move(dimension));
        }
        // Comes after the loop so that the curve already has its dimensions, with their
        // descriptors, when the bytes are spread.
        const std::uint8_t* bytes = nullptr;
        std::size_t length = 0;
        // Data shorter than its points leaves the curve without samples; it is still listed.
        if (ElementBytes(data, DcmTagKey(group, 0x3000), bytes, length))
            (void)curve->DistributeCurveData(bytes, length);
        context.image.AddCurve(std::move(curve));
    }
}

// Describes each overlay plane by its geometry and by where its bits lie, without copying the
// bits. Needs the image's size, its embedded overlay holder and context.pixels.bitsAllocated to be
// set beforehand.
void ReadOverlays(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    auto& image = context.image;
    auto& text = context.values.text;
    const bool encapsulated = context.values.encodingKind != 0;
    // -1 stands for "unknown" and is tested below before a bit position is derived from it.
    const std::int32_t highBit = DatasetValues::ReadInteger(data, DCM_HighBit).value_or(-1);
    const std::int32_t bitsStored = DatasetValues::ReadInteger(data, DCM_BitsStored).value_or(0);
    odm::COverlayForEmbeddedImages* overlays = image.GetEmbeddedOverlays();
    if (overlays == nullptr)
        return;
    // Covers the sixteen even groups from 6000 to 601E. A group that gives no plane ends the
    // search, so planes after a gap are not read.
    for (Uint16 group = 0x6000; group <= 0x601E; group += 2) {
        odm::OverlayPlane plane;
        plane.group = group;
        bool found = false;
        const auto rows = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0010));
        const auto columns = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0011));
        // Records that the file says something about this group. Sizes borrowed from the image do
        // not count, or empty groups would look like planes.
        found = rows || columns;
        plane.rows = rows.value_or(image.GetRows());
        plane.columns = columns.value_or(image.GetColumns());
        plane.hasRows = plane.hasColumns = true;
        const std::vector<std::int32_t> origin = ReadIntegers(data, DcmTagKey(group, 0x0050));
        if (DatasetValues::Has(data, DcmTagKey(group, 0x0050))) {
            found = true;
            if (origin.size() >= 2) {
                // Origins count from 1. A number outside the image is replaced by 1, so 0\5
                // becomes 1\5 in an image with at least 5 columns.
                plane.originRow = origin[0] >= 1 && origin[0] <= image.GetRows() ? origin[0] : 1;
                plane.originColumn = origin[1] >= 1 && origin[1] <= image.GetColumns() ? origin[1] : 1;
                plane.hasOrigin = true;
            }
        } else {
            // Without the element the plane starts at the top left pixel, but found stays as it
            // was, since this is a default and not a sign of an overlay.
            plane.originRow = plane.originColumn = 1;
            plane.hasOrigin = true;
        }
        // Target, flag and found change together, so a plane never has a text whose flag is unset;
        // a missing element leaves all three alone.
        const auto readText = [&](Uint16 element, std::wstring& target, bool& has) {
            if (auto value = text.Read(data, DcmTagKey(group, element))) {
                target = *value;
                has = found = true;
            }
        };
        readText(0x0022, plane.description, plane.hasDescription);
        readText(0x0040, plane.type, plane.hasType);
        readText(0x0045, plane.subtype, plane.hasSubtype);
        readText(0x1500, plane.label, plane.hasLabel);

        const bool ownData = DatasetValues::Has(data, DcmTagKey(group, 0x3000));
        DicomServices::DicomTagKey dataTag{group, 0x3000};
        // A plane without data of its own can only lie in unused bits of the pixel data.
        // Encapsulated pixel data offers no such bits, and the group FFFF then skips the lookup
        // below.
        if (!ownData) {
            if (encapsulated)
                dataTag = {0xFFFF, 0xFFFF};
            else
                dataTag = {0x7FE0, 0x0010};
            plane.inPixelData = !encapsulated;
            plane.rows = rows.value_or(image.GetRows());
            plane.columns = columns.value_or(image.GetColumns());
        }
        if (dataTag.group != 0xFFFF && context.values.object) {
            if (auto location = context.values.object->GetElementData(dataTag)) {
                if (!location->m_fragments.empty()) {
                    // Offset, length and unit are copied out before the location is moved into the
                    // plane, after which it must not be used here.
                    plane.dataOffset = location->Fragment(0).offset;
                    plane.dataLength = location->Fragment(0).length;
                }
                plane.swapUnit = static_cast<std::int32_t>(location->m_unit);
                plane.dataElement = std::move(location);
            }
        }
        found = found || ownData;

        bool gives = false;
        if (const auto bitPosition = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0102))) {
            plane.bitPosition = *bitPosition;
            // Stored bits run from highBit - bitsStored + 1 to highBit. With high bit 11 and 12
            // bits stored that is 0 to 11, so position 12 can hold an overlay while position 5
            // belongs to the image.
            const bool outsideStoredBits = *bitPosition < highBit - bitsStored + 1 || *bitPosition > highBit;
            // Own data is enough whatever the position. Without it, position 0 is refused as well,
            // being the usual value for planes that do carry their own data.
            gives = ownData || (*bitPosition != 0 && outsideStoredBits);
        } else {
            if (plane.inPixelData) {
                if (highBit == -1)
                    break;
                // With no position given, an embedded plane is assumed in the first bit above the
                // stored ones, bit 12 for a high bit of 11. Without a known high bit there is
                // nothing to derive it from, and the search ends.
                plane.bitPosition = highBit + 1;
            }
            gives = found;
        }
        if (!gives)
            break;
        // The frame origin is looked at only together with a frame count, as it has no meaning for
        // a plane with a single frame.
        if (const auto frames = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0015))) {
            plane.frameCount = *frames;
            plane.hasFrameCount = true;
            if (const auto frameOrigin = DatasetValues::ReadInteger(data, DcmTagKey(group, 0x0051))) {
                plane.imageFrameOrigin = *frameOrigin;
                plane.hasFrameOrigin = true;
            }
        }
        overlays->AddPlane(plane);
        // Set along with each plane, so an image without overlays keeps the holder's own value.
        overlays->SetPixelBitsAllocated(context.pixels.bitsAllocated);
    }
}

}
