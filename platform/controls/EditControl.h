#pragma once
// The "Edit" control: a line (or, with ES_MULTILINE, lines broken at "\r\n") of editable text
// with a selection, one level of undo, the text clipboard and the parent's colours.
#include "platform/controls/Control.h"
#include "platform/controls/EditMessages.h"
#include "platform/gdi/TextMetric.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EditControl : public Control {
public:
    explicit EditControl(HWND window) : Control(window) {}

    // The timer that scrolls the view while the mouse selects beyond its edges.
    static constexpr UINT_PTR kDragScrollTimer = 1;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    const std::wstring& Content() const { return m_text; }
    int SelectionStart() const { return std::min(m_anchor, m_caret); }
    int SelectionEnd() const { return std::max(m_anchor, m_caret); }

protected:
    ControlAccessible* CreateAccessible() override;

    // What controls built on this engine see and may change: the layout's questions, the
    // notifications, the undo history and the colours the text is painted in.
    bool Multiline() const;
    bool ReadOnly() const;
    int Length() const { return static_cast<int>(m_text.size()); }
    int Limit() const { return m_limit; }
    int LineCount() const;
    int LineFromChar(int index) const;
    int LineHeight() const;
    POINT PositionOf(int index) const;
    int CharAt(POINT client) const;

    // The text with its selection, as undo keeps it.
    struct Snapshot {
        std::wstring text;
        int anchor = 0;
        int caret = 0;
    };
    Snapshot Current() const { return Snapshot{m_text, m_anchor, m_caret}; }
    // Shows `snapshot` as the text, notifying the parent as any change does.
    void Restore(const Snapshot& snapshot);

    // Sends a notification to the parent as WM_COMMAND.
    virtual void Notify(UINT code) const;
    // Keeps the text as it is before a change that can be undone: the edit keeps one level.
    virtual void RememberForUndo();
    // Ctrl+Z, EM_UNDO and WM_UNDO.
    virtual void Undo();
    virtual bool CanUndo() const { return m_canUndo; }
    // Fills the client area's background: in the brush the parent answers the colour message
    // with, which also sets the text's colours.
    virtual HBRUSH Background(HDC dc) const;
    // Sets the DC's text colours just before the text is drawn, after the edit's own choices.
    virtual void PrepareText(HDC) const {}

private:
    // Why text goes in: typing and pasting are held to the limit, the program's replacement is not.
    enum class Origin { User, Program };

    int LineIndex(int line) const;
    int LineLength(int index) const;
    TEXTMETRICW FontMetrics() const;
    int VisibleLines() const;
    int WordLeft(int index) const;
    int WordRight(int index) const;
    // The text as it is shown: bullets in a password edit.
    std::wstring Shown() const;
    int TextWidth(int from, int to) const;
    // The width of `text` as the edit would show it (bullets in a password edit).
    int ShownWidth(std::wstring_view text) const;
    // The room between the margins.
    int ViewWidth() const;
    int AverageCharWidth() const;
    // What a margin set from the font is: a third of its average character.
    int FontMargin() const;
    // The widest line and how far the view may scroll right to show its end.
    int WidestLine() const;
    int MaxScroll() const;
    // Lines wrap in a multi-line edit that neither scrolls sideways nor has a horizontal bar.
    bool Wraps() const;
    // How many characters of `insert` fit, replacing [start, end), in an edit that does not scroll:
    // as wide as a single line's view, or as many lines as a multi-line view shows.
    std::size_t FittingCharacters(std::wstring_view insert, int start, int end) const;
    // What the edit answers WM_GETDLGCODE about the message a dialog holds (may be null).
    LRESULT DialogCode(const MSG* message) const;

    // ES_NUMBER: the user may enter digits only; what else is typed or pasted is refused with a
    // beep (the program's own texts are not checked).
    bool NumbersOnly() const;
    static bool AllDigits(std::wstring_view text);
    // What a paste or a text put in keeps: all of it in a multi-line edit, else up to the first
    // line break.
    std::wstring_view SingleLinePart(std::wstring_view text) const;
    // Replaces the selection with `text`, notifying the parent; false when nothing changed.
    bool Replace(std::wstring_view text, Origin origin, bool canUndo);
    void Select(int anchor, int caret);
    void MoveCaret(int index, bool extend);
    void SetAll(std::wstring_view text);
    void Copy() const;
    void Paste();
    void ScrollToCaret();
    struct Line {
        int start;    // the index of its first character
        int length;   // without the line break
    };
    // The lines `text` is shown in: at "\r\n", and in a multi-line edit that wraps also after the
    // last space that fits the width (inside a word that does not).
    std::vector<Line> BreakLines(std::wstring_view text) const;
    // Breaks the text into the lines shown, keeping the first line shown in range.
    void Layout();
    void SetTopLine(int line);
    void SetScroll(int pixels);
    void ApplyFontMargins();
    void UpdateScrollBar();
    void OnVerticalScroll(WORD code, WORD position);
    void OnHorizontalScroll(WORD code, WORD position);
    // The position a thumb was dragged to: the message's word, which anyone may send; a word at
    // its largest may be cut short, and then the edit's own bar knows the whole position.
    int ThumbPosition(int bar, bool own, WORD position) const;
    void OnWheel(short delta);
    // Selection by the mouse held at `client`: the caret goes to the nearest character in view,
    // and beyond the view's edges the drag timer scrolls towards the pointer.
    void DragTo(POINT client);
    void OnDragTimer();
    void StopDrag();
    void PlaceCaret() const;

    void OnKeyDown(UINT key);
    void OnChar(wchar_t character, int repeat);
    void OnButtonDown(POINT client, bool doubleClick);
    void Paint(HDC dc) const;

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
    bool m_wantsHorizontal = false; // created with WS_HSCROLL (multi-line): likewise with the widest line
    bool m_leftFromFont = false;    // the margins follow the font (EC_USEFONTINFO)
    bool m_rightFromFont = false;
    bool m_tracking = false;
    bool m_dragScrolling = false;   // the drag timer runs
    POINT m_dragPoint{};            // where the mouse is while selecting
    int m_wheelRemainder = 0;       // wheel movement short of a notch
    bool m_canUndo = false;
    std::wstring m_undoText;
    int m_undoAnchor = 0;
    int m_undoCaret = 0;
};

LRESULT EditWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
