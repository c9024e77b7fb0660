// What a segment asks of an image view: what it shows, its frames and its cine, in the segments'
// terms (table positions and counted images).
#include "views/image/CImageView.h"

#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"

#include <mutex>

namespace {

// The segments' table position and the view's image position name the same cell.
views::ImagePosition PositionOf(const CImageView::ImagePtr& image, PackedPosition position)
{
    return views::ImagePosition{image, position.row, position.column};
}

}

// The cast away from const selects the non-const overload of the same name. Without it the call
// would resolve to this const method again and recurse without end. The other const questions
// below rely on the same cast.
CImageView::ImagePtr CImageView::GetCurrentImage() const
{
    return const_cast<CImageView&>(*this).GetCurrentImage();
}

bool CImageView::IsCinePlaying() const
{
    return const_cast<CImageView&>(*this).IsCinePlaying();
}

bool CImageView::IsCineRunning() const
{
    return const_cast<CImageView&>(*this).IsCineRunning();
}

bool CImageView::IsSubtractionOn() const
{
    // Going through CBaseView starts the name lookup in the base class, so this const method does
    // not find itself.
    return static_cast<CBaseView&>(const_cast<CImageView&>(*this)).IsSubtractionOn();
}

bool CImageView::IsInMammoFrame() const
{
    return static_cast<CBaseView&>(const_cast<CImageView&>(*this)).IsInMammoFrame();
}

std::int32_t CImageView::GetFrameCount() const
{
    return static_cast<std::int32_t>(const_cast<CImageView&>(*this).GetFrameCount());
}

std::int32_t CImageView::GetCineFrame() const
{
    return const_cast<CImageView&>(*this).GetCineFrame();
}

std::int32_t CImageView::GetCineFrameCount() const
{
    return static_cast<std::int32_t>(const_cast<CImageView&>(*this).GetCineFrameCount());
}

std::int32_t CImageView::GetCurrentFrame() const
{
    return static_cast<std::int32_t>(const_cast<CImageView&>(*this).GetFrameIndex(false));
}

CImageView::ImagePtr CImageView::GetShownImage() const
{
    return const_cast<CImageView&>(*this).GetShownObject().image;
}

// An empty shown object gives PackedPosition::None(), so callers must test for that before using
// the result as a table cell.
PackedPosition CImageView::GetShownFramePosition() const
{
    const ImagePosition shown = const_cast<CImageView&>(*this).GetShownObject();
    if (shown.IsEmpty())
        return PackedPosition::None();
    return PackedPosition{shown.column, shown.row};
}

void CImageView::ShowImage(const ImagePtr& image, PackedPosition position, std::uint32_t,
                           const ImageData::ViewSettings& settings, bool firstShow)
{
    // The last argument is keepCine, the reverse of firstShow: a first show passes false, a later
    // one passes true and so always ends in SetupCine(true). The frame is 0 in both cases.
    ShowObjectWithSettings(PositionOf(image, position), 0, &settings, !firstShow);
}

void CImageView::ShowObject(const ImagePtr& image, PackedPosition position, std::uint32_t)
{
    ShowObject(PositionOf(image, position), 0, true, true);
}

void CImageView::ShowObjectAtFrame(const ImagePtr& image, std::int32_t frame, bool keepViewSettings, bool frameFlag)
{
    // No table cell is given here, only the image and the frame. frameFlag arrives as keepCine and
    // so decides how cine is set up.
    ShowObject(PositionOf(image, PackedPosition::None()), frame, keepViewSettings, frameFlag);
}

void CImageView::SelectFrame(std::int32_t frame, bool redraw, bool)
{
    SetFrameIndex(frame, redraw, false);
}

double CImageView::GetCineFramePeriod() const
{
    CineState& cine = const_cast<CImageView&>(*this).m_cine;
    // The period is read under the cine lock, as in ShowObjectWithSettings, where -1 leads to a
    // full cine set-up.
    const std::lock_guard lock(cine.cineLock);
    return cine.framePeriod;
}

bool CImageView::GetFrameScrollInfo(SCROLLINFO& frames) const
{
    auto& self = const_cast<CImageView&>(*this);
    const unsigned count = self.GetFrameCount();
    // With fewer than two frames there is nothing to scroll, and the structure is left untouched.
    if (count < 2)
        return false;
    frames.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    frames.nMin = 0;
    // The range is inclusive: 10 frames give 0 to 9, and with a page of 1 the last frame can still
    // be reached. cbSize is left to the caller.
    frames.nMax = static_cast<int>(count) - 1;
    frames.nPage = 1;
    frames.nPos = static_cast<int>(self.GetFrameIndex(false));
    return true;
}

utility::intrusive_ptr<odm::SeriesBase_C> CImageView::GetSeriesObject() const
{
    const SeriesPtr series = const_cast<CImageView&>(*this).GetCurrentSeries();
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
}
