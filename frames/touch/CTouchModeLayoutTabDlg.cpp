#include "frames/touch/CTouchModeLayoutTabDlg.h"

#include "platform/resources/ResourceIdentifiers.h"

CTouchModeLayoutTabDlg::CTouchModeLayoutTabDlg() : CSetupPage(IDD_TOUCH_MODE_LAYOUT_DLG) {}

CTouchModeLayoutTabDlg::~CTouchModeLayoutTabDlg() = default;

void CTouchModeLayoutTabDlg::LayoutControls() {}

void CTouchModeLayoutTabDlg::UpdateChecks() {}
