// The window/level page's presets menu over real image views, read back from the popup while it
// is open: the image's presets, a separator, the modality's stored presets with their function
// keys (references to image presets and SUV presets without SUV data left out), the new-preset
// item and the delete sub-menu; the shown preset checked; each group within its own identifiers.
// Choosing a preset sends its command to the main frame and the sliders follow; a new preset
// comes from the preset editor and takes its function key from the others; the modality's
// hundred-and-first is refused; delete removes the chosen name.
#include "tests/toolspanel/pages/PresetMenuScene.h"

#include "objectmodel/Slice_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "app/notify/NotificationManagerHolder.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/SentMessageCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace presets_menu_tests {

using presetmenutest::PictureOf;
using presetmenutest::ShownItem;
using presetmenutest::Stored;
using wltest::UserPreset;
using wltest::WindowLevelShown;

// The CT presets of most tests, in the store's order of names: a reference to the image's first
// preset bound to F3, Abdomen on F2, Lung with a key no function key has, SOFT as the image's
// first preset is, and an SUV preset.
const std::vector<Stored> kCtPresets = {
    {L"%PRESET1", 0, 0, 3}, {L"Abdomen", 350, 50, 2},     {L"Lung", 1500, -600, 13},
    {L"SOFT", 400, 40},     {L"SUV scale", 5, 2.5, 0, 4},
};

class PresetMenu : public presetmenutest::PresetMenuScene {
protected:
    // The CT copy with the presets SOFT and BONE selected at the user's preset 40\400, the CT
    // presets above stored; null when it could not be shown.
    WindowLevelShown* SelectCt()
    {
        StorePresets("CT", kCtPresets);
        WindowLevelShown* ct = ShowWithDatasetPresets(CtWithPresets(), "CT");
        if (::testing::AssertionResult selected = Select(ct); !selected) {
            ADD_FAILURE() << selected.message();
            return nullptr;
        }
        Apply(ct, UserPreset(400, 40));
        m_page->UpdateFromView();
        return ct;
    }

    // The PET phantom with SUV data and the CT presets stored for PT, shown at 400 / 40; null when
    // it could not be shown.
    WindowLevelShown* SelectPet()
    {
        StorePresets("PT", kCtPresets);
        WindowLevelShown* pet = ShowPet();
        if (::testing::AssertionResult selected = Select(pet); !selected) {
            ADD_FAILURE() << selected.message();
            return nullptr;
        }
        Apply(pet, UserPreset(400, 40));
        m_page->UpdateFromView();
        return pet;
    }

    // A CT copy whose data set names `count` presets, centres 40, 41, ... all of width 400.
    std::string CtWithPresetCount(int count)
    {
        return CtCopy("many", [count](DcmDataset& data) {
            std::string centres;
            std::string widths;
            for (int i = 0; i < count; ++i) {
                centres += (i > 0 ? "\\" : "") + std::to_string(40 + i);
                widths += i > 0 ? "\\400" : "400";
            }
            data.putAndInsertString(DCM_WindowCenter, centres.c_str());
            data.putAndInsertString(DCM_WindowWidth, widths.c_str());
        });
    }

    static std::vector<std::wstring> TextsIn(const std::vector<ShownItem>& items, UINT first, UINT last)
    {
        std::vector<std::wstring> texts;
        for (const ShownItem& item : items)
            if (!item.separator && item.id >= first && item.id <= last)
                texts.push_back(item.text);
        return texts;
    }
    static std::vector<UINT> IdsIn(const std::vector<ShownItem>& items, UINT first, UINT last)
    {
        std::vector<UINT> ids;
        for (const ShownItem& item : items)
            if (!item.separator && item.id >= first && item.id <= last)
                ids.push_back(item.id);
        return ids;
    }
    // The items of the delete sub-menu; empty without one.
    static std::vector<ShownItem> DeleteItems(const std::vector<ShownItem>& items)
    {
        for (const ShownItem& item : items)
            if (!item.items.empty())
                return item.items;
        return {};
    }
    static std::vector<UINT> CheckedIds(const std::vector<ShownItem>& items)
    {
        std::vector<UINT> ids;
        for (const ShownItem& item : items)
            if (item.checked)
                ids.push_back(item.id);
        return ids;
    }
    static std::vector<UINT> Run(UINT first, int count)
    {
        std::vector<UINT> ids;
        ids.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            ids.push_back(first + static_cast<UINT>(i));
        return ids;
    }
    // `count` stored presets "P000", "P001" ... of window 100 and level 0.
    static std::vector<Stored> NumberedPresets(int count)
    {
        std::vector<Stored> presets;
        for (int i = 0; i < count; ++i) {
            wchar_t name[8];
            std::swprintf(name, std::size(name), L"P%03d", i);
            presets.push_back({name, 100, 0});
        }
        return presets;
    }
    // The keys of the modality's stored presets, read from the store.
    std::map<std::wstring, int> StoredKeys(const std::string& modality)
    {
        std::map<std::wstring, int> keys;
        for (const std::wstring& name : Names(modality))
            keys[name] = StoredPreset(modality, name).value_or(Settings::ModalityPreset{}).Key;
        return keys;
    }
};

// --- What the menu lists -------------------------------------------------------------------------------

TEST_F(PresetMenu, TheImagesPresetsASeparatorTheModalitysPresetsWithTheirKeysNewAndTheDeleteSubMenu)
{
    struct Case {
        const char* what;
        bool pageView; // the selected view is also the page's active view
        std::string picture;
    };
    // The image's first preset takes the key of the reference to it, which is itself neither
    // listed nor deletable; Lung's key F13 is no function key; the SUV preset needs SUV data.
    // Without the page's view there are no image presets and nothing to resolve the stored ones
    // for: the first separator still stands, the second does not.
    const std::string stored = "38100 Abdomen~F2 | 38101 Lung | 38102 SOFT";
    const std::string rest = "38199 &New Preset... | 0 &Delete Preset [38201 Abdomen~F2 | 38202 Lung | 38203 SOFT]";
    const Case cases[] = {
        {"the CT copy with SOFT and BONE", true, "38000 SOFT~F3 | 38001 BONE | - | " + stored + " | - | " + rest},
        {"no image presets without the page's view", false, "- | " + stored + " | " + rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(SelectCt(), nullptr);
        if (!c.pageView) {
            Activate(nullptr);
            m_page->UpdateFromView();
        }
        const std::vector<ShownItem> items = OpenMenu([&](CMFCPopupMenu* popup, const std::vector<ShownItem>&) {
            // The delete sub-menu opened beside it, for the look.
            if (c.pageView) {
                qvtest::InjectClick(qvtest::ItemCentreOf(popup, popup->GetMenuBar()->GetCount() - 1));
                qvtest::PumpWithPopups();
                SaveScreenWhenAsked("preset-menu.png");
            }
            qvtest::InjectKey(VK_ESCAPE);
            qvtest::InjectKey(VK_ESCAPE);
        });
        EXPECT_EQ(PictureOf(items), c.picture);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr) << "Esc closed the menu";
    }
}

TEST_F(PresetMenu, SuvPresetsAreListedOnlyForAViewWhoseConverterHoldsSuvData)
{
    const std::vector<Stored> presets = {
        {L"Bounds SUV", 1, 4, 0, 5},
        {L"Liver", 6, 3},
        {L"SUV scale", 5, 2.5, 0, 4},
    };
    struct Case {
        const char* what;
        std::string modality;
        std::vector<std::wstring> listed;
    };
    const Case cases[] = {
        {"the PET phantom with SUV data", "PT", {L"Bounds SUV", L"Liver", L"SUV scale"}},
        {"MR_small", "MR", {L"Liver"}},
        {"the CT copy", "CT", {L"Liver"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StorePresets(c.modality, presets);
        WindowLevelShown* shown = c.modality == "PT" ? ShowPet() : c.modality == "MR" ? ShowMr() : ShowCt();
        ASSERT_TRUE(Select(shown));
        const std::vector<ShownItem> items = OpenMenu();
        EXPECT_EQ(TextsIn(items, ID_SERIES_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST), c.listed) << PictureOf(items);
        EXPECT_EQ(TextsIn(DeleteItems(items), ID_SERIES_WLPRESET_DEL_FIRST, ID_SERIES_WLPRESET_DEL_LAST), c.listed);
    }
}

TEST_F(PresetMenu, EachGroupListsOnlyAsManyItemsAsItsIdentifiersHold)
{
    // 101 image presets would reach the stored presets' identifiers with the last two, and 101
    // stored presets the new-preset command and past the delete commands.
    StorePresets("CT", NumberedPresets(101));
    WindowLevelShown* ct = ShowWithDatasetPresets(CtWithPresetCount(101), "CT");
    ASSERT_TRUE(Select(ct));
    ASSERT_EQ(dynamic_cast<Slice_C*>(ct->shown.image.get())->GetWindowLevelPresetCount(), 101u);
    const std::vector<ShownItem> items = OpenMenu();
    const std::vector<UINT> image = IdsIn(items, ID_DICOM_WLPRESET_FIRST, ID_DICOM_WLPRESET_LAST);
    EXPECT_EQ(image, Run(ID_DICOM_WLPRESET_FIRST, 99));
    ASSERT_GT(items.size(), 100u);
    EXPECT_TRUE(items[99].separator) << "the separator follows the 99th image preset";
    const std::vector<UINT> stored = IdsIn(items, ID_SERIES_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST);
    EXPECT_EQ(stored, Run(ID_SERIES_WLPRESET_FIRST, 100));
    EXPECT_EQ(TextsIn(items, ID_SERIES_WLPRESET_LAST, ID_SERIES_WLPRESET_LAST), std::vector<std::wstring>{L"P099"});
    EXPECT_EQ(IdsIn(items, ID_NEW_WLPRESET, ID_NEW_WLPRESET), std::vector<UINT>{ID_NEW_WLPRESET});
    std::vector<UINT> deleted;
    for (const ShownItem& item : DeleteItems(items))
        deleted.push_back(item.id);
    EXPECT_EQ(deleted, Run(ID_SERIES_WLPRESET_DEL_FIRST, 100));
}

// --- The shown preset's check -----------------------------------------------------------------------

TEST_F(PresetMenu, ThePresetTheViewShowsIsCheckedAndAStoredMatchTakesTheCheckFromTheImages)
{
    struct Case {
        const char* what;
        UINT chosen;
        std::vector<UINT> checked;
    };
    const Case cases[] = {
        {"the image's BONE", ID_DICOM_WLPRESET_FIRST + 1, {ID_DICOM_WLPRESET_FIRST + 1}},
        {"the image's SOFT, which the stored SOFT matches", ID_DICOM_WLPRESET_FIRST, {ID_SERIES_WLPRESET_FIRST + 3}},
        {"the stored Abdomen", ID_SERIES_WLPRESET_FIRST + 1, {ID_SERIES_WLPRESET_FIRST + 1}},
        {"the user's own window matches none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowLevelShown* ct = SelectCt();
        ASSERT_NE(ct, nullptr);
        if (c.chosen != 0)
            Choose(c.chosen);
        const std::vector<ShownItem> items = OpenMenu();
        EXPECT_EQ(CheckedIds(items), c.checked) << PictureOf(items);
        for (const ShownItem& item : items) {
            if (item.checked) {
                EXPECT_TRUE(item.radio) << item.id << " carries a radio check";
            }
        }
    }
}

// --- Carrying out the chosen item ------------------------------------------------------------------

// The commands are recorded on the main frame, which in this scene is also its own active frame:
// the page sends to the active frame, and a frame of its own would not be told apart here.
TEST_F(PresetMenu, AChosenPresetGoesToTheMainFrameAndTheSlidersFollowTheView)
{
    struct Case {
        const char* what;
        bool pet;    // the PET phantom with SUV data, else the CT copy
        UINT chosen; // 0: the menu left with Esc
        double width;
        double centre;
        int windowPosition; // the sliders' positions afterwards
        int levelPosition;
    };
    // The CT sliders step by 65535 / 10000 = 6.5535 from window 1 and level -33792 (see the
    // page's tests): Abdomen's 349 and 33842, BONE's 1999 and 34192, SOFT's 399 and 33832.
    // The SUV preset's window 5 about 2.5 is 100 about 50 of the phantom's values (SUV = 0.05 x
    // value); the phantom's values are its stored ones, whose level runs from -32768: 99 / 6.5535
    // and 32818 / 6.5535.
    const Case cases[] = {
        {"the stored Abdomen", false, ID_SERIES_WLPRESET_FIRST + 1, 350, 50, 53, 5163},
        {"the image's BONE", false, ID_DICOM_WLPRESET_FIRST + 1, 2000, 400, 305, 5217},
        {"dismissed", false, 0, 400, 40, 60, 5162},
        {"the stored SUV scale on the PET phantom", true, ID_SERIES_WLPRESET_FIRST + 4, 100, 50, 15, 5007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowLevelShown* shown = c.pet ? SelectPet() : SelectCt();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(m_frame->GetActiveFrame(), m_frame);
        qvtest::SentMessageCounter commands(m_frame->GetSafeHwnd(), WM_COMMAND);
        // The page alone re-reads the view: the view's own news of a changed window, which
        // refreshes the page too, does not reach it here.
        ASSERT_TRUE(NotificationManagerHolder::Get().Unregister(*m_page));
        if (c.chosen != 0)
            Choose(c.chosen);
        else
            OpenMenu();
        NotificationManagerHolder::Get().Register(*m_page);
        EXPECT_EQ(commands.WParams(), c.chosen != 0 ? std::vector<WPARAM>{c.chosen} : std::vector<WPARAM>{});
        EXPECT_EQ(PresetOf(shown).width, c.width);
        EXPECT_EQ(PresetOf(shown).centre, c.centre);
        EXPECT_EQ(Position(CToolsWLTab::kWindowSliderId), c.windowPosition);
        EXPECT_EQ(Position(CToolsWLTab::kLevelSliderId), c.levelPosition);
        EXPECT_EQ(TextOf(CToolsWLTab::kWindowTextId), shown->view.FormatPixelValue(c.width, true, 2, false, false));
        EXPECT_EQ(TextOf(CToolsWLTab::kLevelTextId), shown->view.FormatPixelValue(c.centre, false, 2, false, false));
    }
}

TEST_F(PresetMenu, ANewPresetComesFromTheEditorAndTakesItsKeyFromTheOthers)
{
    using Edited = toolspanel::EditedWindowLevelPreset;
    struct Case {
        const char* what;
        INT_PTR answer;
        Edited edited;
        std::map<std::wstring, int> keys; // afterwards, read from the store
        double shape;                     // the new preset's stored shape
    };
    const Case cases[] = {
        {"F2 moves from Abdomen to Head",
         IDOK,
         {L"Head", 100, 40, 50, 2, 1},
         {{L"%PRESET1", 3}, {L"Abdomen", 0}, {L"Head", 2}, {L"Lung", 13}, {L"SOFT", 0}, {L"SUV scale", 0}},
         50},
        {"F3 moves from the reference, a shape past the range is held at its end",
         IDOK,
         {L"Head", 100, 40, 250, 3, 1},
         {{L"%PRESET1", 0}, {L"Abdomen", 2}, {L"Head", 3}, {L"Lung", 13}, {L"SOFT", 0}, {L"SUV scale", 0}},
         100},
        {"Abdomen saved again keeps its own F2",
         IDOK,
         {L"Abdomen", 300, 60, -20, 2, 1},
         {{L"%PRESET1", 3}, {L"Abdomen", 2}, {L"Lung", 13}, {L"SOFT", 0}, {L"SUV scale", 0}},
         -20},
        {"without a key nobody loses one",
         IDOK,
         {L"Head", 100, 40, 0, 0, 2},
         {{L"%PRESET1", 3}, {L"Abdomen", 2}, {L"Head", 0}, {L"Lung", 13}, {L"SOFT", 0}, {L"SUV scale", 0}},
         0},
        {"the editor cancelled saves nothing",
         IDCANCEL,
         {L"Head", 100, 40, 0, 2, 1},
         {{L"%PRESET1", 3}, {L"Abdomen", 2}, {L"Lung", 13}, {L"SOFT", 0}, {L"SUV scale", 0}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowLevelShown* ct = SelectCt();
        ASSERT_NE(ct, nullptr);
        presetmenutest::FakePresetEditor editor;
        editor.answer = c.answer;
        editor.edited = c.edited;
        const auto answering = toolspanel::OverrideOptionsServices(editor);
        Choose(ID_NEW_WLPRESET);
        EXPECT_EQ(editor.views, std::vector<CBaseView*>{&ct->view}) << "the editor ran once for the view";
        EXPECT_EQ(StoredKeys("CT"), c.keys);
        if (c.answer == IDOK) {
            const std::optional<Settings::ModalityPreset> made = StoredPreset("CT", c.edited.name);
            ASSERT_TRUE(made.has_value());
            EXPECT_EQ(made->Window, c.edited.window);
            EXPECT_EQ(made->Level, c.edited.level);
            EXPECT_EQ(made->Shape, c.shape);
            EXPECT_EQ(made->Type, c.edited.displayKind);
        }
    }
}

TEST_F(PresetMenu, WithoutTheOptionsNoEditorRunsAndNothingIsSaved)
{
    ASSERT_NE(SelectCt(), nullptr);
    Choose(ID_NEW_WLPRESET);
    EXPECT_EQ(Names("CT").size(), kCtPresets.size());
}

TEST_F(PresetMenu, AModalityTakesAHundredPresetsAndRefusesTheNextWithAMessage)
{
    struct Case {
        const char* what;
        int stored;
        bool refused;
    };
    const Case cases[] = {
        {"the hundredth is made", 99, false},
        {"the hundred-and-first is refused", 100, true},
        {"settings edited by hand past the limit", 101, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StorePresets("CT", NumberedPresets(c.stored));
        ASSERT_TRUE(Select(ShowCt()));
        presetmenutest::FakePresetEditor editor;
        editor.edited = {L"Zed", 100, 40, 0, 0, 1};
        const auto answering = toolspanel::OverrideOptionsServices(editor);
        qvtest::MessageBoxRecorder boxes(IDOK);
        Choose(ID_NEW_WLPRESET);
        if (c.refused) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, Loaded(IDS_NO_ADD_MORE_PRESETS));
            EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
            EXPECT_TRUE(editor.views.empty()) << "no editor for a preset that cannot be kept";
            EXPECT_EQ(Names("CT").size(), static_cast<std::size_t>(c.stored));
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(Names("CT").size(), static_cast<std::size_t>(c.stored + 1));
        }
    }
}

TEST_F(PresetMenu, DeleteRemovesTheChosenNameOnly)
{
    struct Case {
        const char* what;
        UINT chosen;
        std::vector<std::wstring> left;
    };
    const Case cases[] = {
        {"Lung", ID_SERIES_WLPRESET_DEL_FIRST + 2, {L"%PRESET1", L"Abdomen", L"SOFT", L"SUV scale"}},
        {"SOFT", ID_SERIES_WLPRESET_DEL_FIRST + 3, {L"%PRESET1", L"Abdomen", L"Lung", L"SUV scale"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(SelectCt(), nullptr);
        qvtest::SentMessageCounter commands(m_frame->GetSafeHwnd(), WM_COMMAND);
        Choose(c.chosen);
        Settings::ResetCache();
        EXPECT_EQ(Names("CT"), c.left);
        EXPECT_TRUE(commands.WParams().empty()) << "deleting is the page's own";
    }
}

// The page's own view shows the CT copy throughout: only the active pane's selection decides.
TEST_F(PresetMenu, WithoutASelectedViewShowingASeriesOfAModalityNoMenuOpens)
{
    struct Case {
        const char* what;
        std::function<void()> choose;
    };
    const Case cases[] = {
        // The frame's own answer then: a pane of its own, which has no selected view showing a
        // series.
        {"no pane of the test's", [this] { m_frame->activePane = nullptr; }},
        {"a pane without a selected view", [this] { m_pane.selected = -1; }},
        {"a selected view without a series",
         [this] {
             m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(m_views.size()), L"empty"));
             ASSERT_TRUE(m_views.back()->created);
             m_pane.views = {&m_views.back()->view};
             m_pane.selected = 0;
         }},
        {"a series without a modality",
         [this] {
             WindowLevelShown* unnamed = ShowWithDatasetPresets(CtWithPresets(), "");
             ASSERT_TRUE(unnamed && unnamed->shown.image);
             m_pane.views = {&unnamed->view};
             m_pane.selected = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(SelectCt(), nullptr);
        c.choose();
        bool opened = false;
        {
            qvtest::MenuScript script({[&](HWND) {
                opened = CMFCPopupMenu::GetActiveMenu() != nullptr;
                qvtest::InjectKey(VK_ESCAPE);
            }});
            ClickPresets();
        }
        qvtest::PumpWithPopups();
        EXPECT_FALSE(opened);
    }
}

}
