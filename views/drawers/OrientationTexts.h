#pragma once
// The corner texts that tell where the shown plane lies and how it is shown: the patient
// direction letters at the four edges of the view, the plane's class, and the geometry texts
// registered in the placeholder table. The edge letters also serve outside the corner texts: the
// container and the scale ruler move the texts of a mammogram whose left edge shows "P".
#include <string>

class CBaseView;

namespace views {

// Sides of the view, as the edge letters are asked for.
inline constexpr int kEdgeSideLeft = 1;
inline constexpr int kEdgeSideRight = 2;
inline constexpr int kEdgeSideTop = 3;
inline constexpr int kEdgeSideBottom = 4;

// The patient direction letter shown at a side of the view (1 left, 2 right, 3 top, 4 bottom):
// the image edge the view's display orientation puts there, read through the orientation record
// of what the view shows. False for a null view and for a transversal view of a curved
// reformation that has nothing to show. True with the text left as it is when the view has no
// present record or the side shows no image edge; "?" for a direction the record does not know.
bool GetEdgeOrientationLetter(std::wstring& text, CBaseView* view, int side);

// The left edge of the view shows exactly "P" (a mammogram hung with the chest wall at the right).
bool IsLeftEdgePosterior(CBaseView* view);

// The formatters of "%LEFT", "%RIGHT", "%TOP" and "%BOTTOM": the letter at that side, or nothing.
std::wstring LeftEdgeText(CBaseView* view);
std::wstring RightEdgeText(CBaseView* view);
std::wstring TopEdgeText(CBaseView* view);
std::wstring BottomEdgeText(CBaseView* view);

}
