#pragma once
// The smallest view: a base view that answers the queries every view class must answer.
#include "views/CBaseView.h"

namespace viewstest {

class BaseViewStandIn : public CBaseView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
    std::uint32_t GetViewType() override { return 1; }
};

}
