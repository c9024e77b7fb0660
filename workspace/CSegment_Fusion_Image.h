#pragma once
// The fusion segment: a 2D image segment whose views blend a second, fused series (and
// optionally a third, fused to the second) over the base series through a registration. One
// fusion record describes the fusion for all its views; every change of a fusion parameter goes
// through the segment, which keeps the record and hands the change to each fusion view.
#include "objectmodel/FusionSettings.h"
#include "workspace/CSegment_Image.h"

class CSegment_Fusion_Image : public CSegment_Image {
public:
    CSegment_Fusion_Image();
    ~CSegment_Fusion_Image() override;

    [[nodiscard]] std::int32_t GetSegmentType() const override;
    [[nodiscard]] FusionSettings GetFusionSettings() const override;

protected:
    FusionSettings m_fusionSettings;
};
