/*
 * Edits a calendar date as separate day, month and year numbers and reports it as a SYSTEMTIME.
 * Window messages enter through Handle, which turns up-down notifications, keys, digits and clicks
 * into changes of the selected field. User edits to the date or the check box end in Changed,
 * which makes the day fit its month, requests a repaint and notifies the parent. The three numbers
 * are the current date, while m_date supplies the remaining parts, such as the time of day, so
 * whoever hands out a date must copy m_date first and then overwrite its date fields.
 */
#include "platform/controls/DateTimePickerControl.h"

#include "platform/controls/CommonNotifications.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;
constexpr int kUpDownWidth = 15;
constexpr int kPickerGap = 2;

// The day of the week of a date, 0 for Sunday.
WORD PickerDayOfWeek(int year, int month, int day)
{
    // One offset for each month, used with a year that begins in March. January and February count
    // towards the previous year, so a leap day affects only the dates after it. For 15 March 2024
    // the sum is 2024 + 506 - 20 + 5 + 2 + 15 = 2532, and 2532 % 7 = 5, a Friday.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return static_cast<WORD>((year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7);
}

// `value` stepped by `delta` within [low, high], going on from the other end past either.
int Wrapped(int value, int delta, int low, int high)
{
    const int span = high - low + 1;
    // The remainder of a negative number is negative in C++, hence the second addition of span and
    // the second remainder. In [1, 31], stepping 1 by -1 gives -1, then 30, and so 31; stepping 31
    // by 1 gives 0 and so 1.
    return low + (((value - low + delta) % span) + span) % span;
}

}

LRESULT DateTimePickerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<DateTimePickerControl>(window, message, wParam, lParam);
}

DateTimePickerControl::DateTimePickerControl(HWND window) : Control(window)
{
    // A new picker starts at the current local date. The time of day read here stays in m_date and
    // goes out with later answers until DTM_SETSYSTEMTIME replaces it.
    GetLocalTime(&m_date);
    m_day = m_date.wDay;
    m_month = m_date.wMonth;
    m_year = m_date.wYear;
}

int DateTimePickerControl::DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 must not reach the table; the answer 0 means that no day of it
    // exists.
    if (month < 1 || month > 12)
        return 0;
    // Century years are leap years only when 400 divides them: 2000 has 29 days in February, 1900
    // has 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool DateTimePickerControl::IsValidDate(const SYSTEMTIME& date)
{
    return date.wYear >= kFirstYear && date.wYear <= kLastYear && date.wMonth >= 1 && date.wMonth <= 12 &&
           date.wDay >= 1 && date.wDay <= DaysInMonth(date.wYear, date.wMonth);
}

RECT DateTimePickerControl::CheckBoxRect() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    // The box is at most 13 pixels high and keeps the gap above and below it. A client height of
    // 21 gives size 13 and top 4, so the box is {2, 4, 15, 17} and the text starts at 19. In a
    // very low window the size stops at 0 instead of going negative.
    const int size = std::max(0, std::min(13, static_cast<int>(client.bottom) - 2 * kPickerGap));
    const int top = (client.bottom - size) / 2;
    return RECT{kPickerGap, top, kPickerGap + size, top + size};
}

int DateTimePickerControl::TextLeft() const
{
    return HasCheckBox() ? CheckBoxRect().right + 2 * kPickerGap : kPickerGap;
}

std::wstring DateTimePickerControl::FieldText(Field field) const
{
    switch (field) {
    case Field::Day:
        return std::to_wstring(m_day);
    case Field::Month:
        return std::to_wstring(m_month);
    case Field::Year:
    default:
        return std::to_wstring(m_year);
    }
}

int& DateTimePickerControl::FieldValue(Field field)
{
    switch (field) {
    case Field::Day:
        return m_day;
    case Field::Month:
        return m_month;
    case Field::Year:
    default:
        return m_year;
    }
}

// Adds up the widths of the fields and separators before `index`. The numbers have no leading
// zeros, so a field moves and changes width with its value, and the rectangle has to be measured
// anew for each paint and click. The loop ends only on reaching `index`, which must therefore be a
// valid index into kFieldOrder.
RECT DateTimePickerControl::FieldRect(int index) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    int left = TextLeft();
    const std::wstring separator(1, kSeparator);
    for (int i = 0;; ++i) {
        const int width = TextWidthIn(Window(), Font(), FieldText(kFieldOrder[static_cast<std::size_t>(i)]));
        if (i == index)
            return RECT{left, 0, left + width, client.bottom};
        left += width + TextWidthIn(Window(), Font(), separator);
    }
}

void DateTimePickerControl::CreateUpDown()
{
    RECT client{};
    GetClientRect(Window(), &client);
    m_upDown = CreateWindowExW(0, L"msctls_updown32", nullptr, WS_CHILD | WS_VISIBLE, client.right - kUpDownWidth, 0,
                               kUpDownWidth, client.bottom, Window(), nullptr, nullptr, nullptr);
    // The picker steps the field itself and cancels every step, so the position never reaches an end.
    SendMessageW(m_upDown, UDM_SETRANGE32, 0, 2);
    SendMessageW(m_upDown, UDM_SETPOS32, 0, 1);
}

void DateTimePickerControl::Changed()
{
    // A new month or year can leave the day too high: 31 January stepped to February 2023 becomes
    // the 28th. This comes first so that the paint and the parent see a date that exists. The
    // earlier day is not remembered, so going on to March keeps 28.
    m_day = std::min(m_day, DaysInMonth(m_year, m_month));
    InvalidateRect(Window(), nullptr, TRUE);
    NMDATETIMECHANGE change{};
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = m_checked ? static_cast<DWORD>(GDT_VALID) : static_cast<DWORD>(GDT_NONE);
    // Without a check there is no date to report, and `st` stays all zero.
    if (m_checked) {
        change.st = m_date;
        change.st.wYear = static_cast<WORD>(m_year);
        change.st.wMonth = static_cast<WORD>(m_month);
        change.st.wDay = static_cast<WORD>(m_day);
        change.st.wDayOfWeek = PickerDayOfWeek(m_year, m_month, m_day);
    }
    SendNotifyToParent(Window(), change.nmhdr);
}

void DateTimePickerControl::SetChecked(bool checked)
{
    // The fields keep their values while unchecked, so checking the box again brings the same date
    // back.
    m_checked = checked;
    m_typed = 0;
    Changed();
}

void DateTimePickerControl::Step(int delta)
{
    if (!m_checked)
        return;
    // A step ends a number being typed; the next digit starts a new one.
    m_typed = 0;
    switch (kFieldOrder[static_cast<std::size_t>(m_selected)]) {
    case Field::Day:
        // Wrapping carries nothing into the other fields: a step up from 31 December gives 1
        // December of the same year.
        m_day = Wrapped(m_day, delta, 1, DaysInMonth(m_year, m_month));
        break;
    case Field::Month:
        m_month = Wrapped(m_month, delta, 1, 12);
        break;
    case Field::Year:
        m_year = Wrapped(m_year, delta, kFirstYear, kLastYear);
        break;
    }
    Changed();
}

void DateTimePickerControl::TypeDigit(int digit)
{
    if (!m_checked)
        return;
    const Field field = kFieldOrder[static_cast<std::size_t>(m_selected)];
    const int most = field == Field::Year ? 4 : 2;
    // The typed number is kept apart from the field because the field is clamped. Typing 0 and
    // then 5 as the day shows 1 and then 5; building on the clamped 1 would give 15.
    m_typedValue = m_typed == 0 ? digit : m_typedValue * 10 + digit;
    ++m_typed;
    switch (field) {
    case Field::Day:
        // A day the month does not have becomes its last.
        m_day = std::clamp(m_typedValue, 1, DaysInMonth(m_year, m_month));
        break;
    case Field::Month:
        m_month = std::clamp(m_typedValue, 1, 12);
        break;
    case Field::Year:
        // The year takes its digits whole.
        if (m_typed < most)
            return;
        // Nothing is shown or reported until the fourth digit, since the clamp would turn a first
        // digit 2 into 1601.
        m_year = std::clamp(m_typedValue, kFirstYear, kLastYear);
        break;
    }
    // After the last digit the same field stays selected, and a further digit begins a new number.
    if (m_typed >= most)
        m_typed = 0;
    Changed();
}

void DateTimePickerControl::MoveField(int delta)
{
    // The selection stops at the first and last field and does not wrap round.
    m_selected = std::clamp(m_selected + delta, 0, static_cast<int>(kFieldOrder.size()) - 1);
    m_typed = 0;
    InvalidateRect(Window(), nullptr, TRUE);
}

void DateTimePickerControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    FillSolid(dc, client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    if (HasCheckBox()) {
        RECT box = CheckBoxRect();
        DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (m_checked ? DFCS_CHECKED : 0));
    }
    const HGDIOBJ previous = SelectFont(dc);
    SetBkMode(dc, TRANSPARENT);
    const COLORREF text = GetSysColor(m_checked && enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    const std::wstring separator(1, kSeparator);
    SIZE line{};
    GetTextExtentPoint32W(dc, L"0", 1, &line);
    // All fields and separators share one line height, taken from a sample digit, so they stand on
    // the same line.
    const int top = (client.bottom - line.cy) / 2;
    for (int i = 0; i < static_cast<int>(kFieldOrder.size()); ++i) {
        const RECT field = FieldRect(i);
        const std::wstring shown = FieldText(kFieldOrder[static_cast<std::size_t>(i)]);
        const bool highlighted = m_focused && m_checked && enabled && i == m_selected;
        if (highlighted)
            FillSolid(dc, RECT{field.left, top, field.right, top + line.cy}, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        TextOutW(dc, field.left, top, shown.c_str(), static_cast<int>(shown.size()));
        if (i + 1 < static_cast<int>(kFieldOrder.size())) {
            // The field before may have been drawn in the highlight's text colour, so the
            // separator sets its own again.
            SetTextColor(dc, text);
            TextOutW(dc, field.right, top, separator.c_str(), 1);
        }
    }
    if (previous != nullptr)
        SelectObject(dc, previous);
}

LRESULT DateTimePickerControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = Default(message, wParam, lParam);
        CreateUpDown();
        return result;
    }
    case WM_SIZE: {
        RECT client{};
        GetClientRect(Window(), &client);
        // There is no child to move until WM_CREATE has made it.
        if (m_upDown != nullptr)
            MoveWindow(m_upDown, client.right - kUpDownWidth, 0, kUpDownWidth, client.bottom, TRUE);
        return Default(message, wParam, lParam);
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == m_upDown && header->code == UDN_DELTAPOS) {
            const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
            // Only the direction counts: an iDelta of 5 still moves the field by one. The TRUE
            // below cancels the up-down's own move and leaves its position in the middle, with
            // room both ways.
            if (delta != 0)
                Step(delta > 0 ? 1 : -1);
            return TRUE;
        }
        return Default(message, wParam, lParam);
    }
    case WM_VSCROLL:
        return 0;
    case DTM_GETSYSTEMTIME: {
        auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (time == nullptr)
            return GDT_ERROR;
        // The caller's structure is left untouched when there is no date.
        if (!m_checked)
            return GDT_NONE;
        *time = m_date;
        time->wYear = static_cast<WORD>(m_year);
        time->wMonth = static_cast<WORD>(m_month);
        time->wDay = static_cast<WORD>(m_day);
        time->wDayOfWeek = PickerDayOfWeek(m_year, m_month, m_day);
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (static_cast<LRESULT>(wParam) == GDT_NONE) {
            if (!HasCheckBox())
                return FALSE;
            m_checked = false;
        } else if (static_cast<LRESULT>(wParam) == GDT_VALID) {
            // The date is checked before anything is stored, so a refused one leaves the picker as
            // it was. The weekday passed in is not checked, because answers work it out from the
            // date.
            if (time == nullptr || !IsValidDate(*time))
                return FALSE;
            m_date = *time;
            m_year = time->wYear;
            m_month = time->wMonth;
            m_day = time->wDay;
            m_checked = true;
        } else {
            return FALSE;
        }
        // Changed is not called here: a date set by the program sends no DTN_DATETIMECHANGE to the
        // parent.
        m_typed = 0;
        InvalidateRect(Window(), nullptr, TRUE);
        return TRUE;
    }
    case WM_GETDLGCODE:
        // Keeps IsDialogMessageW from using the arrows to move between controls and the characters
        // as access keys. Tab, Enter and Esc still belong to the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT:
            MoveField(-1);
            return 0;
        case VK_RIGHT:
            MoveField(1);
            return 0;
        case VK_UP:
            Step(1);
            return 0;
        case VK_DOWN:
            Step(-1);
            return 0;
        default:
            return 0;
        }
    case WM_CHAR: {
        const auto character = static_cast<wchar_t>(wParam);
        if (character >= L'0' && character <= L'9')
            TypeDigit(character - L'0');
        else if (character == L' ' && HasCheckBox())
            SetChecked(!m_checked);
        else if (character == kSeparator || character == L'.' || character == L'-')
            MoveField(1);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // Taking the focus first lets WM_SETFOCUS drop a half-typed number before the click is
        // acted on.
        SetFocus(Window());
        const POINT at = PointFromLParam(lParam);
        if (HasCheckBox() && RectHolds(CheckBoxRect(), at)) {
            SetChecked(!m_checked);
            return 0;
        }
        for (int i = 0; i < static_cast<int>(kFieldOrder.size()); ++i) {
            const RECT field = FieldRect(i);
            // Only the horizontal position counts, so a click above or below the digits still
            // selects. A click on a separator or beyond the last field changes nothing.
            if (at.x >= field.left && at.x < field.right) {
                m_selected = i;
                m_typed = 0;
                InvalidateRect(Window(), nullptr, TRUE);
            }
        }
        return 0;
    }
    case WM_SETFOCUS: {
        m_focused = true;
        m_typed = 0;
        InvalidateRect(Window(), nullptr, TRUE);
        NMHDR header{};
        header.code = NM_SETFOCUS;
        SendNotifyToParent(Window(), header);
        return 0;
    }
    case WM_KILLFOCUS: {
        m_focused = false;
        InvalidateRect(Window(), nullptr, TRUE);
        NMHDR header{};
        header.code = NM_KILLFOCUS;
        SendNotifyToParent(Window(), header);
        return 0;
    }
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself; erasing it beforehand would only add flicker.
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    default:
        return Default(message, wParam, lParam);
    }
}

}
