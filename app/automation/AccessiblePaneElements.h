#pragma once
// What both accessible pane classes answer from a pane's facts: the listed caption buttons, the
// pane's own state bits and location, and the JSON description of its docking state.
#include "app/automation/AccessiblePaneFacts.h"
#include "app/automation/CAccessibleCaptionButton.h"

#include <json/value.h>

#include <vector>

namespace automation {

// The pane's caption buttons that are accessible buttons and shown, in the pane's order.
std::vector<CAccessibleCaptionButton*> ListedCaptionButtons(const IAccessiblePaneFacts& pane);
// The pane's window is hidden, or the pane hides or slides in auto-hide mode: every location of
// it and its elements is empty.
bool IsPaneOutOfSight(const IAccessiblePaneFacts& pane);
// The bits the pane adds to its base's state: invisible and floating.
LONG PaneStateBits(const IAccessiblePaneFacts& pane);
// The pane's own location: the mini frame's rectangle while it floats (empty without one), else
// its window rectangle.
RECT PaneLocation(const IAccessiblePaneFacts& pane);
// "alignment", "autohide", "floating", "visible", and in auto-hide mode "hiding" and "sliding".
void WritePaneState(const IAccessiblePaneFacts& pane, Json::Value& state);
// Replaces the pane's caption buttons by accessible ones: close, pin and menu. The array owns them.
void MakeAccessibleCaptionButtons(std::vector<std::unique_ptr<CMFCCaptionButton>>& buttons, const IAccessiblePaneFacts& pane);
// The main window of the calling interface thread; null when it has none.
HWND ThreadMainWindow();
}
