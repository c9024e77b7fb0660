#include "ui/themes/FlatBlueSchemeLoader.h"

#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"

bool LoadFlatBlueScheme(CMFCVisualManagerOffice2007& manager)
{
    (void)manager;
    return false;
}
