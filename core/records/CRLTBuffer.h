#pragma once
// The compact binary record: a header byte giving the widths of the tag and length fields, the
// tag, the payload length and the payload, which holds raw bytes or complete child records in
// the same format, to any depth. All numbers are little-endian.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

struct CryptoHash;
class CRLTBuffer;

using CRLTBufferList = std::vector<std::unique_ptr<CRLTBuffer>>;

// The tag of the record that carries a file's own digest; readers never feed it to the hash.
inline constexpr std::uint32_t kRltDigestTag = 47;

class CRLTBuffer {
public:
    // A record with an empty payload: its header alone.
    explicit CRLTBuffer(std::uint32_t tag);
    // A copy of `count` bytes.
    CRLTBuffer(const void* bytes, std::uint32_t count, std::uint32_t tag);
    // A value of 1, 4, 8 or 16 bytes (flags, 32-bit integers and floats, doubles and 64-bit
    // integers, GUIDs) as it lies in memory.
    template <typename T>
        requires(std::is_trivially_copyable_v<T> && (sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8 || sizeof(T) == 16))
    CRLTBuffer(const T& value, std::uint32_t tag) : CRLTBuffer(&value, static_cast<std::uint32_t>(sizeof(T)), tag)
    {
    }
    // The UTF-16LE code units of the text and one zero unit.
    CRLTBuffer(const std::wstring& text, std::uint32_t tag);
    // Takes over every child of `children`, which is left empty.
    CRLTBuffer(CRLTBufferList& children, std::uint32_t tag);

    // Parses the record at `cursor` without copying: the payload points into the caller's
    // block, which must outlive the record, and children are not parsed. Advances the cursor
    // and lowers `remaining` past the record. A record that runs past `remaining` has its
    // error flag set, an empty payload, and consumes the rest.
    CRLTBuffer(const std::uint8_t*& cursor, std::uint32_t& remaining);
    // Parses the record at the start of `block` and keeps the block alive with it.
    CRLTBuffer(std::unique_ptr<std::uint8_t[]> block, std::uint32_t length);
    // Reads one record from the stream into a payload of its own. With a hash, the header
    // bytes and the payload are fed to it unless the tag is kRltDigestTag.
    CRLTBuffer(std::FILE* file, CryptoHash* hash);

    virtual ~CRLTBuffer();
    CRLTBuffer(const CRLTBuffer&) = delete;
    CRLTBuffer& operator=(const CRLTBuffer&) = delete;

    // Smallest of 0, 1, 2 and 4 bytes that holds the value.
    static std::uint32_t GetFieldWidth(std::uint32_t value);

    std::uint32_t GetTag() const { return m_tag; }
    // Stores the payload pointer and its length; true only for a non-empty payload.
    bool GetData(const std::uint8_t*& data, std::uint32_t& length) const;
    // True only when the payload is exactly the text and one zero unit.
    bool GetString(std::wstring& text) const;
    // Copies a 16-byte payload; anything else leaves `out` alone and returns false.
    bool GetGUID(void* out) const;
    std::uint64_t GetTotalSize() const { return std::uint64_t{m_headerSize} + m_length; }
    // This record's error flag or that of any child at any depth.
    bool HasError() const;

    // Typed read of a parsed value: 0 for an empty payload, otherwise the value's bytes from
    // the start of the payload; a payload shorter than the value fills only its low bytes.
    template <typename T>
        requires std::is_trivially_copyable_v<T>
    T GetValue() const
    {
        T value{};
        if (m_payload != nullptr && m_length > 0)
            std::memcpy(&value, m_payload, m_length < sizeof(T) ? m_length : sizeof(T));
        return value;
    }

    // Header, children, then the raw bytes behind the children. On failure the error flag
    // stays set and the cursor stays where the failure left it.
    bool Write(std::uint8_t*& cursor, std::uint32_t& remaining);
    // The same order to a stream; with a hash, each piece is fed to it after it was written.
    bool Write(std::FILE* file, CryptoHash* hash);

private:
    bool AllocateHeader(std::uint32_t payloadBytes);
    static std::uint8_t* WriteField(std::uint8_t* out, std::uint32_t value, std::uint32_t width);
    static bool ReadField(const std::uint8_t*& cursor, std::uint32_t& remaining, std::uint32_t width, std::uint32_t& value);
    static bool ReadField(std::FILE* file, std::uint32_t width, std::uint32_t& value, std::vector<std::uint8_t>& headerBytes);
    void ParseFrom(const std::uint8_t*& cursor, std::uint32_t& remaining);

    std::unique_ptr<std::uint8_t[]> m_owned;
    std::uint32_t m_length = 0;
    std::uint32_t m_tag = 0;
    const std::uint8_t* m_payload = nullptr;     // Into m_owned or the caller's block.
    const std::uint8_t* m_header = nullptr;      // Built records only; into m_owned.
    std::uint32_t m_headerSize = 0;
    CRLTBufferList m_children;
    bool m_error = false;
};
