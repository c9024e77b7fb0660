/*
 * Puts the Aqua style of Office 2007 under the flat theme and, while flat windows are on, replaces
 * caption button and highlight colours.
 */
#include "ui/themes/CVisualManagerAqua.h"

#include "ui/themes/FlatThemeStyles.h"

const CRuntimeClass CVisualManagerAqua::kRuntimeClass =
    CreatableRuntimeClassFor<CVisualManagerAqua, CVisualManagerFlat>("CVisualManagerAqua");

CVisualManagerAqua::~CVisualManagerAqua() = default;

bool CVisualManagerAqua::SelectStyle()
{
    return SelectOffice2007Style(Office2007_Aqua);
}

void CVisualManagerAqua::UpdateFlatColors()
{
    // The base class has to run first, since the assignments below overwrite what it set.
    CVisualManagerFlat::UpdateFlatColors();
    if (!IsFlatWindowOn())
        return;
    TakeMenuBarCaptionColors(*this, m_clrAppCaptionActiveTitleText, m_clrAppCaptionInactiveTitleText,
                             m_clrHotBackground, m_clrPressedBackground);
    m_clrItemHighlight = RGB(196, 202, 217);
    m_clrStrongHighlight = RGB(190, 225, 255);
    m_clrLightHighlight = RGB(229, 241, 251);
}
