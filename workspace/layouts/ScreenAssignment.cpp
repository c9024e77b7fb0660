/*
 * Distributes the screens of a layout over the monitors in use, listing for each monitor the
 * indices of the screens it gets. Screens are taken in position order, one monitor each; once the
 * monitors run out, the caller's question, if there is one, decides whether the rest are added to
 * monitors already passed. The result goes into the caller's object, which is also what is
 * returned.
 */
#include "workspace/layouts/CLayoutInfoManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}

CMonitorScreensConfig& BuildScreenAssignment(const Layouts::LAYOUTINFO& layout, CMonitorScreensConfig& assignment,
                                             CLayoutInfoManager::ScreenQuestion question)
{
    CMonitorScreensConfig::FromCurrentMonitors(assignment);

    // By monitor row, then column; screens at the same position keep their order in the layout.
    // A missing screen record (a damaged layout file) has no monitor to go to and takes none.
    std::vector<std::size_t> order;
    order.reserve(layout.screens.size());
    for (std::size_t i = 0; i < layout.screens.size(); ++i) {
        if (layout.screens[i] != nullptr)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Layouts::SCREEN& x = *layout.screens[a];
        const Layouts::SCREEN& y = *layout.screens[b];
        return x.monitorRow != y.monitorRow ? x.monitorRow < y.monitorRow : x.monitorColumn < y.monitorColumn;
    });

    std::vector<std::size_t> usedMonitors; // monitor index by ordinal
    for (std::size_t i = 0; i < assignment.monitors.size(); ++i) {
        if (assignment.monitors[i].inUse)
            usedMonitors.push_back(i);
    }
    const std::size_t u = usedMonitors.size();
    // Without a monitor in use there is no ordinal u - 1 to fall back on; the lists stay as
    // FromCurrentMonitors left them.
    if (u == 0)
        return assignment;
    // One list per monitor, unused ones included, because append turns an ordinal into a monitor
    // index: with monitors 0 and 2 in use, ordinal 1 fills list 2.
    assignment.screenLists.assign(assignment.monitors.size(), {});

    std::size_t n = 0;
    for (const std::size_t index : order) {
        const Layouts::SCREEN& screen = *layout.screens[index];
        const auto match =
            std::find_if(assignment.monitors.begin(), assignment.monitors.end(),
                         [&](const CMonitorScreensConfig::Monitor& m) { return SameRect(m.rect, screen.monitorRect); });
        const bool matched = match != assignment.monitors.end();
        const auto append = [&](std::size_t ordinal) {
            assignment.screenLists[usedMonitors[ordinal]].push_back(static_cast<std::int32_t>(index));
        };
        if (screen.kind == Layouts::SCREEN::kNoWorkingAreaKind) {
            // The placeholder keeps its monitor free.
            if (matched && match->inUse)
                ++n;
        } else if (n < u) {
            append(n);
            ++n;
        } else if (question) {
            // Reached at the first screen beyond the last used monitor. A no leaves out this
            // screen and those after it, while the lists filled so far stay.
            if (!question())
                break;
            // Emptied so that the question is put once; later screens take the branches below.
            question = nullptr;
            append(u - 1);
            n = u;
        } else if (matched) {
            const auto position = static_cast<std::size_t>(match - assignment.monitors.begin());
            append(std::min(u - 1, position));
        } else {
            append(u - 1);
            n = u;
        }
    }
    return assignment;
}
