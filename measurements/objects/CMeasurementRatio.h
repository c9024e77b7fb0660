#pragma once
// The ratio of two lines' lengths (type 12, stored as "RATIO"): line A is P0P1, line B P2P3, one
// point group per point. The end of each line shows its length as a percentage of the other's.
// Created, hit and read back as the Cobb angle is.
#include "measurements/objects/CMeasurement3DLine.h"

#include <cstdint>

class CMeasurementRatio : public CMeasurement3DLine {
public:
    explicit CMeasurementRatio(utility::intrusive_ptr<Study_C> owner);
    CMeasurementRatio(const CMeasurementRatio& other) = default;

    // --- Overrides, in slot order.
    void LoadFromItem(std::int32_t& status, DcmItem& item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter) override;
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    std::int32_t AddGroup(std::unique_ptr<CMeasurementPointGroup> group) override;
    std::int32_t AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags) override;
    // A point 0-3, or line code 4 (line A) or 6 (line B).
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // Along the line of the group's point, from that point: a label box keeps its place on that
    // line (the line base knows only one group of two points).
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    // "75% ; 133%": group 1's part, then group 3's.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // A grabbed line moves as a whole: line code 4 snapshots P0 and P1, 6 P2 and P3.
    void SnapshotPoints(std::int32_t hitFlags) override;
    // From "MeasurementLineStyleRatio".
    std::int32_t GetLineEndType() override;
    // Both lines' lengths with exactly four groups; the angle stays -1.
    bool ComputeValues(double& firstLength, double& secondLength, double& angle, CBaseView* view) override;
};
