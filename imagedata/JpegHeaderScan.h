#pragma once
// Reads a JPEG stream's markers up to its first scan, from bytes that may arrive in pieces:
// the frame header (precision, size, component identifiers) and the JFIF and Adobe markers that
// decide how the colour of a three-component image is to be taken.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ImageData {

struct JpegFrameHeader {
    int precision = 0;
    int width = 0;
    int height = 0;
    int components = 0;
    std::array<int, 4> componentIds{};  // the first four component identifiers
    bool jfif = false;                  // an APP0 JFIF marker came before the first scan
    bool adobe = false;                 // an APP14 Adobe marker came before the first scan
    int adobeTransform = 0;
};

class JpegHeaderScan {
public:
    enum class Status { NeedMore, Complete, Invalid };

    // Appends a piece of the stream and walks on; Complete once the first start-of-scan marker
    // follows a frame header. Bytes behind it are not kept.
    Status Feed(const std::uint8_t* data, std::size_t length);
    Status GetStatus() const noexcept { return m_status; }
    const JpegFrameHeader& Header() const noexcept { return m_header; }

private:
    Status Walk();

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    bool m_sawStart = false;
    bool m_sawFrame = false;
    Status m_status = Status::NeedMore;
    JpegFrameHeader m_header;
};

}
