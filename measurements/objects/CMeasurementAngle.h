#pragma once
// The angle at a vertex between two arms (type 0, stored as "ANGLE"): P0 ends the first arm, P1 is
// the vertex, P2 ends the second arm, one point group each. The vertex shows the angle and each
// free end its arm's length.
#include "measurements/objects/CMeasurement3DLine.h"

#include <cstdint>

class CMeasurementAngle : public CMeasurement3DLine {
public:
    // The groups of the points: the first arm's end, the vertex, the second arm's end.
    static constexpr std::int32_t kFirstArmEnd = 0;
    static constexpr std::int32_t kVertex = 1;
    static constexpr std::int32_t kSecondArmEnd = 2;

    explicit CMeasurementAngle(utility::intrusive_ptr<Study_C> owner);
    CMeasurementAngle(const CMeasurementAngle& other) = default;

    // --- Overrides, in slot order.
    // P0 and P1 at the press point, P1 grabbed.
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    std::int32_t AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // Group 0 gives (P0, P1), group 1 P1 alone, group 2 (P2, P1).
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // The point at a ratio along a group's outline, and the ratio of a client point along it, so
    // that each label box keeps to its own arm (the line's answers know a single segment only).
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // From "MeasurementLineStyleAngle".
    std::int32_t GetLineEndType() override;
};
