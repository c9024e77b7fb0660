#include "settings/GeneralTextSettings.h"

#include "settings/DisplayServices.h"
#include "settings/Profile.h"

#include <cstdlib>
#include <filesystem>

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/GeneralTextSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

constexpr const wchar_t* kSettings = L"Settings";
constexpr const wchar_t* kNoViewer = L"<>";

constexpr TextSetting kExternalECGViewer = Text(kSettings, L"ExternalECGViewer", kNoViewer).Direct();
TextCache g_externalECGViewer = CacheOf(kExternalECGViewer);
constexpr TextSetting kExternalHDViewer = Text(kSettings, L"ExternalHDViewer", kNoViewer).Direct();
TextCache g_externalHDViewer = CacheOf(kExternalHDViewer);

std::wstring ViewerProgram(TextCache& cache, const TextSetting& setting)
{
    std::wstring program = LoadText(cache, setting);
    if (program == kNoViewer)
        program.clear();
    return program;
}

constexpr TextCode kLooks[] = {
    {L"Blue", 1}, {L"Office2007Blue", 1},     {L"Silver", 2},   {L"Office2007Silver", 2}, {L"Aqua", 3},
    {L"Office2007Aqua", 3}, {L"Obsidian", 4}, {L"Office2007Black", 4}, {L"Dark", 5}, {L"Office2007Dark", 5},
};
constexpr IntSetting kApplicationLook = Integer(kSettings, L"ApplicationLook", 1).Mark(UnreadMark::Zero);
IntCache g_applicationLook = CacheOf(kApplicationLook);

constexpr TextCode kSegmentDisplayModes[] = {{L"STACK", 0}, {L"MATRIX", 1}, {L"ALL", 2}};
constexpr IntSetting kDefaultSegmentDisplayMode = Integer(kSettings, L"DefaultSegmentDisplayMode", 0);
IntCache g_defaultSegmentDisplayMode = CacheOf(kDefaultSegmentDisplayMode);

constexpr TextCode kValueRatioQuantities[] = {
    {L"SIZE", 0}, {L"PERIMETER", 1}, {L"MIN_VALUE", 2}, {L"MAX_VALUE", 3},
    {L"MEAN_VALUE", 4}, {L"STD_DEV", 5}, {L"VALUE", 6}, {L"SLAB", 7},
};
constexpr TextSetting kValueRatio = Text(L"Measurements settings\\All\\ValueRatioDlg", L"ValueRatio", L"");
TextCache g_valueRatio = CacheOf(kValueRatio);

// The user's documents folder, created when missing; empty when the user has no home folder or
// the folder cannot be made.
std::wstring DocumentsFolder()
{
    std::filesystem::path folder;
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents != nullptr && documents[0] == '/')
        folder = documents;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        folder = std::filesystem::path(home) / "Documents";
    else
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return {};
    return folder.wstring();
}

}

std::wstring GetExternalECGViewer()
{
    return ViewerProgram(g_externalECGViewer, kExternalECGViewer);
}

std::wstring GetExternalHDViewer()
{
    return ViewerProgram(g_externalHDViewer, kExternalHDViewer);
}

std::wstring GetLanguage(const std::wstring& callerDefault)
{
    std::wstring language = Profile::ReadString(kSettings, L"Language", callerDefault.c_str());
    return language.size() == 3 ? language : callerDefault;
}

bool SetLanguage(const std::wstring& value)
{
    return Profile::WriteString(kSettings, L"Language", value.c_str());
}

std::wstring GetLastWaveFilesFolder()
{
    std::wstring fallback = DocumentsFolder();
    if (fallback.empty())
        fallback = L"/";
    return Profile::ReadString(kSettings, L"LastWaveFilesFolder", fallback.c_str());
}

bool SetLastWaveFilesFolder(const std::wstring& value)
{
    return Profile::WriteString(kSettings, L"LastWaveFilesFolder", value.c_str());
}

std::wstring GetDefaultPrintPageHeader()
{
    return L"&b&v&b&h";
}

std::wstring GetDefaultPrintPageFooter()
{
    return L"&d&t&b&p/&P&h";
}

int GetApplicationLook()
{
    int look = g_applicationLook.Load();
    if (look == 0) {
        look = CodeOfText(Profile::ReadString(kSettings, kApplicationLook.entry, L"Blue"), kLooks, 1);
        if (!OffersLook(look))
            look = 1;
        g_applicationLook.Store(look);
    }
    return look;
}

void SetApplicationLook(int look)
{
    if (look < 1 || look > 5 || !OffersLook(look))
        look = 1;
    // The first name of each look is the one written.
    Profile::WriteString(kSettings, kApplicationLook.entry, TextOfCode(look, kLooks));
    g_applicationLook.Store(look);
}

int GetDefaultSegmentDisplayMode()
{
    int mode = g_defaultSegmentDisplayMode.Load();
    if (mode == -1) {
        mode = CodeOfText(Profile::ReadString(kSettings, kDefaultSegmentDisplayMode.entry, L"STACK"), kSegmentDisplayModes, 0);
        g_defaultSegmentDisplayMode.Store(mode);
    }
    return mode;
}

void SetDefaultSegmentDisplayMode(int mode)
{
    g_defaultSegmentDisplayMode.Store(mode);
    const wchar_t* name = mode == 1 || mode == 2 ? TextOfCode(mode, kSegmentDisplayModes) : L"STACK";
    Profile::WriteString(kSettings, kDefaultSegmentDisplayMode.entry, name);
}

int GetValueRatio()
{
    return CodeOfText(LoadText(g_valueRatio, kValueRatio), kValueRatioQuantities, 3);
}

void SetMeasurementsSettingsAllValueRatioDlgValueRatio(int quantity)
{
    if (const wchar_t* name = TextOfCode(quantity, kValueRatioQuantities))
        StoreText(g_valueRatio, kValueRatio, name);
}

}
