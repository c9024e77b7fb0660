/*
 * Turns a data set's image attributes into a checked pixel description, a palette and a table
 * saying where each frame's bytes lie. ReadPixelModule collects the raw attributes with defaults,
 * and DescribePixels judges them together with the transfer syntax class and fills the
 * description. BuildFrameTable needs that description and may still change it, so it has to run
 * afterwards and its result must be used with the same description object. Both report the first
 * obstacle they meet as a PixelRefusal. The remaining readers work on the data set independently,
 * and LocateKeptPixelData finds a short pixel value's place in the stored object by searching for
 * its bytes.
 */
#include "studies/ImportPixelDescription.h"

#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace StudyImport {

namespace {

struct SyntaxRow {
    std::string_view uid;
    TransferSyntaxClass syntaxClass;
};

// A syntax that is not listed counts as Unsupported, and DescribePixels then refuses the object.
// Adding a row therefore declares that its class can handle the data.
constexpr std::array kSyntaxRows{
    SyntaxRow{"1.2.840.10008.1.2", TransferSyntaxClass::Native},
    SyntaxRow{"1.2.840.10008.1.2.1", TransferSyntaxClass::Native},
    SyntaxRow{"1.2.840.10008.1.2.2", TransferSyntaxClass::Native},
    SyntaxRow{"1.2.840.10008.1.2.4.50", TransferSyntaxClass::Jpeg},
    SyntaxRow{"1.2.840.10008.1.2.4.51", TransferSyntaxClass::Jpeg},
    SyntaxRow{"1.2.840.10008.1.2.4.53", TransferSyntaxClass::Jpeg},
    SyntaxRow{"1.2.840.10008.1.2.4.55", TransferSyntaxClass::Jpeg},
    SyntaxRow{"1.2.840.10008.1.2.4.57", TransferSyntaxClass::Jpeg},
    SyntaxRow{"1.2.840.10008.1.2.4.70", TransferSyntaxClass::Jpeg},
    SyntaxRow{"1.2.840.10008.1.2.5", TransferSyntaxClass::Rle},
    SyntaxRow{"1.2.840.10008.1.2.4.90", TransferSyntaxClass::Jpeg2000},
    SyntaxRow{"1.2.840.10008.1.2.4.91", TransferSyntaxClass::Jpeg2000},
    SyntaxRow{"1.2.840.10008.1.2.4.100", TransferSyntaxClass::Mpeg2},
    SyntaxRow{"1.2.840.10008.1.2.4.101", TransferSyntaxClass::Mpeg2},
    SyntaxRow{"1.2.840.10008.1.2.4.80", TransferSyntaxClass::JpegLs},
    SyntaxRow{"1.2.840.10008.1.2.4.81", TransferSyntaxClass::JpegLs},
    SyntaxRow{"1.2.840.10008.1.2.4.102", TransferSyntaxClass::Mpeg4},
    SyntaxRow{"1.2.840.10008.1.2.4.103", TransferSyntaxClass::Mpeg4},
    SyntaxRow{"1.2.840.10008.1.2.4.104", TransferSyntaxClass::Mpeg4},
    SyntaxRow{"1.2.840.10008.1.2.4.105", TransferSyntaxClass::Mpeg4},
    SyntaxRow{"1.2.840.10008.1.2.4.106", TransferSyntaxClass::Mpeg4},
    SyntaxRow{"1.2.840.10008.1.2.4.107", TransferSyntaxClass::Mpeg4},
    SyntaxRow{"1.2.840.10008.1.2.4.108", TransferSyntaxClass::Mpeg4},
};

// One photometric label with the colour model number and the samples per pixel it implies. The
// samples in the description come from here, not from the data set.
struct ColourRow {
    std::string_view text;
    std::int32_t model;
    std::int32_t samples;
    bool native; // allowed with native data
};

// Several labels share model 3, so the label cannot be recovered from the model. The rows marked
// false are refused for native data.
constexpr std::array kColourRows{
    ColourRow{"MONOCHROME2", 1, 1, true},      ColourRow{"MONOCHROME1", 0, 1, true},
    ColourRow{"RGB", 2, 3, true},              ColourRow{"YBR_FULL", 3, 3, true},
    ColourRow{"YBR_FULL_422", 5, 3, true},     ColourRow{"PALETTE COLOR", 4, 1, true},
    ColourRow{"YBR_PARTIAL_422", 3, 3, false}, ColourRow{"YBR_PARTIAL_420", 3, 3, false},
    ColourRow{"YBR_ICT", 3, 3, false},         ColourRow{"YBR_RCT", 3, 3, false},
};

const ColourRow* FindColourRow(std::string_view photometric) noexcept
{
    for (const ColourRow& row : kColourRows) {
        // The comparison below reads as many characters from the argument as the row has, so the
        // lengths must be equal first.
        if (row.text.size() != photometric.size())
            continue;
        if (std::equal(row.text.begin(), row.text.end(), photometric.begin(), [](char a, char b) {
                // The casts matter because toupper is undefined for negative values, which a plain
                // char above 127 can have.
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            return &row;
    }
    return nullptr;
}

// Limits the value to the 32-bit range instead of letting it wrap: 4294967297 becomes 2147483647,
// where a bare cast would yield a plausible 1.
std::int32_t Narrow(std::int64_t value) noexcept
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The value bytes of a palette data element; words are read in the machine's order.
bool PaletteBytes(DcmItem& item, const DcmTagKey& key, std::vector<std::uint8_t>& bytes)
{
    DcmElement* element = nullptr;
    // OFFalse keeps the search out of nested sequences, so the palette of an icon inside the data
    // set is not taken for the image's own.
    if (item.findAndGetElement(key, element, OFFalse).bad() || element == nullptr)
        return false;
    const DcmEVR vr = element->getTag().getEVR();
    const Uint32 length = element->getLength();
    if (vr == EVR_OW || vr == EVR_US) {
        Uint16* words = nullptr;
        // A null pointer is accepted only with a length of 0, which yields an empty vector that
        // ReadPalette then rejects as too short.
        if (element->getUint16Array(words).bad() || (words == nullptr && length > 0))
            return false;
        const auto* start = reinterpret_cast<const std::uint8_t*>(words);
        // The length is in bytes, hence the byte pointer. The copy is needed because the array
        // belongs to the element.
        bytes.assign(start, start + length);
        return true;
    }
    Uint8* values = nullptr;
    if (element->getUint8Array(values).bad() || (values == nullptr && length > 0))
        return false;
    bytes.assign(values, values + length);
    return true;
}

}

// The comparison is exact, so the UID must arrive without padding.
TransferSyntaxClass ClassifyTransferSyntax(std::string_view transferSyntaxUid) noexcept
{
    for (const SyntaxRow& row : kSyntaxRows)
        if (row.uid == transferSyntaxUid)
            return row.syntaxClass;
    return TransferSyntaxClass::Unsupported;
}

// The enumerators double as the description's encoding kind numbers, from 0 for native to 6 for
// the MPEG-4 family. Reordering them would change what the description says.
std::int32_t CodecKindOf(TransferSyntaxClass syntaxClass) noexcept
{
    return static_cast<std::int32_t>(syntaxClass);
}

// Leaves both outputs untouched when the label is unknown.
bool ColourModelOf(std::string_view photometric, std::int32_t& colourModel, std::int32_t& samplesPerPixel) noexcept
{
    const ColourRow* row = FindColourRow(photometric);
    if (row == nullptr)
        return false;
    colourModel = row->model;
    samplesPerPixel = row->samples;
    return true;
}

// Reads without refusing anything: absent values get defaults, and sizes and samples stay empty
// when absent so that DescribePixels can tell missing from zero.
PixelModule ReadPixelModule(DcmItem& item)
{
    PixelModule module;
    if (const auto samples = DatasetValues::ReadInteger(&item, DCM_SamplesPerPixel))
        module.samplesPerPixel = Narrow(*samples);
    module.photometric = DatasetValues::ReadTextValue(&item, DCM_PhotometricInterpretation).value_or(std::string());
    module.planarConfiguration = Narrow(DatasetValues::ReadInteger(&item, DCM_PlanarConfiguration).value_or(0));
    module.numberOfFrames = std::max(Narrow(DatasetValues::ReadInteger(&item, DCM_NumberOfFrames).value_or(1)), 1);
    // An absent value becomes -1, which also pulls the stored bits below 1, so DescribePixels
    // refuses the object for its bits.
    module.bitsAllocated = Narrow(DatasetValues::ReadInteger(&item, DCM_BitsAllocated).value_or(-1));
    module.bitsStored =
        std::min(Narrow(DatasetValues::ReadInteger(&item, DCM_BitsStored).value_or(module.bitsAllocated)), module.bitsAllocated);
    const auto highBit = DatasetValues::ReadInteger(&item, DCM_HighBit);
    // A high bit outside the allocated bits is replaced by the one that fits the stored bits. With
    // 16 allocated and 12 stored, a given 16 becomes 11, while a given 15 is kept.
    module.highBit = highBit && *highBit < module.bitsAllocated ? Narrow(*highBit) : module.bitsStored - 1;
    module.pixelRepresentation = Narrow(DatasetValues::ReadInteger(&item, DCM_PixelRepresentation).value_or(0));
    module.paddingValue = Narrow(DatasetValues::ReadInteger(&item, DCM_PixelPaddingValue).value_or(-1));
    module.paddingRangeLimit = Narrow(DatasetValues::ReadInteger(&item, DCM_PixelPaddingRangeLimit).value_or(-1));
    if (const auto columns = DatasetValues::ReadInteger(&item, DCM_Columns))
        module.columns = Narrow(*columns);
    if (const auto rows = DatasetValues::ReadInteger(&item, DCM_Rows))
        module.rows = Narrow(*rows);
    return module;
}

// The order of the checks decides which refusal is reported when several apply. The description is
// written only after all of them have passed, so a refusal leaves the caller's description as it
// was.
PixelRefusal DescribePixels(const PixelModule& module, TransferSyntaxClass syntaxClass, bool iconStandsIn,
                            DcmItem& item, ImageData::DicomPixelDescription& description)
{
    if (syntaxClass == TransferSyntaxClass::Unsupported)
        return PixelRefusal::TransferSyntax;
    const ColourRow* row = FindColourRow(module.photometric);
    // An unknown label is refused here, but an empty one only after the bit checks, so a data set
    // lacking both label and bits reports the bits.
    if (!module.photometric.empty() && row == nullptr)
        return PixelRefusal::Photometric;
    const std::int32_t allocated = module.bitsAllocated;
    if (allocated != 8 && allocated != 12 && allocated != 16)
        return PixelRefusal::Bits;
    // The stored bits must fit below the high bit and inside the allocated ones: 12 stored of 16
    // allocated permits a high bit from 11 to 15.
    if (module.bitsStored < 1 || module.bitsStored > 16 || module.bitsStored > allocated ||
        module.highBit < module.bitsStored - 1 || module.highBit > allocated - 1)
        return PixelRefusal::Bits;
    if (row == nullptr)
        return PixelRefusal::Photometric;
    // An icon that stands in for the image is held to the native rules whatever the object's
    // transfer syntax is, and its encoding kind is set to 0 below.
    const bool native = syntaxClass == TransferSyntaxClass::Native || iconStandsIn;
    if (native) {
        if (!row->native)
            return PixelRefusal::Photometric;
        // Native YBR_FULL and YBR_FULL_422 data is accepted only with samples interleaved by pixel
        // and 8 bits each.
        if ((row->model == 3 || row->model == 5) &&
            (module.planarConfiguration != 0 || allocated != 8 || module.bitsStored != 8))
            return PixelRefusal::Photometric;
    }
    if (!module.columns || !module.rows || *module.columns <= 0 || *module.rows <= 0)
        return PixelRefusal::MissingSize;

    std::int32_t representation = module.pixelRepresentation != 0 ? 1 : 0;
    // Colour samples of 8 bits are unsigned whatever the data set says.
    if ((row->model == 2 || row->model == 3 || row->model == 5) && module.samplesPerPixel &&
        *module.samplesPerPixel == 3 && module.bitsStored == 8)
        representation = 0;

    // Rounds up to whole bytes, so 12 bits become 16. A 12-bit grey row of 512 columns then has a
    // stride of 2 * 1 * 512 = 1024 bytes, although bitsAllocated keeps the 12 that BuildFrameTable
    // needs for packed data.
    const std::int32_t paddedBits = (allocated + 7) / 8 * 8;
    description = ImageData::DicomPixelDescription{};
    description.columns = *module.columns;
    description.rows = *module.rows;
    description.samplesPerPixel = row->samples;
    description.rowStride = Narrow(std::int64_t{paddedBits / 8} * row->samples * *module.columns);
    description.bitsAllocatedRounded = paddedBits;
    description.bitsStored = module.bitsStored;
    description.bitsAllocated = allocated;
    description.highBit = module.highBit;
    description.planarConfiguration = module.planarConfiguration;
    description.encodingKind = iconStandsIn ? 0 : CodecKindOf(syntaxClass);
    description.photometric = row->model;
    description.pixelRepresentation = representation;
    description.firstFrame = 0;
    description.frameCount = module.numberOfFrames;
    description.paddingValue = module.paddingValue;
    description.paddingRangeLimit = module.paddingRangeLimit;
    // Uses the corrected representation, not the data set's, so that 8-bit colour gets an unsigned
    // range.
    ReadStoredValueRange(item, module.bitsStored, representation != 0, description.smallestStored,
                         description.largestStored);
    return PixelRefusal::None;
}

void ReadStoredValueRange(DcmItem& item, std::int32_t bitsStored, bool isSigned, std::int32_t& smallest,
                          std::int32_t& largest)
{
    // These limits lie outside every 16-bit value, signed or unsigned, and stay in place when the
    // data set gives no usable range.
    smallest = -65536;
    largest = 65536;
    const auto low = DatasetValues::ReadInteger(&item, DCM_SmallestImagePixelValue);
    const auto high = DatasetValues::ReadInteger(&item, DCM_LargestImagePixelValue);
    if (!low || !high || bitsStored < 1 || bitsStored > 16)
        return;
    // For 12 stored bits the limits are -2048 to 2047 when signed and 0 to 4095 when unsigned.
    // Unsigned values of 10 and 5000 thus give the range 10 to 4095.
    const std::int64_t minimum = isSigned ? -(std::int64_t{1} << (bitsStored - 1)) : 0;
    const std::int64_t maximum = isSigned ? (std::int64_t{1} << (bitsStored - 1)) - 1 : (std::int64_t{1} << bitsStored) - 1;
    const std::int64_t a = std::clamp<std::int64_t>(*low, minimum, maximum);
    const std::int64_t b = std::clamp<std::int64_t>(*high, minimum, maximum);
    // Equal or reversed values, such as 0 and 0, say nothing useful and keep the wide defaults.
    if (a < b) {
        smallest = static_cast<std::int32_t>(a);
        largest = static_cast<std::int32_t>(b);
    }
}

// Returns an index from 0, while the data set counts from 1. Of 10 frames, number 5 gives 4,
// number 0 gives 0 and number 99 gives 9. When the frames are split into images of their own, the
// index is 0.
std::int32_t ReadRepresentativeFrame(DcmItem& item, bool framesSplit, std::int32_t numberOfFrames)
{
    if (framesSplit)
        return 0;
    const auto number = DatasetValues::ReadInteger(&item, DCM_RepresentativeFrameNumber);
    if (!number)
        return 0;
    return Narrow(std::clamp<std::int64_t>(*number - 1, 0, std::max(numberOfFrames, 1) - 1));
}

// Merges the three colour tables into one that covers every value that any of them maps. A
// component missing, malformed or too short means no palette at all.
std::optional<ImageData::PaletteTable> ReadPalette(DcmItem& item)
{
    static const DcmTagKey kDescriptors[3] = {DCM_RedPaletteColorLookupTableDescriptor,
                                              DCM_GreenPaletteColorLookupTableDescriptor,
                                              DCM_BluePaletteColorLookupTableDescriptor};
    static const DcmTagKey kData[3] = {DCM_RedPaletteColorLookupTableData, DCM_GreenPaletteColorLookupTableData,
                                       DCM_BluePaletteColorLookupTableData};
    struct Component {
        std::int64_t count = 0;
        std::int64_t first = 0;
        std::vector<std::uint8_t> values; // one 8-bit value per entry
    };
    std::array<Component, 3> components;
    for (std::size_t c = 0; c < 3; ++c) {
        const auto count = DatasetValues::ReadInteger(&item, kDescriptors[c], 0);
        const auto first = DatasetValues::ReadInteger(&item, kDescriptors[c], 1);
        const auto bits = DatasetValues::ReadInteger(&item, kDescriptors[c], 2);
        std::vector<std::uint8_t> bytes;
        if (!count || !first || !bits || !PaletteBytes(item, kData[c], bytes))
            return std::nullopt;
        if (*bits != 8 && *bits != 16)
            return std::nullopt;
        Component& component = components[c];
        // A count read as a signed short stands for the same 16-bit number.
        component.count = *count == 0 ? 65536 : (*count < 0 ? *count + 65536 : *count);
        if (component.count <= 0 || component.count > 65536)
            return std::nullopt;
        component.first = *first;
        const std::size_t step = *bits == 16 ? 2 : 1;
        // Data shorter than its descriptor's count is no palette: never read past its end.
        if (bytes.size() < std::size_t(component.count) * step)
            return std::nullopt;
        // Some 16-bit tables hold their 8-bit values in the low bytes. One non-zero high byte
        // anywhere shows that the high bytes carry the colour; if all are zero, the low bytes are
        // used.
        bool highBytes = false;
        if (step == 2)
            for (std::int64_t k = 0; k < component.count && !highBytes; ++k)
                highBytes = bytes[2 * std::size_t(k) + 1] != 0;
        component.values.resize(std::size_t(component.count));
        for (std::int64_t k = 0; k < component.count; ++k)
            component.values[std::size_t(k)] = bytes[std::size_t(k) * step + (highBytes ? 1 : 0)];
    }
    // The components may start at different values and differ in length, so the table runs from
    // the lowest start to the highest end.
    std::int64_t first = components[0].first;
    std::int64_t end = components[0].first + components[0].count;
    for (const Component& component : components) {
        first = std::min(first, component.first);
        end = std::max(end, component.first + component.count);
    }
    ImageData::PaletteTable table;
    table.firstMapped = Narrow(first);
    table.entries.resize(std::size_t(end - first));
    for (std::size_t v = 0; v < table.entries.size(); ++v) {
        std::uint8_t colour[3] = {};
        for (std::size_t c = 0; c < 3; ++c) {
            const Component& component = components[c];
            // Outside its own range a component repeats its first or last value. If red starts at
            // 10 and the table at 0, the entries 0 to 9 all take red's first value.
            const std::int64_t index = std::clamp<std::int64_t>(first + std::int64_t(v) - component.first, 0,
                                                                component.count - 1);
            colour[c] = component.values[std::size_t(index)];
        }
        table.entries[v] = {colour[2], colour[1], colour[0], 0};
    }
    return table;
}

// Packs each entry with blue in the low byte: red 0x12, green 0x34 and blue 0x56 give 0x00123456.
std::vector<std::uint32_t> PaletteEntries(const ImageData::PaletteTable& palette)
{
    std::vector<std::uint32_t> entries;
    entries.reserve(palette.entries.size());
    for (const ImageData::PaletteEntry& entry : palette.entries)
        entries.push_back(std::uint32_t{entry.blue} | std::uint32_t{entry.green} << 8 | std::uint32_t{entry.red} << 16);
    return entries;
}

// Fills the table with one offset and length per frame. The layout is chosen by the description's
// encoding kind: one stream for video, computed offsets for native data, fragment items for the
// rest. On a refusal the table may hold some frames already and must not be used.
PixelRefusal BuildFrameTable(const FrameTableRequest& request, const LocalStudies::ElementValueLocation* pixelData,
                             ImageData::DicomPixelDescription& description,
                             std::vector<ImageData::DicomFrameTableEntry>& table)
{
    table.clear();
    description.multiItem = 0;
    const std::int32_t frameCount = std::max(request.frameCount, 1);
    if (request.storedImage && !request.complete) {
        // The pixels come later: the table is filled when they have arrived.
        table.assign(std::size_t(frameCount), {});
        return PixelRefusal::None;
    }
    if (pixelData == nullptr || pixelData->m_fragments.empty())
        return PixelRefusal::NoPixelData;
    const auto& ranges = pixelData->m_fragments;
    const TransferSyntaxClass syntaxClass = request.syntaxClass;
    const bool video = description.encodingKind == CodecKindOf(TransferSyntaxClass::Mpeg2) ||
                       description.encodingKind == CodecKindOf(TransferSyntaxClass::Mpeg4);
    if (video) {
        // The first range is the offset table item of encapsulated data, so the stream starts at
        // the second. A video gets a single entry however many frames it has.
        if (ranges.size() < 2)
            return PixelRefusal::FrameTable;
        if (ranges.size() > 2 && !request.storedImage)
            return PixelRefusal::FrameTable;
        table.push_back({ranges[1].offset, ranges[1].length});
        return PixelRefusal::None;
    }
    const bool native = description.encodingKind == 0 || syntaxClass == TransferSyntaxClass::Native;
    if (native) {
        const DicomServices::DicomFragment value = ranges[0];
        const std::uint64_t pixels = std::uint64_t(std::max(description.columns, 0)) * std::uint64_t(std::max(description.rows, 0));
        const std::uint64_t bits = std::uint64_t(std::max(description.bitsAllocated, 0));
        const std::uint64_t objectFrames = std::uint64_t(std::max(request.objectFrames, 1));
        // Computed from the allocated bits before rounding, since 12-bit samples may be packed: 3
        // grey pixels take 36 bits and so 5 bytes. A 512 by 512 image of 16 bits takes 524288
        // bytes.
        std::uint64_t frameSize = (std::uint64_t(description.samplesPerPixel) * bits * pixels + 7) / 8;
        if (description.photometric == 5 && description.samplesPerPixel == 3) {
            // With 4:2:2 sampling two pixels share their colour samples, leaving two samples per
            // pixel. At 100 by 100 pixels of 8 bits that is 20000 bytes, against 30000 with full
            // samples, and the value's length tells which applies.
            const std::uint64_t subsampled = (bits * pixels * 2 + 7) / 8;
            const std::uint64_t full = (pixels * bits * 3 + 7) / 8;
            frameSize = subsampled;
            if (value.length != objectFrames * subsampled && value.length == objectFrames * full) {
                // A 4:2:2 label over full-length data: the samples are stored whole.
                description.photometric = 2;
                frameSize = full;
            }
        }
        // A lone frame takes the value's actual length, including a padding byte if there is one.
        if (!request.framesSplit && frameCount == 1 && objectFrames == 1) {
            table.push_back({value.offset, value.length});
            return PixelRefusal::None;
        }
        for (std::int32_t i = 0; i < frameCount; ++i) {
            // The first frame is counted within the whole object, so a split image finds its own
            // part of the shared value.
            const std::uint64_t start = (std::uint64_t(std::max(request.firstFrame, 0)) + std::uint64_t(i)) * frameSize;
            // A frame reaching beyond the value that the object holds would read other data.
            if (frameSize == 0 || frameSize > UINT32_MAX || start + frameSize > value.length)
                return PixelRefusal::FrameTable;
            table.push_back({value.offset + start, std::uint32_t(frameSize)});
        }
        return PixelRefusal::None;
    }
    if (ranges.size() < 2)
        return PixelRefusal::FrameTable;
    if (request.objectFrames <= 1 && !request.framesSplit) {
        // One frame over all fragment items, their headers included.
        const std::uint64_t start = ranges[1].offset >= 8 ? ranges[1].offset - 8 : 0;
        const std::uint64_t end = ranges.back().offset + ranges.back().length;
        if (end < start || end - start > UINT32_MAX)
            return PixelRefusal::FrameTable;
        table.push_back({start, std::uint32_t(end - start)});
        description.multiItem = 1;
        return PixelRefusal::None;
    }
    // Frames can be told apart only when each has exactly one fragment: 10 frames need 11 ranges,
    // the offset table included.
    if (ranges.size() != std::size_t(request.objectFrames) + 1)
        return PixelRefusal::FrameTable;
    for (std::int32_t i = 0; i < frameCount; ++i) {
        // The added 1 skips the offset table, so the object's frame 3, counted from 0, is found in
        // range 4.
        const std::size_t index = std::size_t(std::max(request.firstFrame, 0)) + std::size_t(i) + 1;
        if (index >= ranges.size())
            return PixelRefusal::FrameTable;
        table.push_back({ranges[index].offset, ranges[index].length});
    }
    return PixelRefusal::None;
}

// Returns milliseconds per frame, taking the first source present: Frame Time, then the
// recommended display rate, then the cine rate. A rate that is present but not positive ends the
// search, so the next source is not tried.
std::optional<double> ReadFrameTime(DcmItem& item, TransferSyntaxClass syntaxClass)
{
    if (const auto frameTime = DatasetValues::ReadNumber(&item, DCM_FrameTime)) {
        // Here 25 is taken as a rate in frames per second, and 1000 / 25 gives 40 ms. This applies
        // only to MPEG-2 whose single increment pointer names Frame Time; elsewhere 25 stays 25
        // ms.
        if (*frameTime == 25.0 && syntaxClass == TransferSyntaxClass::Mpeg2) {
            DcmElement* pointer = nullptr;
            if (item.findAndGetElement(DCM_FrameIncrementPointer, pointer, OFFalse).good() && pointer != nullptr &&
                pointer->getVM() == 1) {
                DcmTagKey tag;
                if (pointer->getTagVal(tag, 0).good() && tag == DCM_FrameTime)
                    return 40.0;
            }
        }
        return *frameTime;
    }
    // A rate of 0 or less gives no frame time rather than a division by it.
    if (const auto rate = DatasetValues::ReadNumber(&item, DCM_RecommendedDisplayFrameRate))
        return *rate > 0 ? std::optional<double>(1000.0 / *rate) : std::nullopt;
    if (const auto rate = DatasetValues::ReadNumber(&item, DCM_CineRate))
        return *rate > 0 ? std::optional<double>(1000.0 / *rate) : std::nullopt;
    return std::nullopt;
}

utility::intrusive_ptr<LocalStudies::ElementValueLocation> LocateKeptPixelData(LocalStudies::IDicomObject& object,
                                                                                DcmItem& item)
{
    // Values the data set holds are short; the search looks at most this far from the end.
    constexpr std::uint64_t kSearchWindow = 64 * 1024;
    DcmElement* element = nullptr;
    if (item.findAndGetElement(DCM_PixelData, element, OFFalse).bad() || element == nullptr)
        return nullptr;
    const Uint32 length = element->getLength();
    const std::uint64_t fileSize = object.GetStoredSize();
    // The 8 bytes are the shortest header, an implicit one with tag and length. Empty values and
    // values above the window size are not searched for.
    if (length == 0 || length > kSearchWindow || fileSize < std::uint64_t{length} + 8)
        return nullptr;
    std::vector<std::uint8_t> value(length);
    // Little-endian order is requested so that the value can be compared byte by byte with what is
    // stored.
    if (element->getPartialValue(value.data(), 0, length, nullptr, EBO_LittleEndian).bad())
        return nullptr;
    // The window leaves room for the value itself plus 64 KiB after or before it. A value of 1000
    // bytes in 200000 gives a window of 66536 bytes starting at 133464.
    const std::uint64_t window = std::min<std::uint64_t>(fileSize, std::uint64_t{length} + kSearchWindow);
    const std::uint64_t start = fileSize - window;
    utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment;
    if (!object.ReadFragment(nullptr, start, std::uint32_t(window), 1, fragment) || !fragment ||
        fragment->Length() != window)
        return nullptr;
    const std::uint8_t* bytes = fragment->Data();
    const std::uint8_t lengthBytes[4] = {std::uint8_t(length), std::uint8_t(length >> 8), std::uint8_t(length >> 16),
                                         std::uint8_t(length >> 24)};
    // Starts at the last position where header and value still fit and goes backwards, so a match
    // nearest the end wins over one earlier in the object. In the loop condition the decrement
    // follows the test, which lets position 0 be examined without the unsigned counter wrapping.
    for (std::uint64_t at = window - std::uint64_t{length} - 8 + 1; at-- > 0;) {
        if (bytes[at] != 0xE0 || bytes[at + 1] != 0x7F || bytes[at + 2] != 0x10 || bytes[at + 3] != 0x00)
            continue;
        // Explicit VR: "OB"/"OW", two reserved bytes and a 4-byte length; implicit: the length.
        const std::uint64_t valueAt = bytes[at + 4] == 'O' ? at + 12 : at + 8;
        // In both header forms the length is the 4 bytes just before the value. Comparing length
        // and content as well rules out tag bytes that merely occur inside other data.
        if (valueAt + length > window || std::memcmp(bytes + valueAt - 4, lengthBytes, 4) != 0 ||
            std::memcmp(bytes + valueAt, value.data(), length) != 0)
            continue;
        utility::intrusive_ptr<LocalStudies::ElementValueLocation> location(new LocalStudies::ElementValueLocation());
        location->m_tag = {0x7FE0, 0x0010};
        // The position found is relative to the window, so its start is added to give an offset in
        // the whole object.
        location->m_fragments.push_back({start + valueAt, length});
        return location;
    }
    return nullptr;
}

}
