#include "workspace/layouts/Layouts.h"

#include "core/records/CRLTBuffer.h"

namespace Layouts {

bool VIEW::ReadRLT(const CRLTBuffer&)
{
    valid = false;
    return valid;
}

std::unique_ptr<CRLTBuffer> VIEW::ToRLT() const
{
    return nullptr;
}

bool SEGMENT::ReadRLT(const CRLTBuffer&, std::int32_t)
{
    valid = false;
    return valid;
}

std::unique_ptr<CRLTBuffer> SEGMENT::ToRLT() const
{
    return nullptr;
}

bool SCREEN::ReadRLT(const CRLTBuffer&)
{
    valid = false;
    return valid;
}

std::unique_ptr<CRLTBuffer> SCREEN::ToRLT() const
{
    return nullptr;
}

}
