/*
 * Holds a pane at its minimum size and supplies its caption tips on demand. The tip control sends
 * TTN_NEEDTEXTW, the message map routes it by tool id, and the handler loads the text into a
 * member that has to outlive the call. The floating case is left to the frame class chosen in the
 * constructor.
 */
#include "frames/docking/CFixedWidthPane.h"

#include "app/core/LanguagePacks.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "frames/docking/CFixedSizePaneFrameWnd.h"
#include "frames/docking/PaneMenuTexts.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"

const CRuntimeClass CFixedWidthPane::kRuntimeClass =
    CreatableRuntimeClassFor<CFixedWidthPane, CAccessibleDockablePane>("CFixedWidthPane");

const MessageMap* CFixedWidthPane::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyRangeExEntry<static_cast<int>(TTN_NEEDTEXTW), 1, AFX_CONTROLBAR_BUTTONS_NUM + 1,
                           &CFixedWidthPane::OnNeedCaptionTip>(),
    };
    static constexpr MessageMap map{&CAccessibleDockablePane::GetThisMessageMap, entries};
    return &map;
}

CFixedWidthPane::CFixedWidthPane()
{
    // The library creates the floating frame from this class, so it must be set before the pane
    // first floats.
    m_pMiniFrameRTC = &CFixedSizePaneFrameWnd::kRuntimeClass;
}

CFixedWidthPane::~CFixedWidthPane() = default;

BOOL CFixedWidthPane::CanAcceptPane(const CBasePane*) const
{
    return FALSE;
}

CSize CFixedWidthPane::CalcFixedLayout(BOOL, BOOL)
{
    // Both arguments are ignored: a request to stretch gets the same size as any other.
    CSize minimum;
    GetMinSize(minimum);
    return minimum;
}

BOOL CFixedWidthPane::OnBeforeShowPaneMenu(CMenu& menu)
{
    ApplyPaneMenuTexts(menu);
    return TRUE;
}

BOOL CFixedWidthPane::OnNeedCaptionTip(UINT, NMHDR* header, LRESULT* result)
{
    const CToolTipCtrl* tip = GetCaptionToolTip();
    // Other tip controls can send the same notification; FALSE passes it on to further handlers.
    if (header == nullptr || tip == nullptr || tip->m_hWnd == nullptr || header->hwndFrom != tip->m_hWnd)
        return FALSE;
    UINT text = 0;
    switch (header->idFrom) {
    case AFX_CAPTION_TIP_CLOSE:
        text = IDS_PANE_CTX_MENU_CLOSE;
        break;
    case AFX_CAPTION_TIP_PIN:
        text = IDS_PANE_CTX_MENU_AUTOHIDE;
        break;
    case AFX_CAPTION_TIP_MENU:
        text = IDS_PANE_CAPTION_MENU_TIP;
        break;
    default:
        return FALSE;
    }
    // The structure carries only a pointer, which the tip control reads after this handler
    // returns, so a local string would dangle. The next request overwrites the text.
    m_captionTip = LoadResourceStringPart(text, -1);
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = m_captionTip.data();
    if (result != nullptr)
        *result = 0;
    return TRUE;
}
