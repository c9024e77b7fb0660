#pragma once
// The pane menu of the fixed-width panes: the class library's pane commands under the program's
// texts, and only the items that apply.
class CMenu;

// Renames the floating, docking, auto-hide, hide and tabbed commands with the program's strings,
// then removes every disabled or grayed item except floating and docking, which stay disabled.
// Every other item keeps its state.
void ApplyPaneMenuTexts(CMenu& menu);
