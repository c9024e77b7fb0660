#pragma once
// The coupling of the three orthogonal section views of an MPR display, as the segment manager
// uses it when the series of the display changes: its state is taken before the views switch
// and handed back afterwards, so that the views of the new series stand at the same spot.
#include "core/events/counted_base.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"

#include <array>

class ISectionView;

class COrthogonaler : public counted_base<COrthogonaler> {
public:
    // For each of the three section views the centre of its plane and the two ends of its line,
    // then the common centre. Only the coupling reads it.
    struct State {
        std::array<zolib::Point3, 10> referencePoints{};
    };

    COrthogonaler() = default;

    [[nodiscard]] virtual State GetState() const { return {}; }
    // After the views switched from the old to the new selection: places the views of the new
    // series from the state.
    virtual void RestoreStateForSelection(const ImageSelection& /*oldSelection*/,
                                          const ImageSelection& /*newSelection*/, const State& /*state*/)
    {
    }

    // ------------------------------------------------------------------ placing one view's plane
    // Sets the plane (with the corner points when given) in the view and turns the other two so
    // that the three stay orthogonal; false while busy or when it cannot.
    virtual bool SetSectionPlane(ISectionView& /*view*/, const zolib::Plane& /*plane*/,
                                 const zolib::Point3* /*firstCorner*/, const zolib::Point3* /*secondCorner*/)
    {
        return false;
    }

    // ------------------------------------------------------------------ replacing one of its views
    // The new section view takes the old one's place and reference; nothing when the old view is
    // not one of the three.
    virtual void ReplaceView(ISectionView& /*oldView*/, ISectionView& /*newView*/) {}

protected:
    ~COrthogonaler() override = default;
};
