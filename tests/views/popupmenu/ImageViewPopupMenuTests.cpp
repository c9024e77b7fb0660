// The image view's popup menu over CT_small: the subtraction items for an image carrying masks,
// none and no cut-lines submenu for an image that refers to slices.
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/popupmenu/PopupMenuScene.h"

#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageReferenceKey.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "views/menus/CViewContextMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using imageviewtest::ImagePtr;

using popuptest::kImageViewMenu;

// The commands from the top down to ID_SHOW_TEXT, without it.
std::vector<UINT> CommandsAboveShowText(HMENU popup)
{
    // Rows with command 0 stay in the list, which is why the tests expect a 0 after the
    // subtraction items. If ID_SHOW_TEXT is not in the popup, the commands of all rows come back.
    std::vector<UINT> commands;
    for (const popuptest::MenuRow& row : popuptest::RowsOf(popup)) {
        if (row.command == ID_SHOW_TEXT)
            break;
        commands.push_back(row.command);
    }
    return commands;
}

// Whether a submenu of the popup starts with the item "no cut lines".
bool HasCutLinesSubmenu(HMENU popup)
{
    for (const popuptest::MenuRow& row : popuptest::RowsOf(popup)) {
        // Only the first command of each submenu is compared, so a cut-lines submenu that began
        // with another item would not be found.
        if (row.command == popuptest::kPopupItem && row.firstSubCommand == ID_NONE_CUT_LINES)
            return true;
    }
    return false;
}

// Each test brings the image and the view into their final state first, then builds the menu and
// reads its rows.
class ImageViewPopupMenu : public imageviewtest::ImageViewScene {
protected:
    // CT_small shown in the view; null when a step failed.
    ImagePtr ShowCtSmall()
    {
        const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 1);
        // A failed import returns before a view is made.
        if (images.size() != 1 || !MakeView())
            return nullptr;
        view->ShowObject(At(images[0]), 0, true, false);
        // The image is handed back only if the view really shows it, so a test's null check also
        // covers a failed display.
        return view->GetCurrentImage() == images[0] ? images[0] : nullptr;
    }
    static void GiveMask(odm::Image& image)
    {
        // One mask of the file's own kind (average subtraction) as the import would read it.
        auto group = std::make_unique<ImageData::SubtractionMasksGroup>(1);
        // The mask is left as constructed; the menu tests need only its presence.
        group->AddMask(std::make_unique<ImageData::SubtractionMask>());
        image.SetSubtractionMasks(std::move(group));
    }

    // As a member of the derived fixture it is made after the scene and destroyed before it, so it
    // is in place whenever a test builds a menu.
    popuptest::MenuServicesScope services;
};

TEST_F(ImageViewPopupMenu, CtSmallAloneGetsNoSubtractionItemsAndKeepsItsCutLines)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_NE(image, nullptr);
    CViewContextMenu menu(view.get(), kImageViewMenu);
    ASSERT_TRUE(menu.BuildPopupMenu());
    // An empty list together with the submenu found below means that no command stands before
    // ID_SHOW_TEXT.
    EXPECT_EQ(CommandsAboveShowText(menu.GetPopup()), std::vector<UINT>{});
    EXPECT_TRUE(HasCutLinesSubmenu(menu.GetPopup()));
}

TEST_F(ImageViewPopupMenu, AnImageWithAMaskGetsTheSubtractionItemBeforeTheTexts)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_NE(image, nullptr);
    GiveMask(*image);
    ASSERT_NE(image->GetSubtractionMasks(), nullptr);
    // With the subtraction on, the menu would carry the ABG item as well, as the next test shows.
    ASSERT_FALSE(view->IsSubtractionOn());
    CViewContextMenu menu(view.get(), kImageViewMenu);
    ASSERT_TRUE(menu.BuildPopupMenu());
    EXPECT_EQ(CommandsAboveShowText(menu.GetPopup()), (std::vector<UINT>{ID_IMAGE_DSA, 0}));
    std::wstring text;
    CMenu::FromHandle(menu.GetPopup())->GetMenuString(ID_IMAGE_DSA, text, MF_BYCOMMAND);
    EXPECT_EQ(text, LoadStringText(IDS_DSA_MENUITEM));
    EXPECT_TRUE(HasCutLinesSubmenu(menu.GetPopup()));
}

TEST_F(ImageViewPopupMenu, WithTheSubtractionOnTheAbgItemFollowsTheSubtractionItem)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_NE(image, nullptr);
    GiveMask(*image);
    // The mask is given first, and the assertion after this call makes sure the subtraction took
    // effect; otherwise the menu would be that of the test above.
    view->SetSubtraction(ImageData::ImageProcessingType::kSubtractImageMasks, nullptr, false);
    ASSERT_TRUE(view->IsSubtractionOn());
    CViewContextMenu menu(view.get(), kImageViewMenu);
    ASSERT_TRUE(menu.BuildPopupMenu());
    EXPECT_EQ(CommandsAboveShowText(menu.GetPopup()), (std::vector<UINT>{ID_IMAGE_DSA, ID_IMAGE_DSA_ABG, 0}));
    std::wstring text;
    CMenu::FromHandle(menu.GetPopup())->GetMenuString(ID_IMAGE_DSA_ABG, text, MF_BYCOMMAND);
    EXPECT_EQ(text, LoadStringText(IDS_DSA_ABG_MENUITEM));
}

TEST_F(ImageViewPopupMenu, AnImageReferringToSlicesGetsNeitherSubtractionNorCutLines)
{
    const ImagePtr image = ShowCtSmall();
    ASSERT_NE(image, nullptr);
    // The mask would bring the subtraction item on its own, so its absence below comes from the
    // slice reference.
    GiveMask(*image);
    // The first UID is DICOM's CT Image Storage class. The instance is not imported here; the
    // reference alone makes HasSliceReferences true.
    image->AddReferencedInstance(odm::ImageReferenceKey("1.2.840.10008.5.1.4.1.1.2", "1.2.3.4.5", 0));
    ASSERT_TRUE(image->HasSliceReferences());
    CViewContextMenu menu(view.get(), kImageViewMenu);
    ASSERT_TRUE(menu.BuildPopupMenu());
    EXPECT_EQ(CommandsAboveShowText(menu.GetPopup()), std::vector<UINT>{});
    EXPECT_FALSE(HasCutLinesSubmenu(menu.GetPopup()));
    // Guards the two negative checks above, which a menu without any items would also pass.
    EXPECT_TRUE(popuptest::HasCommand(menu.GetPopup(), ID_CLEAR_VIEW));
}

}
