/*
 * Answers a segment's questions and commands for one image view by forwarding them to that view.
 * Commands go straight through, with the segment's table positions turned into the view's image
 * positions and some arguments fixed or dropped on the way. Questions read the view's present
 * state at each call, since this class caches nothing and holds only a reference to the view. The
 * cine period is the one value read here under the view's cine lock.
 */
#include "views/services/SegmentSideOfImageView.h"

#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "views/image/CImageView.h"

#include <mutex>

namespace views {

namespace {

// The segments' table position and the view's image position name the same cell.
ImagePosition PositionOf(const utility::intrusive_ptr<odm::Image>& image, PackedPosition position)
{
    // The field orders differ: row comes before column here, while PackedPosition is built column
    // first. Row 2, column 5 becomes {image, 2, 5} here and goes back as {5, 2} in
    // GetShownFramePosition.
    return ImagePosition{image, position.row, position.column};
}

}

SegmentSideOfImageView::SegmentSideOfImageView(CImageView& view) : SegmentSideOfView(view), m_imageView(view) {}

utility::intrusive_ptr<odm::Image> SegmentSideOfImageView::GetCurrentImage() const
{
    return m_imageView.GetCurrentImage();
}

utility::intrusive_ptr<odm::Image> SegmentSideOfImageView::GetShownObject() const
{
    return m_imageView.GetShownObject().image;
}

PackedPosition SegmentSideOfImageView::GetShownFramePosition() const
{
    const ImagePosition shown = m_imageView.GetShownObject();
    // An empty view must answer None, otherwise its row and column would pass for a real cell.
    if (shown.IsEmpty())
        return PackedPosition::None();
    return PackedPosition{shown.column, shown.row};
}

bool SegmentSideOfImageView::IsCinePlaying() const
{
    return m_imageView.IsCinePlaying();
}

bool SegmentSideOfImageView::IsCineRunning() const
{
    return m_imageView.IsCineRunning();
}

// The segment's argument is not used; the false handed to the view is a fixed value.
void SegmentSideOfImageView::SuspendCine(bool)
{
    // The prepared frames stay: the cine resumes where it was.
    m_imageView.SuspendCine(false);
}

void SegmentSideOfImageView::ResumeCine()
{
    m_imageView.ResumeCine();
}

void SegmentSideOfImageView::ForgetShownObject()
{
    m_imageView.ForgetShownObject();
}

void SegmentSideOfImageView::ClearView(bool contextEmpty)
{
    m_imageView.ClearView(contextEmpty);
}

void SegmentSideOfImageView::ShowImage(const utility::intrusive_ptr<odm::Image>& image, PackedPosition position,
                                       std::uint32_t, const ImageData::ViewSettings& settings, bool firstShow)
{
    // A first show starts the view's cine afresh; later ones keep it.
    m_imageView.ShowObjectWithSettings(PositionOf(image, position), 0, &settings, !firstShow);
}

void SegmentSideOfImageView::ShowObject(const utility::intrusive_ptr<odm::Image>& image, PackedPosition position,
                                        std::uint32_t)
{
    // Cine moves on to the object: the view's settings and its cine go with it.
    m_imageView.ShowObject(PositionOf(image, position), 0, true, true);
}

void SegmentSideOfImageView::ShowObjectWithSettings(const utility::intrusive_ptr<odm::Image>& image, std::int32_t frame,
                                                    bool keepViewSettings, bool frameFlag)
{
    // No table cell is known on this path, so the position is None, and the frame comes from the
    // caller instead of being fixed at 0.
    m_imageView.ShowObject(PositionOf(image, PackedPosition::None()), frame, keepViewSettings, frameFlag);
}

std::int32_t SegmentSideOfImageView::GetCurrentFrame() const
{
    return static_cast<std::int32_t>(m_imageView.GetFrameIndex(false));
}

void SegmentSideOfImageView::SelectFrame(std::int32_t frame, bool redraw, bool)
{
    m_imageView.SetFrameIndex(frame, redraw, false);
}

std::int32_t SegmentSideOfImageView::GetFrameCount() const
{
    return static_cast<std::int32_t>(m_imageView.GetFrameCount());
}

bool SegmentSideOfImageView::IsSubtractionOn() const
{
    return m_imageView.IsSubtractionOn();
}

double SegmentSideOfImageView::GetCineFramePeriod() const
{
    CImageView::CineState& cine = m_imageView.GetCineState();
    const std::lock_guard lock(cine.cineLock);
    // Unlike the frames' GetCineInterval, the period goes out unrounded, so 33.3 stays 33.3.
    return cine.framePeriod;
}

void SegmentSideOfImageView::GoToFrame(std::int32_t frame)
{
    m_imageView.GoToFrame(frame);
}

std::int32_t SegmentSideOfImageView::GetCineFrame() const
{
    return m_imageView.GetCineFrame();
}

std::int32_t SegmentSideOfImageView::GetCineFrameCount() const
{
    return static_cast<std::int32_t>(m_imageView.GetCineFrameCount());
}

bool SegmentSideOfImageView::GetFrameScrollInfo(SCROLLINFO& frames) const
{
    const unsigned count = m_imageView.GetFrameCount();
    // With no frame or a single one there is nothing to scroll, and the caller's structure stays
    // untouched.
    if (count < 2)
        return false;
    frames.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    frames.nMin = 0;
    // Positions count from 0, so 10 frames give the range 0 to 9; with a page of 1 the last frame
    // can still be reached.
    frames.nMax = static_cast<int>(count) - 1;
    frames.nPage = 1;
    frames.nPos = static_cast<int>(m_imageView.GetFrameIndex(false));
    return true;
}

}
