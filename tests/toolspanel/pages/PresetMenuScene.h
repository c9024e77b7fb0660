#pragma once
// The window/level page's presets menu on a headless screen: the page's scene with the shown
// view also the selected view of the main frame's active pane, the modality's presets written
// into the test's settings, the image's presets read from its file by the import's reader, a
// preset editor that answers what the test chose, and the menu read back item by item from the
// popup while it is open, then left by a click on an item or by Esc.
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/controls/ButtonMessages.h"
#include "objectmodel/Slice_C.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "settings/WindowLevelPresets.h"
#include "studies/ImportReaderParts.h"
#include "tests/MenuScript.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/studies/ImportFixture.h"
#include "tests/toolspanel/pages/WindowLevelTabScene.h"
#include "toolspanel/neighbours/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace presetmenutest {

using wltest::WindowLevelShown;

using ShownItem = qvtest::ShownMenuItem;

// The items of the open popup and their picture, as the shared popup reader gives them.
inline std::vector<ShownItem> ShownItems(CMFCPopupMenu* popup)
{
    return qvtest::ShownMenuItems(popup);
}
inline std::string PictureOf(const std::vector<ShownItem>& items)
{
    return qvtest::MenuPictureOf(items);
}

// The preset editor of the options: answers `answer` with `edited`, and records each run.
class FakePresetEditor final : public toolspanel::OptionsServices {
public:
    INT_PTR RunWindowLevelPresetEditor(CWnd&, CBaseView* view, toolspanel::EditedWindowLevelPreset& result) override
    {
        views.push_back(view);
        if (answer == IDOK)
            result = edited;
        return answer;
    }
    INT_PTR answer = IDOK;
    toolspanel::EditedWindowLevelPreset edited;
    std::vector<CBaseView*> views;
};

// A stored preset as the test writes it.
struct Stored {
    std::wstring name;
    double window;
    double level;
    int key = 0;
    int kind = 1; // 1 "WL" ... 4 "WL_SUV", 5 "LU_SUV"
};

class PresetMenuScene : public wltest::WindowLevelTabScene {
protected:
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->activePane = nullptr;
        wltest::WindowLevelTabScene::TearDown();
    }

    // The modality's stored presets are exactly `presets`: any the store held before (the built-in
    // ones of CT, say) are deleted first.
    static void StorePresets(const std::string& modality, const std::vector<Stored>& presets)
    {
        for (const std::wstring& name : Names(modality))
            Settings::DeleteModalityPreset(modality, name);
        for (const Stored& preset : presets) {
            const Settings::StoredWindowLevelPreset record{preset.name, preset.window, preset.level,
                                                           0,           preset.key,    preset.kind};
            ASSERT_TRUE(Settings::SaveWindowLevelPreset(modality, record, Settings::KeyScan::Skip));
        }
    }
    static std::vector<std::wstring> Names(const std::string& modality)
    {
        std::vector<std::wstring> names;
        Settings::GetWindowLevelPresetNames(modality, &names);
        return names;
    }
    // The stored preset as the store holds it, read again past the cache; nothing when there is
    // no preset of that name.
    static std::optional<Settings::ModalityPreset> StoredPreset(const std::string& modality, const std::wstring& name)
    {
        Settings::ResetCache();
        for (const std::wstring& stored : Names(modality)) {
            if (stored == name) {
                Settings::ModalityPreset preset;
                return Settings::GetWindowLevelPreset(preset, modality, name);
            }
        }
        return std::nullopt;
    }

    // The file's image shown with the presets of its data set as the import's reader of window
    // presets reads them (the scene's entry of an image reads none).
    WindowLevelShown* ShowWithDatasetPresets(const std::string& path, const std::string& modality)
    {
        DcmFileFormat file;
        if (path.empty() || file.loadFile(path.c_str()).bad()) {
            ADD_FAILURE() << "cannot read " << path;
            return nullptr;
        }
        importtest::ImportedObject imported = importtest::ImportDataset(*file.getDataset());
        if (imported.images.empty()) {
            ADD_FAILURE() << "the import read no image of " << path;
            return nullptr;
        }
        const FrameGroups groups;
        ImageData::DicomPixelDescription pixels = imported.pixels;
        ImportReaders::ImageReadContext context{imported.values,       imported.split,     groups, 0, pixels,
                                                *imported.provisional, *imported.images[0]};
        const std::vector<ImageData::WindowLevelPreset> records = ImportReaders::ReadWindowPresets(context);
        m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(m_views.size()), L"WL view"));
        WindowLevelShown* shown = m_views.back().get();
        shown->shown = framestest::EnterIntoSeries(m_store, path, modality, &records);
        EXPECT_TRUE(shown->created && shown->shown.image) << path;
        if (!shown->created || !shown->shown.image)
            return shown;
        shown->view.ShowObject(views::ImagePosition{shown->shown.image, -1, -1}, 0, false, false);
        // As the scene's own views: the view's window/level is its own, outside any scope.
        shown->pane.SetSegment(nullptr);
        return shown;
    }

    // The view shown, made the active view and the selected view of the active pane, with the
    // page made and refreshed for it.
    ::testing::AssertionResult Select(WindowLevelShown* shown)
    {
        if (shown == nullptr || !shown->shown.image)
            return ::testing::AssertionFailure() << "the view shows no image";
        if (m_page == nullptr) {
            if (::testing::AssertionResult made = MakePage(); !made)
                return made;
        }
        m_pane.views = {&shown->view};
        m_pane.selected = 0;
        m_frame->activePane = &m_pane;
        ActivateAndRefresh(shown);
        return ::testing::AssertionSuccess();
    }

    // Clicks the presets button; while the menu is open its items are read and `leave` acts on the
    // popup (Esc when empty). The items as shown.
    std::vector<ShownItem> OpenMenu(
        const std::function<void(CMFCPopupMenu*, const std::vector<ShownItem>&)>& leave = {})
    {
        std::vector<ShownItem> items;
        std::vector<qvtest::MenuStep> steps{[&](HWND) {
            CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(popup, nullptr) << "the button opened no menu";
            items = ShownItems(popup);
            if (leave)
                leave(popup, items);
            else
                qvtest::InjectKey(VK_ESCAPE);
        }};
        // A click on the delete sub-menu's item opens it; its item is clicked once it waits.
        steps.emplace_back([this](HWND) {
            CMFCPopupMenu* sub = CMFCPopupMenu::GetActiveMenu();
            if (m_subMenuItem >= 0 && sub != nullptr)
                qvtest::InjectClick(qvtest::ItemCentreOf(sub, m_subMenuItem));
            else
                qvtest::InjectKey(VK_ESCAPE);
        });
        m_subMenuItem = -1;
        {
            qvtest::MenuScript script(steps);
            ClickPresets();
        }
        qvtest::PumpWithPopups();
        return items;
    }

    // Opens the menu and clicks the item with `id`, in the delete sub-menu when it is there; the
    // menu's items as first shown.
    std::vector<ShownItem> Choose(UINT id)
    {
        return OpenMenu([this, id](CMFCPopupMenu* popup, const std::vector<ShownItem>& items) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].id == id && !items[i].separator) {
                    qvtest::InjectClick(qvtest::ItemCentreOf(popup, static_cast<int>(i)));
                    return;
                }
                for (std::size_t j = 0; j < items[i].items.size(); ++j) {
                    if (items[i].items[j].id != id)
                        continue;
                    qvtest::InjectClick(qvtest::ItemCentreOf(popup, static_cast<int>(i)));
                    m_subMenuItem = static_cast<int>(j);
                    return;
                }
            }
            ADD_FAILURE() << "no item " << id << " in " << PictureOf(items);
            qvtest::InjectKey(VK_ESCAPE);
        });
    }

    // For a look at what was drawn: the screen as a PNG in QV_SCREENSHOT_DIR when it is set.
    void SaveScreenWhenAsked(const char* name)
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(framestest::FrameTest::m_host->SaveScreenshot(std::filesystem::path(folder) / name, error))
            << error;
    }

    // The button takes the focus as a click gives it, and tells the page it was clicked.
    void ClickPresets()
    {
        Control(CToolsWLTab::kPresetsId).SetFocus();
        m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(CToolsWLTab::kPresetsId, BN_CLICKED)),
                            reinterpret_cast<LPARAM>(Control(CToolsWLTab::kPresetsId).GetSafeHwnd()));
    }

    framestest::FakePane m_pane;
    int m_subMenuItem = -1;
};

}
