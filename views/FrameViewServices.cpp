#include "views/FrameViewServices.h"

#include <memory>

namespace views {

void RegisterFrameViewServices()
{
    SetViewBaseServices(std::make_unique<FrameViewBaseServices>());
    SetImageViewServices(std::make_unique<FrameImageViewServices>());
}

}
