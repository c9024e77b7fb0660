#include "imagedata/Histogram.h"

#include <utility>

namespace ImageData {

Histogram::ValueCounts::Instance::Instance(std::uint64_t binCount, ManagedMemory::Token counts)
    : m_binCount(counts.IsEmpty() || counts.Size() < binCount * sizeof(std::uint32_t) ? 0 : binCount),
      m_token(std::move(counts))
{
}

Histogram::ValueCounts::Instance::~Instance() = default;

}
