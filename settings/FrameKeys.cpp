#include "settings/FrameKeys.h"

#include "settings/Profile.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cxxabi.h>
#include <typeinfo>

namespace Settings {
namespace {

constexpr const wchar_t* kSettings = L"Settings";

std::atomic<ThreadFrameLookup> g_threadFrameLookup{nullptr};

const IFrameWindow* ThreadFrame()
{
    const ThreadFrameLookup lookup = g_threadFrameLookup.load();
    return lookup == nullptr ? nullptr : lookup();
}

// The type name as the frame kinds have always been spelt: "class " and the undecorated name.
std::wstring TypeName(const IFrameWindow& frame)
{
    const char* mangled = typeid(frame).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const std::string name = std::string("class ") + (status == 0 && demangled != nullptr ? demangled : mangled);
    std::free(demangled);
    // Type names are plain ASCII identifiers and scope operators.
    return std::wstring(name.begin(), name.end());
}

std::wstring PositionsKeyOfThreadFrame()
{
    return GetWindowPositionsKey(nullptr);
}

}

void SetThreadFrameLookup(ThreadFrameLookup lookup)
{
    g_threadFrameLookup.store(lookup);
}

std::wstring GetFrameTypeName(const IFrameWindow* frame, TouchMode touchMode)
{
    if (frame == nullptr)
        frame = ThreadFrame();
    if (frame == nullptr)
        return L"Main";
    switch (frame->GetFrameClass()) {
    case IFrameWindow::FrameClass::Main:
        return L"Main";
    case IFrameWindow::FrameClass::DicomPrint:
        return L"DICOMPrint";
    case IFrameWindow::FrameClass::TouchMode:
        return touchMode == TouchMode::AsMainFrame ? L"Main" : L"TouchScreen";
    case IFrameWindow::FrameClass::Mammo:
        return L"Mammo";
    case IFrameWindow::FrameClass::Other:
        break;
    }
    return TypeName(*frame);
}

std::wstring GetWindowPositionsKey(const IFrameWindow* frame)
{
    return L"Windows\\" + GetFrameTypeName(frame, TouchMode::OwnKeys) + L"\\Positions";
}

int GetWindowPositionInt(const wchar_t* name)
{
    return static_cast<int>(Profile::ReadInt(PositionsKeyOfThreadFrame().c_str(), name, 0));
}

std::wstring GetWindowPositionString(const wchar_t* name)
{
    return Profile::ReadString(PositionsKeyOfThreadFrame().c_str(), name, L"");
}

bool GetWindowPositionBinary(const wchar_t* name, std::vector<BYTE>& data)
{
    return Profile::ReadBinary(PositionsKeyOfThreadFrame().c_str(), name, data);
}

bool SetWindowPositionInt(const wchar_t* name, int value)
{
    return Profile::WriteInt(PositionsKeyOfThreadFrame().c_str(), name, value);
}

bool SetWindowPositionString(const wchar_t* name, const std::wstring& value)
{
    return Profile::WriteString(PositionsKeyOfThreadFrame().c_str(), name, value.c_str());
}

bool WriteWindowPositionBinary(const wchar_t* name, const BYTE* data, UINT size)
{
    return Profile::WriteBinary(PositionsKeyOfThreadFrame().c_str(), name, data, size);
}

std::wstring GetDockStateKey(const IFrameWindow* frame)
{
    return L"Windows\\" + GetFrameTypeName(frame, TouchMode::OwnKeys) + L"\\DockState";
}

void ResetDockingStateOnScaleChange(const IFrameWindow* frame)
{
    const std::wstring kind = GetFrameTypeName(frame, TouchMode::OwnKeys);
    const std::wstring stampName = kind == L"Main" ? std::wstring(L"GUIScaleStamp") : kind + L"GUIScaleStamp";
    const double scale = ReadGUIScale();

    std::vector<BYTE> stamp;
    if (Profile::ReadRegistryBinary(kSettings, stampName.c_str(), stamp) && stamp.size() == sizeof(double)) {
        double saved = 0.0;
        std::memcpy(&saved, stamp.data(), sizeof saved);
        if (std::abs(saved - scale) < 0.000001)
            return;
    }
    BYTE bytes[sizeof(double)];
    std::memcpy(bytes, &scale, sizeof scale);
    Profile::WriteRegistryBinary(kSettings, stampName.c_str(), bytes, sizeof bytes);
    Profile::DeleteSubKey((L"Windows\\" + kind).c_str(), L"DockState");
    if (kind == L"Main") {
        // The tools panel's pages were laid out for the old scale: it opens on its first page.
        Profile::DeleteSubKey(kSettings, L"ToolBox");
        Profile::WriteString(L"Settings\\ToolBox", L"SelectedTab", L"");
    }
}

double ReadGUIScale()
{
    const std::wstring text = Profile::ReadRegistryString(kSettings, L"GUIScale", L"0.");
    const double scale = std::wcstod(text.c_str(), nullptr);
    if (!(scale >= 1.0))
        return 0.0;
    return scale < 2.0 ? scale : 2.0;
}

}
