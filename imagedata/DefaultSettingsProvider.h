/*
 * Answers each settings query with a fixed constant and keeps no state, so a call gives the same
 * result at any time. The queries that take a string ignore it and answer alike for every value.
 */
#pragma once
// The answers the stages get before the application installs its settings provider.
#include "imagedata/GlobalSettingsProvider.h"

namespace ImageData {

class DefaultSettingsProvider final : public GlobalSettingsProvider {
public:
    bool ExtendiGray() override { return true; }
    bool AirSuppression(const std::string&) override { return true; }
    bool SmartInvert(const std::string&) override { return true; }
    int DefaultShapeVal(const std::string&) override { return 0; }
    std::string TypeGrayScale(const std::string&) override { return "Linear"; }
    int InterpolationMode(const std::string&) override { return 2; }
    bool Supersampling(const std::string&) override { return true; }
    bool AnatomicBackgroundInDSA() override { return true; }
};

}
