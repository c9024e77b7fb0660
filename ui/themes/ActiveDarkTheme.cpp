#include "ui/themes/ActiveDarkTheme.h"

#include "ui/themes/CVisualManagerDark.h"

CVisualManagerDark* ActiveDarkTheme()
{
    // The class is asked first, so that a thread without a manager does not get one made here.
    if (!CMFCVisualManager::GetDefaultManagerClass()->IsDerivedFrom(&CVisualManagerDark::kRuntimeClass))
        return nullptr;
    return dynamic_cast<CVisualManagerDark*>(CMFCVisualManager::GetInstance());
}

CVisualManagerDark* ActiveDarkEditTheme()
{
    CVisualManagerDark* dark = ActiveDarkTheme();
    return dark != nullptr && dark->GetDarkEditBackgroundBrush().GetSafeHandle() != nullptr ? dark : nullptr;
}
