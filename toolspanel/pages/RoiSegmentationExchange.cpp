#include "toolspanel/pages/RoiSegmentationExchange.h"

#include "platform/window/WindowFunctions.h"
#include "platform/mfc/dialogs/CDataExchange.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>

namespace toolspanel {

namespace {

void WriteTwoDecimals(HWND control, double value)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.2lf", value);
    ::SetWindowTextW(control, text);
}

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
        wchar_t* end = nullptr;
        errno = 0;
        const double read = std::wcstod(text.c_str(), &end);
        if (!text.empty() && errno != ERANGE && end != nullptr && *end == L'\0') {
            value = read;
            return;
        }
    }
    WriteTwoDecimals(control, value);
}

}
