// The main frame's export and print commands over fake views and a folder printer: the print
// job's result codes, its page in the printer's folder with the expanded header, its wait for
// images with the views read on the frame's thread only, the messages of the print command, the
// DICOM print composer's start, and the export commands' rules.
#include "app/core/CGuiThread.h"
#include "app/core/GuiThreadSlot.h"
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "frames/generic/WorkingAreaPrintJob.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/PrintingExport.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/base/KnownFolders.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterSources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "settings/Profile.h"
#include "studies/CWorkerThread.h"
#include "studies/StudiesContainer_C.h"
#include "ui/dialogs/CWaitDlg.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/ui/dialogs/ModalLoopScript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace printcommands_tests {

using viewfakes::As;
using viewfakes::FakePane;
using viewfakes::FakeWorkingArea;
using viewfakes::View;

// The fixture registers the folder printer under this name, opens its device context by it and
// unregisters it by it again, so all three uses must name the same printer.
constexpr wchar_t kPrinterName[] = L"Print Job Folder";

// What a fake view answers about its loading: `loadingPolls` looks at it answer "still loading"
// before it answers `status`.
struct ViewLoad {
    bool empty = false;
    int status = 1;
    int loadingPolls = 0;
    bool unavailable = false;
    std::uint64_t loaded = 0;
    std::uint64_t total = 0;
};

// The one record through which a test steers the fakes and reads back what they saw. SetUp
// replaces it with a fresh value, so nothing carries over from the test before. It has no lock of
// its own. The view map is keyed by address, which suits the fixture's views because they stay in
// place for the whole test.
struct PrintWorld {
    std::map<const View*, ViewLoad> views;
    FakeWorkingArea* area = nullptr;
    // The threads the views were asked on, and a call made at every look at the first view.
    std::set<DWORD> viewThreads;
    // Called inside the first view's GetLoadStatus, before that look is answered. A test uses it
    // to change the world at a known moment of the job's wait, for example to take the working
    // area away or to ask for a cancel.
    std::function<void()> onFirstViewPoll;
    int layouts = 0;
    // The print dialog and the printer.
    bool dialogOk = true;
    // Counts the dialog even when it is then cancelled, because the fake raises it before it looks
    // at dialogOk.
    int dialogsShown = 0;
    HDC dc = nullptr;
    int copies = 1;
    int dialogToken = 0;
    // What the frame was asked to draw: the rectangle, and its answer.
    std::vector<RECT> drawn;
    // What the frame returns for WM_PRINT_WORKING_AREA. The default 0 lets the job go on to print,
    // while 6 comes back as the job's own result in the table of failures below.
    LRESULT drawAnswer = 0;
    std::function<void()> onDraw;
    // The export dialogs, the palettes with selected items and the composer.
    std::vector<std::wstring> imageExports;
    bool thumbnailsSelected = false;
    int videoExports = 0;
    int composersMade = 0;
    bool composerNeverReady = false;
    std::vector<framestest::CFrameGuiThread*> composers;
};

PrintWorld& World()
{
    static PrintWorld world;
    return world;
}

// A view whose loading the print record keeps; the record notes the threads that ask.
class PrintView final : public viewfakes::View {
public:
    bool IsEmpty() override { return Load().empty; }
    // Answers 3, still loading, until loadingPolls is used up, then the view's final status. With
    // loadingPolls at 2 the looks give 3, 3 and then status. The hook runs before the count is
    // tested, so whatever it changes in this view's record already holds for the same look.
    int GetLoadStatus() override
    {
        ViewLoad& load = Load();
        // Only cell 0 of the first pane fires the hook, so one pass over the four views calls it
        // once and a test can count passes by counting calls. The area is tested first because the
        // record holds none until SetUp has set it.
        if (World().area != nullptr && !World().area->panes.empty() &&
            this == World().area->panes.front()->GetCellView(0) && World().onFirstViewPoll)
            World().onFirstViewPoll();
        if (load.loadingPolls > 0) {
            --load.loadingPolls;
            return 3;
        }
        return load.status;
    }
    bool IsContentUnavailable() override { return Load().unavailable; }
    // Adds to the caller's sums instead of setting them, so one pair of counters can be passed
    // through several views and end up with their total.
    void GetLoadProgress(std::uint64_t& done, std::uint64_t& total) override
    {
        done += Load().loaded;
        total += Load().total;
    }

private:
    // Every answer of a view goes through here, which is what makes viewThreads complete for the
    // views. A view that is not in the map yet gets a default entry, loaded and not empty. The
    // reference stays valid when other entries are added, as std::map does not move its elements.
    ViewLoad& Load()
    {
        World().viewThreads.insert(::GetCurrentThreadId());
        return World().views[this];
    }
};

// The panes, their cells and the area are the frame's thread's as much as the views are: each
// look at them is recorded with the views'.
class PrintPane final : public FakePane {
public:
    std::vector<IFrameView*> GetCellViews() const override
    {
        World().viewThreads.insert(::GetCurrentThreadId());
        return FakePane::GetCellViews();
    }
};

class PrintArea final : public FakeWorkingArea {
public:
    void RecalcLayout() override
    {
        World().viewThreads.insert(::GetCurrentThreadId());
        ++World().layouts;
    }
    void GetPanes(std::vector<IFramePane*>& out) const override
    {
        World().viewThreads.insert(::GetCurrentThreadId());
        FakeWorkingArea::GetPanes(out);
    }
};

class FakePrinting final : public PrintingExportStandIn {
public:
    // A null pointer stands for a cancelled dialog. Otherwise the result points at a plain int in
    // the record, so the deleter does nothing and nobody may use it as a real dialog. The other
    // fakes here take the reference and leave it unread.
    std::shared_ptr<CPrintDlgEx> RunPrintDialog(CWnd&) override
    {
        ++World().dialogsShown;
        if (!World().dialogOk)
            return nullptr;
        return {As<CPrintDlgEx>(&World().dialogToken), [](CPrintDlgEx*) {}};
    }
    // Hands out the fixture's own device context, the same one for every job of a test. That is
    // how a test can start a document on it beforehand, and why the fixture aborts and deletes it
    // itself.
    HDC GetPrinterDC(CPrintDlgEx&) override { return World().dc; }
    int GetCopies(CPrintDlgEx&) override { return World().copies; }
    // 12.7 millimetres are half an inch, so at the printer's 300 dots per inch each margin is 12.7
    // / 25.4 * 300 = 150 dots. The page test counts with that number.
    frames::PrintMargins GetMargins(CPrintDlgEx&) override { return {12.7, 12.7, 12.7, 12.7}; }
    void RunExportImageDialog(CWnd&, const std::wstring& filter) override { World().imageExports.push_back(filter); }
    void RunExportVideoDialog(CWnd&) override { ++World().videoExports; }
    // The thread is also kept in the record, because TearDown needs it to hand it to the base
    // fixture for stopping even after the slot has been emptied.
    CGuiThread* CreateDicomPrintThread() override
    {
        ++World().composersMade;
        auto* thread = new framestest::CFrameGuiThread(frames::kDicomPrintFrameKind);
        World().composers.push_back(thread);
        return thread;
    }
    // Ready means that the thread has published its frame. The pointer is read with an atomic load
    // since it belongs to another thread than the one asking. composerNeverReady holds the answer
    // at no, whatever the thread has reached.
    bool IsDicomPrintFrameReady(CGuiThread& thread) override
    {
        return !World().composerNeverReady && static_cast<framestest::CFrameGuiThread&>(thread).frame.load() != nullptr;
    }
};

// Palettes of the stand-in with selected items when the test says so.
class SelectingPalettes final : public ThumbnailPaletteStandIn {
public:
    bool HasSelectedItems(CThumbnailPaletteWnd&) override { return World().thumbnailsSelected; }
};

// The main frame, standing in for the rendering of the working area, which has tests of its
// own: it records the rectangle and answers as the test says.
class PrintFrame final : public CMainFrame {
public:
    // withoutAreas makes the frame look as if its working areas had closed, and GetActivePane
    // follows the same flag so that the two answers agree. The base class is asked first and its
    // list then emptied, so the flag can be switched in the middle of a job.
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded) override
    {
        CMainFrame::GetWorkingAreas(areas, includeEmbedded);
        if (withoutAreas)
            areas.clear();
    }
    IFramePane* GetActivePane() override { return withoutAreas ? nullptr : CMainFrame::GetActivePane(); }
    bool withoutAreas = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Takes the drawing request before the real frame sees it. The rectangle is copied out
        // because the request is only reached through the sender's pointer. It is recorded before
        // onDraw runs, so a hook that spoils the printer's folder still leaves the drawing on
        // record.
        if (message == frames::WM_PRINT_WORKING_AREA) {
            const auto* request = reinterpret_cast<const frames::WorkingAreaPrintRequest*>(lParam);
            World().drawn.push_back(request->destination);
            if (World().onDraw)
                World().onDraw();
            return World().drawAnswer;
        }
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

// Runs a shell command and returns what it wrote to its standard output. The exit status is not
// looked at: a tool that cannot be run gives an empty text, and the caller's match then fails and
// shows it.
std::string CommandText(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), read);
        ::pclose(pipe);
    }
    return text;
}

// The result of a print job run on a worker while this thread serves the frame.
struct JobOutcome {
    // Starts at -1, which is none of the numbers the table of failures expects, so a job that
    // delivers no result cannot pass for one of them.
    std::intptr_t result = -1;
    std::int32_t position = 0;
    std::int32_t range = 0;
    bool cancelAllowed = false;
};

// A main frame over one working area with one pane of four views, all showing loaded images;
// the folder printer and a printer DC on it; the program named "Quenry Vada".
class PrintCommands : public framestest::FrameThreadTest {
protected:
    // The order matters. The record is emptied before the views enter themselves in it, the
    // services stand before the frame is loaded, and the folder exists before the printer that
    // writes to it is registered. The device context can only be opened on a printer already
    // registered.
    void SetUp() override
    {
        FrameThreadTest::SetUp();
        World() = PrintWorld{};
        SetWorkingAreaServices(std::make_unique<viewfakes::FakeWorkingAreas>());
        SetPrintingExportServices(std::make_unique<FakePrinting>());
        Global_C::Destroy();
        RegisterOpenStudies(&m_openStudies);
        SetStudyOpen(true);
        m_application.m_pszAppName = L"Quenry Vada";

        m_area.panes = {&m_pane};
        m_pane.area = &m_area;
        viewfakes::TheWorld().areas = {&m_area};
        for (std::size_t i = 0; i < m_views.size(); ++i) {
            m_views[i].name = "v" + std::to_string(i);
            m_views[i].pane = &m_pane;
            m_pane.views.push_back(viewfakes::Base(m_views[i]));
            // Each view is entered up front because the tests loop over this map to change all
            // views at once. A view missing from it would be left out of such a loop.
            World().views[&m_views[i]] = ViewLoad{};
        }
        m_pane.selected = 0;
        World().area = &m_area;

        std::error_code error;
        // The process id keeps test programs that run side by side out of each other's folder,
        // where a foreign file would upset the counts of printed files.
        m_folder = platform::PrivateTempFolder(error) / ("print-commands-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder, error);
        platform::SetPrintServer("127.0.0.1:1");
        platform::FolderPrinter printer;
        printer.name = kPrinterName;
        printer.folder = m_folder;
        // The sizes are in hundredths of a millimetre: 21590 / 2540 = 8.5 inches by 27940 / 2540 =
        // 11 inches, with 635 / 2540 = a quarter inch unprintable on each side. At 300 dots per
        // inch that is a page 3300 dots high with an edge of 75 dots.
        printer.capabilities.papers = {{"na_letter_8.5x11in", 21590, 27940, 635, 635, 635, 635}};
        printer.capabilities.resolutions = {{300, 300}};
        printer.capabilities.maxCopies = 99;
        platform::RegisterFolderPrinter(std::move(printer));
        m_dc = CreateDCW(L"WINSPOOL", kPrinterName, nullptr, nullptr);
        ASSERT_NE(m_dc, nullptr);
        World().dc = m_dc;
        // The &b codes part the line into left, centre and right, and &N turns into "Page 1 of 1"
        // for a job of one page. The footer's &p/&P turns into "1/1". The page test looks for
        // these expanded texts in the printed file.
        ASSERT_TRUE(Profile::WriteString(L"Settings", L"PrintPageHeader", L"Left&bCentre &N&bRight"));
        ASSERT_TRUE(Profile::WriteString(L"Settings", L"PrintPageFooter", L"&p/&P&h"));
        platform::ClearRecordedMessageBoxCalls();

        m_frame = LoadFrameFrom<PrintFrame>(128);
        ASSERT_NE(m_frame, nullptr);
        for (View& view : m_views)
            view.frame = m_frame;
        // The wait dialogs and the messages come from the language pack.
        AfxSetResourceHandle(m_texts);
    }
    // Undoes SetUp while the things still in use exist: the device context goes before its
    // printer, and the composers are handed over before the base fixture stops its threads. The
    // series is let go by the views and the fixture before the studies are removed, and the
    // printing services are taken away last.
    void TearDown() override
    {
        if (m_dc != nullptr)
            DeleteDC(m_dc);
        platform::UnregisterFolderPrinter(kPrinterName);
        platform::SetPrintServer("");
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        for (framestest::CFrameGuiThread* thread : World().composers)
            m_threads.push_back(thread);
        // Only the slot is emptied: the fixture stops the threads it made.
        (void)GetDicomPrintThreadSlot().Take();
        FrameThreadTest::TearDown();
        for (View& view : m_views)
            view.series = nullptr;
        m_series = nullptr;
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        SetPrintingExportServices(nullptr);
    }

    // The application's one open study with a series, or none.
    void SetStudyOpen(bool open)
    {
        // Every call begins by removing all studies, so at most one is open, whether the study was
        // open before or not. The series is made the first time only; closing and reopening the
        // study leaves m_series the same object.
        StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
        studies.RemoveAllStudies();
        if (!open)
            return;
        const std::string uid = studytest::kRoot + "133.1";
        const auto study = studies.OpenStudy(studytest::MakeRecord(uid), false);
        ASSERT_TRUE(study);
        if (!m_series)
            m_series = studytest::SampleStore::MakeSeries(study, uid + ".1");
    }

    // Runs PrintWorkingArea on a real worker, as the print command does, but without its dialogs.
    // The caller's thread plays the frame's thread for as long as the job runs.
    JobOutcome RunJob()
    {
        CWorkerThread worker(nullptr, m_frame->GetSafeHwnd());
        // The worker is a local variable, so the wait must not delete it. It also has to outlive
        // the reads of its progress below.
        worker.deleteAfterWait = false;
        int token = 0;
        auto* dialog = As<CPrintDlgEx>(&token);
        JobOutcome outcome;
        m_worker = &worker;
        EXPECT_TRUE(
            worker.Start([&] { return std::intptr_t{m_frame->PrintWorkingArea(worker, *dialog)}; }, nullptr, false));
        // The job has its views read on this thread, so the thread must keep serving messages
        // until the worker is done. Going straight to WaitForEnd would leave each side waiting for
        // the other.
        EXPECT_TRUE(framestest::PumpUntil([&] { return worker.done.load(); }));
        worker.WaitForEnd(&outcome.result);
        m_worker = nullptr;
        outcome.position = worker.progressPosition.load();
        outcome.range = worker.progressMaximum.load();
        outcome.cancelAllowed = worker.cancelAllowed.load();
        return outcome;
    }

    // The order of the files is whatever the directory gives. A folder that is gone yields an
    // empty list instead of an exception, because the error code form of the iterator is used.
    std::vector<std::filesystem::path> PrintedFiles() const
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder, error))
            files.push_back(entry.path());
        return files;
    }

    framestest::StateOpenStudies m_openStudies;
    viewfakes::SeriesPtr m_series;
    viewfakes::FakeServices m_viewFakes;
    PrintArea m_area;
    PrintPane m_pane;
    std::array<PrintView, 4> m_views;
    PrintFrame* m_frame = nullptr;
    // Set only while RunJob is running. A print started through the menu command has a worker of
    // its own, so a hook must test this pointer before using it.
    CWorkerThread* m_worker = nullptr;
    std::filesystem::path m_folder;
    HDC m_dc = nullptr;
};

// --- The print job --------------------------------------------------------------------------

TEST_F(PrintCommands, AWorkingAreaOfFourViewsPrintsAsOnePageWithItsHeader)
{
    // Two copies double the progress, four cells times two making 8, but still leave one file with
    // one page, since the copies are not drawn one by one.
    World().copies = 2;
    const JobOutcome outcome = RunJob();
    EXPECT_EQ(outcome.result, frames::kPrintJobPrinted);
    EXPECT_EQ(outcome.position, 4 * 2) << "the cells times the copies";
    EXPECT_EQ(outcome.range, 4 * 2);
    EXPECT_EQ(World().viewThreads, std::set<DWORD>{::GetCurrentThreadId()})
        << "the worker reads the views on the frame's thread only";
    EXPECT_EQ(World().layouts, 1) << "the working area is laid out again";

    const std::vector<std::filesystem::path> files = PrintedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("Quenry Vada Print Job-[0-9]+\\.pdf"))) << name;
    const std::string quoted = "'" + files[0].string() + "'";
    EXPECT_TRUE(std::regex_search(CommandText("pdfinfo " + quoted), std::regex("Pages:\\s+1\\n")));
    const std::string text = CommandText("pdftotext -layout " + quoted + " -");
    const std::string firstLine = text.substr(0, text.find('\n'));
    EXPECT_TRUE(std::regex_search(firstLine, std::regex("Left\\s+Centre Page 1 of 1\\s+Right"))) << text;
    EXPECT_NE(text.find("1/1"), std::string::npos) << "the footer";

    // The picture goes between the header and the footer, inside the page's margins: half an
    // inch at 300 dots per inch from the printable area (the paper less a quarter inch).
    ASSERT_EQ(World().drawn.size(), 1u);
    // The printable height is 3300 - 2 * 75 = 3150 dots, and less the 150 dot margin the picture
    // could reach down to 3000 at most. The header and the footer take their share, so top must
    // lie strictly below 150 and bottom strictly above 3000.
    const RECT drawn = World().drawn[0];
    EXPECT_NEAR(drawn.left, 150, 2) << "the margins count from the printable area";
    EXPECT_GT(drawn.top, 150);
    EXPECT_LT(drawn.bottom, 3300 - 2 * 75 - 150);
    EXPECT_LT(drawn.top, drawn.bottom);
}

TEST_F(PrintCommands, TheJobAnswersWhyItPrintedNothing)
{
    // The expected results are written as numbers, which pins the codes themselves: 3 for no
    // working area, 4 for nothing to print, 5 for a printer that refuses, 6 for images missing or
    // not rendered.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::intptr_t result;
    };
    const Case cases[] = {
        {"no working area", [this] { m_frame->withoutAreas = true; }, 3},
        {"empty views",
         [] {
             for (auto& [view, load] : World().views)
                 load.empty = true;
         },
         4},
        {"the only printable view is a hidden cell of the current pane",
         [this] {
             // Leaves view 2 as the only one with content and then hides just that cell, the third
             // flag of the list. The pane is also made the active one, since the case is about
             // hidden cells of the current pane.
             for (auto& [view, load] : World().views)
                 load.empty = view != &m_views[2];
             m_area.activePane = &m_pane;
             m_pane.hidden = {false, false, true};
         },
         4},
        {"an image failed to load", [this] { World().views[&m_views[3]].status = 2; }, 6},
        {"a view failed while another still loads",
         [this] {
             World().views[&m_views[1]].status = 2;
             World().views[&m_views[2]].loadingPolls = 2;
         },
         6},
        {"a document already started on the printer's context",
         [this] {
             // The fixture's own document occupies the context, so the job cannot start one there.
             // It stays open until the AbortDoc at the end of the loop.
             const DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), L"Other", nullptr, nullptr, 0};
             EXPECT_GT(StartDocW(m_dc, &document), 0);
         },
         5},
        {"the frame could not render the area", [] { World().drawAnswer = 6; }, 6},
        {"the working area goes while the job waits for images",
         [this] {
             // The first look answers "still loading" and the area vanishes during it, so the job
             // finds it gone when it looks again. The next case sets no loading polls: there the
             // area vanishes during the look that reports the image loaded, after which only the
             // drawing is left to notice.
             World().views[&m_views[0]].loadingPolls = 1;
             World().onFirstViewPoll = [this] { m_frame->withoutAreas = true; };
         },
         3},
        {"the working area goes before its picture is drawn",
         [this] { World().onFirstViewPoll = [this] { m_frame->withoutAreas = true; }; }, 3},
        {"the printer does not take the finished document",
         [this] {
             // The folder is removed while the picture is being drawn, when the document has
             // already started, so it is the end of the document that fails. The loop creates the
             // folder again before the next case.
             World().onDraw = [this] {
                 std::error_code error;
                 std::filesystem::remove_all(m_folder, error);
             };
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so everything a case may have changed is put back before
        // the next one is arranged. A new case that touches another field needs its reset here as
        // well.
        for (auto& [view, load] : World().views)
            load = ViewLoad{};
        m_pane.hidden.clear();
        m_area.activePane = nullptr;
        World().drawAnswer = 0;
        World().onDraw = nullptr;
        World().onFirstViewPoll = nullptr;
        World().drawn.clear();
        m_frame->withoutAreas = false;
        c.arrange();
        EXPECT_EQ(RunJob().result, c.result);
        if (c.result == frames::kPrintJobNoWorkingArea) {
            EXPECT_TRUE(World().drawn.empty()) << "the frame is not asked to draw an area it no longer has";
        }
        std::error_code error;
        std::filesystem::create_directories(m_folder, error);
        EXPECT_TRUE(PrintedFiles().empty()) << "no page reaches the folder";
        // Closes the document that a case may have left on the shared context. Otherwise the next
        // StartDocW on it would fail, and later cases would report a printer error for the wrong
        // reason.
        AbortDoc(m_dc);
    }
}

TEST_F(PrintCommands, TheJobWaitsForLoadingViewsAndFollowsTheirProgress)
{
    // The first view has content and will end as loaded, but answers "still loading" three times
    // while reporting 5 of 10 units. The other three views are loaded from the start.
    World().views[&m_views[0]] = ViewLoad{false, 1, 3, false, 5, 10};
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
    World().onFirstViewPoll = [&] {
        if (m_worker != nullptr)
            seen.emplace_back(m_worker->progressPosition.load(), m_worker->progressMaximum.load());
    };
    const JobOutcome outcome = RunJob();
    EXPECT_EQ(outcome.result, frames::kPrintJobPrinted);
    // One copy of four cells starts the job at position 0 of 4. The view's 5 of 10 units make that
    // 5 of 14 during the wait. The pair only has to turn up once, because the first look comes
    // before any progress has been added. At the end the position is back to counting cells, 4.
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(5, 4 + 10)), seen.end())
        << "the loaded and total units are added to the starting position and range";
    EXPECT_EQ(outcome.position, 4);
    EXPECT_EQ(World().viewThreads, std::set<DWORD>{::GetCurrentThreadId()});
    EXPECT_EQ(PrintedFiles().size(), 1u);
}

TEST_F(PrintCommands, ACancelledWaitEndsTheJobWithoutAPage)
{
    // Far more looks than the test needs, so the wait can only end early through the cancel, yet a
    // finite number, so a job that ignored the cancel would still come to an end.
    for (auto& [view, load] : World().views)
        load.loadingPolls = 1000;
    bool cancelAllowedWhileWaiting = false;
    int polls = 0;
    World().onFirstViewPoll = [&] {
        // By the third look the job is surely inside its wait, so the flag read here is the one
        // the wait has set. The cancel is requested on the worker directly, with no dialog taking
        // part.
        if (++polls == 3 && m_worker != nullptr) {
            cancelAllowedWhileWaiting = m_worker->cancelAllowed.load();
            m_worker->cancelRequested.store(true);
        }
    };
    const JobOutcome outcome = RunJob();
    EXPECT_EQ(outcome.result, frames::kPrintJobCancelled);
    EXPECT_TRUE(cancelAllowedWhileWaiting);
    EXPECT_FALSE(outcome.cancelAllowed) << "the flag is as it was before the wait";
    EXPECT_TRUE(PrintedFiles().empty());
}

// --- The print command --------------------------------------------------------------------------

TEST_F(PrintCommands, ThePrintCommandShowsTheMessageOfTheResult)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        UINT text; // 0: no message
        UINT icon;
        std::size_t files;
    };
    // Not every result has a message: a cancelled dialog and a missing working area both end
    // silently, while empty views only inform and the failures show an error icon.
    const Case cases[] = {
        {"printed", [] {}, 0, 0, 1},
        {"the dialog cancelled", [] { World().dialogOk = false; }, 0, 0, 0},
        {"no working area", [this] { m_frame->withoutAreas = true; }, 0, 0, 0},
        {"empty views",
         [] {
             for (auto& [view, load] : World().views)
                 load.empty = true;
         },
         IDS_WORKING_AREA_EMPTY, MB_ICONINFORMATION, 0},
        {"a failed load", [this] { World().views[&m_views[0]].status = 2; }, IDS_PRINT_WA_FAILED_MISSING_IMAGEDATA,
         MB_ICONERROR, 0},
        {"a document already started",
         [this] {
             const DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), L"Other", nullptr, nullptr, 0};
             EXPECT_GT(StartDocW(m_dc, &document), 0);
         },
         IDS_PRINT_ERROR, MB_ICONERROR, 0},
    };
    EXPECT_EQ(framestest::CommandState(*m_frame, ID_FILE_PRINT).first, true);
    SetStudyOpen(false);
    EXPECT_EQ(framestest::CommandState(*m_frame, ID_FILE_PRINT).first, false) << "without an open study";
    SetStudyOpen(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& [view, load] : World().views)
            load = ViewLoad{};
        World().dialogOk = true;
        m_frame->withoutAreas = false;
        std::error_code error;
        // The count of files at the end of a case must be that case's own, so the page printed by
        // an earlier one is removed first.
        for (const auto& file : PrintedFiles())
            std::filesystem::remove(file, error);
        platform::ClearRecordedMessageBoxCalls();
        c.arrange();
        framestest::RunCommandHandler(*m_frame, ID_FILE_PRINT);
        const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
        if (c.text == 0) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, LoadStringText(c.text));
            // The mask cuts the icon out of the style, so the check does not depend on the buttons
            // or other flags of the message box.
            EXPECT_EQ(calls[0].style & MB_ICONMASK, c.icon);
            EXPECT_EQ(calls[0].owner, m_frame->GetSafeHwnd());
        }
        EXPECT_EQ(PrintedFiles().size(), c.files);
        AbortDoc(m_dc);
    }
    EXPECT_EQ(World().viewThreads, std::set<DWORD>{::GetCurrentThreadId()});
}

TEST_F(PrintCommands, TheWaitDialogsCancelButtonEndsTheWaitForImages)
{
    for (auto& [view, load] : World().views)
        load.loadingPolls = 1000;
    bool enabledWhileWaiting = false;
    int polls = 0;
    World().onFirstViewPoll = [&] {
        if (++polls != 3)
            return;
        // The hook runs on the frame's thread, the same one that shows the wait dialog, so
        // GetActiveWindow, which knows only the calling thread's windows, can find it. If some
        // other window is active the hook leaves without cancelling and enabledWhileWaiting stays
        // false, which fails the test.
        const HWND dialog = ::GetActiveWindow();
        if (dynamic_cast<CWaitDlg*>(CWnd::FromHandlePermanent(dialog)) == nullptr)
            return;
        // The dialog's next tick shows what the job allows now.
        ::SendMessageW(dialog, WM_TIMER, CWaitDlg::kPollTimerId, 0);
        const HWND button = ::GetDlgItem(dialog, IDCANCEL);
        enabledWhileWaiting =
            button != nullptr && ::IsWindowVisible(button) != FALSE && ::IsWindowEnabled(button) != FALSE;
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    framestest::RunCommandHandler(*m_frame, ID_FILE_PRINT);
    EXPECT_TRUE(enabledWhileWaiting) << "the user can cancel while images load";
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty()) << "a cancelled print says nothing";
    EXPECT_TRUE(PrintedFiles().empty());
}

// --- The DICOM print composer ---------------------------------------------------------------------

TEST_F(PrintCommands, TheComposerStartsOnceAndComesToTheFrontWhenItRuns)
{
    {
        // A thread in the slot that has not started its loop: the composer is still starting.
        CGuiThread starting;
        // The slot holds a bare pointer to a local object here, so Forget has to take it out
        // before the block ends. With a thread in the slot that is not yet running its loop, the
        // command must not make a second one.
        GetDicomPrintThreadSlot().Put(&starting);
        framestest::RunCommandHandler(*m_frame, ID_PATIENT_PRINT);
        GetDicomPrintThreadSlot().Forget(&starting);
        EXPECT_EQ(World().composersMade, 0);
    }

    framestest::RunCommandHandler(*m_frame, ID_PATIENT_PRINT);
    ASSERT_EQ(World().composersMade, 1);
    CGuiThread* composer = GetDicomPrintThreadSlot().Peek();
    ASSERT_EQ(composer, World().composers.front());
    EXPECT_TRUE(composer->IsRunningLoop()) << "the command waited for the composer's frame";
    const HWND window = GetDicomPrintThreadSlot().GetMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, World().composers.front()->frame.load()->GetSafeHwnd());

    // Running with its window: brought to the front, no second thread.
    ::SetForegroundWindow(m_frame->GetSafeHwnd());
    // The main frame was put in front just before, so finding the composer's window in the
    // foreground afterwards can only come from this command.
    framestest::RunCommandHandler(*m_frame, ID_PATIENT_PRINT);
    EXPECT_EQ(World().composersMade, 1);
    EXPECT_EQ(::GetForegroundWindow(), window);
}

TEST_F(PrintCommands, CancellingTheComposersStartEndsTheWaitAndLeavesTheThreadStarting)
{
    World().composerNeverReady = true;
    qvtest::ModalLoopScript script;
    ASSERT_TRUE(script.IsReady());
    bool waitShown = false;
    // Queued before the command is run, because the command does not return while its wait dialog
    // is up. The step runs inside that dialog's loop, notes that it is indeed the wait dialog and
    // presses Cancel.
    script.Queue([&] {
        const HWND active = ::GetActiveWindow();
        waitShown = dynamic_cast<CWaitDlg*>(CWnd::FromHandlePermanent(active)) != nullptr;
        ::SendMessageW(active, WM_COMMAND, IDCANCEL, 0);
    });
    framestest::RunCommandHandler(*m_frame, ID_PATIENT_PRINT);
    EXPECT_TRUE(script.AllRan());
    EXPECT_TRUE(waitShown);
    ASSERT_EQ(World().composersMade, 1);
    EXPECT_EQ(GetDicomPrintThreadSlot().Peek(), World().composers.front()) << "the thread goes on starting";

    // Once it runs, the next command finds its window and starts no second composer.
    framestest::CFrameGuiThread* composer = World().composers.front();
    // Both conditions are needed: a composer whose loop is not running yet counts as still
    // starting, and without a frame there is no window to bring forward.
    ASSERT_TRUE(
        framestest::PumpUntil([composer] { return composer->frame.load() != nullptr && composer->IsRunningLoop(); }));
    // composerNeverReady is still set here, so the command gets the window to the front without
    // ever having been told that the composer's frame is ready.
    framestest::RunCommandHandler(*m_frame, ID_PATIENT_PRINT);
    EXPECT_EQ(World().composersMade, 1);
    EXPECT_EQ(::GetForegroundWindow(), composer->frame.load()->GetSafeHwnd());
}

// --- The export commands ----------------------------------------------------------------------------

class ExportCommands : public PrintCommands {
protected:
    void SetUp() override
    {
        // The palettes' services go in before the base SetUp, which loads the frame, and come out
        // after the base TearDown, so the frame never meets other services than these.
        SetThumbnailPaletteServices(std::make_unique<SelectingPalettes>());
        PrintCommands::SetUp();
        for (View& view : m_views)
            view.kind = ToKind(ViewType::Image);
    }
    void TearDown() override
    {
        PrintCommands::TearDown();
        SetThumbnailPaletteServices(nullptr);
    }
};

TEST_F(ExportCommands, ImagesExportWhenTheActiveViewHasASeries)
{
    const std::wstring filter = LoadStringText(IDS_PNG_JPEG_BMP_TIFF_FILES) + L"|";
    // Without a palette there would be nobody to ask for selected items, and the cases with
    // selected thumbnails would prove nothing.
    ASSERT_FALSE(m_frame->GetThumbnailPalettes().empty()) << "the main thumbnails bar's palette";
    struct Case {
        const char* what;
        bool open;
        bool series;
        bool seriesView;
        bool thumbnails;
        bool enabled;
    };
    // An open study is required in every case. Beyond that either source is enough: a series shown
    // by the active view, or selected thumbnails. The second row has both and stays disabled for
    // want of a study.
    const Case cases[] = {
        {"a series in the active view", true, true, true, false, true},
        {"no open study", false, true, true, true, false},
        {"a view without a series", true, false, true, false, false},
        {"a view of no series objects", true, true, false, false, false},
        {"a view without a series and selected thumbnails", true, false, true, true, true},
        {"no active view and selected thumbnails", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World().imageExports.clear();
        SetStudyOpen(c.open);
        m_views[0].series = c.series ? m_series : nullptr;
        m_views[0].seriesView = c.seriesView;
        World().thumbnailsSelected = c.thumbnails;
        // The label decides here: a text that begins with "no active view" selects no cell, any
        // other selects cell 0. The last two rows differ in nothing else, so rewording that label
        // would quietly turn the last case into a copy of the one before.
        m_pane.selected = std::string(c.what).rfind("no active view", 0) == 0 ? -1 : 0;
        EXPECT_EQ(framestest::CommandState(*m_frame, ID_EXPORT_IMAGES).first, c.enabled);
        // The command is run in the disabled cases too, and then no export dialog may open.
        framestest::RunCommandHandler(*m_frame, ID_EXPORT_IMAGES);
        EXPECT_EQ(World().imageExports, c.enabled ? std::vector<std::wstring>{filter} : std::vector<std::wstring>{});
    }
    EXPECT_EQ(filter.substr(filter.size() - 2), L"||") << "the pairs end with a bar, the list with one more";
}

TEST_F(ExportCommands, AVideoExportsFromAnImageViewWithASeries)
{
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool imageView;
        bool series;
        bool enabled;
    };
    // The view's kind and the view object must both say image. The section view fails by its kind
    // alone and the fourth row by the object alone, so neither test can stand in for the other.
    const Case cases[] = {
        {"an image view with a series", ToKind(ViewType::Image), true, true, true},
        {"a fusion image view", ToKind(ViewType::FusionImage), true, true, true},
        {"a section view", ToKind(ViewType::Section), true, true, false},
        {"no image view object", ToKind(ViewType::Image), false, true, false},
        {"no series", ToKind(ViewType::Image), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views[0].kind = c.kind;
        m_views[0].imageView = c.imageView;
        m_views[0].series = c.series ? m_series : nullptr;
        World().videoExports = 0;
        EXPECT_EQ(framestest::CommandState(*m_frame, ID_GENERATE_AVI_FILE).first, c.enabled);
        // As the menu and the accelerators send it: a disabled command does not run.
        ::SendMessageW(m_frame->GetSafeHwnd(), WM_COMMAND, ID_GENERATE_AVI_FILE, 0);
        // Anything the command has posted is worked off before the dialogs are counted, so a late
        // one would not slip into the next case.
        qvtest::DrainQueue();
        EXPECT_EQ(World().videoExports, c.enabled ? 1 : 0);
    }
}

}
