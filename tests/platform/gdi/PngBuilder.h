#pragma once
// PNG files written byte by byte, for readers' tests: any colour type and bit depth, the rows
// as given, the image data in stored (uncompressed) deflate blocks. Nothing here decodes, so the
// pictures' pixel values are known without the code under test.
#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

inline std::uint32_t Crc(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline std::string BigEndian(std::uint32_t value)
{
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
}

inline std::string Chunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(Crc(body));
}

// A zlib stream of stored blocks holding `raw`.
inline std::string StoredZlib(const std::string& raw)
{
    std::string out{"\x78\x01", 2};
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out += raw.substr(at, length);
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return out + BigEndian(b << 16 | a);
}

// A picture whose rows are `rows` (the stored bytes of each row, without the filter byte).
inline std::string Png(std::uint32_t width, std::uint32_t height, int colorType, int bitDepth,
                       const std::vector<std::string>& rows, const std::string& extraChunks = {})
{
    const std::string header = BigEndian(width) + BigEndian(height) +
                               std::string{static_cast<char>(bitDepth), static_cast<char>(colorType), 0, 0, 0};
    std::string raw;
    for (const std::string& row : rows)
        raw += std::string(1, '\0') + row;
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extraChunks + Chunk("IDAT", StoredZlib(raw)) +
           Chunk("IEND", "");
}

// An eight-bit RGBA picture from straight 0xAARRGGBB words, row by row.
inline std::string RgbaPng(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            row += static_cast<char>(p >> 16);
            row += static_cast<char>(p >> 8);
            row += static_cast<char>(p);
            row += static_cast<char>(p >> 24);
        }
        rows.push_back(row);
    }
    return Png(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 6, 8, rows);
}

}
