#pragma once
// A block of bytes with a position: owned and allocated at its size, or lent by someone else.
#include <cstddef>
#include <cstdint>
#include <memory>

class CDataBuffer {
public:
    CDataBuffer() = default;
    virtual ~CDataBuffer();
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    // An owning buffer gets a new zeroed block of the current size; false when that cannot be
    // had, and always false for lent data.
    bool Allocate();
    // Lends `data` (not owned, must outlive its use here), with its size and position 0.
    void Attach(std::uint8_t* data, std::uint32_t size);
    // Frees owned data and returns to the constructed state.
    void Reset();

    void SetSize(std::uint32_t size) { m_size = size; }
    std::uint32_t GetSize() const { return m_size; }
    std::uint32_t GetPosition() const { return m_position; }
    void SetPosition(std::uint32_t position) { m_position = position; }
    std::uint8_t* GetData() const { return m_data; }
    bool IsOwner() const { return m_owns; }

private:
    bool m_owns = true;
    std::uint32_t m_size = 0;
    std::uint32_t m_position = 0;
    std::uint8_t* m_data = nullptr;               // m_owned.get() when owning
    std::unique_ptr<std::uint8_t[]> m_owned;
};
