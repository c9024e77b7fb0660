// What the image view paints: the order of its content over the computed bitmap, the bitmap of
// the current frame (handed over by cine or computed on the spot) with the background around it,
// the text of an empty view and the play button of video objects. With the draw-context switch
// on, each routine records what it drew, in view client pixels, under its own member of
// "drawContext".
#include "views/image/CImageView.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/generic/ViewModes.h"
#include "imagedata/DICOM.h"
#include "imagedata/DICOMDataStream.h"
#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "settings/CachedGetters.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/QuantitativeAnalysis.h"
#include "views/neighbours/Structures.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// The string and the icon the view draws; the play button's drawn size, and the smaller box it
// is centred by.
constexpr UINT kNoImageTextId = 13026;
constexpr int kPlayButtonIconId = 856;
constexpr int kPlayButtonSize = 96;
constexpr int kPlayButtonBoxWidth = 74;
constexpr int kPlayButtonBoxHeight = 51;
// The stored-object state whose objects show only the information container.
constexpr std::int32_t kInformationOnlyState = 3;

// The colour a text over the background is written in: each channel lowered by `step` on a light
// background (lightness at least `threshold`), raised by it on a dark one, within 0 to 255.
COLORREF AdjustColorLightness(COLORREF colour, int threshold, int step)
{
    const int red = GetRValue(colour);
    const int green = GetGValue(colour);
    const int blue = GetBValue(colour);
    const int lightness = (std::max({red, green, blue}) + std::min({red, green, blue})) / 2;
    const int shift = lightness >= threshold ? -step : step;
    const auto channel = [shift](int value) { return std::clamp(value + shift, 0, 255); };
    return RGB(channel(red), channel(green), channel(blue));
}

// A font height for the text to take a third of `length` along one axis, where the text measured
// `extent` pixels in a font of logical height `logicalHeight`; -1 when the result is not negative
// (with the usual negative character heights, a font that would not fit).
int ThirdOfLength(int length, int extent, LONG logicalHeight)
{
    const int height = static_cast<int>(length / (static_cast<double>(extent) / logicalHeight * 3) + 0.5);
    return height < 0 ? height : -1;
}

}

// --- The order of the content ----------------------------------------------------------------------

HRESULT CImageView::DrawContent(CDC* dc, int drawState)
{
    // Without a DC the view draws into its own window DC, given back on every way out.
    std::optional<CClientDC> windowDc;
    if (dc == nullptr) {
        windowDc.emplace(this);
        dc = &*windowDc;
    }
    if (DrawBitmap(dc, drawState) < 0)
        return E_FAIL;

    const ImagePtr image = GetCurrentImage();
    if (image && image->GetStoredObjectState() == kInformationOnlyState) {
        // Such an object shows its corner texts only: the first drawer of the texts.
        for (std::size_t i = 0; i < m_drawers.size(); ++i)
            if (views::CDrawer* drawer = m_drawers[i].get();
                drawer != nullptr && drawer->GetDrawerClass() == views::DrawerClass::Texts) {
                drawer->Draw(dc);
                break;
            }
        return S_OK;
    }
    if (image && drawState == views::kDrawStateReady) {
        DrawShuttersAndStateOverlays(dc, image, m_graph, nullptr);
        DrawImageOverlays(dc, image);
    }
    // The shutter answers true only when a region operation failed.
    if (DrawShutter(dc, nullptr, nullptr))
        return E_FAIL;
    if (GetActionCode(0, POINT{0, 0}) == frames::VM_ACTIVE_ROI_GROWING)
        DrawMagicWandRegion(dc);
    DrawToolOverlay(dc);
    DrawPointSelectionCursor(dc);
    if (GetCurvesVisible() && FAILED(DrawCurves(dc)))
        return E_FAIL;
    DrawDrawers(dc);
    if (m_shutterTracker != nullptr)
        views::GetMeasurementServices().DrawShutterTracker(m_shutterTracker.get(), *dc);
    if (m_editedContour.GetSize() > 0)
        DrawEditedContour(dc);
    if (m_qaOutline.GetSize() > 0)
        DrawNewQuantitativeAnalysisROI(dc);
    if (views::GetQuantitativeAnalysisServices().HasRoiEditorContent(*this))
        views::GetQuantitativeAnalysisServices().DrawRoiEditor(*this, *dc);
    if (HasVideoStream(image))
        DrawVideoPlayButton(dc);
    if (image && image->HasPlaneGeometry() && IsSelectedInPane())
        views::GetStructureServices().DrawContourOutline(*this, *dc);
    if (IsSelectedInPane() && m_graph != nullptr && m_graph->TakeWindowLevelChanged())
        NotificationManagerHolder::Get().Send(NotificationCode::WindowLevelPresetChanged);
    return S_OK;
}

bool CImageView::HasVideoStream(const ImagePtr& image)
{
    if (!image)
        return false;
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    return source && source->GetDataStream() != nullptr;
}

// --- The bitmap and the background -----------------------------------------------------------------

HRESULT CImageView::DrawBitmap(CDC* dc)
{
    return DrawBitmap(dc, GetDrawState());
}

HRESULT CImageView::DrawBitmap(CDC* dc, int drawState)
{
    // The frame cine handed over for this paint, owned from here on; a paint not caused by cine
    // finds the slot empty and computes the frame itself.
    // Both the cine message and the paint run on the view's thread, so the slot needs no lock.
    const std::unique_ptr<PreparedCineFrame> record(std::exchange(m_onScreenCineFrame, nullptr));
    ImageData::Graph* graph = record && record->graph ? record->graph.get() : GetGraph(true);

    CRect client;
    GetClientRect(&client);
    const CRect wholeClient = client;
    const PAINTSTRUCT* paint = GetCurrentPaint();
    if (paint != nullptr)
        client.IntersectRect(&client, &paint->rcPaint);

    CRect bitmap;
    if (graph != nullptr && drawState == views::kDrawStateReady) {
        ImageData::FrameData frame;
        if (record && record->bitmap.IsValid()) {
            frame = record->bitmap;
        } else {
            graph->SetCurrentFrame(m_frameIndex);
            frame = graph->GetOutputFrame();
        }
        if (frame.IsValid() && graph->GetOutput() != nullptr) {
            const auto left = static_cast<LONG>(graph->GetStageOffsetX(0));
            const auto top = static_cast<LONG>(graph->GetStageOffsetY(0));
            const auto width = static_cast<int>(graph->GetOutputWidth());
            const auto height = static_cast<int>(graph->GetOutputHeight());
            bitmap.SetRect(left, top, left + width, top + height);
            if (paint != nullptr)
                bitmap.IntersectRect(&bitmap, &paint->rcPaint);
            // The whole frame goes out even when only part of it is to be painted: the renderer
            // clips, and a partial blit would have to cut the frame's rows.
            if (!bitmap.IsRectEmpty() &&
                !BlitBitmap(dc, left, top, width, height,
                            reinterpret_cast<const BITMAPINFO*>(graph->GetDisplayBitmapInfo(true)), frame.pixels))
                bitmap.SetRectEmpty();
        }
        if (!IsSelectedInPane())
            graph->ReleaseCachesUnderPressure();
        if (frames::IsDrawContextEnabled()) {
            Json::Value& context = GetDrawContextJson();
            RecordBitmapPosition(context);
            context["selectedFrame"] = Json::Int(m_frameIndex);
            WriteSubtractionState(context, *graph);
        }
    }

    const COLORREF background = GetBackgroundColor();
    if (frames::IsDrawContextEnabled())
        GetDrawContextJson()["backgroundColor"] = Json::UInt(background);
    FillBackground(dc, client, bitmap, background);

    if (graph == nullptr && drawState != views::kDrawStateFailed && drawState != views::kDrawStateLoading &&
        Settings::GetEnableNoImageText())
        DrawNoImageText(dc, wholeClient);
    return S_OK;
}

// --- The text of an empty view ---------------------------------------------------------------------

void CImageView::DrawNoImageText(CDC* dc, const RECT& rect)
{
    if (dc == nullptr)
        return;
    const std::wstring text = LoadResourceStringPart(kNoImageTextId, -1);
    LOGFONTW description{};
    if (GetGlobalData().fontRegular.GetLogFont(&description) == 0)
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (m_textFont.width != width || m_textFont.rectHeight != height) {
        // A missing text, or one that measures nothing, leaves no size to scale by: nothing is
        // drawn for it, and the next call measures again.
        if (text.empty() || description.lfHeight == 0)
            return;
        CRect extent(0, 0, 0, 0);
        {
            CFont measuring;
            if (!measuring.CreateFontIndirect(&description))
                return;
            const HFONT previous = dc->SelectObject(&measuring);
            dc->DrawText(text, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            dc->SelectObject(previous);
        }
        if (extent.Width() <= 0 || extent.Height() <= 0)
            return;
        const int byHeight = ThirdOfLength(height, extent.Height(), description.lfHeight);
        const int byWidth = ThirdOfLength(width, extent.Width(), description.lfHeight);
        m_textFont.height = std::max(byHeight, byWidth);
        m_textFont.width = width;
        m_textFont.rectHeight = height;
    }
    if (text.empty())
        return;

    description.lfHeight = m_textFont.height;
    CFont font;
    if (!font.CreateFontIndirect(&description))
        return;
    const HFONT previousFont = dc->SelectObject(&font);
    const COLORREF previousColour = dc->SetTextColor(AdjustColorLightness(GetBackgroundColor(), 98, 32));
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    if (frames::IsDrawContextEnabled()) {
        Json::Value record(Json::objectValue);
        record["text"] = platform::WideToUtf8(text);
        record["height"] = Json::Int(m_textFont.height);
        GetDrawContextJson()["noImageText"] = record;
    }
    RECT area = rect;
    dc->DrawText(text, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    dc->SelectObject(previousFont);
}

// --- The play button of video objects --------------------------------------------------------------

void CImageView::ForgetVideoPlayButtonIcon()
{
    s_videoPlayButtonIcon = nullptr;
}

void CImageView::DrawVideoPlayButton(CDC* dc)
{
    if (dc == nullptr)
        return;
    // The resource module keeps the shared icon, the views only its handle, which every new view
    // drops so that it is looked up again.
    HICON icon = s_videoPlayButtonIcon.load();
    if (icon == nullptr) {
        icon = static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPlayButtonIconId), IMAGE_ICON,
                                             kPlayButtonSize, kPlayButtonSize, LR_SHARED));
        if (icon == nullptr)
            return;
        s_videoPlayButtonIcon = icon;
    }
    CRect client;
    GetClientRect(&client);
    const int x = (client.right + client.left - kPlayButtonBoxWidth) / 2;
    const int y = (client.bottom + client.top - kPlayButtonBoxHeight) / 2;
    ::DrawIconEx(dc->GetSafeHdc(), x, y, icon, kPlayButtonSize, kPlayButtonSize, 0, nullptr, DI_NORMAL);
    if (frames::IsDrawContextEnabled()) {
        Json::Value record(Json::objectValue);
        record["left"] = x;
        record["right"] = x + kPlayButtonBoxWidth;
        record["top"] = y;
        record["bottom"] = y + kPlayButtonBoxHeight;
        GetDrawContextJson()["videoPlayButton"] = record;
    }
}
