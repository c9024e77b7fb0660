#pragma once
// The "Edit" control: a line (or, with ES_MULTILINE, lines broken at "\r\n") of editable text
// with a selection, one level of undo, the text clipboard and the parent's colours.
#include "platform/controls/Control.h"
#include "platform/controls/EditMessages.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EditControl : public Control {
public:
    explicit EditControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    [[nodiscard]] const std::wstring& Content() const { return m_text; }
    [[nodiscard]] int SelectionStart() const { return std::min(m_anchor, m_caret); }
    [[nodiscard]] int SelectionEnd() const { return std::max(m_anchor, m_caret); }

protected:
    ControlAccessible* CreateAccessible() override;

private:
    // Why text goes in: typing and pasting are held to the limit, the program's replacement is not.
    enum class Origin { User, Program };

    [[nodiscard]] bool Multiline() const;
    [[nodiscard]] bool ReadOnly() const;
    [[nodiscard]] int Length() const { return static_cast<int>(m_text.size()); }
    [[nodiscard]] int LineCount() const;
    [[nodiscard]] int LineFromChar(int index) const;
    [[nodiscard]] int LineIndex(int line) const;
    [[nodiscard]] int LineLength(int index) const;
    [[nodiscard]] int LineHeight() const;
    [[nodiscard]] int VisibleLines() const;
    [[nodiscard]] int WordLeft(int index) const;
    [[nodiscard]] int WordRight(int index) const;
    // The text as it is shown: bullets in a password edit.
    [[nodiscard]] std::wstring Shown() const;
    [[nodiscard]] int TextWidth(int from, int to) const;
    [[nodiscard]] POINT PositionOf(int index) const;
    [[nodiscard]] int CharAt(POINT client) const;

    // Replaces the selection with `text`, notifying the parent; false when nothing changed.
    bool Replace(std::wstring_view text, Origin origin, bool canUndo);
    void Select(int anchor, int caret);
    void MoveCaret(int index, bool extend);
    void SetAll(std::wstring_view text);
    void Notify(UINT code) const;
    void Copy() const;
    void Paste();
    void Undo();
    void ScrollToCaret();
    // Breaks the text into the lines shown: at "\r\n", and in a multi-line edit without
    // ES_AUTOHSCROLL also after the last space that fits the width (inside a word that does not).
    void Layout();
    void SetTopLine(int line);
    void UpdateScrollBar();
    void OnVerticalScroll(WORD code);
    void PlaceCaret() const;

    void OnKeyDown(UINT key);
    void OnChar(wchar_t character, int repeat);
    void OnButtonDown(POINT client, bool doubleClick);
    void Paint(HDC dc) const;

    struct Line {
        int start;    // the index of its first character
        int length;   // without the line break
    };

    std::wstring m_text;
    std::vector<Line> m_lines{Line{0, 0}};
    int m_topLine = 0;         // the first line shown of a multi-line edit
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = 30000;
    int m_scroll = 0;          // pixels of a single line scrolled out at the left
    int m_leftMargin = 1;
    int m_rightMargin = 1;
    bool m_focused = false;
    bool m_wantsVertical = false;   // created with WS_VSCROLL: the bar comes and goes with the lines
    bool m_tracking = false;
    bool m_canUndo = false;
    std::wstring m_undoText;
    int m_undoAnchor = 0;
    int m_undoCaret = 0;
};

LRESULT EditWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
