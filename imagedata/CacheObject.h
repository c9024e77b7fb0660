#pragma once
// A counted handle on one cache buffer: copies share the buffer, which lives until the last
// handle is gone. Empty until a buffer is given.
#include "core/events/intrusive_ptr.h"
#include "imagedata/CacheBuffer.h"
#include <cstdint>

namespace Section {

class CacheObject {
public:
    CacheObject() noexcept = default;
    explicit CacheObject(utility::intrusive_ptr<CacheBuffer> buffer) noexcept;

    bool HasBuffer() const noexcept { return m_buffer != nullptr; }
    // Null, 0 and 0 without a buffer.
    std::uint8_t* GetPixels() const noexcept { return m_buffer ? m_buffer->GetPixels() : nullptr; }
    std::int32_t GetRowBytes() const noexcept { return m_buffer ? m_buffer->GetRowBytes() : 0; }
    std::int32_t GetByteSize() const noexcept { return m_buffer ? m_buffer->GetByteSize() : 0; }
    const utility::intrusive_ptr<CacheBuffer>& GetBuffer() const noexcept { return m_buffer; }

protected:
    void SetBuffer(utility::intrusive_ptr<CacheBuffer> buffer) noexcept;

private:
    utility::intrusive_ptr<CacheBuffer> m_buffer;
};

}
