#pragma once
// What the measurements of two independent lines share, the Cobb angle and the ratio: line 1 is
// P0P1 and line 2 P2P3, one point group per point. They are created by the same four presses
// (start of line 1, line 1 fixed, start of line 2, done), hit by point or by line (line codes 4
// and 6; the gap between P1 and P2 is no line), read back from the older stored form that kept all
// four points in one group, keep their values current while a point is placed or moved, and are
// drawn by one rule: each line solid while both its ends lie on what the view shows, dotted
// otherwise, with the end marks of the line family. The Cobb angle adds marks where its lines
// converge.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CBaseView;
class CDC;
class CMeasurement;
class CMeasurement3DLine;
class CMeasurementPointGroup;

namespace TwoLineMeasurement {

// The hot point indexes a line is grabbed by: the point count (4) plus the index of its first point.
inline constexpr std::int32_t kLineCode1 = 4;
inline constexpr std::int32_t kLineCode2 = 6;

// Value keys of a group's value map.
inline constexpr std::int32_t kSizeKey = 0;  // "SIZE"
inline constexpr std::int32_t kValueKey = 6; // "VALUE"

// The four presses of a creation, as AddGroupAtScreen answers them: refused (-1) on a view that
// does not show the measurement; the first press puts P0 and P1 there with P1 grabbed, the second
// lets P1 go, the third puts P2 and P3 there with P3 grabbed, the fourth ends the creation (flags
// 0). While the creation goes on the flags hold measurements::kHitCreating and the answer is 1.
std::int32_t AddLineGroupAtScreen(CMeasurement3DLine& measurement, POINT point, CBaseView* view, std::int32_t& flags);

// BeginCreation: the line family's preparation, then the first press at the cursor. The creation
// flags.
std::int32_t BeginLineCreation(CMeasurement3DLine& measurement, CBaseView* view);

// The older stored form kept the four points in one group: after a read that linked its groups or
// found them not loaded yet (status 2 or 3), a measurement of one group of four points becomes
// four groups of one point on the same image, frame and plane. Every other form stays as read.
void SplitOlderStoredForm(CMeasurement& measurement, std::int32_t status);

// The base's hit flags; while a point is placed or moved the values follow it.
void GetHitFlags(CMeasurement3DLine& measurement, std::int32_t& out, CBaseView* view, std::int32_t hitFlags);

// The segment of the outline that starts at group g's point: (Pg, P(g xor 1)). False for a point
// index other than 0, a group out of range or a window point that is not available.
bool GetScreenPolyline(CMeasurement& measurement, CBaseView* view, std::int32_t group, std::int32_t anchor,
                       std::vector<zolib::Point2>& points, std::int32_t flags);

// The client point at `parameter.x` along that segment (group g's point itself when its partner
// is not there yet), and the inverse: the share of the segment at which a client point projects,
// on either side of group g's point, in both components. (0, 0) when neither is known.
zolib::Point2 GetPointAlong(CMeasurement& measurement, CBaseView* view, const zolib::Point2& parameter,
                            std::int32_t group, std::int32_t flags);
zolib::Point2 GetRatioAlong(CMeasurement& measurement, CBaseView* view, const zolib::Point2& clientPoint,
                            std::int32_t group, std::int32_t flags);

// The window point of group g's point; none for a group out of range, and none for a point that
// is no number or lies beyond any window coordinate (a point read from another installation's
// item may), which is then neither drawn nor turned into an integer.
bool GetGroupScreenPoint(CMeasurement& measurement, std::int32_t group, CBaseView* view, std::int32_t flags,
                         POINT& out);

// P0 to P3 in the view's image coordinates; none unless the view gives every one of them as a
// number.
std::optional<std::array<zolib::Point2, 4>> GetImagePointsOnView(CMeasurement& measurement, CBaseView* view,
                                                                 std::int32_t flags);

// The group shows no label and keeps no "VALUE" and no "SIZE".
void ClearLabelAndValues(CMeasurementPointGroup& group);
// The value box at the group's point shows the text (a group without one gets none for an empty
// text); the group's own label is the user's text and stays.
void ShowLabel(CMeasurementPointGroup& group, const std::wstring& text);
// The text of the value box at the group's point; empty without one.
std::wstring GetLabelText(const CMeasurementPointGroup& group);

// Whether the Cobb angle marks where its lines converge.
enum class ConvergenceMarks { None, Ellipses };

// Draws both lines with the end type `configured`: E_FAIL on a view without the transformation
// and context interfaces or that shows no point of the measurement; the kind's Draw then paints
// the labels.
HRESULT DrawLines(CMeasurement3DLine& measurement, CDC& dc, CBaseView* view, std::int32_t flags,
                  std::int32_t configured, ConvergenceMarks marks);

}
