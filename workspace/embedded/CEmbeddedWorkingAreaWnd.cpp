#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "app/notify/NotificationCode.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "workspace/CWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

const MessageMap* CEmbeddedWorkingAreaWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CEmbeddedWorkingAreaWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CEmbeddedWorkingAreaWnd::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CEmbeddedWorkingAreaWnd::OnSize>(),
        WindowMessageEntry<WM_MOVE, &CEmbeddedWorkingAreaWnd::OnMove>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CEmbeddedWorkingAreaWnd::OnShowWindow>(),
        WindowMessageEntry<WM_NCCALCSIZE, &CEmbeddedWorkingAreaWnd::OnNcCalcSize>(),
        WindowMessageEntry<WM_NCHITTEST, &CEmbeddedWorkingAreaWnd::OnNcHitTest>(),
        WindowMessageEntry<WM_NCPAINT, &CEmbeddedWorkingAreaWnd::OnNcPaint>(),
        WindowMessageEntry<WM_NCMOUSEMOVE, &CEmbeddedWorkingAreaWnd::OnNcMouseMove>(),
        WindowMessageEntry<WM_NCMOUSELEAVE, &CEmbeddedWorkingAreaWnd::OnNcMouseLeave>(),
        WindowMessageEntry<WM_NCLBUTTONDOWN, &CEmbeddedWorkingAreaWnd::OnNcLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CEmbeddedWorkingAreaWnd::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONUP, &CEmbeddedWorkingAreaWnd::OnLButtonUp>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CEmbeddedWorkingAreaWnd::OnCaptureChanged>(),
        WindowMessageEntry<WM_NCRBUTTONUP, &CEmbeddedWorkingAreaWnd::OnNcRButtonUp>(),
        NotifyRangeExEntry<static_cast<int>(TTN_NEEDTEXTW), 0, 0xFFFF, &CEmbeddedWorkingAreaWnd::OnNeedTipText>(),
        RegisteredMessageEntry<&CEmbeddedWorkingAreaWnd::OnUpdateToolTips>(AFX_WM_UPDATETOOLTIPS),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CEmbeddedWorkingAreaWnd::CEmbeddedWorkingAreaWnd() : CAccessibleChildWnd(this) {}

CEmbeddedWorkingAreaWnd::~CEmbeddedWorkingAreaWnd() = default;

bool CEmbeddedWorkingAreaWnd::CanClose()
{
    return true;
}

void CEmbeddedWorkingAreaWnd::OnClose(bool) {}

int CEmbeddedWorkingAreaWnd::GetInitialLayoutIndex()
{
    return 0;
}

void CEmbeddedWorkingAreaWnd::OnLayoutApplied(int) {}

ImageSelection CEmbeddedWorkingAreaWnd::GetImageSelection()
{
    return {};
}

bool CEmbeddedWorkingAreaWnd::CreateInOwner(CEmbeddedWorkingAreaGenericOwner*)
{
    return false;
}

BOOL CEmbeddedWorkingAreaWnd::PreTranslateMessage(MSG* message)
{
    return CWnd::PreTranslateMessage(message);
}

const NotificationMap& CEmbeddedWorkingAreaWnd::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CEmbeddedWorkingAreaWnd::OnApplicationLookChanged>(NotificationCode::ApplicationLookChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

int CEmbeddedWorkingAreaWnd::OnCreate(CREATESTRUCTW*)
{
    return 0;
}

void CEmbeddedWorkingAreaWnd::OnDestroy() {}

void CEmbeddedWorkingAreaWnd::OnSize(UINT, int, int) {}

void CEmbeddedWorkingAreaWnd::OnMove(int, int) {}

void CEmbeddedWorkingAreaWnd::OnShowWindow(BOOL, UINT) {}

void CEmbeddedWorkingAreaWnd::CreateToolTip() {}

BOOL CEmbeddedWorkingAreaWnd::OnNeedTipText(UINT, NMHDR*, LRESULT*)
{
    return FALSE;
}

LRESULT CEmbeddedWorkingAreaWnd::OnUpdateToolTips(WPARAM, LPARAM)
{
    return 0;
}

INT_PTR CEmbeddedWorkingAreaWnd::OnApplicationLookChanged(UINT_PTR, UINT_PTR)
{
    return 0;
}
