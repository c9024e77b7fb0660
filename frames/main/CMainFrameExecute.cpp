#include "frames/main/CMainFrame.h"

int CMainFrame::Execute(const std::wstring& command, const Json::Value& args, Json::Value& result)
{
    return CGenericFrameWnd::Execute(command, args, result);
}
