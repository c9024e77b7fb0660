#pragma once
// What a thumbnail cell of the viewer should show, worked out in the test process: DCMTK's 8-bit
// rendering of an image through the file's own window, and the rectangle of the cell picture
// that the caption (with its shadow) may cover.
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Text.h"
#include "settings/DynamicTextFonts.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace thumbnailsviewer {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// DCMTK's 8-bit rendering of the file's first frame with the first window the file names; empty,
// with a failure, when DCMTK cannot render it.
inline GreyImage ToolkitRendering(const std::filesystem::path& file)
{
    DicomImage image(file.c_str());
    GreyImage grey;
    if (image.getStatus() != EIS_Normal || !image.isMonochrome() || image.setWindow(0) == 0) {
        ADD_FAILURE() << "DCMTK renders no window of " << file << ": " << DicomImage::getString(image.getStatus());
        return grey;
    }
    const auto* output = static_cast<const std::uint8_t*>(image.getOutputData(8));
    if (output == nullptr) {
        ADD_FAILURE() << "DCMTK gives no 8-bit output of " << file;
        return grey;
    }
    grey.width = static_cast<int>(image.getWidth());
    grey.height = static_cast<int>(image.getHeight());
    grey.pixels.assign(output, output + static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height));
    return grey;
}

// The pixels of a cell picture that its caption may cover, in the picture's own coordinates:
// the caption is measured in the "Dynamic Text" font (drawn without anti-aliasing) at the
// picture's top-left corner and drawn one pixel to the right of that; its shadow reaches two
// pixels beyond the text on every side. Empty, with a failure, when the text cannot be measured.
inline RECT CaptionArea(const std::wstring& caption)
{
    LOGFONTW font{};
    Settings::GetDynamicTextFont(&font);
    font.lfQuality = NONANTIALIASED_QUALITY;
    const HFONT handle = CreateFontIndirectW(&font);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, handle);
    RECT text{0, 0, 0, 0};
    const int height = DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                                 DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(handle);
    if (height <= 0 || text.right <= text.left) {
        ADD_FAILURE() << "the caption cannot be measured in the \"Dynamic Text\" font";
        return RECT{};
    }
    constexpr int kShadow = 2;
    return RECT{text.left + 1 - kShadow, text.top - kShadow, text.right + 1 + kShadow, text.bottom + kShadow};
}

}
