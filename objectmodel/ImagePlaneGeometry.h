#pragma once
#include <cstdint>

#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Transformation3.h"

namespace zolib {
class Polygon;
class Polygon3;
}

// The affine maps between an image's normalized coordinates and patient millimetres, and the
// plane the image lies in.
//
// Image coordinates: x runs from 0 at the outer edge of the first column to 1 at the outer edge
// of the last column, y likewise over the rows, so the centre of pixel (i, j) of an a x b image
// lies at ((i + 0.5) / a, (j + 0.5) / b). Image z points out of the plane; its scale depends on
// the builder. The builders take patient coordinates as given and convert nothing.
class ImagePlaneGeometry {
public:
    static constexpr std::uint8_t kValid = 0x01;

    // Identity maps, the plane z = 0, no inverse.
    explicit ImagePlaneGeometry(bool valid = false);
    ImagePlaneGeometry(const ImagePlaneGeometry& other);
    ImagePlaneGeometry& operator=(const ImagePlaneGeometry& other);
    ~ImagePlaneGeometry() = default;

    // Each builder returns false and leaves the geometry unchanged when it cannot build.

    // From the image plane attributes: position is the centre of the first transmitted pixel,
    // columnSpacing the distance between neighbouring columns (along the row direction),
    // rowSpacing that between neighbouring rows. Image z = 1 lies (columns - 1) x columnSpacing
    // millimetres out of the plane along row x column.
    [[nodiscard]] bool SetFromPositionAndOrientation(int columns, int rows, double columnSpacing, double rowSpacing,
                                                     const zolib::Point3& position, zolib::Point3 rowDirection,
                                                     zolib::Point3 columnDirection);
    // Three corresponding image and patient points; image z = 10 is one millimetre out of the
    // plane.
    [[nodiscard]] bool SetFromThreePoints(const zolib::Point2 imagePoints[3], const zolib::Point3 patientPoints[3]);
    // A plane of columns x rows pixels centred on centre. The stored plane's normal is
    // column x row, opposite to the image z axis.
    [[nodiscard]] bool SetCentered(int columns, int rows, double columnSpacing, double rowSpacing,
                                   const zolib::Point3& centre, zolib::Point3 rowDirection,
                                   zolib::Point3 columnDirection);
    // As SetCentered, with directions named by Patient Orientation letters (R, L, A, P, H, F in
    // either case); any other letter fails.
    [[nodiscard]] bool SetFromPatientOrientation(int columns, int rows, double columnSpacing, double rowSpacing,
                                                 const zolib::Point3& centre, wchar_t rowLetter,
                                                 wchar_t columnLetter);

    // Moves the geometry along its normal into the plane parallel to it; target is taken by
    // value, so the caller's plane never changes.
    void ShiftToPlane(zolib::Plane target);

    // Zero results when not valid.
    zolib::Point3 ImageToPatient(const zolib::Point2& point) const;
    zolib::Polygon3 ImageToPatientPolygon(const zolib::Polygon& polygon) const;
    // Projects onto the plane first; zero results unless valid and invertible.
    zolib::Point2 PatientToImage(const zolib::Point3& point) const;
    zolib::Polygon PatientToImagePolygon(const zolib::Polygon3& polygon) const;

    const zolib::Plane& GetPlane() const { return m_plane; }
    // The patient point of image (0, 0) and the full-extent vectors to image (1, 0) and (0, 1).
    void GetCornerAndAxes(zolib::Point3& corner, zolib::Point3& rowAxis, zolib::Point3& columnAxis) const;
    zolib::Point3 GetRowDirection() const;
    zolib::Point3 GetColumnDirection() const;
    // Exact comparison of the image-to-patient matrices of two valid geometries.
    bool HasSameImageToPatient(const ImagePlaneGeometry& other) const;

    bool IsValid() const { return (m_flags & kValid) != 0; }
    bool HasInverse() const { return m_hasInverse; }
    bool GetSecondFlag() const { return m_secondFlag; }
    std::uint8_t GetFlags() const { return m_flags; }
    const zolib::Transformation3& GetImageToPatient() const { return m_imageToPatient; }
    const zolib::Transformation3& GetPatientToImage() const { return m_patientToImage; }

private:
    struct Correspondence {
        zolib::Point3 image;
        zolib::Point3 patient;
    };
    // Fits both maps to the four pairs and takes the plane through the patient points of
    // planePoints (indices into pairs, in order).
    bool BuildFromPairs(const Correspondence pairs[4], const int planePoints[3]);
    bool BuildCentered(int columns, int rows, double columnSpacing, double rowSpacing, const zolib::Point3& centre,
                       const zolib::Point3& rowDirection, const zolib::Point3& columnDirection);

    std::uint8_t m_flags = 0;
    zolib::Transformation3 m_imageToPatient;
    zolib::Transformation3 m_patientToImage;
    zolib::Plane m_plane;
    bool m_hasInverse = false;
    // Set by construction and by every builder; kept and copied, read by nothing here.
    bool m_secondFlag = true;
};

// The axis exchange (x, z, -y) that the projection and 3D views apply to patient directions.
zolib::Point3 PatientToSceneAxes(const zolib::Point3& direction);
