// The text annotation: a typed label on one point, made at the press and then moved by its label.
#include "measurements/objects/CMeasurementAnnotation.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"

#include <utility>

CMeasurementAnnotation::CMeasurementAnnotation(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DPoint(std::move(owner), frames::TEXT)
{
}

std::int32_t CMeasurementAnnotation::BeginCreation(CBaseView* view)
{
    CMeasurement2DPoint::BeginCreation(view);
    // The manager begins an annotation at the press: the point goes where the cursor is.
    std::int32_t creation = 0;
    if (POINT click{0, 0}; LabelView::GetCursorInClient(view, click))
        AddGroupAtScreen(click, view, creation);
    return measurements::kHitCreatingLabel;
}

void CMeasurementAnnotation::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementAnnotation(*this));
}

void CMeasurementAnnotation::OnCreationStep(CBaseView*, std::int32_t flags, std::int32_t& code)
{
    // The label is what moves; the point stays where it was put.
    code = (flags & GetMovingFlag()) != 0 ? measurements::kStepTaken : measurements::kStepEditEnds;
}

void CMeasurementAnnotation::OnSectionStep(CBaseView*, std::int32_t flags, std::int32_t& code)
{
    code = (flags & GetMovingFlag()) != 0 ? measurements::kStepTaken : measurements::kStepEditEnds;
}

void CMeasurementAnnotation::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    CMeasurement2DPoint::GetHitFlags(out, view, hitFlags);
    if ((hitFlags & measurements::kHitLabel) != 0 && (hitFlags & measurements::kHitCreating) == 0)
        out |= measurements::kHitAnnotationLabel;
}

bool CMeasurementAnnotation::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    text = GetLabelText();
    return true;
}

bool CMeasurementAnnotation::AllowsFixedFont()
{
    return false;
}

std::int32_t CMeasurementAnnotation::GetMovingFlag() const
{
    return measurements::kHitLabel;
}
