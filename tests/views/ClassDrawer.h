#pragma once
// A drawer of one class whose visibility the view switches; it draws nothing.
#include "views/drawers/CDrawer.h"

namespace viewstest {

class ClassDrawer : public views::CDrawer {
public:
    explicit ClassDrawer(views::DrawerClass drawerClass, bool visible = true) : m_class(drawerClass)
    {
        SetVisible(visible);
    }
    std::wstring GetTypeName() const override { return L"ClassDrawer"; }
    views::DrawerClass GetDrawerClass() const override { return m_class; }

private:
    views::DrawerClass m_class;
};

}
