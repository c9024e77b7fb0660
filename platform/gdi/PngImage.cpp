#include "platform/gdi/PngImage.h"

#include <png.h>

#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kSignatureSize = 8;
// Signature, then the header chunk's length and type, then its fields.
constexpr std::size_t kHeaderFieldsAt = kSignatureSize + 8;
constexpr std::size_t kHeaderEnd = kHeaderFieldsAt + 13;
constexpr std::uint64_t kMaximumPixelBytes = std::uint64_t{256} << 20;

// Frees libpng's reader state on every path out.
class ImageReader {
public:
    ImageReader()
    {
        std::memset(&m_image, 0, sizeof m_image);
        m_image.version = PNG_IMAGE_VERSION;
    }
    ~ImageReader() { png_image_free(&m_image); }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    png_image& Image() { return m_image; }

private:
    png_image m_image;
};

}

std::optional<PngImage> ReadPngImage(const void* bytes, std::size_t size, std::string& error)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    // libpng checks the header too, but keeps the stored colour type and depth to itself.
    if (data == nullptr || size < kHeaderEnd || png_sig_cmp(data, 0, kSignatureSize) != 0 ||
        std::memcmp(data + kSignatureSize + 4, "IHDR", 4) != 0) {
        error = "not a PNG picture";
        return std::nullopt;
    }
    PngImage picture;
    picture.bitDepth = data[kHeaderFieldsAt + 8];
    picture.colorType = data[kHeaderFieldsAt + 9];

    ImageReader reader;
    png_image& image = reader.Image();
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        error = std::string("cannot read the picture: ") + image.message;
        return std::nullopt;
    }
    const std::uint64_t pixelBytes = std::uint64_t{image.width} * image.height * 4;
    if (pixelBytes > kMaximumPixelBytes) {
        error = "the picture is too large";
        return std::nullopt;
    }
    // Eight-bit channels in blue, green, red, alpha order are 0xAARRGGBB words in memory; this
    // form of libpng's output is never premultiplied.
    image.format = PNG_FORMAT_BGRA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(pixelBytes / 4));
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        error = std::string("cannot read the picture: ") + image.message;
        return std::nullopt;
    }
    return picture;
}

}
