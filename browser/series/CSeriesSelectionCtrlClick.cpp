#include "browser/series/CSeriesSelectionCtrl.h"

#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"

#include <algorithm>

browser::SeriesRefs CSeriesSelectionCtrl::CollectOfferedSeries() const
{
    browser::SeriesRefs offered;
    for (int i = 0; i < GetCount(); ++i) {
        const SeriesRef series = GetSeriesAt(i);
        if (series == nullptr)
            continue;
        // A loading series cannot be judged yet: it is always kept.
        if (m_filter && !series->HasVirtualImages() && !m_filter(series))
            continue;
        offered.push_back(series);
    }
    return offered;
}

void CSeriesSelectionCtrl::NotifyDropDown()
{
    CRect window;
    GetWindowRect(&window);
    DestroySeriesToolTip();

    browser::SeriesRefs offered = CollectOfferedSeries();
    if (offered.empty())
        InsertSeriesItem(0, LoadStringText(IDS_NONE_SERIES), nullptr);
    else if (GetItemData(0) == 0)
        offered.insert(offered.begin(), SeriesRef());

    // The "none" entry is checked while nothing, or the "none" item, is selected.
    const browser::SeriesRefs selected{GetSeriesAt(GetCurSel())};

    const HWND self = m_hWnd;
    SeriesRef chosen;
    const bool picked = browser::TrackSeriesMenu(chosen, offered, selected, window.left, window.bottom, this, false,
                                                 false, [this] { return GetWaitingBitmap(); });
    // The dialog may have closed the button while its menu was open.
    if (!::IsWindow(self))
        return;
    if (!picked)
        return;
    int index = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == reinterpret_cast<DWORD_PTR>(chosen.get())) {
            index = i;
            break;
        }
    SetCurSel(index);
    NotifyParent(CBN_SELCHANGE);
}
