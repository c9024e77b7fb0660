// The tooltip over a key-object cell that stands for its selection: the objects the selection
// misses, counted in the form the language pack's text gives for the number.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/resources/ResourceModule.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/StripResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gridinputtest {
namespace {

// The pack's string `id`: its code points and a terminator, four bytes each.
platform::PackResource StringResource(UINT id, const std::wstring& text)
{
    std::vector<std::uint8_t> bytes;
    for (const wchar_t character : text + L'\0') {
        const auto point = static_cast<std::uint32_t>(character);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>((point >> shift) & 0xFF));
    }
    return {platform::ResourceKey::Number(6), platform::ResourceKey::Number(static_cast<WORD>(id)), std::move(bytes)};
}

// A selection whose `missing` references no open study resolves.
utility::intrusive_ptr<kos::ObjectSelection> SelectionMissing(int missing)
{
    utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
    kos::KeyObjectSelection::Contents contents;
    for (int i = 0; i < missing; ++i) {
        kos::KeyObjectSelection::Reference reference;
        reference.studyUid = "1.2.3";
        reference.sopInstanceUid = "1.2.3.4." + std::to_string(i);
        reference.valueType = "IMAGE";
        contents.references.emplace(kos::KeyObjectSelection::KeyOf(reference), reference);
    }
    selection->StoreContents(std::move(contents));
    return selection;
}

class GridToolTip : public GridInputScene {
protected:
    std::wstring ToolTipText() const
    {
        const CToolTipCtrl* tip = grid->GetToolTip();
        if (tip == nullptr || tip->GetSafeHwnd() == nullptr)
            return L"<no tooltip>";
        std::wstring text;
        tip->GetText(text, grid.get(), 1);
        return text;
    }
};

TEST_F(GridToolTip, TheMissingObjectsAreCountedInTheFormOfTheirNumber)
{
    // Three forms a reader tells apart.
    striptest::ModuleOfResources pack({StringResource(CThumbGrid::kMissingObjectsText, L"one %d|few %d|many %d")});
    const mfctest::CurrentResourceModule packInUse(pack.Module());
    CThumbGrid::ItemList items;
    for (const int missing : {1, 3, 7})
        items.push_back(CThumbItemInfo(SelectionMissing(missing), nullptr));
    MakeGrid(std::move(items), CThumbGrid::kImageModeAll, CThumbGridInfo::kKeyObjectGrid);
    ASSERT_EQ(grid->GetShownCount(), 3);

    const std::wstring expected[] = {L"one 1", L"few 3", L"many 7"};
    for (int cell = 0; cell < 3; ++cell) {
        MoveTo(CellCentre(cell));
        EXPECT_EQ(ToolTipText(), expected[cell]) << cell;
    }
}

TEST_F(GridToolTip, TheEnglishPackSaysHowManyObjectsAreMissing)
{
    CThumbGrid::ItemList items = ImageItems();
    items.push_back(CThumbItemInfo(SelectionMissing(3), nullptr));
    MakeGrid(std::move(items), CThumbGrid::kImageModeAll, CThumbGridInfo::kKeyObjectGrid);
    MoveTo(CellCentre(4));
    EXPECT_EQ(ToolTipText(), L"3 objects missing");
    // An image cell has no such tooltip.
    MoveTo(CellCentre(1));
    EXPECT_EQ(ToolTipText(), L"");
}

}
}
