// The cine page follows its view: the fields take the view's cine state at once, the controls
// follow at the panel's idle pass, each written only when its state differs.
#include "toolspanel/pages/CToolsCineTab.h"

#include "frames/main/CMainFrame.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/ControlMessages.h"
#include "toolspanel/base/ActiveImageView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/pages/CinePositionText.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Frames per second from the view's milliseconds per frame. The view's own timing (-1) is 0, and
// so is any interval that gives no rate.
double SpeedOfInterval(double interval)
{
    return std::isfinite(interval) && interval > 0 ? 1000.0 / interval : 0.0;
}

}

// Gathers the active view's cine state into the page's fields and marks in m_dirty what changed;
// no control is touched here, as OnIdleUpdate writes them from these marks. Without a view, a
// CMainFrame or frames, the defaults below stand. Their speed of -1 differs from the 0 of a view
// on its own timing, so going from one to the other still marks the speed.
void CToolsCineTab::ReadViewState()
{
    CImageView* view = toolspanel::ActiveImageView();
    utility::intrusive_ptr<odm::Image> image = view != nullptr ? view->GetCurrentImage() : nullptr;
    if (view != m_view || image != m_image) {
        m_view = view;
        m_image = std::move(image);
        m_dirty |= kDirtyEnabled;
    }

    int count = 1;
    int current = 0;
    int mode = 0;
    double fps = -1.0;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (view != nullptr && frame != nullptr && frame->ActiveViewHasFrames()) {
        CImageView::CineState& cine = view->GetCineState();
        // Held while all four values are read, so count, frame, mode and period belong to the same
        // moment.
        const std::lock_guard lock(cine.cineLock);
        // The count is unsigned: one above INT_MAX would not fit the int and is cut to it first.
        count = static_cast<int>(std::min<std::uint32_t>(cine.frameCount, INT_MAX));
        // A frame past the end goes to the last one: with 10 frames, 12 becomes 9. The inner max
        // keeps the upper bound at 0 for a count of 0, since clamp needs its bounds in order.
        current = std::clamp(cine.currentFrame, 0, std::max(count - 1, 0));
        mode = cine.sweepMode;
        fps = SpeedOfInterval(cine.framePeriod);
    }

    if (mode != m_mode) {
        m_mode = mode;
        m_dirty |= kDirtyMode;
    }
    if (fps != m_fps) {
        m_fps = fps;
        m_dirty |= kDirtySpeed;
    }
    if (count != m_frameCount) {
        // Going from 1 frame to 10 or back can switch the controls on or off; going from 10 to 20
        // cannot.
        if (count < 2 || m_frameCount < 2)
            m_dirty |= kDirtyEnabled;
        m_frameCount = count;
        m_dirty |= kDirtyRange;
    }
    if (current != m_currentFrame) {
        m_currentFrame = current;
        m_dirty |= kDirtyPosition;
    }
}

void CToolsCineTab::OnIdleUpdate()
{
    // Returning here leaves m_dirty as it is, so the marks wait until the controls exist.
    if (m_hWnd == nullptr || m_slider.m_hWnd == nullptr)
        return;
    const bool enabled = IsCineEnabled();
    if ((m_dirty & kDirtyEnabled) != 0) {
        for (CWnd* control :
             {static_cast<CWnd*>(&m_forward), static_cast<CWnd*>(&m_backward), static_cast<CWnd*>(&m_stop),
              static_cast<CWnd*>(&m_looping), static_cast<CWnd*>(&m_sweeping), static_cast<CWnd*>(&m_spin),
              static_cast<CWnd*>(&m_slider), static_cast<CWnd*>(&m_speedEdit), static_cast<CWnd*>(&m_fpsLabel),
              static_cast<CWnd*>(&m_positionText), static_cast<CWnd*>(&m_positionLabel)})
            toolspanel::SetEnabledWhenDifferent(*control, enabled);
    }
    if ((m_dirty & kDirtyMode) != 0) {
        // A mode the page has no button for leaves both unchecked.
        toolspanel::SetCheckWhenDifferent(m_looping, m_mode == 0);
        toolspanel::SetCheckWhenDifferent(m_sweeping, m_mode == 1);
    }
    if ((m_dirty & kDirtySpeed) != 0) {
        // Zero-filled, so a disabled page writes an empty text and clears the edit.
        wchar_t text[64] = {};
        if (enabled)
            std::swprintf(text, std::size(text), L"%.1lf", m_fps);
        toolspanel::SetTextWhenDifferent(m_speedEdit, text);
    }
    if ((m_dirty & kDirtyRange) != 0)
        m_slider.SetRange(0, m_frameCount - 1, TRUE);
    if ((m_dirty & (kDirtyRange | kDirtyPosition)) != 0)
        toolspanel::SetTextWhenDifferent(
            m_positionText, toolspanel::FormatCinePositionText(m_image.get(), m_currentFrame, m_frameCount));
    // Comes after the range: a trackbar forces its position into the range it has, so frame 15 set
    // under an old range of 0 to 9 would end at 9.
    if ((m_dirty & kDirtyPosition) != 0)
        m_slider.SetPos(m_currentFrame);
    m_dirty = 0;
}

// Writes the edit at once, without waiting for the idle pass. Callers set m_fps first, because the
// edit reports this write as a change too.
void CToolsCineTab::ShowSpeed(double fps)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.1f", fps);
    m_speedEdit.SetWindowText(text);
}
