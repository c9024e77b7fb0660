#pragma once
// The "SysDateTimePick32" control in its up-down form: a date as day, month and year fields, one
// of them selected, stepped by an up-down child, the arrow keys or typed digits; with
// DTS_SHOWNONE a check box before it says whether there is a date at all.
#include "platform/controls/Control.h"
#include "platform/controls/DateTimePickerMessages.h"

#include <array>

namespace platform {

class DateTimePickerControl : public Control {
public:
    explicit DateTimePickerControl(HWND window);

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    enum class Field { Day, Month, Year };
    // The fields in the order the short date shows them, and what stands between them.
    static constexpr std::array<Field, 3> kFieldOrder{Field::Month, Field::Day, Field::Year};
    static constexpr wchar_t kSeparator = L'/';

    // The days of `month` (1 to 12) in `year`.
    static int DaysInMonth(int year, int month);
    // Whether `date` names a day that exists in the years the picker shows.
    static bool IsValidDate(const SYSTEMTIME& date);

private:
    bool HasCheckBox() const { return (Style() & DTS_SHOWNONE) != 0; }
    RECT CheckBoxRect() const;
    int TextLeft() const;
    RECT FieldRect(int index) const;
    std::wstring FieldText(Field field) const;
    int& FieldValue(Field field);

    void CreateUpDown();
    void Step(int delta);
    void TypeDigit(int digit);
    void MoveField(int delta);
    void SetChecked(bool checked);
    // Keeps the day within the month and tells the parent.
    void Changed();
    void Paint(HDC dc) const;

    SYSTEMTIME m_date{};
    int m_day = 1;
    int m_month = 1;
    int m_year = 2000;
    bool m_checked = true;
    int m_selected = 0;   // index into kFieldOrder
    int m_typed = 0;      // digits typed into the selected field so far
    int m_typedValue = 0;
    bool m_focused = false;
    HWND m_upDown = nullptr;
};

LRESULT DateTimePickerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
