#pragma once
// The pixels of one cached section or mask: an accounted buffer shared by the cache item and
// every holder, freed (and its bytes returned to the pool) when the last of them lets go.
#include "core/events/counted_base.h"
#include "imagedata/Token.h"
#include <cstdint>

namespace Section {

class CacheBuffer final : public counted_base<CacheBuffer> {
public:
    // `token` holds rowBytes × rows bytes.
    CacheBuffer(ManagedMemory::Token token, std::int32_t rowBytes) noexcept;
    ~CacheBuffer() override = default;

    std::uint8_t* GetPixels() const noexcept { return static_cast<std::uint8_t*>(m_token.Data()); }
    std::int32_t GetRowBytes() const noexcept { return m_rowBytes; }
    std::int32_t GetByteSize() const noexcept { return m_byteSize; }

private:
    ManagedMemory::Token m_token;
    const std::int32_t m_rowBytes;
    const std::int32_t m_byteSize;
};

}
