#pragma once
// A text annotation (type 5, stored as "TEXT"): a label the user types, attached to one point.
// Its group is made at the first click, and the label is what the user then moves into place.
#include "measurements/objects/CMeasurement2DPoint.h"

class CMeasurementAnnotation : public CMeasurement2DPoint {
public:
    explicit CMeasurementAnnotation(utility::intrusive_ptr<Study_C> owner);
    CMeasurementAnnotation(const CMeasurementAnnotation& other) = default;

    // The group is made at the click; answers kHitCreatingLabel (0x1004).
    std::int32_t BeginCreation(CBaseView* view) override;
    // A copy, default-position flag included.
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    void OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    // The base's flags, and kHitAnnotationLabel when the label is moved outside creation.
    void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags) override;
    // The label text.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // An annotation's label follows the zoom like the image it marks.
    bool AllowsFixedFont() override;

protected:
    std::int32_t GetMovingFlag() const override;
};
