#pragma once
// The fields of stored objects, written one after the other into a byte buffer or read back
// from it in the same order. Numbers are kept little-endian in their own width. Reading past
// the end of the buffer throws CArchiveException, so a cut or damaged record never yields
// made-up values.
#include "platform/base/Types.h"

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

class CArchiveException : public std::runtime_error {
public:
    enum Cause { none = 0, endOfFile = 9 };
    CArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    // Writes append to `buffer` (store) or reads start at its beginning (load). The buffer
    // must outlive the archive.
    CArchive(std::vector<BYTE>& buffer, UINT mode) : m_buffer(buffer), m_mode(mode) {}

    [[nodiscard]] BOOL IsStoring() const { return m_mode == store ? TRUE : FALSE; }
    [[nodiscard]] BOOL IsLoading() const { return m_mode == load ? TRUE : FALSE; }

    void Write(const void* data, UINT count);
    // Reads exactly `count` bytes; throws CArchiveException (endOfFile) when fewer remain.
    void Read(void* data, UINT count);

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator<<(T value)
    {
        BYTE bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<BYTE>(static_cast<std::make_unsigned_t<T>>(value) >> (8 * i));
        Write(bytes, sizeof(T));
        return *this;
    }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator>>(T& value)
    {
        BYTE bytes[sizeof(T)];
        Read(bytes, sizeof(T));
        std::make_unsigned_t<T> read = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            read = static_cast<std::make_unsigned_t<T>>(read | (static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i)));
        value = static_cast<T>(read);
        return *this;
    }

private:
    std::vector<BYTE>& m_buffer;
    UINT m_mode;
    std::size_t m_position = 0;
};
