#include "imagedata/CacheBuffer.h"
#include <utility>

namespace Section {

// The cache creates buffers only of sizes that fit 32 bits.
CacheBuffer::CacheBuffer(ManagedMemory::Token token, std::int32_t rowBytes) noexcept
    : m_token(std::move(token)), m_rowBytes(rowBytes), m_byteSize(static_cast<std::int32_t>(m_token.Size()))
{
}

}
