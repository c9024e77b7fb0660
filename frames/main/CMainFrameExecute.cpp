#include "frames/main/CMainFrame.h"

#include "frames/neighbours/Layouts.h"
#include "settings/GeneralSwitchSettings.h"

#include <string>

int CMainFrame::Execute(const std::wstring& command, const Json::Value& args, Json::Value& result)
{
    if (command != L"APPLY_LAYOUT")
        return CGenericFrameWnd::Execute(command, args, result);
    // The name comes from outside the process: a present "id" of another type is no name.
    if (!args.isObject() || !args.isMember("id") || !args["id"].isString()) {
        result["status"] = "Missing layout id";
        return 1;
    }
    const std::string name = args["id"].asString();
    LayoutServices& layouts = GetLayoutServices();
    CLayoutInfo* layout = layouts.FindByName(name);
    if (layout == nullptr) {
        // The misspelling is part of the protocol: clients compare the text.
        result["status"] = "Uknown layout '" + name + "'";
        return 1;
    }
    layouts.ApplyLayout(*layout, Settings::GetAllowAutoPlaceSeriecIntLayout() != 0);
    layouts.AddRecent(*layout);
    result["status"] = "ok";
    return 1;
}
