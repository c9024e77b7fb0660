// The main frame's reaction to changed open studies: the automatic or last hanging protocol with
// its question when studies were added, the default filling, a waveform opened by itself, the
// deferred call that arranges nothing, the generic refresh at the end; the series image snapshot
// and the analysis view of a working area.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/WorkingAreaAnalysisView.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewTypes.h"
#include "localstudies/DicomObject.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "localstudies/Studies.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ViewToolSettings.h"
#include "studies/CWaveForm.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/main/FiledSampleObject.h"
#include "tests/frames/main/HangingProtocolFakes.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace open_studies_reaction_tests {

using framestest::As;
using protocolfakes::OpenSampleStudy;
using protocolfakes::Protocol;
using protocolfakes::TheWorld;
using StudyPtr = CGenericFrameWnd::StudyPtr;
using SeriesPtr = CGenericFrameWnd::SeriesPtr;

// Each test appends its own number to this prefix ("1.", "2", "3." and so on up to "10"), so the
// studies of two tests never share a UID.
const std::string kReactionStudy = studytest::kRoot + "160.";

// The answer the question box gives, the texts it was asked with (also among the calls), and
// whether another thread could take the protocol manager's lock while the box was open.
struct Questions {
    // Read anew at each call of the box. A test that wants a refusal sets IDNO before it calls the
    // frame.
    int answer = IDYES;
    std::vector<std::wstring> texts;
    std::vector<bool> lockFreeElsewhere;
};

// The box replacement is a plain function pointer and carries no context, so its answer and its
// records live in this static. It outlives a test, which is why SetUp assigns a fresh Questions.
Questions& TheQuestions()
{
    static Questions questions;
    return questions;
}

int AnsweringQuestionBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    // The style is masked with the two expected flags before the comparison, so further flags,
    // such as a default button, do not fail the test.
    EXPECT_EQ(style & (MB_YESNO | MB_ICONQUESTION), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    TheQuestions().texts.emplace_back(text != nullptr ? text : L"");
    // The probe has to run on another thread: the lock is a recursive mutex, and try_lock on the
    // thread that already owns it would succeed and hide that it is held. launch::async forces a
    // thread of its own, and get() waits for it, so the result belongs to the moment the box is
    // open.
    TheQuestions().lockFreeElsewhere.push_back(std::async(std::launch::async, [] {
                                                   const bool free = TheWorld().lock.try_lock();
                                                   // A lock that was taken must be given back by the
                                                   // same thread, as a mutex may only be unlocked by
                                                   // its owner.
                                                   if (free)
                                                       TheWorld().lock.unlock();
                                                   return free;
                                               }).get());
    // The question goes into the same list as the other calls, so a test can check that it comes
    // before the layout it asks about.
    TheWorld().calls.emplace_back("question");
    return TheQuestions().answer;
}

// The protocol manager of the application state, which records that it forgot what applies; its
// lock is the world's.
class RecordingManager final : public state::HangingProtocols {
public:
    void MigrateSettings() override {}
    void InvalidateApplicability() override { TheWorld().calls.emplace_back("applicability"); }
    // The frame and the probe in the question box must get the same mutex, or the probe would
    // report a free lock whatever the frame holds.
    std::recursive_mutex& GetLock() override { return TheWorld().lock; }
};

// The waveform every study made while it is set holds (its object unknown, so it opens inside).
utility::intrusive_ptr<IWaveform>& HeldWaveform()
{
    // Shared by the container and the recording of the waveform area, which compares against it.
    // It keeps its reference until TearDown sets it to null.
    static utility::intrusive_ptr<IWaveform> waveform;
    return waveform;
}

class OneWaveform final : public IWaveformContainer {
public:
    // The waveform is copied when the container is made. It must therefore be set before a study
    // is opened; a study made earlier does not pick it up.
    OneWaveform() : m_waveform(HeldWaveform()) {}
    void Clear() override { m_waveform = nullptr; }
    // The flag is ignored: the list has the one waveform, or is empty when none was set at
    // construction or after Clear.
    WaveformList GetWaveFormList(bool) override
    {
        return m_waveform ? WaveformList(std::vector<utility::intrusive_ptr<IWaveform>>{m_waveform}) : WaveformList();
    }

private:
    utility::intrusive_ptr<IWaveform> m_waveform;
};

// An analysis of a study: whether its curves come out and whether it refers to images.
struct NamedAnalysis final : odm::QuantitativeAnalysis {
    // The two flags steer PageAnalyses: they decide whether ComputeCurves and GetReferencedImages
    // answer a selection or null for this analysis.
    NamedAnalysis(std::string analysisName, bool curves, bool referenced)
        : name(std::move(analysisName)), curvesComeOut(curves), refersToImages(referenced)
    {
    }
    // The reaction under test does not depend on the results of these three, so they answer zero
    // or empty.
    std::int32_t CountEntriesUsing(const odm::Series*) override { return 0; }
    std::int32_t Commit() override { return 0; }
    std::vector<std::int32_t> GetKey() const override { return {}; }
    std::string name;
    bool curvesComeOut;
    bool refersToImages;
};
using AnalysisPtr = utility::intrusive_ptr<NamedAnalysis>;

// The analyses the next study made gets.
std::vector<AnalysisPtr>& PendingAnalyses()
{
    // A hand-over slot: a test fills it, and the next container made takes the content away.
    static std::vector<AnalysisPtr> analyses;
    return analyses;
}

class HeldAnalyses final : public IQuantitativeAnalyses {
public:
    // The exchange moves the pending analyses in and leaves an empty list behind. Of two studies
    // opened after one filling, the first gets them all and the second gets none.
    HeldAnalyses() : m_analyses(std::exchange(PendingAnalyses(), {})) {}
    void Clear() override { m_analyses.clear(); }
    bool HasUnsavedChanges() override { return false; }
    std::uint64_t GetCount() override { return m_analyses.size(); }
    bool HasAnalyses() override { return !m_analyses.empty(); }
    void VisitWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor) override
    {
        // The loop runs over a copy, which holds a reference to each analysis. A visitor that
        // leads to Clear() then neither breaks the iteration nor destroys the analysis it is
        // looking at.
        for (const AnalysisPtr& analysis : std::vector<AnalysisPtr>(m_analyses)) {
            // A visitor that answers false ends the walk at once, so a search stops at its first
            // match.
            if (!visitor(*analysis))
                return;
        }
    }
    bool RemoveROI(std::int32_t) override { return false; }

private:
    std::vector<AnalysisPtr> m_analyses;
};

// The image selections the analyses answer stand behind records of what they came from.
struct Selection {
    std::string name;
};

std::string NameOf(odm::QuantitativeAnalysis& analysis)
{
    // The downcast holds because PendingAnalyses, the one source of the held analyses, accepts
    // nothing but NamedAnalysis objects.
    return static_cast<NamedAnalysis&>(analysis).name;
}

std::shared_ptr<CImageSelection> SelectionNamed(std::string name)
{
    // The object behind the pointer is a Selection, so the deleter casts back before deleting.
    // Deleting it as a CImageSelection would run the wrong destructor.
    return {As<CImageSelection>(new Selection{std::move(name)}),
            [](CImageSelection* selection) { delete As<Selection>(selection); }};
}

// The analyses page (the sub-dialog token of the test) and the analyses' curves.
struct AnalysesPage {
    // Null by default, which means the panel has no such sub-dialog. NewAnalysesPage points it at
    // its own window object.
    CWnd* subDialog = nullptr;
    // When false, the sub-dialog is found but is not an analyses page, so nothing can be selected
    // in it.
    bool isAnalysesTab = true;
    // Whether an analysis counts as already chosen. A deferred call respects that, an immediate
    // one does not.
    bool current = false;
};

AnalysesPage& ThePage()
{
    static AnalysesPage page;
    return page;
}

class PageAnalyses final : public QuantitativeAnalysisStandIn {
public:
    std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() override
    {
        // Only the address of the token matters: it makes a pointer that is not null. The deleter
        // does nothing because the token is static and must not be freed.
        static int token = 0;
        return ThePage().current ? std::shared_ptr<CQuantitativeAnalysis>(As<CQuantitativeAnalysis>(&token),
                                                                          [](CQuantitativeAnalysis*) {})
                                 : nullptr;
    }
    CToolsAnalysesTab* AsAnalysesTab(CWnd& subDialog) override
    {
        // The same address comes back under the other type. It stands for a successful cast, and
        // null for a failed one.
        return ThePage().isAnalysesTab ? As<CToolsAnalysesTab>(&subDialog) : nullptr;
    }
    void SelectAnalysis(CToolsAnalysesTab&, odm::QuantitativeAnalysis& analysis) override
    {
        TheWorld().calls.push_back("select " + NameOf(analysis));
    }
    void RefreshAfterSelection(CToolsAnalysesTab&) override { TheWorld().calls.emplace_back("refresh analyses"); }
    std::shared_ptr<CImageSelection> ComputeCurves(odm::QuantitativeAnalysis& analysis) override
    {
        // Null tells the caller that no curves came out, so it goes on to the next analysis and at
        // last to the referenced images. The selection's name records which analysis and which of
        // the two ways it came from.
        const auto& named = static_cast<NamedAnalysis&>(analysis);
        return named.curvesComeOut ? SelectionNamed("curves of " + named.name) : nullptr;
    }
    std::shared_ptr<CImageSelection> GetReferencedImages(odm::QuantitativeAnalysis& analysis) override
    {
        const auto& named = static_cast<NamedAnalysis&>(analysis);
        return named.refersToImages ? SelectionNamed("images of " + named.name) : nullptr;
    }
};

class PageTools final : public ToolsPanelStandIn {
public:
    // One id finds the sub-dialog and any other gives null, so asking for a different page makes
    // the selection tests fail.
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT id) override { return id == 0x10000001 ? ThePage().subDialog : nullptr; }
    void ShowPage(CToolsGenericDlg&, int page, bool select) override
    {
        // The suffix makes the select flag visible: "page 10" means the page was asked for without
        // being selected, "page 10 selected" that it was.
        TheWorld().calls.push_back("page " + std::to_string(page) + (select ? " selected" : ""));
    }
};

// Opening the waveform area is recorded.
class WaveformOwnerAreas final : public WorkingAreaStandIn {
public:
    CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(CEmbeddedWorkingAreaGenericOwner&,
                                                     const utility::intrusive_ptr<IWaveform>& waveform) override
    {
        // A wrong waveform gets a text that Reaction() does not keep. The tests then count no
        // "waveform" step and fail instead of accepting it.
        TheWorld().calls.emplace_back(waveform == HeldWaveform() ? "waveform" : "another waveform");
        // No area comes back, so the steps after this one must manage with a null result.
        return nullptr;
    }
};

// The pane the waveform step and the analysis layout reach: it holds the active view and an
// analysis view, lies in an area of its own and belongs to the frame; showing an analysis in it
// is recorded.
class AnalysisPane final : public framestest::FakePane {
public:
    void ShowAnalysisInView(IFrameView& view, odm::QuantitativeAnalysis& analysis) override
    {
        // Cell 0 holds m_view, which SetUp also makes the frame's active view. The suffix is
        // missing when the analysis goes into another cell, such as the analysis view in cell 1.
        TheWorld().calls.push_back("show " + NameOf(analysis) + (&view == GetCellView(0) ? " in the active view" : ""));
    }
};

// The analysis layout "predefQA" as the layout services read and apply it.
struct AnalysisLayout {
    // When false, Read reports an error and the layout is given up before it is marked as
    // built-in.
    bool reads = true;
    // When false, the layout is tried but reports failure, after which no view may be shown or
    // tied.
    bool applies = true;
};

AnalysisLayout& TheAnalysisLayout()
{
    static AnalysisLayout layout;
    return layout;
}

class AnalysisLayouts final : public protocolfakes::FakeLayouts {
public:
    Layouts::LAYOUTINFO* NewLayoutInfo() override
    {
        // Nothing is allocated: the address of m_record serves as the record, and the two counters
        // tell whether each one made was also given back.
        ++made;
        return As<Layouts::LAYOUTINFO>(&m_record);
    }
    void DeleteLayoutInfo(Layouts::LAYOUTINFO* layout) override
    {
        // A record that did not come from NewLayoutInfo has another address and is caught here.
        EXPECT_EQ(layout, As<Layouts::LAYOUTINFO>(&m_record));
        ++deleted;
    }
    std::size_t Read(Layouts::LAYOUTINFO&, std::span<const std::uint8_t> data, bool& error) override
    {
        EXPECT_FALSE(data.empty()) << "the program's own record";
        // The error is told by the flag, and the count is then 0. A successful read claims to have
        // used all of the data.
        error = !TheAnalysisLayout().reads;
        return error ? 0 : data.size();
    }
    void SetBuiltIn(Layouts::LAYOUTINFO&) override { TheWorld().calls.emplace_back("built-in"); }
    bool ApplyLayoutWithContent(Layouts::LAYOUTINFO&, const std::shared_ptr<CImageSelection>& selection,
                                odm::QuantitativeAnalysis& analysis) override
    {
        // The selection's name is read through the pointer, so the caller must pass a selection
        // that is not null. The text joins analysis and selection, for example "predefQA b with
        // curves of b".
        TheWorld().calls.push_back("predefQA " + NameOf(analysis) + " with " + As<Selection>(selection.get())->name);
        return TheAnalysisLayout().applies;
    }
    // The counters are static because the services object is handed over when it is registered.
    // The tests read them without keeping a pointer to it, and must set both to zero before each
    // case.
    static inline int made = 0;
    static inline int deleted = 0;

private:
    int m_record = 0;
};

class AnalysisManager final : public protocolfakes::SegmentManager {
public:
    void SetQuantitativeAnalysisView(IFrameView* view, IFrameSegment& segment) override
    {
        EXPECT_NE(&segment, nullptr);
        // The test for null comes first so that a missing view does not match an analysisView that
        // was left unset and would count as the right one.
        TheWorld().calls.emplace_back(view != nullptr && view == analysisView ? "tie the analysis view"
                                                                              : "tie another");
    }
    // SetUp points this at m_analysisView; the manager does not own the view.
    IFrameView* analysisView = nullptr;
};

// A main frame without a window whose active view the test gives, recording the generic body's
// refresh of its segments and of its main toolbar.
class ReactionFrame final : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    void UpdateTitle(bool withStudy) override
    {
        // Reaction() leaves titles out, so a test that cares about them looks at the raw calls.
        TheWorld().calls.emplace_back(withStudy ? "title with the study" : "title without the study");
    }
    void OnSeriesChanged(const SeriesPtr& series, int kind) override
    {
        // A call without a series records its kind instead. The generic refresh at the end shows
        // up as "segments 1", and a refresh for one series would read differently.
        TheWorld().calls.push_back(series ? "segments of a series" : "segments " + std::to_string(kind));
    }
    void UpdateMainToolBar() override { TheWorld().calls.emplace_back("toolbar"); }
    IFrameView* activeView = nullptr;
};

class OpenStudiesReaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = apptest::UseFreshUserFolders("reaction");
        ASSERT_FALSE(m_folder.empty());
        // State left over from an earlier test goes first. The next Instance() call, further down,
        // then builds the state with the fakes and the maker registered in between.
        Global_C::Destroy();
        m_fakes.emplace();
        // This must come before the first Instance() call below, or the state would have its
        // hanging protocols from another maker and "applicability" would not be recorded.
        state::MemberMaker<state::HangingProtocols>::Register([] { return std::make_unique<RecordingManager>(); });
        SetWorkingAreaServices(std::make_unique<WaveformOwnerAreas>());
        // Both views lie in one pane of one segment.
        for (framestest::FakeView* view : {&m_view, &m_analysisView}) {
            view->framePane = &m_pane;
            view->frameSegment = &m_segment;
        }
        m_view.kind = ToKind(ViewType::Image);
        m_analysisView.kind = ToKind(ViewType::Analysis);
        // The order is the cell order: the active image view is cell 0 and the analysis view cell
        // 1. AnalysisPane::ShowAnalysisInView relies on it.
        m_pane.views = {&m_view, &m_analysisView};
        m_pane.area = &m_paneArea;
        m_paneArea.panes = {&m_pane};
        SetLayoutServices(std::make_unique<AnalysisLayouts>());
        // Set before the manager is handed to the segment services, which get its bare address.
        // The manager stays a member of the fixture.
        m_segmentManager.analysisView = &m_analysisView;
        SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&m_segmentManager, &m_scopeManager));
        SetQuantitativeAnalysisServices(std::make_unique<PageAnalyses>());
        ThePage() = AnalysesPage{};
        TheAnalysisLayout() = AnalysisLayout{};
        AnalysisLayouts::made = AnalysisLayouts::deleted = 0;
        PendingAnalyses().clear();
        StudyContainerFactory factory;
        // The factory makes one container per study, so what a study holds is fixed by the two
        // static slots at the moment it is opened.
        factory.waveforms = [](Study_C&) { return std::make_unique<OneWaveform>(); };
        factory.analyses = [](Study_C&) { return std::make_unique<HeldAnalyses>(); };
        StudyContainerFactory::Register(std::move(factory));
        // Asks for the state for the first time since Destroy, and stops the test if the
        // registered maker gave no manager.
        ASSERT_NE(Global_C::Instance().GetHangingProtocols(), nullptr);
        int status = 0;
        // The store must be open before a test files an object or sets a recent protocol.
        ASSERT_TRUE(Global_C::Instance().GetLocalStudies()->Open(&status)) << status;
        TheQuestions() = Questions{};
        platform::RegisterMessageBoxReplacement(&AnsweringQuestionBox);
        // The frame is made last, when the services, the state and the message box replacement it
        // may reach are in place.
        m_frame.emplace();
        // The pane could not name its owner earlier, because the frame did not exist yet.
        m_pane.owner = &*m_frame;
        m_frame->activeView = &m_view;
        for (Protocol& protocol : m_protocols)
            TheWorld().protocols.push_back(&protocol);
        // The common starting point: no automatic protocol, no last protocol, waveforms opened by
        // themselves. Tests change it with another call.
        UseSwitches(false, false, true);
    }
    void TearDown() override
    {
        // The frame goes first, while the studies, services and fakes it refers to still exist.
        m_frame.reset();
        platform::RemoveMessageBoxReplacement();
        // The studies are closed before the state that holds them is destroyed, and before the
        // static slots and the factory are cleared.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        HeldWaveform() = nullptr;
        PendingAnalyses().clear();
        StudyContainerFactory::Register({});
        SetQuantitativeAnalysisServices(nullptr);
        // The switches are written to the profile and would outlive the test, so they go back to
        // the starting values while the test's user folder is still in use.
        UseSwitches(false, false, true);
        m_fakes.reset();
        apptest::LeaveUserFolders(m_folder);
    }

    static void UseSwitches(bool automatic, bool last, bool openWaveforms)
    {
        // A failed ASSERT in a helper leaves only the helper. The test is marked as failed, but it
        // runs on with the switches as they are.
        ASSERT_TRUE(Settings::SetMainHangingsAuto(automatic));
        ASSERT_TRUE(Settings::SetMainHangingsLast(last));
        ASSERT_TRUE(Profile::WriteInt(L"Settings", L"AutoOpenWaveforms", openWaveforms ? 1 : 0));
        // The settings are cached, so without this the frame could still see the values of the
        // case before.
        Settings::ResetCache();
    }

    static const utility::intrusive_ptr<LocalStudies::Studies>& Store()
    {
        return Global_C::Instance().GetLocalStudies();
    }

    // A copy of pydicom's CT_small.dcm under the UIDs, filed in the store; the object.
    utility::intrusive_ptr<LocalStudies::DicomObject> FileObject(const std::string& studyUid, const std::string& sopUid)
    {
        return protocolfakes::FileSampleObject(m_folder, Store(), studyUid, sopUid, "P1");
    }

    // A change record: the studies just appeared (`first`), or only a series came.
    static StudiesContentChanges Change(bool first, bool series = true, bool waveform = false, bool analysis = false)
    {
        // With the defaults, Change(true) means studies that just appeared with series, and
        // Change(false) series added to what is open. Waveforms and analyses have to be asked for.
        StudiesContentChanges change;
        change.newAnalysis = analysis ? 1 : 0;
        change.firstLoaded = first ? 1 : 0;
        change.newSeries = series ? 1 : 0;
        change.newWaveform = waveform ? 1 : 0;
        return change;
    }

    // What the reaction did, in order, without the protocol application's inner steps.
    static std::vector<std::string> Reaction()
    {
        std::vector<std::string> steps;
        // This is a list of what to keep: a new kind of recorded call stays invisible to the tests
        // until it is added here. Titles and "another waveform" are dropped.
        for (const std::string& call : TheWorld().calls) {
            if (call.starts_with("layout ") || call.starts_with("panes ") || call.starts_with("fill") ||
                call == "question" || call == "waveform" || call.starts_with("segments") || call == "toolbar" ||
                call == "applicability" || call == "built-in" || call.starts_with("predefQA") ||
                call.starts_with("show ") || call.starts_with("tie ") || call.starts_with("select ") ||
                call.starts_with("page ") || call == "refresh analyses")
                steps.push_back(call);
        }
        return steps;
    }

    std::string RecentOf(const StudyPtr& study)
    {
        // Answers the UID stored for the study, not the protocol's name, and "none" when the store
        // has no entry.
        std::string protocol;
        return Store()->GetRecentHangingProtocol(study->GetStudyInstanceUID(), protocol) ? protocol : "none";
    }

    std::filesystem::path m_folder;
    // Optional, so that the fakes can be installed after the old state is gone and removed after
    // the new one is.
    std::optional<protocolfakes::InstalledFakes> m_fakes;
    // The managers, the pane, the area, the segment and the views refer to each other by bare
    // address. They are members so that they outlive the frame and the services that reach them.
    AnalysisManager m_segmentManager;
    protocolfakes::ScopeManager m_scopeManager;
    AnalysisPane m_pane;
    framestest::FakeWorkingArea m_paneArea;
    framefakes::FakeSegment m_segment;
    framestest::FakeView m_view;
    framestest::FakeView m_analysisView;
    // Optional, so that TearDown can destroy the frame before anything it uses.
    std::optional<ReactionFrame> m_frame;
    // P1 is switched off, P2 does not fit the studies.
    Protocol m_protocols[4] = {
        {"P1", "1.2.826.0.1.3680043.10.543.160.1", false},
        {"P2", "1.2.826.0.1.3680043.10.543.160.2", true, false},
        {"P3", "1.2.826.0.1.3680043.10.543.160.3"},
        {"P4", "1.2.826.0.1.3680043.10.543.160.4"},
    };
};

using Steps = std::vector<std::string>;

// Table of the arranging step. With P1 off and P2 not fitting, P3 is the first protocol that can
// be applied, and P4 is a second fitting one that must stay untouched.
TEST_F(OpenStudiesReaction, TheAutomaticProtocolOrTheDefaultFillingArrangesWhatChanged)
{
    struct Case {
        const char* what;
        bool automatic;
        StudiesContentChanges change;
        bool deferred;
        // Runs after the study is opened and right before the frame is called, so it can spoil the
        // protocols that the loop has just reset.
        std::function<void()> arrange;
        int answer;
        Steps steps;
    };
    // In the case where the layout of P3 does not apply, a second try would show as "layout P4 own
    // of P4", and a fallback as "fill". Neither may appear: a chosen protocol counts as the
    // arrangement even if it fails. "applicability" is expected in every row, the deferred one and
    // the refusal included.
    const Case cases[] = {
        {"the first study with automatic protocols off: filled",
         false,
         Change(true),
         false,
         {},
         IDYES,
         {"applicability", "fill", "segments 1", "toolbar"}},
        {"the first study with a fitting protocol: applied without a question, not filled",
         true,
         Change(true),
         false,
         {},
         IDYES,
         {"applicability", "layout P3 own of P3", "panes P3", "segments 1", "toolbar"}},
        {"a protocol whose layout does not apply: tried alone, still not filled",
         true,
         Change(true),
         false,
         [this] { m_protocols[2].layoutApplies = false; },
         IDYES,
         {"applicability", "layout P3 own of P3", "segments 1", "toolbar"}},
        {"added studies with a fitting protocol: asked, Yes applies it",
         true,
         Change(false),
         false,
         {},
         IDYES,
         {"applicability", "question", "layout P3 own of P3", "panes P3", "segments 1", "toolbar"}},
        {"added studies: No leaves everything, the refresh included",
         true,
         Change(false),
         false,
         {},
         IDNO,
         {"applicability", "question"}},
        {"the first study with no fitting protocol: filled",
         true,
         Change(true),
         false,
         [this] { m_protocols[2].applicable = m_protocols[3].applicable = false; },
         IDYES,
         {"applicability", "fill", "segments 1", "toolbar"}},
        {"the first study without any protocol: filled",
         true,
         Change(true),
         false,
         [] { TheWorld().protocols.clear(); },
         IDYES,
         {"applicability", "fill", "segments 1", "toolbar"}},
        {"added series without a protocol: nothing is filled",
         false,
         Change(false),
         false,
         {},
         IDYES,
         {"applicability", "segments 1", "toolbar"}},
        {"a deferred call arranges nothing",
         true,
         Change(true),
         true,
         {},
         IDYES,
         {"applicability", "segments 1", "toolbar"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs exactly one open study, so the one from the case before is closed.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        // Undoes what an earlier case's arrange changed. It also makes P2 applicable, which the
        // line after the loop takes back.
        for (Protocol& protocol : m_protocols)
            protocol.layoutApplies = protocol.applicable = true;
        m_protocols[1].applicable = false;
        // Filled again because one case empties the list.
        TheWorld().protocols = {&m_protocols[0], &m_protocols[1], &m_protocols[2], &m_protocols[3]};
        // Cleared after the old studies are closed, so that whatever this recorded does not count
        // for the new case.
        TheWorld().calls.clear();
        TheQuestions() = Questions{c.answer, {}};
        UseSwitches(c.automatic, false, true);
        ASSERT_TRUE(OpenSampleStudy(kReactionStudy + "1." + std::to_string(++number)));
        if (c.arrange)
            c.arrange();

        m_frame->OnOpenStudiesChanged(c.change, c.deferred);
        EXPECT_EQ(Reaction(), c.steps);
        // front() on an empty list is undefined, so the test stops here if nothing was recorded.
        ASSERT_FALSE(TheWorld().calls.empty());
        EXPECT_EQ(TheWorld().calls.front(), "title with the study") << "the title comes first";
    }
}

TEST_F(OpenStudiesReaction, TheQuestionNamesTheProtocolItOffers)
{
    UseSwitches(true, false, true);
    ASSERT_TRUE(OpenSampleStudy(kReactionStudy + "2"));
    // With No the text can be examined without a protocol being applied.
    TheQuestions().answer = IDNO;
    m_frame->OnOpenStudiesChanged(Change(false), false);
    ASSERT_EQ(TheQuestions().texts.size(), 1u);
    // P3 is the protocol to expect, as P1 is off and P2 does not fit.
    const std::wstring& text = TheQuestions().texts.front();
    EXPECT_NE(text.find(L"P3"), std::wstring::npos) << platform::WideToUtf8(text);
    EXPECT_EQ(text.find(L"%s"), std::wstring::npos) << "the name took the place of its directive";
    EXPECT_FALSE(LoadStringText(IDS_HP_APPLY_FMT).empty());
    // One entry means that the box came up once, and false that the other thread could not take
    // the lock at that moment.
    EXPECT_EQ(TheQuestions().lockFreeElsewhere, std::vector<bool>{false})
        << "the protocol list cannot change while the user decides";
}

// A stored protocol moves to the front of the list only if the setting is on and the protocol is
// both switched on and fitting. Otherwise the order of the list decides.
TEST_F(OpenStudiesReaction, WithLastOnThePrimaryStudysRecentProtocolIsTriedFirst)
{
    struct Case {
        const char* what;
        bool last;
        int recent; // index into the protocols; -1: none stored
        const char* applied;
    };
    // P4 is the protocol that shows the difference: it fits, but P3 stands before it. With index 3
    // stored and the setting on, P4 is applied; with the setting off, P3 is. Index 1 is P2, which
    // does not fit, and index 0 is P1, which is off, so both fall back to P3.
    const Case cases[] = {
        {"a recent protocol that fits comes first", true, 3, "P4"},
        {"a recent protocol that does not fit: the list from its start", true, 1, "P3"},
        {"a recent protocol that is switched off: the list from its start", true, 0, "P3"},
        {"none stored", true, -1, "P3"},
        {"with last off the recent protocol waits its turn", false, 3, "P3"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        TheWorld().calls.clear();
        UseSwitches(true, c.last, true);
        const std::string uid = kReactionStudy + "3." + std::to_string(++number);
        // The study is filed in the store before a recent protocol is set for it; the last check
        // of the loop reads the protocol back from there.
        ASSERT_TRUE(FileObject(uid, uid + ".1.1"));
        const StudyPtr study = OpenSampleStudy(uid);
        ASSERT_TRUE(study);
        // With -1 nothing is written, and the fresh UID makes sure that no protocol from an
        // earlier case is found.
        if (c.recent >= 0)
            Store()->SetRecentHangingProtocol(uid, m_protocols[c.recent].uid);

        // The studies count as just loaded, so no question comes between and the steps are the
        // same in all cases except for the protocol's name.
        m_frame->OnOpenStudiesChanged(Change(true), false);
        EXPECT_EQ(Reaction(), (Steps{"applicability", "layout " + std::string(c.applied) + " own of " + c.applied,
                                     "panes " + std::string(c.applied), "segments 1", "toolbar"}));
        // The digit in the name gives the index: for "P4" it is '4' - '1' = 3. Applying a protocol
        // also stores it, so where P4 was stored but P3 applied, P3's UID must now be found.
        EXPECT_EQ(RecentOf(study), m_protocols[c.applied[1] - '1'].uid);
    }
}

// Two choices are checked: which study the protocol is applied for, and which others are laid out
// along with it.
TEST_F(OpenStudiesReaction, TheProtocolIsAppliedForTheNewestStudyWithSeriesOfSeveralPatients)
{
    UseSwitches(true, false, true);
    const std::string older = kReactionStudy + "4.1";
    const std::string newest = kReactionStudy + "4.2";
    const std::string otherPatient = kReactionStudy + "4.3";
    // Only the two studies of patient A-1 are filed, since theirs are the recent protocols read at
    // the end.
    for (const std::string& uid : {older, newest})
        ASSERT_TRUE(FileObject(uid, uid + ".1.1"));
    const StudyPtr olderStudy = OpenSampleStudy(older, "A-1", 2460100);
    const StudyPtr newestStudy = OpenSampleStudy(newest, "A-1", 2460200);
    // The other patient's studies: the newest of all has no series to lay out, the oldest has.
    ASSERT_TRUE(OpenSampleStudy(otherPatient, "B-2", 2460300, false));
    // This study has series but belongs to B-2, so it must not appear in the layout although it
    // could be laid out.
    ASSERT_TRUE(OpenSampleStudy(otherPatient + ".1", "B-2", 2460000));
    ASSERT_TRUE(olderStudy && newestStudy);

    m_frame->OnOpenStudiesChanged(Change(true), false);
    // By number the order is 2460300, 2460200, 2460100, 2460000. The first has no series, so
    // 2460200 becomes the primary study; 2460100 follows as the same patient's, and 2460000 drops
    // out as the other patient's.
    EXPECT_EQ(TheWorld().studiesLaidOut, (std::vector<const Study_C*>{newestStudy.get(), olderStudy.get()}))
        << "the newest study with series, then the other studies of its patient";
    EXPECT_EQ(RecentOf(newestStudy), m_protocols[2].uid) << "the primary study records the protocol";
    // The older study was laid out too, but the protocol is not stored for it.
    EXPECT_EQ(RecentOf(olderStudy), "none");
}

TEST_F(OpenStudiesReaction, ANewWaveformOpensByItselfUnlessSeriesCameWithItAndTheSettingIsOff)
{
    struct Case {
        const char* what;
        bool series;
        bool openWaveforms;
        bool deferred;
        bool opens;
    };
    // The rows follow one rule: the waveform opens if the call is not deferred and either no
    // series came along or the setting is on. A waveform that comes alone thus ignores the
    // setting.
    const Case cases[] = {
        {"a waveform alone, the setting off", false, false, false, true},
        {"with series, the setting on", true, true, false, true},
        {"with series, the setting off", true, false, false, false},
        {"a deferred call", false, true, true, false},
    };
    // Set before the study is opened, because the container takes its copy when it is made.
    HeldWaveform() = utility::intrusive_ptr<IWaveform>(new CWaveForm(nullptr));
    // One study serves all cases: the change record, not the study, says that a waveform is new.
    ASSERT_TRUE(OpenSampleStudy(kReactionStudy + "5"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheWorld().calls.clear();
        UseSwitches(false, false, c.openWaveforms);
        m_frame->OnOpenStudiesChanged(Change(false, c.series, true), c.deferred);
        const Steps steps = Reaction();
        // Counting, rather than searching, also catches a waveform that is opened twice.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "waveform"), c.opens ? 1 : 0);
        // The refresh closes the reaction in each case, the deferred one included, so the waveform
        // step may not cut it short.
        EXPECT_EQ(steps.back(), "toolbar");
    }
}

// Shows how the analysis and its selection are chosen, and how far the steps get when one of them
// fails.
TEST_F(OpenStudiesReaction, ASingleNewStudyWithAnalysesIsShownInTheAnalysisLayoutBeforeTheFilling)
{
    struct Case {
        const char* what;
        std::vector<AnalysisPtr> analyses;
        bool secondStudy;
        bool reads;
        bool applies;
        // The filling follows in every case, so the analysis layout does not replace it the way an
        // applied protocol does.
        Steps layoutSteps; // between the applicability and the filling
    };
    // The pointer takes over the new object; the table and the study then share it by reference
    // count.
    const auto analysis = [](const char* name, bool curves, bool referenced) {
        return AnalysisPtr(new NamedAnalysis(name, curves, referenced));
    };
    // Analysis a has images but no curves, and b has curves. Curves are looked for in all analyses
    // before images count, so b wins although a comes first.
    const Steps shownB{"built-in", "predefQA b with curves of b", "show b in the active view", "tie the analysis view"};
    // Where neither analysis has curves, only the first is asked for its images: in the third case
    // b could offer some, yet the steps end after "built-in". A record that does not read ends
    // even before that, and a layout that does not apply ends before "show" and "tie".
    const Case cases[] = {
        {"the first analysis whose curves come out",
         {analysis("a", false, true), analysis("b", true, false)},
         false,
         true,
         true,
         shownB},
        {"no curves: the first analysis with the images it refers to",
         {analysis("a", false, true), analysis("b", false, true)},
         false,
         true,
         true,
         {"built-in", "predefQA a with images of a", "show a in the active view", "tie the analysis view"}},
        {"no curves and the first analysis refers to no images: no layout",
         {analysis("a", false, false), analysis("b", false, true)},
         false,
         true,
         true,
         {"built-in"}},
        {"the record does not read", {analysis("b", true, false)}, false, false, true, {}},
        {"the layout does not apply: the views stay as they are",
         {analysis("b", true, false)},
         false,
         true,
         false,
         {"built-in", "predefQA b with curves of b"}},
        {"another study is open", {analysis("b", true, false)}, true, true, true, {}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        TheWorld().calls.clear();
        TheAnalysisLayout() = AnalysisLayout{c.reads, c.applies};
        AnalysisLayouts::made = AnalysisLayouts::deleted = 0;
        const std::string uid = kReactionStudy + "7." + std::to_string(++number);
        // Must come before the study is opened, since the container empties the slot when it is
        // made.
        PendingAnalyses() = c.analyses;
        ASSERT_TRUE(OpenSampleStudy(uid));
        if (c.secondStudy) {
            // This study gets no analyses, as the first one took them. Its mere presence is what
            // keeps the layout away.
            ASSERT_TRUE(OpenSampleStudy(uid + ".2"));
        }

        m_frame->OnOpenStudiesChanged(Change(true, true, false, true), false);
        Steps steps{"applicability"};
        steps.insert(steps.end(), c.layoutSteps.begin(), c.layoutSteps.end());
        steps.insert(steps.end(), {"fill", "segments 1", "toolbar"});
        EXPECT_EQ(Reaction(), steps);
        // When another study is open both counters may be 0, so the check asks for balance and not
        // for a record having been made.
        EXPECT_EQ(AnalysisLayouts::deleted, AnalysisLayouts::made) << "the record is freed on every path";
    }
}

// The counterpart of the test before: the study here has an analysis that could be shown, and only
// the circumstances of the call speak against it.
TEST_F(OpenStudiesReaction, TheAnalysisLayoutWaitsForStudiesThatJustAppearedWithoutAProtocol)
{
    struct Case {
        const char* what;
        bool automatic;
        StudiesContentChanges change;
        bool deferred;
    };
    // Each row breaks one condition: the studies did not just appear, the call is deferred,
    // protocol P3 was applied, or the change record names no new analysis. In the last row the
    // study does hold one, so the record decides and not the content.
    const Case cases[] = {
        {"analyses added to a study on screen", false, Change(false, false, false, true), false},
        {"a deferred call", false, Change(true, true, false, true), true},
        {"a protocol was applied", true, Change(true, true, false, true), false},
        {"no new analysis", false, Change(true), false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        TheWorld().calls.clear();
        UseSwitches(c.automatic, false, true);
        // With curves and images both available, a missing layout cannot come from a lack of
        // something to show.
        PendingAnalyses() = {AnalysisPtr(new NamedAnalysis("b", true, true))};
        ASSERT_TRUE(OpenSampleStudy(kReactionStudy + "8." + std::to_string(++number)));
        m_frame->OnOpenStudiesChanged(c.change, c.deferred);
        const Steps steps = Reaction();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "built-in"), 0);
        // Stronger than the count of "built-in", which would also be 0 after a record was made and
        // failed to read.
        EXPECT_EQ(AnalysisLayouts::made, 0);
    }
}

TEST_F(OpenStudiesReaction, TheImageSnapshotHoldsEveryPlainSeriesWithItsAdditionCount)
{
    EXPECT_TRUE(m_frame->SnapshotSeriesImageCounts().empty()) << "no open study";
    const std::string first = kReactionStudy + "6.1";
    const auto object = FileObject(first, first + ".1.1");
    ASSERT_TRUE(object);
    const StudyPtr firstStudy = OpenSampleStudy(first);
    const StudyPtr secondStudy = OpenSampleStudy(kReactionStudy + "6.2");
    ASSERT_TRUE(firstStudy && secondStudy);
    // front() needs a series in the list, which OpenSampleStudy gives each study here.
    const SeriesPtr withImage = firstStudy->GetSeriesList(true).front();
    const SeriesPtr empty = secondStudy->GetSeriesList(true).front();
    // A series computed from the first series' image (a projection, say) is left out.
    const auto derivedObject = FileObject(first, first + ".2.1");
    ASSERT_TRUE(derivedObject);
    // A third series in the first study. It gets an image at once, so its absence from the
    // snapshot cannot be explained by its being empty.
    const SeriesPtr derived = studytest::SampleStore::MakeSeries(firstStudy, first + ".2");
    // The reference names the CT image storage class and the UID of the first object. It is what
    // makes this image count as derived.
    studytest::SampleStore::AddImage(derived, studytest::ObjectPtr(derivedObject.get()))
        ->AddSourceReference({"1.2.840.10008.5.1.4.1.1.2", first + ".1.1", -1});
    // Without this check the test could pass for the wrong reason, if the series were not
    // recognised as derived at all.
    ASSERT_TRUE(derived->HasDerivedImages());

    const std::map<SeriesPtr, std::uint32_t> before = m_frame->SnapshotSeriesImageCounts();
    // Series without an image are listed with 0 instead of being left out, so a later snapshot can
    // be compared with this one entry by entry.
    EXPECT_EQ(before, (std::map<SeriesPtr, std::uint32_t>{{withImage, 0}, {empty, 0}}));
    // The second pointer is made from the raw one. That works because the count sits in the object
    // itself, so both share it.
    studytest::SampleStore::AddImage(withImage, studytest::ObjectPtr(object.get()));
    const std::map<SeriesPtr, std::uint32_t> after = m_frame->SnapshotSeriesImageCounts();
    // The count of the series goes from 0 to 1, while the other stays at 0 and the derived one is
    // still missing.
    EXPECT_EQ(after, (std::map<SeriesPtr, std::uint32_t>{{withImage, 1}, {empty, 0}}))
        << "only the series that received an image moved";
}

// --- With a window: the analyses page of the tools panel ------------------------------------------

class NewAnalysesPage : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The state is dropped after the base has set up, so that the one used from here on is
        // built with the fakes and the factory below.
        Global_C::Destroy();
        m_fakes.emplace();
        // Both services are in place before the main frame is loaded, as the frame brings its
        // tools pane with it.
        SetToolsPanelServices(std::make_unique<PageTools>());
        SetQuantitativeAnalysisServices(std::make_unique<PageAnalyses>());
        ThePage() = AnalysesPage{};
        ThePage().subDialog = &m_subDialog;
        StudyContainerFactory factory;
        factory.analyses = [](Study_C&) { return std::make_unique<HeldAnalyses>(); };
        StudyContainerFactory::Register(std::move(factory));
        m_frame = LoadMainFrame();
        ASSERT_NE(m_frame, nullptr);
        ASSERT_NE(m_frame->GetToolsPane(), nullptr);
        // The tools pane is asked for its docking pane, which is the object that knows whether it
        // is visible.
        m_toolsPane = GetToolsPanelServices().GetPaneOf(*m_frame->GetToolsPane());
        ASSERT_NE(m_toolsPane, nullptr);
    }
    void TearDown() override
    {
        // The base tears down first, while the services and the state set up here are still there
        // for a closing frame. The rest follows from the studies down to the fakes.
        MainFrameTest::TearDown();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        PendingAnalyses().clear();
        StudyContainerFactory::Register({});
        SetQuantitativeAnalysisServices(nullptr);
        SetToolsPanelServices(nullptr);
        Global_C::Destroy();
        m_fakes.reset();
    }

    // The page requests and selections, in order.
    static std::vector<std::string> PageCalls()
    {
        std::vector<std::string> calls;
        for (const std::string& call : TheWorld().calls) {
            if (call.starts_with("page ") || call.starts_with("select "))
                calls.push_back(call);
        }
        return calls;
    }

    std::optional<protocolfakes::InstalledFakes> m_fakes;
    // No window is created for it: the fakes pass on its address and nothing more.
    CWnd m_subDialog;
    // Comes from LoadMainFrame and is not deleted by this fixture.
    CMainFrame* m_frame = nullptr;
    CDockablePane* m_toolsPane = nullptr;
};

// The page and the layout choose differently: here the first analysis is selected even though it
// has neither curves nor images.
TEST_F(NewAnalysesPage, NewAnalysesBringUpThePageWithTheFirstAnalysisOfTheOpenStudiesSelected)
{
    // The first study has none; the second study's first analysis is the one selected.
    ASSERT_TRUE(Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(kReactionStudy + "9.1"), false));
    // Filled only after the first study was opened, so that study stays without analyses and the
    // search has to go on to the second.
    PendingAnalyses() = {AnalysisPtr(new NamedAnalysis("a", false, false)),
                         AnalysisPtr(new NamedAnalysis("b", true, true))};
    ASSERT_TRUE(Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(kReactionStudy + "9.2"), false));
    // An analysis in a third study. If the search did not stop at its first match, "select c"
    // would turn up in the calls.
    PendingAnalyses() = {AnalysisPtr(new NamedAnalysis("c", true, true))};
    ASSERT_TRUE(Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(kReactionStudy + "9.3"), false));

    struct Case {
        const char* what;
        bool deferred;
        bool current;
        bool isAnalysesTab;
        bool newAnalysis;
        bool shown;
    };
    // The page is shown if an analysis is new, the sub-dialog is an analyses page, and the call is
    // not a deferred one that meets a current analysis. Both flags are needed to hold the page
    // back: deferred alone and current alone still show it.
    const Case cases[] = {
        {"new analyses", false, false, true, true, true},
        {"a catch-up call without a current analysis", true, false, true, true, true},
        {"a catch-up call leaves the current analysis alone", true, true, true, true, false},
        {"a current analysis does not hold back the immediate call", false, true, true, true, true},
        {"the sub-dialog is no analyses page", false, false, false, true, false},
        {"no new analysis", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheWorld().calls.clear();
        ThePage().current = c.current;
        ThePage().isAnalysesTab = c.isAnalysesTab;
        // Hidden before each case, because an earlier one may have brought it up. Its being
        // visible afterwards is then the doing of this call.
        m_frame->ShowToolsPane(false);
        ASSERT_EQ(m_toolsPane->IsVisible(), FALSE);

        // Nothing but the analysis flag is set, so neither the first load nor the series can
        // trigger other arranging.
        StudiesContentChanges change;
        change.newAnalysis = c.newAnalysis ? 1 : 0;
        m_frame->OnOpenStudiesChanged(change, c.deferred);
        // The pane must stay hidden when nothing is selected; an empty list of calls alone would
        // not show that.
        EXPECT_EQ(m_toolsPane->IsVisible() != FALSE, c.shown);
        EXPECT_EQ(PageCalls(), c.shown ? (std::vector<std::string>{"page 10", "select a"}) : std::vector<std::string>{})
            << "the tab is inserted without being selected";
    }
}

TEST_F(NewAnalysesPage, TheAnalysisLayoutLeavesThePageShowingTheAnalysisItSelected)
{
    // The fixture does not install these layouts itself; without them the "predefQA" step would
    // not be recorded.
    SetLayoutServices(std::make_unique<AnalysisLayouts>());
    TheAnalysisLayout() = AnalysisLayout{};
    PendingAnalyses() = {AnalysisPtr(new NamedAnalysis("b", true, false))};
    ASSERT_TRUE(Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(kReactionStudy + "10"), false));
    // Drops what loading the frame and opening the study recorded, so the list starts with the
    // reaction.
    TheWorld().calls.clear();

    StudiesContentChanges change;
    // The three flags together describe a study that has just appeared with series and analyses,
    // the situation in which both the page and the layout take part.
    change.firstLoaded = change.newSeries = change.newAnalysis = 1;
    m_frame->OnOpenStudiesChanged(change, false);
    std::vector<std::string> calls;
    // PageCalls() would drop the layout, the refresh and the filling, whose place in the order is
    // the point here.
    for (const std::string& call : TheWorld().calls) {
        if (call.starts_with("page ") || call.starts_with("select ") || call.starts_with("predefQA") ||
            call == "refresh analyses" || call == "fill")
            calls.push_back(call);
    }
    // The page selects b before the layout is applied, and it is refreshed after it and before the
    // filling, so that it ends up showing the same analysis as the views.
    EXPECT_EQ(calls, (std::vector<std::string>{"page 10", "select b", "predefQA b with curves of b", "refresh analyses",
                                               "fill"}));
}

// --- The analysis view of a working area ---------------------------------------------------------

TEST(WorkingAreaAnalysisView, TheFirstAnalysisViewInPaneAndCellOrderIsFound)
{
    // Makes a view of which only the kind is set, as the search looks at nothing else.
    const auto ofKind = [](std::uint32_t kind) {
        framestest::FakeView view;
        view.kind = kind;
        return view;
    };
    framestest::FakeView image = ofKind(ToKind(ViewType::Image));
    framestest::FakeView waveform = ofKind(0x2001);
    framestest::FakeView firstAnalysis = ofKind(ToKind(ViewType::Analysis));
    framestest::FakeView secondAnalysis = ofKind(ToKind(ViewType::Analysis));
    framestest::FakePane none, later, empty;
    // A null entry is a cell without a view; the search has to step over it instead of stopping or
    // reading through it.
    none.views = {&image, nullptr, &waveform};
    later.views = {nullptr, &firstAnalysis, &secondAnalysis};

    framestest::FakeWorkingArea withOne;
    // The order makes the search pass a pane without cells and one without a match before it
    // reaches the third, where the first of two analysis views is expected.
    withOne.panes = {&empty, &none, &later};
    EXPECT_EQ(frames::FindQuantitativeAnalysisView(withOne), &firstAnalysis);
    framestest::FakeWorkingArea without;
    // An image and a waveform view, an empty cell and an empty pane: none is a match, so the
    // answer is null. The kind has to be compared as a whole, not by its bits.
    without.panes = {&none, &empty};
    EXPECT_EQ(frames::FindQuantitativeAnalysisView(without), nullptr)
        << "a waveform view (0x2001) shares a bit with the analysis type but is none";
}

}
