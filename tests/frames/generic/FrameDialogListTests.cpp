// The process-wide list of the modeless dialogs that frames own: taken out per frame and study,
// and destroyed after the list's lock is released.
#include "frames/generic/FrameDialogList.h"

#include "platform/mfc/core/CWnd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using frames::FrameDialog;
using frames::FrameDialogList;

const auto* const kFirstFrame = reinterpret_cast<const CGenericFrameWnd*>(0x1000);
const auto* const kSecondFrame = reinterpret_cast<const CGenericFrameWnd*>(0x2000);

std::function<std::optional<std::string>()> ShowsStudy(std::optional<std::string> study)
{
    return [study] { return study; };
}

std::vector<CWnd*> DialogsOf(const std::vector<FrameDialog>& entries)
{
    std::vector<CWnd*> dialogs;
    for (const FrameDialog& entry : entries)
        dialogs.push_back(entry.dialog);
    return dialogs;
}

TEST(FrameDialogList, AStudyTakesOnlyTheFramesDialogsThatShowIt)
{
    FrameDialogList list;
    CWnd a, b, c, d, e;
    list.Register({&a, kFirstFrame, ShowsStudy("1.2.1")});
    list.Register({&b, kFirstFrame, ShowsStudy("1.2.2")});
    list.Register({&c, kSecondFrame, ShowsStudy("1.2.1")});
    list.Register({&d, kFirstFrame, ShowsStudy(std::nullopt)}); // cannot tell its study
    list.Register({&e, kFirstFrame, {}});                       // shows no object
    list.Register({nullptr, kFirstFrame, {}});                  // not listed

    EXPECT_EQ(DialogsOf(list.TakeDialogsOf(kFirstFrame, "1.2.1")), std::vector<CWnd*>{&a});
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_TRUE(list.Contains(&c)) << "another frame's";
    // Every remaining dialog of the frame, in list order, for all studies.
    EXPECT_EQ(DialogsOf(list.TakeDialogsOf(kFirstFrame, "")), (std::vector<CWnd*>{&b, &d, &e}));
    EXPECT_TRUE(DialogsOf(list.TakeDialogsOf(kFirstFrame, "")).empty());
    EXPECT_EQ(DialogsOf(list.TakeDialogsOf(kSecondFrame, "")), std::vector<CWnd*>{&c});
}

TEST(FrameDialogList, UnregisteringRemovesOnlyTheFirstEntry)
{
    FrameDialogList list;
    CWnd dialog, other;
    list.Register({&dialog, kFirstFrame, {}});
    list.Register({&dialog, kFirstFrame, {}});
    list.Unregister(&other);
    list.Unregister(&dialog);
    EXPECT_TRUE(list.Contains(&dialog));
    list.Unregister(&dialog);
    EXPECT_FALSE(list.Contains(&dialog));
}

// A dialog that unregisters itself while it is destroyed, as modeless dialogs do.
class SelfUnregistering final : public CWnd {
public:
    explicit SelfUnregistering(int& destroyed) : m_destroyed(destroyed) {}
    ~SelfUnregistering() override
    {
        frames::UnregisterFrameDialog(this);
        ++m_destroyed;
    }

private:
    int& m_destroyed;
};

TEST(FrameDialogList, DialogsThatUnregisterWhileDestroyedDoNotDeadlock)
{
    int destroyed = 0;
    auto* first = new SelfUnregistering(destroyed);
    auto* second = new SelfUnregistering(destroyed);
    // Its study is asked for with the list in use: asking may use the list itself.
    frames::RegisterFrameDialog(kFirstFrame, first, [] {
        FrameDialogList::Instance().Contains(nullptr);
        return std::optional<std::string>("1.2.9");
    });
    frames::RegisterFrameDialog(kFirstFrame, second);
    std::vector<FrameDialog> taken = FrameDialogList::Instance().TakeDialogsOf(kFirstFrame, "1.2.9");
    ASSERT_EQ(DialogsOf(taken), std::vector<CWnd*>{first});
    frames::DestroyFrameDialogs(std::move(taken));
    EXPECT_EQ(destroyed, 1);

    // The one that shows no study goes when all of the frame's dialogs are taken.
    frames::DestroyFrameDialogs(FrameDialogList::Instance().TakeDialogsOf(kFirstFrame, ""));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(FrameDialogList::Instance().Contains(second));
}

}
