#include "platform/controls/CustomDraw.h"

#include "platform/controls/Control.h"

namespace platform {

LRESULT CustomDrawPass::Send(DWORD stage)
{
    m_record.hdr.code = NM_CUSTOMDRAW;
    m_record.dwDrawStage = stage;
    return SendNotifyToParent(m_control, m_record.hdr);
}

void CustomDrawPass::Begin(HDC dc, const RECT& client)
{
    m_record.hdc = dc;
    m_record.rc = client;
    m_client = client;
    m_record.dwItemSpec = 0;
    m_record.uItemState = 0;
    m_record.lItemlParam = 0;
    m_paintAnswer = Send(CDDS_PREPAINT);
}

LRESULT CustomDrawPass::BeginItem()
{
    if ((m_paintAnswer & CDRF_NOTIFYITEMDRAW) == 0)
        return CDRF_DODEFAULT;
    return Send(CDDS_ITEMPREPAINT);
}

LRESULT CustomDrawPass::BeginSubItem()
{
    return Send(CDDS_ITEMPREPAINT | CDDS_SUBITEM);
}

void CustomDrawPass::EndSubItem(LRESULT subItemAnswer)
{
    if ((subItemAnswer & CDRF_NOTIFYPOSTPAINT) != 0)
        Send(CDDS_ITEMPOSTPAINT | CDDS_SUBITEM);
}

void CustomDrawPass::EndItem(LRESULT itemAnswer)
{
    if ((itemAnswer & CDRF_NOTIFYPOSTPAINT) != 0)
        Send(CDDS_ITEMPOSTPAINT);
}

void CustomDrawPass::End()
{
    if ((m_paintAnswer & CDRF_NOTIFYPOSTPAINT) != 0) {
        m_record.dwItemSpec = 0;
        m_record.uItemState = 0;
        m_record.lItemlParam = 0;
        m_record.rc = m_client;
        Send(CDDS_POSTPAINT);
    }
}

}
