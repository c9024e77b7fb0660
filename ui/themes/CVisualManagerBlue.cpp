#include "ui/themes/CVisualManagerBlue.h"

#include "ui/themes/FlatBlueSchemeLoader.h"
#include "ui/themes/FlatThemeStyles.h"

const CRuntimeClass CVisualManagerBlue::kRuntimeClass =
    CreatableRuntimeClassFor<CVisualManagerBlue, CVisualManagerFlat>("CVisualManagerBlue");

CVisualManagerBlue::~CVisualManagerBlue() = default;

bool CVisualManagerBlue::SelectStyle()
{
    return SelectOffice2007Style(Office2007_LunaBlue);
}

void CVisualManagerBlue::UpdateFlatColors()
{
    CVisualManagerFlat::UpdateFlatColors();
    if (LoadFlatBlueScheme(*this)) {
        // The flat tiles have no gradient of their own: toolbars and the customise button take
        // a shade of the caption so that they sit with the flat caption above them.
        const COLORREF toolbar = BlendColors(m_clrCaption, GetStyleBarFaceColor(), 140);
        m_clrToolBarGradientDark = toolbar;
        m_clrToolBarGradientLight = toolbar;
        m_clrToolBarGradientVertLight = toolbar;
        m_clrToolBarGradientVertDark = toolbar;
        m_clrToolBarBottomLine = toolbar;
        const COLORREF customize = BlendColors(m_clrCaption, m_clrCustomizeButtonGradientDark, 220);
        m_clrCustomizeButtonGradientDark = customize;
        m_clrCustomizeButtonGradientLight = customize;
    }
    if (!IsFlatWindowOn())
        return;
    TakeMenuBarCaptionColors(*this, m_clrAppCaptionActiveTitleText, m_clrAppCaptionInactiveTitleText,
                             m_clrHotBackground, m_clrPressedBackground);
}
