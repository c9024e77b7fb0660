#pragma once
// The base of every measurement and annotation a user draws on a view: its point groups (one per
// image, plane or series it has points on), its display settings, its own pixel calibration, its
// identity and lock, and the state of an edit under the mouse. A measurement is counted; the
// store holds it through utility::intrusive_ptr and every stored measurement shares the store's
// mutex through its container-lock field.
//
// The kinds derive from it and override the virtual operations below, which stay in this order:
// later kinds and the store rely on the order of the table, not only on the names.
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/StoredItemCopy.h"
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CBaseView;
class CBitmapView;
class CDC;
class ImagePlaneGeometry;
class CMeasurementPointGroup;
class CMeasurementSettings;
class CMeasurementText;
class ISection;
class DcmItem;
class Study_C;

namespace dcmcs {
template <class Char>
class ConvertUTF16xToIR;
template <class Char>
class ConvertIRToUTF16x;
}

namespace odm {
class Image;
class SeriesBase_C;
class SuvConverter;
}

namespace ImageData {
class FrameData;
class Graph;
}

namespace Measurement {
class MeasurementContainerMutex;
}

// Link states of a measurement: whether its point groups found what they refer to.
enum MeasurementLinkState : std::int32_t {
    kMeasurementNoGroups = 0,
    kMeasurementLinked = 2,
    kMeasurementNotLinked = 3,   // a group refers to a series that is not loaded
    kMeasurementUnrecognised = 4 // a group's kind is not known
};

// What the point groups of a measurement refer to, passed to every group when it is stored.
enum MeasurementStorageMode : std::int32_t {
    kStoredOnImages = 0,
    kStoredOnPlanes = 1,
    kStoredOnSeries = 2,
    kStorageUndecided = 3
};

// How a measurement treats a view: its points are taken and shown per kind.
enum class MeasurementViewKind : std::int32_t {
    Transversal, // a transversal view of a curved reformation (the view's or the measurement's id)
    Image,       // an image view: points on the displayed image and frame
    Section,     // a section view: points on the section's plane
    OtherBitmap, // another bitmap view: points in its own image coordinates
    Other        // no bitmap view, or none at all
};

class CMeasurement : public counted_base<CMeasurement>, public events::emitter {
public:
    // A point the drag started from, by its global index.
    struct SnapshotPoint {
        std::int32_t index = 0;
        zolib::Point3 point;
    };
    using Segment = std::pair<zolib::Point2, zolib::Point2>;
    // Image and series of group 0 together.
    struct GroupImageRef {
        utility::intrusive_ptr<odm::Image> image;
        utility::intrusive_ptr<odm::SeriesBase_C> series;
    };

    // --- The type table: stored names ("ANGLE" ...; "UNKNOWN" outside 0-18), settings names
    // ("Angle" ...; "None" outside) and display names (the type's string resource; empty
    // outside, and for 14; the literal "INTERVAL" for 15).
    std::string GetStoredTypeName() const;
    static std::string GetStoredTypeName(std::int32_t type);
    static std::string GetSettingsTypeName(std::int32_t type);
    static std::wstring GetTypeDisplayName(std::int32_t type);
    std::wstring GetDisplayName() const;
    // The string resource of a type's display name; 0 when it has none.
    static UINT GetTypeDisplayNameResource(std::int32_t type);

    // Raised after a measurement computed its pixel statistics for a view again; each
    // subscriber runs on its own thread while the raising thread waits.
    struct event_MeasurementPixelValuesChanged;
    events::event<event_MeasurementPixelValuesChanged, utility::intrusive_ptr<CMeasurement>, CBaseView*>
        MeasurementPixelValuesChanged;

    // A new measurement of the type for the owner of the data it is drawn on: a new UID, no
    // groups, storage undecided, settings of the type.
    CMeasurement(utility::intrusive_ptr<Study_C> owner, std::int32_t type);
    // A copy for an edit or a kind's Clone: the container lock, the stored item and the last drag
    // view stay empty.
    CMeasurement(const CMeasurement& other);
    CMeasurement& operator=(const CMeasurement&) = delete;

    // --- Virtual operations, in slot order -------------------------------------------------------
    ~CMeasurement() override;
    // Brings the measurement up to date for a view before the manager draws it there.
    virtual bool PrepareForView(CBaseView* view, std::int32_t flags);
    // The measurement as one new item of the private group, which the caller then owns: 0, or
    // E_FAIL with `item` left empty. A measurement read from an item gives a copy of that item.
    virtual HRESULT SaveToItem(std::unique_ptr<DcmItem>& item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter);
    // Reads the measurement from its item: status 0 read, 2 read with every group linked, 3 a
    // group's series is not loaded yet, 4 failed (the caller discards the measurement).
    virtual void LoadFromItem(std::int32_t& status, DcmItem& item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter);
    // Lets every group find its series and image again when not linked; the link state.
    virtual std::int32_t Relink();
    virtual bool IsLocked() const;
    virtual void Lock();
    virtual void Unlock();
    virtual std::int32_t BeginCreation(CBaseView* view);
    virtual void Clone(utility::intrusive_ptr<CMeasurement>& copy) const = 0;
    // Adds a point to the last group by the kind of view (the plane is the no-plane marker when
    // the caller has none); the group's result, -1 when refused.
    virtual std::int32_t AddPoint(const zolib::Point3& point, CBaseView* view, std::int32_t flags,
                                  const utility::intrusive_ptr<odm::Image>& image, const zolib::Plane& plane);
    // The screen operations take the creation flags the manager keeps between presses: they hold
    // measurements::kHitCreating while the measurement still takes points, and a kind clears or
    // sets it as its creation goes on.
    virtual std::int32_t AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags);
    virtual std::int32_t AddGroup(std::unique_ptr<CMeasurementPointGroup> group);
    virtual std::int32_t AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags);
    virtual std::int32_t CreateGroup(const zolib::Point3& point, CBaseView* view, std::int32_t flags);
    virtual std::int32_t AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags);
    virtual std::int32_t MovePoint(std::int32_t point, std::int32_t group, POINT screen, CBaseView* view);
    virtual bool GetPointByIndex(std::int32_t globalIndex, CBaseView* view, zolib::Point3& point, std::int32_t flags);
    virtual bool GetScreenPointByIndex(std::int32_t globalIndex, CBaseView* view, POINT& point, std::int32_t flags);
    // The stored 2D point of a group (-1: the last group) while the measurement is shown.
    virtual bool GetImagePoint(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point2& out);
    // The point in the view's image coordinates.
    virtual bool GetPoint(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                          std::int32_t flags);
    // The point in the view's client coordinates.
    virtual bool GetScreenPoint(std::int32_t point, std::int32_t group, CBaseView* view, POINT& out,
                                std::int32_t flags);
    // GetPoint with its last option cleared; the label boxes hang from it.
    virtual bool GetPointDefault(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                                 std::int32_t flags);
    // Whether a point group refers to the series.
    virtual bool IsOnSeries(const odm::SeriesBase_C* series);
    // Whether the image of a point group reports the object as its source.
    virtual bool ReferencesDataObject(const void* object);
    // Visible-point masks: bit k for point k; below 1 means not shown.
    virtual std::int32_t GetVisiblePointsOnTransversal(std::int32_t transversalId);
    virtual std::int32_t GetVisiblePointsOnSection(const ISection* section, double slab, std::int32_t flags);
    // frame -1: any frame.
    virtual std::int32_t GetVisiblePointsOnImage(const odm::Image* image, std::int32_t frame, std::int32_t flags);
    virtual std::int32_t GetVisiblePoints(CBaseView* view, std::int32_t flags);
    virtual HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags);
    virtual void DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags);
    virtual void DrawEditMarks(CDC& dc, CBaseView* view, std::int32_t flags);
    virtual void OnViewUpdated(CBaseView* view, std::int32_t flags) = 0;
    // A linked view changed what it shows (the density profile closes its graph windows of that
    // view, or all of them without a view).
    virtual void OnLinkedViewUpdate(CBaseView* view, std::intptr_t argument);
    virtual bool HitTest(POINT point, CBaseView* view, bool& changed, std::int32_t& hitFlags);
    virtual bool Drag(POINT point, CBaseView* view, std::int32_t& hitFlags);
    virtual bool HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags);
    virtual void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags);
    virtual void OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code);
    virtual void OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t flags,
                                std::int32_t& code);
    virtual void OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags);
    virtual void ReplaceImage(const odm::Image* oldImage, const utility::intrusive_ptr<odm::Image>& newImage);
    virtual void OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code);
    virtual void OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags, std::int32_t& code);
    // The default top-left of a value box (size: its rectangle at 0, 0) as an offset from its
    // anchor point in the view's image coordinates; false: no default.
    virtual bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                                      zolib::Point2& offset, std::int32_t flags) = 0;
    // The same for the user's label box.
    virtual bool PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset) = 0;
    // The label's anchor in the view's image coordinates.
    virtual bool GetLabelAnchor(CBaseView* view, zolib::Point3& point, std::int32_t flags);
    virtual double GetCalibrationLength(CBaseView* view, std::int32_t flags);
    virtual void OnCalibrationChanged(double length, CBaseView* view, std::int32_t flags);
    // The label box under a client point and its group; (null, -1) when none.
    virtual std::pair<CMeasurementText*, std::int32_t> HitTestLabel(POINT point, CBaseView* view, std::int32_t flags);
    virtual std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) = 0;
    // The kinds set the hit flags for the index first (0 nothing, 1 a segment, 2 a point); the
    // base stores the hot point and snapshots with those flags.
    virtual void SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value);
    // Which point of which group carries the label.
    virtual bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) = 0;
    // The value map of the value box on the view, or of a group; null when there is none.
    virtual MeasurementValueMap* GetCellValues(CBaseView* view);
    virtual MeasurementValueMap* GetValues(CBaseView* view, std::int32_t group);
    virtual CMeasurementText* GetValueLabel(CBaseView* view, bool create);
    virtual bool HasValueLabel(CBaseView* view);
    // Whether the view's value label (as GetValueLabel gave it) shows the measurement's current
    // values; the label's record is reached through the view's cell.
    virtual bool IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label);
    virtual bool UpdateValueLabel(CBaseView* view, std::int32_t flags);
    virtual bool ReservedSlot();
    virtual bool UpdateValues(CBaseView* view, bool force, std::int32_t flags);
    virtual void SetOwnCalibration(double spacingX, double spacingY, CBaseView* view, std::int32_t flags);
    virtual HCURSOR GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags);
    virtual HCURSOR GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags);
    virtual void DragLabel(POINT point, CBaseView* view);
    virtual bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags);
    // A measurement that knows where a box in client coordinates meets it gives the pair at once:
    // the box's attachment point and its own, both client points.
    virtual bool IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                               zolib::Point2& measurementPoint, std::int32_t flags);
    virtual bool EnclosesRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                              zolib::Point2& measurementPoint, std::int32_t flags);
    // The measured line's segments in client coordinates.
    virtual bool CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                 std::vector<Segment>& segments, std::int32_t flags);
    virtual bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                   std::vector<zolib::Point2>& points, std::int32_t flags);
    // The client point at a parameter of the measurement's own parametric form, and the inverse.
    virtual zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                        std::int32_t anchor, std::int32_t flags);
    virtual zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                        std::int32_t anchor, std::int32_t flags);
    // Whether the kind shows values, so that its boxes may keep a screen-size font.
    virtual bool AllowsFixedFont();
    virtual bool IsShownOnView(CBaseView* view);
    virtual bool IsShownOnImageView(CBaseView* view, const odm::Image* image);
    virtual bool IsShownOnSectionView(CBaseView* view);
    virtual void SnapshotPoints(std::int32_t hitFlags);
    virtual void RestorePoints();
    // The index of the point group the view shows: group 0 on an image or bound transversal view
    // that shows the measurement, the first plane group on the section on a section view; -1
    // where the measurement is not shown, and for a measurement without groups.
    virtual std::int32_t GetViewGroupIndex(CBaseView* view, std::int32_t flags);

    // --- Fields as the store, the groups and the boxes read them ---------------------------------
    std::int32_t GetType() const { return m_type; }
    const std::wstring& GetUID() const { return m_uid; }
    // A number no other measurement of this process has, copies included: what the records kept
    // under a measurement's address tell their maker by.
    std::uint64_t GetSerial() const { return m_serial; }
    std::int32_t GetLinkState() const { return m_linkState; }
    void SetLinkState(std::int32_t state) { m_linkState = state; }
    std::int32_t GetStorageMode() const { return m_storageMode; }
    void SetStorageMode(std::int32_t mode) { m_storageMode = mode; }
    const utility::intrusive_ptr<Study_C>& GetOwner() const { return m_owner; }
    std::int32_t GetTransversalId() const { return m_transversalId; }
    CMeasurementSettings& GetSettings() { return *m_settings; }
    const CMeasurementSettings& GetSettings() const { return *m_settings; }
    const utility::intrusive_ptr<Measurement::MeasurementContainerMutex>& GetContainerMutex() const
    {
        return m_containerLock;
    }
    void SetContainerMutex(utility::intrusive_ptr<Measurement::MeasurementContainerMutex> mutex);
    bool HasOwnCalibration() const { return m_hasOwnCalibration; }
    // False without an own calibration.
    bool GetOwnCalibration(double& spacingX, double& spacingY) const;
    bool IsLoaded() const { return m_loaded; }
    bool IsRecomputePending() const { return m_recomputePending; }
    bool IsLabelOutdated() const { return m_labelOutdated; }
    bool AreSectionValuesOutdated() const { return m_sectionValuesOutdated; }
    CMeasurementText* GetHotLabel() const { return m_hotLabel; }
    std::int32_t GetHotLabelGroup() const { return m_hotLabelGroup; }
    std::int32_t GetHotPoint() const { return m_hotPoint; }
    const std::vector<SnapshotPoint>& GetSnapshot() const { return m_snapshot; }
    const zolib::Point3& GetDragAnchor() const { return m_dragAnchor; }
    // The image point a drag or a creation step measures its moves from.
    void SetDragAnchor(const zolib::Point3& anchor) { m_dragAnchor = anchor; }
    // A creation step's new point follows the mouse from `point` on: point `index` becomes the
    // hot point, the drag is measured from `point`, and `flags` says creation goes on.
    void FollowMouseWithPoint(std::int32_t index, CBaseView* view, POINT point, std::int32_t& flags);
    CBaseView* GetLastDragView() const { return m_lastDragView.load(); }
    bool HasNoPixelSource() const { return m_noPixelSource; }
    // The item the measurement was read from, as it was; null unless it was read from one.
    const DcmItem* GetStoredItem() const { return m_storedItem.GetItem(); }
    std::vector<zolib::Point3>& GetAuxiliaryPoints1() { return m_auxiliaryPoints1; }
    std::vector<zolib::Point3>& GetAuxiliaryPoints2() { return m_auxiliaryPoints2; }

    // --- Kinds of view: what every per-view operation asks first. A view with a transversal
    // id, or any view while the measurement has one, is a transversal view.
    MeasurementViewKind ClassifyView(CBaseView* view) const;
    // The view is a bitmap view, the measurement has a transversal id and the view's id is it.
    bool IsBoundToView(CBaseView* view) const;

    // --- Point groups ---------------------------------------------------------------------------
    std::int32_t GetGroupCount() const { return static_cast<std::int32_t>(m_groups.size()); }
    // Null out of range.
    CMeasurementPointGroup* GetGroup(std::int32_t index) const;
    const std::vector<std::unique_ptr<CMeasurementPointGroup>>& GetGroups() const { return m_groups; }
    // The plane of a group; (1, 0, 0, 1e-10) out of range.
    zolib::Plane GetGroupPlane(std::int32_t index) const;
    utility::intrusive_ptr<odm::SeriesBase_C> GetGroupSeries(std::int32_t index) const;
    utility::intrusive_ptr<odm::Image> GetGroupImage(std::int32_t index) const;
    // 0 out of range.
    std::int32_t GetGroupFrame(std::int32_t index) const;
    // Empty without groups.
    GroupImageRef GetFirstGroupImageRef() const;
    // The series UID text of every group, in group order.
    std::vector<std::string> GetGroupSeriesUIDs() const;
    // Both reference images of a group (the second one only plane groups have); null out of
    // range.
    void GetGroupImages(std::int32_t index, utility::intrusive_ptr<odm::Image>& first,
                        utility::intrusive_ptr<odm::Image>& second) const;
    // Whether every group refers to an image.
    bool AllGroupsHaveImage() const;
    // The points of every group together.
    std::int32_t GetPointCount() const;
    // Points by global index (group 0's first); (0, 0) out of range, where setting does nothing.
    zolib::Point2 GetPointAt(std::int32_t globalIndex) const;
    void SetPointAt(std::int32_t globalIndex, const zolib::Point2& point);
    // The own calibration when set; else the group's spacing when both are above 0; else 1 and
    // 1 and false.
    bool GetPixelSpacing(std::int32_t group, double& spacingX, double& spacingY) const;
    // From the group when it knows its size, else from the bitmap view.
    bool GetImageSize(CBaseView* view, std::int32_t group, std::int32_t& columns, std::int32_t& rows,
                      double& spacingX, double& spacingY) const;

    // The value switches of the settings (0 size to 5 standard deviation).
    bool IsValueShown(std::int32_t index) const;
    // Both mark the label for a new text.
    void SetValueShown(std::int32_t index, bool shown);
    void SetValueSwitches(const std::array<bool, 6>& switches);
    // Changes the settings' colour when it differs.
    void SetColor(COLORREF colour);
    void SetLabelFont(const LOGFONTW& font);
    // The text of the label of the label point's group; empty without one.
    std::wstring GetLabelText();
    void SetLabelText(const std::wstring& text);
    // The label under the mouse: the old one loses its highlight, the new one is highlighted;
    // the hit flags become 4 when a label is given.
    void SetHotLabel(CMeasurementText* label, std::int32_t group, std::int32_t& hitFlags);
    // Marks the label for a new text (and, on a section view showing a value box, the values for
    // a new computation at the next draw) and computes the values for the view now.
    bool RecomputeValues(CBaseView* view, std::int32_t flags);

    // --- Units of what the labels show -----------------------------------------------------------
    // The unit to show lengths and areas in on the view: `unit` when a pixel size is known there
    // (own calibration, the image's pixel spacing, the section or the view's plane), else "px".
    std::wstring GetLengthUnit(CBaseView* view, const std::wstring& unit) const;
    // The view's PET value converter; without a view, that of group 0's series (of the second
    // reference image's series when the group has no image); null without groups or images.
    const odm::SuvConverter* GetValueConverter(CBaseView* view) const;

    // --- What the kinds draw and measure with ---------------------------------------------------
    // Two shadowed lines through the centre, each 2 * halfSize + 1 pixels long; the shadow pass
    // first when asked.
    static void DrawCrossMark(CDC& dc, POINT centre, std::int32_t halfSize, COLORREF colour, std::int32_t width,
                              bool shadow);
    // The client point in the bitmap view's image coordinates: through its plane geometry when
    // it has one, else (x, y, -1); (0, 0, 0) on other views.
    static zolib::Point3 ScreenToImagePoint(CBaseView* view, POINT point);
    // A point of the bitmap view's image (0 to 1 across it) as a group keeps it: the patient point
    // through the view's plane geometry when it has one, else (x, y, -1), also without a view.
    static zolib::Point3 ImageToKeptPoint(CBitmapView* view, const zolib::Point2& image);
    // The view's plane geometry, or null.
    static const ImagePlaneGeometry* GetViewPlaneGeometry(CBitmapView* view);
    // The view's image-data graph: an image view's only while its image is loaded and shown.
    static ImageData::Graph* GetViewGraph(CBitmapView* view);
    // The pixels of the view graph's source frame, or with `useLabelGroup` of the label group's
    // image; false (and the no-pixel-source flag) when the view has no graph.
    bool GetPixelDataForView(CBaseView* view, bool useLabelGroup, std::int32_t frame, ImageData::FrameData& out);
    // The patient points of the section image's corners (0,0), (0,1), (1,0), (1,1).
    static std::array<zolib::Point3, 4> GetSectionCorners(const ImagePlaneGeometry& section);
    // Each corner within 0.05 mm of the plane.
    static bool AreCornersOnPlane(const std::array<zolib::Point3, 4>& corners, const zolib::Plane& plane);
    // The plane is parallel to the section's and its offset lies in [o - slab/2, o + slab/2).
    static bool IsPlaneInSlab(const zolib::Plane& plane, const zolib::Plane& section, double slab);
    // The mouse cursor lies over the view, its host view or its child pane view.
    static bool IsCursorOverView(CBaseView* view);

protected:
    // What the line and point kinds do when a view was updated: on a visible view that shows the
    // measurement, when it is bound to the view or a recompute is pending, the values and the
    // value label are computed again and the pending recompute is cleared.
    void RefreshForUpdatedView(CBaseView* view, std::int32_t flags);
    // The user's label box placed beside the label point (the line and point kinds' PlaceLabel):
    // the default place of the box, moved off the label point's own box along the image's
    // vertical axis when both would overlap.
    bool PlaceLabelBesideLabelPoint(const RECT& size, CBaseView* view, zolib::Point2& offset);
    void ClearRecomputePending() { m_recomputePending = false; }
    // A view whose data are still loading is no failed pixel source: its frame comes when loaded.
    void ClearNoPixelSource() { m_noPixelSource = false; }
    // The snapshot the kinds narrow while a point is moved.
    std::vector<SnapshotPoint>& GetEditableSnapshot() { return m_snapshot; }

    void SetLoaded(bool loaded) { m_loaded = loaded; }
    void SetTransversalId(std::int32_t id) { m_transversalId = id; }
    void MarkLabelOutdated() { m_labelOutdated = true; }

private:
    utility::intrusive_ptr<Measurement::MeasurementContainerMutex> m_containerLock;
    utility::intrusive_ptr<Study_C> m_owner;
    std::int32_t m_type = 0;
    bool m_locked = false;
    std::wstring m_uid;
    std::int32_t m_linkState = kMeasurementNoGroups;
    bool m_labelOutdated = false;
    bool m_sectionValuesOutdated = false;
    std::int32_t m_transversalId = 0;
    bool m_recomputePending = false;
    bool m_hasOwnCalibration = false;
    double m_ownSpacingX = 0.0;
    double m_ownSpacingY = 0.0;
    StoredItemCopy m_storedItem;
    std::unique_ptr<CMeasurementSettings> m_settings;
    std::int32_t m_storageMode = kStorageUndecided;
    CMeasurementText* m_hotLabel = nullptr;
    std::int32_t m_hotLabelGroup = -1;
    std::vector<std::unique_ptr<CMeasurementPointGroup>> m_groups;
    std::vector<zolib::Point3> m_auxiliaryPoints1;
    std::vector<zolib::Point3> m_auxiliaryPoints2;
    std::vector<SnapshotPoint> m_snapshot;
    zolib::Point3 m_dragAnchor;
    std::int32_t m_hotPoint = -1;
    bool m_loaded = false;
    std::atomic<CBaseView*> m_lastDragView{nullptr};
    bool m_noPixelSource = false;
    std::uint64_t m_serial = 0;
};
