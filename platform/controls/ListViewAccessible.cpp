#include "platform/controls/ListViewAccessible.h"

#include "platform/access/Bstr.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <vector>

namespace platform {

LONG ListViewAccessible::State() const
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE));
    return (style & LVS_SINGLESEL) != 0 ? 0 : STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
}

LONG ListViewAccessible::ItemCount() const
{
    return static_cast<LONG>(SendMessageW(Window(), LVM_GETITEMCOUNT, 0, 0));
}

HRESULT ListViewAccessible::ItemName(int item, BSTR* name) const
{
    std::vector<wchar_t> text(1024, L'\0');
    LVITEMW record{};
    record.pszText = text.data();
    record.cchTextMax = static_cast<int>(text.size());
    const auto length = SendMessageW(Window(), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(length));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

bool ListViewAccessible::ItemSelected(int item) const
{
    const auto bits = static_cast<UINT>(SendMessageW(Window(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED));
    return (bits & LVIS_SELECTED) != 0;
}

bool ListViewAccessible::ItemHasCaret(int item) const
{
    const auto bits = static_cast<UINT>(SendMessageW(Window(), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_FOCUSED));
    return (bits & LVIS_FOCUSED) != 0;
}

}
