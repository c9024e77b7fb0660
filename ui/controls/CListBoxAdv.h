#pragma once
// The page list of the options dialog: an owner-drawn list box of plain text rows with a hot row
// and a selected row in fixed highlight colours, separator rows drawn as an etched line, and no
// border. A separator row is a row with empty text and item data 0.
#include "platform/mfc/core/CSize.h"
#include "ui/controls/CListBoxEx.h"

class CListBoxAdv : public CListBoxEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    enum class Margin { Without, With };

    // The fixed row colours.
    static constexpr COLORREF kSelectedHotColor = RGB(97, 169, 226);
    static constexpr COLORREF kSelectedColor = RGB(145, 193, 231);
    static constexpr COLORREF kHotColor = RGB(218, 218, 218);
    static constexpr int kSeparatorHeight = 6;

    CListBoxAdv();
    ~CListBoxAdv() override;

    // Creates the box as an owner-drawn, variable-height, single-selection list with only a
    // vertical bar, whatever selection, multi-column or horizontal-bar bits `style` holds, and
    // takes the border off its wrapper.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int SetCurSel(int index);
    // The widest text row plus 20 (and 6 more with the margin) by the height of all rows.
    CSize GetIdealSize(Margin margin);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

    int GetHotRow() const { return m_hotRow; }
    bool IsSeparator(int index) const;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnSelectionChange();
    BOOL OnEraseBkgnd(HDC dc);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

private:
    void RedrawSelection();
    void RedrawRow(int index, bool erase);

    int m_hotRow = -1;
    // The selection that was last drawn as selected.
    int m_drawnSelection = -1;
    bool m_tracking = false;
};
