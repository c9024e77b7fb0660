// The cine bookkeeping of an image view as far as it runs while cine does not play: the frame
// source, frame count and period of what the view shows, and stopping, suspending and clearing.
// The stepping on the cine threads joins these paths where they play.
#include "views/CImageView.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "workspace/CMultipleViewPane.h"
#include "workspace/CSegment.h"

#include <algorithm>

namespace {

// Milliseconds per frame of a rate in frames per second; -1 for no rate.
double PeriodOfRate(double framesPerSecond)
{
    // A rate of 25 gives 40.0 ms; zero or a negative rate takes the -1.0 branch, which also keeps
    // zero out of the division.
    return framesPerSecond > 0 ? 1000.0 / framesPerSecond : -1.0;
}

}

std::uint32_t CImageView::CineClockNow()
{
    CQuenryApp* app = CQuenryApp::Get();
    // The clock is cut to 32 bits, so it can wrap; unsigned differences between two readings stay
    // right across one wrap. Without an application object the time is 0.
    return app != nullptr ? static_cast<std::uint32_t>(app->GetCineClock()) : 0;
}

// Takes no lock itself: the caller must already hold cineLock, as IsCinePlaying and ResumeCine do.
bool CImageView::IsCinePlayingLocked()
{
    return m_cine.state == kCineBackward || m_cine.state == kCineForward;
}

bool CImageView::IsCinePlaying()
{
    const std::lock_guard lock(m_cine.cineLock);
    return IsCinePlayingLocked();
}

bool CImageView::IsCineRunning()
{
    const std::lock_guard lock(m_cine.cineLock);
    return m_cine.running;
}

std::int32_t CImageView::GetCineFrame()
{
    const std::lock_guard lock(m_cine.cineLock);
    return m_cine.currentFrame;
}

std::uint32_t CImageView::GetCineFrameCount()
{
    const std::lock_guard lock(m_cine.cineLock);
    return m_cine.frameCount;
}

void CImageView::UnregisterFromCineThreads(bool fromDrawThread)
{
    std::shared_ptr<CVideoPlayer> player;
    {
        // handOverLock is taken before cineLock, here and in ClearPreparedCineFrames; taking them
        // in the opposite order elsewhere could deadlock. Both are released again before the calls
        // into the application below.
        const std::lock_guard handOver(m_cine.handOverLock);
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.running = false;
        player = m_cine.videoPlayer;
    }
    if (CQuenryApp* app = CQuenryApp::Get()) {
        if (fromDrawThread)
            app->RemoveCineWindow(this);
        app->UnregisterCineView(this);
    }
    const std::lock_guard lock(m_cine.cineLock);
    // Cleared after unregistering, so a flag set while that was under way is dropped too.
    m_cine.framePending = false;
}

void CImageView::ClearPreparedCineFrames()
{
    const std::lock_guard handOver(m_cine.handOverLock);
    const std::lock_guard lock(m_cine.cineLock);
    ReleasePreparedCineFrame(m_cine.preparedFrame);
    // The view owns this frame. The pointer is emptied as the frame is deleted, so a repeated call
    // merely deletes null.
    delete std::exchange(m_onScreenCineFrame, nullptr);
    m_cine.framePending = false;
}

// Leaves m_cine.state untouched, which is how ResumeCine later knows that the cine was playing.
// Without discard the prepared frame survives the pause.
void CImageView::SuspendCine(bool discard)
{
    UnregisterFromCineThreads(false);
    if (discard)
        ClearPreparedCineFrames();
}

void CImageView::ResumeCine()
{
    const std::lock_guard lock(m_cine.cineLock);
    if (!IsCinePlayingLocked())
        return;
    // The schedule continues where it was suspended.
    const std::uint32_t now = CineClockNow();
    // With lastUpdateTime 1000 and now 1600, suspended is 600, and startTime and frameTime both
    // move 600 later, so the pause does not count as elapsed playing time.
    const std::uint32_t suspended = now - m_cine.lastUpdateTime;
    m_cine.lastUpdateTime = now;
    m_cine.startTime += suspended;
    m_cine.frameTime += suspended;
}

void CImageView::StopCine(bool adopt)
{
    // Must be read before the state is set to stopped below, or it would always be false. A pinned
    // view counts as not having played.
    const bool played = IsCinePlaying() && !IsPinned();
    UnregisterFromCineThreads(true);
    {
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.state = kCineStopped;
        m_cine.direction = kCineStopped;
    }
    ClearPreparedCineFrames();
    bool segmentUpdated = false;
    if (adopt && played) {
        if (CSegment* segment = GetSegment()) {
            if (ISegmentView* side = GetSegmentSide()) {
                segment->UpdateView(*side, GetViewType() == 75);
                segmentUpdated = true;
            }
        }
    }
    {
        const std::lock_guard lock(m_cine.cineLock);
        // Reset after the segment update above, so cineObject still holds its last position while
        // that runs.
        m_cine.cineObject.Reset();
    }
    // Fallback for a cine that played without a segment update, either because adopt was false or
    // because the segment or its side was null.
    if (played && !segmentUpdated && m_pane != nullptr)
        m_pane->UpdateWorkingArea();
    if (::IsWindow(m_hWnd) != FALSE)
        (void)NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
}

bool CImageView::SyncCineWithShownObject(const ImagePosition& position, bool /*adopt*/)
{
    const std::lock_guard lock(m_cine.cineLock);
    if (!IsCinePlayingLocked() || !m_shownPosition.image || !m_shownSeries)
        return false;
    // Only a playing cine moves along with the shown object; its stepping is the cine threads'.
    m_cine.cineObject = position;
    return false;
}

void CImageView::SetupCine(bool resetPeriod)
{
    bool resume = false;
    if (IsCinePlaying()) {
        // IsCinePlaying, SuspendCine and ResumeCine lock cineLock themselves, so they are called
        // outside the locked block that follows.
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
            const std::int32_t frames = image->GetFrameCount(false);
            if (frames < 2) {
                if (segment->HasMultiFrameImages()) {
                    m_cine.frameSource = 0;
                    m_cine.frameCount = 1;
                    m_cine.currentFrame = 0;
                } else {
                    // A row of the image set is one stack of the segment.
                    m_cine.frameSource = 1;
                    // Row 2 with 30 columns gives 30 frames, starting at the shown column; a
                    // negative row falls back to stack 0.
                    const std::int32_t stack = std::max(0, m_shownPosition.row);
                    m_cine.frameCount = static_cast<std::uint32_t>(std::max(0, segment->GetColumnLength(stack)));
                    m_cine.currentFrame = m_shownPosition.column;
                }
                if (resetPeriod)
                    m_cine.framePeriod = period;
            } else {
                m_cine.frameSource = 0;
                m_cine.frameCount = static_cast<std::uint32_t>(frames);
                m_cine.currentFrame = m_frameIndex;
                if (resetPeriod) {
                    const double own = image->GetFrameTime();
                    // The image's own frame time wins if the modality's setting allows it and it
                    // is positive: an own time of 40 replaces a default period of 100. Otherwise
                    // the default stays, which may be -1.0.
                    m_cine.framePeriod = Settings::GetModalityUseImageFrameRate(modality) && own > 0 ? own : period;
                }
            }
        } else {
            // Nothing to play: zero frames, and -1 marks both the missing frame and the missing
            // period.
            m_cine.frameCount = 0;
            m_cine.currentFrame = -1;
            m_cine.framePeriod = -1.0;
        }
        // A cine not in the stopped state that had no period and now gets one, say from -1.0 to
        // 40.0, is resumed as well.
        if (oldPeriod == -1.0 && m_cine.framePeriod != -1.0 && m_cine.state != kCineStopped)
            resume = true;
    }
    if (resume)
        ResumeCine();
}
