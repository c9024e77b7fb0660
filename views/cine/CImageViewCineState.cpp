// The cine operations of an image view that run on the view's own thread: playing, stopping,
// suspending and resuming, speed and mode, setting up what cine plays, and keeping cine in step
// with the shown object and with another view.
#include "views/image/CImageView.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "views/image/CVideoPlayer.h"
#include "views/image/ImageViewCast.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/PackedPosition.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Once the application stopped its cine threads (or has none to make), nothing plays any more.
bool CineThreadsGone()
{
    // Without an application object the threads do not count as gone, and PlayCine carries on.
    CQuenryApp* app = CQuenryApp::Get();
    return app != nullptr && app->GetCineThread() == nullptr;
}

}

// Turns a rate into milliseconds per frame: 25 frames per second give 40. The result -1.0 is the
// mark for no rate, which the cine code compares for exactly.
double CImageView::PeriodOfRate(double framesPerSecond)
{
    // A rate the settings hold as anything but a finite number above 0 gives no rate at all.
    if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0)
        return -1.0;
    const double period = 1000.0 / framesPerSecond;
    return period > 0 ? period : -1.0;
}

void CImageView::SetCineClockSource(CineClockSource source)
{
    // Replaces the clock for all image views at once; a null source brings back the application's
    // clock.
    s_cineClockSource.store(source);
}

std::uint32_t CImageView::CineClockNow()
{
    // The pointer is loaded once, so the test and the call use the same source even if it is
    // changed meanwhile. Without a source or an application the time is 0.
    if (CineClockSource source = s_cineClockSource.load())
        return source();
    CQuenryApp* app = CQuenryApp::Get();
    return app != nullptr ? static_cast<std::uint32_t>(app->GetCineClock()) : 0;
}

bool CImageView::IsCinePlayingLocked()
{
    // The caller holds cineLock. Playing depends on state alone: a suspended cine still counts as
    // playing while running is false, and that is how ResumeCine knows there is something to
    // resume.
    return m_cine.state == kCineBackward || m_cine.state == kCineForward;
}

bool CImageView::IsCinePlaying()
{
    const std::lock_guard lock(m_cine.cineLock);
    return IsCinePlayingLocked();
}

bool CImageView::IsCineRunning()
{
    // True between StartCine and the next suspension or stop; ticks that find it false do nothing.
    const std::lock_guard lock(m_cine.cineLock);
    return m_cine.running;
}

std::int32_t CImageView::GetCineFrame()
{
    // The frame last shown or set up, or -1 when SetupCine found nothing to play.
    const std::lock_guard lock(m_cine.cineLock);
    return m_cine.currentFrame;
}

std::uint32_t CImageView::GetCineFrameCount()
{
    const std::lock_guard lock(m_cine.cineLock);
    return m_cine.frameCount;
}

// --- Registration with the cine threads -------------------------------------------------------------

void CImageView::UnregisterFromCineThreads(bool fromDrawThread)
{
    // Ends the stepping of this view without touching state, so the caller decides whether this is
    // a pause or a stop. Taking handOverLock waits for a frame that is just being prepared.
    std::shared_ptr<CVideoPlayer> player;
    {
        const std::lock_guard handOver(m_cine.handOverLock);
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.running = false;
        player = m_cine.videoPlayer;
    }
    // Both locks are free again here. CCineThread::RemoveView waits for a running step, and
    // OnCineTick takes these same locks, so holding one could leave the two threads waiting for
    // each other.
    if (CQuenryApp* app = CQuenryApp::Get()) {
        if (fromDrawThread)
            app->RemoveCineWindow(this);
        app->UnregisterCineView(this);
    }
    // The copy made under the locks keeps the player alive while it is paused outside them.
    if (player && player->GetState() == CVideoPlayer::kRunning)
        player->Pause();
    // With no cine frame to come, ordinary Invalidate calls must get through again.
    const std::lock_guard lock(m_cine.cineLock);
    m_cine.framePending = false;
}

void CImageView::ClearPreparedCineFrames()
{
    // Call this after UnregisterFromCineThreads; while the view is still running, the cine thread
    // could fill the slot again right away.
    const std::lock_guard handOver(m_cine.handOverLock);
    const std::lock_guard lock(m_cine.cineLock);
    ReleasePreparedCineFrame(m_cine.preparedFrame);
    delete std::exchange(m_onScreenCineFrame, nullptr);
    m_cine.framePending = false;
}

void CImageView::SyncBiplaneCineIfSelected()
{
    // Only the view selected in its pane leads the linked views.
    if (!IsSelectedInPane())
        return;
    if (CGenericFrameWnd* frame = GetFrame())
        frame->SyncLinkedViewsDisplay(this);
}

// --- Playing, stopping, suspending ------------------------------------------------------------------

void CImageView::SuspendCine(bool discard)
{
    // Leaves state as it is, so ResumeCine can go on. Pass discard when the prepared frame no
    // longer fits, as after a change of speed or source; otherwise it stays in the slot.
    UnregisterFromCineThreads(false);
    SyncBiplaneCineIfSelected();
    if (discard)
        ClearPreparedCineFrames();
}

void CImageView::ResumeCine()
{
    ImagePosition cineObject;
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (!IsCinePlayingLocked())
            return;
        // The schedule continues where it was suspended.
        const std::uint32_t now = CineClockNow();
        // A pause from 1000 to 1500 moves the start and the frame time on by 500, so the pause
        // does not count as playing time and no frames are skipped.
        const std::uint32_t suspended = now - m_cine.lastUpdateTime;
        m_cine.lastUpdateTime = now;
        m_cine.startTime += suspended;
        m_cine.frameTime += suspended;
        cineObject = m_cine.cineObject;
    }
    // The object cine started on may have moved or left the segment since; if it cannot be found,
    // an empty position is passed on.
    if (!cineObject.IsEmpty() && !LocateCinePosition(cineObject))
        cineObject = ImagePosition{};
    // Must come before StartCine, since the source and count may have changed while cine was
    // suspended. If they did, this call suspends and resumes by itself, with the new values
    // already stored.
    SyncCineWithShownObject(cineObject, false);
    StartCine();
}

void CImageView::PlayCineForward(bool stepMode)
{
    PlayCine(kCineForward, stepMode);
}

void CImageView::PlayCineBackward(bool stepMode)
{
    PlayCine(kCineBackward, stepMode);
}

void CImageView::PlayCine(std::int32_t direction, bool stepMode)
{
    if (CineThreadsGone())
        return;
    std::int32_t state = kCineStopped;
    {
        const std::lock_guard lock(m_cine.cineLock);
        state = m_cine.state;
        // Asking for the direction already playing changes nothing, not even the step mode.
        if (state == direction)
            return;
        m_cine.stepMode = stepMode;
        // Only a start from standstill resets the times and remembers the shown object. A reversal
        // keeps the time of the last frame.
        if (state == kCineStopped) {
            const std::uint32_t now = CineClockNow();
            m_cine.frameTime = now;
            m_cine.lastUpdateTime = now;
            m_cine.cineObject = m_shownPosition;
        }
    }
    // Suspended before state changes, so the cine thread does not step with a half-made reversal.
    // cineLock is released first because suspending waits for the cine thread.
    if (state != kCineStopped)
        SuspendCine(false);
    {
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.state = direction;
        // Setting both fields alike also ends a return pass, so StartCine takes its plain branch.
        m_cine.direction = direction;
    }
    StartCine();
}

void CImageView::ToggleCine()
{
    // A suspended cine counts as playing too, so toggling it stops it.
    if (IsCinePlaying())
        StopCine(true);
    else
        PlayCineForward(false);
}

void CImageView::StartCine()
{
    CSegment* segment = GetSegment();
    // One frame or none is nothing to play, and the state is then cleared rather than left
    // waiting.
    if (segment == nullptr || GetCineFrameCount() <= 1) {
        StopCine(true);
        return;
    }
    // The measurement tool starts over on the playing view.
    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = measurements.GetMeasurementManager())
        measurements.ResetToolForView(*manager, *this);
    // The draw state asks the load queue, whose lock comes before the cine lock: it is read
    // before the cine locks are taken.
    const int drawState = RefreshDrawState();
    if (drawState == views::kDrawStateLoading) {
        {
            // The view still waits for its data: cine starts once it is there.
            const std::lock_guard handOver(m_cine.handOverLock);
            const std::lock_guard lock(m_cine.cineLock);
            // Only running is cleared; state keeps the direction, so a later ResumeCine can start
            // the playback that was asked for.
            m_cine.held = true;
            m_cine.framePending = false;
            m_cine.running = false;
        }
        CBaseView::Invalidate(TRUE);
        return;
    }
    {
        const std::lock_guard handOver(m_cine.handOverLock);
        const std::lock_guard lock(m_cine.cineLock);
        // A row or column of -1 is unknown and is looked up first, because the stack's starting
        // frame is taken from the row below.
        if (!m_shownPosition.IsEmpty() && (m_shownPosition.row == -1 || m_shownPosition.column == -1))
            LocateCinePosition(m_shownPosition);
        m_cine.lastFramePosition = m_shownPosition;
        // The count is limited before the cast so that it fits a signed value. A current frame
        // outside the range, such as a row of -1, is brought to the nearest end.
        const std::int32_t last = static_cast<std::int32_t>(std::min<std::uint32_t>(m_cine.frameCount, INT32_MAX)) - 1;
        const std::int32_t current = m_cine.frameSource == 1 ? m_cine.lastFramePosition.row : m_frameIndex;
        m_cine.currentFrame = std::clamp(current, 0, std::max(last, 0));
        if (m_cine.framePeriod != -1.0) {
            if (m_cine.direction != m_cine.state && m_cine.direction != kCineStopped) {
                // A sweep in its return pass: the same phase continues from the end of the pass.
                // Forward, the return pass started at the last frame; backward, at the first.
                const std::int32_t end = m_cine.state == kCineForward ? last : 0;
                // Forward over 10 frames, now at frame 6 on the way back with 40 ms per frame: the
                // start becomes frame 9, and the time is set 3 * 40 = 120 ms back.
                // ComputeCineFrame then arrives at frame 6 again, still in its return pass.
                const double between = std::abs(end - m_cine.currentFrame);
                m_cine.startFrame = end;
                m_cine.startTime = std::min(m_cine.frameTime, m_cine.lastUpdateTime) -
                                   static_cast<std::uint32_t>(std::llround(between * m_cine.framePeriod));
            } else {
                // The current frame counts as shown since frameTime, so the part of its period
                // already used up is kept across a suspension.
                m_cine.startFrame = m_cine.currentFrame;
                m_cine.startTime = m_cine.frameTime;
            }
        }
        m_cine.held = false;
        m_cine.framePending = true;
        m_cine.running = true;
    }
    // Captured before registering, because PrepareCineFrame cannot build a graph without these
    // properties. The view is registered last, when running is already set and the first tick
    // finds a complete state.
    CaptureCineProperties();
    SyncBiplaneCineIfSelected();
    if (CQuenryApp* app = CQuenryApp::Get())
        app->RegisterCineView(this);
}

void CImageView::StopCine(bool adopt)
{
    // Read before the state is cleared below. It is false for a pinned view and when StartCine
    // ends up here without playback, so neither moves the segment.
    const bool played = IsCinePlaying() && !IsPinned();
    // Comes before the state is reset and the frames are cleared: from here on no step is running
    // that could fill the slot again.
    UnregisterFromCineThreads(true);
    {
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.state = kCineStopped;
        m_cine.direction = kCineStopped;
    }
    ClearPreparedCineFrames();
    if (IsSelectedInPane())
        if (CGenericFrameWnd* frame = GetFrame())
            frame->SyncLinkedViewsImage(this);
    bool segmentUpdated = false;
    if (adopt && played) {
        if (CSegment* segment = GetSegment()) {
            ImagePosition shown;
            {
                const std::lock_guard lock(m_cine.cineLock);
                shown = m_shownPosition;
            }
            // Without a known place in the stack the segment cannot scroll to the image, so it
            // only updates this view.
            if (shown.row == -1 || shown.column == -1) {
                segment->UpdateView(*this, frames::ToViewType(GetViewType()) == frames::ViewType::FusionImage);
            } else {
                // The segment moves its current position so that the image cine stopped on lands
                // in this view's cell.
                segment->SetScrollOffset(PackedPosition(shown.column, shown.row), segment->GetViewGridPosition(this));
                segment->UpdateAllViews(false, false);
            }
            segmentUpdated = true;
        }
    }
    {
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.cineObject.Reset();
    }
    // The pane is updated here only if the segment was not already updated above.
    if (played && !segmentUpdated && m_pane != nullptr)
        m_pane->UpdateWorkingArea();
    if (::IsWindow(m_hWnd) != FALSE)
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
}

// --- Speed, mode and setup --------------------------------------------------------------------------

void CImageView::SetCineSpeed(double period)
{
    const bool played = IsCinePlaying();
    // The prepared frame was timed for the old speed and is thrown away.
    SuspendCine(true);
    // A period of 0 becomes 1 ms, while a value that is not finite or is negative becomes -1.0, no
    // rate. With no rate cine stays suspended, but its state is kept, so a usable speed set later
    // resumes it.
    if (period == 0)
        period = 1;
    if (!std::isfinite(period) || (period < 0 && period != -1.0))
        period = -1.0;
    bool resume = false;
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (m_cine.framePeriod == -1.0)
            m_cine.frameTime = CineClockNow();
        if (period != -1.0 && m_cine.state != kCineStopped)
            resume = true;
        m_cine.framePeriod = period;
    }
    if ((played || resume) && period != -1.0)
        ResumeCine();
}

void CImageView::SetCineMode(std::int32_t sweep)
{
    {
        const std::lock_guard lock(m_cine.cineLock);
        // Only 0 (loop) and 1 (back and forth) are modes; other values and the present mode are
        // ignored without interrupting playback.
        if (sweep == m_cine.sweepMode || sweep > 1 || sweep < 0)
            return;
    }
    const bool played = IsCinePlaying();
    SuspendCine(false);
    {
        const std::lock_guard lock(m_cine.cineLock);
        // Ends a return pass: its direction would have no meaning in the loop, and StartCine would
        // otherwise treat the view as still returning.
        m_cine.direction = m_cine.state;
        m_cine.sweepMode = sweep;
    }
    if (played)
        ResumeCine();
}

void CImageView::SetupCine(bool resetPeriod)
{
    bool resume = false;
    // Source, count and period change together below, so a playing view is taken off the cine
    // thread first and resumed at the end.
    if (IsCinePlaying()) {
        SuspendCine(false);
        resume = true;
    }
    {
        const std::lock_guard lock(m_cine.cineLock);
        const double oldPeriod = m_cine.framePeriod;
        const std::uint32_t now = CineClockNow();
        m_cine.frameTime = now;
        m_cine.lastUpdateTime = now;
        CSegment* segment = GetSegment();
        const ImagePtr image = m_shownPosition.image;
        if (m_shownSeries && image && segment != nullptr) {
            const std::string modality = m_shownSeries->GetModality();
            const double period = PeriodOfRate(Settings::GetModalityDefaultFrameRate(modality));
            // Fills both fields from the shown object: whether a stack or a multi-frame image is
            // played, and how many frames it has.
            CineSourceOfShownObject(m_cine.frameSource, m_cine.frameCount);
            if (image->GetFrameCount(false) < 2) {
                // In a stack the image's row is its place in the stack; an image of one frame
                // among multi-frame images plays that frame.
                m_cine.currentFrame = m_cine.frameSource == 1 ? m_shownPosition.row : 0;
                if (resetPeriod)
                    m_cine.framePeriod = period;
            } else {
                m_cine.currentFrame = m_frameIndex;
                if (resetPeriod) {
                    // An image that gives no usable frame time (0 when unknown) plays at the
                    // modality's default rate.
                    const double own = image->GetFrameTime();
                    const bool usable = std::isfinite(own) && own > 0;
                    m_cine.framePeriod = Settings::GetModalityUseImageFrameRate(modality) && usable ? own : period;
                }
            }
        } else {
            // With nothing to show the count is 0, which makes OnCineTick do nothing. If cine was
            // playing, the resume below reaches StartCine, which stops it.
            m_cine.frameCount = 0;
            m_cine.currentFrame = -1;
            m_cine.framePeriod = -1.0;
        }
        // A cine that was waiting for lack of a rate starts as soon as the setup finds one.
        if (oldPeriod == -1.0 && m_cine.framePeriod != -1.0 && m_cine.state != kCineStopped)
            resume = true;
    }
    if (resume)
        ResumeCine();
}

// --- Keeping cine in step with the shown object -----------------------------------------------------

CImageView::ImagePtr CImageView::CineImageAt(std::int32_t row, std::int32_t column)
{
    CSegment* segment = GetSegment();
    if (segment == nullptr || row < 0)
        return nullptr;
    // PackedPosition takes the column first, whereas ImagePosition lists the row first. A negative
    // column counts as the first one.
    return segment->GetImageAtPosition(PackedPosition(std::max(column, 0), row));
}

bool CImageView::LocateCinePosition(ImagePosition& position)
{
    CSegment* segment = GetSegment();
    if (segment == nullptr || !position.image)
        return false;
    // The position is written only when the image is found; on failure the caller's values stay as
    // they were. It takes no cine lock itself, so it can be called with cineLock held.
    const PackedPosition at = segment->GetPositionOfImage(position.image);
    if (at.IsNone() || at.column < 0)
        return false;
    position.row = at.row;
    position.column = at.column;
    return true;
}

void CImageView::CineSourceOfShownObject(std::int32_t& source, std::uint32_t& count)
{
    CSegment* segment = GetSegment();
    const ImagePtr image = m_shownPosition.image;
    const std::int32_t frames = image ? image->GetFrameCount(false) : 0;
    // One multi-frame image in the segment is enough for source 0. An image of a single frame then
    // gives a count of 1, which StartCine does not play. Otherwise the count is the length of the
    // shown column.
    if (frames >= 2 || (segment != nullptr && segment->HasMultiFrameImages())) {
        source = 0;
        count = static_cast<std::uint32_t>(std::max(frames, 1));
    } else {
        source = 1;
        count =
            segment != nullptr
                ? static_cast<std::uint32_t>(std::max(0, segment->GetColumnLength(std::max(0, m_shownPosition.column))))
                : 0;
    }
}

bool CImageView::SyncCineWithShownObject(const ImagePosition& position, bool adopt)
{
    ImagePosition toShow;
    bool located = true;
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (!IsCinePlayingLocked() || !m_shownPosition.image || !m_shownSeries)
            return false;
        ImagePosition on;
        // For a stack, the image now at the last cine place is fetched anew: if the stack was
        // refilled or reordered, it differs from the one remembered.
        if (m_cine.frameSource == 1) {
            on = ImagePosition{CineImageAt(m_cine.lastFramePosition.row, m_cine.lastFramePosition.column),
                               m_cine.lastFramePosition.row, m_cine.lastFramePosition.column};
        } else {
            on = m_shownPosition;
        }
        if (on.image && on.image != m_cine.lastFramePosition.image) {
            if (m_cine.frameSource == 1) {
                if (adopt)
                    m_cine.lastFramePosition = on;
                toShow = on;
            } else if (LocateCinePosition(on)) {
                m_cine.lastFramePosition = on;
                toShow = on;
            } else {
                // The shown image is no longer in the segment, so the image in the row of the
                // current frame takes its place.
                located = false;
                on = ImagePosition{CineImageAt(m_cine.currentFrame, m_cine.lastFramePosition.column),
                                   m_cine.currentFrame, m_cine.lastFramePosition.column};
                if (adopt && on.image)
                    m_cine.lastFramePosition = on;
                toShow = on;
            }
        }
    }
    // Done without cineLock, as showing an object is a call back into the view. With adopt set,
    // the position was only recorded above and nothing is shown.
    if (!adopt && !toShow.IsEmpty())
        ShowObject(toShow, located ? 0 : GetCineFrame(), true, false);

    std::int32_t source = 0;
    std::uint32_t count = 0;
    bool changed = false;
    {
        const std::lock_guard lock(m_cine.cineLock);
        // The lock was released while the object was shown, and cine may have been stopped in
        // between.
        if (!IsCinePlayingLocked())
            return false;
        m_cine.cineObject = position;
        CineSourceOfShownObject(source, count);
        std::int32_t current = m_cine.currentFrame;
        std::int32_t state = m_cine.state;
        // If the count falls from 20 to 12 at frame 15, a forward loop starts over at 0 and a
        // backward one at 11. Back and forth, cine turns backward from frame 11.
        if (current != -1 && static_cast<std::uint32_t>(current) >= count) {
            const std::int32_t last = static_cast<std::int32_t>(std::min<std::uint32_t>(count, INT32_MAX)) - 1;
            if (m_cine.sweepMode == 1) {
                state = kCineBackward;
                current = last;
            } else {
                current = state == kCineForward ? 0 : last;
            }
        }
        changed = source != m_cine.frameSource || count != m_cine.frameCount || current != m_cine.currentFrame ||
                  state != m_cine.state;
        if (changed) {
            m_cine.frameSource = source;
            m_cine.frameCount = count;
            m_cine.currentFrame = current;
            m_cine.state = state;
        }
    }
    if (!changed)
        return false;
    // The prepared frame belongs to the old source or count and must not be shown, so it is
    // discarded. The schedule then starts afresh from now.
    SuspendCine(true);
    {
        const std::lock_guard lock(m_cine.cineLock);
        const std::uint32_t now = CineClockNow();
        m_cine.startTime = now;
        m_cine.frameTime = now;
        m_cine.lastUpdateTime = now;
    }
    ResumeCine();
    if (CQuenryApp* app = CQuenryApp::Get())
        app->RegisterCineView(this);
    // StartCine may have set framePending, which makes the view's own Invalidate do nothing; the
    // base class call gets past it.
    CBaseView::Invalidate(TRUE);
    return true;
}

void CImageView::CopyCineState(IFrameImageView& source)
{
    CImageView& other = views::ImageViewOf(source);
    if (&other == this)
        return;
    // The frame is taken over in any case; the playback state follows only if the other view is
    // playing.
    const std::int32_t frame = static_cast<std::int32_t>(other.GetFrameIndex(false));
    SetFrameIndex(frame, true, false);
    if (!other.IsCinePlaying())
        return;
    bool otherRunning = false;
    std::int32_t otherFrame = -1;
    {
        // The lower address is locked first, so that two views copying from each other meet.
        CImageView* first = std::less<CImageView*>()(this, &other) ? this : &other;
        CImageView* second = first == this ? &other : this;
        const std::lock_guard firstLock(first->m_cine.cineLock);
        const std::lock_guard secondLock(second->m_cine.cineLock);
        const CineState& from = other.m_cine;
        CineState& to = m_cine;
        // Start frame, start time and period are copied together, so both views work out the same
        // schedule from the same clock. The frame count, the image positions and the video player
        // are not copied: they belong to each view's own images.
        to.frameSource = from.frameSource;
        to.currentFrame = from.currentFrame;
        to.startFrame = from.startFrame;
        to.startTime = from.startTime;
        to.frameTime = from.frameTime;
        to.lastUpdateTime = from.lastUpdateTime;
        to.framePeriod = from.framePeriod;
        to.sweepMode = from.sweepMode;
        to.state = from.state;
        to.direction = from.direction;
        to.running = from.running;
        to.held = from.held;
        to.framePending = from.framePending;
        to.stepMode = from.stepMode;
        otherRunning = from.running;
        otherFrame = from.currentFrame;
    }
    // The copied running flag alone brings no ticks; the view also needs its own captured
    // properties and its registration. If the other view is suspended, this one is suspended too
    // and goes to the same frame.
    if (otherRunning) {
        CaptureCineProperties();
        if (CQuenryApp* app = CQuenryApp::Get())
            app->RegisterCineView(this);
    } else {
        SuspendCine(false);
        GoToFrame(otherFrame);
    }
}

void CImageView::ResolveLinkedCineObjects()
{
    const std::lock_guard lock(m_cine.cineLock);
    // Replaces remembered images by the images linked to them, leaving row and column alone. An
    // image without a link stays.
    for (ImagePosition* position : {&m_cine.cineObject, &m_cine.lastFramePosition})
        if (position->image && position->image->HasLinkedImage())
            if (ImagePtr linked = position->image->GetLinkedImage())
                position->image = std::move(linked);
}

void CImageView::ForgetImagePositions()
{
    const std::lock_guard lock(m_cine.cineLock);
    // Marks the places as unknown but keeps the images, so LocateCinePosition can find them again
    // later, for instance in StartCine. The cine positions matter only while playing.
    m_shownPosition.row = -1;
    m_shownPosition.column = -1;
    if (IsCinePlayingLocked()) {
        for (ImagePosition* position : {&m_cine.cineObject, &m_cine.lastFramePosition}) {
            position->row = -1;
            position->column = -1;
        }
    }
}

int CImageView::GetCineMode()
{
    const std::lock_guard lock(m_cine.cineLock);
    return m_cine.sweepMode;
}

int CImageView::GetCineInterval()
{
    const std::lock_guard lock(m_cine.cineLock);
    if (m_cine.framePeriod == -1.0)
        return -1;
    // Rounded to whole milliseconds, so a period of 33.3 reads as 33. A result of -1 means no
    // rate.
    return static_cast<int>(std::lround(m_cine.framePeriod));
}

void CImageView::RegisterWithCineThreads()
{
    // Only registers the view: OnCineTick passes over it until running is set.
    if (CQuenryApp* app = CQuenryApp::Get())
        app->RegisterCineView(this);
}
