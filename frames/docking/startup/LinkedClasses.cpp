// The bars' and panes' classes that register themselves to be made by name. A stored docking
// layout names floating frames and dividers by class, and the class library makes dividers,
// floating frames and panes of the registered classes; until such an object is made their units
// are referenced by nothing, so the linker would leave them, and their registrations, out of the
// program. This unit is linked in whole and names each.
#include "frames/docking/startup/LinkedClasses.h"

#include "frames/bars/COpenStudyDropDownButton.h"
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CFixedSizePaneFrameWnd.h"
#include "frames/docking/CFixedWidthPaneDialog.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CScalingCaptionSizePaneFrameWnd.h"

const CRuntimeClass* const g_linkedAutoHidePaneFrameWnd = &CAutoHidePaneFrameWnd::kRuntimeClass;
const CRuntimeClass* const g_linkedScalingCaptionSizePaneFrameWnd = &CScalingCaptionSizePaneFrameWnd::kRuntimeClass;
const CRuntimeClass* const g_linkedFixedSizePaneFrameWnd = &CFixedSizePaneFrameWnd::kRuntimeClass;
const CRuntimeClass* const g_linkedFixedWidthPaneDialog = &CFixedWidthPaneDialog::kRuntimeClass;
const CRuntimeClass* const g_linkedPaneDividerEx = &CPaneDividerEx::kRuntimeClass;
const CRuntimeClass* const g_linkedQuenryToolBar = &CQuenryToolBar::kRuntimeClass;
const CRuntimeClass* const g_linkedImageThumbnailsBar = &CImageThumbnailsBar::kRuntimeClass;
const CRuntimeClass* const g_linkedOpenStudyDropDownButton = &COpenStudyDropDownButton::kRuntimeClass;
