#pragma once
// The experimental MPR synchronisation setting is read once per run and only in a pre-release
// build, so the cases that need it on run in a second run of the test program, marked by an
// environment variable, whose profile belongs to an application of a pre-release build.
#include "settings/Profile.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace workspacetest {

class PreReleaseApplication final : public Profile::IApplication {
public:
    explicit PreReleaseApplication(std::wstring profileName) : m_profileName(std::move(profileName)) {}
    std::wstring GetProfileName() const override { return m_profileName; }
    bool IsPreReleaseBuild() const override { return true; }

private:
    std::wstring m_profileName;
};

// The second run of one test program: the marker names it, the profile is that run's own.
class MprSettingRun {
public:
    MprSettingRun(const char* marker, std::wstring profileName)
        : m_marker(marker), m_application(std::move(profileName))
    {
    }

    const char* GetMarker() const { return m_marker; }
    bool IsThisRun() const { return std::getenv(m_marker) != nullptr; }
    // In this run: the application is registered and the setting stored before the setting is
    // first read (a suite's SetUpTestSuite calls it).
    void TurnOn()
    {
        if (!IsThisRun())
            return;
        Profile::RegisterApp(&m_application);
        Profile::WriteRegistryInt(L"Experimental", L"MprSynchronization", 1);
    }
    // The stored value goes again at the end (TearDownTestSuite).
    void TurnOff() const
    {
        if (IsThisRun())
            Profile::DeleteRegistryValue(L"Experimental", L"MprSynchronization");
    }

private:
    const char* m_marker;
    PreReleaseApplication m_application;
};

}
