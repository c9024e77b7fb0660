#pragma once
// The small text box a measurement shows next to its geometry: a value box or the user's label.
// A box hangs from one point of its point group and remembers where the user put it separately
// for every image, for one section plane and for one numbered bitmap view. Boxes are used on
// the interface thread of the view being drawn or edited and have no lock of their own.
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "measurements/objects/LabelImageKey.h"
#include "measurements/objects/LabelPosition.h"
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class CBaseView;
class CDC;
class CMeasurement;
class DcmItem;

namespace Json {
class Value;
}

namespace dcmcs {
template <typename Char>
class ConvertUTF16xToIR;
template <typename Char>
class ConvertIRToUTF16x;
}

namespace odm {
class Image;
}

// The bits of the measurement's hit-state word that the box reads.
namespace LabelDrawFlags {
// The pointer is on the label box: the frame is always drawn.
inline constexpr int kPointerOnLabel = 0x4;
// The measurement under creation needs more input: the default place is computed again.
inline constexpr int kNeedsInput = 0x1000;
inline constexpr int kDrawingSelected = 0x2000;
inline constexpr int kDrawingWorkingCopy = 0x4000;
// The measurement is region A or B of the value ratio.
inline constexpr int kValueRatioRegionA = 0x10000;
inline constexpr int kValueRatioRegionB = 0x20000;
}

class CMeasurementText {
public:
    // The kind field; any other stored value is kept and reads "UNKNOWN".
    static constexpr std::int32_t TEXT = 0;  // a value box
    static constexpr std::int32_t LABEL = 1; // the user's label
    // The status field.
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t EDIT = 1; // the cursor is over the box, or it is being dragged

    // What GetRect answers: the size alone at (0, 0), or the box where it is drawn.
    enum class RectPlacement { SizeOnly, Placed };

    // An empty value box hanging from point 0, for the stored-item reader to fill.
    CMeasurementText();
    CMeasurementText(std::uint32_t anchorIndex, std::wstring text, std::int32_t kind);
    CMeasurementText(const CMeasurementText&) = default;
    CMeasurementText& operator=(const CMeasurementText&) = default;
    virtual ~CMeasurementText();

    // The place kept for `oldImage` (the first key in key order, or the first key of all when
    // `oldImage` is null) moves to a key of `newImage` with the same frame.
    virtual void RebindImage(utility::intrusive_ptr<odm::Image> oldImage, utility::intrusive_ptr<odm::Image> newImage);

    // --- Placement and geometry. `groupIndex` is the box's point group in the measurement,
    // `flags` the measurement's hit-state word. Points and rectangles are client coordinates.

    // The text rectangle; with SizeOnly it lies at (0, 0). False without a usable view or font.
    [[nodiscard]] bool GetRect(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                               RectPlacement placement, RECT& rect);
    // The top-left corner for drawing; stores the default place in the view's context when it
    // has none. The box font is already selected into the view's DC.
    [[nodiscard]] bool GetTopLeft(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                  POINT& topLeft);
    // Follows a mouse drag to `point`. `tolerance` is the slab thickness of the view's segment
    // when it shows a thick slab, else 0: a box kept for another section plane within half of it
    // around the view's plane still moves.
    void MoveTo(POINT point, CBaseView* view, CMeasurement& measurement, int groupIndex, double tolerance, int flags);
    // The measurement's anchor moved by `vector` (image coordinates): the stored place follows.
    void Offset(const zolib::Point2& vector, CBaseView* view, CMeasurement& measurement, int groupIndex, int flags);
    // Puts the place of the current drag's first move back on the view's image.
    void ApplyLastMove(CBaseView* view, CMeasurement& measurement);
    // Whether `point` lies in the box's frame; sets EDIT when it does, else ends a drag and
    // clears EDIT.
    [[nodiscard]] bool HitTest(CBaseView* view, POINT point, CMeasurement& measurement, int groupIndex, int flags);
    void SetEditStatus();
    void ClearEditStatus();
    void ResetDragOrigin();
    // Takes every place, the plane, the bitmap index, the status and the drag state of `other`;
    // text, anchor index and kind stay.
    void CopyPositions(const CMeasurementText& other);

    // 0 when drawn or hidden, E_FAIL when the font or the rectangle could not be made.
    [[nodiscard]] HRESULT Draw(CDC* dc, CBaseView* view, CMeasurement& measurement, int groupIndex, int flags);

    // --- The steps behind placement, public for the measurement's own drawing and for tests.

    // The place stored for the view's context, as a top-left in image coordinates; false when
    // none applies.
    [[nodiscard]] bool GetStoredTopLeft(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                        zolib::Point2& topLeft);
    // The image position that holds for the view (see LabelImageKey), or null.
    LabelPosition* FindPositionForView(CBaseView* view);
    // Computes where a fixed-scale box in `box` (client coordinates) attaches to the measurement
    // and stores that in the view's context, and in `out` when given.
    [[nodiscard]] bool ComputeFixedAnchor(CBaseView* view, CMeasurement& measurement, int groupIndex, const RECT& box,
                                          int flags, LabelPosition* out);
    // The top-left (image coordinates) of a box placed by the fixed anchor of `position`.
    [[nodiscard]] bool ComputeFixedTopLeft(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                           const LabelPosition& position, zolib::Point2& topLeft);

    // --- Stored form: bodies in CMeasurementTextItem.cpp.
    [[nodiscard]] HRESULT WriteItem(DcmItem* item, dcmcs::ConvertUTF16xToIR<wchar_t>& converter) const;
    [[nodiscard]] int ReadItem(DcmItem* item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter);

    // --- Fields.
    const std::wstring& GetText() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }
    std::uint32_t GetAnchorIndex() const { return m_anchorIndex; }
    std::int32_t GetKind() const { return m_kind; }
    std::int32_t GetStatus() const { return m_status; }
    const std::map<LabelImageKey, LabelPosition>& GetImagePositions() const { return m_imagePositions; }
    std::map<LabelImageKey, LabelPosition>& GetImagePositions() { return m_imagePositions; }
    const zolib::Plane& GetSectionPlane() const { return m_sectionPlane; }
    void SetSectionPlane(const zolib::Plane& plane) { m_sectionPlane = plane; }
    // Whether a section plane is stored (the unset plane is (1, 0, 0, -100000)).
    bool HasSectionPlane() const;
    const LabelPosition& GetSectionPosition() const { return m_sectionPosition; }
    LabelPosition& GetSectionPosition() { return m_sectionPosition; }
    std::int32_t GetBitmapIndex() const { return m_bitmapIndex; }
    const LabelPosition& GetBitmapPosition() const { return m_bitmapPosition; }
    const zolib::Point2& GetDragOrigin() const { return m_dragOrigin; }
    bool IsDragging() const;
    const LabelPosition& GetLastDragPosition() const { return m_lastDragPosition; }

    // The unset section plane and drag origin.
    static zolib::Plane UnsetSectionPlane();
    static constexpr double kNoDrag = -100000.0;

private:
    // The record the view's context keeps for the box: the bitmap position of a numbered bitmap
    // view whose index is stored, the image position of an image view, the section position when
    // a plane is stored and the measurement lies on the view's section. Null when none applies.
    const LabelPosition* FindStoredRecord(CBaseView* view, CMeasurement& measurement);
    // Appends the box's automation record to the draw record being written.
    void RecordDrawing(Json::Value& element, CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                       const std::wstring& text, HFONT font, const RECT& rect, COLORREF color, int backgroundType,
                       Json::Value primitives);
    // The image position of the image the view shows, made (with its frame) when missing; null
    // when the view shows no image.
    LabelPosition* FindOrMakeImagePosition(CBaseView* view);
    // The default top-left offset asked of the measurement (step "default place"), with a fixed
    // anchor when the measurement keeps a fixed scale.
    [[nodiscard]] bool ComputeDefaultPosition(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                              LabelPosition& position);
    // The fixed anchor of a box in `box` (client coordinates) for the view, stored nowhere.
    [[nodiscard]] bool ComputeFixedAnchorRecord(CBaseView* view, CMeasurement& measurement, int groupIndex,
                                                const RECT& box, int flags, LabelPosition& record);
    // Puts a fixed anchor into the view's context; offsets stored there stay.
    void StoreFixedAnchor(CBaseView* view, CMeasurement& measurement, const LabelPosition& record);
    // The top-left (image coordinates) a record gives: its fixed anchor in fixed scale, else the
    // anchor point plus its offset.
    [[nodiscard]] bool TopLeftFromPosition(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                           const LabelPosition& position, zolib::Point2& topLeft);
    // The bitmap position of a numbered bitmap view that shows the measurement, when no other
    // view index holds it; the view's index is taken. Null when refused.
    LabelPosition* TakeBitmapContext(CBaseView* view, CMeasurement& measurement);
    // Stores a drag's new offset in the view's context.
    void StoreDraggedOffset(CBaseView* view, CMeasurement& measurement, const zolib::Point2& offset, double tolerance,
                            bool firstMove);

    std::wstring m_text;
    std::uint32_t m_anchorIndex = 0;
    std::map<LabelImageKey, LabelPosition> m_imagePositions;
    zolib::Plane m_sectionPlane{1.0, 0.0, 0.0, -100000.0};
    LabelPosition m_sectionPosition;
    // The view index of the numbered bitmap view the bitmap position holds for; -1 none.
    std::int32_t m_bitmapIndex = -1;
    LabelPosition m_bitmapPosition;
    std::int32_t m_status = NONE;
    std::int32_t m_kind = TEXT;
    // The grab point of a running drag as fractions of the box's width and height.
    zolib::Point2 m_dragOrigin{kNoDrag, kNoDrag};
    // The position set at the first move of the current drag.
    LabelPosition m_lastDragPosition;
};

// The background styles of the boxes ("MeasurementTextBackroundType"); any other value draws as
// Simple.
inline constexpr int kLabelBackgroundSimple = 0;
inline constexpr int kLabelBackgroundExtended = 1;
inline constexpr int kLabelBackgroundSolid = 2;
inline constexpr int kLabelBackgroundTransparent = 3;

// The rectangle a box's frame is drawn on, which also covers its background and shadow and is its
// hit area: `text` grown by `shadow` on every side for Extended, on the right and bottom for
// Simple, then by 1 for every style.
RECT ComputeLabelFrame(const RECT& text, int shadow, int backgroundType);

// The corner of a box's frame a leader line from `anchor` ends on: the left edge only when it is
// strictly nearer in x than the right, the top only when strictly nearer in y than the bottom.
POINT LabelLeaderLineEnd(const RECT& frame, POINT anchor);

// The font height of a box for a view: with a measurement and fixed fonts on, a screen size from
// the view's text font; otherwise `fontBlock`'s height scaled by the view's size and zoom. False
// (height 0) when the view gives no zoom or the height comes to 0.
[[nodiscard]] bool ComputeMeasurementTextHeight(CBaseView* view, CMeasurement* measurement, const LOGFONTW& fontBlock,
                                                int& height);
// The distance of a box's shadow for a view, from the box's font height.
int GetLabelShadowOffset(CBaseView* view, CMeasurement& measurement);
// max(1, |height| / 20).
int LabelShadowOffsetForHeight(int height);
// Whether the measurement's boxes keep a screen-size font and a bounded screen distance.
bool IsFixedScale(CMeasurement& measurement);
