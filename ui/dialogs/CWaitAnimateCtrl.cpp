#include "ui/dialogs/CWaitAnimateCtrl.h"

#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "ui/controls/CSkinnedControlRenderer.h"

const CRuntimeClass CWaitAnimateCtrl::kRuntimeClass = RuntimeClassFor<CWaitAnimateCtrl, CWnd>("CWaitAnimateCtrl");

const MessageMap* CWaitAnimateCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CWaitAnimateCtrl::OnTimer>(),
        WindowMessageEntry<WM_PAINT, &CWaitAnimateCtrl::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CWaitAnimateCtrl::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CWaitAnimateCtrl::CWaitAnimateCtrl() = default;
CWaitAnimateCtrl::~CWaitAnimateCtrl() = default;

void CWaitAnimateCtrl::StartAnimation()
{
    m_frame = 0;
}

void CWaitAnimateCtrl::OnTimer(UINT_PTR) {}

void CWaitAnimateCtrl::OnPaint() {}

BOOL CWaitAnimateCtrl::OnEraseBkgnd(HDC)
{
    return TRUE;
}

bool CWaitAnimateCtrl::PrepareRenderer(int)
{
    return false;
}
