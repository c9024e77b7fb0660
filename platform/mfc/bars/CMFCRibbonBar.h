#pragma once
// The base of the bars that host ribbon elements: it finds the element under the mouse,
// highlights it, sends its command on a click, shows its tip (tooltip text as label,
// description below) from the tooltip manager's ribbon kind, and lets the update pass of the
// idle loop enable and check the elements through their commands. Derived bars say which
// elements they show and where.
#include "platform/mfc/docking/CPane.h"

#include <functional>
#include <memory>
#include <vector>

class CDC;
class CMFCRibbonBaseElement;
class CMFCRibbonCategory;
class CMFCRibbonPanelMenuBar;
class CMFCRibbonRichEditCtrl;
class CToolTipCtrl;
class RibbonListPopup;
struct RibbonListRow;

class CMFCRibbonBar : public CPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CMFCRibbonBar();
    ~CMFCRibbonBar() override;

    // Creates the bar as a child of `parent`; a bar made without WS_VISIBLE stays a hidden
    // host of categories whose elements are shown elsewhere.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id);
    using CPane::Create;

    // A new category kept by the bar, with its images from the bitmap strips given (see
    // CMFCRibbonCategory).
    CMFCRibbonCategory* AddCategory(LPCWSTR name, UINT smallImagesId, UINT largeImagesId,
                                    CSize smallImageSize = CSize{16, 16}, CSize largeImageSize = CSize{32, 32});
    int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
    CMFCRibbonCategory* GetCategory(int index) const;
    // The element with `id` in the bar's categories; null when none has it.
    CMFCRibbonBaseElement* FindCategoryElementByID(UINT id) const;

    // The elements the bar shows now, outermost first (groups, not their buttons).
    virtual void GetVisibleElements(std::vector<CMFCRibbonBaseElement*>& elements);
    // The visible element at `point` (client coordinates); null when none.
    CMFCRibbonBaseElement* HitTest(CPoint point);
    CMFCRibbonBaseElement* GetHighlighted() const { return m_pHighlighted; }

    // A right click on the bar at the screen point (x, y), over `hit` (null: no element); a bar
    // shows its own menu here. TRUE when a menu was shown.
    virtual BOOL OnShowRibbonContextMenu(CWnd* window, int x, int y, CMFCRibbonBaseElement* hit);
    // A right click (or the context-menu key) in the edit window of one of the bar's edit boxes,
    // at the screen point: shows the menu that cuts, copies, pastes and selects all in it, each
    // greyed when it cannot act (nothing selected, read-only, no text to paste).
    virtual void OnEditContextMenu(CMFCRibbonRichEditCtrl* edit, CPoint point);

    // The bar's own menu (the context menu of the bar or of an edit) open now, or null.
    RibbonListPopup* GetBarMenu() const { return m_pBarMenu; }

    // Runs the update handlers of the visible elements' commands through `target`.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    // Notifications of the windows elements made on the bar go to those elements first.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // An element going away: the bar stops pointing at it.
    void ForgetElement(const CMFCRibbonBaseElement* element);

    // `copies` shows copies of elements that draw from this bar's categories; when this bar
    // goes first, it tells `copies` to let go of them (CMFCRibbonPanelMenuBar::ForgetBar).
    void AddCopiesOf(CMFCRibbonPanelMenuBar* copies);
    void RemoveCopiesOf(CMFCRibbonPanelMenuBar* copies);

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);

    // Draws the visible elements that have a place, in the interface's regular font.
    void DrawVisibleElements(CDC* dc);
    void SetHighlighted(CMFCRibbonBaseElement* element);
    // Shows `rows` as the bar's own menu at the screen point; `choose` hears the chosen row while
    // the bar still exists. FALSE when nothing was shown.
    BOOL ShowBarMenu(std::vector<RibbonListRow> rows, CPoint point, std::function<void(int row)> choose);
    void CloseBarMenu();
    void RedrawElement(const CMFCRibbonBaseElement* element);
    // The tip's one tool covers the bar; its texts follow the highlighted element.
    void MakeToolTip();
    void UpdateToolTipTexts();

    CMFCRibbonBaseElement* m_pHighlighted = nullptr;   // One of the bar's elements, or null.
    CMFCRibbonBaseElement* m_pPressed = nullptr;       // One of the bar's elements, or null.
    CToolTipCtrl* m_pToolTip = nullptr;                // Made by the tooltip manager.
    RibbonListPopup* m_pBarMenu = nullptr;             // Deletes itself; tells the bar.
    bool m_trackingLeave = false;
    std::vector<std::unique_ptr<CMFCRibbonCategory>> m_categories;
    std::vector<CMFCRibbonPanelMenuBar*> m_copies;   // Not owned; each tells the bar of its going.
};
