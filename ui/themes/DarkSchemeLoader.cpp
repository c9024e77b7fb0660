#include "ui/themes/DarkSchemeLoader.h"

#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"

bool LoadDarkScheme(CMFCVisualManagerOffice2007& manager, DarkLightSet& lightSet, DarkSchemeResult& result)
{
    (void)manager;
    (void)result;
    lightSet.Clear();
    return false;
}
