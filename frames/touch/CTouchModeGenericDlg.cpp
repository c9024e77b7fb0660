#include "frames/touch/CTouchModeGenericDlg.h"

CTouchModeGenericDlg::CTouchModeGenericDlg() = default;

CTouchModeGenericDlg::~CTouchModeGenericDlg() = default;

void CTouchModeGenericDlg::UpdateControls(bool) {}

void CTouchModeGenericDlg::RefreshWindowLevelPage() {}

CSetupPage* CTouchModeGenericDlg::GetSelectedPage() const
{
    return nullptr;
}
