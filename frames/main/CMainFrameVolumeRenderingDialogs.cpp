// The main frame's two volume-rendering dialogs, made by the volume-rendering services the first
// time someone asks for them; a dialog that could not be made is asked for again next time.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/VolumeRendering.h"

CVlmRndCtrlDlg* CMainFrame::GetVlmRndCtrlDlg()
{
    if (m_pVlmRndCtrlDlg == nullptr)
        m_pVlmRndCtrlDlg = GetVolumeRenderingServices().CreateControlDialog(*this);
    return m_pVlmRndCtrlDlg;
}

CVlmRndSettingsDlg* CMainFrame::GetVlmRndSettingsDlg()
{
    if (m_pVlmRndSettingsDlg == nullptr)
        m_pVlmRndSettingsDlg = GetVolumeRenderingServices().CreateSettingsDialog(*this);
    return m_pVlmRndSettingsDlg;
}
