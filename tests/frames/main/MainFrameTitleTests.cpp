// The main window's title: its base, the study of the active view in brackets with the mark of
// unsaved changes, the hanging protocol in use, and no window text written when nothing changed.
#include "app/core/CViewContext.h"
#include "frames/main/CMainFrame.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/window/Messages.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeImageView.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using StudyPtr = utility::intrusive_ptr<Study_C>;

// The one view of the test: it shows a series, an analysis or a waveform of a study; only while
// it shows a series is it a view of series objects.
struct TitleView final : framestest::FakeView {
    // While series is null the frame gets no view context, so a study in the title can only come
    // from analysisStudy or waveformStudy.
    CViewContext* GetViewContext() override { return series ? this : nullptr; }
};

// A main frame whose active view the test chooses and that counts the texts written to it.
class TitleFrame final : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    // Not owned. Tests that point it at the fixture's view put null back before they end.
    IFrameView* activeView = nullptr;
    int textsSet = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // SetWindowText arrives here as WM_SETTEXT even when the text is unchanged, so the count
        // shows writes that comparing window texts would miss.
        if (message == WM_SETTEXT)
            ++textsSet;
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

std::wstring WindowText(CWnd& window)
{
    std::wstring text;
    window.GetWindowText(text);
    return text;
}

class MainFrameTitle : public framestest::MainFrameTest {
protected:
    // Name and patient ID are fixed, so studies differ only in UID and description: "Knee" gives
    // the title text "Doe^Jane, P7, Knee".
    StudyPtr MakeStudy(const std::string& uid, const std::string& description)
    {
        STUDY record = studytest::MakeRecord(uid, "Doe^Jane", "P7");
        record.studyDescription = description;
        return m_closer.Keep(Study_C::Create(record, false));
    }

    TitleView m_view;
    studytest::StudyCloser m_closer;
};

TEST_F(MainFrameTitle, TheTitleNamesTheStudyAndTheProtocolAndIsWrittenOnlyWhenItChanges)
{
    auto* frame = LoadFrameFrom<TitleFrame>(128);
    ASSERT_NE(frame, nullptr);
    // Read from the window before the first UpdateTitle, so the expected titles do not depend on
    // the wording of the loaded text.
    const std::wstring base = WindowText(*frame);
    ASSERT_FALSE(base.empty());
    const StudyPtr study = MakeStudy("1.2.826.0.1.3680043.10.543.126.1", "Knee");
    const std::wstring studyText = study->GetTitleText();
    ASSERT_EQ(studyText, L"Doe^Jane, P7, Knee");
    const SeriesPtr series = studytest::SampleStore::MakeSeries(study, "1.2.826.0.1.3680043.10.543.126.1.1");
    frame->activeView = &m_view;

    struct Case {
        const char* name;
        bool withStudy;
        bool showsSeries;
        bool unsaved;
        std::string protocol;
        std::wstring expected;
    };
    // The cases run in order on one frame, so each also checks the change from the title before
    // it. The mark follows the bracket and precedes the protocol. Without the study the mark goes
    // too, although the series still has unsaved changes.
    const Case cases[] = {
        {"base only: no study shown", true, false, false, "", base},
        {"with the study", true, true, false, "", base + L" - [" + studyText + L"]"},
        {"unsaved changes", true, true, true, "", base + L" - [" + studyText + L"] *"},
        {"with the protocol", true, true, true, "Chest CT", base + L" - [" + studyText + L"] * - Chest CT"},
        {"without the study", false, true, true, "Chest CT", base + L" - Chest CT"},
        {"back to the base", false, false, false, "", base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.series = c.showsSeries ? series : nullptr;
        series->SetUnsavedChanges(c.unsaved);
        frame->SetProtocolName(c.protocol);
        // Reset after the protocol is set, so that only writes made by UpdateTitle count.
        frame->textsSet = 0;
        frame->UpdateTitle(c.withStudy);
        EXPECT_EQ(WindowText(*frame), c.expected);
        // The base must stay free of brackets and protocol after the window text has gained them,
        // or the next update would append to an already extended title.
        EXPECT_EQ(frame->GetTitleBase(), platform::WideToUtf8(base)) << "the base is read once";
        // Asked again, the same title is not written again.
        const int written = frame->textsSet;
        frame->UpdateTitle(c.withStudy);
        EXPECT_EQ(frame->textsSet, written);
    }
    series->SetUnsavedChanges(false);
    frame->activeView = nullptr;
}

TEST_F(MainFrameTitle, AnAnalysisOrAWaveformViewNamesItsStudyWhenNoSeriesDoes)
{
    auto* frame = LoadFrameFrom<TitleFrame>(128);
    ASSERT_NE(frame, nullptr);
    const std::wstring base = WindowText(*frame);
    const StudyPtr analysed = MakeStudy("1.2.826.0.1.3680043.10.543.126.2", "Analysis");
    const StudyPtr recorded = MakeStudy("1.2.826.0.1.3680043.10.543.126.3", "ECG");
    frame->activeView = &m_view;

    // The series stays null throughout this test, so the waveform study is the only source of a
    // name here.
    m_view.waveformStudy = recorded;
    frame->UpdateTitle(true);
    EXPECT_EQ(WindowText(*frame), base + L" - [" + recorded->GetTitleText() + L"]");
    // The waveform study stays set, so both are on offer and the expected text shows which one
    // wins.
    m_view.analysisStudy = analysed;
    frame->UpdateTitle(true);
    EXPECT_EQ(WindowText(*frame), base + L" - [" + analysed->GetTitleText() + L"]") << "the analysis comes first";
    // With no active view the title falls back to the base, even though UpdateTitle is asked for
    // the study.
    frame->activeView = nullptr;
    frame->UpdateTitle(true);
    EXPECT_EQ(WindowText(*frame), base);
}

TEST_F(MainFrameTitle, AFrameWithoutTextKeepsItsTitle)
{
    auto* frame = LoadFrameFrom<TitleFrame>(128);
    ASSERT_NE(frame, nullptr);
    // Emptied before the first UpdateTitle, so the base is read as empty. The protocol set next
    // must not become a title on its own.
    frame->SetWindowText(L"");
    frame->SetProtocolName("Chest CT");
    // Clearing the text above was itself a counted WM_SETTEXT.
    frame->textsSet = 0;
    frame->UpdateTitle(true);
    EXPECT_EQ(frame->textsSet, 0);
    EXPECT_TRUE(frame->GetTitleBase().empty());
}

}
