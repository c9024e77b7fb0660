#pragma once
// A file in memory: bytes written grow it by its growth step; bytes attached are read from a
// copy. Detach hands the written bytes over and leaves the file empty. Growing beyond what the
// process can hold raises CMemoryException.
#include "platform/mfc/core/CObject.h"

#include <cstddef>
#include <vector>

class CMemFile : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The largest file this class keeps (2 GiB less one byte): sizes stay in 32-bit counts.
    static constexpr std::size_t kMaxLength = 0x7FFFFFFF;

    explicit CMemFile(UINT growBytes = 1024);
    // A file over a copy of `size` bytes at `data`.
    CMemFile(const BYTE* data, UINT size, UINT growBytes = 0);

    // Replaces the contents with a copy of `size` bytes at `data`; the position goes to 0.
    void Attach(const BYTE* data, UINT size, UINT growBytes = 0);
    // Hands over the contents; the file is empty afterwards.
    std::vector<BYTE> Detach();

    // Reads up to `count` bytes from the position; answers how many were read.
    UINT Read(void* buffer, UINT count);
    // Writes at the position, growing the file in steps of the growth size.
    void Write(const void* buffer, UINT count);
    std::size_t GetLength() const { return m_bytes.size(); }
    std::size_t GetPosition() const { return m_nPosition; }
    // Moves the position to `position` (clamped to the length); answers it.
    std::size_t SeekTo(std::size_t position);

private:
    std::vector<BYTE> m_bytes;
    std::size_t m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
};
