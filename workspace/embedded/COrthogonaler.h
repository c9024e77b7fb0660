#pragma once
// The linker of the three orthogonal section views an embedded working area shows: it keeps
// their planes through one common centre, keeps them mutually orthogonal while its
// keep-orthogonal mode is on, turns the other two when one view's orientation or plane changes
// and carries the planes over when the series shown changes. The views hold counted references
// to it; it has no owner of its own and goes with the last reference.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Matrix.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"

#include <array>
#include <optional>
#include <utility>

class ISectionView;

namespace odm {
class CorrelationBase_C;
}

class COrthogonaler : public counted_base<COrthogonaler> {
public:
    // Lengths, distances and dot products closer than this count as equal.
    static constexpr double kTolerance = 1e-6;
    // For each member in role order (axial, coronal, sagittal) its plane normal and its first and
    // second in-plane axes, then the centre; zero for a missing member.
    struct State {
        std::array<zolib::Point3, 10> vectors{};
    };
    // The two in-plane axes of a section, first then second.
    using Axes = std::pair<zolib::Point3, zolib::Point3>;

    // A linker of no views (the segments' tests record through one).
    COrthogonaler() = default;
    COrthogonaler(ISectionView* axial, ISectionView* coronal, ISectionView* sagittal, bool keepOrthogonal);
    COrthogonaler(const COrthogonaler&) = delete;
    COrthogonaler& operator=(const COrthogonaler&) = delete;

    ISectionView* GetAxial() const { return m_axial; }
    ISectionView* GetCoronal() const { return m_coronal; }
    ISectionView* GetSagittal() const { return m_sagittal; }
    const zolib::Point3& GetCentre() const { return m_centre; }
    bool IsKeepOrthogonal() const { return m_keepOrthogonal; }
    bool IsBusy() const { return m_busy; }

    // The two other members in cyclic order (axial: coronal, sagittal; coronal: sagittal, axial;
    // sagittal: axial, coronal); both null for a view that is no member.
    std::pair<ISectionView*, ISectionView*> GetOtherViews(const ISectionView* view) const;
    // Sets the member to the standard orientation (1 to 3) through the point and, in
    // keep-orthogonal mode, the other two to the other orientations; nothing while busy.
    virtual bool SetOrientation(ISectionView& view, std::int32_t orientation, const zolib::Point3& point);
    // The member's plane changed: a shift moves the centre, a rotation turns the other two while
    // keep-orthogonal is on. False while busy or without the other members.
    virtual bool OnPlaneChanged(ISectionView& view, const zolib::Plane& plane, const std::optional<Axes>& axes);
    // Moves the planes through the point.
    virtual void MoveCentre(const zolib::Point3& point);
    // The centre becomes the intersection of the three planes; false without three members or
    // when they do not meet in one point (the centre then stays).
    bool UpdateCentre();
    virtual void SetKeepOrthogonal(bool keep);
    // The members' online switch; with both flags and a selected 3D point the planes move
    // through that point.
    virtual bool SetOnline(bool online, bool recentre);

    virtual State GetState() const;
    // Re-applies the planes from the state, through the registration when given; false while busy.
    virtual bool ApplyState(const State& state, const utility::intrusive_ptr<odm::CorrelationBase_C>& registration);
    // After the views switched from the old to the new selection: keeps the planes, carries them
    // through a registration, or resets the orientations.
    virtual void RestoreStateForSelection(const ImageSelection& oldSelection, const ImageSelection& newSelection,
                                          const State& state);
    // The segments' plane hand-over: the plane as OnPlaneChanged takes it, without axes (the
    // section's two corner points, when given, are positions and give no in-plane directions).
    virtual bool SetSectionPlane(ISectionView& view, const zolib::Plane& plane, const zolib::Point3* firstCorner,
                                 const zolib::Point3* secondCorner);
    // The new view takes the old member's place and reference (leaving any other linker it was
    // in whole); nothing when the old view is no member.
    virtual void ReplaceView(ISectionView& oldView, ISectionView& newView);
    // Every member is cleared and loses its reference.
    void DetachAll();

protected:
    ~COrthogonaler() override;

private:
    ISectionView* m_axial = nullptr;    // not owned
    ISectionView* m_coronal = nullptr;  // not owned
    ISectionView* m_sagittal = nullptr; // not owned
    zolib::Point3 m_centre{};
    bool m_keepOrthogonal = false;
    bool m_busy = false;
};

// Links three section views of the three standard orientations by their roles; nothing when a
// view is null or a role is missing. `keepOrthogonal` starts the linker's mode.
void CreateOrthogonaler(ISectionView* a, ISectionView* b, ISectionView* c, bool keepOrthogonal);
