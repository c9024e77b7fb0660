// The item that cancels the segments' synchronisation: in the image view's menu right after
// "Clear view" while the view's segment leads a synchronisation group, absent otherwise.
#include "tests/views/frames/FramesImportScene.h"
#include "tests/views/popupmenu/PopupMenuScene.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "views/menus/CViewContextMenu.h"
#include "workspace/segments/CSegment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SyncCancelItem : public framestest::FramesImportScene {
protected:
    popuptest::MenuServicesScope services;
};

TEST_F(SyncCancelItem, FollowsClearViewOnlyWhileTheSegmentHasAPartner)
{
    const std::vector<imageviewtest::ImagePtr> images = ImportCopies("CT_small.dcm", 1);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(images[0]), 0, true, false);
    ASSERT_EQ(view->GetSegment(), &segment);

    {
        SCOPED_TRACE("no partner");
        CViewContextMenu menu(view.get(), popuptest::kImageViewMenu);
        ASSERT_TRUE(menu.BuildPopupMenu());
        EXPECT_FALSE(popuptest::HasCommand(menu.GetPopup(), ID_SYNC_CANCEL));
    }
    segment.LeadSyncGroup();
    ASSERT_TRUE(segment.IsPrimaryOrSecondary());
    {
        SCOPED_TRACE("leading a group");
        CViewContextMenu menu(view.get(), popuptest::kImageViewMenu);
        ASSERT_TRUE(menu.BuildPopupMenu());
        const std::vector<popuptest::MenuRow> rows = popuptest::RowsOf(menu.GetPopup());
        std::size_t clear = rows.size();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (rows[index].command == ID_CLEAR_VIEW)
                clear = index;
        }
        ASSERT_LT(clear + 1, rows.size());
        EXPECT_EQ(rows[clear + 1].command, ID_SYNC_CANCEL);
        // The menu text is the string's part after its first line break.
        const std::wstring whole = LoadStringText(ID_SYNC_CANCEL);
        ASSERT_NE(whole.find(L'\n'), std::wstring::npos);
        EXPECT_EQ(rows[clear + 1].text, whole.substr(whole.find(L'\n') + 1));
    }
}

}
