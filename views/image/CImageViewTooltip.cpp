// Owner: the image view's window handlers. The HTML tooltip over the clickable regions of the
// shown image, and the table its texts are written in.
#include "views/image/CImageView.h"

#include "platform/html/tooltip/CPPToolTip.h"
#include "platform/window/InputFunctions.h"
#include "views/image/ImageHotRegions.h"

namespace {

// Region titles and texts come from the image's file: the characters that would open markup or
// end an attribute go in as character references, so that a file cannot put its own markup
// into the tooltip.
void AppendTooltipText(std::wstring& html, const std::wstring& text)
{
    for (const wchar_t c : text) {
        switch (c) {
        case L'&':
            html += L"&amp;";
            break;
        case L'<':
            html += L"&lt;";
            break;
        case L'>':
            html += L"&gt;";
            break;
        case L'"':
            html += L"&quot;";
            break;
        default:
            html += c;
        }
    }
}

}

std::wstring CImageView::FormatTooltipTable(const TooltipTexts& pairs)
{
    std::wstring html = L"<table><tr><td>";
    for (const auto& [title, text] : pairs) {
        if (!title.empty()) {
            html += L"<b>";
            AppendTooltipText(html, title);
            html += L": </b>";
            AppendTooltipText(html, text);
            html += L"<br>";
            continue;
        }
        html += L"<h2>";
        AppendTooltipText(html, text);
        html += L"</h2>";
        if (pairs.size() >= 2)
            html += L"<br><center><hr></center><br>";
    }
    html += L"</td></tr></table>";
    return html;
}

views::ImageHotRegions* CImageView::GetShownImageHotRegions()
{
    return m_shownHotRegions.HasRegions() ? &m_shownHotRegions : nullptr;
}

void CImageView::RefreshTooltip()
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    m_toolTip->Hide();
    views::ImageHotRegions* regions = GetCurrentImage() ? GetShownImageHotRegions() : nullptr;
    if (regions == nullptr)
        return;
    bool highlightChanged = false;
    POINT cursor{0, 0};
    if (IsCurrentView() && IsSelectedInPane() && GetActionCode(0, cursor) == 0 && ::GetCursorPos(&cursor) != FALSE) {
        POINT client = cursor;
        ScreenToClient(&client);
        const TooltipTexts texts = regions->GetTextsAt(*this, client, highlightChanged);
        if (!texts.empty())
            m_toolTip->ShowAt(cursor, FormatTooltipTable(texts));
    } else if (regions->DropHighlight()) {
        Invalidate(FALSE);
    }
    if (highlightChanged)
        Invalidate(FALSE);
}
