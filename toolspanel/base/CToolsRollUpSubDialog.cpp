#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/base/Utf8.h"
#include "platform/window/WindowTree.h"
#include "settings/ToolBoxState.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"
#include "toolspanel/rollup/CToolsGroupBox.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"
#include "ui/controls/CButtonEx.h"

#include <utility>

namespace {

// The events give the empty identifier when every study closes; the sub-dialogs get none then.
std::optional<std::string> StudyOf(const std::string& studyUid)
{
    return studyUid.empty() ? std::nullopt : std::optional<std::string>(studyUid);
}

}

const CRuntimeClass CToolsRollUpSubDialog::kRuntimeClass =
    RuntimeClassFor<CToolsRollUpSubDialog, CFlatDialog>("CToolsRollUpSubDialog");

const MessageMap* CToolsRollUpSubDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CToolsRollUpSubDialog::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CToolsRollUpSubDialog::OnDestroy>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CToolsRollUpSubDialog::OnLButtonDown>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsRollUpSubDialog::OnShowWindow>(),
        WindowMessageEntry<WM_SIZE, &CToolsRollUpSubDialog::OnSize>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CToolsRollUpSubDialog::CToolsRollUpSubDialog(UINT templateId, int identifier, CWnd* parent)
    : CFlatDialog(templateId, parent),
      CAccessibleChildWnd(this),
      m_templateId(static_cast<int>(templateId)),
      m_identifier(identifier),
      m_beforeCloseStudy([this](const std::string& studyUid) { OnBeforeCloseStudy(StudyOf(studyUid)); }),
      m_afterCloseStudy([this](const std::string& studyUid) { OnAfterCloseStudy(StudyOf(studyUid)); })
{
    EnableActiveAccessibility();
}

CToolsRollUpSubDialog::~CToolsRollUpSubDialog()
{
    // The derived class is gone already: without this the codes it registered would stay with a
    // receiver that no longer exists, and the next notification would call into freed memory.
    // First, because destroying the windows below sends messages that may notify.
    UnregisterFromNotifications();
    // A frame still floating goes with its window, which takes this sub-dialog's window along
    // while the frame's own handling still answers.
    CToolsRollUpSubDialogFrame::Destroy(std::move(m_floatingFrame));
    UnsubscribeAll();
}

const NotificationMap& CToolsRollUpSubDialog::GetNotificationMap() const
{
    return m_registeredMap != nullptr ? *m_registeredMap : CNotificationTarget::RootNotificationMap();
}

void CToolsRollUpSubDialog::RegisterForNotifications()
{
    m_registeredMap = &GetNotificationMap();
    NotificationManagerHolder::Get().Register(*this);
}

void CToolsRollUpSubDialog::UnregisterFromNotifications()
{
    // The manager finds the codes through the map kept by RegisterForNotifications, so this also
    // works from the base's destructor, after the derived class (and its map) is gone.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    m_registeredMap = nullptr;
}

void CToolsRollUpSubDialog::Subscribe()
{
    CFlatDialog::Subscribe();
    Global_C& global = Global_C::Instance();
    Connect(m_beforeCloseStudy, global.BeforeCloseStudy);
    Connect(m_afterCloseStudy, global.AfterCloseStudy);
}

int CToolsRollUpSubDialog::GetOrderNumber()
{
    const std::wstring key = platform::Utf8ToWide(GetName());
    if (!Settings::GetToolBoxDockState(key))
        return -1;
    if (m_orderNumber == -1)
        m_orderNumber = Settings::GetToolBoxOrderNumber(key);
    if (m_orderNumber == -1)
        m_orderNumber = m_creationIndex;
    return m_orderNumber;
}

bool CToolsRollUpSubDialog::WriteStateJson(Json::Value& state)
{
    state["collapsible"] = IsCollapsible();
    state["dockable"] = IsDockable();
    state["docked"] = !IsFloating();
    return true;
}

BOOL CToolsRollUpSubDialog::OnInitDialog()
{
    SetDarkLook(true);
    const BOOL result = CFlatDialog::OnInitDialog();
    // No skinned button of a tool page reports itself to the dialog manager as a default or
    // non-default push button, so the manager never hands one the default as the focus moves.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* button = dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(child)))
            button->SetDefaultCapable(false);
    }
    return result;
}

void CToolsRollUpSubDialog::OnApplicationLookChanged(UINT)
{
    CToolsRollupCtrl* rollup = GetRollup();
    CToolsGroupBox* groupBox = rollup != nullptr ? rollup->FindGroupBox(this) : nullptr;
    if (groupBox != nullptr && ::IsWindow(groupBox->GetSafeHwnd()) != FALSE)
        groupBox->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

std::string CToolsRollUpSubDialog::GetIdentifierName() const
{
    return std::string(toolspanel::GetSubDialogIdentifierName(m_identifier));
}

void CToolsRollUpSubDialog::SaveState()
{
    // An empty key name has no settings of its own: nothing is written for it.
    const std::string name = GetName();
    if (name.empty())
        return;
    const std::wstring key = platform::Utf8ToWide(name);
    Settings::SetToolBoxOrderNumber(key, GetOrderNumber());
    if (IsFloating() && ::IsWindow(m_floatingFrame->GetSafeHwnd()) != FALSE) {
        Settings::SetToolBoxPosition(key, m_floatingFrame->GetSafeHwnd());
        Settings::SetToolBoxDockState(key, false);
    } else {
        Settings::SetToolBoxDockState(key, true);
    }
}

CToolsRollupCtrl* CToolsRollUpSubDialog::GetRollup() const
{
    if (m_hWnd == nullptr || IsFloating())
        return nullptr;
    return dynamic_cast<CToolsRollupCtrl*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

std::unique_ptr<CToolsRollUpSubDialogFrame> CToolsRollUpSubDialog::TakeFloatingFrame()
{
    return std::move(m_floatingFrame);
}

void CToolsRollUpSubDialog::DoDataExchange(CDataExchange*) {}

int CToolsRollUpSubDialog::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    m_orderNumber = Settings::GetToolBoxOrderNumber(platform::Utf8ToWide(GetName()));
    return 0;
}

void CToolsRollUpSubDialog::OnDestroy()
{
    // The frame deletes itself once its window is gone.
    if (CToolsRollUpSubDialogFrame* frame = m_floatingFrame.release())
        frame->DestroyWindow();
    UnregisterFromNotifications();
    m_shown = false;
    Default();
}

void CToolsRollUpSubDialog::OnShowWindow(BOOL show, UINT)
{
    Default();
    const bool shown = show != FALSE;
    if (shown != m_shown) {
        if (shown) {
            RegisterForNotifications();
            UpdateFromView();
        } else {
            UnregisterFromNotifications();
        }
    }
    m_shown = shown;
}

void CToolsRollUpSubDialog::OnSize(UINT, int width, int height)
{
    CSkinnedDialog::OnSize(SIZE_RESTORED, width, height);
    const int previous = std::exchange(m_lastHeight, height);
    if (previous == -1 || previous == height)
        return;
    if (m_floatingFrame)
        m_floatingFrame->FitToDialog();
    else if (CToolsRollupCtrl* rollup = GetRollup())
        rollup->RecalcLayout();
}

void CToolsRollUpSubDialog::OnLButtonDown(UINT, CPoint)
{
    // Presses on empty spots scroll the page; the roll-up's hook of the dialog procedure sees
    // them first.
    Default();
}
