#pragma once
// The options of a local store that the benchmarks open in a folder of their own: no size limit,
// no deletions, a single user.
#include "localstudies/OptionsProvider.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace benchstore {

class BenchOptions : public LocalStudies::OptionsProvider {
public:
    explicit BenchOptions(std::filesystem::path root) : m_root(std::move(root)) {}
    std::wstring GetBaseFolder() override { return {}; }
    std::uint64_t GetMaxSize() override { return ~std::uint64_t{0}; }
    void SetMaxSize(std::uint64_t) override {}
    bool GetDeleteLRU() override { return false; }
    void SetDeleteLRU(bool) override {}
    bool GetDeleteLRUFirstTime() override { return false; }
    void SetDeleteLRUFirstTime(bool) override {}
    bool GetFlushFileBuffers() override { return false; }
    bool GetKeywords(std::int32_t) override { return false; }
    bool IsSingleUser() override { return true; }
    std::vector<std::wstring> GetDicomDirPaths() override { return {m_root.wstring()}; }
    bool IsTemporaryStore() override { return false; }
    std::wstring GetUserName() override { return L"bench"; }
    bool GetPatientIDIsRC() override { return false; }

private:
    std::filesystem::path m_root;
};

}
