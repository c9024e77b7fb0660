// The grid's paint: every cell of the update rectangle composed in the cell bitmap, its ring in
// the colour that tells how it relates to the active view, the band, the display-items button
// and the background after the last cell.
#include "thumbnails/windows/CThumbGrid.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "measurements/manager/MeasurementContainer.h"
#include "measurements/objects/CMeasurement.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "presentation/keyobjects/CObjectSelectionImageSet.h"
#include "settings/PaneFrameSettings.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "ui/controls/drawing/PixelBuffer.h"
#include "views/base/BaseViewCast.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IWaveformView.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The video mark (resource "VideoMarkIcon"), drawn at half its size over a cell.
constexpr int kVideoMarkIcon = 880;
constexpr int kVideoMarkLoadSize = 32;
constexpr int kVideoMarkSize = 16;

// Loaded once for the process; null when the resource library lacks it, which draws no mark.
HICON VideoMarkIcon()
{
    static const HICON icon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kVideoMarkIcon),
                                                              IMAGE_ICON, kVideoMarkLoadSize, kVideoMarkLoadSize, 0));
    return icon;
}

CRect Normalised(const RECT& rect)
{
    CRect normalised(rect);
    normalised.NormalizeRect();
    return normalised;
}

void FrameInColour(CDC& dc, const RECT& rect, COLORREF colour)
{
    CBrush brush(colour);
    dc.FrameRect(&rect, &brush);
}

using ColourGetter = bool (*)(Settings::Colour&);

COLORREF FrameColour(ColourGetter getter)
{
    Settings::Colour colour = 0;
    getter(colour);
    return static_cast<COLORREF>(colour);
}

// The ring of a cell that is no report, by the first border flag set.
COLORREF RingColour(unsigned flags)
{
    if ((flags & CThumbGrid::kSliceSelected) != 0)
        return FrameColour(&Settings::GetSelectedWindowFrameColor);
    if ((flags & CThumbGrid::kSliceSequence) != 0)
        return FrameColour(&Settings::GetSliceSequenceFrameColor);
    if ((flags & CThumbGrid::kSliceSlab) != 0)
        return FrameColour(&Settings::GetSliceSlabFrameColor);
    return FrameColour(&Settings::GetWindowFrameColor);
}

// A pane shows one of its views maximised over the others.
bool HasMaximisedView(const IFramePane& pane)
{
    if (const auto* viewPane = dynamic_cast<const CMultipleViewPane*>(&pane))
        return viewPane->GetMaximizedCell() != -1;
    return pane.GetEnlargedView() != nullptr;
}

// The view shows one of the measurement's point groups, asked under the lock of the store that
// owns the measurement, since another thread may change its groups meanwhile.
bool ShowsGroupOf(CMeasurement& measurement, IFrameView& view)
{
    CBaseView* shown = views::BaseViewOf(&view);
    return Measurement::WithMeasurementLocked(
        measurement, [shown](CMeasurement& held) { return held.GetViewGroupIndex(shown, 0) != -1; });
}
}

void CThumbGrid::OnPaint()
{
    CPaintDC dc(this);
    const RECT update = dc.m_ps.rcPaint;

    if (m_cellDC.GetSafeHdc() == nullptr)
        m_cellDC.CreateCompatibleDC(&dc);
    // The cell bitmap is made in the paint DC's depth at the first paint with a cell side. One the
    // layout made from the memory DC alone, while that DC still held its first one-bit bitmap,
    // would compose every cell in black and white: it is made again.
    if (BITMAP held{}; m_cellBitmapSide != 0 &&
                       (m_cellBitmap.GetSafeHandle() == nullptr ||
                        (m_cellBitmap.GetBitmap(&held) != 0 && held.bmBitsPixel != dc.GetDeviceCaps(BITSPIXEL)))) {
        m_cellBitmap.DeleteObject();
        m_cellBitmap.CreateCompatibleBitmap(&dc, m_cellBitmapSide, m_cellBitmapSide);
    }
    // A larger cell side made a new bitmap since the last paint.
    if (m_cellBitmap.GetSafeHandle() != nullptr &&
        ::GetCurrentObject(m_cellDC.GetSafeHdc(), OBJ_BITMAP) != m_cellBitmap.GetSafeHandle())
        m_cellDC.SelectObject(&m_cellBitmap);

    const int count = GetItemCount();
    const int first = HitTest(POINT{update.left, update.top});
    const int last = HitTest(POINT{update.right, update.bottom});
    const int end = first >= 0 && last == -1 ? count : std::min(count, last + 1);

    ShownSlices slices;
    unsigned mask = ~0u;
    IFrameView* view = first >= 0 ? GetActiveViewSlices(slices, mask) : nullptr;

    int lastDrawn = -1;
    for (int item = std::max(first, 0); first >= 0 && item < end; ++item) {
        RECT cell;
        if (!GetItemRect(item, cell))
            continue;
        ThumbObjectInfo info = m_items[static_cast<std::size_t>(item)].GetObjectInfo();
        const odm::VirtualSlice slice = m_items[static_cast<std::size_t>(item)].GetObject().ToVirtualSlice();
        const unsigned flags = GetBorderFlags(info, &slice, slices, mask, view);
        if (!DrawCell(dc, info, item))
            continue;
        lastDrawn = item;
        if (info.type == ThumbObjectType::Report)
            dc.FrameRect(&cell, &GetGlobalData().brBarFace);
        else
            FrameInColour(dc, cell, RingColour(flags));
    }

    const CRect band = Normalised(m_bandRect);
    if (!band.IsRectEmpty() && !m_bandItems.empty())
        FrameInColour(dc, band, kBandColor);

    RECT button;
    if (!CRect(*GetDisplayItemsButtonRect(button)).IsRectEmpty()) {
        DrawDisplayItemsButton(dc, button, m_buttonHot, m_buttonPressed);
        dc.ExcludeClipRect(&button);
    }

    const int side = m_cellSize;
    if (side != 0) {
        const int after = lastDrawn != -1 ? lastDrawn : first;
        POINT at{update.left, update.top};
        RECT cell;
        if (after != -1 && GetItemRect(after, cell)) {
            if (!m_columnMajor)
                at = update.right > cell.right ? POINT{cell.right, cell.top} : POINT{0, cell.bottom};
            else
                at = update.bottom > cell.bottom ? POINT{cell.left, cell.bottom} : POINT{cell.right, 0};
        }
        while (at.x < update.right && at.y < update.bottom) {
            const RECT rest{at.x, at.y, update.right, update.bottom};
            dc.FillRect(&rest, &GetGlobalData().brBarFace);
            at = m_columnMajor ? POINT{at.x + side, 0} : POINT{0, at.y + side};
        }
    }
}

BOOL CThumbGrid::OnEraseBkgnd(HDC)
{
    // The paint covers every pixel.
    return TRUE;
}

bool CThumbGrid::DrawCell(CDC& dc, ThumbObjectInfo& info, int item)
{
    RECT cell;
    if (!GetItemRect(item, cell))
        return false;
    const RECT inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    const RECT local{0, 0, inner.right - inner.left, inner.bottom - inner.top};

    DrawCellImage(m_cellDC, local, info, item);
    if (info.image != nullptr && info.image->IsVideoEncoded()) {
        if (const HICON mark = VideoMarkIcon())
            ::DrawIconEx(m_cellDC.GetSafeHdc(), (local.left + local.right - 15) / 2,
                         (local.top + local.bottom - 15) / 2, mark, kVideoMarkSize, kVideoMarkSize, 0, nullptr,
                         DI_NORMAL);
    }
    if (IsSelected(item) || m_bandItems.contains(item))
        TintCell(m_cellDC, local);
    DrawCaption(m_cellDC, local, info);

    // A band of no area meets no cell.
    if (const CRect band = Normalised(m_bandRect); !(band & inner).IsRectEmpty()) {
        const RECT moved{band.left - inner.left, band.top - inner.top, band.right - inner.left,
                         band.bottom - inner.top};
        FrameInColour(m_cellDC, moved, kBandColor);
    }
    // The ring around the interior is the paint's.
    dc.BitBlt(inner.left, inner.top, local.right, local.bottom, &m_cellDC, 0, 0, SRCCOPY);
    return true;
}

void CThumbGrid::TintCell(CDC& dc, const RECT& rect)
{
    // Brightness i maps to (i / 1.5 + 85) / 256 of full blue and of half green and red, so a
    // selected cell reads as a blue picture of itself: blue 84 to 254, green and red 42 to 127.
    struct Tables {
        std::array<std::uint32_t, 256> blue{};
        std::array<std::uint32_t, 256> greenRed{};
    };
    static const Tables tables = [] {
        Tables made;
        for (int i = 0; i < 256; ++i) {
            const double x = (i / 1.5 + 85.0) / 256.0;
            made.blue[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(x * 255.0);
            made.greenRed[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(x * 128.0);
        }
        return made;
    }();

    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    PixelBuffer buffer;
    if (width <= 0 || height <= 0 || !buffer.Create(width, height))
        return;
    buffer.Capture(dc.GetSafeHdc(), rect.left, rect.top, width, height);
    std::uint32_t* pixels = buffer.GetPixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i) {
        const std::uint32_t pixel = pixels[i];
        const std::size_t grey = (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
        const std::uint32_t greenRed = tables.greenRed[grey];
        pixels[i] = (greenRed << 16) | (greenRed << 8) | tables.blue[grey];
    }
    buffer.Put(dc.GetSafeHdc(), rect.left, rect.top);
}

unsigned CThumbGrid::GetBorderFlags(const ThumbObjectInfo& info, const odm::VirtualSlice* slice,
                                    const ShownSlices& slices, unsigned mask, IFrameView* view) const
{
    unsigned flags = 0;
    if (slice != nullptr) {
        if (const auto shown = slices.find(*slice); shown != slices.end())
            flags = shown->second & mask;
    }
    if (info.type == ThumbObjectType::MPR && info.mprObject && view != nullptr && ShowsGroupOf(*info.mprObject, *view))
        flags |= kSliceSelected;
    auto* waveformView = dynamic_cast<IWaveformView*>(view);
    if (info.type == ThumbObjectType::Waveform && waveformView != nullptr && info.waveform != nullptr &&
        waveformView->GetWaveForm() == info.waveform)
        flags |= kSliceSelected;
    return flags;
}

IFrameView* CThumbGrid::GetActiveViewSlices(ShownSlices& slices, unsigned& mask) const
{
    slices.clear();
    mask = ~0u;
    IFramePane* pane = m_frame != nullptr ? m_frame->GetActivePane() : nullptr;
    IFrameView* view = pane != nullptr ? pane->GetSelectedCellView() : nullptr;
    auto* imageView = dynamic_cast<CImageView*>(view);
    if (imageView == nullptr)
        return view;
    if (HasMaximisedView(*pane))
        mask = ~kSliceSequence;

    if (CSegment* segment = imageView->GetSegment(); segment == nullptr) {
        if (utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage())
            slices.emplace(odm::VirtualSlice(std::move(image)), kSliceSelected);
    } else {
        if (auto* set = dynamic_cast<presentation::CObjectSelectionImageSet*>(segment->GetObjectSelectionImageSet())) {
            if (!ShowsKeyObjectSelection(set->GetSelection()))
                return nullptr;
        } else if (HasKindAndSubKind(CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind)) {
            // An image view keeps no key object selection of its own, so a view outside a key
            // object segment never shows this grid's selection.
            return nullptr;
        }
        slices = segment->GetShownSlices(imageView);
    }
    if (slices.empty()) {
        const odm::VirtualSlice current = imageView->GetVirtualSlice();
        if (current.GetKind() == odm::VirtualSlice::Kind::VirtualImage)
            slices.emplace(current, kSliceSelected);
    }
    return view;
}
