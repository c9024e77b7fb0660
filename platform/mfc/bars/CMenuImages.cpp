#include "platform/mfc/bars/CMenuImages.h"

#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

constexpr std::array<COLORREF, CMenuImages::StateCount> kDefaultGlyphColors{
    RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(64, 64, 64), RGB(0, 0, 0)};

// Written by the main interface thread, read by every interface thread.
struct GlyphColorTable {
    GlyphColorTable()
    {
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i].store(kDefaultGlyphColors[i]);
    }
    std::array<std::atomic<COLORREF>, CMenuImages::StateCount> colors;
};

std::array<std::atomic<COLORREF>, CMenuImages::StateCount>& GlyphColors()
{
    static GlyphColorTable table;
    return table.colors;
}

bool IsLarge(CMenuImages::IMAGES_IDS id)
{
    return id == CMenuImages::IdArrowDownLarge || id == CMenuImages::IdArrowUpLarge ||
           id == CMenuImages::IdArrowLeftLarge || id == CMenuImages::IdArrowRightLarge;
}

bool IsKnown(CMenuImages::IMAGES_IDS id)
{
    return (id >= CMenuImages::IdArrowDown && id <= CMenuImages::IdArrowRightLarge) ||
           (id >= CMenuImages::IdCustomizeArrowDown && id <= CMenuImages::IdCustomizeMoreButtonsVert);
}

// A glyph as filled runs of pixels in its cell: x and y run from 0 to the cell's side.
class GlyphInk {
public:
    explicit GlyphInk(int side) : m_side(side) {}

    int Side() const { return m_side; }
    // A rectangle, cut to the cell.
    void Fill(int left, int top, int right, int bottom)
    {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, m_side);
        bottom = std::min(bottom, m_side);
        if (left < right && top < bottom)
            m_runs.push_back(RECT{left, top, right, bottom});
    }
    // A rectangle given in units of a `grid` x `grid` design, scaled to the cell; at least one
    // pixel each way.
    void FillUnits(int grid, int left, int top, int right, int bottom)
    {
        const int x0 = left * m_side / grid;
        const int y0 = top * m_side / grid;
        Fill(x0, y0, std::max(right * m_side / grid, x0 + 1), std::max(bottom * m_side / grid, y0 + 1));
    }
    // Swaps x and y: a glyph drawn pointing down comes out pointing right.
    void Transpose()
    {
        for (RECT& run : m_runs)
            run = RECT{run.top, run.left, run.bottom, run.right};
    }
    // Mirrors top and bottom.
    void FlipVertically()
    {
        for (RECT& run : m_runs)
            run = RECT{run.left, m_side - run.bottom, run.right, m_side - run.top};
    }
    const std::vector<RECT>& Runs() const { return m_runs; }

private:
    int m_side;
    std::vector<RECT> m_runs;
};

// A triangle pointing down, centred in the cell: `height` rows, each next row one pixel
// narrower on both sides, the last one pixel wide in a cell of odd side and two in an even one.
// `top` is the first row.
void DownTriangle(GlyphInk& ink, int height, int top)
{
    const int side = ink.Side();
    const int tip = side % 2 == 0 ? 2 : 1;
    for (int row = 0; row < height; ++row) {
        const int width = 2 * (height - 1 - row) + tip;
        const int left = (side - width) / 2;
        ink.Fill(left, top + row, left + width, top + row + 1);
    }
}

// The largest triangle height whose base fits the cell, kept to the arrow's proportion.
int TriangleHeight(int side, int numerator, int denominator)
{
    const int fitting = side % 2 == 0 ? side / 2 : (side + 1) / 2;
    return std::clamp((side * numerator + denominator / 2) / denominator, 1, fitting);
}

void DownArrow(GlyphInk& ink, bool large)
{
    const int side = ink.Side();
    const int height = large ? TriangleHeight(side, 6, 16) : TriangleHeight(side, 4, 9);
    DownTriangle(ink, height, (side - height) / 2);
}

// A check mark: a short stroke down to the right, then a long one up to the right, each column
// `thickness` pixels tall.
void CheckMark(GlyphInk& ink)
{
    const int side = ink.Side();
    const int width = std::max(3, (side * 7 + 4) / 9);
    const int vertex = std::max(1, (side * 2 + 4) / 9);
    const int thickness = std::max(1, (side * 3 + 4) / 9);
    const int rise = width - 1 - vertex;
    const int height = rise + thickness;
    const int left = (side - width) / 2;
    const int vertexTop = (side - height) / 2 + rise;
    for (int column = 0; column < width; ++column) {
        const int top = column <= vertex ? vertexTop - (vertex - column) : vertexTop - (column - vertex);
        ink.Fill(left + column, top, left + column + 1, top + thickness);
    }
}

// A filled disc of about five ninths of the cell.
void RadioDot(GlyphInk& ink)
{
    const int side = ink.Side();
    const int diameter = std::max(2, (side * 5 + 4) / 9);
    const int origin = (side - diameter) / 2;
    const float radius = static_cast<float>(diameter) / 2.0f;
    for (int row = 0; row < diameter; ++row) {
        const float dy = static_cast<float>(row) + 0.5f - radius;
        const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        const int from = static_cast<int>(std::lround(radius - half));
        const int to = static_cast<int>(std::lround(radius + half));
        ink.Fill(origin + from, origin + row, origin + to, origin + row + 1);
    }
}

// Two crossing diagonal strokes.
void CloseCross(GlyphInk& ink)
{
    const int side = ink.Side();
    const int thickness = std::max(1, (side * 2 + 4) / 9);
    const int rows = std::max(1, (side * 7 + 4) / 9 - thickness + 1);
    const int width = rows + thickness - 1;
    const int left = (side - width) / 2;
    const int top = (side - rows) / 2;
    for (int row = 0; row < rows; ++row) {
        ink.Fill(left + row, top + row, left + row + thickness, top + row + 1);
        ink.Fill(left + width - thickness - row, top + row, left + width - row, top + row + 1);
    }
}

// A pin standing on its needle, on a 9-unit design: the head, a plate across and the needle.
void UprightPin(GlyphInk& ink)
{
    constexpr int grid = 9;
    ink.FillUnits(grid, 2, 0, 7, 1);   // head: top
    ink.FillUnits(grid, 2, 0, 3, 5);   // head: left
    ink.FillUnits(grid, 5, 0, 7, 5);   // head: right, thicker as the shaded side
    ink.FillUnits(grid, 1, 5, 8, 6);   // plate
    ink.FillUnits(grid, 4, 6, 5, 9);   // needle
}

// The customise mark: a bar over a small arrow pointing down.
void CustomizeMark(GlyphInk& ink)
{
    const int side = ink.Side();
    const int height = TriangleHeight(side, 3, 9);
    const int width = 2 * height - (side % 2 == 0 ? 0 : 1);
    const int barHeight = std::max(1, side / 9);
    const int gap = std::max(1, side / 9);
    const int top = (side - (barHeight + gap + height)) / 2;
    ink.Fill((side - width) / 2, top, (side - width) / 2 + width, top + barHeight);
    DownTriangle(ink, height, top + barHeight + gap);
}

// Two chevrons pointing down, one under the other: "more" on a bar, turned.
void DoubleChevronDown(GlyphInk& ink)
{
    const int side = ink.Side();
    const int span = std::max(1, (side * 2 + 4) / 9);
    const int thickness = std::max(1, side / 9);
    const int chevron = span + thickness;
    const int gap = std::max(1, side / 9);
    const int width = 2 * span + (side % 2 == 0 ? 2 : 1);
    const int left = (side - width) / 2;
    const int top = (side - (2 * chevron + gap)) / 2;
    for (int which = 0; which < 2; ++which) {
        const int first = top + which * (chevron + gap);
        for (int row = 0; row <= span; ++row) {
            ink.Fill(left + row, first + row, left + row + 1, first + row + thickness);
            ink.Fill(left + width - 1 - row, first + row, left + width - row, first + row + thickness);
        }
    }
}

GlyphInk InkOf(CMenuImages::IMAGES_IDS id, int side)
{
    GlyphInk ink(side);
    switch (id) {
    case CMenuImages::IdArrowDown:
    case CMenuImages::IdArrowDownLarge:
        DownArrow(ink, IsLarge(id));
        break;
    case CMenuImages::IdArrowUp:
    case CMenuImages::IdArrowUpLarge:
        DownArrow(ink, IsLarge(id));
        ink.FlipVertically();
        break;
    case CMenuImages::IdArrowRight:
    case CMenuImages::IdArrowRightLarge:
        DownArrow(ink, IsLarge(id));
        ink.Transpose();
        break;
    case CMenuImages::IdArrowLeft:
    case CMenuImages::IdArrowLeftLarge:
        DownArrow(ink, IsLarge(id));
        ink.FlipVertically();
        ink.Transpose();
        break;
    case CMenuImages::IdCheck:
        CheckMark(ink);
        break;
    case CMenuImages::IdRadio:
        RadioDot(ink);
        break;
    case CMenuImages::IdClose:
        CloseCross(ink);
        break;
    case CMenuImages::IdPinVert:
        UprightPin(ink);
        break;
    case CMenuImages::IdPinHorz:
        // Lying with the needle to the left.
        UprightPin(ink);
        ink.FlipVertically();
        ink.Transpose();
        break;
    case CMenuImages::IdCustomizeArrowDown:
        CustomizeMark(ink);
        break;
    case CMenuImages::IdCustomizeArrowLeft:
        CustomizeMark(ink);
        ink.FlipVertically();
        ink.Transpose();
        break;
    case CMenuImages::IdCustomizeMoreButtonsVert:
        DoubleChevronDown(ink);
        break;
    case CMenuImages::IdCustomizeMoreButtonsHorz:
        DoubleChevronDown(ink);
        ink.Transpose();
        break;
    }
    return ink;
}

double ScaleOrInterface(double scale)
{
    return scale > 0 ? scale : GetGlobalData().GetInterfaceScale();
}

}

CSize CMenuImages::BaseSize(IMAGES_IDS id)
{
    return IsLarge(id) ? CSize(16, 16) : CSize(9, 9);
}

CSize CMenuImages::Size(IMAGES_IDS id)
{
    return Size(id, 0);
}

CSize CMenuImages::Size(IMAGES_IDS id, double scale)
{
    scale = ScaleOrInterface(scale);
    const CSize base = BaseSize(id);
    return CSize(std::max(1, static_cast<int>(base.cx * scale)), std::max(1, static_cast<int>(base.cy * scale)));
}

void CMenuImages::Draw(CDC* dc, IMAGES_IDS id, CPoint point, COLORREF color, double scale)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr || !IsKnown(id))
        return;
    const CSize cell = Size(id, scale);
    const GlyphInk ink = InkOf(id, cell.cx);
    const HBRUSH brush = CreateSolidBrush(color);
    if (brush == nullptr)
        return;
    for (const RECT& run : ink.Runs()) {
        const RECT placed{run.left + point.x, run.top + point.y, run.right + point.x, run.bottom + point.y};
        FillRect(dc->GetSafeHdc(), &placed, brush);
    }
    DeleteObject(brush);
}

void CMenuImages::Draw(CDC* dc, IMAGES_IDS id, const CRect& rect, COLORREF color, double scale)
{
    const CSize cell = Size(id, scale);
    Draw(dc, id, CPoint(rect.left + (rect.Width() - cell.cx) / 2, rect.top + (rect.Height() - cell.cy) / 2), color,
         scale);
}

void CMenuImages::Draw(CDC* dc, IMAGES_IDS id, const CRect& rect, IMAGE_STATE state, double scale)
{
    Draw(dc, id, rect, GetColor(state), scale);
}

void CMenuImages::Draw(CDC* dc, IMAGES_IDS id, CPoint point, IMAGE_STATE state, double scale)
{
    Draw(dc, id, point, GetColor(state), scale);
}

COLORREF CMenuImages::GetColor(IMAGE_STATE state)
{
    if (state < 0 || state >= StateCount)
        return kDefaultGlyphColors[ImageBlack];
    return GlyphColors()[static_cast<std::size_t>(state)].load(std::memory_order_relaxed);
}

void CMenuImages::SetColor(IMAGE_STATE state, COLORREF color)
{
    if (state >= 0 && state < StateCount)
        GlyphColors()[static_cast<std::size_t>(state)].store(color, std::memory_order_relaxed);
}

void CMenuImages::ResetColors()
{
    for (int state = 0; state < StateCount; ++state)
        SetColor(static_cast<IMAGE_STATE>(state), kDefaultGlyphColors[static_cast<std::size_t>(state)]);
}
