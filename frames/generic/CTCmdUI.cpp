/*
 * Each setter records the state in its member, then lets CCmdUI act on the same value.
 */
#include "frames/generic/CTCmdUI.h"

void CTCmdUI::Enable(BOOL on)
{
    m_enabled = on != FALSE;
    CCmdUI::Enable(on);
}

void CTCmdUI::SetCheck(int check)
{
    m_check = check;
    CCmdUI::SetCheck(check);
}

void CTCmdUI::SetText(LPCWSTR text)
{
    // Null still counts as a text set, an empty one.
    m_text = text != nullptr ? std::wstring(text) : std::wstring();
    CCmdUI::SetText(text);
}
