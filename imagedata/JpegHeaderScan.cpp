#include "imagedata/JpegHeaderScan.h"

#include <cstring>

namespace ImageData {

namespace {

bool IsStartOfFrame(int marker)
{
    return (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}

JpegHeaderScan::Status JpegHeaderScan::Feed(const std::uint8_t* data, std::size_t length)
{
    if (m_status != Status::NeedMore)
        return m_status;
    if (data != nullptr && length > 0)
        m_bytes.insert(m_bytes.end(), data, data + length);
    m_status = Walk();
    if (m_status != Status::NeedMore)
        std::vector<std::uint8_t>().swap(m_bytes);
    return m_status;
}

JpegHeaderScan::Status JpegHeaderScan::Walk()
{
    const std::size_t size = m_bytes.size();
    const std::uint8_t* bytes = m_bytes.data();
    if (!m_sawStart) {
        if (size < 2)
            return Status::NeedMore;
        if (bytes[0] != 0xFF || bytes[1] != 0xD8)
            return Status::Invalid;
        m_sawStart = true;
        m_offset = 2;
    }
    for (;;) {
        // The decoding library steps over stray bytes and fill bytes before a marker; so do we.
        std::size_t at = m_offset;
        while (at < size && bytes[at] != 0xFF)
            ++at;
        while (at + 1 < size && bytes[at + 1] == 0xFF)
            ++at;
        if (at + 1 >= size) {
            m_offset = at < size ? at : size;
            return Status::NeedMore;
        }
        const int marker = bytes[at + 1];
        if (marker == 0x00) {
            m_offset = at + 2;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) {
            m_offset = at + 2;
            continue;
        }
        if (marker == 0xD9)
            return Status::Invalid;  // end of image before any scan
        if (at + 4 > size) {
            m_offset = at;
            return Status::NeedMore;
        }
        const std::size_t segment = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
        if (segment < 2)
            return Status::Invalid;
        if (marker == 0xDA)
            return m_sawFrame ? Status::Complete : Status::Invalid;
        if (at + 2 + segment > size) {
            m_offset = at;
            return Status::NeedMore;
        }
        const std::uint8_t* body = bytes + at + 4;
        const std::size_t bodyLength = segment - 2;
        if (IsStartOfFrame(marker) && !m_sawFrame) {
            if (bodyLength < 6)
                return Status::Invalid;
            m_header.precision = body[0];
            m_header.height = (body[1] << 8) | body[2];
            m_header.width = (body[3] << 8) | body[4];
            m_header.components = body[5];
            if (bodyLength < 6 + std::size_t(m_header.components) * 3)
                return Status::Invalid;
            for (int i = 0; i < m_header.components && i < 4; ++i)
                m_header.componentIds[std::size_t(i)] = body[6 + 3 * i];
            m_sawFrame = true;
        } else if (marker == 0xE0 && bodyLength >= 14 && std::memcmp(body, "JFIF", 5) == 0) {
            m_header.jfif = true;
        } else if (marker == 0xEE && bodyLength >= 12 && std::memcmp(body, "Adobe", 5) == 0) {
            m_header.adobe = true;
            m_header.adobeTransform = body[11];
        }
        m_offset = at + 2 + segment;
    }
}

}
