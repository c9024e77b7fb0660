/*
 * Answers a store's questions about its settings mostly from public fields. A test assigns them
 * directly and the interface's setters write to the same fields, so a test can also read back what
 * the store changed.
 */
#pragma once
// Options of a store under test: its folder, and the answers a test chooses.
#include "localstudies/OptionsProvider.h"

#include <filesystem>

class TestOptions : public LocalStudies::OptionsProvider {
public:
    explicit TestOptions(std::filesystem::path root) : m_root(std::move(root)) {}
    std::wstring GetBaseFolder() override { return baseFolder; }
    std::uint64_t GetMaxSize() override { return maxSize; }
    void SetMaxSize(std::uint64_t bytes) override { maxSize = bytes; }
    bool GetDeleteLRU() override { return deleteLRU; }
    void SetDeleteLRU(bool value) override { deleteLRU = value; }
    bool GetDeleteLRUFirstTime() override { return deleteLRUFirstTime; }
    void SetDeleteLRUFirstTime(bool value) override { deleteLRUFirstTime = value; }
    bool GetFlushFileBuffers() override { return false; }
    bool GetKeywords(std::int32_t) override { return false; }
    bool IsSingleUser() override { return singleUser; }
    std::vector<std::wstring> GetDicomDirPaths() override
    {
        // The root is reported only while the list is empty; a test that fills the list must add
        // the root itself if it is still wanted.
        return dicomDirPaths.empty() ? std::vector<std::wstring>{m_root.wstring()} : dicomDirPaths;
    }
    bool IsTemporaryStore() override { return temporaryStore; }
    std::wstring GetUserName() override { return userName; }
    bool GetPatientIDIsRC() override { return patientIDIsRC; }

    // 10,485,760,000 bytes, beyond 32 bits, so the ull suffix matters: it makes the multiplication
    // 64 bits wide.
    std::uint64_t maxSize = 10000ull * 1048576;
    bool deleteLRU = true;
    bool deleteLRUFirstTime = true;
    bool singleUser = true;
    bool temporaryStore = false;
    bool patientIDIsRC = true;
    std::wstring userName = L"tester";
    std::vector<std::wstring> dicomDirPaths;  // empty: the store's folder alone
    std::wstring baseFolder;

private:
    std::filesystem::path m_root;
};
