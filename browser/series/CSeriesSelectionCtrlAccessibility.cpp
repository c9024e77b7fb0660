/*
 * Answers accessibility queries about the series button from the first source that applies: the
 * thread's open popup menu, then the filtered item list, then the base button. The count and the
 * name methods try the sources in the same order, and have to, since a client uses the count to
 * number the children whose names it asks for. Child numbers start at 1, so both lookups subtract
 * one.
 */
#include "browser/series/CSeriesSelectionCtrl.h"

#include "app/automation/CAccessibleChild.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"

namespace {

// The open popup menu of the thread; null when none is open.
CMFCPopupMenuBar* OpenMenuBar()
{
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    if (popup == nullptr || popup->GetSafeHwnd() == nullptr)
        return nullptr;
    return popup->GetMenuBar();
}

}

// An item whose data is 0 stands for no series and is kept whatever the filter says. Callers test
// m_filter first, because calling an empty std::function throws.
std::vector<int> CSeriesSelectionCtrl::AccessibleItems() const
{
    std::vector<int> items;
    for (int i = 0; i < GetCount(); ++i) {
        const DWORD_PTR data = GetItemData(i);
        const SeriesRef series = GetSeriesAt(i);
        if (data == 0 || (series != nullptr && m_filter(series)))
            items.push_back(i);
    }
    return items;
}

HRESULT CSeriesSelectionCtrl::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    if (CMFCPopupMenuBar* bar = OpenMenuBar()) {
        *count = bar->GetCount();
        return S_OK;
    }
    if (m_filter) {
        *count = static_cast<LONG>(AccessibleItems().size());
        return S_OK;
    }
    return CChoiceButton::get_accChildCount(count);
}

HRESULT CSeriesSelectionCtrl::get_accName(VARIANT child, BSTR* name)
{
    if (child.vt == VT_I4 && child.lVal > 0) {
        if (CMFCPopupMenuBar* bar = OpenMenuBar()) {
            if (name == nullptr)
                return E_POINTER;
            CMFCToolBarButton* entry = bar->GetButton(static_cast<int>(child.lVal) - 1);
            if (entry == nullptr)
                return E_FAIL;
            // An entry without text is no error: the client gets success and a null string.
            if (entry->m_strText.empty()) {
                *name = nullptr;
                return S_OK;
            }
            return automation::WriteText(name, entry->m_strText);
        }
        if (m_filter) {
            const std::vector<int> items = AccessibleItems();
            // The cast is harmless because lVal is above 0 here. With items {0, 3}, child 2 reads
            // list item 3, while child 3 falls through to the base class.
            if (static_cast<std::size_t>(child.lVal) <= items.size()) {
                if (name == nullptr)
                    return E_POINTER;
                return automation::WriteText(name, GetLBText(items[static_cast<std::size_t>(child.lVal) - 1]));
            }
        }
    }
    return CChoiceButton::get_accName(child, name);
}
