#include "platform/mfc/CFrameWndEx.h"

#include "platform/mfc/CFrameImpl.h"

const CRuntimeClass CFrameWndEx::kRuntimeClass = RuntimeClassFor<CFrameWndEx, CFrameWnd>("CFrameWndEx");

CFrameWndEx::CFrameWndEx()
{
    CreateFrameImpl();
}
