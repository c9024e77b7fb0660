#include "views/drawers/CCustomTextDrawer.h"

namespace views {

CCustomTextDrawer::CCustomTextDrawer(const std::wstring& identifier) : m_identifier(identifier) {}

std::wstring CCustomTextDrawer::GetText()
{
    return {};
}

}
