// The cut-line sources menu of a view and the copy of its cut-line state.
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "views/base/ViewSelection.h"
#include "views/neighbours/StudyBrowser.h"

#include <algorithm>

namespace {

// The open series that a registration carries into `series`' space, in the studies' order,
// then `series` itself: the views whose cut lines can be drawn over it.
views::SeriesRefList ListCutLineCandidates(const views::SeriesRef& series)
{
    views::SeriesRefList candidates;
    // Without the global state or its registrations no other series can be related, and the list
    // holds `series` alone.
    Global_C* global = Global_C::Existing();
    state::Registrations* registrations = global != nullptr ? global->GetRegistrations() : nullptr;
    if (registrations != nullptr) {
        for (const views::SeriesRef& other : OpenStudies().GetAllSeries(true)) {
            // The lookup runs from the other series to this one. `series` is skipped here because
            // it is added once below, with or without registrations.
            if (other && other != series && registrations->FindCorrelation(other.get(), series.get()) != nullptr)
                candidates.push_back(other);
        }
    }
    candidates.push_back(series);
    return candidates;
}

}

void CBaseView::UpdateCutLinesMenu(CMenu* menu, bool addAutoItem)
{
    if (menu == nullptr || menu->GetSafeHmenu() == nullptr)
        return;
    // The item at position 0 stays. Each deletion moves the rest up, so position 1 is deleted
    // repeatedly: four items take three rounds. A deletion that fails ends the loop, which could
    // otherwise run forever.
    while (menu->GetMenuItemCount() > 1 && menu->DeleteMenu(1, MF_BYPOSITION)) {
    }
    const views::SeriesRef series = views::GetViewSeriesObject(*this, true, true);
    if (addAutoItem) {
        const std::wstring text = LoadStringText(IDS_AM_AUTO);
        menu->AppendMenu(MF_STRING | (m_autoCutLines ? MF_CHECKED : MF_UNCHECKED), ID_AUTO_CUT_LINES, text.c_str());
    }
    // The automatic item, if asked for, is already in the menu here, so it shows even without a
    // series.
    if (!series || OpenStudies().GetSeriesCount() == 0)
        return;
    const views::SeriesRefList candidates = ListCutLineCandidates(series);
    menu->AppendMenu(MF_SEPARATOR);
    views::SeriesRefList marked;
    // Keeps the candidates' order. A source that is no longer a candidate goes unmarked but stays
    // in m_cutLineSources.
    for (const views::SeriesRef& candidate : candidates)
        if (std::find(m_cutLineSources.begin(), m_cutLineSources.end(), candidate) != m_cutLineSources.end())
            marked.push_back(candidate);
    views::GetStudyBrowserServices().BuildSeriesMenu(*menu, candidates, marked, ID_MENUITEM_CUTLINES, {});
}

// The automatic choice, m_autoCutLines, is left as it is.
void CBaseView::ClearCutLineSources()
{
    m_cutLineSources.clear();
    m_cutLineSourceObject = nullptr;
}

void CBaseView::CopyCutLineState(const ISegmentView& otherView)
{
    const auto* other = dynamic_cast<const CBaseView*>(&otherView);
    if (other == nullptr)
        return;
    if (other != this)
        m_cutLineSources = other->m_cutLineSources;
    m_cutLineSourceObject = other->m_cutLineSourceObject;
    // The plane lives with the bitmap views, which draw the cut lines.
    auto* bitmap = dynamic_cast<CBitmapView*>(this);
    const auto* source = dynamic_cast<const CBitmapView*>(other);
    // Both must be bitmap views; otherwise this view's plane is not touched, while the rest of the
    // state is still copied.
    if (bitmap != nullptr && source != nullptr)
        bitmap->SetCutLinePlane(source->GetCutLinePlane());
    m_autoCutLines = other->m_autoCutLines;
}
