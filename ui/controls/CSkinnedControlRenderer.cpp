/*
 * Turns a style resource into a strip of state images at load time and later paints chosen edges
 * of one of those images. Load has LoadStyle fill m_style, m_styleSize and m_header, on which the
 * steps after it depend: an empty strip, three frame-sized work bitmaps, the run of the program
 * that paints the strip, and the 9-grid taken from the header's margins. DrawState fills the
 * interior through the base class and leaves the border to DrawFrame, which finds the state's
 * place in the strip and blends up to eight pieces from it.
 */
#include "ui/controls/CSkinnedControlRenderer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/resources/ResourceModule.h"
#include "ui/controls/CSkinnedControlRendererWords.h"
#include "ui/controls/ControlStyleFormat.h"

#include <algorithm>
#include <cstring>

const CRuntimeClass CSkinnedControlRenderer::kRuntimeClass =
    CreatableRuntimeClassFor<CSkinnedControlRenderer, CMFCControlRenderer>("CSkinnedControlRenderer");

namespace {

// Runs during static initialisation, after kRuntimeClass above it, because objects of one source
// file are initialised in the order they are defined. Moving it above would register a class
// record that is not yet built.
const bool g_skinnedRendererListed = AfxClassInit(&CSkinnedControlRenderer::kRuntimeClass);

using skinned::kStyleHeaderSize;
using skinned::kStyleSignature;
using skinned::kStyleSignatureSize;

// The bitmaps a program finds ready under these keys, empty and of the frame's size, without
// creating them itself.
constexpr WORD kWorkBitmapKeys[] = {0xFFFF, 0xFFFE, 0xFFFD};

}

CSkinnedControlRenderer::CSkinnedControlRenderer() = default;

CSkinnedControlRenderer::~CSkinnedControlRenderer() = default;

// Refuses whatever it is given, so that Load stays the way to fill this renderer.
BOOL CSkinnedControlRenderer::Create(const CMFCControlRendererInfo& /*params*/)
{
    return FALSE;
}

// The old strip goes before the new style is looked at, so a failed load does not fall back to the
// previous look. Each step runs only if those before it succeeded.
bool CSkinnedControlRenderer::Load(LPCWSTR name, bool flip)
{
    DestroyWorkBitmaps();
    CleanUp();
    bool done = LoadStyle(name) && CreateStrip();
    const int width = m_header.width;
    const int height = m_header.height;
    if (done) {
        for (const WORD key : kWorkBitmapKeys)
            done = done && CreateWorkBitmap(key, width, height) != nullptr;
        SetFrameVariables();
    }
    // LoadStyle accepts only resources longer than the header, so the length passed here is at
    // least one byte and the subtraction cannot wrap.
    done = done && RunProgram(m_style + kStyleHeaderSize, m_styleSize - kStyleHeaderSize);
    DestroyWorkBitmaps();
    // A program may fail after painting part of the strip, so the strip goes too, together with
    // the stops and palettes the run left. Colours and variables are kept.
    if (!done) {
        m_stops.clear();
        m_palettes.clear();
        CleanUp();
        return false;
    }
    // rectCorners and rectSides hold four margin widths, while rectInterior is a rectangle in
    // image coordinates. With a width of 20 and margins of 4 left and 5 right, the corners hold 4
    // and 5 and the interior runs from 4 to 15.
    CMFCControlRendererInfo& grid = Params();
    grid.rectImage = CRect(0, 0, width, height);
    grid.rectCorners = CRect(m_header.left, m_header.top, m_header.right, m_header.bottom);
    grid.rectSides = grid.rectCorners;
    grid.rectInterior = CRect(m_header.left, m_header.top, width - m_header.right, height - m_header.bottom);
    if (flip)
        FlipStrip();
    return true;
}

// The span points into the module's mapped image and nothing is copied, so it holds as long as the
// module stays loaded. A resource that is absent or cannot be loaded gives an empty span.
std::span<const BYTE> CSkinnedControlRenderer::CurrentResource(LPCWSTR name, LPCWSTR type)
{
    const HMODULE module = AfxGetResourceHandle();
    const HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr)
        return {};
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    if (bytes == nullptr)
        return {};
    return {bytes, SizeofResource(module, found)};
}

bool CSkinnedControlRenderer::LoadStyle(LPCWSTR name)
{
    m_style = nullptr;
    m_styleSize = 0;
    const std::span<const BYTE> resource = CurrentResource(name, L"STYLE");
    const BYTE* bytes = resource.data();
    const std::size_t size = resource.size();
    // The size is tested first, which keeps memcmp from reading a short resource or the null
    // pointer of an empty span.
    if (size <= kStyleHeaderSize || std::memcmp(bytes, kStyleSignature, kStyleSignatureSize) != 0)
        return false;
    m_style = bytes;
    m_styleSize = size;
    // The header's words follow the signature.
    const auto field = [bytes](std::size_t index) { return skinned::Operand(bytes + kStyleSignatureSize, index); };
    StyleHeader header;
    header.stateCount = field(0);
    // The frame's size has no reference yet and is resolved against 0; the margins below are then
    // resolved against that size, so this order matters.
    header.width = ResolveCoordinate(field(1), 0, 0);
    header.height = ResolveCoordinate(field(2), 0, 0);
    header.left = ResolveCoordinate(field(3), header.width, header.height);
    header.top = ResolveCoordinate(field(4), header.width, header.height);
    header.right = ResolveCoordinate(field(5), header.width, header.height);
    header.bottom = ResolveCoordinate(field(6), header.width, header.height);
    m_header = header;
    // A frame as large as a work bitmap may be, and a strip within the run's byte budget.
    return header.width <= kMaxBitmapSide && header.height <= kMaxBitmapSide &&
           std::size_t{header.stateCount} * header.width * header.height * 4 <= kMaxPixelBytes;
}

bool CSkinnedControlRenderer::CreateStrip()
{
    const int width = m_header.width;
    const int height = m_header.height;
    // The states lie side by side: 3 states of width 20 make a strip 60 pixels wide.
    platform::PixelBuffer buffer(width * m_header.stateCount, height);
    if (!buffer.Valid())
        return false;
    // Zero is a transparent pixel, so a state the program does not write paints nothing.
    std::fill(buffer.Bits(), buffer.Bits() + static_cast<std::ptrdiff_t>(buffer.Width()) * height, 0u);
    CMFCControlRendererInfo frame;
    frame.rectImage = CRect(0, 0, width, height);
    return AttachStrip(buffer.Release(), frame) != FALSE;
}

// Needs the strip and the finished grid, so Load calls it last. Rows are swapped in pairs from the
// outside in; with an odd height the middle row stays where it is.
void CSkinnedControlRenderer::FlipStrip()
{
    platform::PixelBuffer* strip = Strip();
    for (int top = 0, bottom = strip->Height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(strip->Row(top), strip->Row(top) + strip->Width(), strip->Row(bottom));
    CMFCControlRendererInfo& grid = Params();
    std::swap(grid.rectCorners.top, grid.rectCorners.bottom);
    std::swap(grid.rectSides.top, grid.rectSides.bottom);
    const int height = m_header.height;
    const LONG oldTop = grid.rectInterior.top;
    // Measured from the other end: with a height of 10, an interior from 2 to 7 becomes 3 to 8.
    // The old top is saved because this line overwrites it.
    grid.rectInterior.top = height - grid.rectInterior.bottom;
    grid.rectInterior.bottom = height - oldTop;
}

void CSkinnedControlRenderer::DrawState(CDC* dc, CRect rect, UINT state, bool left, bool top, bool right, bool bottom,
                                        BYTE alpha)
{
    if (dc == nullptr || rect.IsRectEmpty() || !IsValid())
        return;
    const GridSizes sizes = GridSizesIn(rect);
    CRect interior = rect;
    if (left)
        interior.left += sizes.sides.left;
    if (top)
        interior.top += sizes.sides.top;
    if (right)
        interior.right -= sizes.sides.right;
    if (bottom)
        interior.bottom -= sizes.sides.bottom;
    // The edges' pieces change sides in right-to-left drawing, so the interior moves with them;
    // the base mirrors only within the rectangle it is given.
    if (IsMirror())
        interior = CRect(rect.left + rect.right - interior.right, interior.top, rect.left + rect.right - interior.left,
                         interior.bottom);
    // Edges wider than the rectangle leave an empty or inverted interior; the fill is then skipped
    // and the frame still drawn.
    if (!interior.IsRectEmpty())
        FillInterior(dc, interior, state, alpha);
    DrawFrame(dc, rect, state, left, top, right, bottom, alpha);
}

void CSkinnedControlRenderer::DrawFrame(CDC* dc, CRect rect, UINT state, bool left, bool top, bool right, bool bottom,
                                        BYTE alpha)
{
    const platform::PixelBuffer* strip = Strip();
    if (dc == nullptr || rect.IsRectEmpty() || strip == nullptr)
        return;
    const CSize image = GetImageSize();
    const LONG w = image.cx;
    const LONG h = image.cy;
    // A strip of one image holds its states one below the other.
    POINT origin{};
    if (GetImageCount() == 1) {
        // State 2 of images 20 pixels high starts at row 40. A state whose image would end below
        // the strip draws nothing.
        origin.y = static_cast<LONG>(state) * h;
        if (origin.y + h > strip->Height())
            return;
    } else {
        if (state >= GetImageCount())
            return;
        origin.x = static_cast<LONG>(state) * w;
    }
    const CMFCControlRendererInfo& grid = GetParams();
    const CRect& c = grid.rectCorners;
    // Sides left null take the corner sizes. Here `c` and `s` measure the source image, while
    // `dc_` and `ds` below measure the target, so a piece is stretched where the two differ.
    const CRect s = grid.rectSides.IsRectNull() ? grid.rectCorners : grid.rectSides;
    const GridSizes sizes = GridSizesIn(rect);
    const CRect& dc_ = sizes.corners;
    const CRect& ds = sizes.sides;
    const LONG l = rect.left;
    const LONG t = rect.top;
    const LONG r = rect.right;
    const LONG b = rect.bottom;
    // Where an edge is off, the edges beside it run to the rectangle's border.
    const LONG edgeLeft = left ? l + dc_.left : l;
    const LONG edgeRight = right ? r - dc_.right : r;
    const LONG edgeTop = top ? t + dc_.top : t;
    const LONG edgeBottom = bottom ? b - dc_.bottom : b;

    struct Piece {
        bool shown;
        RECT target;
        RECT source;
    };
    // The source rectangles do not depend on which edges are on. With the top on and the left off,
    // the top piece still reads from c.left but is stretched to start at the rectangle's border.
    const Piece pieces[] = {
        {top, {edgeLeft, t, edgeRight, t + ds.top}, {c.left, 0, w - c.right, s.top}},
        {bottom, {edgeLeft, b - ds.bottom, edgeRight, b}, {c.left, h - s.bottom, w - c.right, h}},
        {left, {l, edgeTop, l + ds.left, edgeBottom}, {0, c.top, s.left, h - c.bottom}},
        {right, {r - ds.right, edgeTop, r, edgeBottom}, {w - s.right, c.top, w, h - c.bottom}},
        {left && top, {l, t, l + dc_.left, t + dc_.top}, {0, 0, c.left, c.top}},
        {right && top, {r - dc_.right, t, r, t + dc_.top}, {w - c.right, 0, w, c.top}},
        {left && bottom, {l, b - dc_.bottom, l + dc_.left, b}, {0, h - c.bottom, c.left, h}},
        {right && bottom, {r - dc_.right, b - dc_.bottom, r, b}, {w - c.right, h - c.bottom, w, h}},
    };
    // The strip's pixels are premultiplied, as AC_SRC_ALPHA requires; `alpha` then fades the whole
    // piece on top of their own alpha.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    for (const Piece& piece : pieces) {
        RECT target = piece.target;
        const RECT& source = piece.source;
        if (!piece.shown || target.right <= target.left || target.bottom <= target.top ||
            source.right <= source.left || source.bottom <= source.top)
            continue;
        // Only the target is mirrored and the source pixels keep their direction: in a rectangle
        // from 0 to 100, a piece at 0 to 4 moves to 96 to 100.
        if (IsMirror())
            target = RECT{l + r - target.right, target.top, l + r - target.left, target.bottom};
        AlphaBlend(dc->GetSafeHdc(), target.left, target.top, target.right - target.left, target.bottom - target.top,
                   strip->Dc(), origin.x + source.left, origin.y + source.top, source.right - source.left,
                   source.bottom - source.top, blend);
    }
}
