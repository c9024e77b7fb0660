#include "frames/touch/CTouchModeZoomTabDlg.h"

#include "platform/resources/ResourceIdentifiers.h"

CTouchModeZoomTabDlg::CTouchModeZoomTabDlg() : CSetupPage(IDD_TOUCH_MODE_ZOOM_DLG) {}

CTouchModeZoomTabDlg::~CTouchModeZoomTabDlg() = default;

void CTouchModeZoomTabDlg::LayoutControls() {}

void CTouchModeZoomTabDlg::LookUpView() {}

void CTouchModeZoomTabDlg::UpdateControls(bool) {}
