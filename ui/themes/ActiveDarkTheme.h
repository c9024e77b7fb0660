#pragma once
// The dark theme when it is the calling thread's visual manager, for the controls and dialogs
// that take its edit-field colour and brush.
class CVisualManagerDark;

// Null while the thread shows another theme (or none).
CVisualManagerDark* ActiveDarkTheme();
// The dark theme when it also read its scheme's edit field (its brush exists); null otherwise, so
// that an edit keeps its usual colours where the dark scheme was missing.
CVisualManagerDark* ActiveDarkEditTheme();
