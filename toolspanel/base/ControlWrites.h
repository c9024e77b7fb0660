#pragma once
// Writes of the tool pages that follow the active view: each control, its enabled state, its
// check mark or its text is written only when it differs from what the control shows, so that a
// refresh on every view change does not redraw controls that stay the same. A control without
// its window is left alone.
#include <string>

class CButton;
class CScrollBar;
class CWnd;

namespace toolspanel {

void SetEnabledWhenDifferent(CWnd& control, bool enabled);
void SetCheckWhenDifferent(CButton& button, bool checked);
void SetTextWhenDifferent(CWnd& control, const std::wstring& text);
// The position is held inside the bar's range first: a bar cannot stand outside it, so a position
// beyond an end that the bar already shows is no change.
void SetPositionWhenDifferent(CScrollBar& bar, int position);
void ShowWhenDifferent(CWnd& control, bool shown);
}
