#pragma once
// The points of a measurement that lie on one image and frame, on one section plane, or on one
// series, with what finds that image or plane again: the series, the image or the two reference
// slices of the section's volume, the plane, the frame and the size and pixel spacing of the
// image. A group also owns its label boxes, its measured values and its slab description, and it
// keeps its stored form: one DICOM item of its measurement's point-group sequence.
//
// Points of an image group are patient-space millimetres when the image has a plane geometry,
// otherwise normalised image points (fractions of width and height from the top-left corner);
// points read from an item and not converted yet carry z = -1. Points of a section group are
// patient-space points on the group's plane. A group that takes another image or plane keeps its
// points as stored, without converting them: patient points stay where they were in patient space
// and show projected onto the new image, normalised points keep their fractions of the image. A
// group taken between an image with a plane geometry and one without therefore reads its numbers
// by the new image's rule until they are set again (the drag that moves the group does so).
//
// A group read from an item holds only the stored UIDs and frame texts until BindReferences
// finds its image, reference images or series among the open studies; until then it is written
// back from those texts.
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "measurements/MeasurementValues.h"
#include "platform/base/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBaseView;
class CDC;
class CMeasurement;
class CMeasurementText;
class ISection;
class DcmItem;
class DcmTagKey;

namespace odm {
class Image;
class Series;
}

class CMeasurementPointGroup {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::Series>;

    // The slab a group's values were measured over.
    enum SlabMode : std::int32_t { kSlabNone = 0, kSlabMip = 1, kSlabMinip = 2, kSlabAverage = 3 };

    // Answers of ReadItem and BindReferences (a read raises the binder's answer to at least 0).
    static constexpr int kStatusRead = 0;
    static constexpr int kStatusBound = 2;
    static constexpr int kStatusNotFound = 3;
    static constexpr int kStatusInvalid = 4;

    // The volume slices a section group refers to: those at one third and two thirds of a
    // volume of `sliceCount` slices, the second one on when both would be the same slice (so
    // that for one slice it lies out of range).
    static std::array<std::int64_t, 2> ReferenceSliceIndices(std::int64_t sliceCount);

    // An empty group: no references, the default plane, frame 0, sizes and spacings 0, no slab
    // and no labels.
    explicit CMeasurementPointGroup(int groupIndex);
    // Every field, the label boxes copied box by box.
    CMeasurementPointGroup(const CMeasurementPointGroup& other);
    // The other group's references, geometry, slab and stored texts with a copy of its main
    // label, under a new index: no points, no value boxes, no values. The image is the other's
    // image as GetImage resolves it.
    CMeasurementPointGroup(const CMeasurementPointGroup& other, int groupIndex);
    CMeasurementPointGroup& operator=(const CMeasurementPointGroup&) = delete;
    virtual ~CMeasurementPointGroup();

    // --- Building. Each answers the new point count, or -1 (nothing changed) when the group
    // already belongs to another series. The attach operations set the measurement's binding.
    int AttachToImage(const zolib::Point3& point, const ImagePtr& image, int frame, CMeasurement& measurement);
    int AttachToSection(const zolib::Point3& point, const ISection& section, CMeasurement& measurement);
    int AttachToSeries(const zolib::Point3& point, const SeriesPtr& series, CMeasurement& measurement);
    int AppendPoint(const zolib::Point3& point);
    // The plane becomes the group's plane, then the point is appended.
    int AppendPointOnPlane(const zolib::Point3& point, const zolib::Plane& plane);
    // The index must name a point; SetPoint2D stores (x, y, 0).
    void SetPoint(int index, const zolib::Point3& point);
    void SetPoint2D(int index, const zolib::Point2& point);
    // Nothing when the index names no point.
    void SetPointIfInRange(int index, const zolib::Point3& point);
    void ClearPoints();

    // --- Moving a point by a drag: the point count, 0 when the frame differs (nothing moved),
    // -1 when the image or plane is not the group's.
    int MovePoint2DOnImage(int index, const zolib::Point2& point, const odm::Image* image, int frame);
    int MovePointOnImage(int index, const zolib::Point3& point, const odm::Image* image, int frame);
    int MovePointOnSection(int index, const zolib::Point3& point, const ISection& section);

    // --- Queries.
    // (0, 0, 0) when the index names no point.
    zolib::Point3 GetPoint(int index) const;
    // (x, y) of the point; on a bitmap view with a plane geometry, the patient point mapped into
    // the view's normalised image coordinates. (0, 0) when the index names no point.
    zolib::Point2 GetPoint2DOnView(int index, CBaseView* view) const;
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<zolib::Point3>& GetPoints() const { return m_points; }
    // The image, or the image that replaced it (none when that one is gone).
    ImagePtr GetImage() const;
    // The image GetImage gives, without counting it, while that is the group's own image (one
    // that nothing replaced); null when the group has no image or its image was replaced, whose
    // replacement only GetImage finds. The group keeps the image alive.
    const odm::Image* PeekImage() const;
    // Whether `image` is the very image object the group holds, replacements not followed; false
    // for null.
    bool HoldsImage(const odm::Image* image) const { return image != nullptr && m_image.get() == image; }
    // Both reference slices, each replaced by its linked image when it has one.
    std::array<ImagePtr, 2> GetReferenceImages() const;
    const SeriesPtr& GetSeries() const { return m_series; }
    // The section the group was made on; the group does not keep it alive.
    const ISection* GetSection() const { return m_section; }
    const zolib::Plane& GetPlane() const { return m_plane; }
    // The plane of a group that lies on no plane (one made on an image or a transversal view).
    static zolib::Plane NoPlane() { return zolib::Plane{1.0, 0.0, 0.0, 0.00001}; }
    // Whether the group lies on a plane of its own: its plane is not the no-plane marker.
    bool HasPlane() const
    {
        const zolib::Plane none = NoPlane();
        return !(m_plane.A() == none.A() && m_plane.B() == none.B() && m_plane.C() == none.C() &&
                 m_plane.D() == none.D());
    }
    int GetFrame() const { return m_frame; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    double GetPixelSpacingX() const { return m_pixelSpacingX; }
    double GetPixelSpacingY() const { return m_pixelSpacingY; }
    int GetGroupIndex() const { return m_groupIndex; }
    // The texts read from the stored item (or copied with the group).
    const std::string& GetSeriesUID() const { return m_seriesUID; }
    // index 0 or 1.
    const std::string& GetSopInstanceUID(int index) const { return m_sopInstanceUIDs[index & 1]; }
    const std::string& GetFrameNumberText(int index) const { return m_frameNumbers[index & 1]; }
    // "SLICE" or "MPR" as read; empty for a group made on screen.
    const std::wstring& GetKind() const { return m_kind; }

    // --- Labels.
    CMeasurementText* GetMainLabel() const { return m_mainLabel.get(); }
    int GetExtraLabelCount() const { return static_cast<int>(m_extraLabels.size()); }
    // None when the position names no box.
    CMeasurementText* GetExtraLabel(int position) const;
    // The first value box hanging from that point, or none.
    CMeasurementText* FindExtraLabel(int anchorIndex) const;
    // A main label is made (kind LABEL) when there is none.
    void SetMainLabelText(int anchorIndex, const std::wstring& text);
    // A value box (kind TEXT) is appended when none hangs from that point.
    void SetExtraLabelText(const std::wstring& text, int anchorIndex);
    void DeleteMainLabel();
    // The value boxes whose anchor differs from the skipped one, in order, then the main label.
    void DrawLabels(CDC* dc, CBaseView* view, CMeasurement& measurement, int flags, int skippedAnchorIndex);

    // --- Binding, geometry and slab.
    // The image becomes the group's; every label box (main label first) moves the places it
    // keeps for an image not yet loaded to it.
    void SetImage(ImagePtr image);
    // The group now lies on the image at the frame, whatever series the image belongs to: it takes
    // the image's series, size and pixel spacing, its stored series UID, SOP instance UID and
    // frame number texts name the image, and the measurement is bound to images. The label boxes
    // move their places as SetImage moves them when the image is not the group's already. The
    // points are kept as stored (see above). Nothing changes without an image.
    void TakeImage(const ImagePtr& image, int frame, CMeasurement& measurement);
    // The plane becomes the group's; the points are kept as stored.
    void TakePlane(const zolib::Plane& plane);
    // The group now lies on the section, no longer on an image: it takes the section's plane,
    // reference slices, size and spacing (and its series when it has none); the points are kept
    // as stored. False, with nothing changed, when the section shows another series.
    bool TakeSection(const ISection& section, CMeasurement& measurement);
    // The Referenced Frame Number that names the image at the group's frame: that frame for a
    // multi-frame object, the frame an enhanced object's per-frame image stands for, else 0.
    static std::int32_t ReferencedFrameNumber(const odm::Image& image, std::int32_t groupFrame);
    void SetSlab(int mode, double thickness);
    int GetSlabMode() const { return m_slabMode; }
    double GetSlabThickness() const { return m_slabThickness; }
    // Empty without a slab; else "5.0 mm " and the name of the slab mode.
    std::wstring GetSlabText() const;
    // Takes the size and pixel spacing of what the view shows when it shows the group's image
    // or plane.
    void UpdateGeometryFromView(CBaseView* view);

    // --- Values.
    MeasurementValueMap& GetValues() { return m_values; }
    const MeasurementValueMap& GetValues() const { return m_values; }

    // --- Stored form.
    // One item of the measurement's point-group sequence: binding 0 (image) writes the SLICE
    // form, 1 (section) the MPR form; anything else, a SLICE group without its UIDs or an
    // element that cannot be put gives E_FAIL; a label box writer's negative answer is passed on.
    [[nodiscard]] HRESULT WriteItem(DcmItem& item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter, int binding);
    // Reads an item into this (empty) group and binds it: kStatusInvalid when the item is
    // malformed (the measurement drops the group), else the binder's answer raised to at least 0.
    // The converter takes the item's own character set when it names one.
    [[nodiscard]] int ReadItem(DcmItem* item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter, CMeasurement& measurement);
    // Finds the image, reference images or series the stored texts name among the open studies:
    // kStatusBound, kStatusNotFound (the group keeps its texts), kStatusInvalid for another kind;
    // a group drawn on screen (no stored kind) is bound while it holds its image or series.
    [[nodiscard]] int BindReferences();

private:
    // Whether the series differs from the one the group already belongs to.
    bool BelongsToOtherSeries(const odm::Series* series) const;
    // Whether the image is the group's image or linked with it.
    bool IsGroupImage(const odm::Image* image) const;
    // What a group on a section takes of it; false when the section shows another series.
    bool BindToSection(const ISection& section, CMeasurement& measurement);
    // The section view's part of UpdateGeometryFromView.
    void UpdateGeometryFromSection(CBaseView& view, const ISection& section);
    // The image's size and pixel spacing.
    void TakeImageGeometry(odm::Image& image);
    // The section's size and pixel spacing, as far as the sections give them.
    void TakeSectionGeometry(const ISection& section);
    [[nodiscard]] HRESULT WriteLabelItems(DcmItem& item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter,
                                          const DcmTagKey& block);
    [[nodiscard]] HRESULT WriteValueItems(DcmItem& item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter,
                                          const DcmTagKey& block);
    [[nodiscard]] int ReadSliceElements(DcmItem& item, const DcmTagKey& block, CMeasurement& measurement);
    [[nodiscard]] int ReadSectionElements(DcmItem& item, const DcmTagKey& block, CMeasurement& measurement);
    // False when a label item is missing or invalid.
    [[nodiscard]] bool ReadLabelItems(DcmItem& item, const DcmTagKey& block,
                                      dcmcs::ConvertIRToUTF16x<wchar_t>& converter);
    // Items that cannot be understood are skipped.
    void ReadValueItems(DcmItem& item, const DcmTagKey& block, dcmcs::ConvertIRToUTF16x<wchar_t>& converter);
    // "MIP=", "MINIP=" or "AVG=" and the thickness; any other text is no slab.
    void ReadSlab(const std::wstring& text);
    [[nodiscard]] int BindSliceImage();
    [[nodiscard]] int BindSectionReferences();

    // What a measurement asks of each group for every slice a user scrolls past (the points, the
    // image, the series and the frame) comes first, so that one cache line answers it.
    std::vector<zolib::Point3> m_points;
    ImagePtr m_image;
    SeriesPtr m_series;
    std::int32_t m_frame = 0;
    std::string m_seriesUID;
    std::array<std::string, 2> m_sopInstanceUIDs;
    std::array<std::string, 2> m_frameNumbers;
    std::wstring m_kind;
    std::vector<std::unique_ptr<CMeasurementText>> m_extraLabels;
    std::array<ImagePtr, 2> m_referenceImages;
    const ISection* m_section = nullptr; // The measurement's own reference; the sections keep it.
    zolib::Plane m_plane = NoPlane();
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    double m_pixelSpacingX = 0.0;
    double m_pixelSpacingY = 0.0;
    std::int32_t m_groupIndex = 0;
    std::unique_ptr<CMeasurementText> m_mainLabel;
    MeasurementValueMap m_values;
    std::int32_t m_slabMode = kSlabNone;
    double m_slabThickness = 0.0;
};
