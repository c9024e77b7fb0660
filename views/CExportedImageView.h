#pragma once
// An image view that renders what another view shows, for export and for report pages: its
// options choose its drawers and overlays, it copies the source view's display state, and keeps
// its zoom fixed.
#include "views/CImageView.h"

class CExportedImageView : public CImageView {
public:
    CExportedImageView();
    ~CExportedImageView() override;

    // --- (the export block)
    // (end of the export block)

protected:
    // --- (the export members block)
    // (end of the export members block)
};
