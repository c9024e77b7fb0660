// The image's plane geometry: built from its attributes, or set by the importer, with one
// record per frame for objects whose frames lie in planes of their own.
#include "objectmodel/Image.h"

#include "objectmodel/ImagePlaneGeometry.h"

namespace odm {

namespace {

// Spacings below this are missing, and negative ones are an aspect ratio.
constexpr double kMinimumSpacing = 1e-6;

}

bool Image::ComputePlaneGeometry()
{
    const double horizontal = GetHorizontalSpacing();
    const double vertical = GetVerticalSpacing();
    const std::int32_t columns = GetColumns();
    const std::int32_t rows = GetRows();
    if (horizontal < kMinimumSpacing || vertical < kMinimumSpacing || columns <= 0 || rows <= 0)
        return false;

    auto geometry = std::make_unique<ImagePlaneGeometry>();
    bool built = false;
    if (m_cornerDescription.valid) {
        // The corners are the centres of the first pixel, of the last pixel of the first row and
        // of the first pixel of the last row.
        const auto& points = m_cornerDescription.points;
        const zolib::Point3 first(points[0][0], points[0][1], points[0][2]);
        const zolib::Point3 rowEnd(points[1][0], points[1][1], points[1][2]);
        const zolib::Point3 columnEnd(points[2][0], points[2][1], points[2][2]);
        built = geometry->SetFromPositionAndOrientation(columns, rows, horizontal, vertical, first, rowEnd - first,
                                                        columnEnd - first);
    } else if (GetImagePosition().present && m_patientOrientation.IsValid() &&
               m_patientOrientation.rowCode != m_patientOrientation.columnCode) {
        built = geometry->SetFromPatientOrientation(
            columns, rows, horizontal, vertical, GetImagePosition().value,
            PatientOrientation::CodeToLetter(m_patientOrientation.rowCode, L'?'),
            PatientOrientation::CodeToLetter(m_patientOrientation.columnCode, L'?'));
    }
    if (!built)
        return false;
    SetPlaneGeometry(std::move(geometry));
    return true;
}

void Image::SetPlaneGeometry(std::unique_ptr<ImagePlaneGeometry> geometry)
{
    std::unique_ptr<ImagePlaneGeometry> previous;
    std::lock_guard guard(m_lock);
    previous = std::exchange(m_planeGeometry, std::move(geometry));
    m_planeGeometryView.store(m_planeGeometry.get(), std::memory_order_release);
}

bool Image::CopyPlaneGeometry(ImagePlaneGeometry& geometry) const
{
    std::lock_guard guard(m_lock);
    if (!m_planeGeometry)
        return false;
    geometry = *m_planeGeometry;
    return true;
}

bool Image::HasPlaneGeometry() const
{
    std::lock_guard guard(m_lock);
    return m_planeGeometry && m_planeGeometry->IsValid();
}

void Image::SetFramePlaneGeometries(std::vector<std::unique_ptr<ImagePlaneGeometry>> geometries)
{
    m_framePlaneGeometries = std::move(geometries);
}

const ImagePlaneGeometry* Image::GetFramePlaneGeometry(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_framePlaneGeometries.size())
        return nullptr;
    return m_framePlaneGeometries[static_cast<std::size_t>(index)].get();
}

}

namespace odm {

std::uint32_t Image::GetDefaultOrientation(const ImageData::ImageProcessingType& processing) const
{
    constexpr std::uint32_t kCentred = 0x11;
    std::lock_guard guard(m_lock);
    if (!m_patientOrientation.IsValid())
        return kCentred;
    return m_patientOrientation.DefaultAlignment(processing);
}

}
