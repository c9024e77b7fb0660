#include "imagedata/Lut.h"

#include "imagedata/Data.h"
#include "imagedata/FrameData.h"

namespace ImageDataLut {

Lut::~Lut() = default;

std::uint32_t Lut::GetValue(std::uint32_t index) const
{
    return m_table ? m_table->GetValue(index) : 0;
}

bool Lut::Apply(const ImageData::FrameData& source, const ImageData::FrameData& target) const
{
    return m_table && m_table->Apply(source, target);
}

bool Lut::Apply(const LutFrame& source, const LutFrame& target) const
{
    return m_table && m_table->Apply(source, target);
}

void Lut::ReleaseReference() const noexcept
{
    if (m_count.fetch_sub(1) == 1)
        OnLastRelease();
}

void Lut::OnLastRelease() const noexcept
{
    delete this;
}

}
