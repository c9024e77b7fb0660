#include "presentation/annotations/GraphicFillStyle.h"

namespace presentation {

GpBrush* GraphicFillStyle::CreateBrush(CBaseView&) const
{
    return nullptr;
}

void GraphicFillStyle::SetPattern(const std::uint8_t*, std::size_t) {}

}
