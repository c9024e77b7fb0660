#include "core/records/CRLTBuffer.h"

#include "core/crypto/CryptoHash.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// Payloads read from a stream grow in steps of this size, so a length field that claims far
// more than the stream holds ends in a short read instead of a huge allocation.
constexpr std::size_t kReadStep = 1u << 16;

std::uint32_t WidthOfNibble(std::uint32_t nibble)
{
    return nibble == 1 || nibble == 2 || nibble == 4 ? nibble : 0;
}

void EncodeUtf16(const std::wstring& text, std::vector<std::uint8_t>& out)
{
    auto put = [&out](std::uint32_t unit) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code >= 0x10000 && code <= 0x10FFFF) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code & 0xFFFF);
        }
    }
    put(0);
}

}

std::uint32_t CRLTBuffer::GetFieldWidth(std::uint32_t value)
{
    if (value == 0)
        return 0;
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    return 4;
}

std::uint8_t* CRLTBuffer::WriteField(std::uint8_t* out, std::uint32_t value, std::uint32_t width)
{
    for (std::uint32_t i = 0; i < width; ++i)
        *out++ = static_cast<std::uint8_t>(value >> (8 * i));
    return out;
}

bool CRLTBuffer::AllocateHeader(std::uint32_t payloadBytes)
{
    const std::uint32_t tagWidth = GetFieldWidth(m_tag);
    const std::uint32_t lengthWidth = GetFieldWidth(m_length);
    m_headerSize = 1 + tagWidth + lengthWidth;
    m_owned.reset(new (std::nothrow) std::uint8_t[m_headerSize + std::size_t{payloadBytes}]);
    if (!m_owned) {
        m_error = true;
        return false;
    }
    std::uint8_t* out = m_owned.get();
    *out++ = static_cast<std::uint8_t>(tagWidth * 16 + lengthWidth);
    out = WriteField(out, m_tag, tagWidth);
    WriteField(out, m_length, lengthWidth);
    m_header = m_owned.get();
    return true;
}

CRLTBuffer::CRLTBuffer(std::uint32_t tag) : m_tag(tag)
{
    AllocateHeader(0);
}

CRLTBuffer::CRLTBuffer(const void* bytes, std::uint32_t count, std::uint32_t tag) : m_length(count), m_tag(tag)
{
    if (!AllocateHeader(count))
        return;
    if (count > 0) {
        std::uint8_t* payload = m_owned.get() + m_headerSize;
        std::memcpy(payload, bytes, count);
        m_payload = payload;
    }
}

CRLTBuffer::CRLTBuffer(const std::wstring& text, std::uint32_t tag) : m_tag(tag)
{
    std::vector<std::uint8_t> units;
    EncodeUtf16(text, units);
    if (units.size() > std::numeric_limits<std::uint32_t>::max()) {
        m_error = true;
        return;
    }
    m_length = static_cast<std::uint32_t>(units.size());
    if (!AllocateHeader(m_length))
        return;
    std::uint8_t* payload = m_owned.get() + m_headerSize;
    std::memcpy(payload, units.data(), units.size());
    m_payload = payload;
}

CRLTBuffer::CRLTBuffer(CRLTBufferList& children, std::uint32_t tag) : m_tag(tag)
{
    std::uint64_t total = 0;
    for (const auto& child : children)
        total += child->GetTotalSize();
    m_children = std::move(children);
    children.clear();
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        // The length field cannot say it; the record is unusable rather than truncated.
        m_error = true;
        return;
    }
    m_length = static_cast<std::uint32_t>(total);
    AllocateHeader(0);
}

bool CRLTBuffer::ReadField(const std::uint8_t*& cursor, std::uint32_t& remaining, std::uint32_t width, std::uint32_t& value)
{
    value = 0;
    if (width > remaining)
        return false;
    for (std::uint32_t i = 0; i < width; ++i)
        value |= std::uint32_t{cursor[i]} << (8 * i);
    cursor += width;
    remaining -= width;
    return true;
}

void CRLTBuffer::ParseFrom(const std::uint8_t*& cursor, std::uint32_t& remaining)
{
    if (cursor == nullptr || remaining == 0) {
        m_error = true;
        return;
    }
    const std::uint8_t* start = cursor;
    const std::uint32_t available = remaining;
    const std::uint8_t* at = cursor + 1;
    std::uint32_t left = remaining - 1;
    const std::uint32_t tagWidth = WidthOfNibble(*start >> 4);
    const std::uint32_t lengthWidth = WidthOfNibble(*start & 0x0F);
    std::uint32_t length = 0;
    if (!ReadField(at, left, tagWidth, m_tag) || !ReadField(at, left, lengthWidth, length) || length > left) {
        // Runs past the block: nothing of it can be trusted, and the caller's loop ends.
        m_error = true;
        cursor += available;
        remaining = 0;
        return;
    }
    m_header = start;
    m_headerSize = 1 + tagWidth + lengthWidth;
    m_length = length;
    m_payload = at;
    cursor = at + length;
    remaining = left - length;
}

CRLTBuffer::CRLTBuffer(const std::uint8_t*& cursor, std::uint32_t& remaining)
{
    ParseFrom(cursor, remaining);
}

CRLTBuffer::CRLTBuffer(std::unique_ptr<std::uint8_t[]> block, std::uint32_t length) : m_owned(std::move(block))
{
    const std::uint8_t* cursor = m_owned.get();
    ParseFrom(cursor, length);
}

bool CRLTBuffer::ReadField(std::FILE* file, std::uint32_t width, std::uint32_t& value, std::vector<std::uint8_t>& headerBytes)
{
    value = 0;
    for (std::uint32_t i = 0; i < width; ++i) {
        const int c = std::fgetc(file);
        if (c == EOF)
            return false;
        headerBytes.push_back(static_cast<std::uint8_t>(c));
        value |= static_cast<std::uint32_t>(c) << (8 * i);
    }
    return true;
}

CRLTBuffer::CRLTBuffer(std::FILE* file, CryptoHash* hash)
{
    m_error = true;
    if (file == nullptr)
        return;
    std::vector<std::uint8_t> headerBytes;
    const int first = std::fgetc(file);
    if (first == EOF)
        return;
    headerBytes.push_back(static_cast<std::uint8_t>(first));
    const std::uint32_t tagWidth = WidthOfNibble(static_cast<std::uint32_t>(first) >> 4);
    const std::uint32_t lengthWidth = WidthOfNibble(static_cast<std::uint32_t>(first) & 0x0F);
    std::uint32_t length = 0;
    if (!ReadField(file, tagWidth, m_tag, headerBytes) || !ReadField(file, lengthWidth, length, headerBytes))
        return;

    std::vector<std::uint8_t> payload;
    try {
        while (payload.size() < length) {
            const std::size_t step = std::min<std::size_t>(kReadStep, length - payload.size());
            const std::size_t at = payload.size();
            payload.resize(at + step);
            if (std::fread(payload.data() + at, 1, step, file) != step)
                return;
        }
    } catch (const std::bad_alloc&) {
        return;
    }

    m_headerSize = static_cast<std::uint32_t>(headerBytes.size());
    m_owned.reset(new (std::nothrow) std::uint8_t[m_headerSize + std::size_t{length}]);
    if (!m_owned)
        return;
    std::memcpy(m_owned.get(), headerBytes.data(), m_headerSize);
    if (length > 0)
        std::memcpy(m_owned.get() + m_headerSize, payload.data(), length);
    m_header = m_owned.get();
    m_length = length;
    m_payload = m_owned.get() + m_headerSize;
    if (hash != nullptr && m_tag != kRltDigestTag) {
        CryptoHashUpdate(hash, m_header, m_headerSize);
        if (length > 0)
            CryptoHashUpdate(hash, m_payload, length);
    }
    m_error = false;
}

CRLTBuffer::~CRLTBuffer() = default;

bool CRLTBuffer::GetData(const std::uint8_t*& data, std::uint32_t& length) const
{
    data = m_payload;
    length = m_length;
    return m_length > 0 && m_payload != nullptr;
}

bool CRLTBuffer::GetString(std::wstring& text) const
{
    text.clear();
    if (m_length == 0)
        return true;
    if (m_payload == nullptr)
        return false;
    const std::uint32_t unitCount = m_length / 2;
    std::uint32_t used = 0;
    while (used < unitCount) {
        const std::uint32_t unit = m_payload[2 * used] | (std::uint32_t{m_payload[2 * used + 1]} << 8);
        if (unit == 0)
            break;
        ++used;
        if (unit >= 0xD800 && unit < 0xDC00 && used < unitCount) {
            const std::uint32_t low = m_payload[2 * used] | (std::uint32_t{m_payload[2 * used + 1]} << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                ++used;
                text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                continue;
            }
        }
        text.push_back(static_cast<wchar_t>(unit));
    }
    return unitCount == used + 1;
}

bool CRLTBuffer::GetGUID(void* out) const
{
    if (m_length != 16 || m_payload == nullptr)
        return false;
    std::memcpy(out, m_payload, 16);
    return true;
}

bool CRLTBuffer::HasError() const
{
    if (m_error)
        return true;
    for (const auto& child : m_children)
        if (child->HasError())
            return true;
    return false;
}

bool CRLTBuffer::Write(std::uint8_t*& cursor, std::uint32_t& remaining)
{
    m_error = true;
    if (m_header == nullptr || remaining < m_headerSize)
        return false;
    std::memcpy(cursor, m_header, m_headerSize);
    cursor += m_headerSize;
    remaining -= m_headerSize;
    std::uint32_t rest = m_length;
    if (remaining < rest)
        return false;
    for (const auto& child : m_children) {
        if (child->GetTotalSize() > rest)
            return false;
        if (!child->Write(cursor, remaining))
            return false;
        rest -= static_cast<std::uint32_t>(child->GetTotalSize());
    }
    if (rest > 0) {
        if (m_payload == nullptr)
            return false;
        std::memcpy(cursor, m_payload, rest);
        cursor += rest;
        remaining -= rest;
    }
    m_error = false;
    return true;
}

bool CRLTBuffer::Write(std::FILE* file, CryptoHash* hash)
{
    m_error = true;
    if (file == nullptr || m_header == nullptr)
        return false;
    if (std::fwrite(m_header, 1, m_headerSize, file) != m_headerSize)
        return false;
    if (hash != nullptr)
        CryptoHashUpdate(hash, m_header, m_headerSize);
    std::uint32_t rest = m_length;
    for (const auto& child : m_children) {
        if (child->GetTotalSize() > rest)
            return false;
        if (!child->Write(file, hash))
            return false;
        rest -= static_cast<std::uint32_t>(child->GetTotalSize());
    }
    if (rest > 0) {
        if (m_payload == nullptr || std::fwrite(m_payload, 1, rest, file) != rest)
            return false;
        if (hash != nullptr)
            CryptoHashUpdate(hash, m_payload, rest);
    }
    m_error = false;
    return true;
}
