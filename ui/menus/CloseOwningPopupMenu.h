#pragma once
// Closes the popup menu chain around a window (in practice a popup menu bar): preview and choice
// items call it after their own action.
class CWnd;

// Shows the idle prompt, ends the menu mode of the bar whose button opened the outermost popup of
// the chain, and closes every popup of the chain. A window that lies in no popup menu is left
// alone, and nothing is destroyed.
void CloseOwningPopupMenu(CWnd* window);
