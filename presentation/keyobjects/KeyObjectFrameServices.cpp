#include "presentation/keyobjects/KeyObjectFrameServices.h"

namespace kos {

std::vector<KeyObjectFrameServices::SlicePtr> KeyObjectFrameServices::GetKeyObjectVirtualSlices(
    const SelectionPtr& /*owner*/, const ImagePtr& /*key*/)
{
    return {};
}

}
