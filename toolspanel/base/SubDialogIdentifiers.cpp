#include "toolspanel/base/SubDialogIdentifiers.h"

namespace toolspanel {

std::span<const SubDialogIdentifierRow> GetSubDialogIdentifiers()
{
    return {};
}

std::string_view GetSubDialogIdentifierName(int)
{
    return {};
}

}
