#include "platform/mfc/CArchive.h"

#include <cstring>

void CArchive::Write(const void* data, UINT count)
{
    if (!IsStoring())
        throw std::logic_error("an archive that loads is not written");
    const auto* bytes = static_cast<const BYTE*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
}

void CArchive::Read(void* data, UINT count)
{
    if (!IsLoading())
        throw std::logic_error("an archive that stores is not read");
    if (m_buffer.size() - m_position < count)
        throw CArchiveException(CArchiveException::endOfFile, "the stored record ends early");
    std::memcpy(data, m_buffer.data() + m_position, count);
    m_position += count;
}
