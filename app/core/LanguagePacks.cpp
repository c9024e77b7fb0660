/*
 * Loads the language pack for a code, makes it the module that resources come from, and reads
 * texts, icons and raw data. LoadResourceLibraryWith runs the change: load, fall back to English,
 * publish the module, then bring the users of the old one up to date. It returns only with a pack
 * in place; without one the process ends.
 */
#include "app/core/LanguagePacks.h"

#include "app/core/DialogFramework.h"
#include "app/core/HotKeyDispatcher.h"
#include "core/diagnostics/CVersion.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>

namespace {

// Kept for the whole run: every text handed out may point into it.
std::atomic<HMODULE> g_languageModule{nullptr};

constexpr wchar_t kEnglish[] = L"enu";

}

HMODULE LoadLanguagePack(const std::filesystem::path& file)
{
    // Mapped as data: the pack's resources can be read, but none of its code runs.
    HMODULE pack = LoadLibraryExW(file.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (pack == nullptr)
        return nullptr;
    CVersion program;
    CVersion packVersion;
    const bool programRead = program.Load();
    // A version that cannot be read counts as a mismatch. The refused pack is freed here because
    // no one else has its handle yet.
    if (!packVersion.Load(file.wstring().c_str()) || !programRead ||
        packVersion.GetProductVersion() != program.GetProductVersion()) {
        FreeLibrary(pack);
        return nullptr;
    }
    return pack;
}

HMODULE LoadLanguageLibrary(const std::wstring& code)
{
    // Codes that name no pack file ("../x", "enu/", "none") open nothing.
    const auto path = platform::LanguagePackPath(code);
    return path ? LoadLanguagePack(*path) : nullptr;
}

void LoadResourceLibraryWith(const std::wstring& code, const LanguagePackLoader& load)
{
    HMODULE pack = load(code);
    // English is not tried a second time when it was the code asked for.
    if (pack == nullptr && code != kEnglish)
        pack = load(kEnglish);
    if (pack == nullptr) {
        MessageBoxW(nullptr, L"Could not load resource DLL.", L"Quenry Vada", MB_OK | MB_ICONERROR);
        EndProcessQuietly(0);
    }
    g_languageModule.store(pack);
    // The shortcuts' texts belong to the old module: the dispatcher is made again on its next use.
    DeleteHotKeyInstance();
    AfxSetResourceHandle(pack);
    if (CScaleDialogResource* scaler = EnsureDialogScaler())
        scaler->SetTemplateModule(pack);
}

HMODULE GetLanguageModule()
{
    return g_languageModule.load();
}

// Gives the whole text for a negative part, else the part with that index among those between line
// breaks. Empty parts are not counted: in "Open\n\nFile" part 0 is "Open" and part 1 is "File". An
// index past the last part gives an empty text.
std::wstring LoadResourceStringPart(UINT id, int part)
{
    std::wstring text = LoadStringText(id);
    if (part < 0)
        return text;
    int index = 0;
    std::size_t start = 0;
    // After a trailing line break start equals the size; that last pass finds an empty part and
    // ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        if (end > start) {
            if (index == part)
                return text.substr(start, end - start);
            ++index;
        }
        start = end + 1;
    }
    return {};
}

HICON LoadIconResource(UINT id, int width, int height)
{
    return static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(id)), IMAGE_ICON,
                                         width, height, LR_DEFAULTCOLOR));
}

// The bytes belong to the module and are valid while it stays loaded, so the caller frees nothing.
// The size is zeroed first, so a failure leaves null and 0.
const void* LoadResourceBlob(LPCWSTR name, LPCWSTR type, HMODULE module, DWORD* size)
{
    if (size != nullptr)
        *size = 0;
    if (module == nullptr)
        return nullptr;
    HRSRC resource = FindResourceW(module, name, type);
    if (resource == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes != nullptr && size != nullptr)
        *size = SizeofResource(module, resource);
    return bytes;
}

// _exit skips static destructors and exit handlers, and with them the usual flushing, so the
// streams are flushed by hand first.
void EndProcessQuietly(int exitCode)
{
    std::cout.flush();
    std::wcout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(exitCode);
}
