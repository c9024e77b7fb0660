/*
 * Finds the letter of the patient direction at an edge of the view, for the four edge texts and
 * for the test of a posterior left edge. All go through GetEdgeOrientationLetter, which maps the
 * side on screen to an image edge by the view's processing orientation, then picks the row or
 * column code of the shown record, or its opposite. A true result does not promise that a letter
 * was written, so the callers here start with an empty text.
 */
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/Orientation.h"
#include "objectmodel/PatientOrientation.h"
#include "views/base/CBaseView.h"
#include "views/drawers/OrientationTexts.h"
#include "views/image/CImageView.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"

namespace views {

namespace {

// The orientation record of what the view shows: an image view's current image, a section view's
// plane; false for every other view.
bool GetShownOrientation(CBaseView& view, ::PatientOrientation& record)
{
    if (auto* imageView = dynamic_cast<CImageView*>(&view))
        return imageView->GetPatientOrientation(record);
    return GetSectionServices().GetSectionPatientOrientation(view, record);
}

}

bool GetEdgeOrientationLetter(std::wstring& text, CBaseView* view, int side)
{
    if (view == nullptr)
        return false;
    if (frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::CprTransversal) &&
        !GetCurvedReformationServices().HasCprTransversalData(*view))
        return false;
    const int edge = ImageData::GetEdgeAtSide(view->GetProcessingType().orientation, side);
    ::PatientOrientation record;
    // Without a valid record `text` stays as the caller passed it and the result is still true.
    if (!GetShownOrientation(*view, record) || !record.IsValid())
        return true;
    std::uint32_t code = ::PatientOrientation::kNone;
    switch (edge) {
    // The row code belongs to the image's right edge and the column code to its bottom edge; the
    // left and top edges take the opposites.
    case ImageData::kSideRight:
        code = record.rowCode;
        break;
    case ImageData::kSideLeft:
        code = ::PatientOrientation::Opposite(record.rowCode);
        break;
    case ImageData::kSideBottom:
        code = record.columnCode;
        break;
    case ImageData::kSideTop:
        code = ::PatientOrientation::Opposite(record.columnCode);
        break;
    default:
        return true;
    }
    text.assign(1, ::PatientOrientation::CodeToLetter(code, L'?'));
    return true;
}

bool IsLeftEdgePosterior(CBaseView* view)
{
    std::wstring letter;
    // A view without a valid record leaves the letter empty, which is not P, so the answer is
    // false.
    return GetEdgeOrientationLetter(letter, view, kEdgeSideLeft) && letter == L"P";
}

namespace {

std::wstring EdgeLetterOrNothing(CBaseView* view, int side)
{
    std::wstring letter;
    if (!GetEdgeOrientationLetter(letter, view, side))
        return {};
    return letter;
}

}

std::wstring LeftEdgeText(CBaseView* view)
{
    return EdgeLetterOrNothing(view, kEdgeSideLeft);
}

std::wstring RightEdgeText(CBaseView* view)
{
    return EdgeLetterOrNothing(view, kEdgeSideRight);
}

std::wstring TopEdgeText(CBaseView* view)
{
    return EdgeLetterOrNothing(view, kEdgeSideTop);
}

std::wstring BottomEdgeText(CBaseView* view)
{
    return EdgeLetterOrNothing(view, kEdgeSideBottom);
}

}
