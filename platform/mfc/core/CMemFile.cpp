/*
 * Keeps a file's bytes in a vector, with one position shared by reading and writing. Read and
 * Write start at that position and advance it, while Attach and Detach put it back to 0.
 * Allocation failures in Attach and Write surface as CMemoryException.
 */
#include "platform/mfc/core/CMemFile.h"

#include "platform/mfc/core/CException.h"

#include <algorithm>
#include <cstring>
#include <new>

const CRuntimeClass CMemFile::kRuntimeClass = CreatableRuntimeClassFor<CMemFile, CObject>("CMemFile");

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(const BYTE* data, UINT size, UINT growBytes)
{
    Attach(data, size, growBytes);
}

void CMemFile::Attach(const BYTE* data, UINT size, UINT growBytes)
{
    try {
        // Null data gives an empty range, whatever the size says.
        m_bytes.assign(data, data + (data != nullptr ? size : 0));
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    m_nPosition = 0;
    m_nGrowBytes = growBytes;
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> bytes = std::move(m_bytes);
    // A moved-from vector has an unspecified state, so it is emptied explicitly.
    m_bytes.clear();
    m_nPosition = 0;
    return bytes;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Clamping the position keeps this unsigned subtraction from wrapping.
    const std::size_t available = m_bytes.size() - std::min(m_nPosition, m_bytes.size());
    const auto taken = static_cast<UINT>(std::min<std::size_t>(count, available));
    if (taken > 0)
        std::memcpy(buffer, m_bytes.data() + m_nPosition, taken);
    m_nPosition += taken;
    return taken;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    const std::size_t end = m_nPosition + count;
    if (end > kMaxLength)
        throw CMemoryException();
    try {
        if (end > m_bytes.capacity()) {
            // Grow by whole steps, at least to the end of this write.
            const std::size_t step = std::max<std::size_t>(m_nGrowBytes, 1);
            // Rounds up to a whole step: with a step of 1024, an end of 1500 reserves 2048. Only
            // the capacity is rounded; the length grows just to the end.
            m_bytes.reserve(std::min(kMaxLength, (end + step - 1) / step * step));
        }
        if (end > m_bytes.size())
            m_bytes.resize(end);
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    std::memcpy(m_bytes.data() + m_nPosition, buffer, count);
    m_nPosition = end;
}

std::size_t CMemFile::SeekTo(std::size_t position)
{
    m_nPosition = std::min(position, m_bytes.size());
    return m_nPosition;
}
