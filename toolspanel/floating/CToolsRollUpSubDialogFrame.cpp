#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"

const CRuntimeClass CToolsRollUpSubDialogFrame::kRuntimeClass =
    RuntimeClassFor<CToolsRollUpSubDialogFrame, CWnd>("CToolsRollUpSubDialogFrame");

const MessageMap* CToolsRollUpSubDialogFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CToolsRollUpSubDialogFrame::OnCreate>(),
        WindowMessageEntry<WM_GETMINMAXINFO, &CToolsRollUpSubDialogFrame::OnGetMinMaxInfo>(),
        WindowMessageEntry<WM_CLOSE, &CToolsRollUpSubDialogFrame::OnClose>(),
        WindowMessageEntry<WM_NCLBUTTONDBLCLK, &CToolsRollUpSubDialogFrame::OnNcLButtonDblClk>(),
        WindowMessageEntry<WM_NCLBUTTONDOWN, &CToolsRollUpSubDialogFrame::OnNcLButtonDown>(),
        WindowMessageEntry<WM_DESTROY, &CToolsRollUpSubDialogFrame::OnDestroy>(),
    };
    static constexpr MessageMap map{&CFlatWindowBase<CWnd>::GetThisMessageMap, entries};
    return &map;
}

CToolsRollUpSubDialogFrame::CToolsRollUpSubDialogFrame(CToolsRollUpSubDialog* dialog) : m_dialog(dialog) {}
CToolsRollUpSubDialogFrame::~CToolsRollUpSubDialogFrame() = default;

void CToolsRollUpSubDialogFrame::FitToDialog() {}
bool CToolsRollUpSubDialogFrame::IsDarkCaption()
{
    return false;
}
int CToolsRollUpSubDialogFrame::GetAccessibleChildCount()
{
    return 0;
}
CAccessibleChild* CToolsRollUpSubDialogFrame::GetAccessibleChild(int)
{
    return nullptr;
}
void CToolsRollUpSubDialogFrame::PostNcDestroy() {}
int CToolsRollUpSubDialogFrame::OnCreate(CREATESTRUCTW*)
{
    return static_cast<int>(Default());
}
void CToolsRollUpSubDialogFrame::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
void CToolsRollUpSubDialogFrame::OnClose() {}
void CToolsRollUpSubDialogFrame::OnNcLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CToolsRollUpSubDialogFrame::OnNcLButtonDown(UINT, CPoint)
{
    Default();
}
void CToolsRollUpSubDialogFrame::OnDestroy()
{
    m_dialog = nullptr;
    Default();
}
