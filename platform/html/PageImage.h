#pragma once
// A picture of a page, decoded from the bytes a request answered: PNG, BMP (24- and 32-bit
// uncompressed) or SVG. Drawn into cairo contexts at the size layout gives it.
#include <cstdint>
#include <memory>
#include <span>

struct _cairo;
struct _cairo_surface;
struct _RsvgHandle;

namespace platform::html {

// Pictures wider or taller than this are refused.
inline constexpr int kMaxImageSide = 16384;

class PageImage {
public:
    // None for bytes of no format read here, or damaged, or beyond kMaxImageSide a side.
    static std::unique_ptr<PageImage> Decode(std::span<const std::uint8_t> bytes);
    ~PageImage();
    PageImage(const PageImage&) = delete;
    PageImage& operator=(const PageImage&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Fills the rectangle with the picture, scaled to it.
    void Draw(_cairo* cairo, double x, double y, double width, double height) const;

private:
    PageImage() = default;

    int m_width = 0;
    int m_height = 0;
    _cairo_surface* m_surface = nullptr; // raster pictures; released by the destructor
    _RsvgHandle* m_svg = nullptr;        // vector pictures; released by the destructor
};

}
