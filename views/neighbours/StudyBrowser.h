#pragma once
// What the views use of the study browser: the series-menu builder of its series selection
// button, which the views' popup menus use for their series submenus. The stand-in answers until
// browser/ registers its services: no series submenu gets items.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <vector>

class CMenu;

namespace Animate {
class CWaiting;
}

namespace odm {
class SeriesBase_C;
}

namespace views {

class StudyBrowserServices {
public:
    using SeriesRef = utility::intrusive_ptr<odm::SeriesBase_C>;
    // Yields the picture a series item shows while its preview is not ready yet.
    using PictureProvider = std::function<utility::intrusive_ptr<Animate::CWaiting>()>;

    virtual ~StudyBrowserServices() = default;

    // Appends to `menu` one item per candidate (a null candidate is the item "no series"), grouped
    // by study, the items of `chosen` checked, every item carrying the one command `baseCommand`
    // (the item's series is read from the entry itself); whether the menu received items. `pictures` may be empty (the cut-lines menu shows no previews).
    virtual bool BuildSeriesMenu(CMenu& menu, const std::vector<SeriesRef>& candidates,
                                 const std::vector<SeriesRef>& chosen, UINT baseCommand,
                                 const PictureProvider& pictures) = 0;
};

class StudyBrowserStandIn : public StudyBrowserServices {
public:
    bool BuildSeriesMenu(CMenu&, const std::vector<SeriesRef>&, const std::vector<SeriesRef>&, UINT,
                         const PictureProvider&) override
    {
        return false;
    }
};

// Null returns to the stand-in.
void SetStudyBrowserServices(std::unique_ptr<StudyBrowserServices> services);
StudyBrowserServices& GetStudyBrowserServices();
// A test's answers while the override lives.
app::ServiceOverride<StudyBrowserServices> OverrideStudyBrowserServices(StudyBrowserServices& services);
}
