#pragma once
// The sources of a rotating projection: they hand the projection tasks the slices of a stack one
// at a time, in stack order, and fill the job's parameters from the source images. A multi-frame
// image gives a CMultiFrameMIP, anything else a CMultiSliceMIP; a tilted stack is wrapped in a
// CTiltedSliceMIP and a region of interest wraps the result in a CROISliceMIP (outermost).
//
// Threads: the preparation and the tilt answer run on the job's thread before any task exists;
// afterwards several tasks call GetSlice and ReleaseSlice of the outermost source at once for
// different indices. Every slice-cache access runs under the source's spin lock, which is also
// held while a frame is fetched or a masked copy is built; the projection runs outside it.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "objectmodel/NormalizedImageList.h"
#include "objectmodel/SeriesSubset.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CMIPInfo;
class IStructure;
class ImagePlaneGeometry;

namespace odm {
class Image;
}

namespace mpr {
class StructureField;
}

// Whether a source that refuses a stack tells the user why.
enum class StackMessages { Show, Quiet };

// The value of the two source operations that no caller reads; zero in every source.
struct SourceReservedValue {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

// What CSourceMIP::GetSlice lends: the samples (null when the slice is unavailable), their size
// and where they lie in the frame of the stack.
struct SourceSlice {
    const void* samples = nullptr;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t columnOffset = 0;
    std::int32_t rowOffset = 0;
};

class CSourceMIP {
public:
    // The scope guard of the spin lock: it takes the lock by atomic exchange, sleeping 1 ms
    // between tries while the lock is taken, and frees it on destruction.
    class CSimpleLock {
    public:
        explicit CSimpleLock(std::atomic<std::int32_t>& lockWord);
        CSimpleLock(const CSimpleLock&) = delete;
        CSimpleLock& operator=(const CSimpleLock&) = delete;
        ~CSimpleLock();

    private:
        std::atomic<std::int32_t>& m_lockWord;
    };

    CSourceMIP() = default;
    CSourceMIP(const CSourceMIP&) = delete;
    CSourceMIP& operator=(const CSourceMIP&) = delete;

    // The geometry of the projections into `info`: the rotation axis through the stack's centre,
    // the source row direction, the rotation centre and the start point of the plane of angle 0.
    // The bounds are normalized coordinates of the first image; true when the geometry is valid.
    virtual bool ComputeGeometry(CMIPInfo& info, double x0, double y0, double x1, double y1,
                                 const ImagePlaneGeometry& firstPlane, const ImagePlaneGeometry& lastPlane);
    virtual ~CSourceMIP();
    // The plane geometry of the image of a slice; null when it has none (or the slice is a gap).
    virtual const ImagePlaneGeometry* GetPlane(std::int32_t sliceIndex);
    virtual std::int32_t GetImageCount();
    virtual std::int32_t GetSliceCount();
    virtual SourceReservedValue GetFirstReservedValue();
    virtual SourceReservedValue GetSecondReservedValue();
    // Fills `info` from the source images; `progress` (may be null) advances per step. False when
    // the stack cannot be projected.
    [[nodiscard]] virtual bool Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages);
    virtual std::int32_t GetMaxDimension();
    virtual bool IsTilted();
    virtual std::int32_t GetColumns();
    virtual std::int32_t GetRows();
    // The images in slice order; null when the source has none.
    virtual const std::vector<utility::intrusive_ptr<odm::Image>>* GetImages();
    // For every output slice the index of its image, -1 for a gap; null when the source has none.
    virtual const std::vector<std::int32_t>* GetSliceIndexTable();
    virtual utility::intrusive_ptr<odm::Image> GetSliceImage(std::int32_t sliceIndex);
    // The slice stays valid until ReleaseSlice of the same index.
    virtual SourceSlice GetSlice(std::int32_t sliceIndex);
    virtual void ReleaseSlice(std::int32_t sliceIndex);
    virtual odm::NormalizedImageList& GetNormalizedSlices();

protected:
    // The image information shared by every kind: scale, units, SUV factor, sizes, spacings, the
    // output pixel size and width and the bytes per sample, from `image` through the normalized
    // list.
    void FillImageInformation(CMIPInfo& info, const utility::intrusive_ptr<odm::Image>& image);
    // False, with the message unless quiet, for a sample width the accumulators cannot project.
    static bool HasProjectableSamples(const CMIPInfo& info, StackMessages messages);

    // The slices a source has handed out, by slice index; under m_spinLock.
    using SliceCache = std::map<std::int32_t, ImageData::FrameData>;
    // Frame `frameIndex` of `image` as slice `sliceIndex`, normalised once and kept in `cache`
    // until released; empty when the frame holds fewer samples than the image's size, which
    // would be read past its end. The caller holds m_spinLock.
    SourceSlice GetCachedSlice(SliceCache& cache, std::int32_t sliceIndex, const odm::Image& image,
                               std::uint32_t frameIndex);
    // Takes the slice out of `cache` under m_spinLock and frees its samples after the lock.
    void ReleaseCachedSlice(SliceCache& cache, std::int32_t sliceIndex);

    std::atomic<std::int32_t> m_spinLock{0}; // 0 free, 1 taken; guards the slice caches.
    odm::NormalizedImageList m_normalizedSlices;
};

// The single-frame images of a series subset, sorted along the slice normal.
class CMultiSliceMIP : public CSourceMIP {
public:
    explicit CMultiSliceMIP(odm::SeriesSubset subset);
    ~CMultiSliceMIP() override;

    // The stack check: true when the images of the subset are parallel planes of one size,
    // spacing and sample width at two or more positions. Every output is optional; `progress`
    // is advanced once.
    [[nodiscard]] bool BuildStack(std::map<double, utility::intrusive_ptr<odm::Image>>* positions, double* spacing,
                                  double* firstPosition, double* lastPosition, std::atomic<std::int32_t>* progress,
                                  StackMessages messages);

    const ImagePlaneGeometry* GetPlane(std::int32_t sliceIndex) override;
    std::int32_t GetImageCount() override;
    std::int32_t GetSliceCount() override;
    bool Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages) override;
    std::int32_t GetMaxDimension() override;
    bool IsTilted() override;
    std::int32_t GetColumns() override;
    std::int32_t GetRows() override;
    const std::vector<utility::intrusive_ptr<odm::Image>>* GetImages() override;
    const std::vector<std::int32_t>* GetSliceIndexTable() override;
    utility::intrusive_ptr<odm::Image> GetSliceImage(std::int32_t sliceIndex) override;
    SourceSlice GetSlice(std::int32_t sliceIndex) override;
    void ReleaseSlice(std::int32_t sliceIndex) override;

private:
    odm::SeriesSubset m_subset;
    std::vector<utility::intrusive_ptr<odm::Image>> m_images; // slice order
    std::vector<std::int32_t> m_sliceIndexTable;
    bool m_tilted = false;
    bool m_tiltComputed = false;                               // job thread only
    SliceCache m_sliceCache;
};

// The frames of one multi-frame image.
class CMultiFrameMIP : public CSourceMIP {
public:
    explicit CMultiFrameMIP(utility::intrusive_ptr<odm::Image> image);
    ~CMultiFrameMIP() override;

    const ImagePlaneGeometry* GetPlane(std::int32_t sliceIndex) override;
    std::int32_t GetImageCount() override;
    std::int32_t GetSliceCount() override;
    bool Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages) override;
    std::int32_t GetMaxDimension() override;
    std::int32_t GetColumns() override;
    std::int32_t GetRows() override;
    utility::intrusive_ptr<odm::Image> GetSliceImage(std::int32_t sliceIndex) override;
    SourceSlice GetSlice(std::int32_t sliceIndex) override;
    void ReleaseSlice(std::int32_t sliceIndex) override;

private:
    utility::intrusive_ptr<odm::Image> m_image;
    SliceCache m_sliceCache; // by frame index
};

// A source that owns another and forwards to it.
class CSourceSourceMIP : public CSourceMIP {
public:
    explicit CSourceSourceMIP(std::unique_ptr<CSourceMIP> source);
    ~CSourceSourceMIP() override;

    bool ComputeGeometry(CMIPInfo& info, double x0, double y0, double x1, double y1,
                         const ImagePlaneGeometry& firstPlane, const ImagePlaneGeometry& lastPlane) override;
    const ImagePlaneGeometry* GetPlane(std::int32_t sliceIndex) override;
    std::int32_t GetImageCount() override;
    std::int32_t GetSliceCount() override;
    SourceReservedValue GetFirstReservedValue() override;
    SourceReservedValue GetSecondReservedValue() override;
    bool Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages) override;
    std::int32_t GetMaxDimension() override;
    bool IsTilted() override;
    std::int32_t GetColumns() override;
    std::int32_t GetRows() override;
    const std::vector<utility::intrusive_ptr<odm::Image>>* GetImages() override;
    const std::vector<std::int32_t>* GetSliceIndexTable() override;
    utility::intrusive_ptr<odm::Image> GetSliceImage(std::int32_t sliceIndex) override;
    SourceSlice GetSlice(std::int32_t sliceIndex) override;
    void ReleaseSlice(std::int32_t sliceIndex) override;
    odm::NormalizedImageList& GetNormalizedSlices() override;

    CSourceMIP& GetSource() const noexcept { return *m_source; }

protected:
    // Bytes per sample and the neutral value of the projection's mode, from the prepared info.
    void TakeSampleFormat(const CMIPInfo& info);

    std::unique_ptr<CSourceMIP> m_source;
    std::int32_t m_bytesPerSample = 0;
    std::uint16_t m_neutralValue = 0;
    // An owned sample buffer with the shape and place of the slice it stands for.
    struct OwnedSlice {
        std::unique_ptr<std::byte[]> samples;
        SourceSlice shape;
    };
    // Masked copies by slice index; under m_spinLock.
    std::map<std::int32_t, OwnedSlice> m_maskedSlices;
};

// A gantry-tilted stack: each slice is shifted by its own offset into a common, larger frame.
class CTiltedSliceMIP : public CSourceSourceMIP {
public:
    explicit CTiltedSliceMIP(std::unique_ptr<CSourceMIP> source);
    ~CTiltedSliceMIP() override;

    bool Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages) override;
    std::int32_t GetMaxDimension() override;
    std::int32_t GetColumns() override;
    std::int32_t GetRows() override;
    SourceSlice GetSlice(std::int32_t sliceIndex) override;

    // The (column, row) offset of each image in image order.
    const std::vector<std::pair<std::int32_t, std::int32_t>>& GetImageOffsets() const noexcept
    {
        return m_imageOffsets;
    }

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> m_imageOffsets;
    std::int32_t m_enlargedRows = 0;
    std::int32_t m_enlargedColumns = 0;
};

// Replaces the samples outside a region of interest by the neutral value of the projection mode.
class CROISliceMIP : public CSourceSourceMIP {
public:
    // The polls of a field still being computed end after kFieldPolls pauses of kFieldPollPause ms,
    // or as soon as `cancel` (may be null; the job's cancel flag) is set: the slices are then
    // unavailable.
    static constexpr std::int32_t kFieldPolls = 3000;
    static constexpr std::uint32_t kFieldPollPause = 10;

    explicit CROISliceMIP(std::unique_ptr<CSourceMIP> source, const std::atomic<bool>* cancel = nullptr);
    ~CROISliceMIP() override;

    bool Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages) override;
    SourceSlice GetSlice(std::int32_t sliceIndex) override;
    void ReleaseSlice(std::int32_t sliceIndex) override;

private:
    // The region's field, waited for once while it is being computed and kept; null when the
    // region has none, the wait ran out or the job was cancelled. Called without the spin lock so
    // that other slices' tasks are not held while the field is computed.
    std::shared_ptr<const mpr::StructureField> AwaitField();
    // The masked copy of `slice` on `plane` through `field`.
    std::unique_ptr<std::byte[]> BuildMaskedCopy(const SourceSlice& slice, const ImagePlaneGeometry& plane,
                                                 const mpr::StructureField& field);

    const std::atomic<bool>* m_cancel = nullptr;
    bool m_fieldSettled = false;                        // under m_spinLock
    std::shared_ptr<const mpr::StructureField> m_field; // under m_spinLock
    utility::intrusive_ptr<IStructure> m_structure;
    std::uint8_t m_sense = 0;
    float m_threshold = 0.0f;
};
