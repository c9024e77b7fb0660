// The export view: its drawers by option, the export font, what it draws, and the copy of a
// source view's display state into a graph of its own.
#include "views/image/CExportedImageView.h"

#include "app/notify/NotificationCode.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Graph.h"
#include "imagedata/Source.h"
#include "objectmodel/Image.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CRect.h"
#include "settings/CachedGetters.h"
#include "settings/ViewKindNames.h"
#include "views/drawers/CDrawer.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <utility>

namespace {

using DrawerKind = views::DrawerKind;

// The drawers of options 0 to 10, in that order and in painting order.
constexpr std::array<DrawerKind, 11> kOptionDrawers{
    DrawerKind::Ruler,        DrawerKind::CutLines,     DrawerKind::CroppingCube,         DrawerKind::Section,
    DrawerKind::Structure,    DrawerKind::Margin,       DrawerKind::GraphicAnnotations,   DrawerKind::Measurements,
    DrawerKind::SectionLines, DrawerKind::RoiConstrain, DrawerKind::InformationContainer,
};

// The texts are white over a black shadow, whatever the screen views use.
constexpr COLORREF kTextColour = 0xFFFFFF;
constexpr COLORREF kCornerTextShadowColour = 0;
// COLORREF holds its bytes as 0x00BBGGRR, so a colour other than grey, white or black put here
// needs blue in the high byte and red in the low one.
constexpr COLORREF kRulerColour = 0xFFFFFF;

}

CExportedImageView::CExportedImageView() = default;

// Stores the switches as 0 or 1, so GetOptions may differ from the bytes passed in: 255 comes back
// as 1. No drawer is made here; CreateDrawers reads the switches when it is called.
CExportedImageView::CExportedImageView(const Options& options)
{
    // Any non-zero byte counts as on.
    std::transform(options.begin(), options.end(), m_options.begin(),
                   [](std::uint8_t value) { return static_cast<std::uint8_t>(value != 0 ? 1 : 0); });
}

CExportedImageView::~CExportedImageView() = default;

std::wstring CExportedImageView::GetTitle()
{
    return Settings::kExportedImageViewKind;
}

std::wstring CExportedImageView::GetViewKindName()
{
    return Settings::kExportedImageViewKind;
}

const MessageMap* CExportedImageView::GetThisMessageMap()
{
    // Only WM_SIZE is answered by this class. Other messages go on to the image view's map through
    // the function given to `map`.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CExportedImageView::OnSize>(),
    };
    static constexpr MessageMap map{&CImageView::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CExportedImageView::GetNotificationMap() const
{
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CImageView::OnViewOptionChanged>(NotificationCode::ViewOptionChanged),
        kEndOfNotificationMap,
    };
    // Built on the first call and shared by all export views. Being static, it outlives the call,
    // so a reference to it can be returned.
    static const NotificationMap map{&CImageView::GetNotificationMap(), entries};
    return map;
}

// --- Drawers ----------------------------------------------------------------------------------------

void CExportedImageView::CreateDrawers()
{
    const auto add = [&](DrawerKind kind) {
        std::unique_ptr<views::CDrawer> drawer = CreateDrawer(kind);
        // The base deletes a drawer it refuses.
        if (drawer)
            AddDrawer(std::move(drawer));
    };
    // The option number is also the index into kOptionDrawers, so the Option enum and that array
    // must change together. With options 0, 10 and 14 on, the view asks for Ruler,
    // InformationContainer and then QuantitativeAnalyses.
    for (std::size_t option = 0; option < kOptionDrawers.size(); ++option)
        if (m_options[option] != 0)
            add(kOptionDrawers[option]);
    // Option 14 lies outside the array because options 11 to 13 have no drawer: DrawContent tests
    // those three itself.
    if (m_options[kQuantitativeAnalysesOption] != 0)
        add(DrawerKind::QuantitativeAnalyses);
}

void CExportedImageView::RefreshDrawerSettings()
{
    ApplyDrawerSettings();
}

void CExportedImageView::ApplyDrawerSettings()
{
    // True also switches the containers on, whereas OnSize passes false and only renews their
    // look.
    StyleInformationContainers(true);
    for (const auto& drawer : m_drawers)
        if (drawer != nullptr && drawer->GetDrawerKind() == DrawerKind::Ruler) {
            drawer->SetVisible(true);
            drawer->SetRulerColour(kRulerColour);
        }
}

// Measures the window at each call, so the result is valid only for the current client size and
// has to be fetched again after a resize.
void CExportedImageView::GetExportTextFont(LOGFONTW& font)
{
    font = LOGFONTW{};
    CRect client;
    if (::IsWindow(m_hWnd) != FALSE)
        GetClientRect(&client);
    const int side = std::min(client.Width(), client.Height());
    // A negative lfHeight asks GDI for a character height rather than a cell height. The cast
    // drops the fraction: a shorter side of 1000 gives -26.67 and so -26. A side of 37 or less
    // ends as 0, for which GDI picks its default height.
    font.lfHeight = static_cast<LONG>(-side / 37.5);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    platform::SetFaceName(font, "Arial");
}

// Builds one look from the export font and gives it to each information container. The font is
// computed once per call, so all containers get the same height.
void CExportedImageView::StyleInformationContainers(bool showTexts)
{
    LOGFONTW font;
    GetExportTextFont(font);
    views::ContainerTextLook look;
    look.shadowColour = kCornerTextShadowColour;
    look.textColour = kTextColour;
    look.fontHeight = font.lfHeight;
    look.fontWeight = font.lfWeight;
    look.fontCharSet = font.lfCharSet;
    look.fontFaceName = platform::FaceNameToUtf8(font);
    look.visible = true;
    // When this is false, `visible` above is still true but is marked as not to be applied. That
    // keeps a resize from undoing the visibility DrawContent set for an image with burned-in
    // annotations.
    look.setVisibility = showTexts;
    for (const auto& drawer : m_drawers) {
        if (drawer == nullptr || drawer->GetDrawerKind() != DrawerKind::InformationContainer)
            continue;
        if (showTexts)
            drawer->SetVisible(true);
        drawer->SetTextLook(look);
    }
}

void CExportedImageView::OnSize(UINT type, int cx, int cy)
{
    // The image view handles the new size first; the text font is then derived from the client
    // rectangle.
    CImageView::OnSize(type, cx, cy);
    StyleInformationContainers(false);
}

// --- Fixed zoom and frames --------------------------------------------------------------------------

void CExportedImageView::SetZoomMode(int /*mode*/)
{
    CImageView::SetZoomMode(0);
}

void CExportedImageView::SetMagnification(double /*factor*/)
{
    CImageView::SetMagnification(1.0);
}

// SetCurrentFrame is overridden in this class to come through here, so frame changes made by that
// route also read the draw state again.
void CExportedImageView::SetFrameIndex(std::int32_t index, bool flag, bool fromCine)
{
    CImageView::SetFrameIndex(index, flag, fromCine);
    GetDrawState();
}

// --- Drawing ----------------------------------------------------------------------------------------

HRESULT CExportedImageView::DrawContent(CDC* dc, int drawState)
{
    // The image is fetched once and held by reference for the whole draw, so the overlays below
    // all belong to the same image even if the view moves on meanwhile.
    const ImagePtr image = GetCurrentImage();
    if (image && image->HasBurnedInAnnotation()) {
        const bool shown = Settings::GetShowTextOnBurnedAnnotations();
        for (const auto& drawer : m_drawers)
            if (drawer != nullptr && drawer->GetDrawerKind() == DrawerKind::InformationContainer)
                drawer->SetVisible(shown);
    }
    // Without a DC the view draws into its own window DC, given back on every way out.
    std::optional<CClientDC> windowDc;
    if (dc == nullptr) {
        windowDc.emplace(this);
        dc = &*windowDc;
    }
    // The bitmap goes first because everything after it is painted on top. It is also drawn before
    // the image test, so a call without an image still reaches DrawBitmap and then reports E_FAIL.
    if (DrawBitmap(dc, drawState) < 0)
        return E_FAIL;
    if (!image)
        return E_FAIL;
    if (m_options[kShuttersAndStateOverlaysOption] != 0)
        DrawShuttersAndStateOverlays(dc, image, nullptr, nullptr);
    if (m_options[kImageOverlaysOption] != 0)
        DrawImageOverlays(dc, image);
    if (FAILED(DrawToolOverlay(dc)))
        return E_FAIL;
    DrawPointSelectionCursor(dc);
    DrawDrawers(dc);
    // Curves need both the view's own curve visibility and option 13; either one being off skips
    // them without an error. They come last, above the drawers.
    if (GetCurvesVisible() && m_options[kCurvesOption] != 0 && FAILED(DrawCurves(dc)))
        return E_FAIL;
    return S_OK;
}

views::CDrawer* CExportedImageView::GetGraphicAnnotationsDrawer() const
{
    for (const auto& drawer : m_drawers)
        if (drawer != nullptr && drawer->GetDrawerKind() == DrawerKind::GraphicAnnotations)
            return drawer.get();
    return nullptr;
}

// Without an annotations drawer, that is with option 6 off, `annotations` is ignored and the view
// is still drawn.
HRESULT CExportedImageView::RenderWithAnnotations(CDC* dc, const CImageGraphicAnnotations* annotations)
{
    if (views::CDrawer* drawer = GetGraphicAnnotationsDrawer())
        drawer->SetGraphicAnnotations(annotations);
    return DrawContent(dc, GetDrawState());
}

HRESULT CExportedImageView::RenderGraphicLayer(CDC* dc, const std::string& layer)
{
    views::CDrawer* drawer = GetGraphicAnnotationsDrawer();
    if (drawer != nullptr)
        drawer->SetLayerFilter(layer);
    // The result is kept rather than returned at once, so the filter is also lifted after a failed
    // draw. Otherwise later draws would stay limited to this layer.
    const HRESULT result = DrawContent(dc, GetDrawState());
    if (drawer != nullptr)
        drawer->SetLayerFilter({});
    return result;
}

// --- The copy of a source view ----------------------------------------------------------------------

void CExportedImageView::CopyFromView(CImageView& source)
{
    // The source is asked before this view's cine lock is taken. GetShownObject takes the source's
    // own lock, and two views' cine locks may only be nested in address order. While the source
    // plays cine, the position is that of its cine object.
    const SeriesPtr series = source.GetShownObject(false);
    const ImagePosition position = source.GetShownObject();
    {
        // Other threads read the shown object under this lock, as the image view changes it.
        const std::lock_guard lock(m_cine.cineLock);
        m_shownSeries = series;
        m_shownPosition = position;
        // The source is found again for the copied image.
        m_imageSource = nullptr;
    }
    // The unmapped index is copied, not the one translated through the subtraction's frame list,
    // since m_frameIndex holds unmapped numbers.
    m_frameIndex = static_cast<std::int32_t>(source.GetFrameIndex(false));
    m_processing = source.GetProcessingType();
    // This must follow the new series and position: with the cached source cleared, the lookup
    // uses the image just stored. It gives null when there is no image.
    const utility::intrusive_ptr<ImageData::Source> imageSource = GetImageSource();

    ImageData::DataProperties properties(imageSource.get());
    properties.ResetProcessing();
    if (ImageData::Graph* sourceGraph = source.GetViewGraph())
        sourceGraph->SaveState(properties);
    // The whole image fitted into the view, centred, at the view's own scale: what the source
    // shows of the image's geometry (orientation, processing, window/level) stays, its zoom and
    // pan do not.
    properties.SetPan(0, 0, ImageData::MarkDirty::No);
    properties.SetZoom(1, ImageData::MarkDirty::No);
    properties.alignment = ImageData::kAlignCentred;
    properties.scale = 1;
    properties.anchorShift = ImageData::DataProperties::Vector{0, 0};
    // The image is fitted into this view's own client rectangle once it has a window.
    if (::IsWindow(m_hWnd) != FALSE) {
        CRect client;
        GetClientRect(&client);
        properties.viewRect = ImageData::DataProperties::Rect{client.left, client.top, client.right, client.bottom};
    }
    properties.EnableStage(ImageData::kStageZoomPan);
    properties.DisableStage(ImageData::kStageFusion);
    m_dataProperties = properties;

    // The old graph goes even when no source was found, so the view never keeps a graph of the
    // image it showed before.
    ReleaseGraph();
    if (imageSource)
        SetGraph(new ImageData::Graph(properties, imageSource));

    SetWindowLevelMark(source.IsWindowLevelMarked());
    SetInvertMark(source.IsInvertMarked());
}
