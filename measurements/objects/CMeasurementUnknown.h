#pragma once
// A stored measurement whose type name this program does not know (type 13): its point groups
// are drawn, but it is never hit, labelled, valued or copied, and it is saved as the very item it
// was read from, so that what another program wrote survives a round trip here.
#include "measurements/objects/CMeasurement.h"

class CMeasurementUnknown : public CMeasurement {
public:
    CMeasurementUnknown(utility::intrusive_ptr<Study_C> owner, std::int32_t type);

    // Null: an unknown measurement is not copied.
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    std::int32_t AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags) override;
    void OnViewUpdated(CBaseView* view, std::int32_t flags) override;
    void OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags) override;
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override;
    bool PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset) override;
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) override;
};
