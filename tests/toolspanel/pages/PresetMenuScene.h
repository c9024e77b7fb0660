#pragma once
// The window/level page's presets menu on a headless screen: the page's scene with the shown
// view also the selected view of the main frame's active pane, the modality's presets written
// into the test's settings, a preset editor that answers what the test chose, the commands that
// reach the main frame recorded, and the menu read back item by item from the popup while it is
// open, then left by a click on an item or by Esc.
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/window/HookFunctions.h"
#include "objectmodel/Slice_C.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "settings/WindowLevelPresets.h"
#include "tests/MenuScript.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/platform/mfc/PopupMenuInput.h"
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

// One item of a shown popup; a sub-menu's items in `items`.
struct ShownItem {
    UINT id = 0;
    std::wstring text;
    bool separator = false;
    bool checked = false;
    bool radio = false;
    std::vector<ShownItem> items;
};

inline std::vector<ShownItem> ItemsOf(const std::vector<std::unique_ptr<CMFCToolBarButton>>& buttons);

inline ShownItem ItemOf(const CMFCToolBarButton& button)
{
    ShownItem item;
    item.separator = button.IsSeparator() != FALSE;
    if (item.separator)
        return item;
    item.id = button.m_nID;
    item.text = button.m_strText;
    item.checked = (button.GetStyle() & TBBS_CHECKED) != 0;
    if (const auto* menuButton = dynamic_cast<const CMFCToolBarMenuButton*>(&button)) {
        item.radio = menuButton->IsRadio() != FALSE;
        item.items = ItemsOf(menuButton->GetCommands());
    }
    return item;
}

inline std::vector<ShownItem> ItemsOf(const std::vector<std::unique_ptr<CMFCToolBarButton>>& buttons)
{
    std::vector<ShownItem> items;
    for (const auto& button : buttons)
        items.push_back(ItemOf(*button));
    return items;
}

// The items of the open popup, as its bar shows them.
inline std::vector<ShownItem> ShownItems(CMFCPopupMenu* popup)
{
    std::vector<ShownItem> items;
    if (popup == nullptr || popup->GetMenuBar() == nullptr)
        return items;
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    for (int i = 0; i < bar->GetCount(); ++i)
        items.push_back(ItemOf(*bar->GetButton(i)));
    return items;
}

// "id text" of every item, "-" for a separator, a sub-menu's items in brackets after its text;
// the checked item marked "*": a short picture that a failure shows whole.
inline std::string PictureOf(const std::vector<ShownItem>& items)
{
    std::string picture;
    for (const ShownItem& item : items) {
        if (!picture.empty())
            picture += " | ";
        if (item.separator) {
            picture += "-";
            continue;
        }
        std::string text;
        for (const wchar_t c : item.text)
            text += c == L'\t' ? '~' : static_cast<char>(c);
        picture += (item.checked ? "*" : "") + std::to_string(item.id) + " " + text;
        if (!item.items.empty())
            picture += " [" + PictureOf(item.items) + "]";
    }
    return picture;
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

// The WM_COMMAND identifiers sent to one window while the recorder lives. One at a time.
class CommandRecorder {
public:
    explicit CommandRecorder(HWND window)
    {
        s_window = window;
        s_commands.clear();
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &CommandRecorder::Hook, nullptr, GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    ~CommandRecorder()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        s_window = nullptr;
    }
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;

    const std::vector<WPARAM>& Commands() const { return s_commands; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->hwnd == s_window && call->message == WM_COMMAND)
            s_commands.push_back(call->wParam);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_window = nullptr;
    static inline std::vector<WPARAM> s_commands;
    HHOOK m_hook = nullptr;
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

    // The file's image shown with the presets of its data set's Window Center and Width pairs,
    // named by their explanations, read as the import reads them (the scene's entry of an image
    // reads none).
    WindowLevelShown* ShowWithDatasetPresets(const std::string& path, const std::string& modality)
    {
        DcmFileFormat file;
        if (path.empty() || file.loadFile(path.c_str()).bad()) {
            ADD_FAILURE() << "cannot read " << path;
            return nullptr;
        }
        DcmDataset& data = *file.getDataset();
        std::vector<ImageData::WindowLevelPreset> records;
        Float64 width = 0;
        Float64 centre = 0;
        for (unsigned long i = 0; data.findAndGetFloat64(DCM_WindowWidth, width, i).good() &&
                                  data.findAndGetFloat64(DCM_WindowCenter, centre, i).good();
             ++i) {
            OFString name;
            data.findAndGetOFString(DCM_WindowCenterWidthExplanation, name, i);
            ImageData::WindowLevelPreset preset;
            preset.width = width;
            preset.centre = centre;
            preset.shape = ImageData::WindowLevelPreset::kShapeNone;
            preset.name = name.c_str();
            preset.kind = ImageData::WindowLevelPreset::kKindImage;
            records.push_back(preset);
        }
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
        steps.push_back([this](HWND) {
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
