/*
 * Builds the Silver theme on the flat one by selecting the silver Office 2007 style and replacing
 * some of the flat colours.
 */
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
    // The base goes first so that the colours set below have the last word.
    CVisualManagerFlat::UpdateFlatColors();
    if (!IsFlatWindowOn())
        return;
    TakeMenuBarCaptionColors(*this, m_clrAppCaptionActiveTitleText, m_clrAppCaptionInactiveTitleText,
                             m_clrHotBackground, m_clrPressedBackground);
    m_clrItemHighlight = RGB(218, 221, 225);
}
