#include "frames/touch/CTouchModeCineTabDlg.h"

#include "platform/resources/ResourceIdentifiers.h"

CTouchModeCineTabDlg::CTouchModeCineTabDlg() : CSetupPage(IDD_TOUCH_MODE_CINE_DLG) {}

CTouchModeCineTabDlg::~CTouchModeCineTabDlg() = default;

void CTouchModeCineTabDlg::LayoutControls() {}

void CTouchModeCineTabDlg::SyncFromActiveView() {}

void CTouchModeCineTabDlg::StopCine() {}
