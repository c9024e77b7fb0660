/*
 * Ties a dialog pane's size to its template and dresses the template's controls. OnInitDialog
 * measures the inner dialog, and GetMinSize turns that measure into the size used for both the
 * default and the fixed layout. Colour and erase messages are answered with the shared bar-face
 * brush, and a registered receiver repaints the pane on a look change. The control objects made
 * here are owned by the pane, and their windows must go before they do.
 */
#include "frames/docking/CFixedWidthPaneDialog.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/docking/CFixedSizePaneFrameWnd.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "ui/dialogs/SkinnedChildren.h"

const CRuntimeClass CFixedWidthPaneDialog::kRuntimeClass =
    CreatableRuntimeClassFor<CFixedWidthPaneDialog, CAccessiblePaneDialog>("CFixedWidthPaneDialog");

namespace {

// A stored layout names the class to make it again.
const bool g_fixedWidthPaneDialogRegistered = AfxClassInit(&CFixedWidthPaneDialog::kRuntimeClass);

}

// The pane's receiver of look changes: the pane repaints in the new look at once.
class CFixedWidthPaneDialog::ApplicationLookChangedNotification : public CNotificationTarget {
public:
    explicit ApplicationLookChangedNotification(CFixedWidthPaneDialog& pane) : m_pane(pane) {}
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ApplicationLookChangedNotification::OnLookChanged>(
                NotificationCode::ApplicationLookChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

private:
    INT_PTR OnLookChanged(UINT_PTR, UINT_PTR)
    {
        m_pane.RedrawWithChildren();
        return 1;
    }

    // A plain reference is enough, since the pane owns this receiver and so outlives it.
    CFixedWidthPaneDialog& m_pane;
};

const MessageMap* CFixedWidthPaneDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CTLCOLOR, &CFixedWidthPaneDialog::OnCtlColor>(),
        WindowMessageEntry<WM_ERASEBKGND, &CFixedWidthPaneDialog::OnEraseBkgnd>(),
        WindowMessageEntry<WM_DESTROY, &CFixedWidthPaneDialog::OnDestroy>(),
    };
    static constexpr MessageMap map{&CAccessiblePaneDialog::GetThisMessageMap, entries};
    return &map;
}

CFixedWidthPaneDialog::CFixedWidthPaneDialog()
    : m_lookNotification(std::make_unique<ApplicationLookChangedNotification>(*this))
{
    m_pMiniFrameRTC = &CFixedSizePaneFrameWnd::kRuntimeClass;
    // Registration needs the finished receiver, which the initializer list has already made; the
    // destructor undoes it.
    NotificationManagerHolder::Get().Register(*m_lookNotification);
}

CFixedWidthPaneDialog::~CFixedWidthPaneDialog()
{
    // Unregistering comes first, so that no look change reaches a pane being taken apart. With no
    // manager left there is nothing to undo.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*m_lookNotification);
    // The window goes while this class still handles its WM_DESTROY, so the made controls are
    // destroyed before their objects.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CFixedWidthPaneDialog::Create(LPCWSTR title, CWnd* parent, BOOL hasGripper, UINT templateId, UINT style, UINT id,
                                   DWORD tabbedStyle, DWORD options)
{
    if (!CAccessiblePaneDialog::Create(title, parent, hasGripper, templateId, style, id, tabbedStyle, options))
        return FALSE;
    // The base takes the bare template as the docked size; the caption belongs to it too.
    CSize minimum;
    GetMinSize(minimum);
    SetDefaultSize(minimum);
    return TRUE;
}

BOOL CFixedWidthPaneDialog::CanAcceptPane(const CBasePane*) const
{
    return FALSE;
}

CSize CFixedWidthPaneDialog::CalcFixedLayout(BOOL, BOOL)
{
    CSize minimum;
    GetMinSize(minimum);
    return minimum;
}

void CFixedWidthPaneDialog::GetMinSize(CSize& size) const
{
    // Until OnInitDialog has measured the dialog this is 0 by 0, so a docked pane would get only
    // its caption's height. Afterwards, a 200 by 300 template with a caption of 20 gives 200 by
    // 320 docked and 200 by 300 floating.
    size = m_templateSize;
    if (!IsFloating())
        size.cy += GetCaptionHeight();
}

BOOL CFixedWidthPaneDialog::OnInitDialog()
{
    const BOOL result = CAccessiblePaneDialog::OnInitDialog();
    // Keeps the pane from painting over sibling windows that overlap it.
    ModifyStyle(0, WS_CLIPSIBLINGS);
    CWnd* dialog = GetDialog();
    // Without an inner dialog window there is nothing to measure or skin, and the template size
    // stays as it was.
    if (dialog == nullptr || dialog->m_hWnd == nullptr)
        return result;
    CRect client;
    dialog->GetClientRect(&client);
    m_templateSize = CSize{client.Width(), client.Height()};
    CSize minimum;
    GetMinSize(minimum);
    SetDefaultSize(minimum);
    AttachSkinnedChildren(dialog->m_hWnd, m_createdControls);
    // A pane already on screen may have been painted with its plain controls, so it is painted
    // again at once.
    if (IsWindowVisible())
        RedrawWithChildren();
    return result;
}

void CFixedWidthPaneDialog::RedrawWithChildren()
{
    // The receiver is registered from construction on, so a look change can arrive while there is
    // no window.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

HBRUSH CFixedWidthPaneDialog::OnCtlColor(HDC dc, HWND window, UINT type)
{
    // The brush belongs to the global data, and whoever gets it as the answer must not delete it.
    // Without a brush, or when the skinned colouring gives no answer, the base decides.
    const auto barFace = static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle());
    if (barFace != nullptr) {
        if (const HBRUSH answer = SkinnedChildColor(dc, window, type, barFace); answer != nullptr)
            return answer;
    }
    return CAccessiblePaneDialog::OnCtlColor(dc, window, type);
}

BOOL CFixedWidthPaneDialog::OnEraseBkgnd(HDC dc)
{
    CWnd* dialog = GetDialog();
    // The skinned children lie in the inner dialog, so that window is the one to erase around; the
    // pane itself serves only when the dialog has no window.
    const HWND surface = dialog != nullptr && dialog->m_hWnd != nullptr ? dialog->m_hWnd : m_hWnd;
    EraseAroundSkinnedChildren(surface, dc, static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle()));
    // TRUE tells the system that the background is done, so it does not erase again with the class
    // brush.
    return TRUE;
}

void CFixedWidthPaneDialog::OnDestroy()
{
    // A parent gets WM_DESTROY while its child windows still exist, so the made controls can be
    // taken down here in an orderly way, before the base's handling.
    DestroySkinnedChildren(m_createdControls);
    CAccessiblePaneDialog::OnDestroy();
}
