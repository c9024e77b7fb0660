#pragma once
// A report list in which chosen columns hold a value picked from a fixed list of choices. The
// cell shows the current choice's text; in the selected row and in the row under the pointer a
// small drop-down button sits at the cell's edge, and a click on it in the focused row opens a
// choice popup menu under the cell. The owner answers the current value of a cell and hears of
// a new choice through the two callbacks.
#include "ui/controls/CListCtrlEx.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CButtonListCtrlEx : public CListCtrlEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Where the drop-down button sits in its cell.
    enum class ButtonAlignment : int { Left = 0, Right = 1, Centre = 2 };

    struct Choice {
        std::wstring text;
        int value = 0;
    };

    // The current choice value of a cell (row, column); -1 for none.
    using ValueCallback = std::function<int(int row, int column)>;
    // Called after a cell got a new choice (row, column, new value).
    using ChangeCallback = std::function<void(int row, int column, int value)>;

    // The width of the drawn button, whatever size a column was given.
    static constexpr int kButtonWidth = 17;
    // The button size a column gets when it is given 0 or less.
    static constexpr int kDefaultButtonSize = 17;

    CButtonListCtrlEx(ValueCallback value, ChangeCallback change);
    ~CButtonListCtrlEx() override;

    // Makes column `column` a button column holding `choices` and answers a width: the widest
    // choice text (0 for none), grown by the button size and 5 when the column is new. A second
    // call for the same index adds nothing and answers the text width alone.
    int AddButtonColumn(int column, ButtonAlignment alignment, int buttonSize, LPCWSTR headerText,
                        std::vector<Choice> choices);

    void DrawSubItem(HDC dc, int item, int column, const RECT& cell, NMLVCUSTOMDRAW& itemRecord,
                     LRESULT controlResult) override;

    // The button of a button column inside `cell` (the cell's height, the alignment's edge).
    static RECT ButtonRect(const RECT& cell, ButtonAlignment alignment);
    // The row whose button-column cell is under the pointer; -1 for none.
    int GetButtonHotRow() const { return m_buttonHotRow; }

    virtual BOOL DeleteAllItems();

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();

private:
    struct ButtonColumn {
        int column = 0;
        int buttonSize = kDefaultButtonSize;
        ButtonAlignment alignment = ButtonAlignment::Left;
        std::vector<Choice> choices;
    };

    const ButtonColumn* FindButtonColumn(int column) const;
    void ChooseInCell(int row, const ButtonColumn& column, const RECT& cell);

    int m_buttonHotRow = -1;
    std::vector<std::unique_ptr<ButtonColumn>> m_buttonColumns;
    ValueCallback m_valueCallback;
    ChangeCallback m_changeCallback;
};
