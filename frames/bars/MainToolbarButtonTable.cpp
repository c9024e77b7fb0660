/*
 * Holds the fixed rules for main toolbar commands and the set of commands barred from toolbars.
 * FindMainToolbarButtonRow searches the table and WithoutRemovedToolbarCommands filters a list
 * through IsRemovedToolbarCommand. The two are independent: `kept` in a row does not affect the
 * filter.
 */
#include "frames/bars/MainToolbarButtonTable.h"

#include "frames/bars/CCloseStudyDropDownButton.h"
#include "frames/bars/CGridSelectorDropDownButton.h"
#include "frames/bars/CHangingProtocolsDropDownButton.h"
#include "frames/bars/CLayoutsDropDownButton.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <algorithm>
#include <set>

namespace frames {

// The table is never changed after it is built, so the returned reference stays valid and can be
// read without a lock.
const std::vector<MainToolbarButtonRow>& GetMainToolbarButtonTable()
{
    // A function-local static: its first use is made once, safely among threads.
    static const std::vector<MainToolbarButtonRow> table = {
        {ID_OPEN_STUDY, IDS_MFR_BUTT_OPEN_STUDY, true, nullptr},
        {ID_SAVE_STUDIES, IDS_MFR_SAVE_STUDIES, false, nullptr},
        {ID_SEND_STUDY, IDS_MFR_SEND_STUDY, false, nullptr},
        {ID_CLOSE_PAT, IDS_MFR_BUTT_CLOSE_PAT, true, &CCloseStudyDropDownButton::kRuntimeClass},
        {ID_VIEWS_GRID, IDS_MFR_BUTT_VIEWS_GRID, true, &CGridSelectorDropDownButton::kRuntimeClass},
        {ID_SELECT_VIEWS_LAYOUT, IDS_MFR_BUTT_SELECT_VIEWS_LAYOUT, true, &CLayoutsDropDownButton::kRuntimeClass},
        {ID_HANGING_PROTOCOL, IDS_HANGING_PROTOCOL, true, &CHangingProtocolsDropDownButton::kRuntimeClass},
        {ID_ENLARGE_VIEW, IDS_MFR_BUTT_ENLARGE_VIEW, true, nullptr},
        {ID_REDUCE_VIEW, IDS_MFR_BUTT_REDUCE_VIEW, true, nullptr},
        {ID_BURN_CD, IDS_MFR_BURN_CD, false, nullptr},
        {ID_PATIENT_PRINT, IDS_MFR_PATIENT_PRINT, true, nullptr},
        {ID_NEW_REPORT, IDS_MFR_BUTT_REPORTS, false, nullptr},
        {ID_KOS, 0, false, nullptr},
    };
    return table;
}

MainToolbarButtonRow FindMainToolbarButtonRow(UINT command)
{
    const std::vector<MainToolbarButtonRow>& table = GetMainToolbarButtonTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [command](const MainToolbarButtonRow& row) { return row.command == command; });
    // Returned by value because the fallback row is a temporary. The first match wins, so a second
    // row for the same command would never be seen.
    return found != table.end() ? *found : MainToolbarButtonRow{command, 0, true, nullptr};
}

}

bool IsRemovedToolbarCommand(UINT command)
{
    // A command added here disappears from every list passed through the filter below, stored user
    // lists included.
    static const std::set<UINT> removed = {ID_REPORTS};
    return removed.count(command) != 0;
}

// Separators and repeated commands survive: {a, ID_REPORTS, 0, a} becomes {a, 0, a}. Separators on
// both sides of a removed command end up next to each other.
std::vector<UINT> WithoutRemovedToolbarCommands(const std::vector<UINT>& commands)
{
    std::vector<UINT> kept;
    kept.reserve(commands.size());
    for (const UINT command : commands)
        if (!IsRemovedToolbarCommand(command))
            kept.push_back(command);
    return kept;
}
