/*
 * Runs an integer convolution over the input node's frame and lends the result as a new frame. The
 * kernel is derived from the filter kind and level in a private copy of the view's processing
 * description, so the two are always replaced together: at construction and when
 * UpdateFromProvider sees another kind or level. ComputeFrame fetches the input, checks its shape
 * against the geometry, filters into a pool buffer and ties that buffer to the lent frame. A frame
 * that cannot be filtered passes through as the input itself, while a missing input or an empty
 * allocation gives an empty frame.
 */
#include "imagedata/Filter.h"

#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/FilterKernelList.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/StageId.h"
#include "imagedata/ViewDataProvider.h"
#include "platform/imaging/ImageFilter.h"

#include <utility>

namespace ImageData {
namespace {

// The kit counts pixels in int.
constexpr std::uint32_t kLargestSide = 0x7FFFFFFF;

}

Filter::Filter(Graph* graph, ViewDataProvider& provider)
    : Processing(ManagedMemory::PoolReference::Processing, graph), m_description(provider.GetProcessingType())
{
    m_stageType = kFilterStage;
    SelectFromDescription();
    // The geometry is taken over here only when the provider is a bitmap view that has a source;
    // otherwise it stays as the base class left it.
    if (auto* bitmapView = dynamic_cast<BitmapViewDataProvider*>(&provider)) {
        if (const utility::intrusive_ptr<Source> source = bitmapView->GetSource())
            CopyGeometry(source.get());
    }
}

Filter::Filter(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties), m_description(properties.processing)
{
    m_stageType = kFilterStage;
    SelectFromDescription();
}

Filter::~Filter()
{
    // Out of the pool list before the members go, so that no eviction reaches a half-destroyed
    // stage.
    Unlink();
}

// Both lists hold ten entries, so level 3 gives index 3 and level 12 is cut to index 9.
const std::int16_t* Filter::SelectKernel(std::uint32_t kind, std::int32_t level)
{
    const FilterKernelList* list = nullptr;
    if ((kind & kSmoothing) != 0)
        list = &FilterKernelList::Smoothing();
    else if ((kind & kSharpening) != 0)
        list = &FilterKernelList::Sharpening();
    // Negative levels must leave before the cast below, which would turn -1 into a huge number and
    // select the last entry. The test for an empty list keeps count - 1 from wrapping around.
    if (list == nullptr || level < 0 || list->GetCount() == 0)
        return nullptr;
    const std::uint32_t last = list->GetCount() - 1;
    return list->GetEntry(static_cast<std::uint32_t>(level) > last ? last : static_cast<std::uint32_t>(level));
}

std::uint32_t Filter::GetSharpenLevelCount() { return FilterKernelList::Sharpening().GetCount(); }

std::uint32_t Filter::GetSmoothLevelCount() { return FilterKernelList::Smoothing().GetCount(); }

void Filter::SelectFromDescription()
{
    std::uint32_t kind = 0;
    std::int32_t level = 0;
    m_description.GetFilter(kind, level);
    m_kernel = SelectKernel(kind, level);
}

bool Filter::UpdateFromProvider(ViewDataProvider& provider)
{
    const ImageProcessingType& view = provider.GetProcessingType();
    std::uint32_t kind = 0, currentKind = 0;
    std::int32_t level = 0, currentLevel = 0;
    view.GetFilter(kind, level);
    m_description.GetFilter(currentKind, currentLevel);
    // Only kind and level decide. Any other change in the view's description leaves the stored
    // copy and the output as they are.
    if (kind == currentKind && level == currentLevel)
        return false;
    m_description = view;
    // The kernel is chosen from the description just stored, and before the output is dropped, so
    // that a later computation uses the new entry.
    SelectFromDescription();
    Invalidate();
    return true;
}

FrameData Filter::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    FrameData input;
    GetInputFrame(input, *m_input);
    if (!input.IsValid())
        return {};

    // One copy of the geometry serves all the checks and sizes below, so they agree with each
    // other.
    const FrameGeometry shape = geometry;
    // Loaded once, so that the entry tested for null is the one used for filtering.
    const std::int16_t* entry = m_kernel.load();
    const int channels = shape.samplesPerPixel;
    const bool filterable = entry != nullptr && (channels == 1 || channels == 3 || channels == 4) &&
                            (shape.bitsAllocated == 8 || shape.bitsAllocated == 16) && shape.width > 0 &&
                            shape.height > 0 && shape.width <= kLargestSide && shape.height <= kLargestSide;
    // Calculated in 64 bits because a row of large width with 4 channels of 2 bytes exceeds 32
    // bits. A row of 512 pixels with 3 samples of 8 bits needs 1536 bytes; a smaller stride sends
    // the input through unfiltered.
    const std::uint64_t rowBytes = std::uint64_t{shape.width} * static_cast<std::uint64_t>(channels) *
                                   (shape.bitsAllocated / 8);
    const std::uint64_t size = std::uint64_t{shape.rowStride} * shape.height;
    // What cannot be filtered is shown as it is.
    if (!filterable || shape.rowStride < rowBytes || input.byteSize < size) {
        m_computed = true;
        return input;
    }

    ManagedMemory::Token token = AllocateToken(size);
    // Returns before m_computed is set here, unlike the paths that hand on the input frame.
    if (token.IsEmpty())
        return {};
    const FilterKernel kernel = FilterKernelList::ToKernel(entry);
    const auto width = static_cast<int>(shape.width);
    const auto height = static_cast<int>(shape.height);
    // Input and output share one stride, so the geometry describes the filtered frame as well.
    // 16-bit samples go to the filter as unsigned numbers.
    const bool filtered =
        shape.bitsAllocated == 8
            ? FilterImage8(width, height, channels, static_cast<const std::uint8_t*>(input.pixels), shape.rowStride,
                           static_cast<std::uint8_t*>(token.Data()), shape.rowStride, kernel)
            : FilterImage16(width, height, channels, static_cast<const std::uint16_t*>(input.pixels),
                            shape.rowStride, static_cast<std::uint16_t*>(token.Data()), shape.rowStride, kernel);
    m_computed = true;
    if (!filtered)
        return input;
    // The filter has finished reading the input's pixels, so this reference can go before the
    // result is lent.
    input.Reset();
    Touch();
    FrameData out;
    // The token moves into the release hook, which ties the buffer to the lent frame instead of to
    // this call.
    LendFrame(out, new ImageFrameRelease_Token(std::move(token)));
    return out;
}

void Filter::SaveState(DataProperties& properties)
{
    // The description is handed over, not the kernel pointer; the constructor that takes
    // DataProperties selects the kernel again from its processing description.
    properties.EnableStage(kStageFilter);
    properties.SetFilterFrom(m_description);
}

void Filter::CopyGeometry(const Data* other)
{
    if (other != nullptr && !(geometry == other->geometry))
        geometry = other->geometry;
}

}
