// The hot and pushed tracking of the widgets as the owner passes its mouse messages on.
#include "views/drawers/CWidgetContainer.h"

namespace views {

bool CWidgetContainer::OnMouseMove(POINT point)
{
    if (m_pushed == nullptr) {
        SetHot(HitTest(point));
        return false;
    }
    // While a widget is held, only it can be hot: it lights up again when the mouse comes back
    // to it and goes dark when the mouse leaves it, but it stays pushed until the release.
    CWidget* hot = m_hot;
    if (hot != nullptr) {
        if (!hot->HitTest(point))
            hot = nullptr;
    } else if (m_pushed->HitTest(point)) {
        hot = m_pushed;
    }
    SetHot(hot);
    return true;
}

bool CWidgetContainer::OnButtonDown(POINT)
{
    if (m_hot == nullptr || !m_hot->IsEnabled())
        return false;
    m_pushed = m_hot;
    InvalidateOwner();
    return true;
}

bool CWidgetContainer::OnButtonUp(POINT point)
{
    CWidget* under = HitTest(point);
    CWidget* clicked = m_pushed != nullptr && under == m_pushed ? m_pushed : nullptr;
    const bool changed = under != m_hot || m_pushed != nullptr;
    m_hot = under;
    m_pushed = nullptr;
    if (changed)
        InvalidateOwner();
    const bool overWidget = under != nullptr;
    if (clicked == nullptr || !clicked->IsEnabled() || !clicked->GetOnClick())
        return overWidget;
    // The click may rebuild the owner's widgets and delete this container with the widget and
    // its function: the copy and the local answer are all that is used after it.
    const CWidget::ClickFunction click = clicked->GetOnClick();
    click();
    return overWidget;
}

bool CWidgetContainer::OnDoubleClick(POINT point)
{
    OnButtonDown(point);
    return OnButtonUp(point);
}

bool CWidgetContainer::OnMouseLeave()
{
    SetHot(nullptr);
    return false;
}

bool CWidgetContainer::OnCaptureChanged()
{
    SetPushed(nullptr);
    return false;
}

}
