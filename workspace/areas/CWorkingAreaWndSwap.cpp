/*
 * Exchanges two panes, within one working area or between two, by swapping the pointers held under
 * their pane ids. The layout nodes name panes by id, so the trees stay untouched and each node
 * shows the other pane after the next layout. Between two areas everything tied to the old area
 * moves as well: colour palettes, owner frame and parent window. The layouts and the notification
 * come last, when both panes are in place.
 */
#include "app/notify/NotificationCode.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/segments/SegmentNotifications.h"

#include <algorithm>
#include <utility>

bool CWorkingAreaWnd::SwapPanes(CMultipleViewPane* a, CMultipleViewPane* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    CWorkingAreaWnd* const areaA = a->GetWorkingAreaWnd();
    CWorkingAreaWnd* const areaB = b->GetWorkingAreaWnd();
    if (areaA == nullptr || areaB == nullptr)
        return false;
    const auto holds = [](const CMultipleViewPane* pane) {
        return [pane](const auto& entry) { return entry.second.get() == pane; };
    };
    const auto entryA = std::find_if(areaA->m_panes.begin(), areaA->m_panes.end(), holds(a));
    const auto entryB = std::find_if(areaB->m_panes.begin(), areaB->m_panes.end(), holds(b));
    if (entryA == areaA->m_panes.end() || entryB == areaB->m_panes.end())
        return false;

    // The maximized pane is remembered by its id, which would name the other pane after the swap.
    areaA->RestoreMaximizedPane();
    if (areaB != areaA)
        areaB->RestoreMaximizedPane();
    std::swap(entryA->second, entryB->second);

    if (areaA == areaB) {
        areaA->RecalcLayout(false, false, true);
    } else {
        auto paletteA = areaA->m_colorPalettes.find(a);
        auto paletteB = areaB->m_colorPalettes.find(b);
        if (paletteA != areaA->m_colorPalettes.end() && paletteB != areaB->m_colorPalettes.end()) {
            // Taken out before the entries are erased, which would otherwise destroy the palettes.
            // The maps are keyed by the pane, so each palette goes under the same key in the other
            // area.
            std::unique_ptr<IColorPaletteView> movedA = std::move(paletteA->second);
            std::unique_ptr<IColorPaletteView> movedB = std::move(paletteB->second);
            areaA->m_colorPalettes.erase(paletteA);
            areaB->m_colorPalettes.erase(paletteB);
            if (movedA && movedA->GetWnd().GetSafeHwnd() != nullptr)
                movedA->GetWnd().SetParent(areaB);
            if (movedB && movedB->GetWnd().GetSafeHwnd() != nullptr)
                movedB->GetWnd().SetParent(areaA);
            areaB->m_colorPalettes[a] = std::move(movedA);
            areaA->m_colorPalettes[b] = std::move(movedB);
        }
        a->SetWorkingArea(areaB);
        b->SetWorkingArea(areaA);
        CFrameWnd* const frameA = a->GetOwnerFrame();
        a->SetOwnerFrame(b->GetOwnerFrame());
        b->SetOwnerFrame(frameA);
        // Both parents are read before either pane moves, since the first SetParent changes what
        // GetParent returns for that pane.
        CWnd* const parentA = a->GetSafeHwnd() != nullptr ? a->GetParent() : nullptr;
        CWnd* const parentB = b->GetSafeHwnd() != nullptr ? b->GetParent() : nullptr;
        if (a->GetSafeHwnd() != nullptr)
            a->SetParent(parentB);
        if (b->GetSafeHwnd() != nullptr)
            b->SetParent(parentA);
        for (CWorkingAreaWnd* area : {areaA, areaB}) {
            area->UpdateScrollBars();
            area->RecalcLayout(false, false, true);
        }
    }
    // The frames take the panes as their role of them.
    IFramePane* swappedA = a;
    IFramePane* swappedB = b;
    // The conversion to IFramePane comes before the cast to a number, because a base class can lie
    // at another address than the whole object.
    SendSegmentNotification(NotificationCode::PanesSwapped, reinterpret_cast<UINT_PTR>(swappedA),
                            reinterpret_cast<UINT_PTR>(swappedB));
    return true;
}
