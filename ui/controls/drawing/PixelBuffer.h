#pragma once
// A 32-bit top-down DIB section that windows grab a rectangle of a device context into, change
// in memory and put back, or draw stretched. The thumbnail grid and the waveform control keep
// one each; it is a plain record with no virtual operations.
#include "platform/base/BitmapInfo.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"

#include <cstdint>

class PixelBuffer {
public:
    PixelBuffer() noexcept;
    ~PixelBuffer();
    // Owns its section: moved, never copied.
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Makes the record empty without freeing anything, for a record that never held a section.
    void Init() noexcept;
    // Deletes the section, if any, and makes the record empty.
    void Free() noexcept;
    // A new section of w x h pixels (the old one freed first); false, with the record empty,
    // when no section can be had.
    [[nodiscard]] bool Create(int w, int h);
    // Copies the rectangle (x, y, w, h) of `source` into the buffer; what lies outside the source
    // comes out black. The buffer must have been created w x h: of another size nothing is
    // copied.
    void Capture(HDC source, int x, int y, int w, int h);
    // Writes the whole buffer unscaled with its top left at (x, y).
    void Put(HDC target, int x, int y) const;
    // Draws the whole buffer stretched into (x, y, width, height), nearest pixel; an empty buffer
    // draws nothing.
    void Draw(HDC target, int x, int y, int width, int height) const;

    const BITMAPINFOHEADER& GetHeader() const noexcept { return m_header; }
    int GetWidth() const noexcept { return m_width; }
    int GetHeight() const noexcept { return m_height; }
    HBITMAP GetSection() const noexcept { return m_section.Get(); }
    // Rows of GetWidth() pixels 0x00RRGGBB, top row first; null when empty.
    std::uint32_t* GetPixels() const noexcept { return m_pixels; }

private:
    // The header as calls that read or write the bits take it.
    BITMAPINFO Info() const noexcept;

    BITMAPINFOHEADER m_header{};
    int m_width = 0;
    int m_height = 0;
    platform::GdiHandle<HBITMAP> m_section;
    std::uint32_t* m_pixels = nullptr; // the section's bits; gone with it
};
