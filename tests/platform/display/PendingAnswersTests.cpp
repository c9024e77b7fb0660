/*
 * Checks how PendingAnswers tells the echoes of a host's own geometry requests from moves made by
 * the desktop. Each case is a script of requests and reports played in order into a fresh
 * PendingAnswers, and each report states whether it should count as an answer. Order matters,
 * since a report can settle requests and so change how the next one is judged.
 */
#include "platform/display/PendingAnswers.h"

#include "platform/base/Types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The comparison is handed to the template as a type, because POINT has no equality operator of
// its own.
struct SamePoint {
    bool operator()(const POINT& a, const POINT& b) const { return a.x == b.x && a.y == b.y; }
};

constexpr POINT kBefore{10, 10};
constexpr POINT kA{200, 150};
constexpr POINT kB{260, 180};
constexpr POINT kDesktop{400, 300};

// One step: the host asks for `point` (the server then holding `current`), or the desktop reports
// `point`, which is or is not an answer.
struct Step {
    bool ask;
    POINT point;
    POINT current;    // asks only
    bool answer;      // reports only
};

Step Ask(POINT point, POINT current) { return Step{true, point, current, false}; }
// A report has no current geometry, so that field is left zero and the loop does not read it.
Step Seen(POINT point, bool answer) { return Step{false, point, {}, answer}; }

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(PendingAnswers, ReportsAreTheHostsOwnByGeometryAndOrder)
{
    // In the third case the answer kB also settles the older kA, so a later kA is the desktop's.
    // In the fifth, asking for kB while the server already holds kB leaves nothing pending, so
    // neither kA nor kBefore counts any more.
    const Case cases[] = {
        {"a late answer settles its request; the same place again is the desktop's",
         {Ask(kA, kBefore), Seen(kA, true), Seen(kA, false)}},
        {"the answer to an earlier request comes after a later request",
         {Ask(kA, kBefore), Ask(kB, kBefore), Seen(kA, true), Seen(kB, true), Seen(kA, false)}},
        {"a later answer settles the earlier request too",
         {Ask(kA, kBefore), Ask(kB, kBefore), Seen(kB, true), Seen(kA, false)}},
        {"a request carried out at once is not pending",
         {Ask(kA, kA), Seen(kA, false)}},
        {"one carried out at once replaces those pending",
         {Ask(kA, kBefore), Ask(kB, kB), Seen(kA, false), Seen(kBefore, false)}},
        {"the geometry from before the requests, reported on the way, is no desktop's move",
         {Ask(kA, kBefore), Seen(kBefore, true), Seen(kA, true), Seen(kBefore, false)}},
        {"a desktop's move meanwhile is the desktop's, and the answer still comes",
         {Ask(kA, kBefore), Seen(kDesktop, false), Seen(kA, true)}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        platform::PendingAnswers<POINT, SamePoint> pending;
        for (std::size_t i = 0; i < item.steps.size(); ++i) {
            const Step& step = item.steps[i];
            if (step.ask)
                pending.Asked(step.point, step.current);
            else
                EXPECT_EQ(pending.IsAnswer(step.point), step.answer) << "step " << i;
        }
    }
}

}
