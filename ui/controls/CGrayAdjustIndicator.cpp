/*
 * Draws a colour bar that shows what a window/level setting does to greys 0 to 255. SetWindowLevel
 * turns the setting into a LUT descriptor and holds the matching table; DrawBar later sends each
 * grey through that table, then through the colour map, and stretches the row of 256 pixels over
 * the bar. The two share lut and inverted: inversion is kept out of the table and done by flipping
 * the map, so a change of it alone needs no new table.
 */
#include "ui/controls/CGrayAdjustIndicator.h"

#include "imagedata/LutDescriptor.h"
#include "imagedata/ViewDataProvider.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/base/BitmapInfo.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

const CRuntimeClass CGrayAdjustIndicator::kRuntimeClass =
    RuntimeClassFor<CGrayAdjustIndicator, CColorMapSelector>("CGrayAdjustIndicator");

namespace {

constexpr int kSamples = 256;

// The window of the preview as a descriptor of the shared LUT cache.
std::unique_ptr<ImageDataLut::LutDescriptor> PreviewDescriptor(std::uint32_t shape, double centre, double width,
                                                               std::int32_t shapeValue)
{
    using ImageData::WindowLevelPreset;
    std::unique_ptr<ImageDataLut::LutDescriptor> descriptor;
    if (shape == WindowLevelPreset::kShapeData) {
        // A VOI LUT's window is relative: 0 and 0 mean the whole range of 256 around its middle.
        auto linear = std::make_unique<ImageDataLut::LinearLutDescriptor>();
        // Example: width 0.5 and centre 0.25 give a window 128 wide around 160.
        linear->width = 256 * (1 - width);
        linear->centre = 128 * (1 + centre);
        descriptor = std::move(linear);
    } else if ((shape == WindowLevelPreset::kShapeSigmoid || shape == WindowLevelPreset::kShapeExponential) &&
               shapeValue != 0) {
        std::unique_ptr<ImageDataLut::ShapedLutDescriptor> shaped;
        if (shape == WindowLevelPreset::kShapeSigmoid)
            shaped = std::make_unique<ImageDataLut::SigmoidLutDescriptor>();
        else
            shaped = std::make_unique<ImageDataLut::ExponentialLutDescriptor>();
        shaped->width = std::max(width, 1.0);
        shaped->centre = centre;
        shaped->shapeFactor = shapeValue / 100.0;
        descriptor = std::move(shaped);
    } else {
        // A sigmoid or exponential window with shape value 0 also lands here and is previewed as
        // linear.
        auto linear = std::make_unique<ImageDataLut::LinearLutDescriptor>();
        linear->width = std::max(width, 1.0);
        linear->centre = centre;
        descriptor = std::move(linear);
    }
    descriptor->inputBits = 8;
    descriptor->inputSamples = 1;
    descriptor->outputBits = 8;
    descriptor->outputSamples = 1;
    descriptor->outputMax = 255;
    descriptor->gamma = std::floor(1.0 * 1000) * 0.001;
    // DrawBar flips the colour map for an inverted view; inverting here as well would cancel that
    // out.
    descriptor->inverted = false;
    return descriptor;
}

COLORREF ColourOfEntry(std::uint32_t entry)
{
    // An entry holds red in bits 16 to 23, where COLORREF holds blue: 0xFF8000 becomes RGB(255,
    // 128, 0).
    return RGB((entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF);
}

}

CGrayAdjustIndicator::CGrayAdjustIndicator() = default;

CGrayAdjustIndicator::~CGrayAdjustIndicator()
{
    lut.reset();
}

void CGrayAdjustIndicator::SetWindowLevel(double centre, double width, std::int32_t shapeValue,
                                          ImageData::ViewDataProvider* view)
{
    std::uint32_t shape = ImageData::WindowLevelPreset::kShapeLinear;
    if (view != nullptr) {
        shape = view->GetWindowLevelPreset().shape;
        // Set ahead of the early return below, so a view that was only inverted still changes the
        // next drawing although the table stays.
        inverted = view->IsInverted();
    } else {
        shapeValue = 0;
        inverted = false;
    }
    const std::unique_ptr<ImageDataLut::LutDescriptor> descriptor = PreviewDescriptor(shape, centre, width, shapeValue);
    if (lut != nullptr && lut->GetDescriptor().Compare(*descriptor) == 0)
        return;
    lut = descriptor->GetLut();
}

CRect CGrayAdjustIndicator::GetBarRect(CDC& dc, const CRect& button)
{
    CRect rect = button;
    rect.DeflateRect(GetSystemMetrics(SM_CXFOCUSBORDER), GetSystemMetrics(SM_CYFOCUSBORDER));
    rect.right -= GetSystemMetrics(SM_CXEDGE) + ArrowGlyphWidth(dc);
    rect.DeflateRect(1, 1);
    return rect;
}

void CGrayAdjustIndicator::DrawPushFocus(CDC&, const DRAWITEMSTRUCT&, int) {}

void CGrayAdjustIndicator::DrawBar(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    const CRect bar = GetBarRect(dc, CRect(item.rcItem));
    CRect image = bar;
    // Takes back the focus border and the extra pixel that GetBarRect removed, so the base image
    // covers the button except for the edge and arrow strip on the right.
    image.InflateRect(GetSystemMetrics(SM_CXFOCUSBORDER) + 1, GetSystemMetrics(SM_CYFOCUSBORDER) + 1);
    static_cast<void>(DrawBaseImage(dc, image, state));

    ColorMaps::ColorMap map = GetSelectedColorMap();
    if (!map)
        map = currentColorMap;
    // A button too small for a bar shows none: a negative extent would mirror the samples
    // outside it.
    if (!map || bar.IsRectEmpty())
        return;
    if (inverted)
        map = map.Flipped();
    const ColorMaps::ColorTable& table = map.GetForm()->table;
    // Before the first SetWindowLevel the bar is one flat colour, the map's middle entry.
    if (lut == nullptr) {
        dc.FillSolidRect(&bar, ColourOfEntry(table[128]));
        return;
    }
    std::array<std::uint32_t, kSamples> pixels{};
    // Table values above 255 are held at 255, so the index stays on the last sample at most.
    for (std::uint32_t i = 0; i < kSamples; ++i)
        pixels[i] = table[std::min<std::uint32_t>(lut->GetValue(i), kSamples - 1)];
    const BITMAPINFO info = platform::DibInfo(kSamples, 1, 32);
    // In a bar narrower than 256 pixels this mode drops samples instead of combining their bits,
    // which would give colours the map does not have.
    const int previousMode = dc.SetStretchBltMode(COLORONCOLOR);
    ::StretchDIBits(dc.GetSafeHdc(), bar.left, bar.top, bar.Width(), bar.Height(), 0, 0, kSamples, 1, pixels.data(),
                    &info, DIB_RGB_COLORS, SRCCOPY);
    dc.SetStretchBltMode(previousMode);
}
