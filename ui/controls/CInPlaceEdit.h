#pragma once
// The editor a list opens over one cell: it shows the cell's text selected, widens to the right
// while the user types, and when it loses the focus writes its text into the cell and then tells
// the list's parent that label editing ended, the way the list view itself reports it. Esc ends
// it without writing or telling anything. Enter and Esc are its own: a dialog around the list
// never sees them as its default or cancel keys.
#include "ui/controls/CEditEx.h"

#include <string>

class CInPlaceEdit : public CEditEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The editor of cell (`item`, `column`) showing `text`. Made with new: the caller creates the
    // window as a child of the list, and the object deletes itself once its window is gone.
    CInPlaceEdit(int item, int column, std::wstring text);
    ~CInPlaceEdit() override;

    int GetItem() const { return m_item; }
    int GetColumn() const { return m_column; }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnKillFocus(HWND next);
    void PostNcDestroy() override;

private:
    // Widens the editor to hold its whole text and 5 pixels more, never past the list's client
    // area and never narrower than it is.
    void WidenToText();
    // Writes the text into the cell, then reports the end of the edit to the list's parent.
    void Commit(HWND list);

    int m_item;
    int m_column;
    std::wstring m_initialText;
    bool m_cancelled = false;
    bool m_ending = false; // set once the loss of the focus has begun to end the edit
};
