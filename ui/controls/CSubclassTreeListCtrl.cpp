#include "ui/controls/CSubclassTreeListCtrl.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/controls/SubclassFactory.h"

const CRuntimeClass CSubclassTreeListCtrl::kRuntimeClass =
    RuntimeClassFor<CSubclassTreeListCtrl, CSubclassWnd>("CSubclassTreeListCtrl");

CSubclassTreeListCtrl::~CSubclassTreeListCtrl() = default;

CSubclassTreeListCtrl* CSubclassTreeListCtrl::Subclass(HWND window, bool* checkBoxMode, CWnd* header)
{
    return SubclassOnce<CSubclassTreeListCtrl>(window, [checkBoxMode, header](CSubclassTreeListCtrl& made) {
        made.m_checkBoxMode = checkBoxMode;
        made.m_header = header;
    });
}

LRESULT CSubclassTreeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != LVM_SETEXTENDEDLISTVIEWSTYLE || m_checkBoxMode == nullptr)
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    const auto mask = static_cast<DWORD>(wParam);
    const auto styles = static_cast<DWORD>(lParam);
    const bool wanted = (styles & LVS_EX_CHECKBOXES) != 0;
    const bool before = *m_checkBoxMode;
    // A mask of 0 means every style; only a mask naming the check boxes can switch them off.
    if ((mask & LVS_EX_CHECKBOXES) != 0)
        *m_checkBoxMode = wanted;
    else if (wanted)
        *m_checkBoxMode = true;
    if (*m_checkBoxMode != before && m_header != nullptr && m_header->GetSafeHwnd() != nullptr) {
        if (*m_checkBoxMode)
            m_header->ModifyStyle(0, HDS_CHECKBOXES);
        else
            m_header->ModifyStyle(HDS_CHECKBOXES, 0);
        m_header->Invalidate();
    }
    return CSubclassWnd::WindowProc(message, wParam, static_cast<LPARAM>(styles & ~LVS_EX_CHECKBOXES));
}
