#pragma once
// A frame window: a top-level window with a title, accelerators and a client window laid over
// its client area (with room for bars), which routes commands to itself and then to the
// application, and which can put the windows it owns into a modal state.
//
// Frame objects are created with new and delete themselves when their window goes
// (PostNcDestroy). When a thread's main window goes, the thread's loop is told to end.
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/Accelerators.h"

#include <memory>
#include <string>
#include <vector>

class CFrameImpl;

// Frame styles, in the low word of the window style.
// The title is followed by the name of what the frame shows (a document here never exists, so
// the title stands alone).
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
inline constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// Control ids of a frame's parts. The client window is the first pane.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// What a frame creates in its client area. Frames here create no views, so it carries nothing
// yet; it is handed through to OnCreateClient.
struct CCreateContext {
};

class CFrameWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The default position and size: the window manager chooses.
    static const RECT rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parentWnd = nullptr, LPCWSTR menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr);
    // Creates the frame from the resources of `resourceId` in the current resource module: the
    // title is the text of the string `resourceId` up to its first "\n", the window class
    // carries the icon `resourceId`, and the accelerator table `resourceId` becomes the
    // frame's. FALSE when the window cannot be created; missing resources are left out.
    virtual BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parentWnd = nullptr, CCreateContext* context = nullptr);
    // The accelerator table `name` of the current resource module becomes the frame's.
    BOOL LoadAccelTable(LPCWSTR name);
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }

    // Puts the client window (AFX_IDW_PANE_FIRST) over the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // With FWS_ADDTOTITLE the window text follows the title.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);

    std::wstring GetTitle() const { return m_strTitle; }
    void SetTitle(LPCWSTR title);

    // The outermost BeginModalState disables the enabled top-level windows of the frame's
    // thread that the frame owns, directly or through their owners, and marks them
    // WF_MODALDISABLE; the matching EndModalState enables exactly those again. The frame
    // itself is not disabled here.
    virtual void BeginModalState();
    virtual void EndModalState();
    BOOL InModalState() const { return m_cModalStack != 0 ? TRUE : FALSE; }

    // The frame whose contents have the user's attention. No frame here holds child frames, so
    // every frame is its own active frame.
    CFrameWnd* GetActiveFrame() { return this; }

    BOOL IsFrameWnd() const override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    // The frame's accelerators turn key presses into commands here.
    BOOL PreTranslateMessage(MSG* message) override;
    // The frame's own handlers first, then the application's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // The frame's message bar: its child with the status bar's id; null when it has none.
    CWnd* GetMessageBar() const;
    // Shows `text`, or the prompt of string `id`, in the message bar (WM_SETMESSAGESTRING).
    void SetMessageText(LPCWSTR text);
    void SetMessageText(UINT id);
    // The prompt of command or string `id`: its string up to the first "\n"; empty when there
    // is none.
    virtual void GetMessageString(UINT id, std::wstring& message) const;

    // Whether menu items without a handler are disabled by the menu update pass.
    BOOL m_bAutoMenuEnable = TRUE;
    // The menu of the frame's resource (LoadFrame), which the menu bar shows; the frame's own.
    HMENU m_hMenuDefault = nullptr;
    HMENU GetMenuDefault() const { return m_hMenuDefault; }
    // The resource the frame was loaded from; 0 before LoadFrame.
    UINT m_nIDHelp = 0;

    // The prompt the frame shows now, and the command it belongs to (0 for a text of its own).
    const std::wstring& GetMessageText() const { return m_strMessage; }
    UINT GetLastMessageId() const { return m_nIDLastMessage; }

protected:
    // The frame object goes with its window.
    void PostNcDestroy() override;
    // Creates the client window; FALSE cancels the frame's creation.
    virtual BOOL OnCreateClient(CREATESTRUCTW* create, CCreateContext* context);

    int OnCreate(CREATESTRUCTW* create);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnNcDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcLButtonUp(UINT hitTest, CPoint point);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL active);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* position);
    // AFX_WM_CHANGEVISUALMANAGER: the frame implementation measures and draws the frame anew.
    LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    // The menu update pass over a popup about to open; the system menu is left as it is.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    // WM_SETMESSAGESTRING: the prompt goes to the message bar; answers the previous string id.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // While a menu is tracked the highlighted command's prompt shows; when it closes, the idle
    // prompt comes back.
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);

    // Creates the frame implementation from the replaceable class: the docking frames
    // call it from their constructors, before the window exists.
    void CreateFrameImpl();

    HACCEL m_hAccelTable = nullptr;   // The resource module's; never destroyed here.
    std::wstring m_strMessage;
    std::wstring m_strTitle;
    // The nesting depth of BeginModalState; the modal state lasts while it is above 0.
    int m_cModalStack = 0;
    // The string id of the prompt shown last (0: a text), which the menu loop compares against.
    UINT m_nIDLastMessage = 0;
    // Set once a prompt reached the message bar; until then the idle pass shows the idle one.
    bool m_bPromptShown = false;
    // The frame implementation of docking frames; null for plain frames.
    std::unique_ptr<CFrameImpl> m_pFrameImpl;

private:
    // The windows the outermost BeginModalState disabled.
    std::vector<HWND> m_modalDisabled;
    CCreateContext* m_pCreateContext = nullptr;   // Only during creation; the caller's.
};
