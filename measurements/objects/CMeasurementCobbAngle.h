#pragma once
// The acute angle between two independent lines P0P1 and P2P3 (type 10, stored as "COBB"), one
// point group per point, as read on spine radiographs; in patient space also the distance of the
// two lines when they do not meet. The label hangs at the end of the first line nearer to where
// the two lines cross.
#include "measurements/objects/CMeasurement3DLine.h"

#include <cstdint>

class CMeasurementCobbAngle : public CMeasurement3DLine {
public:
    explicit CMeasurementCobbAngle(utility::intrusive_ptr<Study_C> owner);
    CMeasurementCobbAngle(const CMeasurementCobbAngle& other) = default;

    // --- Overrides, in slot order.
    // An older stored form of one group of four points is split into four groups.
    void LoadFromItem(std::int32_t& status, DcmItem& item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter) override;
    // P0 and P1 at the press point, P1 grabbed.
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    std::int32_t AddGroup(std::unique_ptr<CMeasurementPointGroup> group) override;
    std::int32_t AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The values follow a point being placed or moved.
    void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags) override;
    // A point 0-3, or line code 4 (P0P1) or 6 (P2P3); the gap between P1 and P2 is no line.
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    // Group 0 gives (P0, P1), 1 (P1, P0), 2 (P2, P3), 3 (P3, P2).
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // Along the line of the group's point, from that point: a label box keeps its place on that
    // line (the line base knows only one group of two points).
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // ComputeValues with exactly four groups; all -1 and false otherwise.
    bool ComputeLengthsAndAngle(double& length1, double& length2, double& angle, CBaseView* view,
                                std::int32_t flags) override;
    // From "MeasurementLineStyleCobbsAngle".
    std::int32_t GetLineEndType() override;
};
