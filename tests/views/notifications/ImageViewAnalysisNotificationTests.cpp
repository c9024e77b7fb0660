// The image view's answers to changes of the analyses: a view redraws for the analysis it works
// with and for those linked to it, counted by its invalidations.
#include "tests/views/analysis/AnalysisScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace analysistest {
namespace {

// The fixture looks up a code's handler in the view's notification maps, calls it directly and
// returns how far the view's invalidation counter moved. The single test runs a table of codes 130
// and 92 through it, with the scene's `current` flag deciding whether there is an analysis to work
// with. Analyses are told apart by address alone: the scene's own, one entered as linked through
// `regions`, and one that is neither.
class ImageViewAnalysisNotifications : public AnalysisScene {
protected:
    // The invalidations that delivering the notification through the view's map caused.
    int InvalidationsOf(std::uint32_t code, UINT_PTR first)
    {
        const int before = analysisView->invalidations;
        // Each entry array ends at a null handler, and a map's own entries come before those of
        // its base, so the first match hides any base entry for the same code.
        for (const NotificationMap* map = &analysisView->GetNotificationMap(); map != nullptr; map = map->base)
            for (const NotificationMapEntry* entry = map->entries; entry->handler != nullptr; ++entry)
                if (entry->code == code) {
                    entry->handler(*analysisView, first, 0);
                    return analysisView->invalidations - before;
                }
        ADD_FAILURE() << "no entry for " << code;
        // No case expects -1, so a missing entry fails the caller's comparison too.
        return -1;
    }
};

TEST_F(ImageViewAnalysisNotifications, RedrawOnlyForTheAnalysisTheViewWorksWith)
{
    static int otherToken = 0;
    static int linkedToken = 0;
    const auto the = reinterpret_cast<UINT_PTR>(TheAnalysis());
    const auto other = reinterpret_cast<UINT_PTR>(&otherToken);
    const auto linked = reinterpret_cast<UINT_PTR>(&linkedToken);
    regions->linkedAnalysis = &linkedToken;
    struct Case {
        std::string name;
        bool current;
        std::uint32_t code;
        UINT_PTR analysis;
        int invalidations;
    };
    const std::vector<Case> cases{
        {"the view's analysis changed", true, 130, the, 1},
        {"another analysis changed", true, 130, other, 0},
        {"no analysis to work with", false, 130, the, 0},
        {"the view's analysis shown", true, 92, the, 1},
        {"some analysis shown or hidden", true, 92, 0, 1},
        {"an analysis not linked to the view's shown", true, 92, other, 0},
        {"an analysis linked to the view's shown", true, 92, linked, 1},
        {"shown without an analysis to work with", false, 92, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analyses->current = c.current;
        EXPECT_EQ(InvalidationsOf(c.code, c.analysis), c.invalidations);
    }
}

}
}
