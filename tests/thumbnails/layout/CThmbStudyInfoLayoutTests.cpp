// The study block's layout in both orientations: the header band and its rows for reports,
// signatures and loading progress; which grids stack where by mode and filter, with or without
// header strips; the block's extent when collapsed or without grids; the placing and hiding of
// the block's child windows and the making of its tab strip.
#include "tests/thumbnails/layout/BlockLayoutScene.h"
#include "tests/thumbnails/layout/SignedStudyIndex.h"

#include "frames/main/CMainFrame.h"
#include "platform/window/WindowGeometry.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "thumbnails/neighbours/Signatures.h"

#include <optional>

namespace blocklayouttest {
namespace {

// A rectangle given along the palette's axis and across it, as the vertical palette has it; the
// horizontal palette has x and y exchanged.
RECT Along(bool vertical, LONG acrossNear, LONG alongNear, LONG acrossFar, LONG alongFar)
{
    return vertical ? RECT{acrossNear, alongNear, acrossFar, alongFar}
                    : RECT{alongNear, acrossNear, alongFar, acrossFar};
}

std::string Text(const RECT& rect)
{
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + "}";
}

#define EXPECT_RECT(actual, expected) EXPECT_EQ(Text(actual), Text(expected))

class BlockLayout : public BlockLayoutScene, public ::testing::WithParamInterface<bool> {
protected:
    BlockLayout()
    {
        index.signedStudy = study->GetStudyInstanceUID();
        palette->SetVertical(GetParam());
    }
    ~BlockLayout() override { palette->m_frame = nullptr; }

    bool Vertical() const { return GetParam(); }
    // The palette's extent across its axis.
    LONG Cross() const
    {
        RECT client{};
        palette->GetClientRect(&client);
        return Vertical() ? client.right : client.bottom;
    }
    LONG AlongOf(const RECT& rect) const { return Vertical() ? rect.bottom - rect.top : rect.right - rect.left; }

    OneSignatureIndex index;
    app::ServiceOverride<sig::SignatureIndex> signatures = sig::OverrideSignatureIndex(index);
    CMainFrame mainFrame;
};

// Rows of L + 4 = 16 below the study lines of 2 L + 4 = 28; the band ends one pixel past them.
TEST_P(BlockLayout, HeaderRowsShareOneRowAndTheProgressRowFollows)
{
    struct Case {
        const char* what;
        bool reports;
        bool signatures; // a main frame and a signature of the study
        bool loading;
        LONG band;
        // (across near, across far) of the reports and signatures rows; along they start at 28.
        LONG reportsAcross;
        LONG signaturesFrom;
    };
    const LONG cross = Cross();
    const LONG half = cross / 2;
    const Case cases[] = {
        {"reports and signatures, no loading", true, true, false, 45, half, half},
        {"reports only", true, false, false, 45, cross, -1},
        {"signatures only", false, true, false, 45, -1, 0},
        {"neither", false, false, false, 29, -1, -1},
        {"neither, loading", false, false, true, 45, -1, -1},
        {"both, loading", true, true, true, 61, half, half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->m_reportsCount = c.reports ? 2 : 0;
        palette->m_frame = c.signatures ? &mainFrame : nullptr;
        block->m_showLoadProgress = c.loading;
        block->m_loading = c.loading;
        LayOut();
        const bool v = Vertical();
        EXPECT_EQ(AlongOf(block->m_rcHeaderBand), c.band);
        EXPECT_RECT(block->m_rcHeaderBand, Along(v, 0, 0, cross, c.band));
        EXPECT_RECT(block->m_rcStudyHeader, Along(v, 0, 0, cross, 28));
        const LONG rowEnd = c.reports || c.signatures ? 44 : 28;
        // A missing row is an empty rectangle at the study lines' far edge.
        EXPECT_RECT(block->m_rcReportsHeader,
                    c.reports ? Along(v, 0, 28, c.reportsAcross, 44) : Along(v, 0, 28, cross, 28));
        EXPECT_RECT(block->m_rcSignaturesHeader,
                    c.signatures ? Along(v, c.signaturesFrom, 28, cross, 44) : Along(v, 0, 28, cross, 28));
        EXPECT_RECT(block->m_rcProgress, Along(v, 0, rowEnd, cross, rowEnd + (c.loading ? 16 : 0)));
        EXPECT_EQ(block->HasReportsRow(), c.reports);
        EXPECT_EQ(block->HasSignaturesRow(), c.signatures);
        EXPECT_EQ(block->HasProgressRow(), c.loading);
    }
}

TEST_P(BlockLayout, ImageCountsBelowTheirTotalShowTheProgressRow)
{
    const std::pair<std::int32_t, std::int32_t> counts[] = {{3, 9}, {9, 9}, {0, 0}};
    for (const auto& each : counts) {
        block->m_imageCounts = each;
        LayOut();
        EXPECT_EQ(block->HasProgressRow(), each.first < each.second) << each.first << " of " << each.second;
    }
}

// The signatures row needs the main frame: the print composer's frame, any other frame and no
// frame reserve none, and neither does a study the index has no signature of.
TEST_P(BlockLayout, SignaturesRowOnlyInTheMainFrameForASignedStudy)
{
    workspacetest::KindFrame printFrame(frames::kDicomPrintFrameKind);
    workspacetest::KindFrame otherFrame(1);
    struct Case {
        const char* what;
        CGenericFrameWnd* frame;
        bool signedStudy;
        bool row;
    };
    const Case cases[] = {
        {"main frame, signed", &mainFrame, true, true},    {"main frame, no signature", &mainFrame, false, false},
        {"print frame, signed", &printFrame, true, false}, {"other frame, signed", &otherFrame, true, false},
        {"no frame, signed", nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        palette->m_frame = c.frame;
        index.signedStudy = c.signedStudy ? study->GetStudyInstanceUID() : "";
        LayOut();
        EXPECT_EQ(block->HasSignaturesRow(), c.row);
        EXPECT_EQ(AlongOf(block->m_rcHeaderBand), c.row ? 45 : 29);
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, BlockLayout, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Vertical" : "Horizontal";
                         });

}
}
