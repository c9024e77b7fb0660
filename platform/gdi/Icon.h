#pragma once
// The object behind an HICON or HCURSOR: its pixels as mask bits and a 32-bit image. Internal to
// the drawing module.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"

#include <cstdint>
#include <vector>

namespace platform {

class Icon final : public GdiObject {
public:
    struct Pixels {
        int width = 0;
        int height = 0;                     // of the image, half the monochrome mask's height
        bool monochrome = false;
        std::vector<std::uint8_t> andMask;  // 1: keep the destination; one byte a pixel
        std::vector<std::uint8_t> xorMask;  // monochrome only; 1: invert
        std::vector<std::uint32_t> color;   // colour only: BGRA as the bitmap held it
        bool hasAlpha = false;              // some colour pixel has a non-zero alpha byte
    };

    Icon(BOOL isIcon, POINT hotSpot, Pixels pixels) : m_isIcon(isIcon), m_hotSpot(hotSpot), m_pixels(std::move(pixels)) {}
    // Not a drawing object: GetObjectType and DeleteObject do not know it.
    DWORD GetType() const override { return 0; }
    const void* GetDescription() const override { return nullptr; }
    int GetDescriptionSize() const override { return 0; }
    bool IsDeletedByDeleteObject() const override { return false; }

    BOOL IsIcon() const { return m_isIcon; }
    POINT HotSpot() const { return m_hotSpot; }
    const Pixels& Image() const { return m_pixels; }

private:
    const BOOL m_isIcon;
    const POINT m_hotSpot;
    const Pixels m_pixels;
};

}
