/*
 * Turns a pane's facts into what accessibility clients and the JSON state report. The state bits
 * and the location share IsPaneOutOfSight, so a pane whose location is empty for that reason also
 * carries the invisible bit. The caption buttons are created here too, and are filtered afresh by
 * their current state whenever they are listed.
 */
#include "app/automation/AccessiblePaneElements.h"

#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/CWnd.h"

namespace automation {

// The array holds the base type, so buttons that are not accessible ones are skipped. The pointers
// are borrowed and last only as long as the array keeps its buttons.
std::vector<CAccessibleCaptionButton*> ListedCaptionButtons(const IAccessiblePaneFacts& pane)
{
    std::vector<CAccessibleCaptionButton*> listed;
    for (const auto& button : pane.GetPaneCaptionButtons()) {
        auto* accessible = dynamic_cast<CAccessibleCaptionButton*>(button.get());
        if (accessible != nullptr && accessible->IsShown())
            listed.push_back(accessible);
    }
    return listed;
}

bool IsPaneOutOfSight(const IAccessiblePaneFacts& pane)
{
    return !pane.IsPaneWindowVisible() ||
           (pane.IsAutoHideMode() && (pane.IsAutoHideHiding() || pane.IsAutoHideSliding()));
}

LONG PaneStateBits(const IAccessiblePaneFacts& pane)
{
    LONG bits = 0;
    if (IsPaneOutOfSight(pane) || !pane.IsPaneVisible())
        bits |= STATE_SYSTEM_INVISIBLE;
    if (pane.IsPaneFloating())
        bits |= STATE_SYSTEM_FLOATING;
    return bits;
}

RECT PaneLocation(const IAccessiblePaneFacts& pane)
{
    if (IsPaneOutOfSight(pane))
        return RECT{};
    if (!pane.IsPaneFloating())
        return pane.GetPaneWindowRect();
    const auto frame = pane.GetPaneMiniFrame();
    return frame ? frame->windowRect : RECT{};
}

void WritePaneState(const IAccessiblePaneFacts& pane, Json::Value& state)
{
    state["floating"] = pane.IsPaneFloating();
    state["visible"] = pane.IsPaneVisible();
    // The mask drops the other style bits; no alignment bit, or several at once, gives "None".
    switch (pane.GetPaneAlignment() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT: state["alignment"] = "Left"; break;
    case CBRS_ALIGN_TOP: state["alignment"] = "Top"; break;
    case CBRS_ALIGN_RIGHT: state["alignment"] = "Right"; break;
    case CBRS_ALIGN_BOTTOM: state["alignment"] = "Bottom"; break;
    default: state["alignment"] = "None"; break;
    }
    state["autohide"] = pane.IsAutoHideMode();
    if (pane.IsAutoHideMode()) {
        state["hiding"] = pane.IsAutoHideHiding();
        state["sliding"] = pane.IsAutoHideSliding();
    }
}

// Clearing destroys the earlier buttons, so pointers listed before are dead afterwards. Each new
// button refers to `pane`, which must outlive it.
void MakeAccessibleCaptionButtons(std::vector<std::unique_ptr<CMFCCaptionButton>>& buttons, const IAccessiblePaneFacts& pane)
{
    buttons.clear();
    for (const UINT hit : {AFX_HTCLOSE, AFX_HTPIN, AFX_HTMENU})
        buttons.push_back(std::make_unique<CAccessibleCaptionButton>(hit, pane));
}

HWND ThreadMainWindow()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr && thread->m_pMainWnd != nullptr ? thread->m_pMainWnd->m_hWnd : nullptr;
}

}
