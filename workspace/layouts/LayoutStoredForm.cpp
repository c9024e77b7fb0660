#include "workspace/layouts/Layouts.h"

#include "core/records/CRLTBuffer.h"

namespace Layouts {

const std::uint8_t* LAYOUTINFO::Read(const std::uint8_t* data, std::size_t, bool& error)
{
    error = true;
    return data;
}

std::unique_ptr<CRLTBuffer> LAYOUTINFO::ToRLT() const
{
    return nullptr;
}

std::uint32_t LAYOUTINFO::GetStoredSize() const
{
    return 0;
}

std::uint8_t* LAYOUTINFO::Write(std::uint8_t* out) const
{
    return out;
}

bool LAYOUTINFO::AppendTo(std::vector<std::uint8_t>&) const
{
    return false;
}

std::int32_t LAYOUTINFO::GetLayoutNameCounter()
{
    return 1;
}

void LAYOUTINFO::SetLayoutNameCounter(std::int32_t) {}

}
