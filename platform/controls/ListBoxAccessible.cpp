#include "platform/controls/ListBoxAccessible.h"

#include "platform/access/Bstr.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <string>

namespace platform {

LONG ListBoxAccessible::State() const
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE));
    if ((style & LBS_EXTENDEDSEL) != 0)
        return STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    return (style & LBS_MULTIPLESEL) != 0 ? STATE_SYSTEM_MULTISELECTABLE : 0;
}

LONG ListBoxAccessible::ItemCount() const
{
    return static_cast<LONG>(SendMessageW(Window(), LB_GETCOUNT, 0, 0));
}

HRESULT ListBoxAccessible::ItemName(int item, BSTR* name) const
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE));
    const bool strings = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 || (style & LBS_HASSTRINGS) != 0;
    if (!strings)
        return S_FALSE;
    const auto length = SendMessageW(Window(), LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length < 0)
        return E_INVALIDARG;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(Window(), LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

bool ListBoxAccessible::ItemSelected(int item) const
{
    return SendMessageW(Window(), LB_GETSEL, static_cast<WPARAM>(item), 0) > 0;
}

bool ListBoxAccessible::ItemHasCaret(int item) const
{
    return SendMessageW(Window(), LB_GETCARETINDEX, 0, 0) == item;
}

}
