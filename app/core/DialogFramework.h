#pragma once
// What the application core needs of the flat dialog framework and its themes: the scaler of
// dialog templates, whether a window is one of its flat dialogs, and the installation of a
// visual look's theme. The framework registers its parts at start-up; until then no template is
// scaled, no window is a flat dialog and no theme is installed.
#include "platform/base/Types.h"

#include <memory>

class CWnd;

// Scales the dialog templates of one module for the display.
class CScaleDialogResource {
public:
    virtual ~CScaleDialogResource() = default;
    // The module whose dialog templates are scaled from now on.
    virtual void SetTemplateModule(HMODULE module) = 0;
    // Adds a module whose dialog templates are scaled; the ones added before stay scaled.
    virtual void RegisterModule(HMODULE module) = 0;
    // A template of `module` that is always handed out as it is stored: a number
    // (MAKEINTRESOURCEW, or a text "#455") or a name, which is copied.
    virtual void ExcludeTemplate(HMODULE module, LPCWSTR name) = 0;
};
using DialogScalerMaker = std::unique_ptr<CScaleDialogResource> (*)();
void RegisterDialogScalerMaker(DialogScalerMaker maker);
// The scaler, made when it does not exist yet; null without a maker.
CScaleDialogResource* EnsureDialogScaler();

// Whether the window object is a dialog of the flat dialog framework.
using FlatDialogQuery = bool (*)(CWnd* window);
void RegisterFlatDialogQuery(FlatDialogQuery query);
bool IsFlatDialog(CWnd* window);

// Installs the visual manager and the colour scheme of a look (1 blue, 2 silver, 3 aqua,
// 4 obsidian, 5 dark) for the calling thread.
class IThemeInstaller {
public:
    virtual ~IThemeInstaller() = default;
    virtual void InstallTheme(int look) = 0;
    // Whether the visual manager in use now is the dark one.
    virtual bool IsDarkVisualManager() = 0;
};
// Null removes it; the installer outlives every later use.
void RegisterThemeInstaller(IThemeInstaller* installer);
IThemeInstaller* GetThemeInstaller();

// The framework's own message box, shown for every message box of the process once installed.
// Until the framework registers its two operations, installing and disabling do nothing.
struct MessageBoxReplacement {
    void (*install)() = nullptr;
    void (*disable)() = nullptr;
};
void RegisterMessageBoxReplacement(const MessageBoxReplacement& replacement);
void InstallMessageBoxReplacement();
void DisableMessageBoxReplacement();
