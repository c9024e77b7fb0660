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

// The name of a plane class of an orientation record (1 axial, 2 coronal, 3 sagittal), true; any
// other class empties the text and answers false.
bool GetPlaneClassText(int planeClass, std::wstring& text);
// The name of a section type (1 axial, 2 sagittal, 3 coronal, 4 arbitrary; any other value
// undefined). The two numberings differ: 2 is sagittal here and coronal for a plane class.
std::wstring GetSectionTypeText(int sectionType);

// The plane's texts. "%orientation": the plane class of an image with plane geometry, else the
// laterality and the view of a projection image. "%coi": the main axis and side of the point at
// the centre of the shown image, " (COI)" when the plane is oblique. "%offset": the plane's
// signed distance from the patient origin. "%dfov": the width and height of the shown area.
std::wstring OrientationText(CBaseView* view);
std::wstring CentreOfImageText(CBaseView* view);
std::wstring OffsetText(CBaseView* view);
std::wstring DisplayedFieldOfViewText(CBaseView* view);

// The zoom and the pixel sizes: "%Z", "%pixel_size", "%pixel_size_original_displayed",
// "%pixel_size_magnification" and "%true_size_magnification".
std::wstring ZoomText(CBaseView* view);
std::wstring PixelSizeText(CBaseView* view);
std::wstring PixelSizeOriginalDisplayedText(CBaseView* view);
std::wstring PixelSizeMagnificationText(CBaseView* view);
std::wstring TrueSizeMagnificationText(CBaseView* view);

// The texts of section views: "%section_P" (position and range), "%section_L" (the plane's
// equation) and "%section_T" (the section type); and of reprojection views, "%reprojection_info".
std::wstring SectionPositionText(CBaseView* view);
std::wstring SectionPlaneText(CBaseView* view);
std::wstring SectionTypeText(CBaseView* view);
std::wstring ReprojectionInfoText(CBaseView* view);

// The texts of curved reformations: "%Angle" (the path's angle, shown only when it is a finite
// number within the int range), "%CPR_path_length" and "%CPR_transversal_distance".
std::wstring CprAngleText(CBaseView* view);
std::wstring CprPathLengthText(CBaseView* view);
std::wstring CprTransversalDistanceText(CBaseView* view);
}
