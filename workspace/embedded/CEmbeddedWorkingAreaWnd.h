#pragma once
// A task's working area laid over a frame's own while the task runs (orthogonal MPR, manual and
// automatic registration, curved MPR, waveforms): a child window with a caption bar of its own
// (title, caption buttons, context menu, drag handle) whose client area an inner working area
// fills entirely. The frame's owner creates, shows, closes and moves it; the kinds differ only in
// the virtual operations below.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "workspace/Forward.h"
#include "workspace/embedded/CEmbeddedWorkingAreaEvents.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IFrameView;
class CDC;
class CEmbeddedWorkingAreaGenericOwner;
class CMFCCaptionButton;
class CToolTipCtrl;
class ISegmentView;
class CWorkingAreaWnd;

class CEmbeddedWorkingAreaWnd : public CWnd,
                                public CNotificationTarget,
                                public CAccessibleChildWnd,
                                public CEmbeddedWorkingAreaEvents {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The kinds.
    static constexpr int kKindOrthogonalMPR = 1;
    static constexpr int kKindManualRegistration = 2;
    static constexpr int kKindMIR = 3;
    static constexpr int kKindCurvedMPR = 4;
    static constexpr int kKindWaveform = 5;
    // The close button's hit code and its tooltip text.
    static constexpr UINT kCloseHit = 19;
    static constexpr UINT kCloseTextId = 16032;
    // The drag start point while no drag is armed.
    static constexpr int kNoDragStart = static_cast<int>(0x80000000u);

    // One button of the caption: its place comes from its hit code and alignment.
    struct CaptionButton {
        std::unique_ptr<CMFCCaptionButton> button;
        std::wstring tooltip;
        std::function<void(CDC&)> paint;
        std::function<void()> click;
    };

    // Makes a new area object of one kind (no window yet).
    class Factory {
    public:
        virtual ~Factory() = default;
        virtual bool IsKindOf(const CEmbeddedWorkingAreaWnd& area) const = 0;
        // Null when none can be made.
        [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* Create() const = 0;
    };

    // Makes the inner working area object (pane tag 1, pane kind 0) and the close button.
    CEmbeddedWorkingAreaWnd();
    ~CEmbeddedWorkingAreaWnd() override;
    CEmbeddedWorkingAreaWnd(const CEmbeddedWorkingAreaWnd&) = delete;
    CEmbeddedWorkingAreaWnd& operator=(const CEmbeddedWorkingAreaWnd&) = delete;

    // --- What the kinds implement, in this order
    virtual std::wstring GetTitle() = 0;
    // 1 orthogonal MPR, 2 manual registration, 3 MIR, 4 curved MPR, 5 waveform.
    virtual int GetKind() const = 0;
    // Whether the area may be closed now; true here.
    virtual bool CanClose();
    // Run by the owner after the area was hidden; `destroying` when it goes for good.
    virtual void OnClose(bool destroying);
    // The kind's built-in layouts (records the kind keeps).
    virtual const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() = 0;
    // Applies one of those layouts (an index out of range stands for 0) to the inner working area.
    virtual bool ApplyLayout(int index, const LayoutContent& content);
    virtual int GetInitialLayoutIndex();
    virtual void OnLayoutApplied(int index);
    // The selection the area works on; empty here.
    virtual ImageSelection GetImageSelection();
    // Creates the window under the owner's host window and makes it the owner's area; false (the
    // owner unchanged) for a null owner or when the window cannot be made.
    virtual bool CreateInOwner(CEmbeddedWorkingAreaGenericOwner* owner);
    virtual UINT GetContextMenuId() = 0;

    // Every pane of the inner working area takes the owner's frame, the window moves under the
    // owner's host window, then the owner fits it over that window.
    void AttachToOwner(CEmbeddedWorkingAreaGenericOwner& owner);

    // --- The inner working area and the remembered selection of the main working area
    CWorkingAreaWnd* GetInnerWorkingArea() const { return m_innerWorkingArea.get(); }
    struct RememberedSelection {
        int pane = -1;
        int cell = -1;
    };
    RememberedSelection GetRememberedSelection() const { return m_remembered; }
    void SetRememberedSelection(RememberedSelection selection) { m_remembered = selection; }

    // --- The caption
    const std::vector<CaptionButton>& GetCaptionButtons() const { return m_buttons; }
    // Font height of the interface font + the look's extra docking-pane caption height + 5.
    int GetCaptionHeight() const;
    // The hit code of the screen point: a caption button's, 2 over the caption, else 0.
    UINT HitTestCaption(CPoint screenPoint) const;
    void SetHotHit(UINT hit);
    UINT GetHotHit() const { return m_hotHit; }
    CToolTipCtrl* GetToolTip() const { return m_toolTip.get(); }
    const std::vector<CWorkingAreaWnd*>& GetDragTargets() const { return m_dragTargets; }
    CPoint GetDragStart() const { return m_dragStart; }

    // The embedded area whose inner working area holds the view's pane, or null.
    static CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView* view);
    static CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(const ISegmentView& view);
    // The area whose caption context menu is open now, or null.
    static CEmbeddedWorkingAreaWnd* GetContextMenuOwner();

    // --- Window overrides
    BOOL PreTranslateMessage(MSG* message) override;
    const NotificationMap& GetNotificationMap() const override;

    // --- Accessibility: the window (0), the title bar (1), the caption buttons (2 to N + 1) and
    // the inner working area (N + 2)
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT get_accParent(IDispatch** parent) override;

protected:
    // Appended after the close button by the kinds' constructors.
    void AddCaptionButton(CaptionButton button);
    // Draws a caption button in the caption colours (active while the hot code is its own).
    void DrawCaptionButton(CDC& dc, CMFCCaptionButton& button, bool maximised);

    // --- Messages
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL show, UINT status);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcMouseLeave();
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* window);
    void OnNcRButtonUp(UINT hitTest, CPoint point);
    BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    // Notification 1: the look changed.
    INT_PTR OnApplicationLookChanged(UINT_PTR, UINT_PTR);

private:
    // The tooltip goes back to the tooltip manager that made it.
    struct ToolTipDeleter {
        void operator()(CToolTipCtrl* toolTip) const;
    };

    void DrawCloseButton(CDC& dc);
    void OnCloseButtonClicked();
    // The tools of the tooltip control, one per caption button with a hit code.
    void CreateToolTip();
    // Gives each tool its button's place, in client coordinates below a caption this high.
    void PlaceToolRects(int captionHeight);
    // Button press and click (the caption's part of the mouse messages).
    bool PressButton();
    bool ReleaseButton(CPoint screenPoint);
    // The caption drag.
    // Arms a drag (or not, without targets); a move beyond the dead zone answers true after
    // choosing the cursor, one within it false (the caller then tracks the caption); the release.
    void StartDrag(CPoint screenPoint);
    bool TrackDrag(CPoint screenPoint);
    void EndDrag(CPoint screenPoint);
    CWorkingAreaWnd* FindDropTarget(CPoint screenPoint) const;
    // The inner working area's client accessible object, or null.
    IAccessible* GetClientAccessible();

    std::unique_ptr<CWorkingAreaWnd> m_innerWorkingArea;
    std::vector<CaptionButton> m_buttons;
    std::unique_ptr<CToolTipCtrl, ToolTipDeleter> m_toolTip;
    std::wstring m_toolTipText;
    UINT m_hotHit = 0;
    CaptionButton* m_hotButton = nullptr;
    CPoint m_dragStart{kNoDragStart, kNoDragStart};
    std::vector<CWorkingAreaWnd*> m_dragTargets; // not owned
    RememberedSelection m_remembered;
    std::wstring m_accessibleName = L"EmbeddedWorkingArea";
};
