#pragma once
// The base of every dialog of the program. When the dialog initialises it walks its children and
// puts the skinned control that matches each window class on it, so an ordinary template becomes
// a skinned dialog without work in the derived class. It answers its children's colour messages
// from its background brush, erases only what no child covers, can be made resizable with
// anchored children and a minimum client size, follows the application look, relabels its system
// menu in the interface language, and takes part in the notification manager (look changes,
// idle updates) and in the events library.
#include "app/notify/CNotificationTarget.h"
#include "core/events/handler_pack.h"
#include "platform/base/Types.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/dialogs/CDialogEx.h"

#include <memory>
#include <vector>

class CSkinnedDialog : public CDialogEx, public CNotificationTarget, public events::handler_pack {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Posted by PostDestroy; answered by OnPostedDestroy.
    static constexpr UINT kPostedDestroyMessage = WM_USER + 45;
    // The normal background of both brushes.
    static constexpr COLORREF kNormalBackgroundColor = RGB(240, 240, 240);

    // Side flags of AddAnchor.
    static constexpr UINT kAnchorLeft = 1;
    static constexpr UINT kAnchorTop = 2;
    static constexpr UINT kAnchorRight = 4;
    static constexpr UINT kAnchorBottom = 8;

    class ApplicationLookChangedNotification;
    class IdleUpdateNotification;

    CSkinnedDialog();
    explicit CSkinnedDialog(UINT templateId, CWnd* parentWnd = nullptr);
    explicit CSkinnedDialog(LPCWSTR templateName, CWnd* parentWnd = nullptr);
    ~CSkinnedDialog() override;
    CSkinnedDialog(const CSkinnedDialog&) = delete;
    CSkinnedDialog& operator=(const CSkinnedDialog&) = delete;

    BOOL Create(UINT templateId, CWnd* parentWnd = nullptr) override;
    BOOL Create(LPCWSTR templateName, CWnd* parentWnd = nullptr) override;
    BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd = nullptr, void* dialogInit = nullptr) override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // The dialog's control name from the template's symbolic name; none when it has no name.
    void SetControlNameFromTemplate(UINT templateId);

    // The brush a child is painted on (null: the dialog as a whole); the background brush
    // unless a derived dialog gives single children their own.
    virtual HBRUSH GetControlBrush(CWnd* child);
    // The brush in the surface colour of a child's style; the background brush by default.
    virtual HBRUSH GetControlSurfaceBrush(CWnd* child);
    // After a look change, for derived dialogs that read theme colours.
    virtual void OnApplicationLookChanged(UINT code);
    // At idle time, for derived dialogs that update command states; false by default.
    virtual bool OnIdleUpdate(UINT code);
    // What PostDestroy ends in: destroys the window.
    virtual LRESULT OnPostedDestroy(UINT message, WPARAM wParam, LPARAM lParam);

    // Makes the dialog resizable (with a sizing frame when asked and it has a plain dialog
    // frame), records the minimum client size when none is set, and drops all anchors.
    void EnableResizing(bool makeSizable);
    // Anchors a child by its sides (kAnchorLeft, ...): both sides of a direction stretch it, the
    // far side alone moves it, otherwise it stays.
    void AddAnchor(HWND child, UINT sideFlags);
    // Anchors a child with a ratio per edge of how much of the dialog's growth the edge follows.
    // A wrapped control is anchored through its wrapper. All four 0: the child's anchor goes.
    void AddAnchorRatios(HWND child, double left, double top, double right, double bottom);
    // Gives an anchored child a new place to lay out from; others are ignored.
    void SetAnchorRect(HWND child, const RECT& rect);
    void SetMinimumClientSize(SIZE size);
    // Places every anchored child for the current client size.
    void LayoutAnchors();

    // Sets the surface brush (the background brush is CDialogEx's). kNoControlColor: no brush.
    void SetBackgroundColor(COLORREF color, BOOL redraw = TRUE);
    // Both brushes in the dark look's colour (the bar face) or the normal 0xF0F0F0.
    void SetDarkLook(bool dark);
    bool IsDarkLookDialog() const { return m_darkLook; }
    HBRUSH GetSurfaceBrush() const { return static_cast<HBRUSH>(m_surfaceBrush); }

    // Any thread: ends the modal loop with `result` on the dialog's thread.
    void PostEndModalLoop(int result);
    // Any thread: destroys the dialog on its thread, through OnPostedDestroy.
    void PostDestroy();

    // Adds "Size" to a sizable window's menu and gives the system-menu items the interface
    // language's texts; items without a text keep theirs.
    static void PrepareSystemMenu(HWND window, HMENU menu);
    // The dark look's background: the bar face.
    static COLORREF DarkBackgroundColor();

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;

    // The skinned control objects made for children that had none, in walk order; owned.
    const std::vector<std::unique_ptr<CWnd>>& GetCreatedControls() const { return m_createdControls; }
    bool IsResizing() const { return m_resizing; }
    bool IsModal() const { return m_modal; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnActivate(UINT state, HWND other, BOOL minimized);
    HBRUSH OnCtlColor(HDC dc, HWND window, UINT type);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu);
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnEndModalLoop(WPARAM wParam, LPARAM lParam);

private:
    struct Anchor {
        HWND window = nullptr;
        CRect rect; // in client coordinates when anchored
        int clientWidth = 0;
        int clientHeight = 0;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    void Construct(LPCWSTR templateName);
    void AttachSkinnedControls();
    void DestroyCreatedControls();
    void RedrawWithChildren();
    INT_PTR OnLookChanged();
    INT_PTR OnIdle();

    std::unique_ptr<ApplicationLookChangedNotification> m_lookNotification;
    std::unique_ptr<IdleUpdateNotification> m_idleNotification;
    bool m_threadBound = false;
    std::vector<std::unique_ptr<CWnd>> m_createdControls;
    bool m_darkLook = false;
    CBrush m_surfaceBrush;
    bool m_modal = false;
    bool m_resizing = false;
    bool m_minimumSizeSet = false;
    CSize m_minimumClientSize;
    std::vector<Anchor> m_anchors;
};
