/*
 * Turns the stored bytes of a DICOM object into displayable frames and works out their value
 * range. Initialize fixes the geometry, the rescale and the decode format, which later calls build
 * on, so it has to succeed before frames are asked for. GetFrame then either lends the cached
 * bytes from GetRawFrame directly or has FillFrame decode, convert or palette-expand them into a
 * new buffer, which it keeps as the last output frame. ScanStoredRange takes extremes from the
 * data set, the sample format or a decoded frame, and RealValue turns them into real values.
 * Caches are swapped or exchanged out first and destroyed outside their locks.
 */
#include "imagedata/DICOM.h"
#include "core/diagnostics/LogFile.h"
#include "imagedata/DICOMDataStream.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/PixelDecoding.h"
#include "imagedata/RawImageFrameDataReference.h"
#include "imagedata/ReleaseDataFragment.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>

namespace ImageData {
namespace {

// The start values are reversed, the minimum at the largest double and the maximum at the lowest,
// and serve as "not computed" marks. GetMinimumValue and GetMaximumValue compare against them
// exactly, so they must be stored unchanged.
constexpr double kNoRealMinimum = std::numeric_limits<double>::max();
constexpr double kNoRealMaximum = -std::numeric_limits<double>::max();

// The on-demand status value that means every byte of the object is present, and the one that
// means its pixel data is still to come.
constexpr std::int32_t kStatusLoaded = 0;
constexpr std::int32_t kStatusPixelDataToCome = 2;

// Video kinds have no still-frame decoder here: GetRawFrame gives their bytes only if they are
// already in its cache, and FillFrame paints them black.
bool IsVideoKind(std::int32_t kind) noexcept { return kind == 4 || kind == 6; }

// Negative sizes become 0 instead of wrapping to huge unsigned values, which would spoil the
// buffer size computed from them.
std::uint32_t NonNegative(std::int32_t value) noexcept { return value > 0 ? static_cast<std::uint32_t>(value) : 0u; }

std::int32_t LoadStatus(LocalStudies::IDicomObject& object)
{
    return static_cast<std::int32_t>(object.GetOnDemandLoadStatus());
}

// Maps palette indices of one type through the palette into rows of blue, green, red. Index bytes
// missing from a short frame count as zero, as for a frame that cannot be read.
template <typename Index>
void MapIndices(const std::uint8_t* indices, std::size_t available, std::size_t indexRowStride,
                std::uint8_t* output, std::size_t outputRowStride, std::uint32_t columns, std::uint32_t rows,
                const PaletteTable& palette) noexcept
{
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::size_t rowStart = std::size_t(y) * indexRowStride;
        // Counts the whole indices this row still has. With 4 columns of 8-bit indices, a stride
        // of 4 and 6 bytes available, row 0 has 4, row 1 has 2 and row 2, starting at byte 8, has
        // none. The comparison comes first because available - rowStart would wrap for rows past
        // the end.
        const std::size_t present =
            rowStart >= available ? 0 : std::min<std::size_t>(columns, (available - rowStart) / sizeof(Index));
        std::uint8_t* out = output + std::size_t(y) * outputRowStride;
        for (std::size_t x = 0; x < columns; ++x) {
            Index index = 0;
            if (x < present)
                std::memcpy(&index, indices + rowStart + x * sizeof(Index), sizeof(Index));
            // The cast keeps the sign of signed index types: the byte 0xFF is looked up as 255
            // through uint8_t but as -1 through int8_t.
            const PaletteEntry& entry = palette.Lookup(static_cast<std::int32_t>(index));
            out[3 * x] = entry.blue;
            out[3 * x + 1] = entry.green;
            out[3 * x + 2] = entry.red;
        }
        // Clears the alignment bytes after the last pixel. The output stride must be at least 3 *
        // columns or the unsigned length wraps; ExpandPalette checks this before calling.
        std::memset(out + 3 * std::size_t(columns), 0, outputRowStride - 3 * std::size_t(columns));
    }
}

}

DICOM::DICOM() : Source(ManagedMemory::PoolReference::Sources), m_realMinimum(kNoRealMinimum), m_realMaximum(kNoRealMaximum)
{
}

DICOM::~DICOM()
{
    // Out of the pool first: an eviction must not reach a source that is half gone.
    Unlink();
    Clear();
    std::lock_guard lock(m_streamLock);
    m_stream = nullptr;
}

DicomPixelDescription DICOM::PlaceholderDescription() noexcept
{
    DicomPixelDescription description;
    description.columns = 1;
    description.rows = 1;
    description.rowStride = 1;
    description.samplesPerPixel = 1;
    description.bitsAllocatedRounded = 8;
    description.bitsStored = 8;
    description.bitsAllocated = 8;
    description.highBit = 7;
    description.photometric = 0;
    description.pixelRepresentation = 0;
    description.encodingKind = 0;
    description.frameCount = 1;
    description.paddingValue = 0;
    description.paddingRangeLimit = -1;
    description.rescaleSlope = 1.0;
    description.rescaleIntercept = 0.0;
    // The unknown markers keep ScanStoredRange from taking these as real data set extremes.
    description.smallestStored = kUnknownMinimum;
    description.largestStored = kUnknownMaximum;
    return description;
}

utility::intrusive_ptr<DICOM> DICOM::Create(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                            utility::intrusive_ptr<LocalStudies::ElementValueLocation> valueRanges,
                                            const DicomPixelDescription& description,
                                            const DicomFrameTableEntry* frameTable, std::size_t frameTableCount,
                                            const PaletteTable* palette, bool onDemand)
{
    // A failed allocation gives null rather than an exception, so callers have one failure result
    // to check, the same as when Initialize refuses the input.
    utility::intrusive_ptr<DICOM> source(new (std::nothrow) DICOM());
    if (!source || !source->Initialize(std::move(object), std::move(valueRanges), description, frameTable,
                                       frameTableCount, palette, onDemand))
        return nullptr;
    return source;
}

void DICOM::Clear()
{
    delete m_lastFrame.exchange(nullptr);
    std::map<unsigned, FrameData> dropped;
    {
        // Swapping under the lock and clearing after it means that the frames' release hooks run
        // with m_rawLock free. Destroying them inside would call other objects with the lock held
        // and break the lock order.
        std::lock_guard lock(m_rawLock);
        dropped.swap(m_rawFrames);
    }
    dropped.clear();
    m_object = nullptr;
    m_valueRanges = nullptr;
    m_palette.reset();
    m_frameTable.clear();
    m_frameTable.shrink_to_fit();
}

bool DICOM::Initialize(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                       utility::intrusive_ptr<LocalStudies::ElementValueLocation> valueRanges,
                       const DicomPixelDescription& description, const DicomFrameTableEntry* frameTable,
                       std::size_t frameTableCount, const PaletteTable* palette, bool onDemand)
{
    // Clearing comes before the checks, so a refused description leaves an empty source and not
    // the previous image.
    Clear();
    const bool paletteImage = description.photometric == 4;
    if (paletteImage && (palette == nullptr || palette->entries.empty()))
        return false;
    try {
        if (frameTable != nullptr && frameTableCount > 0)
            m_frameTable.assign(frameTable, frameTable + frameTableCount);
        if (paletteImage)
            m_palette = std::make_unique<PaletteTable>(*palette);
    } catch (const std::bad_alloc&) {
        // The frame table may already have been copied when the palette allocation fails, so the
        // partial state is cleared again.
        Clear();
        return false;
    }
    m_object = std::move(object);
    m_valueRanges = std::move(valueRanges);
    m_onDemand = onDemand;

    geometry.width = NonNegative(description.columns);
    geometry.height = NonNegative(description.rows);
    geometry.rowStride = NonNegative(description.rowStride);
    geometry.samplesPerPixel = description.samplesPerPixel;
    geometry.photometric = description.photometric;
    // Rounds up to whole bytes: 12 bits become (12 + 7) / 8 * 8 = 16, while 8 stays 8.
    geometry.bitsAllocated = (NonNegative(description.bitsAllocated) + 7) / 8 * 8;
    geometry.highBit = description.highBit;
    geometry.paddingValue = description.paddingValue;
    geometry.paddingRangeLimit = description.paddingRangeLimit;

    m_storedBitsAllocated = description.bitsAllocated;
    m_storedBitsStored = description.bitsStored;
    m_planarConfiguration = description.planarConfiguration;
    m_storedPhotometric = description.photometric;
    m_encodingKind = description.encodingKind;
    m_pixelRepresentation = description.pixelRepresentation;
    // At least one frame is assumed, so GetFrame's fallback to index 0 is within the count.
    m_frameCount = std::max(description.frameCount, 1);
    m_multiItem = description.multiItem != 0;
    m_firstFrame = description.firstFrame;
    m_scanFrame = description.scanFrame;
    m_datasetSlope = description.rescaleSlope;
    m_datasetIntercept = description.rescaleIntercept;
    m_datasetMinimum = description.smallestStored;
    m_datasetMaximum = description.largestStored;
    m_outputMinimum = kUnknownMinimum;
    m_outputMaximum = kUnknownMaximum;
    m_realMinimum = kNoRealMinimum;
    m_realMaximum = kNoRealMaximum;

    // Output samples keep their bits in place and signed ones are offset into unsigned form:
    // the slope takes the bits below the stored ones out, the intercept the offset.
    const int shift = std::clamp(description.highBit - description.bitsStored + 1, 0, 31);
    // With highBit 15 and 12 bits stored the shift is 4, so the slope is divided by 16 to make up
    // for samples that sit 16 times too high. With highBit 11 the shift is 0 and the slope is
    // unchanged.
    const double slope = description.rescaleSlope / static_cast<double>(std::uint64_t{1} << shift);
    double intercept = description.rescaleIntercept;
    // Uses the slope already divided above, since the offset is in output units. For highBit 11,
    // slope 1 and intercept 0 the intercept becomes -2048, so output sample 2048 again means 0.
    if (description.pixelRepresentation == 1)
        intercept -= static_cast<double>(std::uint64_t{1} << std::clamp(description.highBit, 0, 31)) * slope;
    SetRescaleSlope(slope);
    SetRescaleIntercept(intercept);

    // The index layout is saved separately because the palette branch below replaces the stored
    // bit counts and the output stride with those of 8-bit colour.
    m_indexBitsAllocated = description.bitsAllocated;
    m_indexRowStride = description.rowStride;
    if (paletteImage) {
        geometry.samplesPerPixel = 3;
        geometry.photometric = 2;
        // Three bytes per pixel, rounded up to a multiple of 4: width 5 needs 15 bytes and gets
        // 16, width 4 needs exactly 12.
        geometry.rowStride = (3 * geometry.width + 3) & ~3u;
        geometry.bitsAllocated = 8;
        geometry.highBit = 7;
        m_storedBitsAllocated = 8;
        m_storedBitsStored = 8;
    }

    m_format = PixelDecodeFormat{};
    m_format.columns = static_cast<int>(geometry.width);
    m_format.rows = static_cast<int>(geometry.height);
    // This is the output stride, so for palette images it describes the finished colour rows,
    // although the sample fields below describe the indices.
    m_format.rowStride = geometry.rowStride;
    m_format.samplesPerPixel = description.samplesPerPixel;
    // The decoders are told the form of the stored samples, for palette images the indices'.
    m_format.bitsAllocated = description.bitsAllocated;
    m_format.bitsStored = description.bitsStored;
    m_format.highBit = description.highBit;
    m_format.planarConfiguration = description.planarConfiguration;
    m_format.photometric = description.photometric;
    m_format.pixelRepresentation = description.pixelRepresentation;
    m_format.encodingKind = description.encodingKind;
    m_format.multiItem = m_multiItem;
    // A borrowed pointer: m_palette owns the table, so replacing the palette means setting this
    // again.
    m_format.palette = m_palette.get();
    m_format.paddingValue = description.paddingValue;
    m_format.paddingRangeLimit = description.paddingRangeLimit;
    // The frames this source gives hold their samples in the output form (signed ones moved into
    // unsigned form), and the padding the window/level stages look for must be in that form too.
    if (!m_palette) {
        ComputeOutputPadding(m_format);
        geometry.paddingValue = m_format.outputPaddingValue;
        geometry.paddingRangeLimit = m_format.outputPaddingRangeLimit;
    }
    return true;
}

// True when the stored bytes already are the output form: unencoded, unsigned, one sample per
// pixel and no unused bits. 16 bits stored in 16 qualify; 12 stored in 16 do not and go through
// ConvertPixels.
bool DICOM::LendsRawFrames() const noexcept
{
    return m_encodingKind == 0 && !m_palette && m_pixelRepresentation == 0 && geometry.samplesPerPixel == 1 &&
           static_cast<std::uint32_t>(m_storedBitsStored) == geometry.bitsAllocated &&
           static_cast<std::uint32_t>(m_storedBitsAllocated) == geometry.bitsAllocated;
}

FrameData DICOM::GetFrame(unsigned frameIndex)
{
    Touch();
    const unsigned index = frameIndex < static_cast<unsigned>(m_frameCount) ? frameIndex : 0u;
    // Widened to 64 bits before multiplying, so a large stride times height cannot overflow 32
    // bits.
    const std::uint64_t frameBytes = std::uint64_t{geometry.rowStride} * geometry.height;

    if (LendsRawFrames()) {
        // An invalid raw frame is returned as it is, so a lending source without a frame table,
        // such as the placeholder, gives an empty frame and not a black one.
        FrameData raw = GetRawFrame(index);
        // A frame shorter than the geometry is never lent as it is: it would be read past its
        // end. It is converted below, its missing bytes taken as zero.
        if (!raw.IsValid() || raw.byteSize >= frameBytes)
            return raw;
    }

    // Exchanging in null makes this thread the sole owner of the record, so no other thread can
    // delete it during the comparison. A thread that finds null meanwhile simply produces the
    // frame itself.
    if (LastOutputFrame* last = m_lastFrame.exchange(nullptr)) {
        if (last->frameIndex == index) {
            // Copied before the record goes back, because once it is stored another thread may
            // take and delete it.
            FrameData kept = last->frame;
            StoreLastFrame(last);
            return kept;
        }
        delete last;
    }

    // One extra byte is allocated and zeroed after the pixels. The returned frame's byteSize
    // includes it, so it is one more than stride times height.
    ManagedMemory::Token token = AllocateToken(frameBytes + 1);
    if (token.IsEmpty())
        return {};
    auto* buffer = static_cast<std::uint8_t*>(token.Data());
    FillFrame(index, buffer, static_cast<std::size_t>(frameBytes));
    buffer[frameBytes] = 0;
    auto* hook = new ImageFrameRelease_Token(std::move(token));
    FrameData frame(this, buffer, frameBytes + 1,
                    static_cast<std::int32_t>(geometry.bitsAllocated) * geometry.samplesPerPixel, hook);
    StoreLastFrame(new LastOutputFrame{frame, index});
    // With a single frame the encoded bytes have done their work once the output is kept. If that
    // output is evicted later, GetRawFrame reads them again.
    if (m_frameCount < 2)
        DropRawFrames(-1);
    return frame;
}

// Reports no failure to the caller: an unknown kind, missing encoded bytes or a decoder error
// fills the buffer with zeros. Decoded non-palette samples are converted in place, with the buffer
// as both source and target.
void DICOM::FillFrame(unsigned frameIndex, std::uint8_t* buffer, std::size_t frameBytes)
{
    // A copy per call keeps changes made while decoding out of m_format, which concurrent calls
    // share.
    PixelDecodeFormat format = m_format;
    const bool decoded = m_encodingKind == 1 || m_encodingKind == 2 || m_encodingKind == 3 || m_encodingKind == 5;
    if (m_encodingKind != 0 && !decoded) {
        std::memset(buffer, 0, frameBytes);
        return;
    }
    const FrameData raw = GetRawFrame(frameIndex);
    const auto* bytes = static_cast<const std::uint8_t*>(raw.pixels);
    const auto length = static_cast<std::size_t>(raw.byteSize);
    if (m_encodingKind == 0) {
        if (m_palette)
            ExpandPalette(raw, buffer, frameBytes);
        else
            ConvertPixels(bytes, length, buffer, frameBytes, PixelSource::Stored, format);
        return;
    }
    bool ok = false;
    std::string reason;
    if (bytes != nullptr) {
        switch (m_encodingKind) {
        case 1:
            ok = DecodeJpeg(bytes, length, format, buffer, frameBytes);
            break;
        case 2:
            ok = DecodeRle(bytes, length, format, buffer, frameBytes);
            break;
        case 3:
            ok = DecodeJpeg2000(bytes, length, format, buffer, frameBytes, &reason);
            break;
        default:
            ok = DecodeJpegLs(bytes, length, format, buffer, frameBytes);
            break;
        }
    }
    // A decoder may have written part of the frame before failing, so the whole buffer is cleared.
    // A reason is filled in for kind 3 alone; the other kinds fail without a log line.
    if (!ok) {
        if (!reason.empty())
            eventlog::TheLogger().Print(eventlog::kLevelWarning, "frame %u not decoded: %s", frameIndex, reason.c_str());
        std::memset(buffer, 0, frameBytes);
        return;
    }
    // Palette images come out of the decoders as finished colour rows.
    if (!m_palette)
        ConvertPixels(buffer, frameBytes, buffer, frameBytes, PixelSource::Decoded, format);
}

void DICOM::ExpandPalette(const FrameData& raw, std::uint8_t* buffer, std::size_t frameBytes) const
{
    const std::size_t rowStride = geometry.rowStride;
    // Besides the index format, this checks what MapIndices relies on: each output row holds three
    // bytes per pixel and all rows fit in the buffer.
    const bool supported = (m_indexBitsAllocated == 8 || m_indexBitsAllocated == 16) &&
                           (m_pixelRepresentation == 0 || m_pixelRepresentation == 1) &&
                           rowStride >= 3 * std::size_t(geometry.width) &&
                           rowStride * geometry.height <= frameBytes;
    if (!supported || !raw.IsValid()) {
        std::memset(buffer, 0, frameBytes);
        return;
    }
    const auto* indices = static_cast<const std::uint8_t*>(raw.pixels);
    const auto available = static_cast<std::size_t>(raw.byteSize);
    const std::size_t indexStride = NonNegative(m_indexRowStride);
    const bool wide = m_indexBitsAllocated == 16;
    // The template type sets both the index width and its sign extension, hence one call for each
    // combination.
    if (m_pixelRepresentation == 0) {
        if (wide)
            MapIndices<std::uint16_t>(indices, available, indexStride, buffer, rowStride, geometry.width,
                                      geometry.height, *m_palette);
        else
            MapIndices<std::uint8_t>(indices, available, indexStride, buffer, rowStride, geometry.width,
                                     geometry.height, *m_palette);
    } else {
        if (wide)
            MapIndices<std::int16_t>(indices, available, indexStride, buffer, rowStride, geometry.width,
                                     geometry.height, *m_palette);
        else
            MapIndices<std::int8_t>(indices, available, indexStride, buffer, rowStride, geometry.width,
                                    geometry.height, *m_palette);
    }
}

// Takes ownership of the record and deletes whichever one it replaces, including one another
// thread stored in the meantime.
void DICOM::StoreLastFrame(LastOutputFrame* frame) noexcept
{
    delete m_lastFrame.exchange(frame);
}

// Looks in the cache first and reads from the object store on a miss. A failed read is cached like
// a good one, as a fragment of the table entry's length, so it is not retried until DropRawFrames
// forgets it.
FrameData DICOM::GetRawFrame(unsigned frameIndex)
{
    FrameData found;
    {
        std::lock_guard lock(m_rawLock);
        const auto entry = m_rawFrames.find(frameIndex);
        if (entry != m_rawFrames.end() && entry->second.IsValid())
            found = entry->second;
    }
    if (!found.IsValid()) {
        if (IsVideoKind(m_encodingKind) || frameIndex >= m_frameTable.size())
            return {};
        const DicomFrameTableEntry& range = m_frameTable[frameIndex];
        const std::uint32_t swapUnit = m_valueRanges ? m_valueRanges->m_unit : 0u;
        utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment;
        // Read outside the lock: two threads may read the same frame, and the first to insert wins.
        if (!m_object || !m_object->ReadFragment(m_valueRanges, range.offset, range.length, swapUnit, fragment) ||
            !fragment)
            fragment = LocalStudies::DicomDataFragment::Create(range.offset, range.length);
        if (!fragment)
            return {};
        // Photometric 5 counts two samples per pixel, so 8 bits allocated give 16. A palette image
        // counts one index, because geometry.samplesPerPixel already holds the 3 of its colour
        // output: 16-bit indices give 16, not 48.
        const std::int32_t bitsPerPixel =
            m_storedPhotometric == 5 ? 2 * m_storedBitsAllocated
                                     : (m_palette ? 1 : geometry.samplesPerPixel) *
                                           (m_palette ? m_indexBitsAllocated : m_storedBitsAllocated);
        // Pointer and length are taken before the fragment is moved into the hook, after which the
        // local pointer no longer refers to it.
        auto* data = const_cast<std::uint8_t*>(fragment->Data());
        const std::uint32_t length = fragment->Length();
        auto* hook = new ReleaseDataFragment(std::move(fragment), utility::intrusive_ptr<DICOM>(this), frameIndex);
        FrameData read(this, data, length, bitsPerPixel, hook);
        // Declared outside the locked block, so a duplicate read is released after m_rawLock is
        // free.
        FrameData loser;
        {
            std::lock_guard lock(m_rawLock);
            FrameData& slot = m_rawFrames[frameIndex];
            if (slot.IsValid()) {
                found = slot;
                loser = std::move(read);
            } else {
                slot = read;
                found = std::move(read);
            }
        }
    }
    // Done for cached and newly read frames alike, with m_rawLock already released. Frames with
    // another kind of owner, or none, are skipped.
    if (auto* reference = dynamic_cast<RawImageFrameDataReference*>(found.owner))
        reference->Touch();
    return found;
}

void DICOM::DropRawFrames(int frameIndex)
{
    // Collects the frames so that they are destroyed after the lock below is released, when this
    // vector goes out of scope.
    std::vector<FrameData> dropped;
    {
        std::lock_guard lock(m_rawLock);
        if (frameIndex < 0) {
            for (auto& [index, frame] : m_rawFrames)
                dropped.push_back(std::move(frame));
            m_rawFrames.clear();
        } else if (const auto entry = m_rawFrames.find(static_cast<unsigned>(frameIndex)); entry != m_rawFrames.end()) {
            dropped.push_back(std::move(entry->second));
            m_rawFrames.erase(entry);
        }
    }
}

std::vector<LocalStudies::ByteRangeRecord> DICOM::GetFrameByteRanges() const
{
    std::vector<LocalStudies::ByteRangeRecord> ranges;
    ranges.reserve(m_frameTable.size());
    for (const DicomFrameTableEntry& entry : m_frameTable)
        ranges.push_back({entry.offset, entry.offset, entry.length});
    return ranges;
}

// A video counts as multi-frame even when its description gives one frame.
bool DICOM::IsMultiFrame() const noexcept { return m_frameCount > 1 || IsVideoKind(m_encodingKind); }

bool DICOM::IsLoading()
{
    return m_object && LoadStatus(*m_object) == kStatusPixelDataToCome;
}

utility::intrusive_ptr<Source> DICOM::Clone() { return nullptr; }

void DICOM::Release()
{
    if (LastOutputFrame* last = m_lastFrame.exchange(nullptr)) {
        // The record itself accounts for one reference, so a count above 1 means someone else
        // still holds the frame and deleting the record would free no pixels.
        const bool heldElsewhere = last->frame.owner != nullptr && last->frame.owner->count > 1;
        LastOutputFrame* empty = nullptr;
        // A frame someone still shows stays; a newer one stored meanwhile replaces it.
        if (!heldElsewhere || !m_lastFrame.compare_exchange_strong(empty, last))
            delete last;
    }
    utility::intrusive_ptr<DICOMDataStream> stream;
    {
        // The stream pointer is copied under the lock and used after it, so DropPage runs without
        // m_streamLock and the stream stays alive during the call.
        std::lock_guard lock(m_streamLock);
        stream = m_stream;
    }
    if (stream)
        stream->DropPage();
}

// The data set's own extremes are forgotten too, so the next scan works from the sample format or
// the pixels and no longer from the description.
void DICOM::ResetStoredRange()
{
    m_outputMinimum = kUnknownMinimum;
    m_outputMaximum = kUnknownMaximum;
    m_datasetMinimum = kUnknownMinimum;
    m_datasetMaximum = kUnknownMaximum;
    m_realMinimum = kNoRealMinimum;
    m_realMaximum = kNoRealMaximum;
}

// Tries the cheapest source first: known extremes, then the data set's values, then the range the
// bit layout allows, and a pass over the samples last. That pass is needed just for samples wider
// than 8 bits whose high bit is 15 or above.
void DICOM::ScanStoredRange()
{
    // The limit of 30 keeps the shifts below within a signed 32-bit integer.
    const int highBit = std::clamp(geometry.highBit, 0, 30);
    const int bitsStored = std::clamp(m_storedBitsStored, 0, 30);
    const bool isSigned = m_pixelRepresentation == 1;
    const std::int32_t offset = std::int32_t{1} << highBit;
    const bool datasetKnown = m_datasetMinimum != kUnknownMinimum;
    const auto setBoth = [this](std::int32_t datasetLow, std::int32_t datasetHigh, std::int32_t low, std::int32_t high) {
        m_datasetMinimum = datasetLow;
        m_datasetMaximum = datasetHigh;
        m_outputMinimum = low;
        m_outputMaximum = high;
    };

    if (m_outputMinimum != kUnknownMinimum) {
        if (datasetKnown) {
            m_outputMinimum = m_datasetMinimum + (isSigned ? offset : 0);
            m_outputMaximum = m_datasetMaximum + (isSigned ? offset : 0);
        }
        return;
    }
    if (datasetKnown) {
        if (isSigned && highBit > 8) {
            // Moves signed values into output form: with highBit 11 the offset is 2048, so a data
            // set minimum of -1000 becomes 1048.
            m_outputMinimum = m_datasetMinimum + offset;
            m_outputMaximum = m_datasetMaximum + offset;
        } else if (isSigned) {
            const std::int32_t top = 255 >> std::max(7 - highBit, 0);
            setBoth(0, top, 0, top);
        } else {
            m_outputMinimum = m_datasetMinimum.load();
            m_outputMaximum = m_datasetMaximum.load();
        }
        return;
    }

    FrameData frame;
    // Decodes only when the object is complete; otherwise missing bytes would be read as zeros and
    // taken for image values.
    if (m_object && LoadStatus(*m_object) == kStatusLoaded)
        frame = GetFrame(static_cast<unsigned>(m_scanFrame.load()));
    if (!frame.IsValid()) {
        // Provisional until the pixel data has arrived and the range is reset.
        const std::int32_t top = std::int32_t{1} << bitsStored;
        setBoth(0, top, isSigned ? offset : 0, isSigned ? top + offset : top);
        return;
    }
    if (geometry.bitsAllocated == 8) {
        const std::int32_t top = 255 >> std::max(7 - highBit, 0);
        setBoth(0, top, 0, top);
        return;
    }
    if (geometry.highBit < 15) {
        // Takes the full range of the bits without looking at samples. For highBit 11, 0xFFFF >> 4
        // gives 4095, so the output range is 0 to 4095 and a signed data set range is -2048 to
        // 2047.
        const std::int32_t top = 0xFFFF >> (15 - highBit);
        setBoth(isSigned ? -offset : 0, isSigned ? offset - 1 : top, 0, top);
        return;
    }

    // Every sample of the frame. Saturated values (0xFFFF) and zeros are only noted: both often
    // stand for a border or an overflow rather than for the image.
    const std::size_t rowSamples = std::size_t(geometry.width) * std::size_t(std::max(geometry.samplesPerPixel, 1));
    const std::size_t rows = geometry.height;
    const auto* base = static_cast<const std::uint8_t*>(frame.pixels);
    const auto sampleAt = [&](std::size_t row, std::size_t column) {
        std::uint16_t value = 0;
        std::memcpy(&value, base + row * geometry.rowStride + column * 2, 2);
        return value;
    };
    // Starting with the minimum above the maximum lets the check after the loop recognise a frame
    // without ordinary samples.
    std::uint32_t minimum = 0xFFFF;
    std::uint32_t maximum = 0;
    bool zeros = false;
    bool saturated = false;
    for (std::size_t row = rows; row-- > 0;) {
        for (std::size_t column = rowSamples; column-- > 0;) {
            const std::uint32_t value = sampleAt(row, column);
            if (value == 0xFFFF) {
                saturated = true;
            } else if (value == 0) {
                zeros = true;
            } else {
                minimum = std::min(minimum, value);
                maximum = std::max(maximum, value);
            }
        }
    }
    // For signed data an output 0 is the real value -32768, so it counts. For unsigned data it
    // counts when the other values come close: a minimum of 7 drops to 0, one of 200 stays.
    if (zeros && (isSigned || minimum <= 10))
        minimum = 0;
    // With all four corners at 0xFFFF, a maximum of 3000 stays 3000, while 0xFFF8 is raised to
    // 0xFFFF. One unsaturated corner is enough to raise it as well.
    if (saturated && rows > 0 && rowSamples > 0) {
        const bool cornersSaturated = sampleAt(0, 0) == 0xFFFF && sampleAt(0, rowSamples - 1) == 0xFFFF &&
                                      sampleAt(rows - 1, 0) == 0xFFFF && sampleAt(rows - 1, rowSamples - 1) == 0xFFFF;
        // Saturated corners are a frame around the image, not its brightest values, unless the
        // image itself reaches close to saturation.
        if (!cornersSaturated || maximum >= 0xFFF5)
            maximum = 0xFFFF;
    }
    // Reached, for example, when an unsigned frame is all zeros: the minimum is still 0xFFFF and
    // the maximum 0, so both become 0.
    if (minimum > maximum)
        minimum = maximum = 0;
    const auto low = static_cast<std::int32_t>(minimum);
    const auto high = static_cast<std::int32_t>(maximum);
    // Signed data set values lie 0x8000 below the output form: an output of 31768 is -1000.
    setBoth(isSigned ? low - 0x8000 : low, isSigned ? high - 0x8000 : high, low, high);
}

// Expects a value in output form, because the node's rescale already includes the signed offset
// and the shift. Passing a data set value of a signed image would apply the offset twice.
double DICOM::RealValue(std::int32_t stored) const noexcept
{
    return GetRescaleIntercept() + GetRescaleSlope() * static_cast<double>(stored);
}

// One scan sets both extremes, so a following GetMaximumValue only has to rescale. The result is
// kept, so a rescale changed afterwards shows only after ResetStoredRange.
double DICOM::GetMinimumValue()
{
    if (m_realMinimum == kNoRealMinimum) {
        if (m_outputMinimum == kUnknownMinimum)
            ScanStoredRange();
        m_realMinimum = RealValue(m_outputMinimum);
    }
    return m_realMinimum;
}

double DICOM::GetMaximumValue()
{
    if (m_realMaximum == kNoRealMaximum) {
        if (m_outputMaximum == kUnknownMaximum)
            ScanStoredRange();
        m_realMaximum = RealValue(m_outputMaximum);
    }
    return m_realMaximum;
}

}
