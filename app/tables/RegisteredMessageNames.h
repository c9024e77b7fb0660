#pragma once
// The names of the window messages the program registers with the window system. Every unit
// that sends or handles one registers the name itself, into a variable of its own; the window
// system answers the same number for the same name, so all of them agree.

// Sent by an automation client to a frame window, which answers its command window's handle.
inline constexpr const wchar_t kAutomationMessageName[] = L"WM_QUENRY_AUTOMATION";
// Asks a window for its fixed control name (outside tools).
inline constexpr const wchar_t kControlNameMessageName[] = L"WM_GETCONTROLNAME";
// Posted by a window to itself the first time it is visible with its flat frame.
inline constexpr const wchar_t kFlatWindowInitialUpdateMessageName[] = L"WM_FLATWINDOWINITIALUPDATE";
// Posted by a frame to itself for each report pane to close (lParam: the pane).
inline constexpr const wchar_t kDeleteReportPaneMessageName[] = L"WM_DELETEREPORTPANE";
// Posted by a dialog to itself to end its modal loop with wParam.
inline constexpr const wchar_t kEndModalLoopMessageName[] = L"WM_ENDMODALLOOP";
// Sent to a tools page dragged out of its tab control.
inline constexpr const wchar_t kToolsTabDetachMessageName[] = L"WM_TOOLSTAB_DETACH";
