#include "imagedata/Token.h"
#include "imagedata/Membership.h"
#include "imagedata/Pool.h"
#include <algorithm>
#include <mutex>
#include <utility>

namespace ManagedMemory {

Token::Token(Membership* membership, std::uint64_t size, void* data, ReleaseFunction release) noexcept
    : m_membership(membership), m_size(size), m_data(data), m_releaseFunction(release)
{
    if (m_membership != nullptr)
        m_membership->AddReference();
}

Token::Token(Token&& other) noexcept
    : m_membership(std::exchange(other.m_membership, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_data(std::exchange(other.m_data, nullptr)),
      m_releaseFunction(std::exchange(other.m_releaseFunction, nullptr))
{
}

Token& Token::operator=(Token&& other) noexcept
{
    if (this == &other)
        return *this;
    Release();
    if (m_membership != nullptr)
        m_membership->Release();
    m_membership = std::exchange(other.m_membership, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_data = std::exchange(other.m_data, nullptr);
    m_releaseFunction = std::exchange(other.m_releaseFunction, nullptr);
    return *this;
}

Token::~Token()
{
    Release();
    if (m_membership != nullptr)
        m_membership->Release();
}

void Token::Release() noexcept
{
    if (m_membership != nullptr && m_size != 0) {
        std::lock_guard lock(MemoryLock());
        m_membership->bytes = m_membership->bytes > m_size ? m_membership->bytes - m_size : 0;
        if (m_membership->buffers > 0)
            --m_membership->buffers;
        auto& accounted = m_membership->accounted;
        const auto entry = std::find_if(accounted.begin(), accounted.end(), [this](const AccountedBuffer& buffer) {
            return buffer.data == m_data && buffer.size == m_size;
        });
        if (entry != accounted.end())
            accounted.erase(entry);
        m_membership->currentPool->Unaccount(m_size);
    }
    // The buffer is freed outside the memory lock; its bytes are already off the books.
    if (m_releaseFunction != nullptr && m_data != nullptr)
        m_releaseFunction(m_data);
    m_data = nullptr;
    m_size = 0;
}

}
