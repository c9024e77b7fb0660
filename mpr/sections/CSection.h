#pragma once
// One plane through the volume of an image list, with the image computed in that plane (a plain
// reslice or a slab), the plane geometry that maps the image to patient space, the volume's depth
// range along the normal and optionally a validity mask. Every image is computed into an item of
// the application's section cache, so sections that show the same plane of the same images at the
// same size and sampling share one buffer.
//
// No lock of its own: its owner creates, changes and computes it on one thread at a time. The
// only shared state it touches is the section cache and the counted object-model objects.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "imagedata/CacheItem.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/base/Types.h"
#include "workspace/segments/ISection.h"

#include <cstdint>
#include <memory>

class IFrameView;

namespace odm {
class CorrelationBase_C;
class Image;
class ImageList_C;
class Series;
class Volume_C;
class VoxelVolume;
}

namespace mpr {

// The standard orientations of a section; 0 is free.
inline constexpr std::int32_t kOrientationFree = 0;
inline constexpr std::int32_t kOrientationAxial = 1;
inline constexpr std::int32_t kOrientationSagittal = 2;
inline constexpr std::int32_t kOrientationCoronal = 3;
inline constexpr std::int32_t kOrientationArbitrary = 4;

// Section kinds, which choose the frame colour: the three planes of an MPR layout and a CPR
// transversal section; any other value is a plain section.
inline constexpr std::int32_t kSectionKindA = 1;
inline constexpr std::int32_t kSectionKindC = 2;
inline constexpr std::int32_t kSectionKindB = 3;
inline constexpr std::int32_t kSectionKindCprTransversal = 4;

// One of the three planes of an MPR layout.
constexpr bool IsStandardSectionKind(std::int32_t kind)
{
    return kind >= kSectionKindA && kind <= kSectionKindB;
}

class CSection : public ISection {
public:
    // The axial plane through the origin, no images, nothing computed, dirty.
    CSection();
    // Copies the plane, orientation, kind, flags and axes and binds the same images without
    // building a voxel volume; the copy holds no cache items, its mask switch is off, it
    // publishes, it is dirty and its plane geometry is not valid.
    CSection(const CSection& other);
    CSection& operator=(const CSection&) = delete;
    ~CSection() override;

    // --- Images.
    // The volume's image list, or null.
    utility::intrusive_ptr<odm::ImageList_C> GetImageList() const;
    // Binds the images: the voxel volume is discarded; a null or empty list, or one whose first
    // image is null, leaves the section without a volume. With `buildVoxelVolume` the voxel volume
    // is built at once when the images span a box of a known sample size.
    void SetImageList(utility::intrusive_ptr<odm::ImageList_C> images, bool buildVoxelVolume);
    // The series of the first image of the volume's list, or null.
    utility::intrusive_ptr<odm::Series> GetSourceSeries() const;
    // The voxel volume, built on first use (which marks the section dirty); null while the images
    // span no box.
    odm::VoxelVolume* GetVolume();
    // Slices of the voxel volume (0 without one) and the slice at an index (null outside).
    int GetSliceCount() const;
    utility::intrusive_ptr<odm::Image> GetSlice(int index) const;

    // --- Plane.
    zolib::Plane GetPlane() const override { return m_plane; }
    // Stores the plane, marks the section dirty and recomputes the depth range (not for a frozen
    // section, a 3D section, a volume without a box, or a plane that is not finite or whose
    // normal is shorter than 1e-6: the range then stays not valid).
    void SetPlane(const zolib::Plane& plane);
    bool IsDepthRangeValid() const { return m_depthRangeValid; }
    double GetDepthMinimum() const { return m_depthMinimum; }
    double GetDepthMaximum() const { return m_depthMaximum; }
    double GetDepthCurrent() const { return m_depthCurrent; }

    // --- Computation.
    // With the mask switch on, the rectangle form also computes the validity mask.
    void SetSecondaryOutput(int on) { m_maskSwitch = on != 0; }
    // Computes the image when the section is dirty (a frozen or clean section answers true at
    // once). Slab mode 0 none, 1 maximum, 2 minimum, 3 average; a thickness below 0.2 mm (NaN and
    // negative ones too) computes the plain plane. The hints are unit vectors, given both or
    // neither; they are the bounding points a pinned segment passes for a linked pair. True when
    // the image item holds a valid image for the current state: also the zero image, kept out of
    // the cache, of images still loading. False, with no item, without images, a box, a voxel
    // volume or a sample size of 8 or 16 bits; false with a zero-filled private item for a
    // degenerate plane or geometry (the section stays dirty).
    bool Calculate(std::int32_t mode, double thickness, const zolib::Point3* upHint,
                   const zolib::Point3* rightHint) override;

    // --- Over another view's rectangle (fusion). The caller sets a plane that holds the corners:
    // A is the image's bottom-left point, B its top-right and M its bottom-right, in patient space.
    // Spacings of 0 report none. A single plane builds the voxel volume when the section has none
    // yet; a slab samples the one the section holds. Image and mask sampled from images that have
    // all loaded are published; the zero items of a plane beside the box or of corners the
    // geometry refuses, and the samples of images still loading, stay the section's own.
    bool CalculateInRectangle(std::int32_t width, std::int32_t height, const zolib::Point3& a, const zolib::Point3& b,
                              const zolib::Point3& m, double rowSpacing, double columnSpacing, std::int32_t mode,
                              double thickness);
    // These images resliced in the plane, rectangle and pixel grid of what a section view or an
    // image view shows, mapped through the registration. True when computed over that rectangle.
    bool ResampleLikeSectionView(const CSection* reference,
                                 const utility::intrusive_ptr<odm::CorrelationBase_C>& transform,
                                 utility::intrusive_ptr<odm::ImageList_C> images, std::int32_t mode, double thickness);
    bool ResampleLikeImageView(const utility::intrusive_ptr<odm::Image>& reference,
                               const utility::intrusive_ptr<odm::CorrelationBase_C>& transform,
                               utility::intrusive_ptr<odm::ImageList_C> images, std::int32_t mode, double thickness);
    // The 3D view's square section over the whole box (a private item, never published); with
    // `powerOfTwo` the side is a power of two of at least 64.
    bool CalculateSquare(bool powerOfTwo);

    // The image item's samples and row stride in bytes; null and 0 without one.
    const std::uint8_t* GetCachedPixels() const;
    std::int32_t GetCachedStride() const;
    // The same for the mask item (1 inside the volume, 0 outside).
    const std::uint8_t* GetMaskPixels() const;
    std::int32_t GetMaskStride() const;
    const utility::intrusive_ptr<Section::CacheItem>& GetImageItem() const { return m_imageItem; }

    // --- Values. Rescale of the voxel volume's first slice; 1 and 0 without a voxel volume.
    double GetRescaleSlope() const;
    double GetRescaleIntercept() const;
    double RealToStored(double value) const;
    double StoredToReal(double value) const;
    double ScaleToReal(double width) const;
    double ScaleToStored(double width) const;
    double ApplyRescale(double value, bool slope, bool intercept) const;
    // Of the first slice; 0xFFFF and 0 without a volume with a box or with an empty list.
    std::int32_t GetMinStoredValue() const;
    std::int32_t GetMaxStoredValue() const;
    // The image a 2D view would report for this section: the voxel volume's middle slice, or null.
    utility::intrusive_ptr<odm::Image> GetReferenceRecord() const;

    // --- Frame style.
    void GetFrameStyle(COLORREF& colour, std::int32_t& width) const override;

    // --- The views that show the section, in the panes of the calling thread's frame.
    // Every section view of this section and every 3D view that shows it takes the value as its
    // highlight state; the panes where one of them changed are invalidated without erasing.
    void SetViewsHighlight(std::int32_t value);
    // Tells the other views (all but `source`, which may be null) that the section moved: a fusion
    // section view of this section takes the plane with the up and right vectors (repainted only
    // with `redraw`); a section view of this section runs its section-changed handling; a 3D view
    // that shows it marks that section dirty and refreshes its geometry. Those, and every image
    // view (its section lines move), are repainted at once.
    void RefreshViews(IFrameView* source, bool redraw);

    // --- State.
    bool IsDirty() const { return m_dirty != 0; }
    void MarkDirty() { m_dirty = 1; }
    bool IsFrozen() const { return m_frozen; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    bool GetPublish() const { return m_publish; }
    void SetPublish(bool publish) { m_publish = publish; }
    bool IsLowResolution() const { return m_lowResolution; }
    void SetLowResolution(bool low) { m_lowResolution = low; }
    std::uint32_t GetOwnerValue() const { return m_ownerValue; }
    void SetOwnerValue(std::uint32_t value) { m_ownerValue = value; }
    bool GetFollowPoint() const { return m_followPoint; }
    void SetFollowPoint(bool follow) { m_followPoint = follow; }
    // A 3D section never computes its depth range.
    bool Is3DSection() const { return m_is3D; }
    void Set3DSection(bool is3D) { m_is3D = is3D; }
    std::int32_t GetStandardOrientation() const { return m_standardOrientation; }
    void SetStandardOrientation(std::int32_t orientation) { m_standardOrientation = orientation; }
    std::int32_t GetSectionKind() const { return m_sectionKind; }
    void SetSectionKind(std::int32_t kind) { m_sectionKind = kind; }

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::int32_t GetBytesPerSample() const { return m_bytesPerSample; }
    double GetSamplingSpacing() const { return m_samplingSpacing; }
    double GetRowPixelSpacing() const { return m_rowPixelSpacing; }
    double GetColumnPixelSpacing() const { return m_columnPixelSpacing; }
    // The image's rows run along the right vector and its columns along minus up.
    const zolib::Point3& GetUp() const { return m_up; }
    const zolib::Point3& GetRight() const { return m_right; }
    const ImagePlaneGeometry& GetPlaneGeometry() const { return m_geometry; }
    odm::Volume_C* GetVolumeObject() const { return m_volume.get(); }

private:
    // The in-plane axes, the plane rebuilt through them and the image size covering the box.
    struct AxesAndSize {
        zolib::Point3 up;
        zolib::Point3 right;
        zolib::Plane plane;
        std::int32_t width = 1;
        std::int32_t height = 1;
    };
    AxesAndSize ComputeAxesAndSize(const zolib::Point3& firstCorner, const zolib::Point3& secondCorner, double spacing,
                                   const zolib::Point3* upHint, const zolib::Point3* rightHint) const;
    double ComputeSamplingSpacing() const;
    // Finite, with a normal of at least 1e-6.
    static bool IsUsablePlane(const zolib::Plane& plane);
    // 1 or 2 by the normalized record of the first image; 0 for anything else or without one.
    std::int32_t ReadBytesPerSample() const;
    void BuildVoxelVolume();
    void ReleaseItems();
    void StoreInt(std::int32_t& field, std::int32_t value);
    void MeasurePixelSpacings();
    // The last step of a computation that holds its item: clean, spacings measured.
    bool Finish();
    // The shared steps of the two resample forms: the reference plane and rectangle, given by
    // the reference's valid geometry and size, mapped through the transform (none maps nothing)
    // into these images, after a check of the bounds of the reference series' volume.
    bool ResampleOverGeometry(const ImagePlaneGeometry& reference, const utility::intrusive_ptr<odm::Series>& series,
                              const utility::intrusive_ptr<odm::CorrelationBase_C>& transform, std::int32_t width,
                              std::int32_t height, double rowSpacing, double columnSpacing, std::int32_t mode,
                              double thickness);
    // A reference without plane geometry: the plane z = -500 of these images, computed, and the
    // message of that text.
    void ShowFallbackPlane(std::uint32_t messageId);
    // Zero image and mask of the size, under a key of zero steps and centre, never published.
    void ShowEmptyImage(std::int32_t width, std::int32_t height);
    // Zeroes the items (either may be null), makes them the section's and marks the section
    // clean or dirty.
    void ShowZeroItems(utility::intrusive_ptr<Section::CacheItem> image,
                       utility::intrusive_ptr<Section::CacheItem> mask, bool clean);

    bool m_maskSwitch = false;
    bool m_frozen = false;
    bool m_depthRangeValid = false;
    double m_depthMinimum = 0.0;
    double m_depthMaximum = 0.0;
    double m_depthCurrent = 0.0;
    bool m_lowResolution = false;
    utility::intrusive_ptr<odm::Volume_C> m_volume;
    zolib::Plane m_plane{0.0, 0.0, 1.0, 0.0};
    bool m_publish = true;
    utility::intrusive_ptr<Section::CacheItem> m_imageItem;
    utility::intrusive_ptr<Section::CacheItem> m_maskItem;
    std::int32_t m_width = -1;
    std::int32_t m_height = -1;
    std::int32_t m_bytesPerSample = -1;
    std::int32_t m_maxStoredValue = 0;
    std::int32_t m_minStoredValue = 0;
    std::uint8_t m_dirty = 1;
    double m_rowPixelSpacing = 0.0;
    double m_columnPixelSpacing = 0.0;
    double m_samplingSpacing = 0.0;
    std::uint32_t m_ownerValue = 0;
    bool m_followPoint = false;
    bool m_is3D = false;
    std::int32_t m_standardOrientation = kOrientationFree;
    std::int32_t m_sectionKind = 0;
    zolib::Point3 m_up;
    zolib::Point3 m_right;
    ImagePlaneGeometry m_geometry;
    // Built over m_volume's lists, which it borrows: declared after m_volume so it goes first.
    std::unique_ptr<odm::VoxelVolume> m_voxelVolume;
};

}
