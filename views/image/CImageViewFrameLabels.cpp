// The image view's answers around it: the label of its frame, its scroll and frame positions,
// the dimension position of its image, its title and whether its objects still load.
#include "views/image/CImageView.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "views/base/ScrollRecord.h"
#include "views/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>

namespace {

// The number of decimal digits of a value; 1 for values below 1.
std::size_t DigitCount(std::int64_t value)
{
    // Starts at 1 so that 0 still takes one digit. For 250 the loop divides twice, to 25 and 2,
    // and gives 3.
    std::size_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// Milliseconds as the frame label counts them, kept inside the 32-bit range: the frame time comes
// from the file.
std::int64_t Milliseconds(double count, double frameTime)
{
    const double product = count * frameTime;
    // Written as a negated comparison so that NaN also gives 0; a plain test for product <= 0
    // would let it through to the integer cast.
    if (!(product > 0))
        return 0;
    constexpr double kLargest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // The cap comes before the cast, because converting a double that is too large for the integer
    // type is undefined. An infinite product ends at the 32-bit maximum too.
    return static_cast<std::int64_t>(std::min(product, kLargest));
}

// The record the working area reads: maximum and position, one position a step.
SCROLLINFO ScrollRecord(std::int32_t maximum, std::int32_t position)
{
    return MakeScrollRecord(maximum, 1, position);
}
}

// With throughImage set, an image that links to another answers with the linked image's series. If
// the link yields no image, or the flag is off, the view's own shown series is returned.
CImageView::SeriesPtr CImageView::GetShownObject(bool throughImage)
{
    if (throughImage) {
        const ImagePtr image = GetCurrentImage();
        if (image && image->HasLinkedImage()) {
            if (const ImagePtr linked = image->GetLinkedImage())
                return linked->GetSeries();
        }
    }
    return m_shownSeries;
}

// Gives the label of the current frame and a string of zeros as long as the last frame's label.
// Video with a known frame time is labelled in minutes and seconds, everything else with the
// one-based frame number. Without an image both strings stay empty.
void CImageView::GetFrameLabel(std::wstring& label, std::wstring& widest)
{
    label.clear();
    widest.clear();
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return;
    const std::int64_t videoFrames = image->GetVideoFrameCount();
    const std::int64_t count = std::max<std::int64_t>(GetFrameCount(), videoFrames);
    const std::int64_t number = static_cast<std::int64_t>(GetFrameIndex(false)) + 1;
    const double frameTime = image->GetFrameTime();
    // The time form needs at least two frames, a positive frame time and a video frame count;
    // otherwise the number is shown.
    if (count >= 2 && frameTime > 0 && videoFrames != 0) {
        const std::int64_t minutes = Milliseconds(static_cast<double>(count), frameTime) / 60000;
        // The widest text follows from the whole duration: 15000 frames of 40 ms are 600000 ms, or
        // 10 minutes, which gives 00:00.
        widest.assign(DigitCount(minutes), L'0');
        widest += L":00";
        const std::int64_t elapsed = Milliseconds(static_cast<double>(number), frameTime);
        wchar_t text[32];
        // The seconds are what remains after the full minutes: 125000 ms gives 2 minutes and 125 -
        // 120 = 5 seconds, so 2:05. The cap in Milliseconds keeps both numbers inside an int.
        std::swprintf(text, std::size(text), L"%d:%02d", static_cast<int>(elapsed / 60000),
                      static_cast<int>(elapsed / 1000 - (elapsed / 60000) * 60));
        label = text;
        return;
    }
    widest.assign(DigitCount(count), L'0');
    label = std::to_wstring(number);
}

// Fills two records, both zero unless a source is found. The second holds the position in the
// shown column, the cine run or the image list; the first is set by the segment or, with a
// dimension row, by the dimension cursor. Positions count from zero, so each maximum is a count
// less one.
void CImageView::GetScrollInfo(SCROLLINFO& first, SCROLLINFO& second)
{
    first = ScrollRecord(0, 0);
    second = ScrollRecord(0, 0);
    if (views::GetSectionServices().ShowsProjectionImage(*this))
        return;
    if (CSegment* segment = GetSegment()) {
        segment->GetScrollInfo(first, second);
        if (IsCinePlaying()) {
            std::int32_t source = 0;
            ImagePosition shown;
            {
                // Source and position are copied together under the cine lock, and the lock is
                // released before the segment is asked for its column length.
                const std::lock_guard lock(m_cine.cineLock);
                source = m_cine.frameSource;
                shown = m_shownPosition;
            }
            // Source 1 puts the cine frame into this record. For other sources the record follows
            // the row of the shown position, and a negative column is read as column 0.
            if (source == 1)
                second = ScrollRecord(static_cast<std::int32_t>(GetCineFrameCount()) - 1, GetCineFrame());
            else
                second = ScrollRecord(segment->GetColumnLength(std::max(0, shown.column)) - 1, shown.row);
        }
        CMultipleViewPane* pane = GetPane();
        CWorkingAreaWnd* area = pane != nullptr ? pane->GetWorkingAreaWnd() : nullptr;
        if (area != nullptr && area->HasDimensionRow()) {
            const odm::DimensionCursor cursor = GetViewImageSelection().GetDimensionCursor(false);
            first = ScrollRecord(static_cast<std::int32_t>(cursor.positions.size()) - 1, cursor.current);
        }
        // A view with a segment ends here; the series' image list below serves only views without
        // one.
        return;
    }
    const ImagePtr image = GetCurrentImage();
    const auto series = image ? utility::downcast<odm::SeriesBase_C>(image->GetSeries()) : nullptr;
    if (!series)
        return;
    const utility::intrusive_ptr<odm::ImageList_C> list = series->GetImageList();
    if (!list)
        return;
    second = ScrollRecord(static_cast<std::int32_t>(list->size()) - 1, static_cast<std::int32_t>(list->IndexOf(image)));
}

// Passes on only the second record, with its page size as the step.
CBaseView::ScrollInfo CImageView::GetScrollInfo()
{
    SCROLLINFO first{}, second{};
    GetScrollInfo(first, second);
    ScrollInfo info;
    info.minimum = second.nMin;
    info.maximum = second.nMax;
    info.position = second.nPos;
    info.step = static_cast<std::int32_t>(second.nPage);
    return info;
}

// False means that frames do not apply here: no segment, or one without multi-frame images. With
// such a segment but no current image it returns true and leaves the record at zero.
bool CImageView::GetFramePosition(SCROLLINFO& record)
{
    record = ScrollRecord(0, 0);
    CSegment* segment = GetSegment();
    if (segment == nullptr)
        return false;
    if (!segment->HasMultiFrameImages())
        return false;
    if (!GetCurrentImage())
        return true;
    bool cineFrames = false;
    if (IsCinePlaying()) {
        const std::lock_guard lock(m_cine.cineLock);
        // Source 0 makes the cine frame the frame position, whereas GetScrollInfo uses the cine
        // frame for source 1. With cine stopped or another source, the view's own frame index
        // counts.
        cineFrames = m_cine.frameSource == 0;
    }
    if (cineFrames)
        record = ScrollRecord(static_cast<std::int32_t>(GetCineFrameCount()) - 1, GetCineFrame());
    else
        record = ScrollRecord(static_cast<std::int32_t>(GetFrameCount()) - 1,
                              static_cast<std::int32_t>(GetFrameIndex(false)));
    return true;
}

std::int32_t CImageView::GetFramePosition()
{
    SCROLLINFO record{};
    // -1 stands for no frame position, which keeps it apart from 0, the first frame.
    return GetFramePosition(record) ? record.nPos : -1;
}

void CImageView::GetImageDimensionPosition(std::vector<std::int32_t>& out, bool empty)
{
    out.clear();
    if (empty)
        return;
    if (const ImagePtr image = GetCurrentImage())
        out = image->GetDimensionIndexValues();
}

std::vector<std::int32_t> CImageView::GetImageDimensionPosition()
{
    std::vector<std::int32_t> position;
    GetImageDimensionPosition(position, false);
    return position;
}

std::wstring CImageView::GetTitle()
{
    return L"Image view";
}

// Returns 2 as soon as one object has a load request that is not empty, else 0. An image that
// links to another one always gives 0.
int CImageView::IsAnyObjectLoading()
{
    const ImagePtr image = GetCurrentImage();
    if (!image || image->HasLinkedImage())
        return 0;
    std::vector<ImagePtr> objects;
    CSegment* segment = GetSegment();
    // With an object selection image set, the segment's whole entry for this view is checked,
    // otherwise just the current image.
    if (segment != nullptr && segment->GetObjectSelectionImageSet() != nullptr)
        objects = segment->GetImageEntryOfView(this);
    else
        objects.push_back(image);
    for (const ImagePtr& object : objects) {
        if (!object)
            continue;
        // Each object's own lock is held only while its request is read and is released before the
        // next object is locked, so two are never held at once by this loop.
        const std::lock_guard lock(object->GetLock());
        if (!object->GetLoadRequest().IsEmpty())
            return 2;
    }
    return 0;
}
