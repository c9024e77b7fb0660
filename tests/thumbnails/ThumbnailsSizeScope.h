#pragma once
// The thumbnail size the user chose, written for one test and removed after.
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

namespace thumbnailstest {

class ThumbnailsSizeScope {
public:
    explicit ThumbnailsSizeScope(int size) { Set(size); }
    ~ThumbnailsSizeScope()
    {
        Profile::DeleteValue(L"Settings", L"ThumbnailsSize");
        Settings::ResetCache();
    }
    ThumbnailsSizeScope(const ThumbnailsSizeScope&) = delete;
    ThumbnailsSizeScope& operator=(const ThumbnailsSizeScope&) = delete;

    void Set(int size)
    {
        Profile::WriteInt(L"Settings", L"ThumbnailsSize", size);
        Settings::ResetCache();
    }
};

}
