// The toolbar's tooltips: one tool per button, texts asked when a tip shows.
#include "platform/mfc/bars/CMFCToolBar.h"

#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/resources/StringTable.h"

#include <algorithm>

namespace {
// The tip text handed to the tooltip; the tooltip copies it before the next request.
thread_local std::wstring t_tipText;
}

// Drops the tools registered last time and adds one for each button that can show a tip. The
// rectangles are copied into the tools here, so this has to run again whenever buttons move,
// appear or go.
void CMFCToolBar::UpdateTooltips()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // Removal goes by the recorded ids, not by the present buttons, because the button count may
    // have changed since they were added.
    for (const UINT_PTR id : m_tipTools)
        m_pToolTip->DelTool(this, id);
    m_tipTools.clear();
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(i)].get();
        if (button->IsSeparator() || !button->IsVisible() || button->IsHidden() || button->Rect().IsRectEmpty())
            continue;
        const RECT rect = button->Rect();
        // The tool id is the button index plus one, which OnNotify undoes; the button at index 2
        // has tool 3. Only ids the control accepted are recorded for later removal.
        if (m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rect, static_cast<UINT_PTR>(i) + 1))
            m_tipTools.push_back(static_cast<UINT_PTR>(i) + 1);
    }
}

// Tries the button's own text first, then the string resource of its command, then its label
// without mnemonics. OnUpdateToolTip gets the last word and may change the text. FALSE means there
// is nothing to show.
BOOL CMFCToolBar::GetButtonToolTipText(int index, std::wstring& text, std::wstring& description)
{
    CMFCToolBarButton* button = GetButton(index);
    text.clear();
    description.clear();
    if (button == nullptr || button->IsSeparator())
        return FALSE;
    if (!button->OnGetCustomToolTipText(text)) {
        const std::wstring whole = button->m_nID != 0 ? LoadStringText(button->m_nID) : std::wstring{};
        // The resource holds the description, a newline, then the tip: "Save the file\nSave" gives
        // the tip "Save" and the description "Save the file". Without a newline the whole string
        // is the tip.
        if (const auto newline = whole.find(L'\n'); newline != std::wstring::npos) {
            text = whole.substr(newline + 1);
            description = whole.substr(0, newline);
        } else {
            text = whole;
        }
        if (text.empty())
            text = button->TextWithoutMnemonics();
    }
    button->OnUpdateToolTip(this, index, text);
    return text.empty() ? FALSE : TRUE;
}

BOOL CMFCToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->code == TTN_GETDISPINFOW && m_pToolTip != nullptr &&
        header->hwndFrom == m_pToolTip->GetSafeHwnd()) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const int index = static_cast<int>(header->idFrom) - 1;
        std::wstring description;
        GetButtonToolTipText(index, t_tipText, description);
        // The control receives a pointer, not a copy, so the text must outlive this call; a local
        // string would be gone by the time it is read.
        info->lpszText = t_tipText.data();
        if (auto* featureTip = dynamic_cast<CMFCToolTipCtrl*>(m_pToolTip)) {
            featureTip->SetDescription(description);
            HICON icon = nullptr;
            if (const CMFCToolBarButton* button = GetButton(index); button != nullptr && button->GetImage() >= 0)
                icon = GetImagesFor(button)->ExtractIcon(button->GetImage());
            // The tip gets the new icon before m_tipIcon lets go of the previous one, so it is not
            // left holding a destroyed handle in between.
            featureTip->SetIcon(icon);
            m_tipIcon.Reset(icon);
        }
        if (result != nullptr)
            *result = 0;
        return TRUE;
    }
    return CMFCBaseToolBar::OnNotify(wParam, lParam, result);
}

LRESULT CMFCToolBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    const UINT kinds = static_cast<UINT>(wParam);
    if ((kinds & AFX_TOOLTIP_TYPE_TOOLBAR) == 0 || (m_dwStyle & CBRS_TOOLTIPS) == 0)
        return 0;
    // The tip is made again, of the class the manager now registers for bars.
    if (m_pToolTip != nullptr)
        if (auto* featureTip = dynamic_cast<CMFCToolTipCtrl*>(m_pToolTip))
            featureTip->SetIcon(nullptr);
    CTooltipManager::DeleteToolTip(m_pToolTip);
    // These ids belonged to the deleted control. Cleared here, they are not removed from the new
    // one when UpdateTooltips fills it.
    m_tipTools.clear();
    CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_TOOLBAR);
    UpdateTooltips();
    return 0;
}
