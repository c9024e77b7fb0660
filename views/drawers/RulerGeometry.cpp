/*
 * Returns a copy of the view's own plane when it is valid, and otherwise builds one from the
 * current image. The fallback copies spacing, size and orientation out of the image under its
 * lock, so the values belong together, and does the checks and the building after the lock is
 * released.
 */
#include "views/drawers/RulerGeometry.h"

#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"
#include "objectmodel/PatientOrientation.h"
#include "views/bitmap/CBitmapView.h"

#include <mutex>

namespace views {

std::optional<ImagePlaneGeometry> RulerGeometry(CBitmapView& view, SmallestSpacing smallest)
{
    if (const ImagePlaneGeometry* geometry = view.GetPlaneGeometry(); geometry != nullptr && geometry->IsValid())
        return *geometry;
    CViewContext* context = view.GetViewContext();
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (!image)
        return std::nullopt;
    double horizontal = 0;
    double vertical = 0;
    int columns = 0;
    int rows = 0;
    PatientOrientation orientation;
    {
        const std::lock_guard lock(image->GetLock());
        horizontal = image->GetHorizontalSpacing();
        vertical = image->GetVerticalSpacing();
        columns = image->GetColumns();
        rows = image->GetRows();
        orientation = image->GetPatientOrientation();
    }
    // A spacing of exactly 1e-6 passes with Taken and fails with Refused; a NaN fails either
    // comparison.
    const auto usable = [smallest](double spacing) {
        return smallest == SmallestSpacing::Taken ? spacing >= kSmallestRulerLength : spacing > kSmallestRulerLength;
    };
    if (!usable(horizontal) || !usable(vertical))
        return std::nullopt;
    wchar_t rowLetter = L'L';
    wchar_t columnLetter = L'P';
    // Equal codes would lay rows and columns along one direction, which spans no plane, so L and P
    // stay.
    if (orientation.IsValid() && orientation.rowCode != orientation.columnCode) {
        rowLetter = PatientOrientation::CodeToLetter(orientation.rowCode, L'L');
        columnLetter = PatientOrientation::CodeToLetter(orientation.columnCode, L'P');
    }
    ImagePlaneGeometry derived;
    // The second call runs only when the first refuses its letters.
    if (derived.SetFromPatientOrientation(columns, rows, horizontal, vertical, zolib::Point3{}, rowLetter,
                                          columnLetter) ||
        derived.SetFromPatientOrientation(columns, rows, horizontal, vertical, zolib::Point3{}, L'L', L'P'))
        return derived;
    return std::nullopt;
}

}
