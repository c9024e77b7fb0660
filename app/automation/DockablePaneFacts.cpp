#include "app/automation/DockablePaneFacts.h"

#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"

bool DockablePaneFacts::IsPaneWindowVisible() const
{
    return m_pane.m_hWnd != nullptr && m_pane.IsWindowVisible() != FALSE;
}

bool DockablePaneFacts::IsPaneVisible() const
{
    return m_pane.IsVisible() != FALSE;
}

bool DockablePaneFacts::IsPaneFloating() const
{
    return m_pane.IsFloating() != FALSE;
}

DWORD DockablePaneFacts::GetPaneAlignment() const
{
    return m_pane.GetCurrentAlignment() & CBRS_ALIGN_ANY;
}

RECT DockablePaneFacts::GetPaneWindowRect() const
{
    RECT rect{};
    if (m_pane.m_hWnd != nullptr)
        m_pane.GetWindowRect(&rect);
    return rect;
}

int DockablePaneFacts::GetPaneCaptionHeight() const
{
    return m_pane.GetCaptionHeight();
}

std::optional<PaneMiniFrameFacts> DockablePaneFacts::GetPaneMiniFrame() const
{
    CPaneFrameWnd* frame = m_pane.GetParentMiniFrame(TRUE);
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return std::nullopt;
    PaneMiniFrameFacts facts;
    frame->GetWindowRect(&facts.windowRect);
    facts.captionHeight = frame->GetCaptionHeight();
    facts.closeButton = GetPaneFrameCloseButton(frame);
    return facts;
}

bool DockablePaneFacts::CanPaneClose() const
{
    return m_pane.CanBeClosed() != FALSE;
}

const std::vector<std::unique_ptr<CMFCCaptionButton>>& DockablePaneFacts::GetPaneCaptionButtons() const
{
    return m_pane.GetCaptionButtons();
}

SIZE DockablePaneFacts::GetCaptionButtonSize() const
{
    return CMFCCaptionButton::GetSize();
}
