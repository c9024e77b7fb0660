// The picture of one cell by the item's type and load status: the thumbnail graph's output, the
// waveform trace, the report page, the marks of objects without a picture.
#include "thumbnails/windows/CThumbGrid.h"

#include "imagedata/Graph.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/GdiplusBrush.h"
#include "platform/gdiplus/GdiplusFont.h"
#include "platform/gdiplus/GdiplusGraphics.h"
#include "platform/gdiplus/GdiplusPen.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "settings/CachedGetters.h"
#include "thumbnails/model/ThumbObject.h"
#include "thumbnails/windows/ThumbnailImage.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

constexpr COLORREF kCellBlack = RGB(0, 0, 0);
constexpr Gdiplus::ARGB kMarkGrey = 0xFF808080;
constexpr Gdiplus::ARGB kPageOutlineGrey = 0xFF909090;
constexpr Gdiplus::ARGB kPageWhite = 0xFFFFFFFF;

// The anti-aliased drawing layer, started at the first cell that needs it and kept for the process:
// cells are drawn at every paint.
void EnsureDrawingLayer()
{
    static const emf_utils::CUseGDIPlus started;
}

Gdiplus::Color OpaqueColorOf(COLORREF colour)
{
    return Gdiplus::Color(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The trace of a waveform cell: a flat line with one beat, in fractions of the rectangle.
void DrawWaveTrace(CDC& dc, const RECT& rect)
{
    EnsureDrawingLayer();
    struct Fraction {
        float x, y;
    };
    static constexpr std::array<Fraction, 11> kTrace = {{{0.05f, 0.5f},
                                                         {0.35f, 0.5f},
                                                         {0.4f, 0.4f},
                                                         {0.45f, 0.55f},
                                                         {0.5f, 0.2f},
                                                         {0.55f, 0.8f},
                                                         {0.6f, 0.5f},
                                                         {0.68f, 0.5f},
                                                         {0.72f, 0.35f},
                                                         {0.75f, 0.5f},
                                                         {0.95f, 0.5f}}};
    const auto width = static_cast<Gdiplus::REAL>(CRect(rect).Width());
    const auto height = static_cast<Gdiplus::REAL>(CRect(rect).Height());
    std::array<Gdiplus::PointF, kTrace.size()> points{};
    for (std::size_t i = 0; i < kTrace.size(); ++i)
        points[i] = Gdiplus::PointF(static_cast<Gdiplus::REAL>(rect.left) + kTrace[i].x * width,
                                    static_cast<Gdiplus::REAL>(rect.top) + kTrace[i].y * 0.8f * height + 0.1f * height);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    (void)graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::Pen pen(OpaqueColorOf(Settings::GetWaveformWaveColor()), 2.0f);
    (void)graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
}

// `text` centred both ways in `rect`, in grey, in the interface font made bold at `height`
// pixels. A font that cannot be made draws nothing.
void DrawCentredMark(CDC& dc, const RECT& rect, std::wstring_view text, int height)
{
    EnsureDrawingLayer();
    LOGFONTW description{};
    if (GetGlobalData().fontRegular.GetLogFont(&description) == 0)
        return;
    description.lfWeight = FW_BOLD;
    description.lfHeight = -height;
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    const Gdiplus::Font font(dc.GetSafeHdc(), &description);
    if (font.IsAvailable() == FALSE)
        return;
    (void)graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::StringFormat format;
    (void)format.SetAlignment(Gdiplus::StringAlignmentCenter);
    (void)format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const Gdiplus::SolidBrush ink{Gdiplus::Color(kMarkGrey)};
    const CRect area(rect);
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(area.left), static_cast<Gdiplus::REAL>(area.top),
                                static_cast<Gdiplus::REAL>(area.Width()), static_cast<Gdiplus::REAL>(area.Height()));
    (void)graphics.DrawString(text.data(), static_cast<INT>(text.size()), &font, layout, &format, &ink);
}

// A report's page on the bar face: a white sheet with a folded corner and five lines of text.
void DrawReportPage(CDC& dc, const RECT& rect)
{
    EnsureDrawingLayer();
    const double scale = GetGlobalData().GetInterfaceScale();
    const int w = CRect(rect).Width();
    const auto pageHeight = static_cast<int>(CRect(rect).Height() - 2 - 2 * scale);
    const int pageWidth = 3 * w / 4;
    const int left = rect.left + w / 8;
    const auto top = static_cast<int>(rect.top + 1 + scale);
    const int bottom = top + pageHeight;
    const int right = left + pageWidth;
    const int fold = pageWidth / 4;

    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    (void)graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const std::array<Gdiplus::Point, 5> sheet = {
        {{left, top}, {left, bottom}, {right, bottom}, {right, top + fold}, {right - fold, top}}};
    const Gdiplus::SolidBrush white{Gdiplus::Color(kPageWhite)};
    (void)graphics.FillPolygon(&white, sheet.data(), static_cast<INT>(sheet.size()));
    const Gdiplus::Pen pen(Gdiplus::Color(kPageOutlineGrey), 2.0f);
    // The outline goes back over its first corner, so that the pen joins there as at the others.
    const std::array<Gdiplus::Point, 7> outline = {{{left, top},
                                                    {left, bottom},
                                                    {right, bottom},
                                                    {right, top + fold},
                                                    {right - fold, top},
                                                    {left, top},
                                                    {left, top + 2}}};
    (void)graphics.DrawLines(&pen, outline.data(), static_cast<INT>(outline.size()));
    const std::array<Gdiplus::Point, 3> corner = {
        {{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}};
    (void)graphics.DrawLines(&pen, corner.data(), static_cast<INT>(corner.size()));
    const int d = pageHeight / 7;
    for (int line = 1; line <= 4; ++line)
        (void)graphics.DrawLine(&pen, left + d, bottom - line * d, right - d, bottom - line * d);
    (void)graphics.DrawLine(&pen, left + d, bottom - 5 * d, right - d - fold, bottom - 5 * d);
}

// Draws `graph`'s output at `frameIndex` into `rect` of `dc`, straight from the graph's frame; to
// be called while no one else drives the graph. Only the parts of `rect` the picture leaves are
// filled black: the 1:1 copy writes every pixel of its own rectangle. A graph that gives no
// frame leaves `rect` all black.
void DrawOutputOf(ImageData::Graph& graph, std::int32_t frameIndex, CDC& dc, const RECT& rect)
{
    graph.SetCurrentFrame(frameIndex);
    const ImageData::FrameData frame = graph.GetOutputFrame();
    const BITMAPINFO256* header = graph.GetDisplayBitmapInfo(false);
    if (!frame.IsValid() || header == nullptr || graph.GetOutput() == nullptr) {
        dc.FillSolidRect(&rect, kCellBlack);
        return;
    }
    const int left = rect.left + static_cast<int>(graph.GetStageOffsetX(0));
    const int top = rect.top + static_cast<int>(graph.GetStageOffsetY(0));
    const int width = static_cast<int>(graph.GetOutputWidth());
    const int height = static_cast<int>(graph.GetOutputHeight());
    const LONG headerHeight = header->bmiHeader.biHeight;
    // A frame as large as the copy fills all of the copy's rectangle.
    const bool covers = width > 0 && height > 0 && header->bmiHeader.biWidth >= width &&
                        (headerHeight < 0 ? -headerHeight : headerHeight) >= height;
    const CRect picture = covers ? CRect(left, top, left + width, top + height) & CRect(rect) : CRect();
    if (picture.IsRectEmpty()) {
        dc.FillSolidRect(&rect, kCellBlack);
    } else {
        const CRect bands[] = {{rect.left, rect.top, rect.right, picture.top},
                               {rect.left, picture.bottom, rect.right, rect.bottom},
                               {rect.left, picture.top, picture.left, picture.bottom},
                               {picture.right, picture.top, rect.right, picture.bottom}};
        for (const CRect& band : bands)
            if (!band.IsRectEmpty())
                dc.FillSolidRect(&band, kCellBlack);
    }
    const int previousMode = dc.SetStretchBltMode(COLORONCOLOR);
    (void)StretchDIBits(dc.GetSafeHdc(), left, top, width, height, 0, 0, width, height, frame.pixels,
                        reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY);
    dc.SetStretchBltMode(previousMode);
}
}

void CThumbGrid::DrawCellImage(CDC& dc, const RECT& rect, ThumbObjectInfo& info, int item)
{
    const bool hasPicture = info.image || info.virtualImage || info.type == ThumbObjectType::MPR;
    const bool waveform = info.type == ThumbObjectType::Waveform;
    if ((hasPicture && info.loadStatus != 0) || (waveform && info.loadStatus == 1)) {
        dc.FillSolidRect(&rect, kCellBlack);
        if (DrawLoadState(info.loadStatus, dc, rect, item))
            return;
    }

    // The marks' fonts are a third and two thirds of the picture's height.
    const int height = CRect(rect).Height();
    switch (info.type) {
    case ThumbObjectType::Waveform:
        dc.FillSolidRect(&rect, Settings::GetWaveformBackgroundHiColor());
        if (!DrawLoadState(info.loadStatus, dc, rect, item))
            DrawWaveTrace(dc, rect);
        return;
    case ThumbObjectType::OtherObject:
        dc.FillSolidRect(&rect, kCellBlack);
        DrawCentredMark(dc, rect, info.dicomObject ? L"DCM" : L"?", info.dicomObject ? height / 3 : 2 * height / 3);
        return;
    case ThumbObjectType::MissingObject:
        dc.FillSolidRect(&rect, kCellBlack);
        DrawCentredMark(dc, rect, L"?", 2 * height / 3);
        return;
    case ThumbObjectType::Report:
        dc.FillSolidRect(&rect, GetGlobalData().clrBarFace);
        DrawReportPage(dc, rect);
        return;
    case ThumbObjectType::Kos:
        if (!info.image) {
            dc.FillSolidRect(&rect, kCellBlack);
            DrawCentredMark(dc, rect, L"?", 2 * height / 3);
            return;
        }
        break;
    default:
        break;
    }

    const utility::intrusive_ptr<odm::Image> image = Thumbs::ThumbnailImageOf(info);
    if (!image || !KeepThumbnailGraph(*image, !IsDrawn(item))) {
        dc.FillSolidRect(&rect, kCellBlack);
        return;
    }
    const std::int32_t frameIndex = info.image ? info.image->GetRepresentativeFrame() : 0;
    // The kept graph is shared with every other user of the image's kept graphs: the frame is
    // selected, computed and drawn while none of them drives it, the frame's pixels being the
    // graph's until the next of them does.
    if (!image->UseCachedGraph(GetCellSize(),
                               [&](ImageData::Graph& graph) { DrawOutputOf(graph, frameIndex, dc, rect); })) {
        dc.FillSolidRect(&rect, kCellBlack);
        return;
    }
    if (item >= 0 && static_cast<std::size_t>(item) < m_drawn.size())
        m_drawn[static_cast<std::size_t>(item)] = true;
}
