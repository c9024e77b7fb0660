#pragma once
// The settings a check of the real viewer gives the viewer before its start, written into the
// settings store of the viewer's home under the profile the viewer's program names.
//
// A test program that uses this names the viewer relative to itself with QV_VIEWER_PROGRAM, as
// tests/TestProgramPaths.h explains, and links the settings and the version record. The test
// program's target defines QV_VIEWER_PROGRAM (target_compile_definitions); nothing here can.
#ifndef QV_VIEWER_PROGRAM
#error "a test program that writes the viewer's settings names the viewer with QV_VIEWER_PROGRAM"
#endif
#include "core/diagnostics/CVersion.h"
#include "platform/base/Utf8.h"
#include "settings/Profile.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

// The profile the viewer program names for itself: its version block's product name and major
// version, and whether the block marks a build of the experimental settings.
class ViewerProfile final : public Profile::IApplication {
public:
    // False when the program has no version block to name one.
    bool Load(const std::filesystem::path& program)
    {
        CVersion version;
        // Converted as UTF-8: a wide path's own conversion depends on the process locale.
        const std::wstring file = platform::Utf8ToWide(program.string());
        const VS_FIXEDFILEINFO* fixed = version.Load(file.c_str()) ? version.GetFixedFileInfo() : nullptr;
        if (fixed == nullptr || version.GetProductName().empty())
            return false;
        m_name = version.GetProductName() + L"\\" + std::to_wstring(HIWORD(fixed->dwProductVersionMS));
        m_preRelease = (fixed->dwFileFlags & (VS_FF_DEBUG | VS_FF_PRERELEASE | VS_FF_PRIVATEBUILD)) != 0;
        return true;
    }
    std::wstring GetProfileName() const override { return m_name; }
    bool IsPreReleaseBuild() const override { return m_preRelease; }

private:
    std::wstring m_name;
    bool m_preRelease = false;
};

// Runs `write` in a process of its own whose settings store is the one the viewer started with
// `home` (HOME, and XDG_CONFIG_HOME its "config" folder) will read, under the profile the viewer's
// program names. A process fixes its store at the first use, so the test process itself opens
// none and each home's writes get a fresh process. `write` ends that process with a status other
// than 0 to report a failure. False, with a failure of the test, when the writer did not end well
// or the home holds no store afterwards.
inline bool WriteViewerSettings(const std::filesystem::path& home, const std::function<void()>& write)
{
    const pid_t writer = ::fork();
    if (writer < 0) {
        ADD_FAILURE() << "no process for the settings";
        return false;
    }
    if (writer == 0) {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        static ViewerProfile profile;
        if (!profile.Load(BesideThisProgram(QV_VIEWER_PROGRAM)))
            _exit(2);
        Profile::RegisterApp(&profile);
        HKEY root = Profile::OpenRootKey(false);
        if (root == nullptr)
            _exit(3);
        RegCloseKey(root);
        write();
        _exit(0);
    }
    int status = 0;
    const bool ended = ::waitpid(writer, &status, 0) == writer && WIFEXITED(status);
    if (!ended || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the settings writer ended with status " << status
                      << " (exit 2: the viewer names no profile, 3: no profile root, 4: a value was refused)";
        return false;
    }
    const std::filesystem::path store = home / "config" / "Morvask Software" / "registry.db";
    EXPECT_TRUE(std::filesystem::exists(store)) << "no settings store at " << store;
    return std::filesystem::exists(store);
}

// Whether the viewer started with `home` offers the studies explorer by itself when no study is
// named to open ("AutoOpenStudiesSearch", on in a fresh home). A check of something else switches
// it off, so that the main window it looks at is not held behind the modal explorer.
// One device in the device list of the viewer started with `home`, on the loopback, that is never
// asked (no query or retrieve role, no sending role): without a list of its own the viewer would
// stand in its default device, whose host name a lookup of a study the store lacks would resolve
// beyond this machine.
inline bool WriteNoDeviceToAsk(const std::filesystem::path& home)
{
    return WriteViewerSettings(home, [] {
        constexpr wchar_t kDevices[] = L"DICOM\\RemoteDevices";
        constexpr wchar_t kDevice[] = L"DICOM\\RemoteDevices\\{5B0E7C2A-3D41-4F6B-9A1E-2C7D8E9F0A1B}";
        const bool written =
            Profile::WriteRegistryString(kDevice, L"Description", L"Loopback, never asked") &&
            Profile::WriteRegistryString(kDevice, L"Hostname", L"127.0.0.1") &&
            Profile::WriteRegistryInt(kDevice, L"Port", 1) &&
            Profile::WriteRegistryString(kDevice, L"AETitle", L"NOTASKED") &&
            Profile::WriteRegistryInt(kDevice, L"QueryRetrieveSCU", 0) &&
            Profile::WriteRegistryInt(kDevice, L"StoreSCP", 0) &&
            Profile::WriteRegistryMultiString(kDevices, L"DevicesOrder", L"{5B0E7C2A-3D41-4F6B-9A1E-2C7D8E9F0A1B}\0");
        if (!written)
            _exit(4);
    });
}

inline bool WriteStudiesSearchAtStart(const std::filesystem::path& home, bool offered)
{
    return WriteViewerSettings(home, [offered] {
        if (!Profile::WriteRegistryInt(L"Settings", L"AutoOpenStudiesSearch", offered ? 1 : 0))
            _exit(4);
    });
}

}
