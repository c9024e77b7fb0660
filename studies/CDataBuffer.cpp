#include "studies/CDataBuffer.h"

#include <new>

CDataBuffer::~CDataBuffer() = default;

bool CDataBuffer::Allocate()
{
    if (!m_owns)
        return false;
    m_owned.reset();
    m_data = nullptr;
    m_owned.reset(new (std::nothrow) std::uint8_t[m_size]());
    m_data = m_owned.get();
    return m_data != nullptr;
}

void CDataBuffer::Attach(std::uint8_t* data, std::uint32_t size)
{
    m_owned.reset();
    m_owns = false;
    m_data = data;
    m_size = size;
    m_position = 0;
}

void CDataBuffer::Reset()
{
    m_owned.reset();
    m_owns = true;
    m_size = 0;
    m_position = 0;
    m_data = nullptr;
}
