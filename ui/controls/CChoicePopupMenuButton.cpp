#include "ui/controls/CChoicePopupMenuButton.h"

#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "ui/controls/CChoicePopupMenu.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/drawing/EmfPictures.h"
#include "ui/menus/CQuenryPopupMenuBar.h"
#include "ui/menus/MarkerTextPayload.h"

#include <algorithm>
#include <optional>

const CRuntimeClass CChoicePopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CChoicePopupMenuButton, CQuenryCustomMenuButton>("CChoicePopupMenuButton");

namespace {

const bool g_choicePopupMenuButtonRegistered = AfxClassInit(&CChoicePopupMenuButton::kRuntimeClass);

// A pixel size given at scale 1 at the interface scale, cut to whole pixels.
int ChoiceScaled(int pixels)
{
    return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale());
}

HFONT BoldInterfaceFont()
{
    return static_cast<HFONT>(GetGlobalData().fontBold.GetSafeHandle());
}

// Every entry is measured in the checked entry's font: the rows are as high whichever is checked.
HFONT MeasuringFont(const CChoicePopupMenu* menu)
{
    HFONT font = nullptr;
    if (menu != nullptr)
        font = menu->GetCheckedFont() != nullptr ? menu->GetCheckedFont() : menu->GetFont();
    return font != nullptr ? font : BoldInterfaceFont();
}

int EntryHeightFor(LONG textHeight)
{
    return (textHeight < 15 ? textHeight + 2 : textHeight + 5) + ChoiceScaled(2);
}
}

CChoicePopupMenuButton::CChoicePopupMenuButton() : CChoicePopupMenuButton(CChoicePopupMenu::kChoiceMenuName) {}

CChoicePopupMenuButton::CChoicePopupMenuButton(std::wstring_view name) : m_name(name) {}

CChoicePopupMenuButton::~CChoicePopupMenuButton() = default;

void CChoicePopupMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    FindMenu(source);
    m_hasColor = false;
    m_color = 0;
    if (m_menu == nullptr || !IsOwnKindOfMenu(*m_menu)) {
        m_menu = nullptr;
        m_strText.clear();
        return;
    }
    m_hasColor = m_menu->GetItemColor(m_itemIndex, m_color);
}

void CChoicePopupMenuButton::FindMenu(const CMFCToolBarButton& source)
{
    // A copy of an entry already made keeps its menu; its text no longer carries the marker.
    if (const auto* entry = dynamic_cast<const CChoicePopupMenuButton*>(&source)) {
        m_menu = entry->m_menu;
        m_itemIndex = entry->m_itemIndex;
        return;
    }
    m_menu = nullptr;
    m_itemIndex = -1;
    const menus::MarkerTextPayload payload = menus::ReadMarkerTextPayload(m_strText, m_name);
    auto* menu = payload.number ? static_cast<CChoicePopupMenu*>(menus::MenuPayloadTable::FindPointer(
                                      menus::MenuPayloadKind::ChoiceMenu, *payload.number))
                                : nullptr;
    // The index is ours to check too: the text after the number is anyone's.
    const std::optional<menus::MenuPayloadNumber> index =
        menu != nullptr ? menus::MenuPayloadTable::ParseNumber(payload.text) : std::nullopt;
    if (!index || *index >= static_cast<menus::MenuPayloadNumber>(menu->GetCount())) {
        m_strText.clear();
        return;
    }
    m_menu = menu;
    m_itemIndex = static_cast<int>(*index);
    m_strText = menu->GetItemText(m_itemIndex);
}

BOOL CChoicePopupMenuButton::OnBeforeSendCommand()
{
    if (m_menu != nullptr)
        m_menu->SetCurSel(m_itemIndex);
    return TRUE;
}

CSize CChoicePopupMenuButton::GetTextExtent(CDC& dc)
{
    const std::wstring& text = m_strText.empty() ? std::wstring(L" ") : m_strText;
    return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
}

bool CChoicePopupMenuButton::IsOwnKindOfMenu(const CChoicePopupMenu&) const
{
    return true;
}

HFONT CChoicePopupMenuButton::DrawingFont() const
{
    if ((m_nStyle & TBBS_CHECKED) != 0)
        return m_menu != nullptr && m_menu->GetCheckedFont() != nullptr ? m_menu->GetCheckedFont()
                                                                        : BoldInterfaceFont();
    return m_menu != nullptr ? m_menu->GetFont() : nullptr;
}

CSize CChoicePopupMenuButton::MeasuredTextExtent(CDC& dc)
{
    HGDIOBJ previous = dc.SelectObject(MeasuringFont(m_menu));
    const CSize text = GetTextExtent(dc);
    dc.SelectObject(previous);
    return text;
}

CSize CChoicePopupMenuButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    if (dc == nullptr || m_menu == nullptr)
        return CQuenryCustomMenuButton::OnCalculateSize(dc, defaultSize, horizontal);
    const CSize text = MeasuredTextExtent(*dc);
    const int height = EntryHeightFor(text.cy);
    const int width = std::max({static_cast<int>(defaultSize.cx),
                                m_menu->GetPictureWidth(height) + static_cast<int>(text.cx) + ChoiceScaled(6),
                                m_menu->GetMinWidth()});
    return CSize(width, height);
}

void CChoicePopupMenuButton::OnChangeParentWnd(CWnd* parent)
{
    CQuenryCustomMenuButton::OnChangeParentWnd(parent);
    auto* bar = dynamic_cast<CQuenryPopupMenuBar*>(parent);
    if (bar == nullptr)
        return;
    bar->SetPopupMenuWidth(ChoiceScaled(300));
    const int textHeight = GetGlobalData().GetTextHeight() + ChoiceScaled(2);
    if (m_menu == nullptr || (m_menu->GetFont() == nullptr && m_menu->GetCheckedFont() == nullptr) ||
        bar->GetSafeHwnd() == nullptr) {
        bar->m_nRowHeight = textHeight;
        return;
    }
    CClientDC dc(bar);
    CSize size = bar->GetButtonSize();
    size.cx += ChoiceScaled(2);
    size.cy = std::max(static_cast<int>(size.cy) + ChoiceScaled(2), textHeight);
    bar->m_nRowHeight = OnCalculateSize(&dc, size, TRUE).cy;
}

void CChoicePopupMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal,
                                    BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    if (dc == nullptr)
        return;
    if (m_menu == nullptr) {
        CQuenryCustomMenuButton::OnDraw(dc, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                                        grayDisabledButtons);
        return;
    }
    CWnd* owner = GetParentWnd();
    const bool dark = owner != nullptr && IsDarkLook(owner);
    bool accent = false;
    if (owner != nullptr)
        static_cast<void>(GetControlSurfaceColor(owner, accent));
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    COLORREF textColor = dark ? look->GetMenuItemTextColor(this, TRUE, FALSE) : RGB(0, 0, 0);
    const wchar_t* styleName = dark     ? L"CHOICE_ITEM_BACKGROUND_THRESHOLD_DARK"
                               : accent ? L"CHOICE_ITEM_BACKGROUND_THRESHOLD_ORANGE"
                                        : L"CHOICE_ITEM_BACKGROUND_THRESHOLD_BLUE";
    const HFONT font = DrawingFont();

    CRect rest = rect;
    const int picture = m_menu->GetItemPicture(m_itemIndex);
    if (picture >= 0) {
        const int width = m_menu->GetPictureWidth(rect.Height());
        const Gdiplus::RectF target{static_cast<float>(rect.left), static_cast<float>(rect.top),
                                    static_cast<float>(width), static_cast<float>(rect.Height())};
        // A picture the pool does not hold leaves its column blank.
        static_cast<void>(emf_utils::DrawPicture(static_cast<UINT>(picture), dc->GetSafeHdc(), target, 0, dark));
        rest.left += width;
    }
    if (highlighted) {
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(styleName, SkinnedParameterSet{});
        if (renderer != nullptr && renderer->IsValid())
            renderer->DrawState(dc, rest, 0, true, true, true, true, 255);
        else
            look->OnHighlightMenuItem(dc, this, rest, textColor);
    }
    CRect textRect = rest;
    textRect.left += 3;
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColor = dc->SetTextColor(textColor);
    HGDIOBJ previousFont = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->DrawText(m_strText, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previousFont != nullptr)
        dc->SelectObject(previousFont);
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
}
