#pragma once
// The run-time classes the whole-linked unit names, so that their units and registrations stay
// in the program.
struct CRuntimeClass;

extern const CRuntimeClass* const g_linkedAutoHidePaneFrameWnd;
extern const CRuntimeClass* const g_linkedScalingCaptionSizePaneFrameWnd;
extern const CRuntimeClass* const g_linkedFixedSizePaneFrameWnd;
extern const CRuntimeClass* const g_linkedFixedWidthPaneDialog;
extern const CRuntimeClass* const g_linkedPaneDividerEx;
extern const CRuntimeClass* const g_linkedQuenryToolBar;
extern const CRuntimeClass* const g_linkedImageThumbnailsBar;
extern const CRuntimeClass* const g_linkedOpenStudyDropDownButton;
