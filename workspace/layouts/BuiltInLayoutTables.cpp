#include "workspace/layouts/BuiltInLayoutTables.h"

namespace Layouts {

std::span<const std::uint8_t> DefaultLayoutTable()
{
    return {};
}

std::span<const std::uint8_t> OrthogonalLayoutTable()
{
    return {};
}

std::span<const std::uint8_t> WaveformLayoutTable()
{
    return {};
}

}
