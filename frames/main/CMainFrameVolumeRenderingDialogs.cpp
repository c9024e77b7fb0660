#include "frames/main/CMainFrame.h"

// Until the volume-rendering services make the dialogs, the frame has none.
CVlmRndCtrlDlg* CMainFrame::GetVlmRndCtrlDlg()
{
    return m_pVlmRndCtrlDlg;
}

CVlmRndSettingsDlg* CMainFrame::GetVlmRndSettingsDlg()
{
    return m_pVlmRndSettingsDlg;
}
