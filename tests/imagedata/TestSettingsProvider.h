/*
 * Answers the library's option queries from plain fields that a test sets through a scoped guard.
 * Guards share one static provider, so a field written through the guard's arrow operator is what
 * the next query returns. One guard should live at a time: a nested one would reset the shared
 * fields and, on ending, install the defaults under the outer one.
 */
#pragma once
// Process-wide options with answers a test chooses. The guard installs it and puts the built-in
// answers back when the test ends (the provider must outlive every reader, so it is static).
#include "imagedata/DefaultSettingsProvider.h"
#include "imagedata/GlobalSettingsProvider.h"

#include <string>

namespace ImageDataTests {

class TestSettingsProvider final : public ImageData::GlobalSettingsProvider {
public:
    bool ExtendiGray() override { return extendiGray; }
    // The string argument is ignored here and below, so one field answers for every value passed.
    bool AirSuppression(const std::string&) override { return airSuppression; }
    bool SmartInvert(const std::string&) override { return smartInvert; }
    int DefaultShapeVal(const std::string&) override { return defaultShapeVal; }
    std::string TypeGrayScale(const std::string&) override { return typeGrayScale; }
    int InterpolationMode(const std::string&) override { return interpolationMode; }
    bool Supersampling(const std::string&) override { return supersampling; }
    bool AnatomicBackgroundInDSA() override { return anatomicBackgroundInDSA; }

    bool extendiGray = false;
    bool airSuppression = false;
    bool smartInvert = false;
    int defaultShapeVal = 0;
    std::string typeGrayScale = "Linear";
    int interpolationMode = 0;
    bool supersampling = false;
    bool anatomicBackgroundInDSA = false;
};

class ScopedTestSettings {
public:
    ScopedTestSettings()
    {
        // Resetting before installing keeps an earlier test's values from being read; the
        // assignment restores each field's initialiser but keeps the object's address.
        Provider() = TestSettingsProvider();
        ImageData::SetGlobalSettingsProvider(&Provider());
    }
    ~ScopedTestSettings()
    {
        // Static because the pointer stays installed after this destructor returns.
        static ImageData::DefaultSettingsProvider defaults;
        ImageData::SetGlobalSettingsProvider(&defaults);
    }
    ScopedTestSettings(const ScopedTestSettings&) = delete;
    ScopedTestSettings& operator=(const ScopedTestSettings&) = delete;

    TestSettingsProvider* operator->() { return &Provider(); }

private:
    static TestSettingsProvider& Provider()
    {
        static TestSettingsProvider provider;
        return provider;
    }
};

}
