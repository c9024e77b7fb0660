#include "frames/generic/PageHeaderFooter.h"

#include "core/diagnostics/CVersion.h"
#include "platform/base/SystemTime.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/DateTimeFormat.h"
#include "platform/resources/Locale.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/ThumbnailPaneSettings.h"

#include <cstdlib>

namespace {

constexpr wchar_t kPageHeaderTimePicture[] = L"H':'mm':'ss";
constexpr int kPageHeaderPointSize = 8;

std::wstring Limited(std::wstring value)
{
    if (value.size() > frames::kPageHeaderValueLimit)
        value.resize(frames::kPageHeaderValueLimit);
    return value;
}

// A date or time in the user's format; empty when the locale layer cannot write it.
template <class Format>
std::wstring Formatted(Format format, LCID locale, DWORD flags, const SYSTEMTIME& time, LPCWSTR picture)
{
    wchar_t text[frames::kPageHeaderValueLimit + 1];
    const int length = format(locale, flags, &time, picture, text, static_cast<int>(std::size(text)));
    if (length > 0)
        return std::wstring(text, static_cast<std::size_t>(length - 1));
    // Longer than the limit: written in full, then cut.
    const int needed = format(locale, flags, &time, picture, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring full(static_cast<std::size_t>(needed), L'\0');
    if (format(locale, flags, &time, picture, full.data(), needed) <= 0)
        return {};
    full.resize(static_cast<std::size_t>(needed - 1));
    return Limited(std::move(full));
}

SYSTEMTIME LocalTimeOf(std::time_t time)
{
    std::tm fields{};
    localtime_r(&time, &fields);
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(fields.tm_year + 1900);
    local.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    local.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    local.wDay = static_cast<WORD>(fields.tm_mday);
    local.wHour = static_cast<WORD>(fields.tm_hour);
    local.wMinute = static_cast<WORD>(fields.tm_min);
    local.wSecond = static_cast<WORD>(fields.tm_sec > 59 ? 59 : fields.tm_sec);
    return local;
}

// The page-of-pages text: its first "%d" takes the page, the second the page count, "%%" is one
// "%"; nothing else of the text is read as a conversion, whatever the language pack holds.
std::wstring PageOfPages(const std::wstring& format, int page, int pageCount)
{
    std::wstring out;
    int numbers = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L'%') {
                out += L'%';
                ++i;
                continue;
            }
            if (format[i + 1] == L'd' && numbers < 2) {
                out += std::to_wstring(numbers++ == 0 ? page : pageCount);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

const std::wstring& ProductVersion()
{
    static const std::wstring version = [] {
        CVersion info;
        return info.Load() ? info.GetProductVersion() : std::wstring();
    }();
    return version;
}

}

namespace frames {

PageHeaderTexts CurrentPageHeaderTexts()
{
    PageHeaderTexts texts;
    const CWinApp* application = AfxGetApp();
    const std::wstring name = application != nullptr ? application->m_pszAppName : std::wstring();
    texts.program = name + L" [" + ProductVersion() + L"]";
    texts.pageOfPages = LoadStringText(IDS_PAGE_X_X);
    return texts;
}

PageHeaderParts ExpandPageHeaderText(std::wstring_view text, int page, int pageCount, std::time_t time)
{
    return ExpandPageHeaderText(text, page, pageCount, time, CurrentPageHeaderTexts());
}

PageHeaderParts ExpandPageHeaderText(std::wstring_view text, int page, int pageCount, std::time_t time,
                                     const PageHeaderTexts& texts)
{
    PageHeaderParts parts;
    std::wstring* target = &parts.left;
    // Whether the last thing read was a placeholder that gives text: the next one gets a space.
    bool afterValue = false;
    bool haveTime = false;
    SYSTEMTIME local{};
    // The user's locale is found once for the whole text, not in each date or time it writes.
    LCID locale = LOCALE_USER_DEFAULT;
    const auto moment = [&]() -> const SYSTEMTIME& {
        if (!haveTime) {
            local = LocalTimeOf(time);
            locale = GetUserDefaultLCID();
            haveTime = true;
        }
        return local;
    };
    const auto formatted = [&](auto format, DWORD flags, LPCWSTR picture) {
        const SYSTEMTIME& at = moment();
        return Formatted(format, locale, flags, at, picture);
    };
    const auto literal = [&](std::wstring_view characters) {
        *target += characters;
        afterValue = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            literal(text.substr(i, 1));
            continue;
        }
        if (i + 1 == text.size()) {
            literal(L"&");
            break;
        }
        const wchar_t code = text[++i];
        std::wstring value;
        switch (code) {
        case L'&':
            literal(L"&");
            continue;
        case L'h':
            parts.line = true;
            continue;
        case L'b':
            parts.centre += parts.right;
            parts.right.clear();
            target = &parts.right;
            afterValue = false;
            continue;
        case L'D':
            value = formatted(GetDateFormatW, DATE_LONGDATE, nullptr);
            break;
        case L'd':
            value = formatted(GetDateFormatW, DATE_SHORTDATE, nullptr);
            break;
        case L'T':
            value = formatted(GetTimeFormatW, 0, kPageHeaderTimePicture);
            break;
        case L't':
            value = formatted(GetTimeFormatW, 0, nullptr);
            break;
        case L'p':
            value = std::to_wstring(page);
            break;
        case L'P':
            value = std::to_wstring(pageCount);
            break;
        case L'N':
            value = Limited(PageOfPages(texts.pageOfPages, page, pageCount));
            break;
        case L'v':
            value = Limited(texts.program);
            break;
        default:
            literal(text.substr(i - 1, 2));
            continue;
        }
        if (afterValue)
            *target += L' ';
        *target += value;
        afterValue = true;
    }
    return parts;
}

RECT PageRectFromWindow(POINT origin, SIZE extent, const PageMargins& margins)
{
    return RECT{origin.x + margins.left, origin.y - margins.top, extent.cx - margins.right, margins.bottom - extent.cy};
}

RECT PageContentRect(RECT page, const PageHeaderParts* header, const PageHeaderParts* footer, int lineHeight)
{
    if (header != nullptr)
        page.top -= header->line ? 2 * lineHeight : lineHeight;
    if (footer != nullptr)
        page.bottom += footer->line ? 2 * lineHeight : lineHeight;
    return page;
}

void DrawPageHeaderParts(HDC dc, const RECT& rect, const PageHeaderParts& parts, PageEdge edge, int lineHeight)
{
    const UINT vertical = edge == PageEdge::Top ? DT_TOP : DT_BOTTOM;
    const UINT common = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | vertical;
    const struct {
        const std::wstring& text;
        UINT format;
    } pieces[] = {
        {parts.left, common | DT_LEFT | DT_EXPANDTABS},
        {parts.centre, common | DT_CENTER},
        {parts.right, common | DT_RIGHT},
    };
    for (const auto& piece : pieces) {
        if (piece.text.empty())
            continue;
        RECT area = rect;
        ::DrawTextW(dc, piece.text.c_str(), static_cast<int>(piece.text.size()), &area, piece.format);
    }
    if (!parts.line)
        return;
    // Towards the page's inside: down from the top edge, up from the bottom one.
    const int down = rect.top > rect.bottom ? -1 : 1;
    const int inward = edge == PageEdge::Top ? down : -down;
    const int edgeY = edge == PageEdge::Top ? rect.top : rect.bottom;
    const int y = edgeY + inward * (lineHeight + lineHeight / 2);
    ::MoveToEx(dc, rect.left, y, nullptr);
    ::LineTo(dc, rect.right, y);
}

RECT DrawPageHeaderAndFooter(CGenericFrameWnd*, HDC dc, int page, int pageCount, int leftMargin, int rightMargin,
                             int topMargin, int bottomMargin)
{
    POINT origin{};
    SIZE extent{};
    ::GetWindowOrgEx(dc, &origin);
    ::GetWindowExtEx(dc, &extent);
    const RECT pageRect = PageRectFromWindow(origin, extent, {leftMargin, rightMargin, topMargin, bottomMargin});

    // The point size in the context's logical units.
    SIZE viewport{};
    ::GetViewportExtEx(dc, &viewport);
    const long pixels = (static_cast<long>(kPageHeaderPointSize) * ::GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72;
    const long height = viewport.cy != 0 ? pixels * std::labs(extent.cy) / std::labs(viewport.cy) : pixels;
    const HFONT font =
        ::CreateFontW(-static_cast<int>(height), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    ::SetBkColor(dc, 0xFFFFFF);
    ::SetTextColor(dc, 0);
    const HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;

    const std::wstring headerText = Settings::GetPrintPageHeader();
    const std::wstring footerText = Settings::GetPrintPageFooter();
    const std::time_t now = std::time(nullptr);
    const PageHeaderTexts texts = CurrentPageHeaderTexts();
    PageHeaderParts header;
    PageHeaderParts footer;
    if (!headerText.empty()) {
        header = ExpandPageHeaderText(headerText, page, pageCount, now, texts);
        DrawPageHeaderParts(dc, pageRect, header, PageEdge::Top, lineHeight);
    }
    if (!footerText.empty()) {
        footer = ExpandPageHeaderText(footerText, page, pageCount, now, texts);
        DrawPageHeaderParts(dc, pageRect, footer, PageEdge::Bottom, lineHeight);
    }
    const RECT content = PageContentRect(pageRect, headerText.empty() ? nullptr : &header,
                                         footerText.empty() ? nullptr : &footer, lineHeight);
    if (previous != nullptr)
        ::SelectObject(dc, previous);
    if (font != nullptr)
        ::DeleteObject(font);
    return content;
}

}
