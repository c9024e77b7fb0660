#include "ui/menus/MenuButtonClassRegistry.h"

void RegisterMenuButtonClass(std::wstring_view, const CRuntimeClass*) {}

const CRuntimeClass* FindMenuButtonClass(std::wstring_view)
{
    return nullptr;
}
