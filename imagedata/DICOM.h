#pragma once
// The source node over the pixel data of one stored DICOM object: reads a frame's encoded bytes
// from the object store on demand, keeps them per frame within the source budget, decodes them
// into the pipeline's output form (unsigned samples with the stored bits in place, colour as
// blue, green, red, palette images as 8-bit colour) and keeps the last decoded frame. It also
// answers the smallest and largest stored and real values of the image.
//
// Locks: the main lock guards the video ranges and the video-off flag; the raw-frame lock only
// the raw-frame cache; the stream lock only the kept data stream. None is held while another
// object is called, so the memory lock (taken by accounting and eviction) always comes first.
#include "core/events/intrusive_ptr.h"
#include "dicom/ByteRangeRecord.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "imagedata/FrameData.h"
#include "imagedata/PaletteTable.h"
#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/Source.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace ImageData {

class DICOMDataStream;

class DICOM : public Source {
public:
    // Stored-range markers: the range is not known yet.
    static constexpr std::int32_t kUnknownMinimum = -65536;
    static constexpr std::int32_t kUnknownMaximum = 65536;

    DICOM();
    ~DICOM() override;

    // Starts from empty (caches dropped), keeps the object and the value ranges of its pixel
    // data, copies the description, the frame table and the palette, and sets the output
    // geometry and rescale. False, leaving the source empty, when the frame table cannot be
    // allocated or a palette image comes without a palette. `object` and `valueRanges` may be
    // null (a placeholder lends nothing).
    [[nodiscard]] bool Initialize(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                  utility::intrusive_ptr<LocalStudies::ElementValueLocation> valueRanges,
                                  const DicomPixelDescription& description, const DicomFrameTableEntry* frameTable,
                                  std::size_t frameTableCount, const PaletteTable* palette, bool onDemand);
    // A new source, initialized; null when that fails.
    static utility::intrusive_ptr<DICOM> Create(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                                utility::intrusive_ptr<LocalStudies::ElementValueLocation> valueRanges,
                                                const DicomPixelDescription& description,
                                                const DicomFrameTableEntry* frameTable, std::size_t frameTableCount,
                                                const PaletteTable* palette, bool onDemand);
    // The description of a placeholder image: one 8-bit MONOCHROME1 pixel of value 0, which
    // with no frame table lends nothing.
    static DicomPixelDescription PlaceholderDescription() noexcept;

    // --- Source.
    // The frame in the output form; an index outside the frames is taken as 0. Empty when no
    // buffer can be had. Frames whose bytes cannot be read or decoded come out black.
    FrameData GetFrame(unsigned frameIndex) override;
    // True while the object's pixel data is still to come.
    bool IsLoading() override;
    // Nothing for this class; a derived source may hand out its successor.
    utility::intrusive_ptr<Source> Clone() override;
    // Eviction: gives up the last output frame unless someone else holds it, and empties the
    // data stream's current page. Called with the memory lock held.
    void Release() override;

    // The encoded bytes of a frame, cached per frame; zero bytes of the entry's length when the
    // read fails. Empty for video kinds without a delivered frame and outside the frame table.
    FrameData GetRawFrame(unsigned frameIndex);
    // Forgets a frame's encoded bytes; -1 forgets all.
    void DropRawFrames(int frameIndex);
    // (offset, offset, length) of every frame-table entry.
    std::vector<LocalStudies::ByteRangeRecord> GetFrameByteRanges() const;
    bool IsMultiFrame() const noexcept;
    std::int32_t GetFrameCount() const noexcept { return m_frameCount; }
    // The object's frame that is this source's frame 0.
    std::int32_t GetFirstFrame() const noexcept { return m_firstFrame; }
    std::int32_t GetEncodingKind() const noexcept { return m_encodingKind; }
    // The rescale slope and intercept as the data set gives them (the node's own rescale also
    // takes out bits below the stored ones and the signed offset).
    double GetDatasetRescaleSlope() const noexcept { return m_datasetSlope; }
    double GetDatasetRescaleIntercept() const noexcept { return m_datasetIntercept; }
    // The stored sample form as the data set gives it; for a palette image that of its indices
    // (its output is 8-bit colour).
    std::int32_t GetDatasetBitsAllocated() const noexcept { return m_format.bitsAllocated; }
    std::int32_t GetDatasetBitsStored() const noexcept { return m_format.bitsStored; }
    std::int32_t GetDatasetHighBit() const noexcept { return m_format.highBit; }
    // 0 unsigned, 1 signed.
    std::int32_t GetDatasetPixelRepresentation() const noexcept { return m_format.pixelRepresentation; }
    // The samples per pixel as the data set gives them: 1 for a palette image, whose output
    // geometry has 3.
    std::int32_t GetDatasetSamplesPerPixel() const noexcept { return m_format.samplesPerPixel; }
    // Whether the stored samples are indices into a colour palette (PALETTE COLOR).
    bool IsPaletteImage() const noexcept { return m_palette != nullptr; }

    // Marks the stored ranges and the real extremes unknown (the pixel data changed or arrived).
    void ResetStoredRange();
    // Determines the stored ranges from the data set's values or by decoding the representative
    // frame; provisional values while the object is incomplete.
    void ScanStoredRange();
    // Smallest and largest stored value in the output form (kUnknownMinimum/kUnknownMaximum
    // while not known).
    std::int32_t GetStoredMinimum() const noexcept { return m_outputMinimum; }
    std::int32_t GetStoredMaximum() const noexcept { return m_outputMaximum; }
    // The same in the data set's own representation (signed values stay signed).
    std::int32_t GetDatasetMinimum() const noexcept { return m_datasetMinimum; }
    std::int32_t GetDatasetMaximum() const noexcept { return m_datasetMaximum; }
    // Smallest and largest real value (intercept + slope x stored extreme), scanned when
    // needed and cached until ResetStoredRange.
    double GetMinimumValue();
    double GetMaximumValue();
    // The frame a stored-range scan decodes.
    void SetRepresentativeFrame(std::int32_t frameIndex) noexcept { m_scanFrame = frameIndex; }
    std::int32_t GetRepresentativeFrame() const noexcept { return m_scanFrame; }

    // --- Video objects (encoding kinds 4 and 6): defined with the data stream.
    // Replaces the value ranges of the video bytes and sets the video-off flag, under the main
    // lock.
    void SetVideoRanges(utility::intrusive_ptr<LocalStudies::ElementValueLocation> ranges, bool videoOff);
    // The byte stream the video player reads, created once and kept; null when the object has
    // no readable video stream.
    utility::intrusive_ptr<DICOMDataStream> GetDataStream();

private:
    // The last decoded frame with the index it shows; exchanged whole through an atomic pointer.
    struct LastOutputFrame {
        FrameData frame;
        unsigned frameIndex = 0;
    };

    void Clear();
    void FillFrame(unsigned frameIndex, std::uint8_t* buffer, std::size_t frameBytes);
    void ExpandPalette(const FrameData& raw, std::uint8_t* buffer, std::size_t frameBytes) const;
    bool LendsRawFrames() const noexcept;
    void StoreLastFrame(LastOutputFrame* frame) noexcept;
    double RealValue(std::int32_t stored) const noexcept;

    std::recursive_mutex m_lock;  // main lock: guards m_videoRanges and m_videoOff
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> m_videoRanges;
    bool m_videoOff = false;

    // Set by Initialize before the source is shared; read-only afterwards.
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> m_valueRanges;
    std::vector<DicomFrameTableEntry> m_frameTable;
    bool m_multiItem = false;
    std::int32_t m_firstFrame = 0;
    std::int32_t m_storedBitsAllocated = 8;
    std::int32_t m_storedBitsStored = 8;
    std::int32_t m_planarConfiguration = 0;
    std::int32_t m_storedPhotometric = 1;
    std::int32_t m_frameCount = 1;
    std::int32_t m_encodingKind = 0;
    std::int32_t m_pixelRepresentation = 0;
    double m_datasetSlope = 1.0;
    double m_datasetIntercept = 0.0;
    std::unique_ptr<PaletteTable> m_palette;
    std::int32_t m_indexBitsAllocated = 8;  // stored palette indices
    std::int32_t m_indexRowStride = 0;
    PixelDecodeFormat m_format;  // what the decoders are told of every frame
    bool m_onDemand = false;

    std::mutex m_rawLock;  // guards m_rawFrames only
    std::map<unsigned, FrameData> m_rawFrames;

    std::atomic<LastOutputFrame*> m_lastFrame{nullptr};  // owned; exchanged, never locked

    std::mutex m_streamLock;  // guards m_stream only
    utility::intrusive_ptr<DICOMDataStream> m_stream;

    // Computed without a lock: concurrent callers store the same values.
    std::atomic<std::int32_t> m_outputMinimum{kUnknownMinimum};
    std::atomic<std::int32_t> m_outputMaximum{kUnknownMaximum};
    std::atomic<std::int32_t> m_datasetMinimum{kUnknownMinimum};
    std::atomic<std::int32_t> m_datasetMaximum{kUnknownMaximum};
    std::atomic<double> m_realMinimum;
    std::atomic<double> m_realMaximum;
    std::atomic<std::int32_t> m_scanFrame{0};
};

}
