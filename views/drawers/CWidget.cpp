/*
 * Paints a button from a stored STATE that UpdateState fetches through a callback; drawing, hit
 * testing, cursor and JSON read this copy and do not ask again. AttachTo links the widget to its
 * container and fetches the first state, and Detach cuts the link, after which the widget counts
 * as invisible. The container supplies the icons, the font and the answer to which widget is hot
 * or pushed. Draw layers the face and bevel first, then the icon, then the text.
 */
#include "views/drawers/CWidget.h"

#include "platform/base/CodePages.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/resources/ImageResources.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "views/drawers/CWidgetContainer.h"
#include "views/drawers/RectJson.h"
#include "views/drawers/SelectedFont.h"
#include "views/drawers/ShadowedText.h"

#include <utility>

namespace views {

namespace {

// The three colour bytes are equal in each of these, so they are greys whichever order the bytes
// are read in.
constexpr COLORREF kWidgetFace = 0x808080;
constexpr COLORREF kWidgetDarkEdge = 0x404040;
constexpr COLORREF kWidgetLightEdge = 0xC6C6C6;
constexpr COLORREF kWidgetTextShadow = 0x000000;
// The bevel's pens are a sixteenth of the widget's width; 0 gives the thinnest pen.
constexpr int kWidgetBevelDivisor = 16;
constexpr int kWidgetShadowOffsetDivisor = 20;

}

CWidget::CWidget(std::string name) : m_name(std::move(name)) {}

// Detach changes the widget's own fields alone; the container is not told and must drop its
// pointer itself.
CWidget::~CWidget()
{
    Detach();
}

void CWidget::AttachTo(CWidgetContainer& container)
{
    // Set before UpdateState, which asks nothing while there is no container.
    m_container = &container;
    UpdateState();
}

bool CWidget::UpdateState()
{
    // Without a state function the STATE kept so far stays in force, at first the default: visible
    // and enabled.
    if (m_container == nullptr || !m_stateFunction)
        return false;
    STATE state = m_stateFunction();
    // Compares all the fields of STATE, so a changed text or icon counts as much as a changed
    // flag.
    if (state == m_state)
        return false;
    m_state = std::move(state);
    return true;
}

bool CWidget::IsVisible() const
{
    // The stored state outlives Detach, so the container has to be tested too.
    return m_container != nullptr && m_state.visible;
}

bool CWidget::IsEnabled() const
{
    // A state that is enabled but invisible counts as disabled.
    return IsVisible() && m_state.enabled;
}

RECT CWidget::GetRect() const
{
    // A rectangle set before AttachTo is kept, but reads as empty until the widget has joined.
    return m_container != nullptr ? m_rect : RECT{0, 0, 0, 0};
}

bool CWidget::HitTest(POINT point) const
{
    // With the right edge exclusive, widgets spanning 10 to 30 and 30 to 50 do not both claim x =
    // 30. An empty rectangle is never hit.
    return IsVisible() && point.x >= m_rect.left && point.x < m_rect.right && point.y >= m_rect.top &&
           point.y < m_rect.bottom;
}

HCURSOR CWidget::GetCursor() const
{
    // The arrow is a shared system cursor, so the caller must not destroy it.
    return IsEnabled() ? ::LoadCursorW(nullptr, IDC_ARROW) : nullptr;
}

// State and callbacks stay, so the widget can be attached again, but it then needs a new SetRect.
void CWidget::Detach()
{
    m_container = nullptr;
    m_rect = RECT{0, 0, 0, 0};
}

void CWidget::Draw(CDC* dc)
{
    if (dc == nullptr || m_container == nullptr || !m_state.visible)
        return;
    // A disabled widget looks neither hot nor pressed, yet a state with `pushed` still gets its
    // face and sunken bevel. An idle widget gets no face, so the view shows through behind icon
    // and text.
    const bool hot = IsEnabled() && m_container->GetHotWidget() == this;
    const bool pressed = IsEnabled() && m_container->GetPushedWidget() == this;
    if (m_state.pushed || pressed || hot) {
        dc->FillSolidRect(&m_rect, kWidgetFace);
        DrawBevel(*dc, m_state.pushed || pressed);
    }
    if (m_state.icon != 0)
        DrawIcon(*dc);
    if (!m_state.text.empty())
        DrawLabel(*dc);
}

void CWidget::DrawBevel(CDC& dc, bool sunken) const
{
    // Whole-number division: a widget 40 wide gets pens of 2.
    const int width = (m_rect.right - m_rect.left) / kWidgetBevelDivisor;
    CPen topLeft(PS_SOLID, width, sunken ? kWidgetDarkEdge : kWidgetLightEdge);
    CPen bottomRight(PS_SOLID, width, sunken ? kWidgetLightEdge : kWidgetDarkEdge);
    const HPEN previous = dc.SelectObject(&topLeft);
    dc.MoveTo(m_rect.left, m_rect.bottom);
    dc.LineTo(m_rect.left, m_rect.top);
    dc.LineTo(m_rect.right, m_rect.top);
    // The current position stays at the top-right corner when the pen changes, so the second half
    // of the frame continues from there without a MoveTo.
    dc.SelectObject(&bottomRight);
    dc.LineTo(m_rect.right, m_rect.bottom);
    dc.LineTo(m_rect.left, m_rect.bottom);
    // Both pens are destroyed on return and must not be selected in the DC then.
    dc.SelectObject(previous);
}

void CWidget::DrawIcon(CDC& dc) const
{
    // The container's handle is borrowed and is not destroyed here.
    const HICON icon = m_container->GetIcon(m_state.icon);
    if (icon == nullptr)
        return;
    ICONINFO info{};
    if (GetIconInfo(icon, &info) == FALSE)
        return;
    // The copies of the icon's bitmaps that GetIconInfo hands out are ours to delete.
    const platform::GdiHandle<HBITMAP> mask(info.hbmMask);
    const platform::GdiHandle<HBITMAP> colour(info.hbmColor);
    // An icon's hot spot is its centre, so doubling it gives the full size: at 16 the icon is
    // drawn 32 wide, and in a widget from 10 to 50 it starts at 30 - 16 = 14.
    const int x = static_cast<int>(info.xHotspot);
    const int y = static_cast<int>(info.yHotspot);
    DrawIconEx(dc.GetSafeHdc(), (m_rect.left + m_rect.right) / 2 - x, (m_rect.top + m_rect.bottom) / 2 - y, icon, 2 * x,
               2 * y, 0, nullptr, DI_NORMAL);
}

void CWidget::DrawLabel(CDC& dc) const
{
    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    const bool outline = Settings::GetDynamicTextStyle() != 0;
    CFont* font = m_container->GetFont();
    // A font that could not be made leaves the DC's own font to draw with.
    LOGFONTW description{};
    // The handle is tested first; without one the description stays zeroed and the offset below is
    // worked out from a height of 0.
    const bool ownFont = font->GetSafeHandle() != nullptr && font->GetLogFont(&description) != 0;
    const int offset = FontFraction(description.lfHeight, kWidgetShadowOffsetDivisor);
    const SelectedFont selected(&dc, ownFont ? static_cast<HFONT>(*font) : nullptr);
    DrawShadowedText(&dc, m_rect, m_state.text, offset, colour, kWidgetTextShadow, outline, DT_EXPANDTABS);
}

// Writes the stored flags, not IsVisible or IsEnabled, so a detached widget can still report
// itself visible with an empty rectangle. A member of the same name in `object` is replaced.
void CWidget::ToJson(Json::Value& object) const
{
    Json::Value widget(Json::objectValue);
    widget["Rectangle"] = RectJson(m_rect);
    widget["Visible"] = m_state.visible;
    widget["Enabled"] = m_state.enabled;
    widget["Pushed"] = m_state.pushed;
    widget["Icon"] = static_cast<Json::UInt>(m_state.icon);
    // Converted to the system's ANSI code page, so characters that page lacks do not survive.
    widget["Text"] = platform::WideToCodePage(GetACP(), m_state.text);
    object[m_name] = widget;
}
}
