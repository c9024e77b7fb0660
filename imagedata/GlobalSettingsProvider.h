#pragma once
// The process-wide and per-modality options the stages read. The application implements it
// from its settings and installs it at start-up; until then the built-in defaults answer.
// The modality is its DICOM code string.
#include <string>

namespace ImageData {

class GlobalSettingsProvider {
public:
    virtual ~GlobalSettingsProvider() = default;
    virtual bool ExtendiGray() = 0;
    virtual bool AirSuppression(const std::string& modality) = 0;
    virtual bool SmartInvert(const std::string& modality) = 0;
    virtual int DefaultShapeVal(const std::string& modality) = 0;
    // The LUT function name ("Linear", "Sigmoid", "Exponential", "Histogram").
    virtual std::string TypeGrayScale(const std::string& modality) = 0;
    virtual int InterpolationMode(const std::string& modality) = 0;
    virtual bool Supersampling(const std::string& modality) = 0;
    virtual bool AnatomicBackgroundInDSA() = 0;
};

// The installed provider, or the built-in defaults when none was installed.
GlobalSettingsProvider& GetGlobalSettingsProvider();
// Installs `provider` for the rest of the process; the caller keeps ownership and keeps it
// alive. Nothing is ever uninstalled.
void SetGlobalSettingsProvider(GlobalSettingsProvider* provider);

}
