/*
 * Puts the program's central group and highlighter into the library's smart docking and guards the
 * steps of a drag. Create and MakeHighlighter choose the classes; Start, MoveCentralGroup and
 * ShowCentralGroup then run for a drag, the last two reaching the group only once the manager is
 * started. When the central group is of another class, moving and showing fall back to the
 * library's versions. The free functions call through the virtual methods, so they work with any
 * smart-docking manager.
 */
#include "frames/docking/CSmartDockingManagerEx.h"

#include "frames/docking/CSmartDockingGroupGuidesManagerEx.h"
#include "frames/docking/CSmartDockingHighlighterWndEx.h"
#include "frames/neighbours/ReportWindows.h"

const CRuntimeClass CSmartDockingManagerEx::kRuntimeClass =
    CreatableRuntimeClassFor<CSmartDockingManagerEx, CSmartDockingManager>("CSmartDockingManagerEx");

namespace {

// The middle guide's bitmaps by kind of drag.
constexpr UINT kMiddleImageKind1 = 1385;
constexpr UINT kMiddleImageKind2 = 1386;
constexpr UINT kMiddleImageOther = 1387;

}

CSmartDockingManagerEx::CSmartDockingManagerEx() = default;

CSmartDockingManagerEx::~CSmartDockingManagerEx() = default;

void CSmartDockingManagerEx::Create(CWnd* owner, const CRuntimeClass*)
{
    // The requested class is ignored. GetOwnCentralGroup and the methods that use it rely on this
    // one being made.
    CSmartDockingManager::Create(owner, &CSmartDockingGroupGuidesManagerEx::kRuntimeClass);
}

CSmartDockingGroupGuidesManagerEx* CSmartDockingManagerEx::GetOwnCentralGroup() const
{
    return dynamic_cast<CSmartDockingGroupGuidesManagerEx*>(m_pCentralGroup.get());
}

std::unique_ptr<CSmartDockingHighlighterWnd> CSmartDockingManagerEx::MakeHighlighter()
{
    return std::make_unique<CSmartDockingHighlighterWndEx>();
}

void CSmartDockingManagerEx::Start(CWnd* dockingWindow)
{
    if (!m_bCreated || m_bStarted)
        return;
    // The highlighter learns the dragged frame before the library's start, so the handle is
    // already in place if the highlight is hidden early.
    if (auto* highlighter = dynamic_cast<CSmartDockingHighlighterWndEx*>(&GetHighlighter()))
        highlighter->SetDockingWindow(dockingWindow);
    CSmartDockingManager::Start(dockingWindow);
    // Each drag begins as not shown, so that its first ShowCentralGroup(TRUE) counts as a change.
    m_bLastShow = FALSE;
}

bool CSmartDockingManagerEx::ShowsEdgeGuides(CWnd& dockingWindow) const
{
    // A frame of several report panes docks by its central group only.
    return !GetReportWindowServices().IsReportMultiPaneFrame(dockingWindow);
}

void CSmartDockingManagerEx::MoveCentralGroup(const CRect& rect, int middle, DWORD alignment)
{
    if (!m_bStarted || !m_pCentralGroup)
        return;
    CSmartDockingGroupGuidesManagerEx* group = GetOwnCentralGroup();
    if (group == nullptr) {
        CSmartDockingManager::MoveCentralGroup(rect, middle, alignment);
        return;
    }
    CRect window;
    group->GetWindow().GetWindowRect(&window);
    // A group already at `rect` is left alone, with its sides and its highlight as they are.
    if (window == rect)
        return;
    SetCentralSides(alignment);
    // The highlight is cleared only when MoveTo reports success; otherwise it stays.
    if (group->MoveTo(rect, middle))
        ClearCentralHighlight();
}

void CSmartDockingManagerEx::ShowCentralGroup(BOOL show, DWORD alignment)
{
    // Only a change of `show` gets through: of two TRUE requests in a row, the second does
    // nothing.
    if (m_bStarted && m_pCentralGroup && m_bShown && show != m_bLastShow) {
        if (CSmartDockingGroupGuidesManagerEx* group = GetOwnCentralGroup()) {
            // The sides come before Show, because a change of visible guides makes the window
            // again at its next showing, and that window must have the right shape.
            SetCentralSides(alignment);
            group->Show(show);
            m_bCentralShown = show;
        } else {
            CSmartDockingManager::ShowCentralGroup(show, alignment);
        }
    }
    m_bLastShow = show;
}

void StartSmartDockingEx(CSmartDockingManager* manager, CWnd* dockingWindow)
{
    if (manager != nullptr)
        manager->Start(dockingWindow);
}

void MoveCentralGroupEx(CSmartDockingManager* manager, const CRect& rect, int middle, DWORD alignment)
{
    if (manager != nullptr)
        manager->MoveCentralGroup(rect, middle, alignment);
}

void ShowCentralGroupEx(CSmartDockingManager* manager, BOOL show, DWORD alignment)
{
    if (manager != nullptr)
        manager->ShowCentralGroup(show, alignment);
}

void SetCentralMiddleImageEx(CSmartDockingManager* manager, int kind)
{
    // A null manager, a missing group and a group of another class all end as null here, and the
    // picture is then left alone.
    auto* group =
        manager != nullptr ? dynamic_cast<CSmartDockingGroupGuidesManagerEx*>(manager->GetCentralGroup()) : nullptr;
    if (group == nullptr)
        return;
    const UINT image = kind == 1 ? kMiddleImageKind1 : kind == 2 ? kMiddleImageKind2 : kMiddleImageOther;
    if (CSmartDockingGroupGuide* middle = group->GetGuide(CSmartDockingManager::sdCMIDDLE))
        middle->SetImage(image);
}
