#pragma once
// The external-tools toolbar: one button per configured external tool, the tool's picture as its
// image. It docks only in the main frame's quick-access sites and in auto-hide strips.
#include "frames/bars/CQuickToolBar.h"

class CExternalToolBar : public CQuickToolBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    BOOL CanBeDocked(CBasePane* dockBar) const override;

    // The bar's own normal and disabled images are emptied and take `size`.
    void ClearImages(SIZE size);
    // The picture joins both image lists: its index, or -1 when it cannot be added.
    int AddImage(HBITMAP picture);
    // The disabled images become a grey copy of the normal ones at `luminancePercent`.
    void GreyDisabledImages(int luminancePercent);
};
