#pragma once
// The dark theme when it is the calling thread's visual manager, for the controls and dialogs
// that take its edit-field colour and brush.
class CVisualManagerDark;

// Null while the thread shows another theme (or none).
[[nodiscard]] CVisualManagerDark* ActiveDarkTheme();
