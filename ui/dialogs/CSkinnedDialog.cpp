#include "ui/dialogs/CSkinnedDialog.h"

#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/ResourceModule.h"

class CSkinnedDialog::ApplicationLookChangedNotification : public CNotificationTarget {
public:
    explicit ApplicationLookChangedNotification(CSkinnedDialog& dialog) : m_dialog(dialog) {}

private:
    CSkinnedDialog& m_dialog;
};

class CSkinnedDialog::IdleUpdateNotification : public CNotificationTarget {
public:
    explicit IdleUpdateNotification(CSkinnedDialog& dialog) : m_dialog(dialog) {}

private:
    CSkinnedDialog& m_dialog;
};

const CRuntimeClass CSkinnedDialog::kRuntimeClass = RuntimeClassFor<CSkinnedDialog, CDialogEx>("CSkinnedDialog");

const MessageMap* CSkinnedDialog::GetThisMessageMap()
{
    static constexpr MessageMap map{&CDialogEx::GetThisMessageMap, {}};
    return &map;
}

CSkinnedDialog::CSkinnedDialog()
{
    Construct(nullptr);
}

CSkinnedDialog::CSkinnedDialog(UINT templateId, CWnd* parentWnd) : CDialogEx(templateId, parentWnd)
{
    Construct(MAKEINTRESOURCEW(templateId));
}

CSkinnedDialog::CSkinnedDialog(LPCWSTR templateName, CWnd* parentWnd) : CDialogEx(templateName, parentWnd)
{
    Construct(templateName);
}

CSkinnedDialog::~CSkinnedDialog() = default;

void CSkinnedDialog::Construct(LPCWSTR)
{
    m_lookNotification = std::make_unique<ApplicationLookChangedNotification>(*this);
    m_idleNotification = std::make_unique<IdleUpdateNotification>(*this);
}

BOOL CSkinnedDialog::Create(UINT templateId, CWnd* parentWnd)
{
    return CDialogEx::Create(templateId, parentWnd);
}

BOOL CSkinnedDialog::Create(LPCWSTR templateName, CWnd* parentWnd)
{
    return CDialogEx::Create(templateName, parentWnd);
}

BOOL CSkinnedDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd, void* dialogInit)
{
    return CDialogEx::CreateIndirect(dialogTemplate, parentWnd, dialogInit);
}

INT_PTR CSkinnedDialog::DoModal()
{
    m_modal = true;
    return CDialogEx::DoModal();
}

BOOL CSkinnedDialog::OnInitDialog()
{
    return CDialogEx::OnInitDialog();
}

void CSkinnedDialog::SetControlNameFromTemplate(UINT) {}

HBRUSH CSkinnedDialog::GetControlBrush(CWnd*)
{
    return GetBackgroundBrush();
}

HBRUSH CSkinnedDialog::GetControlSurfaceBrush(CWnd*)
{
    return GetBackgroundBrush();
}

void CSkinnedDialog::OnApplicationLookChanged(UINT) {}

bool CSkinnedDialog::OnIdleUpdate(UINT)
{
    return false;
}

LRESULT CSkinnedDialog::OnPostedDestroy(UINT, WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

void CSkinnedDialog::EnableResizing(bool) {}
void CSkinnedDialog::AddAnchor(HWND, UINT) {}
void CSkinnedDialog::AddAnchorRatios(HWND, double, double, double, double) {}
void CSkinnedDialog::SetAnchorRect(HWND, const RECT&) {}
void CSkinnedDialog::SetMinimumClientSize(SIZE) {}
void CSkinnedDialog::LayoutAnchors() {}
void CSkinnedDialog::SetBackgroundColor(COLORREF, BOOL) {}
void CSkinnedDialog::SetDarkLook(bool dark)
{
    m_darkLook = dark;
}
void CSkinnedDialog::PostEndModalLoop(int) {}
void CSkinnedDialog::PostDestroy() {}
void CSkinnedDialog::PrepareSystemMenu(HWND, HMENU) {}

COLORREF CSkinnedDialog::DarkBackgroundColor()
{
    return kNormalBackgroundColor;
}

HRESULT CSkinnedDialog::get_accChildCount(LONG* count)
{
    return CDialogEx::get_accChildCount(count);
}

HRESULT CSkinnedDialog::get_accChild(VARIANT child, IDispatch** object)
{
    return CDialogEx::get_accChild(child, object);
}

LRESULT CSkinnedDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CDialogEx::WindowProc(message, wParam, lParam);
}

void CSkinnedDialog::OnActivate(UINT, HWND, BOOL) {}
HBRUSH CSkinnedDialog::OnCtlColor(HDC dc, HWND window, UINT type)
{
    return CDialogEx::OnCtlColor(dc, window, type);
}
void CSkinnedDialog::OnSize(UINT, int, int) {}
void CSkinnedDialog::OnGetMinMaxInfo(MINMAXINFO*) {}
void CSkinnedDialog::OnInitMenuPopup(HMENU, UINT, BOOL) {}
BOOL CSkinnedDialog::OnEraseBkgnd(HDC)
{
    return FALSE;
}
LRESULT CSkinnedDialog::OnEndModalLoop(WPARAM, LPARAM)
{
    return 0;
}
void CSkinnedDialog::AttachSkinnedControls() {}
void CSkinnedDialog::DestroyCreatedControls() {}
void CSkinnedDialog::RedrawWithChildren() {}
void CSkinnedDialog::OnLookChanged() {}
INT_PTR CSkinnedDialog::OnIdle()
{
    return 1;
}
