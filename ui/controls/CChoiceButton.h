#pragma once
// A push button that works like a drop-down list: it holds items, shows the selected item's text
// beside a down arrow and opens a popup of all items when pressed. Its interface follows the
// combo box, and it reports to its parent like one (CBN_DROPDOWN before the popup opens,
// CBN_SELCHANGE after the user changed the selection, never BN_CLICKED), so that dialogs treat
// it as a drop-down list. Accessibility clients see its items as child elements 1 to the count.
#include "app/automation/CAccessibleWnd.h"
#include "ui/controls/CButtonEx.h"

#include <memory>
#include <string>
#include <vector>

class CChoicePopupMenu;
class CStaticToolTipCtrl;

// One choice of a choice button.
struct ChoiceItem {
    std::wstring text;
    std::wstring tooltip;
    BYTE hasColor = 0; // coloured choice buttons show `color` for the item
    COLORREF color = 0;
    DWORD_PTR data = 0;
};

class CChoiceButton : public CAccessibleWnd<CButtonEx> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The tool of the tip that shows the whole selected text where the face cuts it.
    static constexpr UINT_PTR kFitToolTipId = 0x38D645E7;

    CChoiceButton();
    ~CChoiceButton() override;

    // --- Items (zero-based; an index outside the items is answered as each says) ----------------

    // Appends through the virtual AddString with data 0; the new index. A derived class that
    // overrides the two-argument form brings this one back with a using-declaration.
    int AddString(const std::wstring& text) { return AddString(text, 0); }
    // Inserts through the virtual InsertString with data 0; a negative index or one at or past
    // the end appends. The index used.
    int InsertString(int index, const std::wstring& text) { return InsertString(index, text, 0); }
    // Appends an item with its has-colour flag set; the new index.
    int AddColoredString(const std::wstring& text, COLORREF color, DWORD_PTR data);
    // False outside the items. A selected item is unselected first; the selection index is not
    // moved when an earlier item goes.
    bool DeleteString(int index);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_selection; }
    DWORD_PTR GetItemData(int index) const;
    bool SetItemData(int index, DWORD_PTR data);
    std::wstring GetLBText(int index) const;
    // A selected item's new text shows at once.
    bool SetItemText(int index, const std::wstring& text);
    // The first call makes the selected item's tooltip text the button's tip from then on.
    void SetItemTooltip(int index, const std::wstring& text);
    // The first item after `start` (-1: all) whose text is `text`, case-sensitive, not wrapping.
    int FindStringExact(int start, const std::wstring& text) const;
    int SelectString(int start, const std::wstring& text);
    // Selects the first item whose data is `data`, or nothing when none has it.
    void SelectItemData(DWORD_PTR data);
    // The item at `index`; null outside the items.
    const ChoiceItem* GetItem(int index) const;

    // The face text while nothing is selected.
    void SetCaption(const std::wstring& text);
    const std::wstring& GetCaption() const { return m_caption; }
    // The tip over the face with the whole selected text where the face cuts it.
    void SetFitTooltip(bool on);
    // The button's tip shows the window text whenever the face cuts it; switches the fit tip off.
    void SetTextTooltip(bool on);
    bool GetFitTooltip() const { return m_fitTooltipMode; }
    bool GetTextTooltip() const { return m_textTooltipMode; }
    // The fit tip while it exists.
    CStaticToolTipCtrl* GetFitTooltipCtrl() const { return m_fitTooltip.get(); }

    // --- Slots of its own, after those of CButtonEx, in this order --------------------------------

    // Selects `index` (-1, or one outside the items, selects nothing) without notifying; returns
    // the selection.
    virtual int SetCurSel(int index);
    virtual void ResetContent();
    virtual int AddItem(const std::wstring& text, DWORD_PTR data);
    virtual int AddString(const std::wstring& text, DWORD_PTR data);
    virtual int InsertItem(int index, const std::wstring& text, DWORD_PTR data);
    virtual int InsertString(int index, const std::wstring& text, DWORD_PTR data);
    // The rectangle of the face text: the client rectangle inside the edge and focus border,
    // left of the arrow glyph.
    virtual CRect GetTextRect(CDC& dc, const DRAWITEMSTRUCT& item);

    // --- Slots of CButtonEx -------------------------------------------------------------------------

    void NotifyClicked() override;
    // Opens the popup and applies the user's choice.
    void NotifyDropDown() override;
    void DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    void DrawPushImage(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    void DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    DWORD GetButtonFlags() override;

    // --- Accessibility: child 0 the button, 1 to the count the items --------------------------------

    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;

    BOOL PreCreateWindow(CREATESTRUCTW& create) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The start of every opening: the fit tip goes and the parent hears CBN_DROPDOWN. False when
    // there is nothing to show (no items).
    bool BeginDropDown();
    // Shows `menu`, filled by the caller, below the button with the selection as preset, and
    // selects and reports what the user chose.
    void ShowChoicePopup(CChoicePopupMenu& menu);
    // Tells the parent `code` by WM_COMMAND.
    void NotifyParent(WORD code);
    // The fit tip after a selection, a mouse move or the popup: gone, or showing the whole text.
    void UpdateFitTooltip();
    void DestroyFitTooltip();
    // The selection as the user changed it: stored, repainted and reported.
    void SelectByUser(int index);

    std::vector<ChoiceItem> m_items;
    int m_selection = -1;
    bool m_itemTooltips = false;
    std::wstring m_caption;
    std::unique_ptr<CStaticToolTipCtrl> m_fitTooltip;
    bool m_fitTooltipMode = false;
    bool m_textTooltipMode = false;

private:
    class ItemElement;
    // The styles the button always has, and those it never has.
    static DWORD ForcedStyle(DWORD style);
    void OnKeyDown(WPARAM key);
    void OnSetTextTooltip();
    // The rectangle the face text is drawn in.
    CRect FaceTextRect();
    bool HasFocus() const;

    std::vector<std::unique_ptr<ItemElement>> m_elements; // made as clients ask for them
};
