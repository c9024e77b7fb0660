// Cine playback of image views on the cine threads: the per-tick step on the cine thread, the
// frame due at a clock time, the frame computed ahead with a graph of its own, and the showing
// of that frame when the cine draw thread hands it to the view's thread.
#include "views/image/CImageView.h"

#include "app/core/CQuenryApp.h"
#include "dicom/OnDemandLoadStatus.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "imagedata/DICOM.h"
#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "platform/window/InputFunctions.h"
#include "views/image/CVideoPlayer.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/PackedPosition.h"

#include <algorithm>
#include <memory>

namespace {

// The drags during which cine waits.
constexpr int kHoldingActions[] = {frames::VM_ACTIVE_MOVE,    frames::VM_ACTIVE_ZOOM,      frames::VM_ACTIVE_ZOOM_RECT,
                                   frames::VM_ACTIVE_GRAY,    frames::VM_ACTIVE_GRAY_RECT, frames::VM_ACTIVE_PROBE,
                                   frames::VM_ACTIVE_MAGNIFY, frames::VM_ACTIVE_STACK};
}

// --- The frame due at a clock time ----------------------------------------------------------------

std::int32_t CImageView::ComputeCineFrame(std::uint32_t clock)
{
    // OnCineTick calls this with cineLock already held, so the lock has to allow the same thread
    // to enter it again. Besides returning the frame, the call records in direction which way the
    // current pass runs; PrepareCineFrame reads that to choose between video and graph.
    const std::lock_guard lock(m_cine.cineLock);
    const std::uint32_t count = m_cine.frameCount;
    const std::int32_t state = m_cine.state;
    // A single frame has no sweep period to divide by: it is always frame 0.
    if (count <= 1) {
        m_cine.direction = state;
        return 0;
    }
    const std::uint64_t frames = count;
    std::uint64_t n = 0;
    // A period of -1.0 means no rate, and n then stays 0. The unsigned difference stays right
    // across the 32-bit wrap of the clock. With a period of 40 ms, 130 ms elapsed gives n = 3.
    if (m_cine.framePeriod > 0) {
        const std::uint32_t elapsed = clock - m_cine.startTime;
        n = static_cast<std::uint64_t>(static_cast<double>(elapsed) / m_cine.framePeriod);
    }
    // Step mode goes at most one frame past the start, however late the tick is. OnCineTick moves
    // the start along with each step.
    if (m_cine.stepMode)
        n = std::min<std::uint64_t>(n, 1);
    // startFrame may lie outside a count that changed since it was set. Without the clamp, the
    // unsigned subtractions below could wrap around.
    const std::uint64_t start = static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(m_cine.startFrame, 0, static_cast<std::int64_t>(frames) - 1));
    const bool forward = state == kCineForward;
    // Sweep mode 0 loops. With 10 frames and start 3, eight steps forward give (3 + 8) % 10 = 1;
    // eight steps backward give 9 - (14 % 10) = 5, passing from frame 0 to frame 9 on the way.
    if (m_cine.sweepMode == 0) {
        m_cine.direction = state;
        if (forward)
            return static_cast<std::int32_t>((start + n) % frames);
        return static_cast<std::int32_t>(frames - 1 - ((frames - start - 1 + n) % frames));
    }
    // Back and forth, the two end frames are shown once per turn, so 5 frames repeat after 8
    // steps. The phase counts from the end where the state's direction begins. Forward from frame
    // 3, three steps give q = 6, which lies in the return pass: offset 8 - 6 = 2, so frame 2 (3,
    // 4, 3, 2).
    const std::uint64_t period = 2 * frames - 2;
    const std::uint64_t phase = forward ? start : frames - 1 - start;
    const std::uint64_t q = (phase + n) % period;
    std::int32_t pass = state;
    std::uint64_t offset = q;
    if (q >= frames) {
        pass = forward ? kCineBackward : kCineForward;
        offset = period - q;
    }
    m_cine.direction = pass;
    // The offset counts from the end the state's direction starts at; the return pass comes back
    // towards it.
    return static_cast<std::int32_t>(forward ? offset : frames - 1 - offset);
}

// --- The cine thread's step -----------------------------------------------------------------------

void CImageView::OnCineTick()
{
    // Runs on the cine thread for one registered view: it decides whether a new frame is due,
    // prepares it and leaves it in preparedFrame, from where OnCineFrameMessage takes it on the
    // view's thread. No window is painted here.
    CSegment* segment = GetSegment();
    if (segment == nullptr)
        return;
    bool held = false;
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (!m_cine.running || m_cine.state == kCineStopped || m_cine.framePeriod == -1.0 || m_cine.frameCount == 0)
            return;
        held = m_cine.held;
    }
    if (::IsWindow(m_hWnd) == FALSE || ::IsWindowVisible(m_hWnd) == FALSE)
        return;
    // Done before the held check, so a held view is still handed to the application. The held flag
    // is cleared in OnCineFrameMessage, and a view left out here might not get back there.
    if (CQuenryApp* app = CQuenryApp::Get())
        app->AddCineWindow(this);
    // While held, the video must not run ahead of the picture, so the player is paused and its
    // undisplayed frame dropped. PrepareCineFrame seeks and runs it again later. Where both locks
    // are needed, handOverLock is taken before cineLock.
    if (held) {
        const std::lock_guard handOver(m_cine.handOverLock);
        if (m_cine.videoPlayer && m_cine.videoPlayer->GetState() == CVideoPlayer::kRunning)
            m_cine.videoPlayer->Pause();
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.latestVideoFrame = ImageData::FrameData{};
        return;
    }
    // At most one frame is computed ahead.
    if (m_cine.preparedFrame.load() != nullptr)
        return;

    // One reading of the clock serves the frame calculation, the due time and the step schedule,
    // so the three agree.
    const std::uint32_t now = CineClockNow();
    auto record = std::make_unique<PreparedCineFrame>();
    bool stepMode = false;
    double period = 0;
    {
        const std::lock_guard lock(m_cine.cineLock);
        ImagePosition position;
        std::int32_t frame = 0;
        // Source 1 plays the images of a stack column, one row per frame; source 0 plays the
        // frames inside one multi-frame image.
        if (m_cine.frameSource == 1) {
            frame = ComputeCineFrame(now);
            // The stack is the column of the last cine frame; the frame is the row in it.
            const std::int32_t column = m_cine.lastFramePosition.column;
            position =
                ImagePosition{segment->GetImageAtPosition(PackedPosition(std::max(column, 0), frame)), frame, column};
        } else {
            // Within a multi-frame image the position follows what the view shows. A shown
            // position whose row and column were both forgotten (-1) is looked up in the segment
            // again.
            position = m_cine.lastFramePosition;
            if (position.image != m_shownPosition.image) {
                position = m_shownPosition;
                if (position.row == -1 && position.column == -1)
                    LocateCinePosition(position);
                m_cine.lastFramePosition = position;
            }
            frame = ComputeCineFrame(now);
        }
        if (!position.image)
            return;
        const ImagePosition& last = m_cine.lastFramePosition;
        // Nothing is prepared when the due frame is the one already shown, unless the video player
        // has delivered a new picture. currentFrame changes when a frame is shown, not here, so a
        // frame that could not be prepared can still be found due on a later tick.
        if (frame == m_cine.currentFrame && position.image == last.image && position.row == last.row &&
            position.column == last.column && !m_cine.latestVideoFrame.IsValid())
            return;
        m_cine.lastFramePosition = position;
        stepMode = m_cine.stepMode;
        period = m_cine.framePeriod;
        // In step mode each step becomes the new start, so the next one falls due a full period
        // after this one.
        if (stepMode) {
            m_cine.startFrame = frame;
            m_cine.startTime = now;
        }
        record->frameSource = m_cine.frameSource;
        record->dueTime = now;
        // For a stack this field carries the row, not the column: OnCineFrameMessage passes it on
        // as the row of the position to show.
        record->column = m_cine.frameSource == 1 ? frame : position.column;
        record->frameNumber = frame;
        record->image = position.image;
    }

    // cineLock was released above, so running is checked again. UnregisterFromCineThreads clears
    // it under handOverLock, which is held from here until the frame is in the slot: a view being
    // stopped either prevents this frame or finds it there to clear.
    const std::lock_guard handOver(m_cine.handOverLock);
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (!m_cine.running)
            return;
    }
    if (!PrepareCineFrame(*record))
        return;
    // The slot gives back what it held (nothing, as only this thread fills it); that is released.
    delete m_cine.preparedFrame.exchange(record.release());
    if (stepMode) {
        // A slow preparation moves the schedule instead of skipping frames.
        const std::uint32_t after = CineClockNow();
        // With a period of 40 ms and a preparation lasting from 1000 to 1100, the start moves to
        // 1060. A tick at 1110 then sees 50 ms elapsed and goes one frame on.
        if (static_cast<double>(after - now) > period) {
            const std::lock_guard lock(m_cine.cineLock);
            m_cine.startTime = after - static_cast<std::uint32_t>(period);
        }
    }
}

// --- Preparing a frame ------------------------------------------------------------------------------

void CImageView::CaptureCineProperties()
{
    // The view's graph holds the stages and window the view shows with; the cine graphs are
    // built from the same record.
    ImageData::DataProperties properties = GetDataProperties();
    // Everything is read from the view before cineLock is taken; only the finished copies are
    // stored under it. PrepareCineFrame copies them on the cine thread, and does no graph work
    // until m_hasCineProperties is set.
    properties.ReadFromView(*this);
    if (GetGraph(true) != nullptr)
        properties.SaveGraphState(*this);
    CRect client;
    if (::IsWindow(m_hWnd) != FALSE)
        GetClientRect(&client);
    properties.viewRect = {client.left, client.top, client.right, client.bottom};
    const ImageData::WindowLevelPreset preset = GetWindowLevelPreset();
    const std::lock_guard lock(m_cine.cineLock);
    m_cineProperties = properties;
    m_cine.windowLevel = preset;
    m_hasCineProperties = true;
}

// Chooses the window for one cine frame. Presets that belong to the image or list are replaced by
// the frame's own default, so each image of a stack gets its window; other presets pass through
// unchanged.
ImageData::WindowLevelPreset CImageView::CinePresetFor(const ImagePtr& image,
                                                       const ImageData::WindowLevelPreset& viewPreset) const
{
    using ImageData::WindowLevelPreset;
    if (!image)
        return viewPreset;
    // With subtraction active, the image's subtracted default is used only if the view itself
    // shows an image or list preset of the subtracted kind.
    if (image->IsSubtractionActive()) {
        if (viewPreset.kind == WindowLevelPreset::kKindImageSubtracted ||
            viewPreset.kind == WindowLevelPreset::kKindListSubtracted)
            return image->GetDefaultWindowLevelPreset(true);
        return viewPreset;
    }
    // The image's own window follows the image; a window the user set stays.
    if (viewPreset.kind == WindowLevelPreset::kKindImage || viewPreset.kind == WindowLevelPreset::kKindList) {
        // An image without a default window of its own falls through to the view's preset.
        WindowLevelPreset own = image->GetDefaultWindowLevelPreset(false);
        if (own.kind != WindowLevelPreset::kKindNone)
            return own;
    }
    return viewPreset;
}

// Fills the record either with a picture from the video player or with a graph built for this one
// frame. False means there is nothing to hand over, and the caller then frees the record.
bool CImageView::PrepareCineFrame(PreparedCineFrame& record)
{
    ImagePtr image = record.image;
    if (image && image->HasLinkedImage())
        if (ImagePtr linked = image->GetLinkedImage())
            image = std::move(linked);
    if (!image)
        return false;
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    if (!source)
        return false;
    record.image = image;

    // OnCineTick holds this lock already, so it too must allow re-entry. It guards the player
    // against being replaced while a frame is handed over. A player opened for another source is
    // of no use for this image and is dropped.
    const std::lock_guard handOver(m_cine.handOverLock);
    if (m_cine.videoPlayer && m_cine.videoPlayer->GetSource() != source.get())
        m_cine.videoPlayer.reset();

    bool videoPath = false;
    {
        // Video is used only while the pass runs forward at exactly the image's own frame time. A
        // return pass or a changed speed goes through the graph. SetupCine can store GetFrameTime
        // unchanged as the period, and the comparison then holds exactly.
        const std::lock_guard lock(m_cine.cineLock);
        videoPath = m_cine.direction == kCineForward && m_cine.state != kCineStopped && HasVideoStream(image) &&
                    m_cine.framePeriod == image->GetFrameTime();
    }
    if (videoPath) {
        if (!m_cine.videoPlayer) {
            std::shared_ptr<CVideoPlayer> player =
                CVideoPlayer::Make(source, [this](std::int32_t number, const ImageData::FrameData& frame) {
                    OnVideoFrame(number, frame);
                });
            // A player that is missing or not ready leaves videoPlayer empty, and the frame is
            // computed with a graph instead. OnVideoFrame ignores pictures until the player has
            // been stored in the view.
            if (player && player->IsReady()) {
                {
                    const std::lock_guard lock(m_cine.cineLock);
                    m_cine.frameCount = static_cast<std::uint32_t>(std::max(player->GetFrameCount(), 0));
                }
                player->Seek(record.frameNumber);
                m_cine.videoPlayer = std::move(player);
            }
        }
        videoPath = m_cine.videoPlayer != nullptr;
    }
    if (videoPath) {
        CVideoPlayer& player = *m_cine.videoPlayer;
        // Covers both the first use and the return from a pause: the player starts at the frame
        // the schedule asks for, not where it last stood.
        if (player.GetState() != CVideoPlayer::kRunning) {
            player.Pause();
            player.Seek(record.frameNumber);
            player.Run();
        }
        // At the end of the stream a loop starts over from frame 0. Back and forth, the last
        // picture is dropped and the direction turned, which leads to the graph, as the video path
        // needs a forward pass.
        if (player.IsAtEnd()) {
            player.Pause();
            const std::lock_guard lock(m_cine.cineLock);
            if (m_cine.sweepMode == 0) {
                player.Seek(0);
                player.Run();
            } else {
                m_cine.latestVideoFrame = ImageData::FrameData{};
                m_cine.direction = kCineBackward;
            }
        }
        // The newest picture becomes the one in use, and the one it replaces goes back to the
        // player by number. With 11 in use and 12 arriving, 11 is given back and the record says
        // 12. If nothing new came, the picture in use serves again; if there is none at all, no
        // frame is made.
        std::int32_t givenBack = -1;
        {
            const std::lock_guard lock(m_cine.cineLock);
            if (m_cine.latestVideoFrame.IsValid()) {
                if (m_cine.videoFrameInUse.IsValid())
                    givenBack = m_cine.videoFrameInUseNumber;
                m_cine.videoFrameInUse = std::exchange(m_cine.latestVideoFrame, ImageData::FrameData{});
                m_cine.videoFrameInUseNumber = std::exchange(m_cine.latestVideoFrameNumber, -1);
                record.frameNumber = m_cine.videoFrameInUseNumber;
            }
            if (!m_cine.videoFrameInUse.IsValid())
                return false;
            record.bitmap = m_cine.videoFrameInUse;
        }
        if (givenBack >= 0)
            player.GiveBackFrame(givenBack);
        return true;
    }
    // The graph takes over from the video. The player is kept, only paused, so that a later
    // forward pass can use it again; the picture in use is given back after cineLock is released.
    if (m_cine.videoPlayer) {
        if (m_cine.videoPlayer->GetState() == CVideoPlayer::kRunning)
            m_cine.videoPlayer->Pause();
        std::int32_t givenBack = -1;
        {
            const std::lock_guard lock(m_cine.cineLock);
            if (m_cine.videoFrameInUse.IsValid())
                givenBack = m_cine.videoFrameInUseNumber;
            m_cine.latestVideoFrame = ImageData::FrameData{};
            m_cine.videoFrameInUse = ImageData::FrameData{};
            m_cine.latestVideoFrameNumber = -1;
            m_cine.videoFrameInUseNumber = -1;
        }
        if (givenBack >= 0)
            m_cine.videoPlayer->GiveBackFrame(givenBack);
    }

    ImageData::DataProperties properties;
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (!m_hasCineProperties)
            return false;
        // A fresh record for this frame from the view's display parameters.
        properties = m_cineProperties;
        // Only a multi-frame image is indexed by the cine frame. In a stack each image shows its
        // representative frame, with a negative index raised to 0.
        const bool severalFrames = m_cine.frameSource == 0 && m_cine.frameCount >= 2;
        properties.frameIndex = severalFrames ? record.frameNumber : std::max(0, image->GetRepresentativeFrame());
        properties.object = image->GetDicomObject();
        const ImageData::WindowLevelPreset preset = CinePresetFor(image, m_cine.windowLevel);
        properties.SetWindowLevelPreset(preset, ImageData::MarkDirty::Yes);
        using ImageData::WindowLevelPreset;
        // The stage copied from the view must not subtract when the chosen window is meant for
        // unsubtracted pixels.
        if (preset.kind != WindowLevelPreset::kKindImageSubtracted &&
            preset.kind != WindowLevelPreset::kKindListSubtracted &&
            preset.kind != WindowLevelPreset::kKindUserSubtracted &&
            preset.kind != WindowLevelPreset::kKindAutomaticSubtracted)
            properties.DisableStage(ImageData::kSubtractionStage);
    }
    // Each frame gets a graph of its own, so the cine thread does not touch the graph the view is
    // showing with.
    const utility::intrusive_ptr<ImageData::Graph> graph(
        new ImageData::Graph(properties, utility::intrusive_ptr<ImageData::Source>(source)));
    record.graph = graph;
    graph->SetCurrentFrame(properties.frameIndex);
    // The output is computed ahead only for an image that is fully loaded. Otherwise the record
    // carries the graph without a bitmap.
    if (image->GetOnDemandLoadStatus() == static_cast<std::int32_t>(LocalStudies::OnDemandLoadStatus::Loaded))
        record.bitmap = graph->GetOutputFrame();
    return record.graph || record.bitmap.IsValid();
}

// --- Showing the frame on the view's thread ---------------------------------------------------------

bool CImageView::IsCineHeld()
{
    // Runs on the view's thread. Cine waits while a dialog or menu is open, a thumbnail is being
    // dragged, the slider is being moved, or one of the holding mouse actions is under way.
    if (CGenericFrameWnd* frame = GetFrame()) {
        if (frame->InModalState() != FALSE || frame->GetOpenPopupMenuCount() != 0)
            return true;
        // A thumbnail dragged from one of the frame's palettes may be dropped on this view.
        ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
        for (CThumbnailPaletteWnd* palette : frame->GetThumbnailPalettes()) {
            if (palette != nullptr && palettes.IsDragging(*palette))
                return true;
        }
    }
    if (CWnd* main = AfxGetMainWnd(); main != nullptr)
        if (auto* mainFrame = dynamic_cast<CFrameWnd*>(main);
            mainFrame != nullptr && mainFrame->InModalState() != FALSE)
            return true;
    // A slider knob dragged in the view steps through the stack itself.
    if (::GetCapture() != nullptr && IsSliderTracking())
        return true;
    const int action = GetActionCode(0, POINT{0, 0});
    return std::find(std::begin(kHoldingActions), std::end(kHoldingActions), action) != std::end(kHoldingActions);
}

// Takes the prepared frame on the view's thread and shows it. Emptying the slot lets the cine
// thread prepare the next frame while this one is painted.
LRESULT CImageView::OnCineFrameMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (!m_cine.running || m_cine.state == kCineStopped)
            return 1;
        if (m_cine.framePeriod == -1.0 || m_cine.frameCount <= 1)
            return 0;
    }
    // A frame still on screen means this message arrived from within the showing below; a second
    // one must not replace it there.
    if (::IsWindowVisible(m_hWnd) == FALSE || m_onScreenCineFrame != nullptr)
        return 0;
    m_onScreenCineFrame = m_cine.preparedFrame.exchange(nullptr);
    const bool held = IsCineHeld();
    std::int32_t frameSource = 0;
    std::int32_t column = -1;
    {
        const std::lock_guard lock(m_cine.cineLock);
        if (held) {
            // Nothing moves while held: the schedule is shifted by the time held.
            const std::uint32_t now = CineClockNow();
            // With the last update at 1000 and now 1200, the start moves on by 200, so the elapsed
            // time is what it was at 1000. The frame taken from the slot is deleted unshown, and
            // currentFrame stays as it was.
            const std::uint32_t gap = now - m_cine.lastUpdateTime;
            m_cine.startTime += gap;
            m_cine.frameTime += gap;
            m_cine.lastUpdateTime = now;
            m_cine.held = true;
        } else {
            // framePending makes Invalidate ignore requests until the frame is painted. The times
            // are set to when the frame was due, not to when it is shown.
            if (m_onScreenCineFrame != nullptr) {
                m_cine.framePending = true;
                m_cine.frameTime = m_onScreenCineFrame->dueTime;
                m_cine.lastUpdateTime = m_onScreenCineFrame->dueTime;
                m_cine.currentFrame = m_onScreenCineFrame->frameNumber;
            }
            m_cine.held = false;
        }
        frameSource = m_onScreenCineFrame != nullptr ? m_onScreenCineFrame->frameSource : 0;
        column = m_cine.lastFramePosition.column;
    }
    if (m_onScreenCineFrame == nullptr)
        return 0;
    if (!held) {
        if (frameSource == 1) {
            const ImagePtr image = m_onScreenCineFrame->image;
            ShowObject(ImagePosition{image, m_onScreenCineFrame->column, column}, 0, true, false);
        } else {
            SetFrameIndex(m_onScreenCineFrame->frameNumber, true, true);
        }
        {
            const std::lock_guard lock(m_cine.cineLock);
            m_cine.paintThreadId = ::GetCurrentThreadId();
        }
        // Paints before returning, so the frame in m_onScreenCineFrame stays valid throughout the
        // painting and can be deleted afterwards.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        {
            const std::lock_guard lock(m_cine.cineLock);
            m_cine.framePending = false;
            m_cine.paintThreadId = 0;
        }
        // What the view shows now is what the next frames are computed with.
        CaptureCineProperties();
    }
    delete std::exchange(m_onScreenCineFrame, nullptr);
    return 0;
}

void CImageView::Invalidate(BOOL erase)
{
    {
        // A cine frame about to be shown redraws the window anyway. Code that needs a repaint
        // regardless calls CBaseView::Invalidate, as SyncCineWithShownObject does.
        const std::lock_guard lock(m_cine.cineLock);
        if (m_cine.framePending)
            return;
    }
    CBitmapView::Invalidate(erase);
}

void CImageView::OnVideoFrame(std::int32_t frameNumber, const ImageData::FrameData& frame)
{
    if (!frame.IsValid())
        return;
    // Called by the player with a decoded picture. Pictures from another source, or arriving
    // outside a forward pass, are ignored.
    const std::lock_guard lock(m_cine.cineLock);
    const ImagePtr& image = m_cine.lastFramePosition.image;
    const utility::intrusive_ptr<ImageData::DICOM> source = image ? image->GetFrameSource() : nullptr;
    if (!source || !m_cine.videoPlayer || m_cine.videoPlayer->GetSource() != source.get())
        return;
    if (m_cine.direction != kCineForward || m_cine.state == kCineStopped)
        return;
    m_cine.state = kCineForward;
    // The video leads the schedule: each picture becomes the new start, so ComputeCineFrame counts
    // on from the frame the player has actually reached.
    m_cine.startFrame = frameNumber;
    const std::uint32_t now = CineClockNow();
    m_cine.startTime = now;
    m_cine.frameTime = now;
    m_cine.lastUpdateTime = now;
    m_cine.latestVideoFrame = frame;
    m_cine.latestVideoFrameNumber = frameNumber;
}
