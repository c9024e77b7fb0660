/*
 * Holds the reports popup service in one slot, through which the free functions register, fetch
 * and temporarily replace it.
 */
#include "thumbnails/neighbours/Reports.h"

namespace {

constinit app::ServiceSlot<reports::ReportsPopupMenus, reports::ReportsPopupMenusStandIn> g_reportsPopupMenusSlot;

}

namespace reports {

void SetReportsPopupMenus(std::unique_ptr<ReportsPopupMenus> menus)
{
    // The slot takes over ownership.
    g_reportsPopupMenusSlot.Set(std::move(menus));
}

ReportsPopupMenus& GetReportsPopupMenus()
{
    return g_reportsPopupMenusSlot.Get();
}

app::ServiceOverride<ReportsPopupMenus> OverrideReportsPopupMenus(ReportsPopupMenus& menus)
{
    return g_reportsPopupMenusSlot.Override(menus);
}

}
