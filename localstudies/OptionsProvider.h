#pragma once
// The questions the local study store asks of the program that hosts it. The application answers
// them from its settings; the store reads most answers once, when it is constructed.
#include "core/events/counted_base.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LocalStudies {

class OptionsProvider : public counted_base<OptionsProvider> {
public:
    ~OptionsProvider() override = default;
    // Where the owner-marker file is and where deleted studies' folders are moved aside; empty
    // means the store's own folder.
    virtual std::wstring GetBaseFolder() = 0;
    // Bytes above which least-recently-used studies are deleted.
    virtual std::uint64_t GetMaxSize() = 0;
    virtual void SetMaxSize(std::uint64_t bytes) = 0;
    virtual bool GetDeleteLRU() = 0;
    virtual void SetDeleteLRU(bool value) = 0;
    // While true a study due for deletion is announced instead of deleted.
    virtual bool GetDeleteLRUFirstTime() = 0;
    virtual void SetDeleteLRUFirstTime(bool value) = 0;
    virtual bool GetFlushFileBuffers() = 0;
    // The argument has no effect. Read each time a study's searchable record is written.
    virtual bool GetKeywords(std::int32_t unused) = 0;
    // When false the store holds its "-usr" lock file with the user's name while it is open and
    // resets the catalogue's journal mode when it closes.
    virtual bool IsSingleUser() = 0;
    virtual std::vector<std::wstring> GetDicomDirPaths() = 0;
    // When true the store keeps its object files below the program's private temporary folder,
    // deletes no least-recently-used study and removes a deleted study's folder at once instead
    // of moving it aside.
    virtual bool IsTemporaryStore() = 0;
    virtual std::wstring GetUserName() = 0;
    // Read each time a study's searchable record is written.
    virtual bool GetPatientIDIsRC() = 0;

protected:
    OptionsProvider() = default;
};

}  // namespace LocalStudies
