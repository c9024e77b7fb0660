/*
 * Lends frames that are copies of a provider's computed pixels, so a frame already handed out
 * survives a later recomputation. GetFrame and MarkValueRange both go through LendFrame, which
 * computes a pending update, rereads the geometry and swaps in a new copy. Refresh may move the
 * node's geometry ahead of the pixels, which is why m_frameShape records the geometry that belongs
 * to m_frame. Calls on the node's own provider are made under m_lock.
 */
#include "imagedata/Section.h"
#include "core/geometry/Bitmap.h"
#include "core/geometry/SampleRangeMarks.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/SectionDataProvider.h"
#include <algorithm>
#include <cstring>
#include <utility>

namespace ImageData {

Section::Section(const SectionDataProvider& provider) : m_provider(provider.Clone())
{
    std::lock_guard lock(m_lock);
    ReadGeometry();
    // Needs the geometry just read, which sets the buffer size. A pending update is not computed
    // here but at the first LendFrame.
    m_frame = CopyPixels();
    m_frameShape = geometry;
}

Section::~Section() = default;

void Section::ReadGeometry()
{
    geometry.photometric = m_provider->GetPhotometric();
    if (m_provider->IsEmpty()) {
        geometry.width = 0;
        geometry.height = 0;
        geometry.rowStride = 0;
    } else {
        geometry.width = static_cast<std::uint32_t>(std::max(m_provider->GetWidth(), 0));
        geometry.height = static_cast<std::uint32_t>(std::max(m_provider->GetHeight(), 0));
        geometry.bitsAllocated = static_cast<std::uint32_t>(std::max(m_provider->GetBitsAllocated(), 0));
        // Samples are taken to fill their allocated bits: 16 bits give a high bit of 15.
        geometry.highBit = static_cast<std::int32_t>(geometry.bitsAllocated) - 1;
        geometry.samplesPerPixel = 1;
        geometry.rowStride = static_cast<std::uint32_t>(std::max(m_provider->GetRowStride(), 0));
    }
    SetRescaleSlope(m_provider->GetRescaleSlope());
    SetRescaleIntercept(m_provider->GetRescaleIntercept());
}

FrameData Section::CopyPixels()
{
    const std::uint64_t size = std::uint64_t{geometry.rowStride} * geometry.height;
    const void* pixels = m_provider->IsEmpty() ? nullptr : m_provider->GetPixels();
    if (size == 0 || pixels == nullptr)
        return {};
    ManagedMemory::Token token = AllocateToken(size);
    if (token.IsEmpty())
        return {};
    std::memcpy(token.Data(), pixels, size);
    // Taken while the token is still held here; the call below moves it away, in an unspecified
    // order with the other arguments.
    void* data = token.Data();
    return FrameData(this, data, size, geometry.samplesPerPixel * static_cast<std::int32_t>(geometry.bitsAllocated),
                     new ImageFrameRelease_Token(std::move(token)));
}

FrameData Section::LendFrame(FrameGeometry& shape)
{
    // Declared before the lock guard, so it is destroyed after the unlock and the node's hold on
    // the old frame ends outside m_lock.
    FrameData replaced;
    std::lock_guard lock(m_lock);
    if (m_provider->HasPendingUpdate()) {
        m_provider->ComputePending();
        ReadGeometry();
        // Every recomputation gets a buffer of its own; the previous one lives on in the
        // frames still held and goes with the last of them.
        replaced = std::exchange(m_frame, CopyPixels());
        m_frameShape = geometry;
    }
    shape = m_frameShape;
    return m_frame;
}

FrameData Section::GetFrame(unsigned)
{
    FrameGeometry shape;
    return LendFrame(shape);
}

// The new node clones the provider in turn and makes its own copy of the pixels, so the two share
// no frame.
utility::intrusive_ptr<Source> Section::Clone()
{
    std::lock_guard lock(m_lock);
    return utility::intrusive_ptr<Source>(new Section(*m_provider));
}

void Section::Refresh()
{
    std::lock_guard lock(m_lock);
    if (m_provider->HasPendingUpdate())
        ReadGeometry();
}

const std::uint8_t* Section::GetCoverageMask()
{
    std::lock_guard lock(m_lock);
    return m_provider->GetCoverageMask();
}

std::int32_t Section::GetCoverageMaskStride()
{
    std::lock_guard lock(m_lock);
    return m_provider->GetCoverageMaskStride();
}

void Section::MarkValueRange(int low, int high, zolib::Bitmap& bitmap)
{
    FrameGeometry shape;
    // The local frame keeps the pixels alive while they are read without m_lock.
    const FrameData frame = LendFrame(shape);
    if (!frame.IsValid() || (shape.bitsAllocated != 8 && shape.bitsAllocated != 16) || shape.samplesPerPixel != 1)
        return;
    const unsigned largest = shape.bitsAllocated == 8 ? 0xFFu : 0xFFFFu;
    // A range wholly outside the sample values marks nothing. One partly outside is cut further
    // down, so -5 to 300 becomes 0 to 255 at 8 bits.
    if (high < 0 || low > high || low > static_cast<int>(largest))
        return;
    const int width = std::min(static_cast<int>(shape.width), bitmap.GetWidth());
    const int height = std::min(static_cast<int>(shape.height), bitmap.GetHeight());
    if (width <= 0 || height <= 0)
        return;
    const std::uint64_t rowBytes = std::uint64_t{shape.width} * (shape.bitsAllocated / 8);
    // A frame shorter than its rows would be read past its end: mark nothing.
    if (shape.rowStride < rowBytes || std::uint64_t{shape.rowStride} * (shape.height - 1) + rowBytes > frame.byteSize)
        return;
    const unsigned from = static_cast<unsigned>(std::max(low, 0));
    const unsigned to = std::min(static_cast<unsigned>(high), largest);
    const auto* source = static_cast<const std::uint8_t*>(frame.pixels);
    // The full bitmap width, not the clipped one, since the rows of the mask lie that far apart.
    const auto maskStride = static_cast<std::size_t>(bitmap.GetWidth());
    if (shape.bitsAllocated == 8)
        zolib::MarkSampleRange<std::uint8_t>(source, shape.rowStride, width, height, from, to, bitmap.GetPixels(),
                                             maskStride);
    else
        zolib::MarkSampleRange<std::uint16_t>(source, shape.rowStride, width, height, from, to, bitmap.GetPixels(),
                                              maskStride);
}

}
