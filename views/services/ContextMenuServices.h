#pragma once
// What the views' popup menus use of the later folders: the series-menu builder of the study
// browser, the measurements' type and counts, the 3D view's ROI-mask menu,
// the section views' linked 3D view and the fusion views' series. Those folders register their
// answers at start-up; until then no series submenu gets items, no measurement has a type, and
// no view is a 3D or section view to these menus, nor has a fusion view series.
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseView;
class CMeasurement;
class CMenu;

namespace Animate {
class CWaiting;
}

namespace odm {
class SeriesBase_C;
}

namespace views {

class ContextMenuServices {
public:
    using SeriesRef = utility::intrusive_ptr<odm::SeriesBase_C>;
    // Yields the picture a series item shows while its preview is not ready yet.
    using PictureProvider = std::function<utility::intrusive_ptr<Animate::CWaiting>()>;

    virtual ~ContextMenuServices() = default;

    // Appends to `menu` one item per candidate (a null candidate is the item "no series"), grouped
    // by study, the items of `chosen` checked, commands counted up from `baseCommand`; whether the
    // menu received items. `pictures` may be empty (the cut-lines menu shows no previews).
    virtual bool BuildSeriesMenu(CMenu& /*menu*/, const std::vector<SeriesRef>& /*candidates*/,
                                 const std::vector<SeriesRef>& /*chosen*/, UINT /*baseCommand*/,
                                 const PictureProvider& /*pictures*/)
    {
        return false;
    }

    // The measurement's type and its second count value, read under the measurement's lock;
    // false when nothing answers.
    virtual bool GetMeasurementTypeAndCount(CMeasurement& /*measurement*/, int& /*type*/, int& /*count*/)
    {
        return false;
    }
    // The calling thread's value ratio is collecting its regions.
    [[nodiscard]] virtual bool IsValueRatioCollecting() { return false; }

    // The 3D view linked to a section view; null when none.
    [[nodiscard]] virtual CBaseView* GetLinked3DViewOfSection(CBaseView& /*sectionView*/) { return nullptr; }
    // Fills `menu` (an empty pop-up menu) with the 3D view's ROI-mask items.
    virtual void Build3DViewRoiMaskMenu(CBaseView& /*view3D*/, CMenu& /*menu*/) {}

    // The fused and the third series of a fusion view (the views' services tell whether a view is
    // one: `ViewServices::IsFusionView`); each stays null while the view names none. The colour
    // maps of a fusion view ask this too.
    virtual void GetFusionSeries(CBaseView& /*fusionView*/, SeriesRef& /*fused*/, SeriesRef& /*third*/) {}
};

// Null returns to the answers of "none".
void SetContextMenuServices(std::unique_ptr<ContextMenuServices> services);
[[nodiscard]] ContextMenuServices& GetContextMenuServices();

}
