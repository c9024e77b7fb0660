// The number an image is shown by in the corner texts, cut-line labels and lists.
#include "objectmodel/Image.h"

#include <cstdint>
#include <string>

namespace odm {

std::wstring Image::GetNumberText() const
{
    if (const std::int32_t inStack = GetInStackPositionNumber(); inStack != -1)
        return std::to_wstring(inStack);
    if (const std::int32_t instance = GetInstanceNumber(); instance != -1)
        return std::to_wstring(instance);
    // Widened before the + 1, so that no serial can overflow it.
    return L"#" + std::to_wstring(std::int64_t{GetSerial(this)} + 1);
}

}
