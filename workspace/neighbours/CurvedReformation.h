#pragma once
// What the segments use of the curved planar reformation: the curved-reformation view made in
// place of a view, its centring and projection mode, the subset it shows, and the curved-MPR
// working area around a view. The stand-in answers until cpr/ registers its services: no such
// view or area exists.
#include "app/core/ServiceSlot.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"

#include <cstdint>
#include <memory>

namespace ImageData {
class ViewSettings;
}

namespace workspace {

// The view's own side is ICPRView; these are what it lacks.
class CurvedReformationServices {
public:
    virtual ~CurvedReformationServices() = default;

    // A curved-reformation view of the selection along the path in place of `view`; null when
    // none is made.
    [[nodiscard]] virtual ISegmentView* CreateCPRView(ISegmentView& view, const ImageSelection& selection,
                                                      const ImageData::ViewSettings& settings,
                                                      const std::shared_ptr<void>& curvedPath, bool centred,
                                                      std::int32_t projectionMode) = 0;
    // Both rebuild the view's data.
    virtual void SetCPRCentered(ISegmentView& view, bool centred) = 0;
    virtual std::int32_t GetCPRProjectionMode(const ISegmentView& view) = 0;
    virtual void SetCPRProjectionMode(ISegmentView& view, std::int32_t mode) = 0;
    virtual ImageSelection GetCPRSeriesSubset(const ISegmentView& view) = 0;
    // When the view's embedded working area is a curved-reformation area, the view becomes that
    // area's curved-reformation view; false when it has no such area.
    [[nodiscard]] virtual bool SetCurvedMPRWorkingAreaView(ISegmentView& view) = 0;
    // That area arranges the section, curved-reformation and transversal views of the view's pane
    // for the subset; nothing when the view's embedded area is no curved-reformation area.
    virtual void ApplyCurvedMPRLayout(ISegmentView& view, const ImageSelection& subset, bool flag) = 0;
};

class CurvedReformationStandIn : public CurvedReformationServices {
public:
    ISegmentView* CreateCPRView(ISegmentView&, const ImageSelection&, const ImageData::ViewSettings&,
                                const std::shared_ptr<void>&, bool, std::int32_t) override
    {
        return nullptr;
    }
    void SetCPRCentered(ISegmentView&, bool) override {}
    std::int32_t GetCPRProjectionMode(const ISegmentView&) override { return 0; }
    void SetCPRProjectionMode(ISegmentView&, std::int32_t) override {}
    ImageSelection GetCPRSeriesSubset(const ISegmentView& view) override;
    bool SetCurvedMPRWorkingAreaView(ISegmentView&) override { return false; }
    void ApplyCurvedMPRLayout(ISegmentView&, const ImageSelection&, bool) override {}
};

// Null returns to the stand-in.
void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services);
CurvedReformationServices& GetCurvedReformationServices();
// A test's answers while the override lives.
app::ServiceOverride<CurvedReformationServices> OverrideCurvedReformationServices(CurvedReformationServices& services);
}
