#include "mpr/sections/SlabKernels.h"

#include "core/events/intrusive_ptr.h"
#include "imagedata/CacheItem.h"
#include "imagedata/CacheManager.h"
#include "imagedata/RowOperations.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/VoxelVolume.h"

#include <cmath>
#include <cstdint>

namespace mpr {

bool IsSlab(std::int32_t mode, double thickness)
{
    return mode != kSlabNone && thickness >= kMinimumSlabThickness;
}

SlabRange ComputeSlabRange(double d, double thickness, double depthMinimum, double depthMaximum)
{
    // Planes that cut the volume have d between -depthMaximum and -depthMinimum.
    const double half = thickness / 2.0;
    SlabRange range;
    range.start = std::ceil(std::fmax(d - half, -depthMaximum) * 10.0) / 10.0;
    range.end = std::floor(std::fmin(d + half, -depthMinimum) * 10.0) / 10.0 + 0.01;
    return range;
}

double ComputeSlabStep(double rowSamplingSpacing)
{
    // std::round takes halves away from zero. A spacing below 0.05 would round to a step of 0
    // and the slice loop would never advance.
    const double step = std::round(rowSamplingSpacing * 10.0) / 10.0;
    return step >= 0.1 ? step : 0.1;
}

namespace {

using ItemPointer = utility::intrusive_ptr<Section::CacheItem>;

template <typename Sample>
Sample* RowsOf(void* pixels)
{
    return static_cast<Sample*>(pixels);
}

template <typename Sample>
const Sample* RowsOf(const Section::CacheItem& item)
{
    return reinterpret_cast<const Sample*>(item.GetPixels());
}

// The slices of one slab in depth order: each one found in the cache, or created, sampled and
// (unless the request says otherwise) published there.
class SliceSource {
public:
    explicit SliceSource(SlabRequest& request)
        : m_request(request), m_normal(request.plane.GetNormal()), m_columnDirection(request.up * -1.0)
    {
    }

    // The slice at `depth`; false (nothing published) when it cannot be created or sampled.
    [[nodiscard]] bool Fetch(double depth, ItemPointer& image, ItemPointer& mask)
    {
        SlabRequest& request = m_request;
        Section::CacheKey& key = request.key;
        request.plane = zolib::Plane(m_normal.x, m_normal.y, m_normal.z, depth);
        key.centre =
            (request.plane.ProjectPoint(request.firstCorner) + request.plane.ProjectPoint(request.secondCorner)) * 0.5;

        const bool wantsMask = request.mask != nullptr;
        image = request.cache->FindSection(key);
        mask = wantsMask ? request.cache->FindMask(key) : nullptr;
        if (image && (!wantsMask || mask))
            return true;

        // Image and mask of a slice are always computed together, so a pair found in the cache
        // never mixes two samplings.
        image = request.cache->CreateSection(key);
        mask = wantsMask ? request.cache->CreateMask(key) : nullptr;
        if (!image || (wantsMask && !mask))
            return false;
        ImagePlaneGeometry& geometry = *request.geometry;
        geometry = ImagePlaneGeometry();
        if (!geometry.SetCentered(key.width, key.height, request.rowSpacing, request.columnSpacing, key.centre,
                                  request.rowDirection, m_columnDirection))
            return false;
        if (!request.volume->SampleThroughTransform(key.width, key.height, image->GetPixels(), image->GetRowBytes(),
                                                    mask ? mask->GetPixels() : nullptr, mask ? mask->GetRowBytes() : 0,
                                                    geometry.GetImageToPatient()))
            return false;
        if (request.publishSlices) {
            image->Touch();
            if (mask)
                mask->Touch();
        }
        return true;
    }

private:
    SlabRequest& m_request;
    const zolib::Point3 m_normal;
    const zolib::Point3 m_columnDirection;
};

// Walks the slice depths start, start + step, ... while below end, always taking the slice at
// start, and hands each slice to `combine` with its index. Every slice's references are dropped
// before the next one is fetched.
template <typename Combine>
bool ForEachSlice(SlabRequest& request, Combine&& combine)
{
    SliceSource source(request);
    const double step = ComputeSlabStep(request.rowSpacing);
    double depth = request.start;
    int index = 0;
    do {
        ItemPointer image;
        ItemPointer mask;
        if (!source.Fetch(depth, image, mask))
            return false;
        combine(index, *image, mask.get());
        depth += step;
        ++index;
    } while (depth < request.end);
    return true;
}

template <typename Sample>
bool CombineExtreme(SlabRequest& request, bool maximum)
{
    const int width = request.key.width;
    const int height = request.key.height;
    Sample* output = RowsOf<Sample>(request.output);
    return ForEachSlice(request, [&](int index, const Section::CacheItem& image, const Section::CacheItem* mask) {
        const Sample* slice = RowsOf<Sample>(image);
        if (index == 0)
            ImageData::CopyRows(slice, image.GetRowBytes(), output, request.outputStride, width, height);
        else if (maximum)
            ImageData::MaxEveryRows(slice, image.GetRowBytes(), output, request.outputStride, width, height);
        else
            ImageData::MinEveryRows(slice, image.GetRowBytes(), output, request.outputStride, width, height);
        if (!mask)
            return;
        if (index == 0)
            ImageData::CopyRows(mask->GetPixels(), mask->GetRowBytes(), request.mask, request.maskStride, width,
                                height);
        else
            ImageData::AndRows(request.mask, request.maskStride, mask->GetPixels(), mask->GetRowBytes(), request.mask,
                               request.maskStride, width, height);
    });
}

// Frees the accumulator on every way out.
class Accumulator {
public:
    Accumulator(int width, int height) : m_rows(ImageData::AllocAccumulator32(width, height, m_stride)) {}
    ~Accumulator() { ImageData::FreeImageBuffer(m_rows); }
    Accumulator(const Accumulator&) = delete;
    Accumulator& operator=(const Accumulator&) = delete;

    std::int32_t* Rows() const { return m_rows; }
    int Stride() const { return m_stride; }

private:
    int m_stride = 0;
    std::int32_t* m_rows;
};

template <typename Sample>
bool CombineAverage(SlabRequest& request)
{
    const int width = request.key.width;
    const int height = request.key.height;
    Accumulator sums(width, height);
    if (!sums.Rows())
        return false;
    if (request.mask)
        ImageData::SetRows(request.mask, request.maskStride, width, height, 1);
    int count = 0;
    const bool complete = ForEachSlice(request, [&](int index, const Section::CacheItem& image,
                                                    const Section::CacheItem* mask) {
        const Sample* slice = RowsOf<Sample>(image);
        if (index == 0)
            ImageData::ConvertRowsToAccumulator(slice, image.GetRowBytes(), sums.Rows(), sums.Stride(), width, height);
        else
            ImageData::AddRowsToAccumulator(slice, image.GetRowBytes(), sums.Rows(), sums.Stride(), width, height);
        if (mask)
            ImageData::AndRows(request.mask, request.maskStride, mask->GetPixels(), mask->GetRowBytes(), request.mask,
                               request.maskStride, width, height);
        ++count;
    });
    if (!complete)
        return false;
    ImageData::ScaleAccumulatorToRows(sums.Rows(), sums.Stride(), RowsOf<Sample>(request.output), request.outputStride,
                                      width, height, 1.0f / static_cast<float>(count), 0.0f);
    return true;
}

template <typename Sample>
bool RunKernel(std::int32_t mode, SlabRequest& request)
{
    switch (mode) {
    case kSlabMaximum:
        return CombineExtreme<Sample>(request, true);
    case kSlabMinimum:
        return CombineExtreme<Sample>(request, false);
    case kSlabAverage:
        return CombineAverage<Sample>(request);
    default:
        return false;
    }
}

}

bool CalculateSlab(std::int32_t mode, SlabRequest& request)
{
    // Without a sampled volume no slice could be filled, and an unfilled slice must never reach
    // the cache. The volume's sample size must be the key's, or the cube would write past the
    // slice buffers.
    if (!request.volume || !request.volume->HasCube() || !request.cache || !request.geometry || !request.output)
        return false;
    const int bytes = request.key.bytesPerPixel;
    if ((bytes != 1 && bytes != 2) || request.volume->GetBytesPerSample() != bytes)
        return false;
    if (!std::isfinite(request.start) || !std::isfinite(request.end))
        return false;
    // The slices are plain planes, shared with plain sections and the other slab modes.
    request.key.mode = kSlabNone;
    request.key.modeParameter = 0.0;
    return bytes == 1 ? RunKernel<std::uint8_t>(mode, request) : RunKernel<std::uint16_t>(mode, request);
}

}
