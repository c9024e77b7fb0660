#pragma once
// The scene of the preset-menu tests: copies of pydicom's CT_small.dcm written with DCMTK with
// window presets of the test's choice, shown in an image view, and the CT settings presets
// replaced by the test's own for the test's length.
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CMenu.h"
#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace presettest {

using imageviewtest::ImagePtr;

// One settings preset as the options dialog stores it.
struct StoredPreset {
    const wchar_t* name;
    const wchar_t* window;
    const wchar_t* level;
    const wchar_t* key;  // "F5", or "" for none
    const wchar_t* type; // "WL", "LU", "LU_%", "WL_SUV", "LU_SUV"
    const wchar_t* shape = L"0";
};

// The DICOM window module of a copy: values separated by backslashes; no explanation when null.
struct WindowModule {
    const char* centres;
    const char* widths;
    const char* explanations = nullptr;
};

// CT_small's window module written twice: named presets, and the same windows unnamed.
inline const WindowModule kNamedWindows{"40\\300", "400\\1500", "SOFT\\BONE"};
inline const WindowModule kUnnamedWindows{"40\\300", "400\\1500"};

class PresetScene : public imageviewtest::ImageViewScene {
protected:
    ~PresetScene() override
    {
        ClearPresets();
        Settings::SetModalityAdjustGrayScale("CT", m_adjust);
        Settings::ResetCache();
    }

    void SetUp() override
    {
        m_adjust = Settings::GetModalityAdjustGrayScale("CT");
        ClearPresets();
    }

    // The CT presets are exactly these from now on.
    void StorePresets(const std::vector<StoredPreset>& presets)
    {
        ClearPresets();
        for (const StoredPreset& preset : presets) {
            const std::wstring section = std::wstring(L"Modality Settings\\CT\\Presets\\") + preset.name;
            ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Window", preset.window));
            ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Level", preset.level));
            ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Shape", preset.shape));
            ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Key", preset.key));
            ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"WLType", preset.type));
        }
        Settings::ResetCache();
        std::vector<std::wstring> names;
        Settings::GetWindowLevelPresetNames("CT", &names);
        ASSERT_EQ(names.size(), presets.size());
    }

    // A copy of CT_small with the window module (none when `module` is null), shown in the view.
    ImagePtr ShowCopy(const WindowModule* module, const char* slope = nullptr)
    {
        const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 1, [&](DcmDataset& data) {
            data.findAndDeleteElement(DCM_WindowCenter);
            data.findAndDeleteElement(DCM_WindowWidth);
            data.findAndDeleteElement(DCM_WindowCenterWidthExplanation);
            if (module != nullptr) {
                data.putAndInsertString(DCM_WindowCenter, module->centres);
                data.putAndInsertString(DCM_WindowWidth, module->widths);
                if (module->explanations != nullptr)
                    data.putAndInsertString(DCM_WindowCenterWidthExplanation, module->explanations);
            }
            if (slope != nullptr)
                data.putAndInsertString(DCM_RescaleSlope, slope);
        });
        if (images.size() != 1 || !MakeView())
            return nullptr;
        view->ShowObject(At(images[0]), 0, true, false);
        return view->GetCurrentImage() == images[0] ? images[0] : nullptr;
    }

    // The items of a popup: its text (separators as "-") and the check mark as "*" in front.
    static std::vector<std::wstring> Items(HMENU popup)
    {
        std::vector<std::wstring> items;
        CMenu* menu = CMenu::FromHandle(popup);
        if (menu == nullptr)
            return items;
        for (UINT position = 0; position < menu->GetMenuItemCount(); ++position) {
            const UINT state = menu->GetMenuState(position, MF_BYPOSITION);
            if ((state & MF_SEPARATOR) != 0) {
                items.emplace_back(L"-");
                continue;
            }
            std::wstring text;
            menu->GetMenuString(position, text, MF_BYPOSITION);
            items.push_back(((state & MF_CHECKED) != 0 ? L"*" : L"") + text);
        }
        return items;
    }

    static std::vector<UINT> Ids(HMENU popup)
    {
        std::vector<UINT> ids;
        CMenu* menu = CMenu::FromHandle(popup);
        for (UINT position = 0; menu != nullptr && position < menu->GetMenuItemCount(); ++position)
            ids.push_back(menu->GetMenuItemID(static_cast<int>(position)));
        return ids;
    }

private:
    static void ClearPresets()
    {
        Settings::ResetCache();
        std::vector<std::wstring> names;
        Settings::GetWindowLevelPresetNames("CT", &names);
        for (const std::wstring& name : names)
            Settings::DeleteModalityPreset("CT", name);
        Settings::ResetCache();
    }

    std::string m_adjust;
};

}
