#include "workspace/pickers/CLayoutPreviewMenuButton.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/InputFunctions.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ThumbnailPaneSettings.h"
#include "ui/menus/CloseOwningPopupMenu.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/PreviewEntryFont.h"
#include "workspace/pickers/PreviewEntryText.h"

#include <algorithm>
#include <memory>

const CRuntimeClass CLayoutPreviewMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CLayoutPreviewMenuButton, CQuenryCustomMenuButton>("CLayoutPreviewMenuButton");

namespace {

const bool g_layoutPreviewButtonRegistered = AfxClassInit(&CLayoutPreviewMenuButton::kRuntimeClass);

// The purpose under which a built-in layout keeps what the selected view shows.
constexpr std::int32_t kLayoutSelectionPurpose = 19;

}

CLayoutPreviewMenuButton::CLayoutPreviewMenuButton() : CLayoutPreview(nullptr, nullptr) {}

CLayoutPreviewMenuButton::~CLayoutPreviewMenuButton() = default;

void CLayoutPreviewMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    // A copy of an entry already made (the same entry shown again) keeps its layout and use;
    // its text no longer carries the marker.
    if (const auto* entry = dynamic_cast<const CLayoutPreviewMenuButton*>(&source)) {
        SetLayout(entry->GetLayout());
        m_choosable = entry->m_choosable;
        return;
    }
    pickers::PreviewEntryText text = pickers::ReadPreviewEntryText(m_strText, pickers::kLayoutPreviewMarker);
    m_strText = std::move(text.name);
    const utility::intrusive_ptr<pickers::CountedLayout> layout = pickers::FindPreviewLayout(text.number);
    SetLayout(layout ? layout->Get() : nullptr);
    m_choosable = text.choosable;
}

CSize CLayoutPreviewMenuButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    if (m_nID == static_cast<UINT>(-1))
        return CQuenryCustomMenuButton::OnCalculateSize(dc, defaultSize, horizontal);
    const Layouts::LAYOUTINFO* layout = GetLayout();
    if (layout == nullptr)
        return CSize{0, 0};
    const double scale = GetGlobalData().GetInterfaceScale();
    const std::int32_t shown = layout->CountUsedScreens();
    const auto width = static_cast<std::int32_t>(2 * (32 * shown + Settings::GetLayoutMarginInButton()) * scale);
    return CSize{width, pickers::GetPreviewEntryHeight(!m_strText.empty())};
}

void CLayoutPreviewMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal,
                                      BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    if (m_nID == static_cast<UINT>(-1)) {
        CQuenryCustomMenuButton::OnDraw(dc, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                                        grayDisabledButtons);
        return;
    }
    if (dc == nullptr || GetLayout() == nullptr)
        return;
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0 || (customizeMode != FALSE && IsEditable() == FALSE);
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    COLORREF textColour = look->GetMenuItemTextColor(this, highlighted, disabled);
    if (highlighted != FALSE)
        look->OnHighlightMenuItem(dc, this, rect, textColour);

    const double scale = GetGlobalData().GetInterfaceScale();
    const std::int32_t margin = GetScaledLayoutButtonMargin();
    const std::int32_t textHeight = pickers::GetPreviewEntryTextHeight();
    const HFONT previous = dc->SelectObject(pickers::GetPreviewEntryFont());
    const COLORREF previousColour = dc->SetTextColor(textColour);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const auto space = static_cast<std::int32_t>(Settings::GetLayoutVerticalSpaceBetweenButtonItems() * scale);
    RECT textRect{rect.left + margin, rect.top, rect.right - margin, rect.top + std::max(textHeight, space)};
    dc->DrawText(m_strText, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);

    RECT bounds = rect;
    bounds.top = rect.top + std::max(textHeight, margin);
    const RECT margins{margin, 0, margin, margin};
    CalcRects(bounds, margins, nullptr, nullptr, 0);
    Draw(dc);

    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    if (previous != nullptr)
        ::SelectObject(dc->GetSafeHdc(), previous);
}

BOOL CLayoutPreviewMenuButton::OnClick(CWnd* window, BOOL delay)
{
    if (delay == FALSE)
        return CQuenryCustomMenuButton::OnClick(window, FALSE);
    const UINT saved = CMFCPopupMenu::GetMenuShowDelay();
    CMFCPopupMenu::SetMenuShowDelay(1);
    const BOOL handled = CQuenryCustomMenuButton::OnClick(window, TRUE);
    CMFCPopupMenu::SetMenuShowDelay(saved);
    return handled;
}

void CLayoutPreviewMenuButton::OnChangeParentWnd(CWnd* parent)
{
    CQuenryCustomMenuButton::OnChangeParentWnd(parent);
    if (auto* bar = dynamic_cast<CMFCPopupMenuBar*>(parent))
        bar->m_bDisableSideBarInXPMode = TRUE;
}

void CLayoutPreviewMenuButton::CloseMenus()
{
    CloseOwningPopupMenu(GetParentWnd());
}

BOOL CLayoutPreviewMenuButton::OnBeforeSendCommand()
{
    if (!m_choosable || GetLayout() == nullptr)
        return TRUE;
    // Closing the menus may take this entry with them: nothing of it is read afterwards.
    const std::unique_ptr<Layouts::LAYOUTINFO> layout = GetLayout()->Clone();
    CloseMenus();
    if (layout == nullptr)
        return TRUE;

    auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd());
    IFrameView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    LayoutContent content;
    if (layout->builtIn && view != nullptr)
        CLayoutInfoManager::BuildLayoutSelection(content, *view, kLayoutSelectionPurpose);
    CLayoutInfoManager* manager = CLayoutInfoManager::Get();
    if (manager == nullptr)
        return TRUE;
    manager->ApplyLayout(layout.get(), Settings::GetAllowAutoPlaceSeriecIntLayout() != 0, content);
    if (!layout->builtIn)
        manager->AddRecent(*layout);
    return TRUE;
}

BOOL CLayoutPreviewMenuButton::OnItemKey(UINT key)
{
    if (key != static_cast<UINT>(VK_RETURN))
        return FALSE;
    // A show-only entry leaves Enter to the bar, which delivers the item's command as it does
    // for a click; answering it here would swallow the key and keep the menu open.
    if (!m_choosable)
        return FALSE;
    return OnBeforeSendCommand();
}
