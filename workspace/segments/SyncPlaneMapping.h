#pragma once
// Carrying a plane from one series' patient space into another's through the registrations of
// the application state, and moving it along a manual link, as synchronised segments compare
// and move their planes.
namespace odm {
class Series;
}

namespace zolib {
class Plane;
struct Point3;
}

// False, with nothing changed, when no correlation joins the two series or the correlation
// cannot carry the plane (a result that is not finite or has a zero normal).
bool CarryPlaneBetweenSeries(const odm::Series* from, const odm::Series* to, zolib::Plane& plane);
// The same for a section plane, which the section layer also re-snaps to a standard orientation;
// the corner points (either may be null) go with it.
bool CarrySectionPlaneBetweenSeries(const odm::Series* from, const odm::Series* to, zolib::Plane& plane,
                                    zolib::Point3* first, zolib::Point3* second);
// A manual link's follower plane: `normal`'s orientation, at the link plane's position moved by
// as far as `primary` lies from `reference` along the normal (positions are -d).
zolib::Plane MoveAlongManualLink(const zolib::Plane& normal, const zolib::Plane& link, const zolib::Plane& primary,
                                 const zolib::Plane& reference);
