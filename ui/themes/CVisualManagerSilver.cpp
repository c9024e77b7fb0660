#include "ui/themes/CVisualManagerSilver.h"

#include "ui/themes/FlatThemeStyles.h"

const CRuntimeClass CVisualManagerSilver::kRuntimeClass =
    CreatableRuntimeClassFor<CVisualManagerSilver, CVisualManagerFlat>("CVisualManagerSilver");

CVisualManagerSilver::~CVisualManagerSilver() = default;

bool CVisualManagerSilver::SelectStyle()
{
    return SelectOffice2007Style(Office2007_Silver);
}

void CVisualManagerSilver::UpdateFlatColors()
{
    CVisualManagerFlat::UpdateFlatColors();
    if (!IsFlatWindowOn())
        return;
    const MenuBarCaptionColors caption = MenuBarCaptionColorsOf(*this);
    m_clrAppCaptionActiveTitleText = caption.activeTitleText;
    m_clrAppCaptionInactiveTitleText = caption.inactiveTitleText;
    m_clrHotBackground = caption.hotBackground;
    m_clrPressedBackground = caption.pressedBackground;
    m_clrItemHighlight = RGB(218, 221, 225);
}
