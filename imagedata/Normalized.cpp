/*
 * Maps an image's stored samples onto 16-bit values shared by its list, or passes the image
 * source's frames through unchanged. Construction copies the provider's parameters, chooses
 * between the two and fixes the linear map that later frames use. GetFrame looks in a one-frame
 * cache, computes outside the cache lock on a miss and stores the result; eviction and destruction
 * empty that cache. The memory lock comes before the cache lock, so frames are moved out under the
 * cache lock and released after it.
 */
#include "imagedata/Normalized.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/TruncateClamped.h"
#include "platform/imaging/ScaledArithmetic.h"
#include <cmath>
#include <utility>

namespace ImageData {
namespace {

constexpr double kNormalizedMaximum = 65535.0;


}

Normalized::Normalized(utility::intrusive_ptr<Provider> provider)
    : Source(ManagedMemory::PoolReference::Sources), m_provider(std::move(provider))
{
    if (m_provider == nullptr)
        return;
    m_source = m_provider->GetSource();
    if (m_source == nullptr)
        return;
    // The source's layout is kept apart in m_sourceGeometry because geometry is rewritten for
    // 16-bit output below, while NormalizeFrame still has to read source rows.
    CopyGeometry(m_source.get());
    m_sourceGeometry = geometry;

    m_minimumValue = m_provider->GetMinimumValue();
    m_maximumValue = m_provider->GetMaximumValue();
    m_minimumStored = m_provider->GetMinimumStored();
    m_maximumStored = m_provider->GetMaximumStored();
    m_commonLow = m_provider->GetCommonLow();
    m_commonHigh = m_provider->GetCommonHigh();
    m_imageSlope = m_provider->GetRescaleSlope();
    m_imageIntercept = m_provider->GetRescaleIntercept();
    m_commonBits = m_provider->GetCommonBits();
    m_minimumSlope = m_provider->GetMinimumSlope();
    m_maximumSlope = m_provider->GetMaximumSlope();
    m_minimumIntercept = m_provider->GetMinimumIntercept();
    m_maximumIntercept = m_provider->GetMaximumIntercept();
    m_sourceBits = m_sourceGeometry.bitsAllocated;

    // Any spread of slopes or intercepts over the list, or a sample size unlike the list's, forces
    // the mapping; the comparison is exact, without tolerance.
    m_normalize = m_minimumSlope != m_maximumSlope || m_minimumIntercept != m_maximumIntercept ||
                  m_sourceBits != m_commonBits;
    if (m_normalize) {
        m_maximumStoredOutput = 65535;
        m_minimumStoredOutput = 0;
        geometry.bitsAllocated = 16;
        geometry.highBit = 15;
        geometry.rowStride = static_cast<std::uint32_t>(geometry.samplesPerPixel) * geometry.width * 2;
        // With a common range of -1000 to 12107 the span is 13107 and the scale 0.2, so real value
        // 0 becomes output 1000 * 65535 / 13107 = 5000.
        m_scale = (m_commonHigh - m_commonLow) / kNormalizedMaximum;
        m_offset = m_commonLow;
        // A common range of one value (or none at all) gives no finite scale: output values
        // then count real units from the common low.
        if (std::isfinite(m_scale) && m_scale != 0.0)
            m_commonSpan = m_commonHigh - m_commonLow;
        else
            m_scale = 1.0;
        if (!std::isfinite(m_offset))
            m_offset = 0.0;
        // ToOutput reads m_commonSpan, m_scale and m_offset, so all three must be settled before
        // this call.
        ComputeFactors();
    } else {
        m_maximumStoredOutput = TruncateClamped(m_maximumStored, INT32_MIN, INT32_MAX);
        m_minimumStoredOutput = TruncateClamped(m_minimumStored, INT32_MIN, INT32_MAX);
    }
    // When frames pass through, scale is 1 and offset 0, so ToOutput returns the real value
    // itself. The lower bound of 0 keeps the getters' casts to unsigned from wrapping.
    m_listMaximum = TruncateClamped(ToOutput(m_provider->GetCommonMaximum()), 0, 65536);
    m_listMinimum = TruncateClamped(ToOutput(m_provider->GetCommonMinimum()), 0, 65536);
}

double Normalized::ToOutput(double real) const
{
    // (real - offset) / scale, with the scale's division by 65535 multiplied out: the common
    // high then maps to 65535 exactly rather than to a hair below it.
    if (m_commonSpan != 0.0)
        return (real - m_offset) * kNormalizedMaximum / m_commonSpan;
    return (real - m_offset) / m_scale;
}

double Normalized::StoredToOutput(double stored) const
{
    const double storedSpan = m_maximumStored - m_minimumStored;
    if (storedSpan == 0.0)
        return m_addend;
    const double low = ToOutput(m_minimumValue);
    return low + (stored - m_minimumStored) * (ToOutput(m_maximumValue) - low) / storedSpan;
}

void Normalized::ComputeFactors()
{
    const double lowOutput = ToOutput(m_minimumValue);
    const double highOutput = ToOutput(m_maximumValue);
    const double storedSpan = m_maximumStored - m_minimumStored;
    if (storedSpan != 0.0) {
        // For a common range of -1000 to 12107, an image with stored and real values 0 to 4095 has
        // outputs 5000 to 25475, hence factor 20475 / 4095 = 5 and addend 5000.
        m_factor = (highOutput - lowOutput) / storedSpan;
        m_addend = lowOutput - m_factor * m_minimumStored;
    } else {
        // Every pixel of an image with one stored value has the image's one real value.
        m_factor = 0.0;
        m_addend = lowOutput;
    }
    // NaN or infinite parameters end up here, and every pixel then maps to 0.
    if (!std::isfinite(m_factor) || !std::isfinite(m_addend)) {
        m_factor = 0.0;
        m_addend = 0.0;
    }
    // The padding values move with the pixels; computed once here, since the factors are fixed,
    // rather than rewritten by every frame computation on whichever thread runs it.
    // A mapped padding value must match the saturated samples it marks; -1 stays "none".
    const auto mapPadding = [this](std::int32_t padding) {
        if (padding == -1)
            return std::int32_t{-1};
        // A zero factor also covers the fallback above, where StoredToOutput could still return a
        // non-finite value.
        const double mapped = m_factor == 0.0 ? m_addend : StoredToOutput(padding);
        // With factor 5 and addend 5000, a padding value of -2000 gives -5000 and is kept as 0.
        return TruncateClamped(mapped, 0, 65535);
    };
    geometry.paddingValue = mapPadding(m_sourceGeometry.paddingValue);
    geometry.paddingRangeLimit = mapPadding(m_sourceGeometry.paddingRangeLimit);
}

Normalized::~Normalized()
{
    // Out of the pool list first, so that no eviction calls into a half-destroyed node.
    Unlink();
    if (m_source != nullptr)
        m_source->Touch();
    // Declared outside the block so that the frame is released after the lock is dropped, yet
    // before the members are destroyed.
    FrameData released;
    {
        std::lock_guard lock(m_cacheLock);
        released = std::move(m_cachedFrame);
    }
}

FrameData Normalized::GetFrame(unsigned frameIndex)
{
    FrameData out;
    {
        std::lock_guard lock(m_cacheLock);
        // An index of -1 marks an empty cache; compared as 64-bit, no unsigned index equals it,
        // not even 4294967295.
        if (m_cachedIndex == std::int64_t{frameIndex} && m_cachedFrame.IsValid())
            out = m_cachedFrame;
    }
    if (!out.IsValid()) {
        // Two threads that miss together may both compute the frame; the later one replaces the
        // earlier in the cache.
        out = ComputeFrame(frameIndex);
        // A failed frame is not cached, so the next call tries again.
        if (out.IsValid()) {
            // The frame replaced leaves the cache under the lock and is released after it:
            // its last release takes the memory lock, which an eviction holds while it waits
            // for this cache lock.
            FrameData previous;
            // Locals are destroyed in reverse order, so this lock, declared after previous, is
            // dropped before previous is released.
            std::lock_guard lock(m_cacheLock);
            previous = std::exchange(m_cachedFrame, out);
            m_cachedIndex = frameIndex;
        }
    }
    Touch();
    return out;
}

FrameData Normalized::ComputeFrame(unsigned frameIndex)
{
    if (m_source == nullptr)
        return {};
    FrameData sourceFrame = m_source->GetFrame(frameIndex);
    if (!sourceFrame.IsValid())
        return {};
    if (!m_normalize)
        return sourceFrame;
    return NormalizeFrame(sourceFrame);
}

FrameData Normalized::NormalizeFrame(const FrameData& sourceFrame)
{
    const std::uint32_t bytesPerSample = m_sourceBits / 8;
    const auto samples = std::uint64_t{geometry.width} * static_cast<std::uint64_t>(geometry.samplesPerPixel);
    const std::uint64_t sourceRowBytes = samples * bytesPerSample;
    const std::uint64_t sourceStride = m_sourceGeometry.rowStride;
    const std::uint64_t height = geometry.height;
    // Only 8- and 16-bit samples convert, and never past the bytes the source lent.
    if ((bytesPerSample != 1 && bytesPerSample != 2) || samples == 0 || height == 0 || geometry.samplesPerPixel <= 0)
        return {};
    if (sourceFrame.bitsPerPixel != geometry.samplesPerPixel * static_cast<std::int32_t>(m_sourceBits))
        return {};
    // The last row needs no stride padding: 50 rows of 100 bytes at stride 104 need 49 * 104 + 100
    // = 5196 bytes.
    if (sourceStride < sourceRowBytes || sourceFrame.byteSize < (height - 1) * sourceStride + sourceRowBytes)
        return {};
    if (samples > INT32_MAX || height > INT32_MAX)
        return {};

    const std::uint64_t size = height * geometry.rowStride;
    ManagedMemory::Token token = AllocateToken(size);
    if (token.IsEmpty())
        return {};
    auto* target = static_cast<std::uint16_t*>(token.Data());
    const int width = static_cast<int>(samples);
    const int rows = static_cast<int>(height);
    if (bytesPerSample == 1)
        ScaledCopy(width, rows, static_cast<const std::uint8_t*>(sourceFrame.pixels), sourceStride, target,
                   geometry.rowStride, m_factor, m_addend);
    else
        ScaledCopy(width, rows, static_cast<const std::uint16_t*>(sourceFrame.pixels), sourceStride, target,
                   geometry.rowStride, m_factor, m_addend);
    // Read before the token is moved: the evaluation order of arguments is unspecified, so Data()
    // inside the call could run on a moved-from token.
    void* pixels = token.Data();
    return FrameData(this, pixels, size, 16 * geometry.samplesPerPixel,
                     new ImageFrameRelease_Token(std::move(token)));
}

bool Normalized::IsLoading()
{
    if (!m_normalize || m_source == nullptr)
        return false;
    return m_source->IsLoading();
}

utility::intrusive_ptr<Source> Normalized::Clone()
{
    utility::intrusive_ptr<Provider> provider;
    if (m_provider != nullptr)
        provider = m_provider->Clone();
    // The new node reads the provider's parameters again and starts with an empty cache.
    return utility::intrusive_ptr<Source>(new Normalized(std::move(provider)));
}

void Normalized::Release()
{
    FrameData released;
    {
        std::lock_guard lock(m_cacheLock);
        m_cachedIndex = -1;
        released = std::move(m_cachedFrame);
    }
    released.Reset();
    if (m_source != nullptr)
        m_source->Touch();
}

std::uint32_t Normalized::GetBitsPerPixel() const
{
    if (geometry.samplesPerPixel <= 0)
        return 0;
    const std::uint32_t bits = geometry.bitsAllocated * static_cast<std::uint32_t>(geometry.samplesPerPixel);
    // One 12-bit sample gives 0, three 8-bit samples give 24.
    return bits % 8 == 0 ? bits : 0;
}

std::uint32_t Normalized::GetBytesPerPixel() const
{
    const std::uint32_t bytes = GetBitsPerPixel() / 8;
    return bytes == 1 || bytes == 2 ? bytes : 0;
}

std::uint32_t Normalized::GetLargestStored(bool fullRange) const
{
    if (fullRange)
        return geometry.bitsAllocated < 9 ? 255 : 65535;
    return static_cast<std::uint32_t>(m_listMaximum);
}

std::uint32_t Normalized::GetSmallestStored(bool fullRange) const
{
    if (fullRange)
        return 0;
    return static_cast<std::uint32_t>(m_listMinimum);
}

}
