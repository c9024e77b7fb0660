// What a print cell draws, on screen and for the printer: the bitmap with the film's background,
// the shutters, overlays and curves in the film's colours, and the drawers.
#include "views/image/DPView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "imagedata/ColorMap.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "objectmodel/OverlayTileContainer.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "settings/SectionLineSettings.h"
#include "settings/ViewKindSettings.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/PrintingExport.h"

#include <optional>

namespace {

// Printers and the composer's film take this grey as a marker of their own: an overlay of that
// grey is moved off it by one step of red.
constexpr COLORREF kReservedOverlayGrey = 0xCBCBCB;
constexpr COLORREF kReservedGreyReplacement = 0xCCCBCB;
constexpr COLORREF kWhiteFilm = 0xFFFFFF;
constexpr COLORREF kBlackFilm = 0;

// The grey of equal brightness: every channel the mean of the three.
COLORREF NeutralGrey(COLORREF colour)
{
    const auto mean = static_cast<BYTE>((GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3);
    return RGB(mean, mean, mean);
}

}

bool DPView::IsPrintCell(bool& colourPrint)
{
    colourPrint = m_colorPrint;
    return true;
}

HRESULT DPView::DrawContent(CDC* dc, int drawState)
{
    bool colour = false;
    if (views::GetPrintingExportServices().GetPrintFrameColourFlag(*this, colour))
        m_colorPrint = colour;
    // Without a DC the cell draws into its own window DC, given back on every way out.
    std::optional<CClientDC> windowDc;
    if (dc == nullptr) {
        windowDc.emplace(this);
        dc = &*windowDc;
    }
    CImageView::DrawBitmap(dc, drawState);
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return E_FAIL;
    if (drawState == views::kDrawStateReady)
        DrawFilmOverlays(dc, image);
    DrawDrawers(dc);
    return S_OK;
}

COLORREF DPView::GetBackgroundColor()
{
    if (m_backgroundColor != kNoBackgroundColor)
        return m_backgroundColor;
    if (m_graph == nullptr || m_graph->GetStage(ImageData::kPostZoomWindowLevelStage) == nullptr)
        return CBitmapView::GetBackgroundColor();
    // The film around the image shows the colour of the lowest value.
    const ColorMaps::ColorMap map = m_graph->GetDisplayColorMap();
    if (const ColorMaps::ColorMapForm* form = map.GetForm()) {
        const std::uint32_t entry = form->table[0];
        const auto red = static_cast<BYTE>((entry >> 16) & 0xFF);
        const auto green = static_cast<BYTE>((entry >> 8) & 0xFF);
        const auto blue = static_cast<BYTE>(entry & 0xFF);
        return RGB(red, green, blue) | (entry & 0xFF000000U);
    }
    return m_graph->IsInverted() ? kWhiteFilm : kBlackFilm;
}

COLORREF DPView::GetOverlayColor(const odm::OverlayTileContainer* container)
{
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    const bool hasFirst = container != nullptr && container->GetColour(first);
    const bool hasSecond = container != nullptr && container->GetGrey(second);
    COLORREF colour = kWhiteFilm;
    if (m_colorPrint) {
        if (hasSecond)
            colour = second;
        else if (hasFirst)
            colour = first;
        else
            colour = Settings::GetOverlayColor();
    } else if (hasFirst) {
        colour = first;
    } else if (hasSecond) {
        colour = NeutralGrey(second);
    } else {
        return kWhiteFilm;
    }
    return colour == kReservedOverlayGrey ? kReservedGreyReplacement : colour;
}

void DPView::DrawFilmOverlays(CDC* dc, const ImagePtr& image)
{
    DrawShuttersAndStateOverlays(dc, image, m_graph, nullptr);
    DrawImageOverlays(dc, image);
    if (GetCurvesVisible())
        DrawCurves(dc);
}

void DPView::DrawPrintOverlays(CDC* dc, const ImagePtr& image)
{
    DrawFilmOverlays(dc, image);
    const bool texts = Settings::GetTextsVisibile(GetFrame(), Settings::TouchMode::OwnKeys);
    for (std::size_t i = 0; i < m_drawers.size(); ++i) {
        views::CDrawer* drawer = m_drawers[i].get();
        if (drawer == nullptr)
            continue;
        if (!texts && drawer->GetDrawerKind() == views::DrawerKind::InformationContainer)
            continue;
        drawer->Draw(dc);
    }
}

HRESULT DPView::RenderForPrint12(CDC* dc)
{
    if (ImageData::Graph* graph = GetGraph(true)) {
        graph->SetCurrentFrame(m_frameIndex);
        // The dialog reads the 12-bit pixels of this frame from the graph.
        graph->GetOutputFrame();
    }
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return E_FAIL;
    if (dc != nullptr)
        DrawPrintOverlays(dc, image);
    return S_OK;
}

HRESULT DPView::RenderForPrint(CDC* dc)
{
    if (dc == nullptr)
        return E_FAIL;
    if (ImageData::Graph* graph = GetGraph(true)) {
        graph->SetCurrentFrame(m_frameIndex);
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, GetBackgroundColor());
        const ImageData::FrameData frame = graph->GetOutputFrame();
        if (frame.IsValid() && graph->GetOutput() != nullptr)
            // Whole pixels, as the cell's own paint places the frame.
            BlitBitmap(dc, static_cast<LONG>(graph->GetStageOffsetX(0)), static_cast<LONG>(graph->GetStageOffsetY(0)),
                       static_cast<int>(graph->GetOutputWidth()), static_cast<int>(graph->GetOutputHeight()),
                       reinterpret_cast<const BITMAPINFO*>(graph->GetDisplayBitmapInfo(true)), frame.pixels);
    }
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return E_FAIL;
    DrawPrintOverlays(dc, image);
    return S_OK;
}
