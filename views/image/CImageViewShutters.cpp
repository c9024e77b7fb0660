// The display shutters of the shown image and of its presentation states, and the overlay planes
// of both, painted over the computed bitmap.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/CShutterBase.h"
#include "objectmodel/Image.h"
#include "objectmodel/OverlayTileContainer.h"
#include "objectmodel/Slice_C.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CRgn.h"
#include "settings/SectionLineSettings.h"
#include "settings/ViewKindSettings.h"
#include "views/bitmap/ShutterRegion.h"

#include <cstdint>
#include <vector>

namespace {

// The overlay holders' containers and the presentation states' shutters belong to a slice.
Slice_C* SliceOf(const CImageView::ImagePtr& image)
{
    return dynamic_cast<Slice_C*>(image.get());
}

}

void CImageView::DrawShuttersAndStateOverlays(CDC* dc, ImagePtr image, ImageData::Graph* graph, const POINT* offset)
{
    if (dc == nullptr || !image || !m_shuttersShown)
        return;
    if (image->IsOwnShutterApplied())
        DrawDisplayShutter(dc, image, image->GetShutter(), graph, offset);
    if (const Slice_C* slice = SliceOf(image)) {
        // A snapshot taken under the image lock; the modules keep the shutters alive.
        for (const odm::CShutter* shutters : slice->GetShutters())
            DrawDisplayShutter(dc, image, shutters, graph, offset);
    }
    // The graph places the tiles where the picture lies without the offset: the DC's origin moves
    // them with it.
    const CPoint origin = dc->GetViewportOrg();
    if (offset != nullptr)
        dc->SetViewportOrg(origin.x + offset->x, origin.y + offset->y);
    for (const odm::OverlayTileContainer* container : OverlayContainersOf(image, true))
        DrawOverlayTiles(dc, GetOverlayColor(container), container, graph);
    if (offset != nullptr)
        dc->SetViewportOrg(origin);
}

void CImageView::DrawImageOverlays(CDC* dc, ImagePtr image)
{
    if (dc == nullptr || !image || !Settings::GetOverlaysVisibile(nullptr, Settings::TouchMode::AsMainFrame))
        return;
    for (const odm::OverlayTileContainer* container : OverlayContainersOf(image, false))
        DrawOverlayTiles(dc, GetOverlayColor(container), container, m_graph);
}

int CImageView::DrawDisplayShutter(CDC* dc, ImagePtr image, const odm::CShutter* shutters, ImageData::Graph* graph,
                                   const POINT* offset)
{
    if (shutters == nullptr || dc == nullptr || !image)
        return 1;
    const SIZE imageSize{static_cast<LONG>(image->GetColumns()), static_cast<LONG>(image->GetRows())};

    // The bitmap's rectangle in the view.
    CRect bitmap;
    if (graph != nullptr) {
        if (graph->GetOutput() == nullptr)
            return 1;
        bitmap.left = static_cast<LONG>(graph->GetStageOffsetX(0));
        bitmap.top = static_cast<LONG>(graph->GetStageOffsetY(0));
        bitmap.right = bitmap.left + static_cast<LONG>(graph->GetOutputWidth());
        bitmap.bottom = bitmap.top + static_cast<LONG>(graph->GetOutputHeight());
    } else {
        SIZE pixels{0, 0};
        zolib::Point2 spacing;
        GetPixelSize(pixels, spacing);
        RECT rect{0, 0, pixels.cx + 1, pixels.cy + 1};
        ImageRectToView(rect);
        bitmap = rect;
    }

    for (const auto& shape : shutters->GetShapes()) {
        if (shape == nullptr || shape->shapeKind == 0)
            return 1;
        // A bitmap shutter hides what its overlay plane marks: the overlay drawing shows it.
        if (shape->shapeKind == odm::CShutterBase::kBitmap)
            continue;
        CRgn whole, hidden;
        if (!whole.CreateRectRgnIndirect(&bitmap) || !hidden.CreateRectRgnIndirect(&bitmap))
            return 1;
        const COLORREF colour = GetShutterColor(shape.get());
        auto* drawing = dynamic_cast<::CShutterBase*>(shape.get());
        if (drawing == nullptr || !drawing->IntersectWithShape(imageSize, graph, &whole, &hidden))
            return 1;
        // The bitmap less the open area, moved with the picture by the offset (the graph maps the
        // open area where the picture lies without it).
        if (hidden.CombineRgn(&whole, &hidden, RGN_XOR) == ERROR)
            return 1;
        if (graph != nullptr && offset != nullptr && hidden.OffsetRgn(offset->x, offset->y) == ERROR)
            return 1;
        CBrush brush(colour);
        dc->FillRgn(&hidden, &brush);
    }
    return 0;
}

COLORREF CImageView::GetShutterColor(const odm::CShutterBase* shutter)
{
    // The shape's colour comes before its grey.
    if (shutter != nullptr && shutter->presentationColor)
        return *shutter->presentationColor;
    if (shutter != nullptr && shutter->presentationGrey)
        return *shutter->presentationGrey;
    // The colour of the lowest value of the window. The table's entries are stored blue first;
    // they are read as the background around the bitmap reads them, so that a shutter without
    // a colour of its own and the background match under a colour map.
    ImageData::WindowLevelPreset preset;
    const BITMAPINFO256* table = nullptr;
    if (!GetCurrentWindowLevel(preset, table) || table == nullptr)
        return RGB(0, 0, 0);
    const RGBQUAD lowest = table->bmiColors[0];
    return RGB(lowest.rgbRed, lowest.rgbGreen, lowest.rgbBlue) | (COLORREF{lowest.rgbReserved} << 24);
}

COLORREF CImageView::GetOverlayColor(const odm::OverlayTileContainer* tiles)
{
    // The containers are the object model's; their colour comes before their grey.
    if (tiles != nullptr && tiles->colour)
        return *tiles->colour;
    if (tiles != nullptr && tiles->grey)
        return *tiles->grey;
    return Settings::GetOverlayColor();
}

int CImageView::GetOverlayFrame()
{
    if (!GetCurrentImage())
        return 0;
    return static_cast<int>(GetFrameIndex(true));
}
