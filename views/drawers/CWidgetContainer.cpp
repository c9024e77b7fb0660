/*
 * Keeps a view's widgets and the state they share: which one is hot, which one is pushed, one font
 * and a cache of icons. Drawing first refreshes the widgets' states, which may drop the hot or
 * pushed widget, and then paints. The two setters repaint the owner only on a real change. Font
 * and icons are made on demand and live until everything is cleared.
 */
#include "views/drawers/CWidgetContainer.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"

#include <algorithm>

namespace views {

namespace {

constexpr int kWidgetIconStep = 16;
constexpr int kWidgetMinimumFontHeight = 16;

}

CWidgetContainer::CWidgetContainer(CWnd& owner) : m_owner(&owner) {}

CWidgetContainer::~CWidgetContainer()
{
    Clear();
}

bool CWidgetContainer::Add(std::unique_ptr<CWidget> widget)
{
    if (widget == nullptr)
        return false;
    for (const std::unique_ptr<CWidget>& held : m_widgets) {
        if (held.get() == widget.get()) {
            // The list owns it already; a second owner must not delete it.
            static_cast<void>(widget.release());
            return true;
        }
    }
    if (!widget->HasStateFunction())
        return false;
    // Taken before the move, which leaves `widget` null; the list holds the widget by the time it
    // is attached.
    CWidget* added = widget.get();
    m_widgets.push_back(std::move(widget));
    added->AttachTo(*this);
    return true;
}

void CWidgetContainer::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    UpdateStates();
    for (const std::unique_ptr<CWidget>& widget : m_widgets)
        if (widget->IsVisible())
            widget->Draw(dc);
}

void CWidgetContainer::UpdateStates()
{
    for (const std::unique_ptr<CWidget>& widget : m_widgets)
        widget->UpdateState();
    // Set directly and not through SetPushed, which would invalidate the owner again from within
    // its own paint.
    if (m_pushed != nullptr && !m_pushed->IsEnabled())
        m_pushed = nullptr;
    if (m_hot != nullptr && !m_hot->IsVisible())
        m_hot = nullptr;
}

CWidget* CWidgetContainer::HitTest(POINT point) const
{
    for (const std::unique_ptr<CWidget>& widget : m_widgets)
        if (widget->HitTest(point))
            return widget.get();
    return nullptr;
}

HCURSOR CWidgetContainer::GetCursor() const
{
    return m_pushed != nullptr || m_hot != nullptr ? ::LoadCursorW(nullptr, IDC_ARROW) : nullptr;
}

CFont* CWidgetContainer::GetFont()
{
    // Clear deletes the font, and a failed creation leaves the handle null; in both cases the next
    // call tries again.
    if (m_font.GetSafeHandle() == nullptr) {
        // An owner that is no view takes the settings' text font, as no view does here.
        const LOGFONTW description = GetTextFontForView(dynamic_cast<CBaseView*>(m_owner));
        m_font.CreateFontIndirect(&description);
    }
    return &m_font;
}

int CWidgetContainer::GetFontHeight()
{
    LOGFONTW description{};
    CFont* font = GetFont();
    if (font->GetSafeHandle() == nullptr || font->GetLogFont(&description) == 0)
        return kWidgetMinimumFontHeight;
    return std::max(kWidgetMinimumFontHeight, static_cast<int>(description.lfHeight));
}

SIZE CWidgetContainer::GetIconSize()
{
    if (dynamic_cast<CBaseView*>(m_owner) == nullptr)
        return SIZE{kWidgetIconStep, kWidgetIconStep};
    // Whole steps only, rounded down: a font height of 40 gives 40 / 16 = 2 and so 32 x 32, and 31
    // still gives 16 x 16.
    const int side = std::max(1, GetFontHeight() / kWidgetIconStep) * kWidgetIconStep;
    return SIZE{side, side};
}

HICON CWidgetContainer::GetIcon(UINT id)
{
    // Tests for the entry and not for a handle, so a stored null also ends the search here.
    if (const auto found = m_icons.find(id); found != m_icons.end())
        return found->second.Get();
    const SIZE size = GetIconSize();
    const auto icon = static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, size.cx, size.cy, LR_CREATEDIBSECTION));
    // The map owns the icon, which was loaded without LR_SHARED and so has to be destroyed.
    // Callers only borrow the handle, which is valid until Clear.
    m_icons.emplace(id, platform::GdiHandle<HICON, &DestroyIcon>(icon));
    return icon;
}

void CWidgetContainer::ToJson(Json::Value& object) const
{
    for (const std::unique_ptr<CWidget>& widget : m_widgets)
        widget->ToJson(object);
}

void CWidgetContainer::Clear()
{
    // Both point into m_widgets, so they are reset before the widgets are deleted.
    m_hot = nullptr;
    m_pushed = nullptr;
    m_widgets.clear();
    m_icons.clear();
    m_font.DeleteObject();
}

void CWidgetContainer::SetHot(CWidget* widget)
{
    // Mouse moves within one widget end here and cause no repaint.
    if (widget == m_hot)
        return;
    m_hot = widget;
    InvalidateOwner();
}

void CWidgetContainer::SetPushed(CWidget* widget)
{
    if (widget == m_pushed)
        return;
    m_pushed = widget;
    InvalidateOwner();
}

void CWidgetContainer::InvalidateOwner() const
{
    // Without a window there is nothing to repaint, but the new hot or pushed state has been
    // stored already.
    if (m_owner->GetSafeHwnd() != nullptr)
        m_owner->InvalidateRect(nullptr, FALSE);
}

}
