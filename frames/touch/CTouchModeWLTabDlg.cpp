#include "frames/touch/CTouchModeWLTabDlg.h"

#include "platform/resources/ResourceIdentifiers.h"

CTouchModeWLTabDlg::CTouchModeWLTabDlg() : CSetupPage(IDD_TOUCH_MODE_WL_DLG) {}

CTouchModeWLTabDlg::~CTouchModeWLTabDlg() = default;

void CTouchModeWLTabDlg::LayoutControls() {}

void CTouchModeWLTabDlg::UpdateRanges() {}

void CTouchModeWLTabDlg::RefreshFromView() {}

void CTouchModeWLTabDlg::ResetPresets() {}
