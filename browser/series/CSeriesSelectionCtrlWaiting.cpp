#include "browser/series/CSeriesSelectionCtrl.h"

#include "browser/series/SeriesLoadBlock.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/OnDemandLoad.h"
#include "studies/Study_C.h"
#include "ui/controls/CStudyPointerChoiceButton.h"
#include "ui/menus/CWaitingPopupMenuButton.h"

#include <memory>

namespace {

bool IsStudyEntry(CMFCToolBarButton* button)
{
    return dynamic_cast<CStudyPointerChoiceButton*>(button) != nullptr;
}

// A series popup whose series all load starts with its waiting entry, which carries no command.
bool IsWaitingEntry(CMFCToolBarButton* button)
{
    return dynamic_cast<CWaitingPopupMenuButton*>(button) != nullptr;
}

// The study whose entry is highlighted in the popup's parent popup; null when there is none.
utility::intrusive_ptr<Study_C> StudyOfPopup(CMFCPopupMenu& popup)
{
    CMFCPopupMenu* parent = popup.GetParentPopupMenu();
    if (parent == nullptr || parent->GetMenuBar() == nullptr)
        return nullptr;
    const auto* entry = dynamic_cast<CStudyPointerChoiceButton*>(parent->GetMenuBar()->GetHighlightedButton());
    return entry != nullptr ? entry->GetStudy() : nullptr;
}

}

utility::intrusive_ptr<Animate::Bitmap> CSeriesSelectionCtrl::GetWaitingBitmap()
{
    if (m_waitingBitmap == nullptr) {
        // The callback reaches the button through the shared cell, which the destructor clears:
        // an animation step after the button went reaches nothing.
        m_waitingBitmap = utility::intrusive_ptr<Animate::Bitmap>(new Animate::CWaiting([ticks = m_ticks] {
            if (CSeriesSelectionCtrl* button = *ticks)
                button->OnWaitingTick();
        }));
        m_animation->AddClient(m_waitingBitmap);
    }
    return m_waitingBitmap;
}

void CSeriesSelectionCtrl::OnWaitingTick()
{
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    CMFCPopupMenuBar* bar = popup != nullptr ? popup->GetMenuBar() : nullptr;
    if (bar == nullptr) {
        StopWaiting();
        return;
    }
    // The top-level popup of a grouped menu: its study popups do the work.
    if (bar->GetCount() > 1 && IsStudyEntry(bar->GetButton(1)))
        return;
    CMFCToolBarButton* first = bar->GetButton(0);
    const UINT command = first != nullptr ? first->m_nID : 0;
    if (command != ID_MENUITEM_SERIES && command != ID_MENUITEM_SERIES_FUSION &&
        command != ID_MENUITEM_SERIES_SUBFUSION && !IsWaitingEntry(first)) {
        if (!IsStudyEntry(first))
            StopWaiting();
        return;
    }
    if (!m_provider) {
        StopWaiting();
        return;
    }
    const browser::SeriesRefList series = m_provider();
    browser::RefreshSeriesMenu(popup, series, m_filter);

    const utility::intrusive_ptr<Study_C> study = StudyOfPopup(*popup);
    auto loading = series.end();
    if (study != nullptr)
        loading = browser::FindLoadingSeriesOfStudy(series, study.get());
    if (loading == series.end())
        loading = browser::FindLoadingSeries(series);
    if (loading == series.end()) {
        StopWaiting();
        return;
    }
    // A load for another study's series gives way to this popup's study.
    if (study != nullptr) {
        browser::SeriesLoadTask other = m_load->DetachUnlessOfStudy(*study);
        if (!other.IsEmpty())
            OnDemandLoad::WaitForImage(other);
    }
    if (!m_load->IsPending())
        m_load->Request(*loading, m_requestLoad);
}

void CSeriesSelectionCtrl::StopWaiting()
{
    if (m_waitingBitmap != nullptr) {
        m_animation->RemoveClient(*m_waitingBitmap);
        m_waitingBitmap = nullptr;
    }
    browser::SeriesLoadTask pending = m_load->Detach();
    if (!pending.IsEmpty())
        OnDemandLoad::WaitForImage(pending);
}
