// The slab control's texts, the key and the kept layout of its cached bitmap, and its JSON.
#include "views/drawers/CSlabsDrawer.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/StringTable.h"
#include "views/base/CBaseView.h"
#include "views/drawers/RectJson.h"
#include "views/image/CImageView.h"
#include "views/neighbours/CurvedReformation.h"
#include "workspace/segments/CSegment.h"

#include <cmath>
#include <cwchar>
#include <iterator>

namespace views {

namespace {

// The views whose segment's slab the control shows: an image view with an image, a section
// view, a curved reformation with its computed data.
bool ShowsSlabbableContent(CBaseView& view)
{
    const std::uint32_t type = view.GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::Section))
        return true;
    // A curved reformation counts only once its data is computed; before that BuildTexts returns
    // empty texts and the control shows nothing.
    if (frames::HasViewTypeBits(type, frames::ViewType::CurvedReformation))
        return GetCurvedReformationServices().HasCprData(view);
    if (frames::HasViewTypeBits(type, frames::ViewType::Image)) {
        CViewContext* context = view.GetViewContext();
        return context != nullptr && context->GetCurrentImage() != nullptr;
    }
    return false;
}

// A mode outside 1 to 3 gives an empty text. The layout and the painting read that as having no
// mode line, so the drop-down goes with it.
std::wstring ModeText(std::int32_t mode)
{
    switch (mode) {
    case 1:
        return LoadStringText(IDS_MIP);
    case 2:
        return LoadStringText(IDS_MINIP);
    case 3:
        return LoadStringText(IDS_AVGIP);
    default:
        return {};
    }
}
}

CSlabsDrawer::~CSlabsDrawer()
{
    KillRepeatTimer();
    // The flag is written through a pointer, so whoever waits in the menu loop can still read it
    // after this object is gone.
    if (m_deleted != nullptr)
        *m_deleted = true;
}

CSegment* CSlabsDrawer::GetSegment() const
{
    return m_view != nullptr ? m_view->GetSegment() : nullptr;
}

double CSlabsDrawer::CurrentThickness(const CSegment& segment)
{
    // The -1 lies below every minimum BuildTexts accepts (0 or more), so a thickness that is not
    // finite reads as no slab: the text says off and DrawOverlay disables minus.
    const double thickness = segment.GetSlabThickness();
    return std::isfinite(thickness) ? thickness : -1.0;
}

CSlabsDrawer::Texts CSlabsDrawer::BuildTexts(CBaseView* view)
{
    Texts texts;
    if (view == nullptr || !ShowsSlabbableContent(*view))
        return texts;
    const CSegment* segment = view->GetSegment();
    if (segment == nullptr)
        return texts;
    const double minimum = segment->GetMinSlabThickness();
    const double maximum = segment->GetMaxSlabThickness();
    // A NaN minimum fails the first test; a NaN maximum counts as different.
    if (!(minimum >= 0.0) || minimum == maximum)
        return texts;
    // With a minimum of 1.0, a thickness of 5.0 in mode 1 gives " 5.0 mm" after the label and the
    // MIP text as second line. A thickness of 1.0, or mode 0, gives the off text and leaves the
    // mode empty.
    const double current = CurrentThickness(*segment);
    const std::int32_t mode = segment->GetSlabMode();
    const std::wstring label = LoadStringText(IDS_SLAB_THICKNESS);
    // A slab exactly as thick as one slice is no slab.
    if (current > minimum && mode != 0) {
        wchar_t value[64];
        std::swprintf(value, std::size(value), L" %.1f mm", current);
        texts.thickness = label + value;
        texts.mode = ModeText(mode);
    } else {
        texts.thickness = label + L" " + LoadStringText(IDS_SLAB_OFF);
    }
    return texts;
}

bool CSlabsDrawer::ButtonsHidden()
{
    // The centre column is tested first, so it hides the buttons even without a view.
    if (m_column == 1)
        return true;
    if (m_view == nullptr)
        return false;
    if (auto* imageView = dynamic_cast<CImageView*>(m_view); imageView != nullptr && imageView->IsCinePlaying())
        return true;
    return m_view->IsRenderingToDib();
}

std::wstring CSlabsDrawer::GetCacheKey()
{
    // The key spells out whatever changes the rendered picture: the texts, whether buttons are
    // there, their side and the order of the lines. For a thickness text T and mode text M, the
    // left column's top row gives "T -+", then "M v" on the next line; with hidden buttons it
    // gives "0 T", then "M". The hot button is left out because DrawOverlay paints it afterwards.
    const Texts texts = BuildTexts(m_view);
    if (texts.thickness.empty())
        return {};
    const bool hidden = ButtonsHidden();
    const bool right = LayoutColumn() == 2;
    std::wstring key = texts.thickness;
    if (hidden)
        key = right ? key + L" 2" : L"0 " + key;
    else
        key = right ? L"-+ " + key : key + L" -+";
    if (texts.mode.empty())
        return key;
    const bool bottom = LayoutRow() == 2;
    if (hidden)
        return bottom ? texts.mode + L"\n" + key : key + L"\n" + texts.mode;
    return bottom ? texts.mode + L" v\n" + key : key + L"\n" + texts.mode + L" v";
}

std::unique_ptr<CTextDrawer::SHAREDDATA> CSlabsDrawer::CreateSharedData(const RECT&)
{
    auto data = std::make_unique<SLABSSHAREDDATA>();
    // The rectangles are relative to the control's corner, so they stay valid when the bitmap is
    // shown at another place.
    data->minusRect = m_minusRect;
    data->plusRect = m_plusRect;
    data->dropDownRect = m_dropDownRect;
    data->hotElement = m_hotElement;
    data->pressedElement = m_pressedElement;
    return data;
}

void CSlabsDrawer::ApplySharedData(const RECT& rect, SHAREDDATA* data)
{
    // The cast gives null both for no data and for data of another type; the present layout then
    // stays untouched.
    const auto* kept = dynamic_cast<const SLABSSHAREDDATA*>(data);
    if (kept == nullptr)
        return;
    m_drawerRect = rect;
    m_minusRect = kept->minusRect;
    m_plusRect = kept->plusRect;
    m_dropDownRect = kept->dropDownRect;
    // LayoutButtons fills this rectangle only when it shows the drop-down, so an empty one means
    // not shown. The enabled flags are not kept; DrawOverlay works them out from the segment.
    m_dropDownShown = !CRect(m_dropDownRect).IsRectEmpty();
}

void CSlabsDrawer::SetFont(const LOGFONTW& font)
{
    CTextDrawer::SetFont(font);
    // Zero makes GetButtonMetrics measure again, which replaces the stroke too.
    m_buttonSize = 0;
}

RECT CSlabsDrawer::ToView(const RECT& relative) const
{
    return ToView(relative, m_drawerRect);
}

RECT CSlabsDrawer::ToView(const RECT& relative, const RECT& origin) const
{
    // Only the origin's left and top count: {10, 2, 30, 22} at (100, 50) becomes {110, 52, 130,
    // 72}.
    return RECT{relative.left + origin.left, relative.top + origin.top, relative.right + origin.left,
                relative.bottom + origin.top};
}

bool CSlabsDrawer::WriteJson(Json::Value& object)
{
    const Texts texts = BuildTexts(m_view);
    object["thickness"] = platform::WideToUtf8(texts.thickness);
    object["mode"] = platform::WideToUtf8(texts.mode);
    const struct {
        const char* name;
        const RECT& rect;
        bool enabled;
    } buttons[] = {
        {"minusButton", m_minusRect, m_minusEnabled},
        {"plusButton", m_plusRect, m_plusEnabled},
        {"dropDownButton", m_dropDownRect, m_dropDownShown},
    };
    for (const auto& button : buttons) {
        // A hidden button has an empty rectangle and gets no key at all, rather than a disabled
        // entry.
        if (CRect(button.rect).IsRectEmpty())
            continue;
        Json::Value each(Json::objectValue);
        each["rect"] = RectJson(ToView(button.rect));
        each["enabled"] = button.enabled;
        object[button.name] = each;
    }
    return CTextDrawer::WriteJson(object);
}
}
