#include "toolspanel/base/CToolsRollUpSubDialog.h"

HRESULT CToolsRollUpSubDialog::get_accName(BSTR* name)
{
    return CAccessibleChildWnd::get_accName(name);
}

HRESULT CToolsRollUpSubDialog::get_accDescription(BSTR* description)
{
    return CAccessibleChildWnd::get_accDescription(description);
}

HRESULT CToolsRollUpSubDialog::accSelect(LONG flags)
{
    return CAccessibleChildWnd::accSelect(flags);
}
