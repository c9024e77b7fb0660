/*
 * Puts a small stored image in place of the full frame when one matches the frame and is large
 * enough for the view. Computing a frame searches the DICOM object for a candidate, checks it
 * against the subtraction stage earlier in the chain and against the magnification it would need,
 * then copies its pixels into a buffer of its own. When a step fails, the input's frame is passed
 * on instead. The thumbnail in use is cached under m_thumbLock together with the view rectangle,
 * and changes of frame, view or zoom drop it.
 */
#include "imagedata/Thumbnail.h"

#include "dicom/DicomThumbnail.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DICOM.h"
#include "imagedata/DisplayedImageDataProvider.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/StageId.h"
#include "imagedata/Subtraction.h"
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"

#include <algorithm>
#include <utility>

namespace ImageData {
namespace {

// The limit is inclusive: a thumbnail enlarged exactly twice is still used.
constexpr double kLargestMagnification = 2.0;

// The mask a subtracted thumbnail was made with, in the form of a mask group's entries; the
// viewing mode is the entry's, so that it does not decide.
SubtractionMask RecordedMask(const LocalStudies::DicomThumbnail& thumbnail, const SubtractionMask& entry)
{
    SubtractionMask mask;
    mask.operation = thumbnail.maskOperation != 0 ? SubtractionMask::kTimeIntervalDifferencing
                                                  : SubtractionMask::kAverageSubtraction;
    // SubtractionMask's comparison includes the viewing mode, so without this copy an entry shown
    // in the other mode would reject a matching thumbnail.
    mask.viewingMode = entry.viewingMode;
    mask.maskFrames = thumbnail.maskFrames;
    mask.liveFrame = thumbnail.liveFrame;
    mask.averagingFrames = thumbnail.maskAveraging;
    mask.columnShift = thumbnail.columnShift;
    mask.rowShift = thumbnail.rowShift;
    mask.tidOffset = thumbnail.tidOffset;
    return mask;
}

}

Thumbnail::Thumbnail(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Sources, graph, properties), m_viewRect(properties.viewRect),
      m_object(properties.object), m_zoom(properties.zoom)
{
    m_stageType = kThumbnailStage;
}

Thumbnail::~Thumbnail()
{
    // Out of the pool list before the members go.
    Unlink();
    DropCachedThumbnail();
}

bool Thumbnail::SetFrame(std::int32_t index)
{
    // The exchange stores the new index and yields the old one in a single step, so setting the
    // same frame again keeps what is cached.
    if (m_frameIndex.exchange(index) == index)
        return false;
    Invalidate();
    return true;
}

bool Thumbnail::SetViewRect(const Rect& rect)
{
    {
        std::lock_guard lock(m_thumbLock);
        if (m_viewRect.left == rect.left && m_viewRect.top == rect.top && m_viewRect.right == rect.right &&
            m_viewRect.bottom == rect.bottom)
            return false;
        m_viewRect = rect;
    }
    // Called after the block has released m_thumbLock, because Invalidate takes that lock again
    // through DropCachedThumbnail.
    Invalidate();
    return true;
}

bool Thumbnail::SetZoom(double zoom)
{
    if (m_zoom.exchange(zoom) == zoom)
        return false;
    Invalidate();
    return true;
}

double Thumbnail::Magnification(std::int32_t width, std::int32_t height, const Rect& view, double zoom)
{
    // Gives the scale at which the whole image fits the view, the smaller of the two side ratios,
    // times the zoom. A 100 × 50 thumbnail in a 200 × 200 view at zoom 1 compares 20000 with 10000
    // and takes the width: 200 / 100 = 2. The image sides must be above 0, which FindThumbnail
    // checks before calling.
    const double tw = width;
    const double th = height;
    const double vw = static_cast<double>(view.right) - view.left;
    const double vh = static_cast<double>(view.bottom) - view.top;
    // Compared as cross products: the same order as the ratios, without dividing by a view side
    // of 0.
    if (tw * vh > vw * th)
        return zoom * vw / tw;
    return zoom * vh / th;
}

bool Thumbnail::UpdateFromProvider(ViewDataProvider& provider)
{
    if (auto* bitmapView = dynamic_cast<BitmapViewDataProvider*>(&provider)) {
        // Another kind of provider, or a view without an image, leaves the previous object in
        // place.
        if (DisplayedImageDataProvider* image = bitmapView->GetDisplayedImage())
            m_object = image->GetDicomObject();
    }
    return false;
}

void Thumbnail::Invalidate()
{
    DropCachedThumbnail();
    Processing::Invalidate();
}

void Thumbnail::CopyGeometry(const Data* other)
{
    if (other != nullptr) {
        SetGeometry(other->geometry);
        return;
    }
    // Without a stage to copy from, the geometry goes back to the input's, so a thumbnail of
    // another size must not stay cached beside it.
    DropCachedThumbnail();
    if (m_input != nullptr)
        SetGeometry(m_input->geometry);
}

void Thumbnail::SaveState(DataProperties&) {}

utility::intrusive_ptr<LocalStudies::DicomThumbnail> Thumbnail::GetCachedThumbnail()
{
    std::lock_guard lock(m_thumbLock);
    return m_cachedThumbnail;
}

void Thumbnail::SetGeometry(const FrameGeometry& shape)
{
    // Written only when it differs, so that threads computing the same frame again leave an
    // unchanged geometry alone while others read it.
    if (!(geometry == shape))
        geometry = shape;
}

void Thumbnail::DropCachedThumbnail()
{
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> dropped;
    std::lock_guard lock(m_thumbLock);
    dropped = std::move(m_cachedThumbnail);
    // `dropped` goes after the lock: declared first, destroyed last.
}

const Data* Thumbnail::ChainHead() const
{
    // Walks back from the input until a node is no processing stage or has no input of its own.
    // The result is null when this stage has no input.
    const Data* node = m_input;
    while (const auto* stage = dynamic_cast<const Processing*>(node)) {
        if (stage->GetInput() == nullptr)
            break;
        node = stage->GetInput();
    }
    return node;
}

const Processing* Thumbnail::FindUpstreamStage(std::int32_t stageType) const
{
    // The search starts at the input and goes backwards, so the nearest stage of the type wins.
    for (const auto* stage = dynamic_cast<const Processing*>(m_input); stage != nullptr;
         stage = dynamic_cast<const Processing*>(stage->GetInput())) {
        if (stage->GetStageType() == stageType)
            return stage;
    }
    return nullptr;
}

utility::intrusive_ptr<LocalStudies::DicomThumbnail> Thumbnail::FindStoredThumbnail(LocalStudies::IDicomObject& object,
                                                                                   std::int32_t index)
{
    // The object numbers its frames from its own first; the chain's source may start later.
    std::int32_t frame = index;
    const Data* head = ChainHead();
    const Source* source = dynamic_cast<const Source*>(head);
    // A frame selector at the head stands in front of the real source, which is the one that knows
    // the first frame.
    if (const auto* selector = dynamic_cast<const FrameSelector*>(head))
        source = selector->GetSource().get();
    if (const auto* dicom = dynamic_cast<const DICOM*>(source))
        frame = index + dicom->GetFirstFrame();

    const Processing* stage = FindUpstreamStage(kSubtractionStage);
    if (stage == nullptr)
        return object.FindThumbnail(frame, LocalStudies::DicomThumbnail::kPlain);

    // The cast relies on kSubtractionStage being the type of Subtraction stages alone.
    const auto* subtraction = static_cast<const Subtraction*>(stage);
    const std::int32_t kind = subtraction->GetAnatomicBackground() ? LocalStudies::DicomThumbnail::kSubtractedWithBackground
                                                                   : LocalStudies::DicomThumbnail::kSubtracted;
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> found = object.FindThumbnail(frame, kind);
    const SubtractionMasksGroup* group = subtraction->GetMasksGroup();
    if (!found || group == nullptr || index < 0 || static_cast<std::size_t>(index) >= group->GetMaskCount())
        return nullptr;
    const SubtractionMask* entry = group->GetMask(static_cast<std::size_t>(index));
    // Live frame, frame lists, operation and shifts must all equal the current entry's, with
    // shifts compared exactly. After even a small shift of the mask the stored picture no longer
    // matches and the full frame is computed.
    if (entry == nullptr || !(RecordedMask(*found, *entry) == *entry))
        return nullptr;
    return found;
}

utility::intrusive_ptr<LocalStudies::DicomThumbnail> Thumbnail::FindThumbnail(std::int32_t index)
{
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> found;
    if (index != -1 && m_object && m_object->GetThumbnailCount() != 0)
        found = FindStoredThumbnail(*m_object, index);

    if (found) {
        Rect view;
        {
            std::lock_guard lock(m_thumbLock);
            view = m_viewRect;
        }
        // The size checks come first because Magnification divides by the width or the height.
        const bool usable = found->slope == 1.0 && found->width > 0 && found->height > 0 &&
                            Magnification(found->width, found->height, view, m_zoom.load()) <= kLargestMagnification;
        if (usable) {
            // Declared before the lock, so the replaced thumbnail is released only after the lock
            // is given up.
            utility::intrusive_ptr<LocalStudies::DicomThumbnail> previous;
            std::lock_guard lock(m_thumbLock);
            previous = std::exchange(m_cachedThumbnail, found);
            return found;
        }
    }

    bool hadThumbnail = false;
    {
        utility::intrusive_ptr<LocalStudies::DicomThumbnail> dropped;
        std::lock_guard lock(m_thumbLock);
        hadThumbnail = static_cast<bool>(m_cachedThumbnail);
        dropped = std::move(m_cachedThumbnail);
    }
    // Only the change from a thumbnail to the full frame invalidates; with nothing cached before,
    // a repeated search leaves the stage as it is.
    if (hadThumbnail)
        Invalidate();
    return nullptr;
}

FrameData Thumbnail::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    // The search may invalidate the stage (a thumbnail in use stopped being usable); the stage
    // counts as computed only after it, so that a later invalidation from an earlier stage still
    // reaches the frame cached now.
    const utility::intrusive_ptr<LocalStudies::DicomThumbnail> thumbnail = FindThumbnail(std::max(m_frameIndex.load(), 0));
    m_computed = true;

    FrameData input;
    if (!thumbnail) {
        GetInputFrame(input, *m_input);
        return input;
    }

    // Starts from the input's geometry, so fields not set below keep the input's values.
    FrameGeometry shape = m_input->geometry;
    const std::int32_t bitsPerPixel = thumbnail->bitsPerPixel;
    // 48 bits per pixel become three samples of 16 bits with high bit 15; 8 or 16 bits stay a
    // single sample.
    shape.samplesPerPixel = bitsPerPixel == 24 || bitsPerPixel == 48 ? 3 : 1;
    shape.bitsAllocated = static_cast<std::uint32_t>(bitsPerPixel / shape.samplesPerPixel);
    shape.highBit = static_cast<std::int32_t>(shape.bitsAllocated) - 1;
    shape.width = static_cast<std::uint32_t>(thumbnail->width);
    shape.height = static_cast<std::uint32_t>(thumbnail->height);
    // Rows are packed without padding: 128 pixels of 48 bits take 128 × 2 × 3 = 768 bytes.
    shape.rowStride = shape.width * (shape.bitsAllocated / 8) * static_cast<std::uint32_t>(shape.samplesPerPixel);

    // Widened before multiplying, so the product of two 32-bit values cannot overflow.
    const std::uint64_t size = std::uint64_t{shape.rowStride} * shape.height;
    // Depths that do not fill whole bytes, such as 12 bits, and empty images go to the full frame
    // below.
    if (bitsPerPixel > 0 && bitsPerPixel % 8 == 0 && size != 0) {
        ManagedMemory::Token token = AllocateToken(size);
        std::size_t copied = static_cast<std::size_t>(token.Size());
        if (!token.IsEmpty() && thumbnail->CopyPixels(token.Data(), shape.rowStride, &copied)) {
            // The geometry changes only once the pixels are in the buffer, so a failed allocation
            // or copy leaves it untouched for the fallback.
            SetGeometry(shape);
            Touch();
            FrameData out;
            // The token moves into the release object, so the buffer is not given back when this
            // block ends.
            LendFrame(out, new ImageFrameRelease_Token(std::move(token)));
            return out;
        }
    }
    // The stored thumbnail cannot be shown: the full frame is.
    GetInputFrame(input, *m_input);
    return input;
}

}
