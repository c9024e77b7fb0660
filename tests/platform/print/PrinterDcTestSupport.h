#pragma once
// What the printer DC tests share: the folder printer with A4 at 300 dots per inch and 50-pixel
// margins (4.23 mm), printer DCs on it, and the job files of this process in the private
// temporary folder.
#include "platform/base/KnownFolders.h"
#include "platform/print/PrintJobs.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace printtest {

inline platform::FolderPrinter A4FolderPrinter(const std::filesystem::path& folder)
{
    platform::FolderPrinter printer;
    printer.name = L"Paper folder";
    printer.folder = folder;
    printer.capabilities.papers = {A4()};
    printer.capabilities.resolutions = {{300, 300}};
    printer.capabilities.maxCopies = 99;
    printer.capabilities.color = true;
    return printer;
}

// The printer's settings with the stored fields taken over; the printer's defaults without.
inline HDC PrinterDc(const std::wstring& printer, const DEVMODEW* stored = nullptr)
{
    const std::optional<DEVMODEW> settings = MergedDevMode(printer, stored);
    if (!settings)
        return nullptr;
    return CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, &*settings);
}

inline DOCINFOW Document(const wchar_t* name)
{
    return DOCINFOW{static_cast<int>(sizeof(DOCINFOW)), name, nullptr, nullptr, 0};
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Job files this process left in the private temporary folder.
inline std::vector<std::string> TemporaryJobFiles()
{
    std::error_code error;
    const std::filesystem::path temporary = platform::PrivateTempFolder(error);
    const std::string prefix = "print-" + std::to_string(::getpid()) + "-";
    std::vector<std::string> left;
    for (const std::string& name : FilesIn(temporary))
        if (name.rfind(prefix, 0) == 0)
            left.push_back(name);
    return left;
}

}
