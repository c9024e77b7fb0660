#include "workspace/layouts/LayoutContent.h"

LayoutContent::~LayoutContent()
{
    // Members would go in the reverse of their declaration, which is this order too; spelled out
    // so that a later reordering of the members cannot change what is released first.
    waveform.reset();
    analysis.reset();
    fusion = FusionSettings{};
    secondReference = {};
    curvedPath = {};
    viewSettings = ImageData::ViewSettings{};
    secondary = ImageSelection{};
    primary = ImageSelection{};
}

bool LayoutContent::HasContent() const
{
    return primary.series || waveform;
}
