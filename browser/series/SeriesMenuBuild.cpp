/*
 * Fills a menu with series entries in a single pass over the ordered series. Studies are counted
 * first to decide between a flat menu and one popup per study; the pass then appends to whichever
 * menu is the current target. A group's waiting entry can be added only when the group ends, so
 * this happens both at a change of study and after the loop.
 */
#include "browser/series/SeriesMenu.h"

#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "studies/Study_C.h"
#include "ui/controls/CStudyPointerChoiceButton.h"
#include "ui/menus/MarkerButtonNames.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace browser {

namespace {

// Compares pointers, so a null in the selection matches the null series and the "none" entry gets
// checked.
bool Contains(const SeriesRefs& selected, const SeriesRef& series)
{
    return std::find(selected.begin(), selected.end(), series) != selected.end();
}

bool HoldsSeriesOf(const SeriesRefs& selected, const Study_C* study)
{
    return std::any_of(selected.begin(), selected.end(), [study](const SeriesRef& each) {
        return each != nullptr && Study_C::OfSeries(each.get()).get() == study;
    });
}

// Checks the entry at `position`, with the menu dot as its checked image unless suppressed.
void CheckEntry(CMenu& menu, UINT position, bool noCheckBitmaps)
{
    // Entries are addressed by position because the series entries all carry the same command.
    menu.CheckMenuItem(position, MF_BYPOSITION | MF_CHECKED);
    if (!noCheckBitmaps)
        ::SetMenuItemBitmaps(menu.GetSafeHmenu(), position, MF_BYPOSITION, nullptr,
                             GetGlobalData().GetMenuDotBitmap());
}

// Calls the picture function untested, so callers check that it is not empty.
void AppendWaitingEntry(CMenu& menu, const WaitingPicture& waitingPicture)
{
    // The waiting entry stands for no series: it sends nothing.
    const std::wstring text = FormatWaitingButtonName(waitingPicture());
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, text.c_str());
}

}

bool BuildSeriesMenu(const SeriesRefs& series, CMenu* menu, UINT command, const SeriesRefs& selected,
                     bool noCheckBitmaps, WaitingPicture waitingPicture)
{
    // The callable goes with this call whatever happens.
    const WaitingPicture picture = std::move(waitingPicture);
    if (menu == nullptr || menu->GetSafeHmenu() == nullptr)
        return false;
    const std::wstring noneText = LoadStringText(IDS_NONE_SERIES);
    // An empty input still yields one "none" entry; the loop below then has nothing to do.
    if (series.empty())
        menu->AppendMenu(MF_STRING, command, FormatPointerChoiceButtonName(noneText, nullptr).c_str());

    const SeriesRefs ordered = OrderSeriesForMenu(series);
    // Counts distinct opening numbers, ignoring -1. Studies numbered 1, 1 and 2 give two serials
    // and so popups; 1, 1 and -1 give one and a flat menu.
    std::set<std::int32_t> serials;
    for (const SeriesRef& each : ordered)
        if (const utility::intrusive_ptr<Study_C> study = Study_C::OfSeries(each.get());
            study != nullptr && study->GetOpeningNumber() != -1)
            serials.insert(study->GetOpeningNumber());
    const bool grouping = serials.size() >= 2;

    CMenu* target = menu;
    CMenu groupMenu;
    std::int32_t groupSerial = -1;
    bool groupExists = false;
    bool groupLoading = false;
    for (const SeriesRef& each : ordered) {
        const utility::intrusive_ptr<Study_C> study = each != nullptr ? Study_C::OfSeries(each.get()) : nullptr;
        // A change of number opens a new popup, which relies on the ordering keeping a study's
        // series adjacent. Series without a study are ordered first and so land in the top menu.
        if (grouping && study != nullptr && study->GetOpeningNumber() != groupSerial) {
            // Must run before the target changes, or the waiting entry would end up in the next
            // study's popup.
            if (groupExists && groupLoading && picture)
                AppendWaitingEntry(*target, picture);
            groupLoading = false;
            // The menu keeps the popup of the group before; this one is the new target.
            groupMenu.Detach();
            groupMenu.CreatePopupMenu();
            menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(groupMenu.GetSafeHmenu()),
                             FormatStudyPointerChoiceButtonName(study).c_str());
            // The popup was just appended, so its position is the count minus one.
            if (HoldsSeriesOf(selected, study.get()))
                CheckEntry(*menu, menu->GetMenuItemCount() - 1, noCheckBitmaps);
            target = &groupMenu;
            groupSerial = study->GetOpeningNumber();
            groupExists = true;
        }
        if (each == nullptr) {
            target->AppendMenu(MF_STRING, command, FormatPointerChoiceButtonName(noneText, nullptr).c_str());
        } else {
            // A loading series is listed only if selected. With A loaded, B loading and selected,
            // and C loading, the group shows A, B checked, then one waiting entry if there is a
            // picture.
            if (each->HasVirtualImages()) {
                groupLoading = true;
                if (!Contains(selected, each))
                    continue;
            }
            target->AppendMenu(MF_STRING, command, FormatPointerChoiceButtonName(each->GetListText(false), each.get()).c_str());
        }
        if (Contains(selected, each))
            CheckEntry(*target, target->GetMenuItemCount() - 1, noCheckBitmaps);
    }
    // The last group, or the whole flat menu, has no following study to close it.
    if (groupLoading && picture)
        AppendWaitingEntry(*target, picture);
    // The menu owns the last popup too; without this the destructor of groupMenu would destroy it
    // while the menu still refers to it.
    groupMenu.Detach();
    return true;
}

}
