#include "frames/main/CMainFrame.h"

std::int32_t CMainFrame::OrderProtocolImageSet(CImageSet&, std::int32_t)
{
    return -1;
}

void CMainFrame::ShowProtocolImageSet(CImageSet&, std::int32_t, ProtocolViewport&) {}
