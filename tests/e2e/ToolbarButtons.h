#pragma once
// The main toolbar of the viewer as the automation client reads it: a button clicked by the
// command its accessible name gives.
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"

#include <string>

namespace qvtest {

// Clicks a button of the main toolbar, found by the command its accessible name gives; false when
// the toolbar holds none.
inline bool ClickToolbarButton(Session& session, const std::string& command)
{
    for (const Json::Value& child : session.Descendants(session.Frame())) {
        if (child["text"].asString() != "Main Toolbar")
            continue;
        const std::string bar = std::to_string(child["hwnd"].asUInt64());
        const int count = session.Viewer().Ask("acc " + bar + " get_accChildCount")["count"].asInt();
        for (int i = 1; i <= count; ++i) {
            int status = 0;
            const std::string name =
                session.Viewer().Client("acc " + bar + " get_accName --child " + std::to_string(i), status);
            if (name.find("\"" + command + "\"") == std::string::npos)
                continue;
            const Json::Value location =
                session.Viewer().Ask("acc " + bar + " accLocation --child " + std::to_string(i))["location"];
            const POINT centre{location[0].asInt() + location[2].asInt() / 2,
                               location[1].asInt() + location[3].asInt() / 2};
            XDo("mousemove " + At(centre));
            XDo("click 1");
            return true;
        }
    }
    return false;
}

}
