// Frame stepping of an image view outside cine, its part of a deferred reload, the name of its
// kind, and fitting zoom and pan stored for another view to this one.
#include "views/image/CImageView.h"

#include "imagedata/Orientation.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/ZoomPanGeometry.h"
#include "objectmodel/Image.h"
#include "settings/ViewKindNames.h"
#include "studies/ViewLoadQueue.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/PackedPosition.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

namespace {

// The alignment at which a stored pan needs no change: the image hangs from the top-left corner.
constexpr std::uint32_t kTopLeftAlignment = 0x22;
}

void CImageView::GoToFrame(std::int32_t index)
{
    CSegment* segment = GetSegment();
    if (!m_shownSeries || m_shownPosition.IsEmpty() || segment == nullptr)
        return;
    const bool played = IsCinePlaying();
    SuspendCine(true);
    ImagePosition toShow;
    {
        const std::lock_guard lock(m_cine.cineLock);
        // The frames stepped through are the image's own, or the images of the row the cine
        // bookkeeping counted. A hostile file may report no frames at all; frame 0 is then the
        // only place to go.
        const unsigned frames = m_cine.frameSource == 0 ? GetFrameCount() : m_cine.frameCount;
        const auto count = static_cast<std::int32_t>(std::min<unsigned>(frames, INT32_MAX));
        index = std::clamp(index, 0, std::max(count - 1, 0));
        if (m_cine.frameSource == 0) {
            SetFrameIndex(index, true, false);
        } else if (played) {
            const std::int32_t column = m_cine.lastFramePosition.column;
            toShow =
                ImagePosition{segment->GetImageAtPosition(PackedPosition(std::max(column, 0), index)), index, column};
        } else {
            segment->Scroll(index - m_cine.currentFrame, 0, 0);
        }
        const std::uint32_t now = CineClockNow();
        m_cine.startTime = now;
        m_cine.lastUpdateTime = now;
    }
    // Showing takes the cine lock itself and calls out to the segment and the frame: it runs
    // after the lock is left.
    if (!toShow.IsEmpty())
        ShowObject(toShow, 0, true, false);
    if (played) {
        ClearPreparedCineFrames();
        ResumeCine();
    }
}

void CImageView::SetFrameNumber(int frameNumber)
{
    const int count = static_cast<int>(GetFrameCount());
    if (frameNumber < 0 || frameNumber >= count || frameNumber == GetFrameNumber())
        return;
    SetFrameIndex(frameNumber, true, false);
}

bool CImageView::ApplyDeferredReload()
{
    if (!IsCinePlaying())
        return false;
    GetOnDemandLoader().UpdateCine();
    return true;
}

std::wstring CImageView::GetViewKindName()
{
    const ImagePtr image = GetCurrentImage();
    if (image && image->GetModality() == "MG")
        return Settings::kMammographyViewKind;
    return Settings::kImageViewKind;
}

void AdaptZoomAndPanToView(const utility::intrusive_ptr<odm::Image>& image, const RECT& rect,
                           std::int32_t orientationCode, ImageData::ViewSettings& settings, std::uint32_t alignment)
{
    double zoom = 0, panX = 0, panY = 0;
    if (!image || alignment == kTopLeftAlignment || !settings.GetZoomAndPan(zoom, panX, panY) || zoom == 0)
        return;
    ImageData::DataProperties::Rect view{rect.left, rect.top, rect.right, rect.bottom};
    if (view.right <= view.left)
        view.right = view.left + 1;
    if (view.bottom <= view.top)
        view.bottom = view.top + 1;
    double width = image->GetColumns();
    double height = image->GetRows();
    double spacingX = image->GetColumnSpacing();
    double spacingY = image->GetRowSpacing();
    // Codes 2, 3, 6 and 7 turn the image by a quarter: its columns run down the view.
    if (((orientationCode >> 1) & 1) != 0) {
        std::swap(width, height);
        std::swap(spacingX, spacingY);
    }
    if (spacingX > 0 && spacingY > 0 && spacingX != spacingY) {
        if (spacingX > spacingY)
            height *= spacingY / spacingX;
        else
            width *= spacingX / spacingY;
    }
    ImageData::DataProperties::Vector shift;
    ImageData::ShiftPanForZoomChange(1.0, zoom, shift, view, width, height, static_cast<std::int32_t>(alignment));
    settings.SetZoomAndPan(zoom, panX + shift.x, panY + shift.y);
}
