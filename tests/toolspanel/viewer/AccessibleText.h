#pragma once
// What the automation tool reads of a window of the running viewer through its accessible object.
#include "tests/e2e/ViewerSession.h"

#include <cstdint>
#include <string>

namespace toolstest {

// The text the accessibility query (get_accName, get_accDescription, ...) of `window`'s child
// `child` (0: the window itself) answers, without the line end the client adds; empty when the
// query fails.
inline std::string AccessibleText(qvtest::Session& session, std::uint64_t window, const std::string& query,
                                  int child = 0)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(window) + " " + query + " --child " + std::to_string(child),
                                 reply) ||
        !reply["text"].isString())
        return {};
    std::string text = reply["text"].asString();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

}
