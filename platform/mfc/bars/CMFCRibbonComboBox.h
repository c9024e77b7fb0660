#pragma once
// A ribbon combo box: a label, then a box of the given width showing the selected item's text
// with a drop button at its right; with an edit field, the field covers the box up to the drop
// button and shows the selected item's text. Items carry a data word each. A click on the box
// (on the drop button when the combo has an edit field) drops the list of items down under it,
// the selected item highlighted; choosing an item there (OnSelectItem) selects it and sends the
// combo's command, whose handler reads the selection.
#include "platform/mfc/bars/CMFCRibbonEdit.h"

#include <string>
#include <vector>

class CMFCRibbonComboBox : public CMFCRibbonEdit {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonComboBox() = default;
    // `width` is the box's width in pixels (-1: kDefaultWidth times the interface scale);
    // `label` stands before the box.
    CMFCRibbonComboBox(UINT id, BOOL hasEditBox = TRUE, int width = -1, LPCWSTR label = nullptr, int image = -1);
    ~CMFCRibbonComboBox() override;

    static constexpr int kDefaultWidth = 108;

    // Appends an item; answers its index.
    int AddItem(LPCWSTR text, DWORD_PTR data = 0);
    void RemoveAllItems();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Of an item; empty or 0 for an index outside the items.
    std::wstring GetItem(int index) const;
    DWORD_PTR GetItemData(int index) const;
    // Selects item `index` (its text goes into the edit field, when the combo has one); an
    // index outside the items selects none and answers FALSE.
    BOOL SelectItem(int index);
    // Selects the first item with `data`, or with `text`; none when there is none (FALSE).
    BOOL SelectItem(DWORD_PTR data);
    BOOL SelectItem(LPCWSTR text);
    // The selected item; -1 when none is.
    int GetCurSel() const { return m_iSelIndex; }

    BOOL HasEditBox() const { return m_bHasEditBox; }

    // The user chose item `item` (from the drop-down list): it is selected and the combo's
    // command is sent. Programs override it to see the choice.
    virtual void OnSelectItem(int item);

    // Drops the list of items down under the box; FALSE when nothing was shown (no items, no
    // bar, disabled).
    BOOL DropDownMenu() override;
    void OnClick(CPoint point) override;
    // The drop button at the right of `box`.
    CRect GetDropButtonRect(const CRect& box) const;

    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    // A combo without an edit field makes no windows.
    void OnAfterChangeRect(CDC* dc) override;
    void OnDraw(CDC* dc) override;

protected:
    // The list's row is the item chosen.
    void OnChoosePopupRow(int row) override;
    // The edit field leaves the drop button uncovered.
    CRect GetEditWindowRect(const CRect& box) const override;
    // The width a combo is made with is its field's; the drop button comes beside it.
    int GetBoxExtraWidth() const override;
    // The box as the bar draws it (measured in the bar's font).
    CRect GetBoxRectOnBar() const;

    struct Item {
        std::wstring text;
        DWORD_PTR data = 0;
    };
    std::vector<Item> m_items;
    int m_iSelIndex = -1;
    BOOL m_bHasEditBox = TRUE;
};
