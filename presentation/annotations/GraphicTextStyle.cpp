#include "presentation/annotations/GraphicTextStyle.h"

namespace presentation {

void GraphicTextStyle::SetDefaults() {}

int GraphicTextStyle::GetFontHeight(CBaseView&) const
{
    return 0;
}

}
