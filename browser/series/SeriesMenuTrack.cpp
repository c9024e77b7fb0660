#include "browser/series/SeriesMenu.h"

#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <algorithm>
#include <utility>

namespace browser {

bool TrackSeriesMenu(SeriesRef& chosen, const SeriesRefs& series, const SeriesRefs& selected, int x, int y,
                     CWnd* owner, bool rightAlign, bool noCheckBitmaps, WaitingPicture waitingPicture)
{
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return false;
    CMenu menu;
    menu.CreatePopupMenu();
    BuildSeriesMenu(series, &menu, ID_MENUITEM_SERIES, selected, noCheckBitmaps, std::move(waitingPicture));
    // The entries point at the series of `series`, which the caller holds until the choice has
    // been read below.
    const UINT result = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), x, y, owner, rightAlign ? TRUE : FALSE);
    if (result != ID_MENUITEM_SERIES)
        return false;
    // Only a series this menu offered is taken: the slot holds a plain address.
    const void* choice = *GetPointerChoiceSlot();
    if (choice != nullptr && std::none_of(series.begin(), series.end(),
                                          [choice](const SeriesRef& each) { return each.get() == choice; }))
        return false;
    chosen = GetSeriesMenuChoice();
    return true;
}

SeriesRef GetSeriesMenuChoice()
{
    return SeriesRef(static_cast<odm::SeriesBase_C*>(*GetPointerChoiceSlot()));
}

}
