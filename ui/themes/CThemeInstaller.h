#pragma once
// Installs the interface theme of a look on the calling interface thread: the theme's scheme and
// manager class, the caption-icon override, the shared command images of the bars and smart
// docking. Each thread keeps its own theme; the application core skips a look the thread shows.
#include "app/core/DialogFramework.h"

class CThemeInstaller final : public IThemeInstaller {
public:
    // The resources the shared command images come from: a toolbar at the ordinary size, and a
    // bitmap of the same commands at twice that size for an interface scale of exactly 2.0. The
    // dark look has pictures of its own.
    static constexpr UINT kCommandToolBar = 402;
    static constexpr UINT kLargeCommandBitmap = 403;
    static constexpr UINT kDarkCommandToolBar = 404;
    static constexpr UINT kDarkLargeCommandBitmap = 405;
    // The icon of flat captions under every look but the dark one.
    static constexpr UINT kCaptionIcon = 129;

    // The installer of the process; it lives until the process ends.
    static CThemeInstaller& Get();

    void InstallTheme(int look) override;
    bool IsDarkVisualManager() override;
};
