/*
 * Registers one callback tool at a time with the tooltip control and supplies its text only when
 * asked. Show removes the old tool before it registers the next under a new identifier, and
 * GetText uses that identifier to turn down late requests.
 */
#include "thumbnails/model/CToolTipInfo.h"

#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CRect.h"

#include <utility>

namespace thumbnails {

CToolTipInfo::CToolTipInfo(CToolTipCtrl* tooltipCtrl, CWnd* toolWnd) : m_tooltipCtrl(tooltipCtrl), m_toolWnd(toolWnd) {}

CToolTipInfo::~CToolTipInfo()
{
    Hide(0);
}

void CToolTipInfo::Show(std::int32_t zone, const RECT& rect, TextProvider provider)
{
    Hide(0);
    m_zone = zone;
    m_toolId = ++m_lastId;
    m_rcTool = rect;
    m_textProvider = std::move(provider);
    if (m_tooltipCtrl == nullptr)
        return;
    m_tooltipCtrl->AddTool(m_toolWnd, LPSTR_TEXTCALLBACK, &m_rcTool, static_cast<UINT_PTR>(m_toolId));
    m_tooltipCtrl->SendMessage(TTM_ACTIVATE, TRUE);
}

void CToolTipInfo::Hide(std::int32_t mask)
{
    // A mask of 51 (1 + 2 + 16 + 32) removes a tool of zone 16 but leaves one of zone 4, as 51 & 4
    // is 0.
    if (mask != 0 && (mask & m_zone) == 0)
        return;
    if (m_toolId == 0)
        return;
    if (m_tooltipCtrl != nullptr) {
        m_tooltipCtrl->DelTool(m_toolWnd, static_cast<UINT_PTR>(m_toolId));
        m_tooltipCtrl->SendMessage(TTM_ACTIVATE, FALSE);
    }
    m_toolId = 0;
    m_zone = 0;
    m_textProvider = nullptr;
}

bool CToolTipInfo::IsShown(std::int32_t zone, const RECT& rect) const
{
    return (zone == 0 || zone == m_zone) && CRect(rect) == CRect(m_rcTool);
}

bool CToolTipInfo::GetText(NMTTDISPINFOW& request)
{
    // A request for a tool already removed may still come after a new one was registered.
    if (m_toolId == 0 || static_cast<std::uint64_t>(request.hdr.idFrom) != m_toolId || !m_textProvider)
        return false;
    // Kept in a member because the control reads the text through the pointer after this call has
    // returned; a local string would be gone by then.
    m_text = m_textProvider();
    if (m_text.size() > kLongestText)
        m_text.resize(kLongestText);
    request.lpszText = m_text.data();
    return true;
}
}
