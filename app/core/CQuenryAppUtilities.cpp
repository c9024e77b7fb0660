/*
 * Answers lookups about the program's windows, open studies and user, sends the redraw command to
 * the main windows, and creates folder paths on disk. The frame lookups start from a stored main
 * window pointer and cast it, so a missing window or one of another kind comes back as null.
 * Folder creation passes its text through the separator and blank helpers before it touches the
 * disk, and reports the outcome as a result value.
 */
#include "app/core/CQuenryApp.h"

#include "app/core/CurrentUserName.h"
#include "app/core/OpenStudies.h"
#include "app/core/ThreadWindows.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/Accelerators.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ModuleFile.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/ApplicationFrames.h"
#include "studies/StudiesContainer_C.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Longer paths are refused, as the folders' users have always been told.
constexpr std::size_t kMaxFolderPath = 261;

void SendCommand(HWND window, UINT command)
{
    // A null or already destroyed window is skipped, so callers may pass whatever handle they
    // hold.
    if (window != nullptr && IsWindow(window))
        SendMessageW(window, WM_COMMAND, command, 0);
}

// Keeps the first slash of each run: "//data///a/" becomes "/data/a/", with the trailing slash
// left in place.
std::wstring CollapseSeparators(const std::wstring& path)
{
    std::wstring collapsed;
    collapsed.reserve(path.size());
    for (const wchar_t character : path) {
        if (character == L'/' && !collapsed.empty() && collapsed.back() == L'/')
            continue;
        collapsed.push_back(character);
    }
    return collapsed;
}

std::wstring TrimBlanks(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return {};
    // Both positions are inclusive, hence the + 1: for "  /a b " they are 2 and 5, which gives the
    // four characters "/a b".
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

}

IMainFrame* CQuenryApp::GetMainFrame()
{
    return dynamic_cast<IMainFrame*>(m_pMainWnd);
}

IFrameWindow* CQuenryApp::GetMainGenericFrame()
{
    return dynamic_cast<IFrameWindow*>(m_pMainWnd);
}

IFrameWindow* GetThreadFrameWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? dynamic_cast<IFrameWindow*>(thread->m_pMainWnd) : nullptr;
}

// Goes from the frame interface to a CWnd by way of the window handle, so a frame whose window
// does not exist yields null.
CWnd* GetThreadFrameWindow()
{
    IFrameWindow* frame = GetThreadFrameWnd();
    const HWND window = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    return window != nullptr ? CWnd::FromHandle(window) : nullptr;
}

C3DView* CQuenryApp::GetActive3DView()
{
    return GetActive3DViewOfThread();
}

void CQuenryApp::InvalidateWorkingAreas()
{
    SendCommand(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr, ID_INVALIDATE_WORKING_AREAS);
    SendCommand(GetTouchScreenMainWindow(), ID_INVALIDATE_WORKING_AREAS);
}

bool CQuenryApp::HasOpenStudies(bool studies)
{
    IOpenStudies* openStudies = GetOpenStudies();
    StudiesContainer_C* container = openStudies != nullptr ? openStudies->GetStudiesContainer() : nullptr;
    if (container == nullptr)
        return false;
    // The flag picks what is counted: studies when true, series when false.
    return studies ? container->GetStudies()->size() != 0 : container->GetSeriesCount() != 0;
}

bool CQuenryApp::HasCurrentStudy()
{
    return HasOpenStudies(true);
}

std::wstring CQuenryApp::GetCurrentUserName()
{
    return ::GetCurrentUserName();
}

// Lengths up to 260 pass. A path refused as too long is left unchanged, while any later failure
// still leaves the caller with the collapsed spelling.
CQuenryApp::FolderPathResult CQuenryApp::CreateFolderPath(std::wstring& path)
{
    if (path.size() >= kMaxFolderPath)
        return FolderPathResult::TooLong;
    // Folders are made from the collapsed path, and the caller keeps that same spelling.
    path = CollapseSeparators(path);
    std::error_code error;
    // Blanks are trimmed for the disk work only; the caller's string keeps them.
    std::filesystem::path folder = std::filesystem::path(TrimBlanks(path)).lexically_normal();
    if (folder.empty())
        return FolderPathResult::CreateFailed;
    if (folder.is_relative()) {
        // Made absolute so that the walk below starts at the root, which already exists.
        folder = (std::filesystem::current_path(error) / folder).lexically_normal();
        if (error)
            return FolderPathResult::CreateFailed;
    }
    // Walk from the root down: skip what exists, then make each missing level in turn.
    std::filesystem::path prefix;
    // For "/data/a/b" the prefix grows as "/", "/data", "/data/a", "/data/a/b". Levels made before
    // a failure are not removed.
    for (const std::filesystem::path& part : folder) {
        if (part.empty())
            continue;   // the empty last part of a path that ends in "/"
        prefix /= part;
        if (std::filesystem::exists(prefix, error))
            continue;
        if (!std::filesystem::create_directory(prefix, error) || error)
            return FolderPathResult::CreateFailed;
    }
    // The walk accepts anything that exists, so a plain file at the end of the path is caught
    // here.
    return std::filesystem::is_directory(folder, error) ? FolderPathResult::Exists : FolderPathResult::CreateFailed;
}

std::wstring GetModuleFolder()
{
    std::vector<wchar_t> buffer(4096);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    const std::wstring file(buffer.data(), length);
    const std::size_t slash = file.rfind(L'/');
    // The slash is kept, so callers can append a name directly: "/opt/app/prog" gives "/opt/app/".
    return slash == std::wstring::npos ? std::wstring(L"./") : file.substr(0, slash + 1);
}

bool IsWindowShown(CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr && IsWindow(window->GetSafeHwnd()) &&
           window->IsWindowVisible();
}

// The major version sits in the high word and the minor in the low one, so 0x000A is the 10.
DWORD GetWindowsVersion()
{
    // The window layer follows the behaviour of version 10.0, whatever kernel runs below it.
    return 0x000A0000;
}
