#pragma once
// DICOM frame sources over objects of a temporary local store, described as the importer
// describes them: the transfer-syntax class, the pixel module with its acceptance checks, the
// colour model, the frame table inside the Pixel Data element and the palette. Objects the
// importer would refuse give no source and a reason.
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DICOM.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/PaletteTable.h"
#include "imagedata/Pool.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/base/KnownFolders.h"
#include "tests/localstudies/TestOptions.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace qvtest {

// A local store in a folder of its own (with the user's data folder there too), removed with
// the object.
class TemporaryStore {
public:
    TemporaryStore()
    {
        static int counter = 0;
        std::error_code error;
        const std::filesystem::path temp = platform::PrivateTempFolder(error);
        m_folder = (error ? std::filesystem::temp_directory_path() : temp) /
                   ("qv-store-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(m_folder, error);
        std::filesystem::create_directories(m_folder / "data");
        std::filesystem::create_directories(m_folder / "scratch");
        // Object keys are protected by a per-user key kept in the user's data folder.
        ::setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        m_options = utility::intrusive_ptr<TestOptions>(new TestOptions(m_folder / "store"));
        m_store = utility::intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(m_options, nullptr));
        int status = 0;
        m_open = m_store->Open(&status);
    }
    ~TemporaryStore()
    {
        if (m_store)
            m_store->Close();
        m_store = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    bool IsOpen() const { return m_open; }
    const utility::intrusive_ptr<LocalStudies::Studies>& GetStore() const { return m_store; }
    // A path in the store's scratch folder, for files made at test time.
    std::string File(const std::string& name) const { return (m_folder / "scratch" / name).string(); }
    // The file copied into the store and filed; null when that failed.
    utility::intrusive_ptr<LocalStudies::DicomObject> Add(const std::string& path, bool encrypt = false)
    {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(m_store));
        if (!object->CreateFromFile(path, encrypt) || !m_store->AddObject(object, 1, 0))
            return nullptr;
        return object;
    }

private:
    std::filesystem::path m_folder;
    utility::intrusive_ptr<TestOptions> m_options;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
    bool m_open = false;
};

// Sets the library pools' budgets high enough that nothing is evicted unless a test lowers
// them, and restores the initial budgets afterwards.
class SourceBudgets {
public:
    explicit SourceBudgets(std::uint64_t bytes = std::uint64_t{512} << 20)
    {
        ManagedMemory::LibraryCounters().totalLimit = 2 * bytes;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Sources).limit = bytes;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Processing).limit = bytes;
    }
    ~SourceBudgets()
    {
        ManagedMemory::LibraryCounters().totalLimit = std::uint64_t{64} << 20;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Sources).limit = 0;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Processing).limit = 0;
    }
    SourceBudgets(const SourceBudgets&) = delete;
    SourceBudgets& operator=(const SourceBudgets&) = delete;
};

// What the importer hands to the frame source.
struct DicomSourceInput {
    ImageData::DicomPixelDescription description;
    std::vector<ImageData::DicomFrameTableEntry> frameTable;
    std::unique_ptr<ImageData::PaletteTable> palette;  // PALETTE COLOR only
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> pixelData;
};

namespace detail {

inline std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The codec kind of a transfer syntax; -1 for one the importer cannot show.
inline int TransferSyntaxClass(const std::string& uid)
{
    struct Row {
        const char* uid;
        int kind;
    };
    static const Row kRows[] = {
        {"1.2.840.10008.1.2", 0},        {"1.2.840.10008.1.2.1", 0},      {"1.2.840.10008.1.2.2", 0},
        {"1.2.840.10008.1.2.4.50", 1},   {"1.2.840.10008.1.2.4.51", 1},   {"1.2.840.10008.1.2.4.53", 1},
        {"1.2.840.10008.1.2.4.55", 1},   {"1.2.840.10008.1.2.4.57", 1},   {"1.2.840.10008.1.2.4.70", 1},
        {"1.2.840.10008.1.2.5", 2},      {"1.2.840.10008.1.2.4.90", 3},   {"1.2.840.10008.1.2.4.91", 3},
        {"1.2.840.10008.1.2.4.100", 4},  {"1.2.840.10008.1.2.4.101", 4},  {"1.2.840.10008.1.2.4.80", 5},
        {"1.2.840.10008.1.2.4.81", 5},   {"1.2.840.10008.1.2.4.102", 6},  {"1.2.840.10008.1.2.4.103", 6},
        {"1.2.840.10008.1.2.4.104", 6},  {"1.2.840.10008.1.2.4.105", 6},  {"1.2.840.10008.1.2.4.106", 6},
        {"1.2.840.10008.1.2.4.107", 6},  {"1.2.840.10008.1.2.4.108", 6},
    };
    for (const Row& row : kRows)
        if (uid == row.uid)
            return row.kind;
    return -1;
}

struct ColourModel {
    const char* text;
    int model;
    int samples;
    bool nativeAllowed;
};

inline const ColourModel* FindColourModel(const std::string& text)
{
    static const ColourModel kModels[] = {
        {"MONOCHROME2", 1, 1, true},      {"MONOCHROME1", 0, 1, true},      {"RGB", 2, 3, true},
        {"YBR_FULL", 3, 3, true},         {"YBR_FULL_422", 5, 3, true},     {"PALETTE COLOR", 4, 1, true},
        {"YBR_PARTIAL_422", 3, 3, false}, {"YBR_PARTIAL_420", 3, 3, false}, {"YBR_ICT", 3, 3, false},
        {"YBR_RCT", 3, 3, false},
    };
    const std::string upper = Upper(text);
    for (const ColourModel& model : kModels)
        if (upper == model.text)
            return &model;
    return nullptr;
}

// An integer attribute read by the element's own type (US, SS, IS, ...); nullopt when absent.
inline std::optional<long> ReadInteger(DcmItem& item, const DcmTagKey& key, unsigned long position = 0)
{
    DcmElement* element = nullptr;
    if (item.findAndGetElement(key, element).bad() || element == nullptr || element->getVM() <= position)
        return std::nullopt;
    switch (element->ident()) {
    case EVR_US: {
        Uint16 value = 0;
        return element->getUint16(value, position).good() ? std::optional<long>(value) : std::nullopt;
    }
    case EVR_SS: {
        Sint16 value = 0;
        return element->getSint16(value, position).good() ? std::optional<long>(value) : std::nullopt;
    }
    default: {
        Sint32 value = 0;
        if (element->getSint32(value, position).good())
            return value;
        Uint32 unsignedValue = 0;
        if (element->getUint32(unsignedValue, position).good())
            return long(unsignedValue);
        return std::nullopt;
    }
    }
}

inline std::optional<double> ReadDecimal(DcmItem& item, const DcmTagKey& key)
{
    Float64 value = 0;
    if (item.findAndGetFloat64(key, value).bad())
        return std::nullopt;
    return value;
}

// The value bytes of an element, in the machine's byte order: read from the object file when
// the stored data set left the value there, else from the data set. `words` tells whether the
// value representation is OW or US.
inline bool ElementBytes(LocalStudies::IDicomObject& object, DcmItem& item, const DcmTagKey& key,
                         std::vector<std::uint8_t>& bytes, bool& words)
{
    DcmElement* element = nullptr;
    if (item.findAndGetElement(key, element).bad() || element == nullptr)
        return false;
    const DcmEVR vr = element->getTag().getEVR();
    words = vr == EVR_OW || vr == EVR_US;
    if (const auto location = object.GetElementData({key.getGroup(), key.getElement()})) {
        const DicomServices::DicomFragment range = location->Fragment(0);
        utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment;
        if (!object.ReadFragment(location, range.offset, range.length, location->m_unit, fragment) || !fragment)
            return false;
        bytes.assign(fragment->Data(), fragment->Data() + fragment->Length());
        return true;
    }
    if (words) {
        Uint16* values = nullptr;
        if (element->getUint16Array(values).bad() && element->getLength() > 0)
            return false;
        const auto* start = reinterpret_cast<const std::uint8_t*>(values);
        bytes.assign(start, start + element->getLength());
        return true;
    }
    Uint8* values = nullptr;
    if (element->getUint8Array(values).bad() && element->getLength() > 0)
        return false;
    bytes.assign(values, values + element->getLength());
    return true;
}

// The store keeps values of up to 1 KiB in its data set without their file position: a small
// native Pixel Data value is found in the object file by its element header, followed by the
// value the data set holds. Null when it is not found (or the object file is encrypted).
inline utility::intrusive_ptr<LocalStudies::ElementValueLocation> LocateSmallNativeValue(
    LocalStudies::IDicomObject& object, DcmItem& item)
{
    DcmElement* element = nullptr;
    std::filesystem::path path;
    if (item.findAndGetElement(DCM_PixelData, element).bad() || element == nullptr || !object.GetFilePath(path))
        return nullptr;
    const Uint32 length = element->getLength();
    std::vector<std::uint8_t> value(length);
    if (length == 0 || element->getPartialValue(value.data(), 0, length, nullptr, EBO_LittleEndian).bad())
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::uint8_t lengthBytes[4] = {std::uint8_t(length), std::uint8_t(length >> 8), std::uint8_t(length >> 16),
                                         std::uint8_t(length >> 24)};
    for (std::size_t at = file.size() >= length + 8 ? file.size() - length - 8 : 0; at-- > 0;) {
        if (file[at] != 0xE0 || file[at + 1] != 0x7F || file[at + 2] != 0x10 || file[at + 3] != 0x00)
            continue;
        // Explicit VR: "OB"/"OW", two reserved bytes, 4-byte length; implicit: the length alone.
        const std::size_t valueAt = file[at + 4] == 'O' ? at + 12 : at + 8;
        if (valueAt + length > file.size() || std::memcmp(file.data() + valueAt - 4, lengthBytes, 4) != 0 ||
            std::memcmp(file.data() + valueAt, value.data(), length) != 0)
            continue;
        utility::intrusive_ptr<LocalStudies::ElementValueLocation> location(new LocalStudies::ElementValueLocation());
        location->m_tag = {0x7FE0, 0x0010};
        location->m_fragments.push_back({valueAt, length});
        return location;
    }
    return nullptr;
}

// The red, green and blue palette combined into one table; null when any part is missing.
inline std::unique_ptr<ImageData::PaletteTable> ReadPaletteTable(LocalStudies::IDicomObject& object, DcmItem& item)
{
    const DcmTagKey descriptors[3] = {DCM_RedPaletteColorLookupTableDescriptor,
                                      DCM_GreenPaletteColorLookupTableDescriptor,
                                      DCM_BluePaletteColorLookupTableDescriptor};
    const DcmTagKey data[3] = {DCM_RedPaletteColorLookupTableData, DCM_GreenPaletteColorLookupTableData,
                               DCM_BluePaletteColorLookupTableData};
    struct Component {
        long count = 0;
        long first = 0;
        std::vector<std::uint8_t> values;  // one 8-bit value per entry
    };
    Component components[3];
    for (int c = 0; c < 3; ++c) {
        const auto count = ReadInteger(item, descriptors[c], 0);
        const auto first = ReadInteger(item, descriptors[c], 1);
        const auto bits = ReadInteger(item, descriptors[c], 2);
        std::vector<std::uint8_t> bytes;
        bool words = false;
        if (!count || !first || !bits || !ElementBytes(object, item, data[c], bytes, words))
            return nullptr;
        Component& component = components[c];
        component.count = *count == 0 ? 65536 : (*count < 0 ? *count + 65536 : *count);
        component.first = *first;
        const std::size_t step = *bits > 8 ? 2 : 1;
        // A table shorter than its descriptor says is missing, not read past its end.
        if (bytes.size() < std::size_t(component.count) * step)
            return nullptr;
        bool highBytes = false;
        if (step == 2) {
            for (long k = 0; k < component.count && !highBytes; ++k)
                highBytes = bytes[2 * std::size_t(k) + 1] != 0;
        }
        component.values.resize(std::size_t(component.count));
        for (long k = 0; k < component.count; ++k)
            component.values[std::size_t(k)] = bytes[std::size_t(k) * step + (highBytes ? 1 : 0)];
        (void)words;
    }
    auto table = std::make_unique<ImageData::PaletteTable>();
    long first = components[0].first;
    long end = 0;
    for (const Component& component : components) {
        first = std::min(first, component.first);
        end = std::max(end, component.first + component.count);
    }
    table->firstMapped = static_cast<std::int32_t>(first);
    table->entries.resize(std::size_t(std::max(end - first, 1L)));
    for (std::size_t v = 0; v < table->entries.size(); ++v) {
        std::uint8_t colour[3] = {};
        for (int c = 0; c < 3; ++c) {
            const Component& component = components[c];
            const long index = std::clamp(first + long(v) - component.first, 0L, component.count - 1);
            colour[c] = component.values[std::size_t(index)];
        }
        table->entries[v] = {colour[2], colour[1], colour[0], 0};
    }
    return table;
}

}

// The input of the frame source for a stored object, or nullopt with the reason when the
// importer would refuse the object.
inline std::optional<DicomSourceInput> DescribeStoredObject(LocalStudies::IDicomObject& object, std::string* reason = nullptr)
{
    const auto refuse = [&](const std::string& why) -> std::optional<DicomSourceInput> {
        if (reason != nullptr)
            *reason = why;
        return std::nullopt;
    };
    if (!object.LoadDataset(false))
        return refuse("data set unreadable");
    const auto dataset = object.GetDataset(false);
    if (!dataset || dataset->GetDcmDataset() == nullptr || dataset->GetMetaInfo() == nullptr)
        return refuse("no data set");
    DcmItem& item = *dataset->GetDcmDataset();
    OFString transferSyntax;
    dataset->GetMetaInfo()->findAndGetOFString(DCM_TransferSyntaxUID, transferSyntax);
    const int kind = detail::TransferSyntaxClass(transferSyntax.c_str());
    if (kind < 0)
        return refuse("transfer syntax " + std::string(transferSyntax.c_str()));

    // The pixel module, with the defaults of absent attributes.
    OFString photometricText;
    const bool hasPhotometric = item.findAndGetOFString(DCM_PhotometricInterpretation, photometricText).good();
    const auto samplesRead = detail::ReadInteger(item, DCM_SamplesPerPixel);
    const long planar = detail::ReadInteger(item, DCM_PlanarConfiguration).value_or(0);
    long frames = detail::ReadInteger(item, DCM_NumberOfFrames).value_or(1);
    if (frames < 2)
        frames = 1;
    const long bitsAllocated = detail::ReadInteger(item, DCM_BitsAllocated).value_or(-1);
    long bitsStored = detail::ReadInteger(item, DCM_BitsStored).value_or(bitsAllocated);
    bitsStored = std::min(bitsStored, bitsAllocated);
    long highBit = detail::ReadInteger(item, DCM_HighBit).value_or(bitsStored - 1);
    if (highBit >= bitsAllocated)
        highBit = bitsStored - 1;
    long pixelRepresentation = detail::ReadInteger(item, DCM_PixelRepresentation).value_or(0);
    const long padding = detail::ReadInteger(item, DCM_PixelPaddingValue).value_or(-1);
    const long paddingLimit = detail::ReadInteger(item, DCM_PixelPaddingRangeLimit).value_or(-1);
    const long columns = detail::ReadInteger(item, DCM_Columns).value_or(0);
    const long rows = detail::ReadInteger(item, DCM_Rows).value_or(0);

    const detail::ColourModel* model = detail::FindColourModel(photometricText.c_str());
    if (hasPhotometric && !photometricText.empty() && model == nullptr)
        return refuse("photometric interpretation " + std::string(photometricText.c_str()));
    if (bitsAllocated != 8 && bitsAllocated != 12 && bitsAllocated != 16)
        return refuse("bits allocated " + std::to_string(bitsAllocated));
    if (bitsStored < 1 || bitsStored > 16 || highBit < bitsStored - 1 || highBit > bitsAllocated - 1)
        return refuse("bits stored or high bit");
    if (model == nullptr)
        return refuse("no photometric interpretation");
    int photometric = model->model;
    if (kind == 0) {
        if (!model->nativeAllowed)
            return refuse("colour model not allowed for native data");
        if ((photometric == 3 || photometric == 5) && (planar != 0 || bitsAllocated != 8 || bitsStored != 8))
            return refuse("native YBR data other than 8-bit interleaved");
    }
    if ((photometric == 2 || photometric == 3 || photometric == 5) && samplesRead && *samplesRead == 3 &&
        bitsStored == 8 && pixelRepresentation == 1)
        pixelRepresentation = 0;

    DicomSourceInput input;
    auto& d = input.description;
    const long paddedBits = (bitsAllocated + 7) / 8 * 8;
    d.columns = std::int32_t(columns);
    d.rows = std::int32_t(rows);
    d.samplesPerPixel = model->samples;
    d.rowStride = std::int32_t(paddedBits / 8 * model->samples * columns);
    d.bitsAllocatedRounded = std::int32_t(paddedBits);
    d.bitsStored = std::int32_t(bitsStored);
    d.bitsAllocated = std::int32_t(bitsAllocated);
    d.highBit = std::int32_t(highBit);
    d.planarConfiguration = std::int32_t(planar);
    d.encodingKind = kind;
    d.photometric = photometric;
    d.pixelRepresentation = pixelRepresentation != 0 ? 1 : 0;
    d.firstFrame = 0;
    d.frameCount = std::int32_t(frames);
    d.paddingValue = std::int32_t(padding);
    d.paddingRangeLimit = std::int32_t(paddingLimit);
    d.rescaleSlope = detail::ReadDecimal(item, DCM_RescaleSlope).value_or(1.0);
    d.rescaleIntercept = detail::ReadDecimal(item, DCM_RescaleIntercept).value_or(0.0);
    const long representative = detail::ReadInteger(item, DCM_RepresentativeFrameNumber).value_or(1) - 1;
    d.scanFrame = std::int32_t(std::clamp(representative, 0L, frames - 1));

    // The stored range, clamped to what the stored bits can hold.
    const auto smallest = detail::ReadInteger(item, DCM_SmallestImagePixelValue);
    const auto largest = detail::ReadInteger(item, DCM_LargestImagePixelValue);
    const long low = d.pixelRepresentation == 1 ? -(1L << (bitsStored - 1)) : 0;
    const long high = d.pixelRepresentation == 1 ? (1L << (bitsStored - 1)) - 1 : (1L << bitsStored) - 1;
    d.smallestStored = ImageData::DICOM::kUnknownMinimum;
    d.largestStored = ImageData::DICOM::kUnknownMaximum;
    if (smallest && largest) {
        const long a = std::clamp(*smallest, low, high);
        const long b = std::clamp(*largest, low, high);
        if (a < b) {
            d.smallestStored = std::int32_t(a);
            d.largestStored = std::int32_t(b);
        }
    }

    if (photometric == 4) {
        input.palette = detail::ReadPaletteTable(object, item);
        if (!input.palette)
            return refuse("palette colour without a palette");
    }

    // The frame table inside the Pixel Data element.
    input.pixelData = object.GetElementData({0x7FE0, 0x0010});
    if (!input.pixelData && kind == 0)
        input.pixelData = detail::LocateSmallNativeValue(object, item);
    if (!input.pixelData || input.pixelData->m_fragments.empty())
        return refuse("pixel data not in the object file");
    const auto& ranges = input.pixelData->m_fragments;
    if (kind == 4 || kind == 6) {
        if (ranges.size() < 2)
            return refuse("video without a fragment");
        if (ranges.size() > 2)
            return refuse("video in more than one fragment");
        input.frameTable.push_back({ranges[1].offset, ranges[1].length});
    } else if (kind == 0) {
        const DicomServices::DicomFragment value = ranges[0];
        const std::uint64_t pixels = std::uint64_t(columns) * std::uint64_t(rows);
        std::uint64_t frameSize = (model->samples * std::uint64_t(bitsAllocated) * pixels + 7) / 8;
        if (photometric == 5) {
            const std::uint64_t subsampled = (std::uint64_t(bitsAllocated) * pixels * 2 + 7) / 8;
            const std::uint64_t full = (pixels * std::uint64_t(bitsAllocated) * 3 + 7) / 8;
            if (value.length == std::uint64_t(frames) * subsampled) {
                frameSize = subsampled;
            } else if (value.length == std::uint64_t(frames) * full) {
                d.photometric = photometric = 2;
                frameSize = full;
            } else {
                frameSize = subsampled;
            }
        }
        if (frames == 1) {
            input.frameTable.push_back({value.offset, value.length});
        } else {
            for (long i = 0; i < frames; ++i) {
                // Entries stay inside the element: a value shorter than its frames leaves the
                // last ones short (their missing bytes read as zero), never reaching other data.
                const std::uint64_t start = std::min<std::uint64_t>(std::uint64_t(i) * frameSize, value.length);
                const std::uint64_t length = std::min<std::uint64_t>(frameSize, value.length - start);
                input.frameTable.push_back({value.offset + start, std::uint32_t(length)});
            }
        }
    } else if (frames == 1) {
        if (ranges.size() < 2)
            return refuse("encapsulated pixel data without a fragment");
        const std::uint64_t start = ranges[1].offset - 8;
        const std::uint64_t end = ranges.back().offset + ranges.back().length;
        input.frameTable.push_back({start, std::uint32_t(end - start)});
        d.multiItem = 1;
    } else {
        if (ranges.size() != std::size_t(frames) + 1)
            return refuse("fragments other than one per frame");
        for (long i = 0; i < frames; ++i)
            input.frameTable.push_back({ranges[std::size_t(i) + 1].offset, ranges[std::size_t(i) + 1].length});
    }
    return input;
}

// The frame source over a described object, as the import bridge creates it.
inline utility::intrusive_ptr<ImageData::DICOM> CreateSource(LocalStudies::IDicomObject& object,
                                                              const DicomSourceInput& input)
{
    auto source = ImageData::DICOM::Create(utility::intrusive_ptr<LocalStudies::IDicomObject>(&object),
                                           input.pixelData, input.description, input.frameTable.data(),
                                           input.frameTable.size(), input.palette.get(), false);
    // Video objects also get their video bytes, to be played rather than decoded.
    if (source && (input.description.encodingKind == 4 || input.description.encodingKind == 6))
        source->SetVideoRanges(input.pixelData, false);
    return source;
}

// A file copied into the store, described and given its source; null (with the reason) when any
// step fails or the importer would refuse the object.
inline utility::intrusive_ptr<ImageData::DICOM> MakeStoredSource(TemporaryStore& store, const std::string& path,
                                                                  std::string* reason = nullptr)
{
    const auto object = store.Add(path);
    if (!object) {
        if (reason != nullptr)
            *reason = "not stored";
        return nullptr;
    }
    const auto input = DescribeStoredObject(*object, reason);
    if (!input)
        return nullptr;
    return CreateSource(*object, *input);
}

// `file` given the instance UID `uid`, saved as `name` in the store's scratch folder and made a
// source as MakeStoredSource makes it; null (with the reason) when any step fails.
inline utility::intrusive_ptr<ImageData::DICOM> SaveAsStoredSource(TemporaryStore& store, DcmFileFormat& file,
                                                                   const std::string& uid, const std::string& name,
                                                                   std::string* reason = nullptr)
{
    file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
    file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid.c_str());
    const std::string path = store.File(name);
    if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad()) {
        if (reason != nullptr)
            *reason = "not saved";
        return nullptr;
    }
    return MakeStoredSource(store, path, reason);
}
}
