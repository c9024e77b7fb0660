#pragma once
// The layout of the tools panel, kept in "Settings\ToolBox": for each tool sub-dialog (by the
// name the panel gives it) whether it is docked and expanded, its place in its page and where
// its floating window was; for the panel the selected page, the page order and whether that
// order is locked. Names are used as they are, as subkey names and cache keys.
//
// Every getter reads its value once and keeps it until ResetCache, except the locked flag,
// which its setter keeps current for the whole run. Setters update the cache, then write.
#include "platform/base/Types.h"

#include <string>
#include <vector>

namespace Settings {

// "DockState", default 1; docked exactly when it is 1.
bool GetToolBoxDockState(const std::wstring& item);
void SetToolBoxDockState(const std::wstring& item, bool docked);
// "ExpandState", default 1; expanded exactly when it is 1.
bool GetToolBoxExpandState(const std::wstring& item);
void SetToolBoxExpandState(const std::wstring& item, bool expanded);
// "OrderNumber", -1 when none is stored.
int GetToolBoxOrderNumber(const std::wstring& item);
void SetToolBoxOrderNumber(const std::wstring& item, int orderNumber);

// Moves the floating window to the corner of its stored placement ("Position", the text of
// WindowPlacement.h), keeping its size, and shows or hides it in the same step; without a
// usable text the window is centred on its owner. A corner on no monitor is replaced by the
// primary monitor's work area, 50 pixels in from its left edge; with no monitor at all the window
// stays where it is.
void GetToolBoxPosition(const std::wstring& item, HWND window);
void SetToolBoxPosition(const std::wstring& item, HWND window);

// "SelectedTab", empty when none.
std::wstring GetToolBoxSelectedTab();
void SetToolBoxSelectedTab(const std::wstring& page);
// "TabsOrder": page names joined by "|"; empty names are dropped when read.
void GetToolBoxTabsOrder(std::vector<std::wstring>& pages);
void SetToolBoxTabsOrder(const std::vector<std::wstring>& pages);
// "TabsOrderLocked", default 0; locked when nonzero.
bool GetToolBoxTabsOrderLocked();
void SetToolBoxTabsOrderLocked(bool locked);

}
