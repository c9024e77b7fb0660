#pragma once
// One buffer accounted to a managed object's pool. Movable, not copyable; releasing it (by
// Release, destruction or being assigned over) returns its bytes to the pool the object's
// bytes were last moved to and frees the buffer through its release function.
#include <cstdint>

namespace ManagedMemory {
class Membership;

using ReleaseFunction = void (*)(void* data);

class Token {
public:
    Token() noexcept = default;
    Token(Token&& other) noexcept;
    Token& operator=(Token&& other) noexcept;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    virtual ~Token();

    void Release() noexcept;

    void* Data() const noexcept { return m_data; }
    std::uint64_t Size() const noexcept { return m_size; }
    bool IsEmpty() const noexcept { return m_data == nullptr; }

private:
    friend class ManagedObject;
    // Takes one membership reference of its own; the bytes are already accounted.
    Token(Membership* membership, std::uint64_t size, void* data, ReleaseFunction release) noexcept;

    Membership* m_membership = nullptr;
    std::uint64_t m_size = 0;
    void* m_data = nullptr;
    ReleaseFunction m_releaseFunction = nullptr;
};

}
