#pragma once
// The cardiothoracic ratio on a chest radiograph (type 11, stored as "CTR"): one point group on
// one image with six points forming three horizontal segments, the two cardiac half-widths
// measured from a common vertical midline (0-1 and 2-3) and the inner thoracic width (4-5), and
// the ratio (half-width 1 + half-width 2) / thoracic width. It is made as a ready template at the
// first press; afterwards its segments stay level and the midline ends stay on one vertical while
// the user adjusts them, with guide lines to place the ends.
//
// Points 0 and 1 share a y, as do 2 and 3 and 4 and 5; points 1 and 2 share an x.
#include "measurements/objects/CMeasurement2DLine.h"

#include <array>
#include <cstdint>

class CMeasurementCTR : public CMeasurement2DLine {
public:
    explicit CMeasurementCTR(utility::intrusive_ptr<Study_C> owner);
    CMeasurementCTR(const CMeasurementCTR& other) = default;

    // Moves point `index` towards `position` (normalised image coordinates) under the
    // constraints: ends keep the minimum gap "CTRMinLength" from their partners, segments stay
    // level, the midline points share their x. Only with one group of six points.
    void MoveCTRPoint(std::int32_t index, const zolib::Point2& position);

    // --- Overrides, in slot order.
    // The template of six points, placed by the image's view position; the press point is not used.
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // The press after the template was made ends the creation: no point is added.
    std::int32_t AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    // Point 4 answers the middle of the thoracic segment, where the ratio label hangs.
    bool GetPointDefault(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                         std::int32_t flags) override;
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // A grabbed segment moves vertically only; a grabbed point moves through MoveCTRPoint.
    bool Drag(POINT point, CBaseView* view, std::int32_t& hitFlags) override;
    void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags) override;
    // Each box above its anchor: point 0's to the right, 3's and 5's to the left, the ratio's
    // centred.
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override;
    // A point 0-5 or a segment code (6 segment 0-1, 8 segment 2-3, 10 segment 4-5).
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    HCURSOR GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    HCURSOR GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    // "%.2lf" of the ratio.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // The segment of the box's point, which a box of a fixed size attaches to.
    bool CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<Segment>& segments,
                         std::int32_t flags) override;
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // Along the segment of the box's point (as GetScreenPolyline gives it), so that a box of a
    // fixed size stays attached to its own segment.
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    // Segment codes 6, 8 and 10 snapshot their two points.
    void SnapshotPoints(std::int32_t hitFlags) override;
    void RestorePoints() override;
    // Always the arrow.
    std::int32_t GetLineEndType() override;

    // --- Added operation.
    // The two half-widths, the thoracic width and the ratio; -1.7976931348623157e308 for a value
    // not computed (the ratio of a thoracic width of 0). False unless one group holds six points.
    virtual bool ComputeValues(double& d1, double& d2, double& d3, double& ratio, CBaseView* view, std::int32_t flags);

    static constexpr std::int32_t kPointCount = 6;
    // The segment codes of the hit test: the point count plus the segment's first point.
    static constexpr std::int32_t kCardiacSegment1 = 6;
    static constexpr std::int32_t kCardiacSegment2 = 8;
    static constexpr std::int32_t kThoracicSegment = 10;

private:
    using Points = std::array<zolib::Point2, kPointCount>;

    // Group 0's six points in normalised image coordinates (projected from patient space when
    // its image has a plane geometry); false unless there is one group of six points that are all
    // finite numbers.
    bool GetNormalizedPoints(Points& points) const;
    // Writes the six points back into group 0, into patient space when its image has a plane
    // geometry.
    void SetNormalizedPoints(const Points& points);
    // A stored point of group 0 in normalised image coordinates.
    zolib::Point2 ToNormalized(const zolib::Point3& point) const;
    // A length in millimetres as a fraction of the image along its shorter physical side (width
    // times pixel width, height times pixel height); 0 when that is no finite positive number.
    double ToImageFraction(double millimetres, CBaseView* view) const;
    // The client points of the segment a box's point ends, from that point: 0 to 1, 3 to 2, 4 to
    // 5 and 5 to 4; false for the midline points, another group or another point count.
    bool GetLabelSegment(CBaseView* view, std::int32_t group, std::int32_t anchor, POINT& from, POINT& to,
                         std::int32_t flags);
    // The physical width and height of group 0's image: pixels times pixel size.
    bool GetImageExtent(CBaseView* view, double& width, double& height) const;
};
