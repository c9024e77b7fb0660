#pragma once
// The base of every tool sub-dialog: a modeless child dialog made from a template that lives
// docked in a group box of a roll-up page or floating in a frame of its own. It knows its
// identifier and key name, refreshes its controls from the main frame's active view while it is
// shown, sends its commands to the main frame when the frame's update handler allows them, and
// moves between its page and a floating frame by dragging.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/state/Global_C.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"
#include "ui/dialogs/CFlatDialog.h"

#include <json/value.h>

#include <memory>
#include <optional>
#include <string>

class CToolsRollUpSubDialogFrame;
class CToolsRollupCtrl;
class CToolsGroupBox;

class CToolsRollUpSubDialog : public CFlatDialog, public CAccessibleChildWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CToolsRollUpSubDialog(UINT templateId, int identifier, CWnd* parent);
    ~CToolsRollUpSubDialog() override;

    // --- The slots the sub-dialogs fill, in this order.
    // The place on the page: -1 while stored as floating; else the stored order number, else
    // the creation index.
    virtual int GetOrderNumber();
    // The key name the settings are stored under; empty: nothing is stored.
    virtual std::string GetName() = 0;
    virtual bool IsDockable() { return true; }
    virtual bool IsCollapsible() { return true; }
    virtual bool FillsPageHeight() { return false; }
    virtual void Refresh() { UpdateFromView(); }
    // The panel's idle pass, for the cine sub-dialogs while shown.
    using CFlatDialog::OnIdleUpdate;
    virtual void OnIdleUpdate() {}
    // Sets the controls from the main frame's active view.
    virtual void UpdateFromView() = 0;
    // "collapsible", "dockable" and "docked" into the accessibility description.
    virtual bool WriteStateJson(Json::Value& state);
    virtual void OnBeforeCloseStudy(const std::optional<std::string>& studyUid) { (void)studyUid; }
    virtual void OnAfterCloseStudy(const std::optional<std::string>& studyUid) { (void)studyUid; }

    // --- The dialog.
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnApplicationLookChanged(UINT code) override;

    // --- Commands.
    // Sends the command to the main frame when its update handler leaves `control` enabled (or
    // without a control), gives the focus back to the active view, then refreshes.
    void ForwardCommand(UINT command, CWnd* control);
    // Runs the main frame's update handler for the command on `control`; false without a main
    // frame or handler.
    bool QueryMainFrameCommandUI(UINT command, CWnd* control);

    // --- Identity and placement.
    int GetIdentifier() const { return m_identifier; }
    UINT GetTemplateId() const { return static_cast<UINT>(m_templateId); }
    std::string GetIdentifierName() const;
    void SetCreationIndex(int index) { m_creationIndex = index; }
    int GetCreationIndex() const { return m_creationIndex; }
    void SetOrderNumber(int number) { m_orderNumber = number; }
    // Writes "OrderNumber", and "Position" with "DockState" 0 for a floating one, "DockState" 1
    // for a docked one (nothing under an empty key name).
    void SaveState();
    // The roll-up holding the sub-dialog while docked; null while floating or outside one.
    CToolsRollupCtrl* GetRollup() const;
    CToolsRollUpSubDialogFrame* GetFloatingFrame() const { return m_floatingFrame.get(); }
    bool IsFloating() const { return m_floatingFrame != nullptr; }

    // --- Floating and docking.
    void Undock(bool show);
    void DockIntoPage(CToolsRollUpSubDialogFrame* frame, bool atDropPosition);
    void RestoreFloating(bool floatIt);
    void BeginDrag(CPoint screenPoint);
    // True only when the drag ended by releasing the left button.
    bool TrackDrag(CWnd* captureOwner);
    void MoveDrag(CPoint screenPoint);
    void OnDragKey(UINT key, bool down);
    void EndDrag();
    void UpdateDragFeedback(bool remove);

    // --- Accessibility of the sub-dialog itself (child 0); child elements answer as windows do.
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;

    // Subscribes the two study-close handlers anew; the skinned dialog calls it at WM_INITDIALOG.
    void Subscribe() override;

    // The map the sub-dialog registered with while it is registered, else the empty root map.
    // The sub-dialogs' classes answer their own maps; this answer counts while the object is
    // being destroyed, when the window may still go (a floating frame, the window's own
    // destructor) and unregistering must remove the codes the derived class registered, which
    // its map alone names.
    const NotificationMap& GetNotificationMap() const override;

    // The frame hands its sub-dialog back before the window goes.
    std::unique_ptr<CToolsRollUpSubDialogFrame> TakeFloatingFrame();

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnShowWindow(BOOL show, UINT status);
    void OnSize(UINT type, int width, int height);

    // Registers for the codes of the sub-dialog's map while it is shown; unregistering removes
    // them again, also from the base's destructor.
    void RegisterForNotifications();
    void UnregisterFromNotifications();

    const int m_templateId;
    const int m_identifier;
    int m_creationIndex = -1;
    int m_orderNumber = -1;
    bool m_shown = false;
    // The map registered with; null while not registered.
    const NotificationMap* m_registeredMap = nullptr;
    int m_lastHeight = -1;
    std::unique_ptr<CToolsRollUpSubDialogFrame> m_floatingFrame;

    // The drag.
    CRect m_floatRect;
    CRect m_dockRect;
    bool m_overPage = false;
    bool m_ctrlHeld = false;
    CPoint m_lastCursor;
    std::unique_ptr<CWnd> m_feedbackWindow;
    CRect m_feedbackRect;
    CSize m_feedbackBorder;

    // The study-close subscriptions, made at WM_INITDIALOG and dropped by the destructor.
    using BeforeCloseStudyHandler = decltype(Global_C::BeforeCloseStudy)::handler_type;
    using AfterCloseStudyHandler = decltype(Global_C::AfterCloseStudy)::handler_type;
    BeforeCloseStudyHandler m_beforeCloseStudy;
    AfterCloseStudyHandler m_afterCloseStudy;

    // --- The floating frame and drag's own steps.
private:
    // The panel of the page the sub-dialog sits on, or of the page it left while it floats.
    class ToolsPanelHost* FindPanelHost() const;
    // The panel's visible page on the screen; empty without a panel or a visible page.
    CRect PageAreaScreenRect() const;
    // Where a dock at the stored place puts the sub-dialog on `page`.
    int StoredPlaceIndex(CToolsRollupCtrl& page);
    // Reorders within `page` to where the feedback shows the group.
    void ReorderAtDrop(CToolsRollupCtrl& page);

    // The panel owns its sub-dialogs and outlives them.
    class ToolsPanelHost* m_floatingHost = nullptr;
    // The window holding the capture for the drag; null outside a drag.
    HWND m_dragCaptureOwner = nullptr;
};
