#pragma once
// A cursor over the bytes of a stored layout that never reads past their end: every read checks
// the bytes left, and a read that does not fit fails, reads nothing and leaves the cursor failed
// for good. The fixed-field readers take all their fields through it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

class LayoutByteReader {
public:
    LayoutByteReader(const std::uint8_t* begin, const std::uint8_t* end) : m_position(begin), m_end(end) {}

    const std::uint8_t* Position() const { return m_position; }
    std::size_t Remaining() const { return static_cast<std::size_t>(m_end - m_position); }
    bool Failed() const { return m_failed; }
    void Fail() { m_failed = true; }

    // A little-endian value as it lies in the bytes; false (and `value` unchanged) when it does
    // not fit in what remains.
    template <typename T>
    requires std::is_trivially_copyable_v<T>
    bool Read(T& value)
    {
        if (m_failed || Remaining() < sizeof(T)) {
            m_failed = true;
            return false;
        }
        std::memcpy(&value, m_position, sizeof(T));
        m_position += sizeof(T);
        return true;
    }
    // `count` bytes into `out`; false when they do not fit.
    bool ReadBytes(void* out, std::size_t count)
    {
        if (m_failed || Remaining() < count) {
            m_failed = true;
            return false;
        }
        std::memcpy(out, m_position, count);
        m_position += count;
        return true;
    }
    // Moves to `position`, which must lie between the cursor and the end; false otherwise.
    bool SkipTo(const std::uint8_t* position)
    {
        if (m_failed || position < m_position || position > m_end) {
            m_failed = true;
            return false;
        }
        m_position = position;
        return true;
    }
    // A reader of the next `count` bytes only (a record of known length); the cursor is not
    // moved. The sub-reader is failed when they do not fit.
    LayoutByteReader Limit(std::size_t count) const
    {
        LayoutByteReader limited(m_position, m_failed || Remaining() < count ? m_position : m_position + count);
        limited.m_failed = m_failed || Remaining() < count;
        return limited;
    }

private:
    const std::uint8_t* m_position;
    const std::uint8_t* m_end;
    bool m_failed = false;
};
