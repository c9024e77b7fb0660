// The print cell's identity, its messages and notifications, its drawers with their print
// settings, and the display setters that tell the composer of each change.
#include "views/image/DPView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CRect.h"
#include "settings/ViewKindNames.h"
#include "settings/ViewKindSettings.h"
#include "views/drawers/CDrawer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace {

using FactoryDrawerKind = views::DrawerKind;

// The texts and the rulers print white over a black shadow.
constexpr COLORREF kPrintTextColour = 0xFFFFFF;
constexpr COLORREF kPrintShadowColour = 0;
constexpr COLORREF kPrintRulerColour = 0xFFFFFF;
// The print font's height is the cell's smaller side over this (negative: a character height).
constexpr int kPrintFontDivisor = -40;

}

DPView::DPView() = default;

DPView::~DPView() = default;

// --- Identity, messages and notifications ----------------------------------------------------------

std::wstring DPView::GetTitle()
{
    return Settings::kDicomPrintViewKind;
}

std::wstring DPView::GetViewKindName()
{
    return Settings::kDicomPrintViewKind;
}

const MessageMap* DPView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &DPView::OnSize>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &DPView::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CImageView::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& DPView::GetNotificationMap() const
{
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    // The cell answers the display options and the stored display state as every image view does.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CImageView::OnViewOptionChanged>(NotificationCode::ViewOptionChanged),
        NotificationEntry<&CImageView::OnStoredDisplayStateChanged>(frames::kDisplaySettingsAppliedCode),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CImageView::GetNotificationMap(), entries};
    return map;
}

void DPView::OnSize(UINT type, int cx, int cy)
{
    CImageView::OnSize(type, cx, cy);
    ApplyDrawerSettings();
}

void DPView::NotifyDisplayChanged()
{
    NotificationManagerHolder::Get().Send(NotificationCode::PrintViewDisplayChanged, reinterpret_cast<UINT_PTR>(this));
}

// --- Display setters ---------------------------------------------------------------------------------

void DPView::SetZoom(double zoom)
{
    CImageView::SetZoom(zoom);
    NotifyDisplayChanged();
}

void DPView::SetInvert(bool invert, bool toScope)
{
    CImageView::SetInvert(invert, toScope);
    NotifyDisplayChanged();
}

void DPView::ApplyWindowLevelPreset(const WindowLevelPreset& preset, bool /*scoped*/, bool absolute)
{
    // A film cell belongs to no scope: its window/level is its own.
    CImageView::ApplyWindowLevelPreset(preset, false, absolute);
    NotifyDisplayChanged();
}

void DPView::SetPan(double x, double y)
{
    CImageView::SetPan(x, y);
    NotifyDisplayChanged();
}

void DPView::SetZoomAndPan(double zoom, double x, double y)
{
    CImageView::SetZoomAndPan(zoom, x, y);
    NotifyDisplayChanged();
}

void DPView::SetInvertQuiet(bool invert)
{
    CBitmapView::SetInvert(invert, false);
}

void DPView::ApplyWindowLevelPresetQuiet(const WindowLevelPreset& preset)
{
    CBitmapView::ApplyWindowLevelPreset(preset, false, true);
}

void DPView::SetZoomAndPanQuiet(double x, double y, double zoom)
{
    CBitmapView::SetZoomAndPan(zoom, x, y);
}

// --- Drawers -------------------------------------------------------------------------------------------

void DPView::CreateDrawers()
{
    // In painting order.
    static constexpr std::array kinds{
        FactoryDrawerKind::Ruler,
        FactoryDrawerKind::CutLines,
        FactoryDrawerKind::GraphicAnnotations,
        FactoryDrawerKind::Measurements,
        FactoryDrawerKind::InformationContainer,
    };
    for (const FactoryDrawerKind kind : kinds)
        if (std::unique_ptr<views::CDrawer> drawer = CreateDrawer(kind))
            // The base deletes a drawer it refuses.
            AddDrawer(std::move(drawer));
    ApplyDrawerSettings();
}

void DPView::GetPrintTextFont(LOGFONTW& font)
{
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    font = LOGFONTW{};
    // Integer division truncates toward zero: a cell under 40 pixels gets height 0.
    font.lfHeight = std::min(client.Width(), client.Height()) / kPrintFontDivisor;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    platform::SetFaceName(font, "Arial");
}

void DPView::ApplyDrawerSettings()
{
    CGenericFrameWnd* frame = GetFrame();
    const bool texts = Settings::GetTextsVisibile(frame, Settings::TouchMode::OwnKeys);
    const bool rulers = Settings::GetRulersVisibile(frame, Settings::TouchMode::OwnKeys);
    const bool measurements = Settings::GetMeasurementsVisibile(frame, Settings::TouchMode::OwnKeys);

    LOGFONTW wanted{};
    GetPrintTextFont(wanted);
    // The font the drawers get is the one the system made of the description.
    LOGFONTW made = wanted;
    CFont font;
    if (font.CreateFontIndirect(&wanted) == FALSE || font.GetLogFont(&made) == 0)
        made = wanted;
    views::ContainerTextLook look;
    look.fontHeight = made.lfHeight;
    look.fontWeight = made.lfWeight;
    look.fontCharSet = made.lfCharSet;
    look.fontFaceName = platform::FaceNameToUtf8(made);
    look.shadowColour = kPrintShadowColour;
    look.textColour = kPrintTextColour;
    look.visible = texts;
    look.setVisibility = true;

    for (const auto& drawer : m_drawers) {
        if (drawer == nullptr)
            continue;
        switch (drawer->GetDrawerKind()) {
        case FactoryDrawerKind::InformationContainer:
            drawer->SetVisible(texts);
            drawer->SetTextLook(look);
            break;
        case FactoryDrawerKind::Ruler:
            drawer->SetVisible(rulers);
            drawer->SetRulerColour(kPrintRulerColour);
            break;
        case FactoryDrawerKind::Measurements:
            drawer->SetVisible(measurements);
            break;
        default:
            break;
        }
    }
}

// --- The shown object ----------------------------------------------------------------------------------

bool DPView::IsMammography()
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return false;
    const utility::intrusive_ptr<odm::Series> series = image->GetSeries();
    // The series information takes the series lock for the read.
    return series && series->GetModality() == "MG";
}

void DPView::ShowObjectWithSettings(const ImagePosition& position, std::int32_t frameIndex,
                                    const ImageData::ViewSettings* settings, bool keepCine)
{
    const bool before = IsMammography();
    CImageView::ShowObjectWithSettings(position, frameIndex, settings, keepCine);
    if (IsMammography() == before)
        return;
    RemoveAllDrawers();
    CreateDrawers();
}

// --- Creation in a pane ----------------------------------------------------------------------------------

CBaseView* CreatePrintViewInPane(CMultipleViewPane* pane)
{
    return CreateCellViewInPane(pane, nullptr, []() -> CImageView* { return new (std::nothrow) DPView(); });
}
