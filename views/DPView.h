#pragma once
// The image cell of the DICOM print composer: an image view that forbids the tools that make no
// sense on film, draws its texts with a print font, tells the composer of every change of its
// display, and can have a fixed background colour.
#include "views/CImageView.h"

class DPView : public CImageView {
public:
    DPView();
    ~DPView() override;

    // --- (the dpview block)
    // (end of the dpview block)

protected:
    // --- (the dpview members block)
    // (end of the dpview members block)
};
