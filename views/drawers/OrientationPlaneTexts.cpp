/*
 * Makes the texts that say how the shown plane lies in the patient: its class, the position of its
 * centre, its offset and the extent of the pane in centimetres; a projection image gives its
 * laterality and view instead. The geometry texts work on a copy of the view's plane geometry and
 * stay empty unless HasUsablePlane accepts it, so a zero or non-finite normal does not reach their
 * arithmetic. The orientation record, laterality and view are read under the image's lock.
 */
#include "app/core/CViewContext.h"
#include "app/notify/DoubleText.h"
#include "core/geometry/Point3.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/MammographyView.h"
#include "objectmodel/PatientOrientation.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/OrientationTexts.h"
#include "views/drawers/ResourceText.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"

#include <cmath>
#include <optional>

namespace views {

namespace {

// Components of a plane's unit normal below this count as zero when telling an oblique plane.
constexpr double kObliqueTolerance = 1e-6;

// A valid geometry whose plane is a plane: geometry from a file may carry a zero or damaged
// normal, which gives no geometry texts.
bool HasUsablePlane(const ImagePlaneGeometry& geometry)
{
    if (!geometry.IsValid())
        return false;
    const zolib::Plane& plane = geometry.GetPlane();
    // The squared length is 1 for a unit normal and 0 for a zero one; the limit of 0.5 parts the
    // two with ample room for rounding.
    const double length = plane.GetNormal().LengthSquared();
    return std::isfinite(length) && std::isfinite(plane.D()) && length > 0.5;
}

// The plane geometry of what the view shows, copied, when its view transformation has a usable
// one.
std::optional<ImagePlaneGeometry> ShownPlaneGeometry(CBaseView* view)
{
    // The cast gives null for a null view as well as for a view without a transformation, so
    // callers need no check of their own.
    auto* transformation = dynamic_cast<CViewTransformation*>(view);
    if (transformation == nullptr || !transformation->HasPlaneGeometry())
        return std::nullopt;
    const ImagePlaneGeometry* geometry = transformation->GetPlaneGeometry();
    if (geometry == nullptr || !HasUsablePlane(*geometry))
        return std::nullopt;
    return *geometry;
}

}

bool GetPlaneClassText(int planeClass, std::wstring& text)
{
    // The numbering differs from GetSectionTypeText: here 2 is coronal and 3 sagittal, there it is
    // the reverse, so a code of one must not be passed to the other.
    switch (planeClass) {
    case 1:
        text = resourcetext::LoadString(IDS_AXIAL);
        return true;
    case 2:
        text = resourcetext::LoadString(IDS_CORONAL);
        return true;
    case 3:
        text = resourcetext::LoadString(IDS_SAGITTAL);
        return true;
    default:
        text.clear();
        return false;
    }
}

std::wstring GetSectionTypeText(int sectionType)
{
    switch (sectionType) {
    case 1:
        return resourcetext::LoadString(IDS_AXIAL);
    case 2:
        return resourcetext::LoadString(IDS_SAGITTAL);
    case 3:
        return resourcetext::LoadString(IDS_CORONAL);
    case 4:
        return resourcetext::LoadString(IDS_ARBITRARY);
    default:
        // Every other number, 0 included, still gives a text, whereas GetPlaneClassText clears its
        // text and returns false.
        return resourcetext::LoadString(IDS_UNDEFINED);
    }
}

std::wstring OrientationText(CBaseView* view)
{
    auto* imageView = dynamic_cast<CImageView*>(view);
    const utility::intrusive_ptr<odm::Image> image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    if (!image)
        return {};
    if (image->HasPlaneGeometry()) {
        ::PatientOrientation record;
        {
            const std::lock_guard lock(image->GetLock());
            record = image->GetPatientOrientation();
        }
        // An image with plane geometry but an invalid record gives the empty text; it does not
        // fall back to laterality and view.
        std::wstring text;
        if (record.IsValid())
            GetPlaneClassText(static_cast<int>(record.planeKind), text);
        return text;
    }
    // A projection image: its laterality, and the view it was taken from.
    std::wstring viewText;
    std::wstring laterality;
    bool hasView = false;
    bool hasLaterality = false;
    {
        // One lock spans all these reads, so that laterality and view belong to the same state of
        // the image.
        const std::lock_guard lock(image->GetLock());
        // The mammography label takes precedence; the View Position is used only when that label
        // is empty.
        viewText = platform::Utf8ToWide(odm::GetMammographyViewLabel(image->GetMammographyView()));
        hasView = !viewText.empty();
        // The import keeps an absent View Position as an empty one, and an empty laterality says
        // nothing either.
        if (!hasView && image->GetViewPosition().present && !image->GetViewPosition().value.empty()) {
            viewText = image->GetViewPosition().value;
            hasView = true;
        }
        hasLaterality = image->GetLaterality().present && !image->GetLaterality().value.empty();
        if (hasLaterality)
            laterality = image->GetLaterality().value;
    }
    if (!hasView)
        return laterality;
    // Laterality "R" with view "AP" gives "R AP"; a view without laterality stands alone, with no
    // leading space.
    return hasLaterality ? laterality + L" " + viewText : viewText;
}

std::wstring CentreOfImageText(CBaseView* view)
{
    const std::optional<ImagePlaneGeometry> geometry = ShownPlaneGeometry(view);
    if (!geometry)
        return {};
    const zolib::Point3 centre = geometry->ImageToPatient(zolib::Point2{0.5, 0.5});
    const zolib::Plane& plane = geometry->GetPlane();
    const double a = std::fabs(plane.A());
    const double b = std::fabs(plane.B());
    const double c = std::fabs(plane.C());
    const wchar_t* prefix = nullptr;
    double value = 0;
    bool oblique = false;
    // The largest component of the normal picks the axis, by magnitude because a normal may point
    // either way along it. With a = 0.8, b = 0 and c = 0.6 the x coordinate is shown, and c above
    // the tolerance marks the plane as oblique.
    if (a > b && c < a) {
        prefix = centre.x >= 0 ? L"Sag: R" : L"Sag: L";
        value = centre.x;
        oblique = b > kObliqueTolerance || c > kObliqueTolerance;
    } else if (a < b && c < b) {
        prefix = centre.y >= 0 ? L"Cor: A" : L"Cor: P";
        value = centre.y;
        oblique = a > kObliqueTolerance || c > kObliqueTolerance;
    } else {
        prefix = centre.z >= 0 ? L"Ax: H" : L"Ax: F";
        value = centre.z;
        oblique = a > kObliqueTolerance || b > kObliqueTolerance;
    }
    std::wstring text = prefix + FormatDouble(std::fabs(value), 1);
    // On an oblique plane the shown coordinate changes across the image, so the value holds for
    // the centre only.
    if (oblique)
        text += L" (COI)";
    return text;
}

std::wstring OffsetText(CBaseView* view)
{
    const std::optional<ImagePlaneGeometry> geometry = ShownPlaneGeometry(view);
    if (!geometry)
        return {};
    // A plane constant D of -42.5 is shown as 42.5.
    return resourcetext::Format(IDS_POSITION_X_MM, {FormatDouble(-geometry->GetPlane().D(), 1)});
}

std::wstring DisplayedFieldOfViewText(CBaseView* view)
{
    auto* bitmapView = dynamic_cast<CBitmapView*>(view);
    auto* context = dynamic_cast<CViewContext*>(view);
    if (bitmapView == nullptr || context == nullptr || !context->GetShownObject(false))
        return {};
    ImagePlaneGeometry geometry;
    bool found = false;
    if (auto* imageView = dynamic_cast<CImageView*>(view)) {
        // The geometry of an image view counts only while it has a current image; other views get
        // theirs from the section services.
        const ImagePlaneGeometry* shown = imageView->GetCurrentImage() ? imageView->GetPlaneGeometry() : nullptr;
        if (shown != nullptr) {
            geometry = *shown;
            found = true;
        }
    } else {
        found = GetSectionServices().GetSectionPlaneGeometry(*view, geometry);
    }
    if (!found || !HasUsablePlane(geometry) || !geometry.GetSecondFlag() || bitmapView->m_hWnd == nullptr)
        return {};
    RECT client{0, 0, 0, 0};
    bitmapView->GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Three corners of the pane suffice: top left to top right is the width, top left to bottom
    // left the height. Both are measured in patient space, between the places the pane's corners
    // map to, so the text follows the displayed part and not the image's own size. Corners 250 mm
    // apart give 25 cm.
    const zolib::Point3 p0 = geometry.ImageToPatient(bitmapView->ToImagePoint(POINT{0, 0}));
    const zolib::Point3 p1 = geometry.ImageToPatient(bitmapView->ToImagePoint(POINT{width, 0}));
    const zolib::Point3 p2 = geometry.ImageToPatient(bitmapView->ToImagePoint(POINT{0, height}));
    return resourcetext::Format(IDS_DFOV_X_X_CM,
                                {zolib::Point3::Distance(p0, p1) / 10.0, zolib::Point3::Distance(p0, p2) / 10.0});
}

}
