#include "views/drawers/CSectionLinesDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "views/base/CBaseView.h"
#include "views/neighbours/Sections.h"

#include <array>

namespace views {

bool CSectionLinesDrawer::ShowsSectionLines(std::uint32_t viewType)
{
    static constexpr std::array kTypes{frames::ViewType::Image, frames::ViewType::Section,
                                       frames::ViewType::CurvedReformation};
    for (const frames::ViewType type : kTypes)
        if (frames::HasViewTypeBits(viewType, type))
            return true;
    return false;
}

bool CSectionLinesDrawer::Attach(CBaseView* view)
{
    if (view == nullptr || !ShowsSectionLines(view->GetViewType()))
        return false;
    // The view switches its section lines by the setting of its kind (curved-reformation views
    // have their own); the drawer starts as that setting says.
    m_visible = view->AreSectionLinesVisibleBySettings() ? TRUE : FALSE;
    return CDrawer::Attach(view);
}

void CSectionLinesDrawer::Draw(CDC* dc)
{
    if (m_view == nullptr || dc == nullptr || !IsVisible() || !ShowsSectionLines(m_view->GetViewType()))
        return;
    GetSectionServices().DrawSectionLines(*dc, *m_view);
}
}
