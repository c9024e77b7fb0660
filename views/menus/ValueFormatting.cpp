/*
 * Turns numbers into display text and hands popup menus from one owner to another. The number path
 * picks a plain form from the step and the magnitude, and falls through to mantissa and exponent
 * when no plain form fits. The menu functions change ownership only once the system call has
 * succeeded, so a popup is not destroyed by two menus.
 */
#include "views/menus/ValueFormatting.h"

#include "platform/mfc/core/CMenu.h"
#include "platform/resources/StringTable.h"

#include <cmath>
#include <cwchar>

namespace views {

namespace {

std::wstring Printf(const wchar_t* format, auto... arguments)
{
    wchar_t buffer[128];
    // A negative answer means the text did not fit the buffer or could not be converted; the
    // result is then empty rather than cut off.
    const int written = std::swprintf(buffer, std::size(buffer), format, arguments...);
    return written < 0 ? std::wstring() : std::wstring(buffer, static_cast<std::size_t>(written));
}

// Small negative values would print as "-0.0"; below the precision they are 0.
double DropNegativeBelow(double value, double limit)
{
    return value < 0 && value > -limit ? 0.0 : value;
}

}

int NormalizeMantissa(double& value)
{
    // A value that is no finite number never reaches the range: it stays as it is.
    if (value == 0 || !std::isfinite(value))
        return 0;
    // The sign is kept, as only the absolute value is compared: -1234 becomes -1.234 with exponent
    // 3, and 0.05 becomes 5 with exponent -2.
    int exponent = 0;
    while (std::fabs(value) >= 10) {
        value /= 10;
        ++exponent;
    }
    while (std::fabs(value) < 1) {
        value *= 10;
        --exponent;
    }
    return exponent;
}

std::wstring FormatFixed42(double value)
{
    return Printf(L"%4.2lf", value);
}

std::wstring FormatGeneral(double value)
{
    return Printf(L"%g", value);
}

std::wstring FormatNumberWithExponent(double step, double value, double magnitude, int digits, bool fixed)
{
    if (!std::isfinite(value))
        return FormatGeneral(value);
    // Fewer digits asked means an earlier change to exponent form: a magnitude of 200000 counts as
    // big with 1 digit but not with 2.
    const bool big = (magnitude >= 1000000 && digits <= 2) || (magnitude >= 100000 && digits <= 1);
    if (step >= 0.5 && !big) {
        if (fixed)
            return Printf(L"%.*f", digits, value);
        if (value == 0)
            return L"0";
        // Rounds halves away from zero, so 2.5 gives 3, where "%.0f" alone would usually give 2. A
        // value of -0.3 truncates to negative zero, which the next line replaces to avoid "-0".
        const double rounded = std::trunc(value + (value > 0 ? 0.5 : -0.5));
        return Printf(L"%.0f", rounded == 0 ? 0.0 : rounded);
    }
    if (step >= 0.05 && step < 0.5 && !big)
        return fixed ? Printf(L"%.*f", digits, value) : Printf(L"%.1f", DropNegativeBelow(value, 0.01));
    if (step >= 0.005 && step < 0.05 && magnitude < 10000)
        return fixed ? Printf(L"%.*f", digits, value) : Printf(L"%.2f", DropNegativeBelow(value, 0.001));
    // This finest band has no fixed form, so a fixed request goes on to the exponent form.
    if (step >= 0.0005 && step < 0.005 && magnitude < 1000 && !fixed)
        return Printf(L"%.3f", DropNegativeBelow(value, 0.0001));
    double mantissa = value;
    const int exponent = NormalizeMantissa(mantissa);
    // With 2 digits, 1234567 prints as "1.23e+6"; the exponent always carries its sign.
    return Printf(L"%.*fe%+i", digits, mantissa, exponent);
}

HMENU TakeFirstSubmenu(UINT resource)
{
    CMenu source;
    if (!source.LoadMenu(resource))
        return nullptr;
    HMENU sub = ::GetSubMenu(source.GetSafeHmenu(), 0);
    // Taken out of the resource's menu, so that destroying that menu leaves the submenu alone.
    if (sub == nullptr || !::RemoveMenu(source.GetSafeHmenu(), 0, MF_BYPOSITION))
        return nullptr;
    return sub;
}

bool InsertPopupWithTitle(HMENU menu, UINT position, UINT flags, HMENU popup, UINT titleId)
{
    if (popup == nullptr)
        return false;
    const std::wstring title = LoadStringText(titleId);
    if (::InsertMenuW(menu, position, flags | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), title.c_str()))
        return true;
    ::DestroyMenu(popup);
    return false;
}

bool ReplaceMenuItemByPopup(CMenu* menu, CMenu* source, unsigned command, bool useFirstSubmenu)
{
    if (menu == nullptr || source == nullptr || source->GetSafeHmenu() == nullptr || source->GetMenuItemCount() == 0)
        return false;
    HMENU popup = source->GetSafeHmenu();
    if (useFirstSubmenu) {
        CMenu* first = source->GetSubMenu(0);
        if (first == nullptr)
            return false;
        popup = first->GetSafeHmenu();
    }
    // Checked before anything changes, so on failure the source still owns its popup.
    if (menu->GetMenuState(command, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return false;
    // The text is read first because the modification replaces the whole item.
    std::wstring text;
    menu->GetMenuString(command, text, MF_BYCOMMAND);
    if (menu->ModifyMenu(command, MF_BYCOMMAND | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                         text.c_str()) == FALSE)
        return false;
    // Destroyed with `menu` from now on, never with the source as well.
    if (useFirstSubmenu)
        source->RemoveMenu(0, MF_BYPOSITION);
    else
        source->Detach();
    return true;
}
}
