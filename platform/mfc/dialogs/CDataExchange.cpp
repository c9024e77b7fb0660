#include "platform/mfc/dialogs/CDataExchange.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditMessages.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

// What the user is told when a field does not read or lies out of range.
constexpr const wchar_t* kEnterInteger = L"Please enter an integer.";
constexpr const wchar_t* kEnterPositiveInteger = L"Please enter a positive integer.";
constexpr const wchar_t* kEnterNumber = L"Please enter a number.";
constexpr const wchar_t* kIntegerRange = L"Please enter an integer between %1 and %2.";
constexpr const wchar_t* kNumberRange = L"Please enter a number between %1 and %2.";

[[noreturn]] void Refuse(CDataExchange* exchange, const std::wstring& text)
{
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    exchange->Fail();
}

std::wstring ControlText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    return std::wstring(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

// The text without the blanks around it.
std::wstring Trimmed(const std::wstring& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::iswspace(static_cast<wint_t>(text[first])) != 0)
        ++first;
    while (last > first && std::iswspace(static_cast<wint_t>(text[last - 1])) != 0)
        --last;
    return text.substr(first, last - first);
}

// A decimal integer that takes the whole text (blanks around it aside) and fits the type.
template <class Integer>
std::optional<Integer> ReadInteger(const std::wstring& text)
{
    const std::wstring number = Trimmed(text);
    if (number.empty())
        return std::nullopt;
    wchar_t* end = nullptr;
    errno = 0;
    if constexpr (std::numeric_limits<Integer>::is_signed) {
        const long long read = std::wcstoll(number.c_str(), &end, 10);
        if (errno == ERANGE || end != number.c_str() + number.size() || read < std::numeric_limits<Integer>::min() ||
            read > std::numeric_limits<Integer>::max())
            return std::nullopt;
        return static_cast<Integer>(read);
    } else {
        // The library would wrap a minus sign round into a large number.
        if (number[0] == L'-')
            return std::nullopt;
        const unsigned long long read = std::wcstoull(number.c_str(), &end, 10);
        if (errno == ERANGE || end != number.c_str() + number.size() || read > std::numeric_limits<Integer>::max())
            return std::nullopt;
        return static_cast<Integer>(read);
    }
}

// A finite real number that takes the whole text (blanks around it aside) and fits the type.
template <class Real>
std::optional<Real> ReadReal(const std::wstring& text)
{
    const std::wstring number = Trimmed(text);
    if (number.empty())
        return std::nullopt;
    wchar_t* end = nullptr;
    const double read = std::wcstod(number.c_str(), &end);
    // An underflow reads as the nearest value (zero or a tiny one), which is what was meant.
    if (end != number.c_str() + number.size() || !std::isfinite(read) ||
        std::fabs(read) > static_cast<double>(std::numeric_limits<Real>::max()))
        return std::nullopt;
    return static_cast<Real>(read);
}

// The shortest form that keeps the digits the type holds.
std::wstring RealText(double value, int digits)
{
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"%.*g", digits, value);
    return text;
}

template <class T>
std::wstring ValueText(T value)
{
    if constexpr (std::is_same_v<T, float>)
        return RealText(value, FLT_DIG);
    else if constexpr (std::is_floating_point_v<T>)
        return RealText(value, DBL_DIG);
    else
        return std::to_wstring(value);
}

std::wstring WithRange(const wchar_t* pattern, const std::wstring& low, const std::wstring& high)
{
    std::wstring text = pattern;
    text.replace(text.find(L"%1"), 2, low);
    text.replace(text.find(L"%2"), 2, high);
    return text;
}

// Filling writes the value into the edit of `id`; reading takes it back as a number of the
// member's type or fails telling the user `refusal`.
template <class T>
void ExchangeNumber(CDataExchange* exchange, int id, T& value, const wchar_t* refusal)
{
    if (exchange == nullptr)
        return;
    const HWND window = exchange->PrepareEditCtrl(id);
    if (window == nullptr)
        return;
    if (!exchange->m_bSaveAndValidate) {
        SetWindowTextW(window, ValueText(value).c_str());
        return;
    }
    const std::wstring text = ControlText(window);
    std::optional<T> read;
    if constexpr (std::is_floating_point_v<T>)
        read = ReadReal<T>(text);
    else
        read = ReadInteger<T>(text);
    if (!read)
        Refuse(exchange, refusal);
    value = *read;
}

template <class T>
void CheckRange(CDataExchange* exchange, T value, T minimum, T maximum)
{
    if (exchange == nullptr || !exchange->m_bSaveAndValidate)
        return;
    if (value >= minimum && value <= maximum)
        return;
    const wchar_t* pattern = std::is_floating_point_v<T> ? kNumberRange : kIntegerRange;
    Refuse(exchange, WithRange(pattern, ValueText(minimum), ValueText(maximum)));
}

}

CDataExchange::CDataExchange(CWnd* dialogWnd, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialogWnd)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    const HWND control = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    m_idLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_idLastControl != nullptr) {
        SetFocus(m_idLastControl);
        if (m_bEditLastControl)
            SendMessageW(m_idLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    if (exchange == nullptr || control.m_hWnd != nullptr)
        return;
    const HWND window = exchange->PrepareCtrl(id);
    if (window != nullptr)
        control.SubclassWindow(window);
}

void DDX_Text(CDataExchange* exchange, int id, std::wstring& value)
{
    if (exchange == nullptr)
        return;
    const HWND window = exchange->PrepareEditCtrl(id);
    if (window == nullptr)
        return;
    if (!exchange->m_bSaveAndValidate) {
        SetWindowTextW(window, value.c_str());
        return;
    }
    value = ControlText(window);
}

void DDX_Text(CDataExchange* exchange, int id, int& value)
{
    ExchangeNumber(exchange, id, value, kEnterInteger);
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value)
{
    ExchangeNumber(exchange, id, value, kEnterPositiveInteger);
}

void DDX_Text(CDataExchange* exchange, int id, long& value)
{
    ExchangeNumber(exchange, id, value, kEnterInteger);
}

void DDX_Text(CDataExchange* exchange, int id, double& value)
{
    ExchangeNumber(exchange, id, value, kEnterNumber);
}

void DDX_Text(CDataExchange* exchange, int id, float& value)
{
    ExchangeNumber(exchange, id, value, kEnterNumber);
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    if (exchange == nullptr)
        return;
    const HWND window = exchange->PrepareCtrl(id);
    if (window == nullptr)
        return;
    if (!exchange->m_bSaveAndValidate) {
        const bool known = value == BST_UNCHECKED || value == BST_CHECKED || value == BST_INDETERMINATE;
        SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(known ? value : BST_UNCHECKED), 0);
        return;
    }
    value = static_cast<int>(SendMessageW(window, BM_GETCHECK, 0, 0));
}

void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum)
{
    CheckRange<unsigned>(exchange, value, minimum, maximum);
}

void DDV_MinMaxShort(CDataExchange* exchange, short value, short minimum, short maximum)
{
    CheckRange<int>(exchange, value, minimum, maximum);
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}

void DDV_MinMaxLong(CDataExchange* exchange, long value, long minimum, long maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}

void DDV_MinMaxDWord(CDataExchange* exchange, DWORD value, DWORD minimum, DWORD maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}

void DDV_MinMaxLongLong(CDataExchange* exchange, LONGLONG value, LONGLONG minimum, LONGLONG maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}

void DDV_MinMaxULongLong(CDataExchange* exchange, ULONGLONG value, ULONGLONG minimum, ULONGLONG maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}

void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}

void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum)
{
    CheckRange(exchange, value, minimum, maximum);
}
