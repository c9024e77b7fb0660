#include "platform/controls/RichEditControl.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace platform {

namespace {

// The limit a new field has, and what a limit of 0 sets.
constexpr int kRichDefaultLimit = 32767;
constexpr int kRichZeroLimit = 65536;
// Character sizes are held between 1 and 1638 points, in twips.
constexpr LONG kSmallestTwips = 20;
constexpr LONG kLargestTwips = 1638 * 20;
constexpr LONG kStreamChunk = 4096;
constexpr DWORD kFormatMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_UNDERLINE;
constexpr DWORD kFormat2Mask = kFormatMask | CFM_WEIGHT | CFM_BACKCOLOR | CFM_UNDERLINETYPE;

// The character format of a record of `size` bytes: the short form, the long form or neither.
bool IsFormatSize(UINT size)
{
    return size == sizeof(CHARFORMATW) || size == sizeof(CHARFORMAT2W);
}

void SetEffect(DWORD& effects, DWORD effect, bool on)
{
    effects = on ? effects | effect : effects & ~effect;
}

// UTF-16 little-endian bytes as text: an odd last byte is dropped, and a surrogate that is not
// half of a pair becomes U+FFFD.
std::wstring TextFromUtf16(const std::vector<BYTE>& bytes)
{
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    };
    std::wstring text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t first = unit(i);
        if (first >= 0xD800 && first <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            text.push_back(static_cast<wchar_t>(0x10000 + ((first - 0xD800) << 10) + (unit(i + 1) - 0xDC00)));
            ++i;
        } else if (first >= 0xD800 && first <= 0xDFFF) {
            text.push_back(L'\uFFFD');
        } else {
            text.push_back(static_cast<wchar_t>(first));
        }
    }
    return text;
}

void AppendUtf16Unit(std::vector<BYTE>& bytes, char32_t unit)
{
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>((unit >> 8) & 0xFF));
}

// How many bytes each character takes in UTF-16, for counting what a stream took.
std::size_t Utf16Bytes(wchar_t character)
{
    return static_cast<char32_t>(character) > 0xFFFF ? 4 : 2;
}

std::vector<BYTE> Utf16FromText(std::wstring_view text)
{
    std::vector<BYTE> bytes;
    bytes.reserve(text.size() * 2);
    for (const wchar_t character : text) {
        const auto code = static_cast<char32_t>(character);
        if (code > 0xFFFF) {
            AppendUtf16Unit(bytes, 0xD800 + ((code - 0x10000) >> 10));
            AppendUtf16Unit(bytes, 0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            AppendUtf16Unit(bytes, code);
        }
    }
    return bytes;
}

bool IsPlainUnicodeStream(WPARAM format)
{
    return (format & SF_TEXT) != 0 && (format & SF_UNICODE) != 0 && (format & SF_RTF) == 0;
}

}

LRESULT RichEditWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<RichEditControl>(window, message, wParam, lParam);
}

void RichEditControl::Notify(UINT code) const
{
    if (code == EN_CHANGE)
        RequestResize(false);
    if ((code == EN_CHANGE && (m_eventMask & ENM_CHANGE) == 0) || (code == EN_UPDATE && (m_eventMask & ENM_UPDATE) == 0))
        return;
    EditControl::Notify(code);
}

void RichEditControl::RememberForUndo()
{
    if (m_undoLimit == 0)
        return;
    m_redo.clear();
    // A run of typing at one place is undone as a whole.
    if (m_typing && m_typingGroup && !m_undo.empty() && SelectionStart() == SelectionEnd() && SelectionEnd() == m_groupCaret)
        return;
    m_undo.push_back(Current());
    m_typingGroup = m_typing;
    TrimUndo();
}

void RichEditControl::TrimUndo()
{
    while (static_cast<int>(m_undo.size()) > m_undoLimit)
        m_undo.pop_front();
    while (static_cast<int>(m_redo.size()) > m_undoLimit)
        m_redo.pop_front();
}

void RichEditControl::Undo()
{
    if (m_undo.empty() || ReadOnly())
        return;
    m_redo.push_back(Current());
    const Snapshot previous = std::move(m_undo.back());
    m_undo.pop_back();
    m_typingGroup = false;
    Restore(previous);
}

void RichEditControl::Redo()
{
    if (m_redo.empty() || ReadOnly())
        return;
    m_undo.push_back(Current());
    const Snapshot next = std::move(m_redo.back());
    m_redo.pop_back();
    m_typingGroup = false;
    Restore(next);
}

HBRUSH RichEditControl::Background(HDC) const
{
    return GetSysColorBrush(COLOR_WINDOW);
}

void RichEditControl::PrepareText(HDC dc) const
{
    if (IsWindowEnabled(Window()) != FALSE)
        SetTextColor(dc, (m_format.dwEffects & CFE_AUTOCOLOR) != 0 ? GetSysColor(COLOR_WINDOWTEXT) : m_format.crTextColor);
    if ((m_format.dwEffects & CFE_AUTOBACKCOLOR) == 0) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, m_format.crBackColor);
    }
}

bool RichEditControl::Filtered(UINT& message, WPARAM& wParam, LPARAM& lParam)
{
    DWORD wanted = 0;
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        wanted = ENM_KEYEVENTS;
    else if (message == WM_MOUSEWHEEL)
        wanted = ENM_SCROLLEVENTS;
    else if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        wanted = ENM_MOUSEEVENTS;
    if (wanted == 0 || (m_eventMask & wanted) == 0)
        return false;
    MSGFILTER filter{};
    filter.nmhdr.code = EN_MSGFILTER;
    filter.msg = message;
    filter.wParam = wParam;
    filter.lParam = lParam;
    if (SendNotifyToParent(Window(), filter.nmhdr) != 0)
        return true;
    message = filter.msg;
    wParam = filter.wParam;
    lParam = filter.lParam;
    return false;
}

LRESULT RichEditControl::SetCharFormat(const CHARFORMATW* format)
{
    if (format == nullptr || !IsFormatSize(format->cbSize))
        return 0;
    const bool extended = format->cbSize == sizeof(CHARFORMAT2W);
    const auto* format2 = extended ? static_cast<const CHARFORMAT2W*>(format) : nullptr;
    const DWORD mask = format->dwMask;
    CHARFORMAT2W& own = m_format;
    if ((mask & CFM_SIZE) != 0)
        own.yHeight = std::clamp(format->yHeight, kSmallestTwips, kLargestTwips);
    if ((mask & CFM_COLOR) != 0) {
        SetEffect(own.dwEffects, CFE_AUTOCOLOR, (format->dwEffects & CFE_AUTOCOLOR) != 0);
        own.crTextColor = format->crTextColor;
    }
    if ((mask & CFM_FACE) != 0) {
        // A name without its terminator is cut to what fits with one.
        const std::size_t length = std::min<std::size_t>(wcsnlen(format->szFaceName, LF_FACESIZE), LF_FACESIZE - 1);
        std::fill(std::begin(own.szFaceName), std::end(own.szFaceName), L'\0');
        std::copy_n(format->szFaceName, length, own.szFaceName);
    }
    if ((mask & CFM_CHARSET) != 0)
        own.bCharSet = format->bCharSet;
    if ((mask & CFM_BOLD) != 0) {
        const bool bold = (format->dwEffects & CFE_BOLD) != 0;
        SetEffect(own.dwEffects, CFE_BOLD, bold);
        own.wWeight = static_cast<WORD>(bold ? FW_BOLD : FW_NORMAL);
    }
    if ((mask & CFM_UNDERLINE) != 0) {
        const bool underline = (format->dwEffects & CFE_UNDERLINE) != 0;
        SetEffect(own.dwEffects, CFE_UNDERLINE, underline);
        own.bUnderlineType = underline ? CFU_UNDERLINE : CFU_UNDERLINENONE;
    }
    if (format2 != nullptr) {
        if ((mask & CFM_WEIGHT) != 0) {
            own.wWeight = static_cast<WORD>(std::clamp<int>(format2->wWeight, 1, 1000));
            SetEffect(own.dwEffects, CFE_BOLD, own.wWeight >= FW_BOLD);
        }
        if ((mask & CFM_BACKCOLOR) != 0) {
            SetEffect(own.dwEffects, CFE_AUTOBACKCOLOR, (format2->dwEffects & CFE_AUTOBACKCOLOR) != 0);
            own.crBackColor = format2->crBackColor;
        }
        if ((mask & CFM_UNDERLINETYPE) != 0) {
            // Every kind of line is drawn as the single one.
            const bool underline = format2->bUnderlineType != CFU_UNDERLINENONE;
            own.bUnderlineType = underline ? CFU_UNDERLINE : CFU_UNDERLINENONE;
            SetEffect(own.dwEffects, CFE_UNDERLINE, underline);
        }
    }
    if ((mask & (CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_UNDERLINE | CFM_WEIGHT | CFM_UNDERLINETYPE)) != 0)
        ApplyFormatFont();
    else
        InvalidateRect(Window(), nullptr, TRUE);
    return TRUE;
}

LRESULT RichEditControl::GetCharFormat(CHARFORMATW* format) const
{
    if (format == nullptr || !IsFormatSize(format->cbSize))
        return 0;
    const UINT size = format->cbSize;
    if (size == sizeof(CHARFORMAT2W)) {
        *static_cast<CHARFORMAT2W*>(format) = m_format;
        format->dwMask = kFormat2Mask;
    } else {
        *format = static_cast<const CHARFORMATW&>(m_format);
        format->dwMask = kFormatMask;
    }
    format->cbSize = size;
    return format->dwMask;
}

void RichEditControl::ApplyFormatFont()
{
    LOGFONTW description{};
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = std::max(1, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    description.lfHeight = -static_cast<LONG>((static_cast<long long>(m_format.yHeight) * pixelsPerInch + 720) / 1440);
    description.lfWeight = m_format.wWeight;
    description.lfUnderline = m_format.bUnderlineType != CFU_UNDERLINENONE ? 1 : 0;
    description.lfCharSet = m_format.bCharSet;
    for (int i = 0; i < LF_FACESIZE - 1 && m_format.szFaceName[i] != L'\0'; ++i)
        description.lfFaceName[i] = static_cast<char16_t>(m_format.szFaceName[i]);
    const HFONT font = CreateFontIndirectW(&description);
    if (font == nullptr)
        return;
    EditControl::Handle(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    m_formatFont.Reset(font);
    RequestResize(false);
}

LRESULT RichEditControl::StreamIn(WPARAM format, EDITSTREAM* stream)
{
    if (stream == nullptr || stream->pfnCallback == nullptr || !IsPlainUnicodeStream(format))
        return 0;
    stream->dwError = 0;
    std::vector<BYTE> bytes;
    std::vector<BYTE> chunk(static_cast<std::size_t>(kStreamChunk));
    while (true) {
        LONG done = 0;
        const DWORD result = stream->pfnCallback(stream->dwCookie, chunk.data(), kStreamChunk, &done);
        if (result != 0) {
            stream->dwError = result;
            break;
        }
        if (done <= 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + std::min(done, kStreamChunk));
    }
    std::wstring text = TextFromUtf16(bytes);
    const bool selection = (format & SFF_SELECTION) != 0;
    const long long room = static_cast<long long>(Limit()) - (selection ? Length() - (SelectionEnd() - SelectionStart()) : 0);
    std::size_t keep = static_cast<std::size_t>(std::clamp<long long>(room, 0, static_cast<long long>(text.size())));
    // A line break is kept whole or not at all.
    if (keep > 0 && keep < text.size() && text[keep - 1] == L'\r' && text[keep] == L'\n')
        --keep;
    text.resize(keep);
    if (selection)
        EditControl::Handle(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    else
        Handle(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return static_cast<LRESULT>(text.size());
}

LRESULT RichEditControl::StreamOut(WPARAM format, EDITSTREAM* stream)
{
    if (stream == nullptr || stream->pfnCallback == nullptr || !IsPlainUnicodeStream(format))
        return 0;
    stream->dwError = 0;
    const std::wstring& content = Content();
    const std::wstring_view part = (format & SFF_SELECTION) != 0
        ? std::wstring_view(content).substr(static_cast<std::size_t>(SelectionStart()),
                                            static_cast<std::size_t>(SelectionEnd() - SelectionStart()))
        : std::wstring_view(content);
    std::vector<BYTE> bytes = Utf16FromText(part);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const LONG offered = static_cast<LONG>(std::min<std::size_t>(bytes.size() - sent, static_cast<std::size_t>(kStreamChunk)));
        LONG done = 0;
        const DWORD result = stream->pfnCallback(stream->dwCookie, bytes.data() + sent, offered, &done);
        if (result != 0) {
            stream->dwError = result;
            break;
        }
        if (done <= 0)
            break;
        sent += static_cast<std::size_t>(std::min(done, offered));
    }
    // The characters whose every byte went out.
    std::size_t characters = 0;
    for (std::size_t used = 0; characters < part.size(); ++characters) {
        used += Utf16Bytes(part[characters]);
        if (used > sent)
            break;
    }
    return static_cast<LRESULT>(characters);
}

RECT RichEditControl::FormattingRect() const
{
    if (m_rect)
        return *m_rect;
    RECT client{};
    GetClientRect(Window(), &client);
    const auto margins = static_cast<DWORD>(const_cast<RichEditControl*>(this)->EditControl::Handle(EM_GETMARGINS, 0, 0));
    return RECT{static_cast<LONG>(LOWORD(margins)), 0, client.right - static_cast<LONG>(HIWORD(margins)), client.bottom};
}

void RichEditControl::RequestResize(bool always) const
{
    const int height = LineCount() * LineHeight();
    if (!always && height == m_requestedHeight)
        return;
    m_requestedHeight = height;
    if ((m_eventMask & ENM_REQUESTRESIZE) == 0)
        return;
    RECT client{};
    GetClientRect(Window(), &client);
    REQRESIZE request{};
    request.nmhdr.code = EN_REQUESTRESIZE;
    request.rc = RECT{0, 0, client.right, height};
    SendNotifyToParent(Window(), request.nmhdr);
}

LRESULT RichEditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Filtered(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        m_format.cbSize = sizeof(CHARFORMAT2W);
        m_format.dwMask = kFormat2Mask;
        m_format.dwEffects = CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
        m_format.yHeight = 200;
        m_format.bCharSet = DEFAULT_CHARSET;
        m_format.wWeight = static_cast<WORD>(FW_NORMAL);
        const LRESULT result = EditControl::Handle(message, wParam, lParam);
        EditControl::Handle(EM_LIMITTEXT, kRichDefaultLimit, 0);
        return result;
    }
    case WM_CREATE: {
        const LRESULT result = EditControl::Handle(message, wParam, lParam);
        m_requestedHeight = LineCount() * LineHeight();
        return result;
    }
    case WM_SIZE: {
        const LRESULT result = EditControl::Handle(message, wParam, lParam);
        RequestResize(false);
        return result;
    }
    case WM_MOUSEWHEEL:
        // Ctrl with the wheel would zoom, which a plain-text field does not.
        if ((LOWORD(static_cast<DWORD_PTR>(wParam)) & MK_CONTROL) != 0)
            return 0;
        return EditControl::Handle(message, wParam, lParam);
    case WM_CHAR: {
        if (static_cast<wchar_t>(wParam) == 0x19) {   // Ctrl+Y
            Redo();
            return 0;
        }
        m_typing = static_cast<wchar_t>(wParam) >= L' ';
        const LRESULT result = EditControl::Handle(message, wParam, lParam);
        if (m_typing && m_typingGroup)
            m_groupCaret = SelectionEnd();
        m_typing = false;
        return result;
    }
    case WM_KEYDOWN:
        // Moving the caret, or deleting, ends a run of typing.
        if ((wParam >= VK_PRIOR && wParam <= VK_DOWN) || wParam == VK_DELETE)
            m_typingGroup = false;
        return EditControl::Handle(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_typingGroup = false;
        return EditControl::Handle(message, wParam, lParam);
    case WM_SETTEXT: {
        const LRESULT result = EditControl::Handle(message, wParam, lParam);
        m_undo.clear();
        m_redo.clear();
        m_typingGroup = false;
        return result;
    }
    case EM_SETTEXTMODE:
        return (wParam & TM_RICHTEXT) != 0 ? 1 : 0;
    case EM_LIMITTEXT:
        return EditControl::Handle(EM_LIMITTEXT, wParam == 0 ? kRichZeroLimit : wParam, 0);
    case EM_EXLIMITTEXT:
        return EditControl::Handle(EM_LIMITTEXT, lParam <= 0 ? kRichZeroLimit : static_cast<WPARAM>(lParam), 0);
    case EM_SETEVENTMASK: {
        const DWORD previous = m_eventMask;
        m_eventMask = static_cast<DWORD>(lParam);
        return previous;
    }
    case EM_GETEVENTMASK:
        return m_eventMask;
    case EM_SETCHARFORMAT:
        return SetCharFormat(reinterpret_cast<const CHARFORMATW*>(lParam));
    case EM_GETCHARFORMAT:
        return GetCharFormat(reinterpret_cast<CHARFORMATW*>(lParam));
    case EM_SETUNDOLIMIT:
        m_undoLimit = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF));
        TrimUndo();
        return m_undoLimit;
    case EM_REDO:
        if (m_redo.empty())
            return FALSE;
        Redo();
        return TRUE;
    case EM_CANREDO:
        return m_redo.empty() ? FALSE : TRUE;
    case EM_STREAMIN:
        return StreamIn(wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT:
        return StreamOut(wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_SETRECT: {
        const auto* rect = reinterpret_cast<const RECT*>(lParam);
        RECT client{};
        GetClientRect(Window(), &client);
        if (rect == nullptr)
            m_rect.reset();
        else
            m_rect = *rect;
        const LONG left = rect != nullptr ? std::max<LONG>(0, rect->left) : 1;
        const LONG right = rect != nullptr ? std::max<LONG>(0, client.right - rect->right) : 1;
        EditControl::Handle(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                            MAKELONG(static_cast<WORD>(std::min<LONG>(left, 0xFFFF)), static_cast<WORD>(std::min<LONG>(right, 0xFFFF))));
        RequestResize(false);
        return 0;
    }
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = FormattingRect();
        return 0;
    case EM_REQUESTRESIZE:
        RequestResize(true);
        return 0;
    case EM_EXSETSEL: {
        const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
        if (range == nullptr)
            return SelectionEnd();
        EditControl::Handle(EM_SETSEL, static_cast<WPARAM>(static_cast<int>(range->cpMin)), range->cpMax);
        return SelectionEnd();
    }
    case EM_EXGETSEL:
        if (auto* range = reinterpret_cast<CHARRANGE*>(lParam))
            *range = CHARRANGE{SelectionStart(), SelectionEnd()};
        return 0;
    case EM_EXLINEFROMCHAR:
        return LineFromChar(lParam < 0 ? SelectionStart() : static_cast<int>(std::min<LPARAM>(lParam, Length())));
    case EM_CHARFROMPOS: {
        const auto* point = reinterpret_cast<const POINTL*>(lParam);
        if (point == nullptr)
            return -1;
        return CharAt(POINT{point->x, point->y});
    }
    case EM_POSFROMCHAR: {
        auto* point = reinterpret_cast<POINTL*>(wParam);
        if (point == nullptr || lParam < 0 || lParam > Length())
            return -1;
        const POINT at = PositionOf(static_cast<int>(lParam));
        *point = POINTL{at.x, at.y};
        return 0;
    }
    default:
        return EditControl::Handle(message, wParam, lParam);
    }
}

}
