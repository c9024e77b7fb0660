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

}

CChoicePopupMenuButton::CChoicePopupMenuButton() : CChoicePopupMenuButton(CChoicePopupMenu::kChoiceMenuName) {}

CChoicePopupMenuButton::CChoicePopupMenuButton(std::wstring_view name) : m_name(name) {}

CChoicePopupMenuButton::~CChoicePopupMenuButton() = default;

void CChoicePopupMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    // A copy of an entry already made keeps its menu; its text no longer carries the marker.
    if (const auto* entry = dynamic_cast<const CChoicePopupMenuButton*>(&source)) {
        m_menu = entry->m_menu;
        m_itemIndex = entry->m_itemIndex;
        return;
    }
    m_menu = nullptr;
    m_itemIndex = -1;
    const std::wstring_view text = m_strText;
    const std::size_t at = text.find(m_name);
    if (m_name.empty() || at == std::wstring_view::npos) {
        m_strText.clear();
        return;
    }
    const menus::MarkerTextPayload payload = menus::ReadMarkerTextPayload(text.substr(at), m_name);
    auto* menu = payload.number ? static_cast<CChoicePopupMenu*>(menus::MenuPayloadTable::FindPointer(
                                      menus::MenuPayloadKind::ChoiceMenu, *payload.number))
                                : nullptr;
    // The index is ours to check too: the text after the number is anyone's.
    int index = -1;
    if (menu != nullptr && !payload.text.empty() && payload.text.size() <= 9 &&
        std::all_of(payload.text.begin(), payload.text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        index = std::stoi(payload.text);
    if (menu == nullptr || menu->GetItem(index) == nullptr) {
        m_strText.clear();
        return;
    }
    m_menu = menu;
    m_itemIndex = index;
    m_strText = menu->GetItemText(index);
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

int CChoicePopupMenuButton::EntryHeight(CDC& dc)
{
    HFONT font = nullptr;
    if (m_menu != nullptr)
        font = m_menu->GetCheckedFont() != nullptr ? m_menu->GetCheckedFont() : m_menu->GetFont();
    if (font == nullptr)
        font = BoldInterfaceFont();
    HGDIOBJ previous = dc.SelectObject(font);
    const int height = GetTextExtent(dc).cy;
    dc.SelectObject(previous);
    return (height < 15 ? height + 2 : height + 5) + ChoiceScaled(2);
}

CSize CChoicePopupMenuButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    if (dc == nullptr || m_menu == nullptr)
        return CQuenryCustomMenuButton::OnCalculateSize(dc, defaultSize, horizontal);
    HFONT font = m_menu->GetCheckedFont() != nullptr ? m_menu->GetCheckedFont() : m_menu->GetFont();
    if (font == nullptr)
        font = BoldInterfaceFont();
    HGDIOBJ previous = dc->SelectObject(font);
    const CSize text = GetTextExtent(*dc);
    dc->SelectObject(previous);
    const int height = (text.cy < 15 ? text.cy + 2 : text.cy + 5) + ChoiceScaled(2);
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
    const bool checked = (m_nStyle & TBBS_CHECKED) != 0;
    HFONT font = checked ? (m_menu->GetCheckedFont() != nullptr ? m_menu->GetCheckedFont() : BoldInterfaceFont())
                         : m_menu->GetFont();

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
