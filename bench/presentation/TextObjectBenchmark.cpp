// Drawing text annotations makes their brush, font family, fonts and string format anew for every
// object at every paint and asks for each text's layout twice: once to measure where it goes in
// its box and once to draw it there, the second served from the layout the first made. Beside the
// same texts drawn with fonts, format and rectangles made beforehand (one layout each) the aim is
// one and a half times. 50 boxed texts of two lines on a 512 x 512 view.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/platform/gdi/BenchSurface.h"
#include "bench/platform/gdiplus/FullHdView.h"
#include "bench/presentation/SquareView.h"

#include "platform/gdiplus/GdiplusFlat.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/CTextObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace textobjectbench {

constexpr int kSide = 512;
constexpr int kTexts = 50;
constexpr int kColumns = 5;
constexpr double kBoxWidth = 90;
constexpr double kBoxHeight = 48;
constexpr int kLines = 2;

struct Placed {
    utility::intrusive_ptr<presentation::CTextObject> object;
    // The box grown to the view's right edge, below a top margin of a hundredth of its height
    // per line: where the object lays out its text.
    GpRectF box;
    // Where the object draws its text: as measured in the box, raised by the face's descent.
    GpRectF layout;
};

// Left-justified yellow Arial texts in a grid of PIXEL boxes, each naming its place.
std::vector<Placed> MakeTexts()
{
    std::vector<Placed> texts;
    for (int i = 0; i < kTexts; ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        const double left = 6 + column * 100.0;
        const double top = 6 + row * 50.0;
        utility::intrusive_ptr<presentation::CTextObject> object(new presentation::CTextObject);
        object->text = L"Lesion " + std::to_wstring(i + 1) + L"\r\n" + std::to_wstring(10 + i) + L".5 mm";
        object->boundingBoxUnits = presentation::kUnitsPixel;
        object->points = {{left, top}, {left + kBoxWidth, top + kBoxHeight}};
        object->boundingBoxTopLeftIndex = 0;
        object->boundingBoxBottomRightIndex = 1;
        object->textStyle = std::make_unique<presentation::GraphicTextStyle>();
        object->textStyle->SetDefaults();
        object->textStyle->fontName = L"Arial";
        object->textStyle->textColour = 0x00FFFF;
        const double margin = kBoxHeight * 0.01 / kLines;
        const GpRectF box(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top + margin),
                          static_cast<Gdiplus::REAL>(kSide - left), static_cast<Gdiplus::REAL>(kBoxHeight + margin));
        texts.push_back({object, box, box});
    }
    return texts;
}

void BoxedTextsThroughTheObjectsBesideFontsMadeBeforehand(benchmark::State& state)
{
    const gdiplusbench::LayerStarted layer;
    if (!layer.Started()) {
        state.SkipWithError("GDI+ did not start");
        return;
    }
    {
        const gdibench::BenchSurface surface(kSide, kSide);
        GpGraphics* graphics = nullptr;
        presentationbench::SquareView view(kSide);
        GpFontFamily* family = nullptr;
        GpStringFormat* format = nullptr;
        GpSolidFill* brush = nullptr;
        if (GdipCreateFromHDC(surface.dc, &graphics) != Gdiplus::Ok ||
            !view.Create(nullptr, L"", WS_POPUP, RECT{0, 0, kSide, kSide}, nullptr, 0x5150) ||
            GdipCreateFontFamilyFromName(L"Arial", nullptr, &family) != Gdiplus::Ok ||
            GdipCreateStringFormat(0, 0, &format) != Gdiplus::Ok ||
            GdipSetStringFormatAlign(format, Gdiplus::StringAlignmentNear) != Gdiplus::Ok ||
            GdipCreateSolidFill(0xFFFFFF00u, &brush) != Gdiplus::Ok) {
            state.SkipWithError("no graphics, view, family, format or brush");
        } else {
            std::vector<Placed> texts = MakeTexts();
            // Every box is tall enough for the largest font the view allows: 3 % of its side.
            const auto size = static_cast<Gdiplus::REAL>(0.03 * kSide);
            UINT16 descent = 0;
            UINT16 emHeight = 0;
            const bool measured = GdipGetCellDescent(family, 0, &descent) == Gdiplus::Ok &&
                                  GdipGetEmHeight(family, 0, &emHeight) == Gdiplus::Ok && emHeight != 0;
            std::vector<GpFont*> fonts;
            for (Placed& text : texts) {
                GpFont* font = nullptr;
                GpRectF measureIn = text.box;
                // The object measures in the view's height when its box is lower.
                measureIn.Height = std::max(measureIn.Height, static_cast<Gdiplus::REAL>(kSide));
                if (!measured || GdipCreateFont(family, size, 0, Gdiplus::UnitPixel, &font) != Gdiplus::Ok ||
                    GdipMeasureString(graphics, text.object->text.c_str(), static_cast<INT>(text.object->text.size()),
                                      font, &measureIn, format, &text.layout, nullptr, nullptr) != Gdiplus::Ok) {
                    GdipDeleteFont(font);
                    state.SkipWithError("no font or measurement");
                    break;
                }
                text.layout.Y -= size * descent / emHeight;
                fonts.push_back(font);
            }

            QvBench::Alternate(
                state, "objects", "premade_fonts",
                [&] {
                    presentation::AnnotationGraphics target(graphics);
                    for (const Placed& text : texts)
                        text.object->Draw(target, view, false);
                    return target.GetStatus() == Gdiplus::Ok;
                },
                [&] {
                    bool drawn = true;
                    for (std::size_t i = 0; i < fonts.size(); ++i) {
                        const std::wstring& string = texts[i].object->text;
                        drawn = GdipDrawString(graphics, string.c_str(), static_cast<INT>(string.size()), fonts[i],
                                               &texts[i].layout, format, brush) == Gdiplus::Ok &&
                                drawn;
                    }
                    return drawn;
                });

            for (GpFont* font : fonts)
                GdipDeleteFont(font);
        }
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        GdipDeleteBrush(brush);
        GdipDeleteStringFormat(format);
        GdipDeleteFontFamily(family);
        GdipDeleteGraphics(graphics);
    }
}

BENCHMARK(BoxedTextsThroughTheObjectsBesideFontsMadeBeforehand)->Unit(benchmark::kMillisecond);

}
