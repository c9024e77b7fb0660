#include "platform/mfc/bars/CTooltipManager.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/ThreadWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"

#include <bit>
#include <memory>
#include <vector>

const UINT AFX_WM_UPDATETOOLTIPS = RegisterWindowMessageW(L"AFX_WM_UPDATETOOLTIPS");

void CTooltipManager::SetTooltipParams(UINT types, const CRuntimeClass* toolTipClass, const CMFCToolTipInfo* params)
{
    if (toolTipClass != nullptr && !toolTipClass->IsDerivedFrom(RuntimeClassOf<CToolTipCtrl>())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return;
    }
    if ((types & AFX_TOOLTIP_TYPE_ALL) == 0)
        return;
    for (int index = 0; index < kTooltipKindCount; ++index) {
        if ((types & (1u << index)) == 0)
            continue;
        Kind& kind = m_kinds[static_cast<std::size_t>(index)];
        kind.toolTipClass = toolTipClass;
        if (params != nullptr)
            kind.params = *params;
        else
            kind.params.reset();
    }
    UpdateTooltips(types & AFX_TOOLTIP_TYPE_ALL);
}

BOOL CTooltipManager::CreateToolTip(CToolTipCtrl*& toolTip, CWnd* parent, UINT type)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || KindIndex(type) < 0)
        return FALSE;
    // The calling thread's manager is made on first use.
    AfxInitTooltipManager();
    const CTooltipManager* manager = AfxGetTooltipManager();
    const CRuntimeClass* toolTipClass = manager != nullptr ? manager->GetTooltipClass(type) : nullptr;
    std::unique_ptr<CToolTipCtrl> made;
    if (toolTipClass != nullptr)
        made.reset(dynamic_cast<CToolTipCtrl*>(toolTipClass->CreateObject()));
    if (!made)
        made = std::make_unique<CToolTipCtrl>();
    if (auto* featurePack = dynamic_cast<CMFCToolTipCtrl*>(made.get()))
        featurePack->SetParams(manager != nullptr ? manager->GetTooltipParams(type) : nullptr);
    if (!made->Create(parent, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return FALSE;
    toolTip = made.release();
    return TRUE;
}

void CTooltipManager::DeleteToolTip(CToolTipCtrl*& toolTip)
{
    if (toolTip == nullptr)
        return;
    if (IsWindow(toolTip->GetSafeHwnd()))
        toolTip->DestroyWindow();
    delete toolTip;
    toolTip = nullptr;
}

void CTooltipManager::UpdateTooltips(UINT types)
{
    for (const HWND window : platform::CallingThreadTopLevelWindows()) {
        if (!IsWindow(window))
            continue;
        SendMessageW(window, AFX_WM_UPDATETOOLTIPS, types, 0);
        CWnd::SendMessageToDescendants(window, AFX_WM_UPDATETOOLTIPS, types, 0, TRUE, FALSE);
    }
}

int CTooltipManager::KindIndex(UINT type)
{
    if (type == 0 || (type & AFX_TOOLTIP_TYPE_ALL) != type || !std::has_single_bit(type))
        return -1;
    return std::countr_zero(type);
}

const CRuntimeClass* CTooltipManager::GetTooltipClass(UINT type) const
{
    const int index = KindIndex(type);
    return index < 0 ? nullptr : m_kinds[static_cast<std::size_t>(index)].toolTipClass;
}

const CMFCToolTipInfo* CTooltipManager::GetTooltipParams(UINT type) const
{
    const int index = KindIndex(type);
    if (index < 0 || !m_kinds[static_cast<std::size_t>(index)].params)
        return nullptr;
    return &*m_kinds[static_cast<std::size_t>(index)].params;
}
