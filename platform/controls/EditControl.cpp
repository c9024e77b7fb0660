/*
 * Implements the edit control over one string, in which "\r\n" separates lines, and m_lines, a
 * table of line ranges that Layout derives from it. Handle receives the messages and passes keys,
 * characters and mouse input to handlers that move the selection through Select or edit through
 * Replace; SetAll and Restore swap the whole text. The selection runs between m_anchor and
 * m_caret, in either order. After a change, layout comes before scrolling, drawing and caret
 * placement, since all of these turn character indices into positions through m_lines, m_topLine
 * and m_scroll.
 */
#include "platform/controls/EditControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditAccessible.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/CaretFunctions.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/media/MessageBeep.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <cwctype>

namespace platform {

namespace {

// What a password edit shows for each character.
constexpr wchar_t kPasswordBullet = L'\u25CF';
// The largest limit, what EM_LIMITTEXT 0 sets.
constexpr int kLargestLimit = 0x7FFFFFFE;

// Cuts `text` to `count` characters, or one fewer where that would part a line break.
void CutKeepingLineBreaks(std::wstring& text, std::size_t count)
{
    // Cutting "ab\r\ncd" to 3 would leave a lone '\r', so it is cut to 2.
    if (count > 0 && count < text.size() && text[count - 1] == L'\r' && text[count] == L'\n')
        --count;
    text.resize(count);
}

// Only blanks and line breaks separate words, so punctuation belongs to the word: "a,b" is one.
bool IsWordCharacter(wchar_t character)
{
    return character != L' ' && character != L'\t' && character != L'\r' && character != L'\n';
}

}

LRESULT EditWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<EditControl>(window, message, wParam, lParam);
}

ControlAccessible* EditControl::CreateAccessible()
{
    return new EditAccessible(Window());
}

bool EditControl::Multiline() const
{
    return (Style() & ES_MULTILINE) != 0;
}

bool EditControl::ReadOnly() const
{
    // The style bit is the only record of this state; EM_SETREADONLY changes it there, so there is
    // no copy to keep in step.
    return (Style() & ES_READONLY) != 0;
}

bool EditControl::NumbersOnly() const
{
    return (Style() & ES_NUMBER) != 0;
}

int EditControl::LineCount() const
{
    return static_cast<int>(m_lines.size());
}

int EditControl::LineFromChar(int index) const
{
    index = std::clamp(index, 0, Length());
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), index,
                                        [](int value, const Line& line) { return value < line.start; });
    return std::max(0, static_cast<int>(after - m_lines.begin()) - 1);
}

int EditControl::LineIndex(int line) const
{
    if (line < 0 || line >= LineCount())
        return -1;
    return m_lines[static_cast<std::size_t>(line)].start;
}

// Takes a character index, not a line number, and leaves the line break out of the length.
int EditControl::LineLength(int index) const
{
    return m_lines[static_cast<std::size_t>(LineFromChar(index))].length;
}

TEXTMETRICW EditControl::FontMetrics() const
{
    // Zeroed, so that a failed query gives heights and widths of 0, which the callers raise to 1.
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(Window());
    const HGDIOBJ previous = SelectFont(dc);
    GetTextMetricsW(dc, &metrics);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(Window(), dc);
    return metrics;
}

int EditControl::LineHeight() const
{
    // At least 1 because VisibleLines and CharAt divide by it.
    return std::max(1, static_cast<int>(FontMetrics().tmHeight));
}

int EditControl::AverageCharWidth() const
{
    return std::max(1, static_cast<int>(FontMetrics().tmAveCharWidth));
}

int EditControl::FontMargin() const
{
    return std::max(1, AverageCharWidth() / 3);
}

void EditControl::ApplyFontMargins()
{
    // Only a margin marked as following the font is recomputed; one set to a fixed width stays
    // when the font changes.
    if (m_leftFromFont)
        m_leftMargin = FontMargin();
    if (m_rightFromFont)
        m_rightMargin = FontMargin();
}

int EditControl::ViewWidth() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    // Margins wider than the control still leave a width of 1, so wrapping has a positive width to
    // work with.
    return std::max(1, static_cast<int>(client.right) - m_leftMargin - m_rightMargin);
}

bool EditControl::Wraps() const
{
    // Text that can be scrolled sideways is not wrapped, whether by ES_AUTOHSCROLL or by a
    // horizontal scroll bar.
    return Multiline() && (Style() & ES_AUTOHSCROLL) == 0 && !m_wantsHorizontal;
}

int EditControl::VisibleLines() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    // Counts whole lines only: a height of 50 with lines of 16 gives 3.
    return std::max(1, static_cast<int>(client.bottom) / LineHeight());
}

// Works on the text passed in rather than m_text, so that FittingCharacters can try out a text
// before it is stored. The result always has at least one line; empty text gives one of length 0.
std::vector<EditControl::Line> EditControl::BreakLines(std::wstring_view text) const
{
    std::vector<Line> lines;
    const bool wrap = Wraps();
    const int width = ViewWidth();
    const int length = static_cast<int>(text.size());
    const auto measure = [&](int from, int to) {
        return to <= from ? 0 : ShownWidth(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    };
    // Whether [from, to) is wider than the view, measuring growing prefixes so that a long
    // paragraph is not measured whole for every line it wraps into.
    const auto wider = [&](int from, int to) {
        for (int count = 64;; count *= 2) {
            const int prefixEnd = count >= to - from ? to : from + count;
            if (measure(from, prefixEnd) > width)
                return true;
            if (prefixEnd == to)
                return false;
        }
    };
    int start = 0;
    while (true) {
        // Only the pair "\r\n" ends a line, and only in a multi-line edit. A single-line one takes
        // its whole text as one line.
        const std::size_t found = Multiline() ? text.find(L"\r\n", static_cast<std::size_t>(start)) : std::wstring_view::npos;
        const int end = found == std::wstring_view::npos ? length : static_cast<int>(found);
        int lineStart = start;
        while (wrap && wider(lineStart, end)) {
            // The most characters that fit, at least one: found by doubling a step until it
            // overshoots and halving back, the width only growing with every character.
            int fit = lineStart + 1;
            int over = fit + 1;
            // If ten characters fit, the tries are 2, 4, 8 and 16. 16 is too wide, so the search
            // goes on between 8 and 15, testing 12, 10 and 11, and settles on 10.
            for (int step = 1; over <= end && measure(lineStart, over) <= width; step *= 2) {
                fit = over;
                over = std::min(end + 1, fit + step * 2);
            }
            // The largest count not yet known to be too wide; never past the end of the paragraph.
            int high = std::min(over, end + 1) - 1;
            while (fit < high) {
                // Rounded up, so that with `high` one above `fit` the test is on `high` and the
                // loop cannot stall.
                const int middle = fit + (high - fit + 1) / 2;
                if (measure(lineStart, middle) <= width)
                    fit = middle;
                else
                    high = middle - 1;
            }
            // Break after the last space that fits, the spaces staying on the line.
            int breakAt = fit;
            // With "hello world" and eight characters fitting, the break falls at 6: "hello " and
            // then "world". A word with no space before it is split at the last character that
            // fits.
            for (int at = fit; at > lineStart; --at) {
                if (text[static_cast<std::size_t>(at - 1)] == L' ') {
                    breakAt = at;
                    break;
                }
            }
            // Spaces beyond the width stay too, so that the next line does not begin with them.
            while (breakAt < end && text[static_cast<std::size_t>(breakAt)] == L' ')
                ++breakAt;
            lines.push_back(Line{lineStart, breakAt - lineStart});
            lineStart = breakAt;
        }
        lines.push_back(Line{lineStart, end - lineStart});
        if (found == std::wstring_view::npos)
            break;
        // Text ending in a line break still gets a last, empty line: "ab\r\n" gives the ranges (0,
        // 2) and (4, 0).
        start = end + 2;
    }
    return lines;
}

// Must run after any change to the text, font, margins or view width, and before a character index
// is turned into a position. The top line is set again because the number of lines may have
// changed.
void EditControl::Layout()
{
    m_lines = BreakLines(m_text);
    if (Multiline())
        SetTopLine(m_topLine);
}

int EditControl::WordLeft(int index) const
{
    // Blanks before the caret are crossed first, then the word: in "foo bar" index 7 goes to 4,
    // and 4 goes to 0.
    while (index > 0 && !IsWordCharacter(m_text[static_cast<std::size_t>(index - 1)]))
        --index;
    while (index > 0 && IsWordCharacter(m_text[static_cast<std::size_t>(index - 1)]))
        --index;
    return index;
}

int EditControl::WordRight(int index) const
{
    // The other way round from WordLeft, so that the caret lands on the start of the next word: in
    // "foo bar" 0 goes to 4.
    while (index < Length() && IsWordCharacter(m_text[static_cast<std::size_t>(index)]))
        ++index;
    while (index < Length() && !IsWordCharacter(m_text[static_cast<std::size_t>(index)]))
        ++index;
    return index;
}

std::wstring EditControl::Shown() const
{
    // One bullet for each character, so indices into m_text hold for the shown text as well.
    // Multi-line edits are not masked.
    if ((Style() & ES_PASSWORD) != 0 && !Multiline())
        return std::wstring(m_text.size(), kPasswordBullet);
    return m_text;
}

int EditControl::TextWidth(int from, int to) const
{
    if (to <= from)
        return 0;
    return ShownWidth(std::wstring_view(m_text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

int EditControl::ShownWidth(std::wstring_view text) const
{
    if (text.empty())
        return 0;
    // Masked by the same rule as Shown, so that measured positions match what Paint draws.
    const std::wstring shown = (Style() & ES_PASSWORD) != 0 && !Multiline() ? std::wstring(text.size(), kPasswordBullet)
                                                                            : std::wstring(text);
    const HDC dc = GetDC(Window());
    const HGDIOBJ previous = SelectFont(dc);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(Window(), dc);
    return size.cx;
}

// Answers how many leading characters of `insert` can replace [start, end).
std::size_t EditControl::FittingCharacters(std::wstring_view insert, int start, int end) const
{
    // Lines that scroll take everything; a single line is held to its width, lines to their
    // number in view.
    if (Multiline() ? (Style() & ES_AUTOVSCROLL) != 0 || m_wantsVertical : (Style() & ES_AUTOHSCROLL) != 0)
        return insert.size();
    const std::wstring_view text(m_text);
    // Builds the text as Replace would leave it, what follows the selection included, since that
    // moves along and takes room too.
    const auto fits = [&](std::size_t count) {
        std::wstring result(text.substr(0, static_cast<std::size_t>(start)));
        result += insert.substr(0, count);
        result += text.substr(static_cast<std::size_t>(end));
        if (!Multiline())
            return ShownWidth(result) <= ViewWidth();
        return static_cast<int>(BreakLines(result).size()) <= VisibleLines();
    };
    // The text only grows with every character: the most that fit, by halving.
    std::size_t low = 0;
    // A count of 0 is the fallback and is not tested. Rounding the middle up makes each step
    // shrink the range, down to low 0 and high 1.
    std::size_t high = insert.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The point is in client coordinates and lies outside the view, possibly at negative values, when
// its character is scrolled away.
POINT EditControl::PositionOf(int index) const
{
    index = std::clamp(index, 0, Length());
    const int line = LineFromChar(index);
    const int start = LineIndex(line);
    // A line narrower than the view sits where ES_RIGHT or ES_CENTER puts it.
    int shift = 0;
    if ((Style() & (ES_RIGHT | ES_CENTER)) != 0) {
        // With a view of 100 and a line of 60, ES_RIGHT shifts by 40 and ES_CENTER by 20. A line
        // wider than the view is not shifted, so scrolling reaches its start.
        const int room = ViewWidth() - TextWidth(start, start + LineLength(start));
        if (room > 0)
            shift = (Style() & ES_RIGHT) != 0 ? room : room / 2;
    }
    return POINT{m_leftMargin + shift + TextWidth(start, index) - m_scroll, (line - m_topLine) * LineHeight()};
}

int EditControl::CharAt(POINT client) const
{
    // Points above or below the text are held to the first or last line.
    const int line = std::clamp(m_topLine + client.y / LineHeight(), 0, LineCount() - 1);
    const int start = LineIndex(line);
    const int length = LineLength(start);
    // The nearest boundary between characters.
    for (int at = start; at < start + length; ++at) {
        const int left = PositionOf(at).x;
        const int right = PositionOf(at + 1).x;
        // The split is the middle of the character: one spanning 10 to 18 takes x up to 13 as
        // before it and x from 14 as after it.
        if (client.x < (left + right + 1) / 2)
            return at;
    }
    return start + length;
}

void EditControl::Notify(UINT code) const
{
    SendCommandToParent(Window(), code);
}

std::wstring_view EditControl::SingleLinePart(std::wstring_view text) const
{
    if (Multiline())
        return text;
    // A single line keeps what comes before the first line break.
    return text.substr(0, text.find_first_of(L"\r\n"));
}

bool EditControl::AllDigits(std::wstring_view text)
{
    // Only ASCII digits count, and an empty text passes.
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The shared path for typing, pasting and deleting: the selection gives way to `text`, and an
// empty text deletes. Text from the user is held to the limit and the view; text from a program is
// not. Answers whether the text was touched.
bool EditControl::Replace(std::wstring_view text, Origin origin, bool canUndo)
{
    std::wstring insert(SingleLinePart(text));
    const int start = SelectionStart();
    const int end = SelectionEnd();
    bool hitLimit = false;
    if (origin == Origin::User) {
        // Only what fits the limit and, where the view does not scroll, the view.
        const long long room = static_cast<long long>(m_limit) - (Length() - (end - start));
        // The selection is about to go, so its length counts as free: limit 10, length 9 and 3
        // selected leave room for 4. SetAll does not apply the limit, so the room can be negative.
        if (static_cast<long long>(insert.size()) > room) {
            CutKeepingLineBreaks(insert, static_cast<std::size_t>(std::max(0LL, room)));
            hitLimit = true;
        }
        const std::size_t fitting = FittingCharacters(insert, start, end);
        if (fitting < insert.size()) {
            CutKeepingLineBreaks(insert, fitting);
            hitLimit = true;
        }
    }
    // Nothing to insert and nothing to remove: undo state and change notifications are left alone,
    // but a user who ran into the limit is still reported.
    if (insert.empty() && start == end) {
        if (hitLimit)
            Notify(EN_MAXTEXT);
        return false;
    }
    // The snapshot has to be taken while the old text and selection are still in place.
    if (canUndo)
        RememberForUndo();
    m_text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), insert);
    Layout();
    m_anchor = m_caret = start + static_cast<int>(insert.size());
    // EN_UPDATE goes out before the new text is drawn, EN_CHANGE after.
    Notify(EN_UPDATE);
    ScrollToCaret();
    Redraw();
    PlaceCaret();
    Notify(EN_CHANGE);
    if (hitLimit)
        Notify(EN_MAXTEXT);
    return true;
}

void EditControl::SetAll(std::wstring_view text)
{
    m_text.assign(text);
    // Reset before Layout, because old offsets may lie past the end of the new text. The undo
    // snapshot belongs to the replaced text and is given up.
    m_anchor = m_caret = 0;
    m_scroll = 0;
    m_topLine = 0;
    m_canUndo = false;
    Layout();
    Notify(EN_UPDATE);
    Redraw();
    PlaceCaret();
    Notify(EN_CHANGE);
}

void EditControl::Select(int anchor, int caret)
{
    // Out-of-range ends are clamped, and the anchor may lie after the caret. The view follows the
    // caret, not the anchor.
    m_anchor = std::clamp(anchor, 0, Length());
    m_caret = std::clamp(caret, 0, Length());
    ScrollToCaret();
    Redraw();
    PlaceCaret();
}

void EditControl::MoveCaret(int index, bool extend)
{
    // Extending keeps the anchor and so grows or shrinks the selection; otherwise both ends meet
    // at `index`.
    Select(extend ? m_anchor : index, index);
}

void EditControl::ScrollToCaret()
{
    const int line = LineFromChar(m_caret);
    if (Multiline()) {
        if (line < m_topLine)
            SetTopLine(line);
        else if (line >= m_topLine + VisibleLines())
            SetTopLine(line - VisibleLines() + 1);
    }
    const int view = ViewWidth();
    const int x = TextWidth(LineIndex(line), m_caret);
    // Sideways it goes a third of a view further than needed, so that typing does not scroll at
    // every character. With a view of 90 and the caret at 100, the offset becomes 40 and the caret
    // shows at 60.
    if (x < m_scroll)
        m_scroll = std::max(0, x - view / 3);
    else if (x > m_scroll + view)
        m_scroll = x - view + view / 3;
    UpdateScrollBar();
}

void EditControl::PlaceCaret() const
{
    // The caret is shared by the windows of a thread, so without the focus this would move another
    // window's caret.
    if (!m_focused)
        return;
    const POINT at = PositionOf(m_caret);
    SetCaretPos(at.x, at.y);
}

void EditControl::Copy() const
{
    // A password does not reach the clipboard, and an empty selection leaves the clipboard's
    // contents as they were.
    if ((Style() & ES_PASSWORD) != 0 || SelectionStart() == SelectionEnd())
        return;
    PutClipboardText(Window(), std::wstring_view(m_text).substr(static_cast<std::size_t>(SelectionStart()),
                                                                 static_cast<std::size_t>(SelectionEnd() - SelectionStart())));
}

void EditControl::Paste()
{
    if (ReadOnly())
        return;
    const std::optional<std::wstring> text = TakeClipboardText(Window());
    if (!text)
        return;
    // Only the part that would be inserted is checked, so "12\r\nab" pastes 12 into a single line.
    // Text with another character in that part is refused whole, not filtered.
    if (NumbersOnly() && !AllDigits(SingleLinePart(*text))) {
        MessageBeep(MB_OK);
        return;
    }
    Replace(*text, Origin::User, true);
}

// There is one level of undo: each call overwrites the snapshot before it.
void EditControl::RememberForUndo()
{
    m_undoText = m_text;
    m_undoAnchor = m_anchor;
    m_undoCaret = m_caret;
    m_canUndo = true;
}

void EditControl::Undo()
{
    if (!m_canUndo || ReadOnly())
        return;
    // Undoing is itself undone by the next undo.
    const Snapshot previous{m_undoText, m_undoAnchor, m_undoCaret};
    RememberForUndo();
    Restore(previous);
}

void EditControl::Restore(const Snapshot& snapshot)
{
    m_text = snapshot.text;
    m_anchor = std::clamp(snapshot.anchor, 0, Length());
    m_caret = std::clamp(snapshot.caret, 0, Length());
    // Follows the same order as Replace, so the parent sees an undo as it sees any other edit.
    Layout();
    Notify(EN_UPDATE);
    ScrollToCaret();
    Redraw();
    PlaceCaret();
    Notify(EN_CHANGE);
}

void EditControl::OnKeyDown(UINT key)
{
    const bool shift = KeyHeld(VK_SHIFT);
    const bool control = KeyHeld(VK_CONTROL);
    switch (key) {
    case VK_LEFT:
        // A plain arrow key with a selection drops it and goes to its near edge instead of moving
        // by a character.
        if (!shift && SelectionStart() != SelectionEnd() && !control)
            MoveCaret(SelectionStart(), false);
        else
            MoveCaret(control ? WordLeft(m_caret) : std::max(0, m_caret - (m_caret >= 2 && m_text.compare(static_cast<std::size_t>(m_caret - 2), 2, L"\r\n") == 0 ? 2 : 1)), shift);
        break;
    // A line break is crossed as two characters, so that the caret does not stop inside it.
    // Comparing at the very end of the text is valid and finds no match.
    case VK_RIGHT:
        if (!shift && SelectionStart() != SelectionEnd() && !control)
            MoveCaret(SelectionEnd(), false);
        else
            MoveCaret(control ? WordRight(m_caret) : std::min(Length(), m_caret + (m_text.compare(static_cast<std::size_t>(m_caret), 2, L"\r\n") == 0 ? 2 : 1)), shift);
        break;
    case VK_UP:
    case VK_DOWN: {
        if (!Multiline())
            break;
        // The caret keeps its pixel column rather than its character count, which matters with
        // proportional fonts.
        const POINT at = PositionOf(m_caret);
        const int step = key == VK_UP ? -1 : 1;
        const int line = LineFromChar(m_caret) + step;
        if (line < 0 || line >= LineCount())
            break;
        MoveCaret(CharAt(POINT{at.x, (line - m_topLine) * LineHeight()}), shift);
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        if (Multiline()) {
            // The view scrolls first, so the caret's position is then relative to the new top
            // line. Clamping its row brings it to the nearest visible line if it was left behind.
            OnVerticalScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
            const POINT at = PositionOf(m_caret);
            MoveCaret(CharAt(POINT{at.x, std::clamp(static_cast<int>(at.y), 0, (VisibleLines() - 1) * LineHeight())}), shift);
        }
        break;
    case VK_HOME:
        MoveCaret(control ? 0 : LineIndex(LineFromChar(m_caret)), shift);
        break;
    case VK_END:
        MoveCaret(control ? Length() : LineIndex(LineFromChar(m_caret)) + LineLength(m_caret), shift);
        break;
    case VK_DELETE:
        if (ReadOnly())
            break;
        // Goes through WM_CUT to share its password and empty-selection checks.
        if (shift) {
            // Shift+Del cuts.
            Handle(WM_CUT, 0, 0);
            break;
        }
        // Without a selection, the character or line break after the caret is selected and then
        // removed like any other selection.
        if (SelectionStart() == SelectionEnd()) {
            const int width = m_text.compare(static_cast<std::size_t>(m_caret), 2, L"\r\n") == 0 ? 2 : 1;
            if (m_caret >= Length())
                break;
            m_anchor = m_caret + width;
        }
        Replace(L"", Origin::User, true);
        break;
    case VK_INSERT:
        if (control)
            Copy();
        else if (shift)
            Paste();
        break;
    default:
        break;
    }
}

void EditControl::OnChar(wchar_t character, int repeat)
{
    // These are what Ctrl with a letter produces. They come before the read-only test so that
    // selecting and copying still work there; paste, cut and undo test for it themselves.
    switch (character) {
    case 0x01:   // Ctrl+A
        Select(0, Length());
        return;
    case 0x03:   // Ctrl+C
        Copy();
        return;
    case 0x16:   // Ctrl+V
        Paste();
        return;
    case 0x18:   // Ctrl+X
        Handle(WM_CUT, 0, 0);
        return;
    case 0x1A:   // Ctrl+Z
        Undo();
        return;
    default:
        break;
    }
    if (ReadOnly())
        return;
    if (character == L'\b') {
        // Each repeat is its own edit: the first removes the selection if there is one, the
        // following ones a character or a line break before the caret.
        for (int i = 0; i < repeat; ++i) {
            if (SelectionStart() == SelectionEnd()) {
                if (m_caret == 0)
                    break;
                const int width = m_caret >= 2 && m_text.compare(static_cast<std::size_t>(m_caret - 2), 2, L"\r\n") == 0 ? 2 : 1;
                m_anchor = m_caret - width;
            }
            Replace(L"", Origin::User, true);
        }
        return;
    }
    // Repeats are gathered into one string, so a repeated key is one undo step and one round of
    // notifications.
    std::wstring typed;
    // Enter stores the pair that BreakLines looks for.
    if (character == L'\r') {
        if (!Multiline())
            return;
        for (int i = 0; i < repeat; ++i)
            typed += L"\r\n";
    } else if (character == L'\t') {
        if (!Multiline())
            return;
        typed.assign(static_cast<std::size_t>(repeat), character);
    } else if (character >= L' ') {
        if (NumbersOnly() && !AllDigits(std::wstring_view(&character, 1))) {
            MessageBeep(MB_OK);
            return;
        }
        typed.assign(static_cast<std::size_t>(repeat), character);
    } else {
        // Other control characters, such as Esc, are not text.
        return;
    }
    Replace(typed, Origin::User, true);
}

void EditControl::OnButtonDown(POINT client, bool doubleClick)
{
    // Focus comes first: WM_SETFOCUS creates the caret and sets m_focused, without which
    // PlaceCaret does nothing.
    if (GetFocus() != Window())
        SetFocus(Window());
    const int index = CharAt(client);
    // Grows both ways from the click to the word's edges, without the blank after it: in "foo bar"
    // index 5 selects 4 to 7. No drag starts.
    if (doubleClick) {
        int start = index;
        while (start > 0 && IsWordCharacter(m_text[static_cast<std::size_t>(start - 1)]))
            --start;
        int end = index;
        while (end < Length() && IsWordCharacter(m_text[static_cast<std::size_t>(end)]))
            ++end;
        Select(start, end);
        return;
    }
    MoveCaret(index, KeyHeld(VK_SHIFT));
    m_tracking = true;
    m_dragPoint = client;
    // With the capture, moves and the release arrive even when the pointer is outside the control.
    SetCapture(Window());
}

HBRUSH EditControl::Background(HDC dc) const
{
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    // Read-only and disabled edits ask for the colours of static text.
    return ControlColorBrush(Window(), dc, ReadOnly() || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
}

void EditControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    const HBRUSH background = Background(dc);
    // Fills the whole client area, because WM_ERASEBKGND is answered without painting anything.
    FillRect(dc, &client, background);
    // Set after Background, since a parent answering the colour message may set the text colour of
    // the same DC.
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ previous = SelectFont(dc);
    SetBkMode(dc, TRANSPARENT);
    PrepareText(dc);
    const std::wstring shown = Shown();
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int lines = LineCount();
    for (int line = 0; line < lines; ++line) {
        const int start = LineIndex(line);
        const int length = LineLength(start);
        const int y = (line - m_topLine) * metrics.tmHeight;
        TextOutW(dc, PositionOf(start).x, y, shown.c_str() + start, length);
        // The selected part of the line, in highlight colours while focused.
        const int from = std::max(start, SelectionStart());
        const int to = std::min(start + length, SelectionEnd());
        if (m_focused && from < to) {
            const int left = PositionOf(from).x;
            const int right = PositionOf(to).x;
            RECT band{left, y, right, y + metrics.tmHeight};
            FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
            const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            TextOutW(dc, left, y, shown.c_str() + from, to - from);
            SetBkColor(dc, oldBack);
            SetTextColor(dc, oldText);
        }
    }
    // Text scrolled past the view stops at the margins.
    const RECT margins[] = {{0, 0, m_leftMargin, client.bottom},
                            {client.right - m_rightMargin, 0, client.right, client.bottom}};
    for (const RECT& margin : margins) {
        if (margin.right > margin.left)
            FillRect(dc, &margin, background);
    }
    if (previous != nullptr)
        SelectObject(dc, previous);
}

LRESULT EditControl::DialogCode(const MSG* message) const
{
    const LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!Multiline())
        return code;
    // A multi-line edit keeps the keys a dialog would take, but for those it has no use for:
    // Enter unless it breaks lines here, Esc, and Tab when nothing can be typed (or with Ctrl),
    // so that the dialog's default button, Cancel and the next control stay within reach.
    if (message != nullptr && message->message == WM_KEYDOWN) {
        switch (message->wParam) {
        case VK_RETURN:
            if ((Style() & ES_WANTRETURN) == 0 || ReadOnly())
                return code;
            break;
        case VK_ESCAPE:
            return code;
        case VK_TAB:
            if (ReadOnly() || KeyHeld(VK_CONTROL))
                return code;
            break;
        default:
            break;
        }
    }
    return code | DLGC_WANTALLKEYS;
}

LRESULT EditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        const LRESULT result = Default(message, wParam, lParam);
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (create != nullptr && create->lpszName != nullptr)
            m_text = create->lpszName;
        const DWORD style = create != nullptr ? static_cast<DWORD>(create->style) : 0;
        // Taken from the style at creation; a single-line edit ignores both scroll bar styles.
        m_wantsVertical = (style & WS_VSCROLL) != 0 && (style & ES_MULTILINE) != 0;
        m_wantsHorizontal = (style & WS_HSCROLL) != 0 && (style & ES_MULTILINE) != 0;
        if (!Multiline()) {
            const std::size_t lineBreak = m_text.find_first_of(L"\r\n");
            if (lineBreak != std::wstring::npos)
                m_text.resize(lineBreak);
        }
        return result;
    }
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        SetAll(text != nullptr ? std::wstring_view(text) : std::wstring_view());
        return TRUE;
    }
    case WM_CREATE:
    case WM_SIZE:
        // The first layout happens at WM_CREATE; later a new width can change every wrapped line,
        // so the caret is brought back into view.
        Layout();
        ScrollToCaret();
        return Default(message, wParam, lParam);
    case WM_SETFONT: {
        // The font has to be stored first: margins are measured with it, and the layout then
        // depends on the margins.
        const LRESULT result = Default(message, wParam, lParam);
        ApplyFontMargins();
        Layout();
        if (m_focused) {
            // The caret is as tall as the new font's lines.
            CreateCaret(Window(), nullptr, 1, LineHeight());
            PlaceCaret();
            ShowCaret(Window());
        }
        return result;
    }
    case WM_VSCROLL:
        OnVerticalScroll(LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)));
        return 0;
    case WM_HSCROLL:
        OnHorizontalScroll(LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)));
        return 0;
    case WM_MOUSEWHEEL:
        if (!Multiline())
            return Default(message, wParam, lParam);
        OnWheel(static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wParam))));
        return 0;
    case WM_TIMER:
        if (wParam != kDragScrollTimer)
            return Default(message, wParam, lParam);
        OnDragTimer();
        return 0;
    case WM_GETTEXTLENGTH:
        return Length();
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        const int size = static_cast<int>(wParam);
        if (buffer == nullptr || size <= 0)
            return 0;
        // The size includes the terminator: "hello" with a size of 5 copies "hell" and answers 4.
        const int copied = std::min(size - 1, Length());
        std::copy_n(m_text.c_str(), copied, buffer);
        buffer[copied] = L'\0';
        return copied;
    }
    case EM_GETSEL: {
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelectionStart());
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelectionEnd());
        // The packed answer has 16 bits for each end and stops at 0xFFFF; the pointers receive the
        // full values.
        return MAKELONG(static_cast<WORD>(std::min(SelectionStart(), 0xFFFF)), static_cast<WORD>(std::min(SelectionEnd(), 0xFFFF)));
    }
    case EM_SETSEL: {
        int start = static_cast<int>(wParam);
        int end = static_cast<int>(lParam);
        if (start == -1) {
            // No selection: the caret stays where it is.
            Select(m_caret, m_caret);
            return 0;
        }
        // A negative end means the end of the text, so 0 and -1 select everything. After the swap
        // the caret sits at the higher end.
        if (end < 0)
            end = Length();
        if (start > end)
            std::swap(start, end);
        Select(start, end);
        return 0;
    }
    case EM_SCROLLCARET:
        ScrollToCaret();
        Redraw();
        PlaceCaret();
        return TRUE;
    case EM_REPLACESEL:
        if (lParam != 0)
            Replace(reinterpret_cast<LPCWSTR>(lParam), Origin::Program, wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        // Affects later input only; text already longer than the new limit is kept.
        m_limit = wParam == 0 || wParam > static_cast<WPARAM>(kLargestLimit) ? kLargestLimit : static_cast<int>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit;
    case EM_SETREADONLY: {
        const DWORD style = Style();
        SetWindowLongPtrW(Window(), GWL_STYLE, static_cast<LONG_PTR>(wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
        Redraw();
        return TRUE;
    }
    case EM_CANUNDO:
        return CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        if (!CanUndo())
            return FALSE;
        Undo();
        return TRUE;
    case EM_GETLINECOUNT:
        return LineCount();
    case EM_LINEFROMCHAR:
        // A negative index asks for the line where the selection starts; EM_LINEINDEX and
        // EM_LINELENGTH use the caret instead.
        return LineFromChar(static_cast<int>(wParam) < 0 ? SelectionStart() : static_cast<int>(wParam));
    case EM_LINEINDEX:
        return LineIndex(static_cast<int>(wParam) < 0 ? LineFromChar(m_caret) : static_cast<int>(wParam));
    case EM_LINELENGTH:
        if (static_cast<int>(wParam) > Length())
            return 0;
        return LineLength(static_cast<int>(wParam) < 0 ? m_caret : static_cast<int>(wParam));
    case EM_SETMARGINS: {
        // EC_USEFONTINFO alone sets both margins from the font; as one margin's word, that one.
        const WORD left = LOWORD(static_cast<DWORD_PTR>(lParam));
        const WORD right = HIWORD(static_cast<DWORD_PTR>(lParam));
        if (wParam == EC_USEFONTINFO) {
            m_leftFromFont = true;
            m_rightFromFont = true;
        } else {
            if ((wParam & EC_LEFTMARGIN) != 0) {
                // A word of EC_USEFONTINFO is stored as a width only for a moment: the flag set
                // here makes ApplyFontMargins overwrite it below, before Layout.
                m_leftFromFont = left == EC_USEFONTINFO;
                m_leftMargin = left;
            }
            if ((wParam & EC_RIGHTMARGIN) != 0) {
                m_rightFromFont = right == EC_USEFONTINFO;
                m_rightMargin = right;
            }
        }
        ApplyFontMargins();
        Layout();
        Redraw();
        PlaceCaret();
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELONG(static_cast<WORD>(m_leftMargin), static_cast<WORD>(m_rightMargin));
    case EM_POSFROMCHAR: {
        // The index just past the last character is valid and gives the place after it.
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) > Length())
            return -1;
        const POINT at = PositionOf(static_cast<int>(wParam));
        // The coordinates go through SHORT because they can be negative when the text is scrolled.
        return MAKELONG(static_cast<WORD>(static_cast<SHORT>(at.x)), static_cast<WORD>(static_cast<SHORT>(at.y)));
    }
    case EM_CHARFROMPOS: {
        const int index = CharAt(PointFromLParam(lParam));
        return MAKELONG(static_cast<WORD>(index), static_cast<WORD>(LineFromChar(index)));
    }
    case WM_CUT:
        // The password test matters here as well as in Copy: Copy would do nothing, and the text
        // would then be deleted without reaching the clipboard.
        if ((Style() & ES_PASSWORD) != 0 || ReadOnly() || SelectionStart() == SelectionEnd())
            return 0;
        Copy();
        Replace(L"", Origin::User, true);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        if (!ReadOnly() && SelectionStart() != SelectionEnd())
            Replace(L"", Origin::User, true);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        // The low word is the repeat count; a message sent with 0 there still types once.
        OnChar(static_cast<wchar_t>(wParam), std::max(1, static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lParam)))));
        return 0;
    case WM_SETFOCUS: {
        // Set before PlaceCaret, which ignores a control without the focus.
        m_focused = true;
        CreateCaret(Window(), nullptr, 1, LineHeight());
        PlaceCaret();
        ShowCaret(Window());
        Redraw();
        Notify(EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS:
        m_focused = false;
        StopDrag();
        DestroyCaret();
        Redraw();
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(PointFromLParam(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracking)
            DragTo(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        StopDrag();
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; the drag goes on if that is this control.
        if (m_tracking && reinterpret_cast<HWND>(lParam) != Window())
            StopDrag();
        return Default(message, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    default:
        return Default(message, wParam, lParam);
    }
}

}
