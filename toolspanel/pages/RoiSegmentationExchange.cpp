#include "toolspanel/pages/RoiSegmentationExchange.h"

#include "platform/window/WindowFunctions.h"
#include "platform/mfc/dialogs/CDataExchange.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>

namespace toolspanel {

std::wstring TwoDecimalsText(double value)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.2lf", value);
    return text;
}

void DDX_TextDouble2(CDataExchange* exchange, int id, double& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (control == nullptr)
        return;
    if (exchange->m_bSaveAndValidate) {
        const int length = ::GetWindowTextLengthW(control);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        ::GetWindowTextW(control, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        // A number as the user types one: decimal digits from the first character on, finite.
        // The reader alone would also take blanks before it, hexadecimal digits and the words
        // for infinity and no number.
        const bool typedNumber = !text.empty() && !std::iswspace(static_cast<wint_t>(text.front())) &&
                                 text.find_first_of(L"xX") == std::wstring::npos;
        wchar_t* end = nullptr;
        errno = 0;
        const double read = typedNumber ? std::wcstod(text.c_str(), &end) : 0.0;
        if (typedNumber && errno != ERANGE && end != nullptr && *end == L'\0' && std::isfinite(read)) {
            value = read;
            return;
        }
    }
    ::SetWindowTextW(control, TwoDecimalsText(value).c_str());
}

}
