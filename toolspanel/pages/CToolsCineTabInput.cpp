// What the user does on the cine page: the cine commands go to the main frame; the speed and
// the slider act on the view directly.
#include "toolspanel/pages/CToolsCineTab.h"

#include "platform/controls/TrackbarMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

// The number at the start of the speed text. A text that is empty, that goes on after the
// number, or whose number is none (NaN), is malformed; "." alone is an unfinished number and
// passes.
struct TypedSpeed {
    double value = 0.0;
    bool malformed = false;
};

TypedSpeed ParseSpeed(const std::wstring& text)
{
    TypedSpeed typed;
    if (text == L".")
        return typed;
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    typed.value = std::wcstod(start, &end);
    typed.malformed = text.empty() || end == nullptr || *end != L'\0';
    if (std::isnan(typed.value)) {
        typed.value = 0.0;
        typed.malformed = true;
    }
    return typed;
}

}

void CToolsCineTab::OnPlayForward()
{
    ForwardCommand(ID_CINE_FORWARD, &m_forward);
}

void CToolsCineTab::OnPlayBackward()
{
    ForwardCommand(ID_CINE_BACKWARD, &m_backward);
}

void CToolsCineTab::OnStop()
{
    ForwardCommand(ID_CINE_STOP, &m_stop);
}

void CToolsCineTab::OnLooping()
{
    m_mode = 0;
    m_dirty |= kDirtyMode;
    ForwardCommand(ID_CINE_LOOPING, &m_looping);
}

void CToolsCineTab::OnSweeping()
{
    m_mode = 1;
    m_dirty |= kDirtyMode;
    ForwardCommand(ID_CINE_SWEEPING, &m_sweeping);
}

void CToolsCineTab::ApplySpeed()
{
    if (CImageView* view = LiveView())
        view->SetCineSpeed(m_fps == 0 ? -1.0 : 1000.0 / m_fps);
}

void CToolsCineTab::OnSpeedEdited()
{
    // Only the user's typing counts: the page's own writes come while the edit lacks the focus.
    if (m_speedEdit.m_hWnd == nullptr || ::GetFocus() != m_speedEdit.m_hWnd || m_speedEdit.IsWindowEnabled() == FALSE ||
        !IsCineEnabled())
        return;
    std::wstring text;
    m_speedEdit.GetWindowText(text);
    const TypedSpeed typed = ParseSpeed(text);
    if (typed.value == m_fps && !typed.malformed)
        return;
    const double speed = std::clamp(typed.value, 0.0, kMaxSpeed);
    const bool rewrite = typed.malformed || speed != typed.value;
    // The speed is taken before the text is rewritten: the rewrite comes back here as a change
    // of its own and then finds nothing new.
    m_fps = speed;
    if (rewrite)
        ShowSpeed(speed);
    ApplySpeed();
}

void CToolsCineTab::OnSpeedSpin(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const HWND focus = ::GetFocus();
    if ((focus != m_spin.m_hWnd && focus != m_speedEdit.m_hWnd) || !IsCineEnabled())
        return;
    std::wstring text;
    m_speedEdit.GetWindowText(text);
    double typed = ParseSpeed(text).value;
    if (!std::isfinite(typed))
        typed = typed > 0 ? kMaxSpeed : 0.0;
    // The spin moves between halves: the typed speed goes to its nearest half first.
    const auto* upDown = reinterpret_cast<const NMUPDOWN*>(header);
    const double stepped = std::trunc(2 * typed + 0.5) * 0.5 - 0.5 * upDown->iDelta;
    m_fps = std::clamp(stepped, 0.0, kMaxSpeed);
    ShowSpeed(m_fps);
    ApplySpeed();
}

void CToolsCineTab::OnHScroll(UINT code, UINT, HWND bar)
{
    if (bar != nullptr && bar == m_slider.m_hWnd && IsCineEnabled()) {
        const int position = m_slider.GetPos();
        // The frame is taken here, so the view's read after the move finds nothing new: the
        // position text is marked for the idle pass with it, or it would keep the old frame.
        if (code != TB_THUMBTRACK) {
            m_currentFrame = position;
            m_dirty |= kDirtyPosition;
        }
        // While the thumb is dragged the view follows it frame by frame.
        CImageView* view = LiveView();
        if (static_cast<const CImageView&>(*view).GetCurrentFrame() != position)
            view->GoToFrame(position);
    }
    Default();
}
