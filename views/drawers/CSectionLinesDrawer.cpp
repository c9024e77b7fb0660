#include "views/drawers/CSectionLinesDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/neighbours/Sections.h"

namespace views {

namespace {

// Section lines lie on image, section and curved-reformation views.
constexpr std::initializer_list<frames::ViewType> kSectionLineViewTypes{
    frames::ViewType::Image, frames::ViewType::Section, frames::ViewType::CurvedReformation};

}

bool CSectionLinesDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, kSectionLineViewTypes))
        return false;
    // The view switches its section lines by the setting of its kind (curved-reformation views
    // have their own); the drawer starts as that setting says.
    m_visible = view->AreSectionLinesVisibleBySettings() ? TRUE : FALSE;
    return CDrawer::Attach(view);
}

void CSectionLinesDrawer::Draw(CDC* dc)
{
    if (m_view == nullptr || dc == nullptr || !IsVisible() ||
        !IsOfViewTypes(m_view->GetViewType(), kSectionLineViewTypes))
        return;
    GetSectionServices().DrawSectionLines(*dc, *m_view);
}
}
