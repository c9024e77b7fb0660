// Signature mode in the palette of the application's main frame: the study's block shows what
// the signature covers under the status tabs, as seen on the headless screen.
#include "tests/thumbnails/layout/SignedStudyIndex.h"
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include "objectmodel/ImageList_C.h"
#include "tests/TestProgramPaths.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

namespace signaturegridstest {
namespace {

using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;

class SignatureModeInTheViewer : public servicestest::MainFramePaletteScene {
protected:
    blocklayouttest::OneSignatureIndex index;
    // Declared after the index it refers to, so it is destroyed first and the override never
    // outlives the index.
    app::ServiceOverride<sig::SignatureIndex> signatures = sig::OverrideSignatureIndex(index);
};

TEST_F(SignatureModeInTheViewer, TheSignedStudysBlockShowsTheCoveredSeriesUnderTheValidTab)
{
    const StudyPtr study = OpenLoadedStudy("91", 2);
    index.signedStudy = study->GetStudyInstanceUID();
    const SeriesPtr first = *study->GetSeriesDict().GetSortedSeriesList(true).begin();
    // Keyed by SOP instance UID, one entry per image; the second series gets no entry and so
    // counts as unsigned.
    for (const studytest::ImagePtr& image : *first->GetImageList())
        index.covered->statuses[image->GetDicomObject()->GetSOPInstanceUID()] = SignatureRegistry::kValid;
    Services().UpdateStudies(*shown, true);
    ASSERT_EQ(shown->m_blocks.size(), 1u);
    CThmbStudyInfo* block = shown->m_blocks.front();

    shown->ApplySignatureFilter(index.signature);
    ASSERT_EQ(block->m_signatureFilter, index.signature) << "the viewer's frame is the main frame";
    const CThmbStudyInfo::GridList grids = block->SignatureGrids();
    ASSERT_EQ(grids.size(), 3u) << "series 1 valid; series 2 and the first object unsigned";
    EXPECT_EQ(grids[0]->GetGridInfo()->GetSeries(), first);
    EXPECT_EQ(grids[0]->GetGridInfo()->GetSubKind(), 1);
    // Three grids but two tabs: tabs stand for statuses, so the two unsigned grids share one.
    EXPECT_EQ(block->m_tabs.GetItemCount(), 2);
    EXPECT_EQ(block->m_tabs.GetCurSel(), 0);

    // Paint at once and handle the posted messages before visibility and the screenshot are
    // checked.
    shown->Invalidate(TRUE);
    shown->UpdateWindow();
    qvtest::DrainQueue();
    // The valid tab's grid is the one laid out and shown.
    EXPECT_NE(grids[0]->IsWindowVisible(), FALSE);
    EXPECT_EQ(grids[1]->IsWindowVisible(), FALSE);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(frame->m_hWnd, qvtest::BesideThisProgram("viewer_signature_mode.png"), error))
        << error;
}

}
}
