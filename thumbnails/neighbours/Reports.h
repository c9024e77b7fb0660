#pragma once
// What the thumbnail palette uses of the report windows: the popup window that lists the
// reports of a study (`CReportsPopupMenu`), opened from a block's reports row. Until reports/
// registers the report windows' answers no popup opens.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

#include <memory>

class CWnd;
class Study_C;

namespace reports {

class ReportsPopupMenus {
public:
    virtual ~ReportsPopupMenus() = default;
    // Creates the study's `CReportsPopupMenu` as a popup window of `owner` at `screen` and shows
    // it; the popup closes itself. Its window, or null when none opened.
    virtual HWND CreateReportsPopupMenu(const utility::intrusive_ptr<Study_C>& study, CWnd& owner, POINT screen) = 0;
};

class ReportsPopupMenusStandIn : public ReportsPopupMenus {
public:
    HWND CreateReportsPopupMenu(const utility::intrusive_ptr<Study_C>&, CWnd&, POINT) override { return nullptr; }
};

// Null returns to the stand-in.
void SetReportsPopupMenus(std::unique_ptr<ReportsPopupMenus> menus);
ReportsPopupMenus& GetReportsPopupMenus();
// A test's answers while the override lives.
app::ServiceOverride<ReportsPopupMenus> OverrideReportsPopupMenus(ReportsPopupMenus& menus);

}
