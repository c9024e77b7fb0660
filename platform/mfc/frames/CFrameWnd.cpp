#include "platform/mfc/frames/CFrameWnd.h"

#include "platform/base/SystemInfo.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CMenuCmdUI.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/PopupMenuLoop.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowTree.h"

#include <stdexcept>

const CRuntimeClass CFrameWnd::kRuntimeClass = RuntimeClassFor<CFrameWnd, CWnd>("CFrameWnd");

const RECT CFrameWnd::rectDefault{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

const MessageMap* CFrameWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CFrameWnd::OnCreate>(),
        WindowMessageEntry<WM_CLOSE, &CFrameWnd::OnClose>(),
        WindowMessageEntry<WM_SIZE, &CFrameWnd::OnSize>(),
        WindowMessageEntry<WM_NCDESTROY, &CFrameWnd::OnNcDestroy>(),
        MessageEntry<WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI>(),
        WindowMessageEntry<WM_NCCALCSIZE, &CFrameWnd::OnNcCalcSize>(),
        WindowMessageEntry<WM_NCHITTEST, &CFrameWnd::OnNcHitTest>(),
        WindowMessageEntry<WM_NCMOUSEMOVE, &CFrameWnd::OnNcMouseMove>(),
        WindowMessageEntry<WM_NCLBUTTONDOWN, &CFrameWnd::OnNcLButtonDown>(),
        WindowMessageEntry<WM_NCLBUTTONUP, &CFrameWnd::OnNcLButtonUp>(),
        WindowMessageEntry<WM_NCPAINT, &CFrameWnd::OnNcPaint>(),
        WindowMessageEntry<WM_NCACTIVATE, &CFrameWnd::OnNcActivate>(),
        WindowMessageEntry<WM_LBUTTONUP, &CFrameWnd::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CFrameWnd::OnMouseMove>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGING, &CFrameWnd::OnWindowPosChanging>(),
        RegisteredMessageEntry<&CFrameWnd::OnChangeVisualManager>(AFX_WM_CHANGEVISUALMANAGER),
        WindowMessageEntry<WM_INITMENUPOPUP, &CFrameWnd::OnInitMenuPopup>(),
        MessageEntry<WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString>(),
        MessageEntry<WM_MENUSELECT, &CFrameWnd::OnMenuSelect>(),
        MessageEntry<WM_EXITMENULOOP, &CFrameWnd::OnExitMenuLoop>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    if (m_hMenuDefault != nullptr)
        ::DestroyMenu(m_hMenuDefault);
    // A frame deleted with its window still open (not through PostNcDestroy) must not stay a
    // thread's main window.
    if (CWinThread* thread = AfxGetThread(); thread != nullptr) {
        if (thread->m_pMainWnd == this)
            thread->m_pMainWnd = nullptr;
        if (thread->m_pActiveWnd == this)
            thread->m_pActiveWnd = nullptr;
    }
}

void CFrameWnd::CreateFrameImpl()
{
    m_pFrameImpl = CreateReplaceableObject<CFrameImpl>(ReplaceableClass::FrameImplementation, "frame-implementation");
    m_pFrameImpl->SetFrame(this);
}

BOOL CFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd,
                       LPCWSTR, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = windowName != nullptr ? windowName : L"";
    m_pCreateContext = context;
    // The default rectangle leaves position and size to the window manager.
    const bool byDefault = rect.left == CW_USEDEFAULT;
    const int width = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int height = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    const BOOL created = CreateEx(exStyle, className, windowName, style, rect.left, rect.top, width, height,
                                  parentWnd != nullptr ? parentWnd->m_hWnd : nullptr, nullptr, context);
    // After a failed creation the object may be gone already (PostNcDestroy).
    if (created)
        m_pCreateContext = nullptr;
    return created;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parentWnd, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    const HINSTANCE module = AfxGetResourceHandle();
    const LPCWSTR name = MAKEINTRESOURCEW(static_cast<WORD>(resourceId));

    // The frame's title is the first part of its string.
    std::wstring title = LoadStringText(resourceId);
    if (const std::size_t end = title.find(L'\n'); end != std::wstring::npos)
        title.resize(end);
    if (m_pFrameImpl != nullptr)
        m_pFrameImpl->m_nIDDefaultResource = resourceId;

    const HICON icon = LoadIconW(module, name);
    LPCWSTR className = AfxRegisterWndClass(0, nullptr, nullptr, icon);
    if (className == nullptr)
        return FALSE;
    if (!Create(className, title.c_str(), defaultStyle, rectDefault, parentWnd, nullptr, 0, context))
        return FALSE;
    LoadAccelTable(name);
    if (m_hMenuDefault == nullptr)
        m_hMenuDefault = ::LoadMenuW(module, name);
    if ((GetStyle() & FWS_ADDTOTITLE) != 0)
        OnUpdateFrameTitle(TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCWSTR name)
{
    const HACCEL table = LoadAcceleratorsW(AfxGetResourceHandle(), name);
    if (table == nullptr)
        return FALSE;
    m_hAccelTable = table;
    return TRUE;
}

void CFrameWnd::SetTitle(LPCWSTR title)
{
    m_strTitle = title != nullptr ? title : L"";
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!addToTitle || m_hWnd == nullptr)
        return;
    std::wstring current;
    GetWindowText(current);
    if (current != m_strTitle)
        SetWindowText(m_strTitle.c_str());
}

BOOL CFrameWnd::IsFrameWnd() const
{
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    if (create.lpszClass == nullptr) {
        create.lpszClass = AfxRegisterWndClass(0);
        if (create.lpszClass == nullptr)
            return FALSE;
    }
    return CWnd::PreCreateWindow(create);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
    if (CWnd::PreTranslateMessage(message))
        return TRUE;
    if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
        TranslateAcceleratorW(m_hWnd, m_hAccelTable, message))
        return TRUE;
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWinApp* application = AfxGetApp(); application != nullptr && application->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return FALSE;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext*)
{
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCTW* create)
{
    if (Default() == -1)
        return -1;
    if (!OnCreateClient(create, m_pCreateContext))
        return -1;
    RecalcLayout();
    // A frame made visible is told of no position change: its shadows start here.
    if (m_pFrameImpl != nullptr)
        m_pFrameImpl->UpdateShadows();
    return 0;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    HWND pane = ::GetWindow(m_hWnd, GW_CHILD);
    while (pane != nullptr && GetWindowLongPtrW(pane, GWLP_ID) != static_cast<LONG_PTR>(AFX_IDW_PANE_FIRST))
        pane = ::GetWindow(pane, GW_HWNDNEXT);
    if (pane == nullptr)
        return;
    RECT area{};
    ::GetClientRect(m_hWnd, &area);
    RECT now{};
    ::GetWindowRect(pane, &now);
    POINT topLeft{now.left, now.top};
    ::ScreenToClient(m_hWnd, &topLeft);
    if (topLeft.x != area.left || topLeft.y != area.top || now.right - now.left != area.right - area.left ||
        now.bottom - now.top != area.bottom - area.top)
        ::SetWindowPos(pane, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    Default();
    if (m_pFrameImpl != nullptr) {
        m_pFrameImpl->UpdateCaption();
        m_pFrameImpl->OnSetWindowRegion();
    }
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnNcDestroy()
{
    // The thread's main window going ends the thread's loop.
    if (CWinThread* thread = AfxGetThread(); thread != nullptr) {
        if (thread->m_pMainWnd == this) {
            thread->m_pMainWnd = nullptr;
            AfxPostQuitMessage(0);
        }
        if (thread->m_pActiveWnd == this)
            thread->m_pActiveWnd = nullptr;
    }
    Default();
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if ((GetStyle() & FWS_ADDTOTITLE) != 0)
        OnUpdateFrameTitle(TRUE);
    // A new frame's message bar starts with the idle prompt.
    if (!m_bPromptShown && GetMessageBar() != nullptr)
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    return 0;
}

// --- Prompts in the message bar ------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    const HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR));
    return bar != nullptr ? CWnd::FromHandle(bar) : nullptr;
}

void CFrameWnd::SetMessageText(LPCWSTR text)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

void CFrameWnd::SetMessageText(UINT id)
{
    SendMessage(WM_SETMESSAGESTRING, id, 0);
}

void CFrameWnd::GetMessageString(UINT id, std::wstring& message) const
{
    message = id != 0 ? LoadStringText(id) : std::wstring{};
    if (const std::size_t end = message.find(L'\n'); end != std::wstring::npos)
        message.resize(end);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT id = static_cast<UINT>(wParam);
    std::wstring& text = m_strMessage;
    text.clear();
    if (id != 0)
        GetMessageString(id, text);
    else if (lParam != 0)
        text = reinterpret_cast<LPCWSTR>(lParam);
    if (CWnd* bar = GetMessageBar()) {
        bar->SetWindowText(text.c_str());
        m_bPromptShown = true;
    }
    const UINT previous = m_nIDLastMessage;
    m_nIDLastMessage = id;
    return previous;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT item = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    UINT prompt = item;
    if (flags == 0xFFFF && lParam == 0)
        prompt = AFX_IDS_IDLEMESSAGE;   // the menu closed
    else if (item == 0 || (flags & (MF_SEPARATOR | MF_POPUP)) != 0)
        prompt = 0;                     // nothing to explain: an empty message pane
    if (prompt != m_nIDLastMessage || !m_bPromptShown)
        SendMessage(WM_SETMESSAGESTRING, prompt, 0);
    return 0;
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    return Default();
}

void CFrameWnd::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (m_pFrameImpl != nullptr)
        m_pFrameImpl->OnNcCalcSize(calcValidRects, params);
    else
        Default();
}

LRESULT CFrameWnd::OnNcHitTest(CPoint point)
{
    if (m_pFrameImpl != nullptr)
        return static_cast<LRESULT>(static_cast<int>(m_pFrameImpl->OnNcHitTest(point)));
    return Default();
}

void CFrameWnd::OnNcMouseMove(UINT, CPoint point)
{
    if (m_pFrameImpl == nullptr || !m_pFrameImpl->OnMouseMove(point))
        Default();
}

void CFrameWnd::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    if (m_pFrameImpl == nullptr || !m_pFrameImpl->OnNcLButtonDown(hitTest, point))
        Default();
}

void CFrameWnd::OnNcLButtonUp(UINT, CPoint point)
{
    if (m_pFrameImpl == nullptr || !m_pFrameImpl->OnNcLButtonUp(point))
        Default();
}

void CFrameWnd::OnNcPaint()
{
    if (m_pFrameImpl == nullptr || !m_pFrameImpl->OnNcPaint())
        Default();
}

BOOL CFrameWnd::OnNcActivate(BOOL active)
{
    if (m_pFrameImpl != nullptr && m_pFrameImpl->OnNcActivate(active))
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    if (m_pFrameImpl == nullptr || !m_pFrameImpl->OnLButtonUp(point))
        Default();
}

void CFrameWnd::OnMouseMove(UINT, CPoint point)
{
    // While the frame holds the mouse (a caption button pressed, the frame being resized) the
    // moves come here in client coordinates; the implementation takes screen points.
    POINT screen{point.x, point.y};
    ::ClientToScreen(m_hWnd, &screen);
    if (m_pFrameImpl == nullptr || !m_pFrameImpl->OnMouseMove(CPoint(screen.x, screen.y)))
        Default();
}

void CFrameWnd::OnWindowPosChanging(WINDOWPOS* position)
{
    if (m_pFrameImpl != nullptr)
        m_pFrameImpl->OnWindowPosChanging(position);
    Default();
}

LRESULT CFrameWnd::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_pFrameImpl != nullptr)
        m_pFrameImpl->OnChangeVisualManager();
    return 0;
}

namespace {

// Whether `window` is owned by `owner`, directly or through its owners.
bool OwnedBy(HWND window, HWND owner)
{
    for (HWND current = ::GetWindow(window, GW_OWNER); current != nullptr; current = ::GetWindow(current, GW_OWNER)) {
        if (current == owner)
            return true;
    }
    return false;
}

struct OwnedWindows {
    HWND owner;
    DWORD thread;
    std::vector<HWND> found;
};

BOOL CollectOwned(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<OwnedWindows*>(data);
    if (window != search.owner && GetWindowThreadProcessId(window, nullptr) == search.thread &&
        IsWindowEnabled(window) && OwnedBy(window, search.owner))
        search.found.push_back(window);
    return TRUE;
}

}

void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    OwnedWindows search{m_hWnd, GetCurrentThreadId(), {}};
    EnumWindows(&CollectOwned, reinterpret_cast<LPARAM>(&search));
    m_modalDisabled.clear();
    for (const HWND window : search.found) {
        ::EnableWindow(window, FALSE);
        if (CWnd* object = CWnd::FromHandlePermanent(window))
            object->m_nFlags |= WF_MODALDISABLE;
        m_modalDisabled.push_back(window);
    }
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    for (const HWND window : m_modalDisabled) {
        if (!IsWindow(window))
            continue;
        ::EnableWindow(window, TRUE);
        if (CWnd* object = CWnd::FromHandlePermanent(window))
            object->m_nFlags &= ~WF_MODALDISABLE;
    }
    m_modalDisabled.clear();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu)
{
    // The system menu's states are the program's own to set (the default item, what full
    // screen allows): no update requests reach it and nothing in it is greyed here.
    if (systemMenu)
        return;
    platform::UpdateMenuItems(this, popup, m_bAutoMenuEnable);
}

