#pragma once
// The local study store's options as this program answers them: from the settings, from the
// path list of the command line, or fixed. The store holds the one instance for its whole life.
#include "localstudies/OptionsProvider.h"

#include <cstdint>
#include <string>
#include <vector>

class QuenryLocalStudiesOptions : public LocalStudies::OptionsProvider {
public:
    QuenryLocalStudiesOptions() = default;

    // Always empty: the store keeps no owner marker and moves no folder aside here.
    std::wstring GetBaseFolder() override;
    // The stored size in megabytes, times 1048576.
    std::uint64_t GetMaxSize() override;
    // Stores the size in megabytes, any part of a megabyte counting as a whole one.
    void SetMaxSize(std::uint64_t bytes) override;
    bool GetDeleteLRU() override;
    void SetDeleteLRU(bool value) override;
    bool GetDeleteLRUFirstTime() override;
    void SetDeleteLRUFirstTime(bool value) override;
    bool GetFlushFileBuffers() override;
    // Read from the settings on every call.
    bool GetKeywords(std::int32_t unused) override;
    // Always true.
    bool IsSingleUser() override;
    // The list the command line set, else the program folder alone.
    std::vector<std::wstring> GetDicomDirPaths() override;
    // Always true.
    bool IsTemporaryStore() override;
    std::wstring GetUserName() override;
    // Read from the settings on every call.
    bool GetPatientIDIsRC() override;
};
