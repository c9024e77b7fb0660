#pragma once
// A drawer of one class whose visibility the view switches; it draws nothing.
#include "views/base/CDrawer.h"

namespace viewstest {

class ClassDrawer : public views::CDrawer {
public:
    explicit ClassDrawer(views::DrawerClass drawerClass, bool visible = true) : m_class(drawerClass), m_visible(visible)
    {
    }
    void Paint(CDC&) override {}
    bool Attach(CBaseView&) override { return true; }
    views::DrawerClass GetDrawerClass() const override { return m_class; }
    bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }

private:
    views::DrawerClass m_class;
    bool m_visible;
};

}
