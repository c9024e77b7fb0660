#include "browser/series/SeriesMenu.h"

#include "app/core/OpenStudies.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "ui/controls/CStudyPointerChoiceButton.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CWaitingPopupMenuButton.h"
#include "ui/menus/InsertCopiedMenuButton.h"
#include "ui/menus/MarkerButtonNames.h"

#include <map>
#include <string>

namespace browser {

namespace {

// The study entry highlighted in the popup's parent popup; null when there is none.
CStudyPointerChoiceButton* HighlightedStudyEntry(CMFCPopupMenu& popup)
{
    CMFCPopupMenu* parent = popup.GetParentPopupMenu();
    if (parent == nullptr || parent->GetMenuBar() == nullptr)
        return nullptr;
    return dynamic_cast<CStudyPointerChoiceButton*>(parent->GetMenuBar()->GetHighlightedButton());
}

bool StudyStillLoads(Study_C& study)
{
    const std::string uid = study.GetStudyInstanceUID();
    for (const SeriesRef& series : study.GetSeriesDict().GetSeriesList(false)) {
        const utility::intrusive_ptr<Study_C> owner = Study_C::OfSeries(series.get());
        if (series != nullptr && owner != nullptr && owner->GetStudyInstanceUID() == uid && series->HasVirtualImages())
            return true;
    }
    return false;
}

// Whether a series of the application's open studies still loads; none do without them.
bool OpenStudiesStillLoad()
{
    IOpenStudies* open = GetOpenStudies();
    StudiesContainer_C* container = open != nullptr ? open->GetStudiesContainer() : nullptr;
    if (container == nullptr)
        return false;
    // One list, searched and ended: the end of another copy would never be reached.
    const SeriesRefList all = container->GetAllSeries(false);
    return FindLoadingSeries(all) != all.end();
}

void InsertEntry(CMFCPopupMenu& popup, CMFCPopupMenuBar& bar, int index, const std::wstring& text)
{
    const CMFCToolBarMenuButton source(ID_MENUITEM_SERIES, nullptr, -1, text.c_str());
    InsertCopiedMenuButton(bar, source, index);
    popup.RecalcLayout();
}

}

void RefreshSeriesMenu(CMFCPopupMenu* popup, const SeriesRefList& series, const SeriesFilter& filter)
{
    if (popup == nullptr || popup->GetSafeHwnd() == nullptr)
        return;
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    if (bar == nullptr)
        return;
    CStudyPointerChoiceButton* studyEntry = HighlightedStudyEntry(*popup);
    const utility::intrusive_ptr<Study_C> study = studyEntry != nullptr ? studyEntry->GetStudy() : nullptr;
    // A popup of another study entry than the one open now is left as it is; a series popup
    // under any other entry (a view menu's series submenu) is brought up to date.
    if (const auto* owner = dynamic_cast<CStudyPointerChoiceButton*>(popup->GetParentButton());
        owner != nullptr && owner != studyEntry)
        return;
    const bool stillLoading = study != nullptr ? StudyStillLoads(*study) : OpenStudiesStillLoad();

    // The entries there are now.
    const std::wstring noneText = LoadStringText(IDS_NONE_SERIES);
    int noneIndex = -1;
    int waitingIndex = -1;
    std::map<const void*, int> entries;
    for (int i = 0; i < bar->GetCount(); ++i) {
        CMFCToolBarButton* button = bar->GetButton(i);
        if (const auto* pointer = dynamic_cast<CPointerChoicePopupMenuButton*>(button)) {
            if (pointer->GetObject() == nullptr && pointer->m_strText == noneText)
                noneIndex = i;
            else if (pointer->GetObject() != nullptr)
                entries[pointer->GetObject()] = i;
        } else if (dynamic_cast<CWaitingPopupMenuButton*>(button) != nullptr && waitingIndex < 0) {
            waitingIndex = i;
        }
    }

    // The series the popup offers, in menu order. A series still loading gets no entry yet
    // (the waiting entry stands for it) unless it has one already, as the selected one has.
    const std::string studyUid = study != nullptr ? study->GetStudyInstanceUID() : std::string();
    SeriesRefs offered;
    for (const SeriesRef& each : series) {
        if (each == nullptr || (filter && !filter(each)))
            continue;
        if (study != nullptr) {
            const utility::intrusive_ptr<Study_C> owner = Study_C::OfSeries(each.get());
            if (owner == nullptr || owner->GetStudyInstanceUID() != studyUid)
                continue;
        }
        if (each->HasVirtualImages() && entries.count(each.get()) == 0)
            continue;
        offered.push_back(each);
    }
    offered = OrderSeriesForMenu(offered);

    int next = noneIndex + 1; // where an entry goes when no series before it has one
    for (const SeriesRef& each : offered) {
        if (const auto found = entries.find(each.get()); found != entries.end()) {
            next = found->second + 1;
            continue;
        }
        int index = next;
        if (waitingIndex >= 0 && index > waitingIndex)
            index = waitingIndex;
        InsertEntry(*popup, *bar, index, FormatPointerChoiceButtonName(each->GetListText(false), each.get()));
        for (auto& [object, position] : entries)
            if (position >= index)
                ++position;
        if (waitingIndex >= index)
            ++waitingIndex;
        if (noneIndex >= index)
            ++noneIndex;
        entries[each.get()] = index;
        next = index + 1;
    }

    if (!stillLoading) {
        if (offered.empty() && noneIndex < 0) {
            InsertEntry(*popup, *bar, 0, FormatPointerChoiceButtonName(noneText, nullptr));
            if (waitingIndex >= 0)
                ++waitingIndex;
        }
        if (waitingIndex >= 0) {
            bar->RemoveButton(waitingIndex);
            popup->RecalcLayout();
        }
    }
    if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
        active->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}
