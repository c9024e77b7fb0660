/*
 * Keeps one group of a measurement's points together with what they lie on: a frame of an image, a
 * section's plane or a whole series. The attach calls bind the group first and append the point
 * only if that succeeds; once a series is bound, they refuse points of another with -1. The move
 * calls later compare the given image or section with that binding before they overwrite a point.
 * Size and pixel spacing are kept as copies, refreshed from a view only while it shows the group's
 * own image or plane. The label boxes belong to the group and are drawn with its index.
 */
#include "measurements/objects/CMeasurementPointGroup.h"

#include "app/core/LanguagePacks.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/ISection.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISectionView.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// How far two planes may differ (in the dot product of their normals and in d) and still be one.
constexpr double kPlaneTolerance = 0.05;

}

// Picks the slices at one third and two thirds of the stack: 10 slices give 3 and 6, 2 slices give
// 0 and 1.
std::array<std::int64_t, 2> CMeasurementPointGroup::ReferenceSliceIndices(std::int64_t sliceCount)
{
    const std::int64_t first = sliceCount / 3;
    std::int64_t second = (2 * sliceCount) / 3;
    // The two coincide for 0 or 1 slices, where both are 0; the second then becomes 1, so the pair
    // stays distinct.
    if (second == first)
        ++second;
    return {first, second};
}

CMeasurementPointGroup::CMeasurementPointGroup(int groupIndex) : m_groupIndex(groupIndex) {}

// Written out because the labels are held by unique_ptr, which cannot be copied. The image is
// taken as stored, without following a link, and the points and values come along.
CMeasurementPointGroup::CMeasurementPointGroup(const CMeasurementPointGroup& other)
    : m_points(other.m_points),
      m_image(other.m_image),
      m_series(other.m_series),
      m_frame(other.m_frame),
      m_seriesUID(other.m_seriesUID),
      m_sopInstanceUIDs(other.m_sopInstanceUIDs),
      m_frameNumbers(other.m_frameNumbers),
      m_kind(other.m_kind),
      m_referenceImages(other.m_referenceImages),
      m_section(other.m_section),
      m_plane(other.m_plane),
      m_width(other.m_width),
      m_height(other.m_height),
      m_pixelSpacingX(other.m_pixelSpacingX),
      m_pixelSpacingY(other.m_pixelSpacingY),
      m_groupIndex(other.m_groupIndex),
      m_values(other.m_values),
      m_slabMode(other.m_slabMode),
      m_slabThickness(other.m_slabThickness)
{
    // Each box is duplicated, so changing a text in the copy leaves the source's label as it was.
    m_extraLabels.reserve(other.m_extraLabels.size());
    for (const std::unique_ptr<CMeasurementText>& label : other.m_extraLabels)
        m_extraLabels.push_back(std::make_unique<CMeasurementText>(*label));
    if (other.m_mainLabel)
        m_mainLabel = std::make_unique<CMeasurementText>(*other.m_mainLabel);
}

// Starts a further group on the same image, section or series under its own index. Points, values
// and extra labels are not taken over, only the main label is. The image is taken through
// GetImage, so the new group holds the linked image directly where there is one.
CMeasurementPointGroup::CMeasurementPointGroup(const CMeasurementPointGroup& other, int groupIndex)
    : m_image(other.GetImage()),
      m_series(other.m_series),
      m_frame(other.m_frame),
      m_seriesUID(other.m_seriesUID),
      m_sopInstanceUIDs(other.m_sopInstanceUIDs),
      m_frameNumbers(other.m_frameNumbers),
      m_kind(other.m_kind),
      m_referenceImages(other.m_referenceImages),
      m_section(other.m_section),
      m_plane(other.m_plane),
      m_width(other.m_width),
      m_height(other.m_height),
      m_pixelSpacingX(other.m_pixelSpacingX),
      m_pixelSpacingY(other.m_pixelSpacingY),
      m_groupIndex(groupIndex),
      m_slabMode(other.m_slabMode),
      m_slabThickness(other.m_slabThickness)
{
    if (other.m_mainLabel)
        m_mainLabel = std::make_unique<CMeasurementText>(*other.m_mainLabel);
}

// Defined here, where CMeasurementText is a complete type, which unique_ptr needs in order to
// delete the labels.
CMeasurementPointGroup::~CMeasurementPointGroup() = default;

// ------------------------------------------------------------------ building

bool CMeasurementPointGroup::BelongsToOtherSeries(const odm::Series* series) const
{
    // A group without a series accepts any; once it has one, even a null series counts as another.
    return m_series && m_series.get() != series;
}

// Answers the number of points after the addition, or -1. Both refusals come before the first
// assignment, so a refused point leaves the group and the measurement's storage mode unchanged.
int CMeasurementPointGroup::AttachToImage(const zolib::Point3& point, const ImagePtr& image, int frame,
                                          CMeasurement& measurement)
{
    if (!image)
        return -1;
    const SeriesPtr series = image->GetSeries();
    if (BelongsToOtherSeries(series.get()))
        return -1;
    m_series = series;
    m_image = image;
    m_frame = frame;
    TakeImageGeometry(*image);
    measurement.SetStorageMode(kStoredOnImages);
    return AppendPoint(point);
}

int CMeasurementPointGroup::AttachToSection(const zolib::Point3& point, const ISection& section,
                                            CMeasurement& measurement)
{
    if (!BindToSection(section, measurement))
        return -1;
    return AppendPoint(point);
}

// Binds without adding a point. The image and frame are dropped only after the binding succeeded,
// so a refused section leaves an image group intact; AttachToSection leaves both fields alone.
bool CMeasurementPointGroup::TakeSection(const ISection& section, CMeasurement& measurement)
{
    if (!BindToSection(section, measurement))
        return false;
    // The group's points now lie on the section's plane, no longer on an image.
    m_image = nullptr;
    m_frame = 0;
    return true;
}

// Shared by AttachToSection and TakeSection. The series is checked before anything is stored, so
// false means that nothing changed.
bool CMeasurementPointGroup::BindToSection(const ISection& section, CMeasurement& measurement)
{
    measurements::SectionServices& sections = measurements::GetSectionServices();
    const SeriesPtr source = sections.GetSourceSeries(section);
    if (BelongsToOtherSeries(source.get()))
        return false;
    if (!m_series)
        m_series = source;
    m_section = &section;
    // MovePointOnSection and UpdateGeometryFromSection compare other planes with this one to tell
    // whether they still show the group.
    m_plane = section.GetPlane();
    TakeSectionGeometry(section);
    const std::array<std::int64_t, 2> slices = ReferenceSliceIndices(sections.GetSliceCount(section));
    for (std::size_t i = 0; i < slices.size(); ++i)
        m_referenceImages[i] = sections.GetSlice(section, static_cast<std::int32_t>(slices[i]));
    measurement.SetStorageMode(kStoredOnPlanes);
    return true;
}

// A series alone gives no single pixel grid, so the size becomes -1 and the spacing 0 in place of
// values left from an earlier binding.
int CMeasurementPointGroup::AttachToSeries(const zolib::Point3& point, const SeriesPtr& series,
                                           CMeasurement& measurement)
{
    if (BelongsToOtherSeries(series.get()))
        return -1;
    m_series = series;
    m_image = nullptr;
    m_frame = 0;
    m_width = -1;
    m_height = -1;
    m_pixelSpacingX = 0;
    m_pixelSpacingY = 0;
    measurement.SetStorageMode(kStoredOnSeries);
    return AppendPoint(point);
}

// Answers the new count, not the index: the first point gives 1 and lies at index 0.
int CMeasurementPointGroup::AppendPoint(const zolib::Point3& point)
{
    m_points.push_back(point);
    return GetPointCount();
}

// The group has one plane for all its points, so the given plane also replaces the one that
// earlier points were placed on. Series and storage mode are not touched.
int CMeasurementPointGroup::AppendPointOnPlane(const zolib::Point3& point, const zolib::Plane& plane)
{
    m_plane = plane;
    return AppendPoint(point);
}

// An index out of range throws std::out_of_range; a negative one does too, as the cast turns it
// into a huge number. SetPointIfInRange ignores such an index instead.
void CMeasurementPointGroup::SetPoint(int index, const zolib::Point3& point)
{
    m_points.at(static_cast<std::size_t>(index)) = point;
}

void CMeasurementPointGroup::SetPoint2D(int index, const zolib::Point2& point)
{
    SetPoint(index, zolib::Point3(point.x, point.y, 0.0));
}

void CMeasurementPointGroup::SetPointIfInRange(int index, const zolib::Point3& point)
{
    if (index >= 0 && index < GetPointCount())
        m_points[static_cast<std::size_t>(index)] = point;
}

// The binding and the labels stay, so the next attached point must still come from the same
// series.
void CMeasurementPointGroup::ClearPoints()
{
    m_points.clear();
}

// ------------------------------------------------------------------ moving

bool CMeasurementPointGroup::IsGroupImage(const odm::Image* image) const
{
    if (image == nullptr)
        return false;
    // The comparison uses the linked image where there is one, and accepts a replacement of it as
    // well as the same object.
    const ImagePtr own = GetImage();
    return own && (own.get() == image || own->IsSameOrReplacement(image));
}

// Three outcomes: -1 when the image is not the group's, 0 when it is but shows another frame, and
// the point count once the point is moved. The point's z becomes 0.
int CMeasurementPointGroup::MovePoint2DOnImage(int index, const zolib::Point2& point, const odm::Image* image,
                                               int frame)
{
    if (image == nullptr || image->GetSeries() != m_series || !IsGroupImage(image))
        return -1;
    if (frame != m_frame)
        return 0;
    SetPoint2D(index, point);
    return GetPointCount();
}

// Same checks and answers as MovePoint2DOnImage, but the point keeps its z.
int CMeasurementPointGroup::MovePointOnImage(int index, const zolib::Point3& point, const odm::Image* image, int frame)
{
    if (image == nullptr || image->GetSeries() != m_series || !IsGroupImage(image))
        return -1;
    if (frame != m_frame)
        return 0;
    SetPoint(index, point);
    return GetPointCount();
}

// Moves a point only within the group's own plane; a section of another series or plane gives -1
// and changes nothing.
int CMeasurementPointGroup::MovePointOnSection(int index, const zolib::Point3& point, const ISection& section)
{
    const zolib::Plane sectionPlane = section.GetPlane();
    const SeriesPtr source = measurements::GetSectionServices().GetSourceSeries(section);
    if (source != m_series)
        return -1;
    // For unit normals, a root within 0.05 of 1 means a product above 0.95 squared, 0.9025, so the
    // planes may be tilted by about 25 degrees. The distances d must also differ by less than
    // 0.05.
    const double dot = zolib::Point3::Dot(m_plane.GetNormal(), sectionPlane.GetNormal());
    // The square root of a negative product is no number: planes facing apart are not this one.
    if (!(std::fabs(std::sqrt(dot) - 1.0) < kPlaneTolerance) ||
        !(std::fabs(m_plane.D() - sectionPlane.D()) < kPlaneTolerance))
        return -1;
    SetPoint(index, point);
    return GetPointCount();
}

// ------------------------------------------------------------------ queries

zolib::Point3 CMeasurementPointGroup::GetPoint(int index) const
{
    // A bad index gives a default point instead of throwing, so callers that must tell the two
    // apart have to check the count first.
    if (index < 0 || index >= GetPointCount())
        return {};
    return m_points[static_cast<std::size_t>(index)];
}

// On a bitmap view with a valid plane geometry the stored point is taken as a patient position and
// projected onto the image. Otherwise its x and y are returned as they are and z is dropped.
zolib::Point2 CMeasurementPointGroup::GetPoint2DOnView(int index, CBaseView* view) const
{
    if (index < 0 || index >= GetPointCount())
        return {};
    const zolib::Point3& point = m_points[static_cast<std::size_t>(index)];
    if (auto* bitmap = dynamic_cast<CBitmapView*>(view)) {
        if (const ImagePlaneGeometry* geometry = bitmap->GetImagePlaneGeometry(); geometry && geometry->IsValid())
            return geometry->PatientToImage(point);
    }
    return {point.x, point.y};
}

CMeasurementPointGroup::ImagePtr CMeasurementPointGroup::GetImage() const
{
    if (m_image && m_image->HasLinkedImage())
        return m_image->GetLinkedImage();
    return m_image;
}

// Gives a bare pointer that the caller does not own. Null can also mean that the image has a link,
// so it does not prove that the group has no image; GetImage resolves that case.
const odm::Image* CMeasurementPointGroup::PeekImage() const
{
    return m_image && !m_image->HasLinkedImage() ? m_image.get() : nullptr;
}

// Links are resolved in a local copy; the stored references stay as they were.
std::array<CMeasurementPointGroup::ImagePtr, 2> CMeasurementPointGroup::GetReferenceImages() const
{
    std::array<ImagePtr, 2> images = m_referenceImages;
    for (ImagePtr& image : images)
        if (image && image->HasLinkedImage())
            image = image->GetLinkedImage();
    return images;
}

// ------------------------------------------------------------------ labels

CMeasurementText* CMeasurementPointGroup::GetExtraLabel(int position) const
{
    // Counts by place in the list, whereas FindExtraLabel looks for the anchor a box belongs to.
    if (position < 0 || position >= GetExtraLabelCount())
        return nullptr;
    return m_extraLabels[static_cast<std::size_t>(position)].get();
}

CMeasurementText* CMeasurementPointGroup::FindExtraLabel(int anchorIndex) const
{
    for (const std::unique_ptr<CMeasurementText>& label : m_extraLabels)
        if (static_cast<int>(label->GetAnchorIndex()) == anchorIndex)
            return label.get();
    return nullptr;
}

// The anchor matters only when the box is created; an existing box gets the new text and keeps its
// anchor.
void CMeasurementPointGroup::SetMainLabelText(int anchorIndex, const std::wstring& text)
{
    if (m_mainLabel)
        m_mainLabel->SetText(text);
    else
        m_mainLabel =
            std::make_unique<CMeasurementText>(static_cast<std::uint32_t>(anchorIndex), text, CMeasurementText::LABEL);
}

// Looking the anchor up first keeps one box per anchor however often the text is set. An empty
// text does not remove the box: the object ratio passes one while it is being created and "B"
// afterwards.
void CMeasurementPointGroup::SetExtraLabelText(const std::wstring& text, int anchorIndex)
{
    if (CMeasurementText* label = FindExtraLabel(anchorIndex))
        label->SetText(text);
    else
        m_extraLabels.push_back(
            std::make_unique<CMeasurementText>(static_cast<std::uint32_t>(anchorIndex), text, CMeasurementText::TEXT));
}

void CMeasurementPointGroup::DeleteMainLabel()
{
    m_mainLabel.reset();
}

// The skipped anchor applies to the extra labels only. The main label is drawn last, so it lies on
// top where boxes overlap.
void CMeasurementPointGroup::DrawLabels(CDC* dc, CBaseView* view, CMeasurement& measurement, int flags,
                                        int skippedAnchorIndex)
{
    // A box that cannot be drawn (no font, no rectangle) leaves the others to be drawn.
    for (const std::unique_ptr<CMeasurementText>& label : m_extraLabels)
        if (static_cast<int>(label->GetAnchorIndex()) != skippedAnchorIndex)
            (void)label->Draw(dc, view, measurement, m_groupIndex, flags);
    if (m_mainLabel)
        (void)m_mainLabel->Draw(dc, view, measurement, m_groupIndex, flags);
}

// ------------------------------------------------------------------ binding, geometry and slab

void CMeasurementPointGroup::SetImage(ImagePtr image)
{
    // The parameter is empty after the move, so the labels below are rebound with the member.
    m_image = std::move(image);
    if (m_mainLabel)
        m_mainLabel->RebindImage(nullptr, m_image);
    for (const std::unique_ptr<CMeasurementText>& label : m_extraLabels)
        label->RebindImage(nullptr, m_image);
}

// Rebinds the whole group to an image without adding a point. Unlike AttachToImage it accepts
// another series, and it also renews the stored identifiers, in their first slot. A null image
// changes nothing.
void CMeasurementPointGroup::TakeImage(const ImagePtr& image, int frame, CMeasurement& measurement)
{
    if (!image)
        return;
    m_series = image->GetSeries();
    m_frame = frame;
    TakeImageGeometry(*image);
    m_seriesUID = m_series ? m_series->GetUIDKey().GetUID() : std::string();
    m_sopInstanceUIDs[0] = image->GetIdentifyingKey().uid;
    m_frameNumbers[0] = std::to_string(ReferencedFrameNumber(*image, frame));
    // SetImage moves a box's first place, whatever image it names, onto the image: taking the
    // group's own image again (another frame of it) leaves the places where they are.
    if (image != m_image)
        SetImage(image);
    measurement.SetStorageMode(kStoredOnImages);
}

void CMeasurementPointGroup::TakePlane(const zolib::Plane& plane)
{
    m_plane = plane;
}

// The group's frame counts only for a multi-frame object: frame 4 of one is stored as 4. An
// enhanced image that is not such an object uses the frame of its own key if that is not negative;
// any other image gives 0, whatever the group's frame.
std::int32_t CMeasurementPointGroup::ReferencedFrameNumber(const odm::Image& image, std::int32_t groupFrame)
{
    if (image.IsMultiFrameObject())
        return groupFrame;
    const odm::ImageInstanceKey& key = image.GetIdentifyingKey();
    if (image.IsEnhanced() && key.frame >= 0)
        return key.frame;
    return 0;
}

void CMeasurementPointGroup::SetSlab(int mode, double thickness)
{
    m_slabMode = mode;
    m_slabThickness = thickness;
}

// Thickness first, then the mode's name from the resources: 5 with kSlabMip gives "5.0 mm "
// followed by the IDS_MIP text. An unknown mode gives an empty text.
std::wstring CMeasurementPointGroup::GetSlabText() const
{
    // Written as a negation so that a thickness that is not a number is refused along with zero
    // and negative ones.
    if (m_slabMode == kSlabNone || !(m_slabThickness > 0))
        return {};
    UINT name = 0;
    switch (m_slabMode) {
    case kSlabMip:
        name = IDS_MIP;
        break;
    case kSlabMinip:
        name = IDS_MINIP;
        break;
    case kSlabAverage:
        name = IDS_AVGIP;
        break;
    default:
        return {};
    }
    wchar_t thickness[64] = {};
    std::swprintf(thickness, std::size(thickness), L"%.1lf mm ", m_slabThickness);
    return thickness + LoadResourceStringPart(name, -1);
}

void CMeasurementPointGroup::UpdateGeometryFromView(CBaseView* view)
{
    if (view == nullptr)
        return;
    // A view with a section is judged by its plane alone; the image test below is for the other
    // views.
    if (ISection* section = measurements::GetSectionServices().GetSectionOfView(*view)) {
        UpdateGeometryFromSection(*view, *section);
        return;
    }
    auto* imageView = dynamic_cast<CImageView*>(view);
    const ImagePtr shown = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    // A view showing a different image must not overwrite the size and spacing that belong to the
    // group's own.
    if (!shown || !IsGroupImage(shown.get()))
        return;
    TakeImageGeometry(*shown);
}

void CMeasurementPointGroup::TakeImageGeometry(odm::Image& image)
{
    m_width = image.GetColumns();
    m_height = image.GetRows();
    m_pixelSpacingX = image.GetColumnSpacing();
    m_pixelSpacingY = image.GetRowSpacing();
}

// Takes the section's size and spacing only if the view's plane is the group's, within tolerance;
// otherwise the stored geometry stays.
void CMeasurementPointGroup::UpdateGeometryFromSection(CBaseView& view, const ISection& section)
{
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    if (!views::GetSectionServices().GetSectionPlane(view, a, b, c, d))
        return;
    const zolib::Point3 normal(a, b, c);
    const double length = normal.Length();
    if (!(length > 0))
        return;
    double dot = zolib::Point3::Dot(normal / length, m_plane.GetNormal());
    // The distance is scaled with the normal: a normal of (0, 0, 2) with d = 10 becomes (0, 0, 1)
    // with d = 5, comparable to the group's plane.
    double viewD = d / length;
    // A plane can be written with either direction of its normal: (0, 0, -1) with d = -5 is (0, 0,
    // 1) with d = 5. Both signs are turned together so that a view from behind still matches,
    // which MovePointOnSection does not allow.
    if (dot < 0) {
        dot = -dot;
        viewD = -viewD;
    }
    // A thick slab shows everything within half its thickness of the view's plane.
    double halfWindow = kPlaneTolerance;
    if (const CSegment* segment = view.GetSegment(); segment && segment->GetSlabMode() > 0) {
        const auto* sectionView = dynamic_cast<const ISectionView*>(&view);
        const double slab = segment->GetSlabThickness();
        // With a slab of 10 and a slice spacing of 1, a view at d = 5 accepts group planes from 0
        // up to, but not including, 10. A slab no thicker than the spacing keeps the small
        // tolerance.
        if (sectionView != nullptr && slab > sectionView->GetSliceSpacing())
            halfWindow = slab / 2;
    }
    // The normals may differ by about 18 degrees, a product above 0.95. The negated form also
    // refuses values that are not numbers.
    if (!(1.0 - dot < kPlaneTolerance) || !(m_plane.D() >= viewD - halfWindow && m_plane.D() < viewD + halfWindow))
        return;
    TakeSectionGeometry(section);
}

// Size and spacing are asked for separately, and a query that fails leaves the group's previous
// values in place.
void CMeasurementPointGroup::TakeSectionGeometry(const ISection& section)
{
    measurements::SectionServices& sections = measurements::GetSectionServices();
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (sections.GetSectionSize(section, width, height)) {
        m_width = width;
        m_height = height;
    }
    double spacingX = 0;
    double spacingY = 0;
    if (sections.GetSectionPixelSpacing(section, spacingX, spacingY)) {
        m_pixelSpacingX = spacingX;
        m_pixelSpacingY = spacingY;
    }
}
