#include "ui/controls/CNumericEdit.h"

#include "platform/controls/EditMessages.h"
#include "platform/window/CaretFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

const CRuntimeClass CNumericEdit::kRuntimeClass = RuntimeClassFor<CNumericEdit, CEditEx>("CNumericEdit");

const MessageMap* CNumericEdit::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CHAR, &CNumericEdit::OnChar>(),
        WindowMessageEntry<WM_KEYDOWN, &CNumericEdit::OnKeyDown>(),
        WindowMessageEntry<WM_KILLFOCUS, &CNumericEdit::OnKillFocus>(),
    };
    static constexpr MessageMap map{&CEditEx::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The text buffer holds at most this many characters and the terminator.
constexpr int kTextBuffer = 256;

// Where a keystroke acts: the insertion point and the selection, as character indexes held to
// the text.
struct NumericEditCaret {
    std::size_t insertion = 0;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
};

NumericEditCaret ReadNumericEditCaret(HWND window, std::size_t length)
{
    NumericEditCaret caret;
    POINT at{};
    if (::GetCaretPos(&at)) {
        const auto index = static_cast<DWORD>(
            ::SendMessageW(window, EM_CHARFROMPOS, 0,
                           static_cast<LPARAM>(MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y)))));
        caret.insertion = LOWORD(index);
    }
    const auto selection = static_cast<DWORD>(::SendMessageW(window, EM_GETSEL, 0, 0));
    caret.selectionStart = LOWORD(selection);
    caret.selectionEnd = HIWORD(selection);
    caret.insertion = std::min(caret.insertion, length);
    caret.selectionStart = std::min(caret.selectionStart, length);
    caret.selectionEnd = std::clamp(caret.selectionEnd, caret.selectionStart, length);
    return caret;
}

}

CNumericEdit::CNumericEdit() = default;

CNumericEdit::~CNumericEdit() = default;

void CNumericEdit::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CNumericEdit::SetCheckWhileTyping(bool check)
{
    m_checkWhileTyping = check;
}

void CNumericEdit::SetDefaultValue(int value)
{
    m_defaultValue = value;
    SetValue(value);
}

void CNumericEdit::SetValue(int value)
{
    char text[kTextBuffer] = {};
    std::snprintf(text, sizeof text, "%d", value);
    if (m_hWnd != nullptr)
        ::SetWindowTextA(m_hWnd, text);
}

std::string CNumericEdit::GetText() const
{
    if (m_hWnd == nullptr)
        return {};
    char text[kTextBuffer] = {};
    const int length = ::GetWindowTextA(m_hWnd, text, kTextBuffer - 1);
    return std::string(text, static_cast<std::size_t>(std::clamp(length, 0, kTextBuffer - 2)));
}

int CNumericEdit::GetValue() const
{
    return ReadLeadingInteger(GetText());
}

int CNumericEdit::ReadLeadingInteger(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Read in a wider type and held at the 32-bit bounds: a long digit string must not overflow.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), kLimit);
    if (negative)
        return static_cast<int>(-magnitude);
    return static_cast<int>(std::min<std::int64_t>(magnitude, INT_MAX));
}

bool CNumericEdit::IsValidText(std::string_view text) const
{
    if (text.size() > 1) {
        if (text[0] == '0')
            return false;
        if (text[0] == '-' && (text[1] == '0' || text[1] == '-'))
            return false;
        if (text.find('-', 1) != std::string_view::npos)
            return false;
    }
    const int value = ReadLeadingInteger(text);
    return !m_checkWhileTyping || (value >= m_minimum && value <= m_maximum);
}

void CNumericEdit::OnChar(UINT character, UINT repeatCount, UINT)
{
    if (repeatCount == 0) {
        Default();
        return;
    }
    std::string candidate = GetText();
    NumericEditCaret caret = ReadNumericEditCaret(m_hWnd, candidate.size());
    for (UINT i = 0; i < repeatCount; ++i) {
        const bool hasSelection = caret.selectionStart != caret.selectionEnd;
        if ((character >= '0' && character <= '9') || character == '-') {
            const char typed = static_cast<char>(character);
            if (hasSelection) {
                candidate.replace(caret.selectionStart, caret.selectionEnd - caret.selectionStart, 1, typed);
                caret.insertion = caret.selectionStart + 1;
                caret.selectionEnd = caret.selectionStart;
            } else {
                candidate.insert(caret.insertion, 1, typed);
                ++caret.insertion;
            }
        } else if (character == VK_BACK) {
            // Nothing before the caret to take, even with characters selected after it.
            if (caret.insertion == 0 || candidate.empty())
                return;
            if (hasSelection) {
                candidate.erase(caret.selectionStart, caret.selectionEnd - caret.selectionStart);
                caret.insertion = caret.selectionStart;
                caret.selectionEnd = caret.selectionStart;
            } else {
                candidate.erase(caret.insertion - 1, 1);
                --caret.insertion;
            }
        } else {
            // Control characters too (the clipboard's keys): pasted text is repaired at focus loss.
            return;
        }
        if (!IsValidText(candidate))
            return;
    }
    Default();
}

void CNumericEdit::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == static_cast<UINT>(VK_DELETE)) {
        std::string candidate = GetText();
        const NumericEditCaret caret = ReadNumericEditCaret(m_hWnd, candidate.size());
        if (caret.selectionStart != caret.selectionEnd)
            candidate.erase(caret.selectionStart, caret.selectionEnd - caret.selectionStart);
        else if (caret.insertion < candidate.size())
            candidate.erase(caret.insertion, 1);
        if (!IsValidText(candidate))
            return;
    }
    Default();
}

void CNumericEdit::OnKillFocus(CWnd*)
{
    Default();
    const std::string text = GetText();
    if (text.empty()) {
        SetValue(m_defaultValue);
        return;
    }
    // While checking as typed the value is already in range.
    const int value = ReadLeadingInteger(text);
    if (!m_checkWhileTyping && (value < m_minimum || value > m_maximum))
        SetValue(m_defaultValue);
}
