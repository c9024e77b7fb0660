// Closing a study from the palette: through the application's state, never while the main
// frame's correlation dialog is open, whichever frame holds the palette; the block itself stays
// until the frame tells the palette the study went.
#include "tests/MessageBoxRecorder.h"
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/workspace/ThreadFrame.h"

#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "studies/ApplicationFrames.h"
#include "studies/StudiesContainer_C.h"

#include <memory>

namespace paletteblockstest {
namespace {

// The application's main frame for as long as it is registered.
class MainFrameOnly final : public ApplicationFrames {
public:
    // Keeps only a reference, so the frame has to outlive the registration.
    explicit MainFrameOnly(IMainFrame& frame) : m_frame(frame) {}
    IFrameWindow* GetThreadFrameWnd() override { return nullptr; }
    IMainFrame* GetMainFrame() override { return &m_frame; }
    void ShowStudiesExplorer(IFrameWindow*, std::int32_t, std::int32_t) override {}

private:
    IMainFrame& m_frame;
};

class PaletteStudyClose : public PaletteBlocksScene {
protected:
    // Runs before the base fixture's destructor, so the studies go while the palette and its
    // parent window still exist. The studies are removed before the global state that holds them
    // is destroyed. Unregistering here also covers a test that a failed ASSERT left early.
    ~PaletteStudyClose() override
    {
        ApplicationFrames::Register(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
    }
    // Opens the study in the application's own list, where IsOpen looks it up; the base fixture's
    // Study creates one directly instead.
    StudyPtr OpenStudy(const std::string& suffix)
    {
        const StudyPtr study = Global_C::Instance().GetOpenStudies().OpenStudy(
            studytest::MakeRecord(itemstest::kRoot + "9." + suffix), false);
        EXPECT_NE(study, nullptr);
        return study;
    }
    // Compares pointers, so another study object under the same UID would not count as open. The
    // caller's pointer keeps the closed study alive, so its UID can still be read.
    static bool IsOpen(const StudyPtr& study)
    {
        return Global_C::Instance().GetOpenStudies().FindStudy(study->GetStudyInstanceUID()) == study;
    }
};

TEST_F(PaletteStudyClose, ClosesTheOpenStudyOfTheUidAndNothingForAnotherUid)
{
    const StudyPtr study = OpenStudy("71");
    ASSERT_NE(study, nullptr);
    ASSERT_NE(palette->GetOrCreateBlock(study), nullptr);

    palette->CloseStudy(itemstest::kRoot + "9.72");
    EXPECT_TRUE(IsOpen(study)) << "another UID closes nothing";
    palette->CloseStudy("");
    EXPECT_TRUE(IsOpen(study)) << "an empty UID closes nothing";

    palette->CloseStudy(study->GetStudyInstanceUID());
    EXPECT_FALSE(IsOpen(study));
    EXPECT_NE(palette->FindBlock(study), nullptr);
}

TEST_F(PaletteStudyClose, APrintComposersPaletteClosesNothingUnderTheMainFramesCorrelationDialog)
{
    // The palette's own frame is this print frame, while the dialog is set on the main frame,
    // which is reachable through the registered ApplicationFrames.
    workspacetest::KindFrame printFrame(frames::kDicomPrintFrameKind);
    palette->m_frame = &printFrame;
    CMainFrame mainFrame;
    ApplicationFrames::Register(std::make_shared<MainFrameOnly>(mainFrame));
    CDialog definition;
    // The qualified call makes a plain popup window, with no dialog template needed. WS_VISIBLE
    // matters: the first close must meet a shown dialog.
    ASSERT_TRUE(definition.CWnd::Create(nullptr, L"Definition", WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20}, nullptr, 0));
    mainFrame.SetPointCorrelationDialog(&definition);
    const StudyPtr study = OpenStudy("73");
    ASSERT_NE(study, nullptr);

    const qvtest::MessageBoxRecorder boxes;
    palette->CloseStudy(study->GetStudyInstanceUID());
    EXPECT_TRUE(IsOpen(study));
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the user is told to close the dialog";

    // Hidden, the dialog stops nothing.
    definition.ShowWindow(SW_HIDE);
    palette->CloseStudy(study->GetStudyInstanceUID());
    EXPECT_FALSE(IsOpen(study));
    // Still the one box from the refused close: the second close went through without a message.
    EXPECT_EQ(boxes.boxes.size(), 1u);

    // The main frame, the dialog and the print frame are locals, but the registration and the
    // palette outlive this body, so each pointer to them is cleared before they go.
    mainFrame.SetPointCorrelationDialog(nullptr);
    definition.DestroyWindow();
    ApplicationFrames::Register(nullptr);
    palette->m_frame = nullptr;
}

}
}
