// The frames' automation commands as a client runs them: over the automation channel with the
// program's policy, against a frame on the test's thread whose studies come from pydicom's CT and
// MR samples opened through the study model, and whose views, sections and layouts are fakes.
#include "app/automation/CompactJson.h"
#include "app/core/ProgramMessageLoop.h"
#include "app/tables/ResourceSymbols.h"
#include "core/dicomtext/DicomDateTime.h"
#include "core/geometry/Plane.h"
#include "dicom/STUDY.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/SectionViews.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandLoad.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/CommandOutput.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/app/automation/AutomationTestSupport.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace viewfakes;

// Sends the frame's automation commands as JSON through a real client and server in this process
// and compares the replies as text. Request builds the command, and Serve runs the exchange on a
// client thread while the test's thread, which owns the frame's window, dispatches messages.
// Studies are opened from records read out of sample files; the working area, section views and
// layouts are fakes that note what they were asked. Some of those notes are process-wide statics,
// so SetUp clears the section, layout and command records before it makes the frame, and TearDown
// withdraws the fakes and closes the studies.
const std::string kPydicomFolder = "/usr/lib/python3/dist-packages/pydicom/data/test_files/";
// AddCtSeries and the requests share this constant, so a request that uses it finds the series the
// case has added.
const std::string kCtSeriesUid = "1.3.6.1.4.1.5962.1.3.1.1.20040119072730.12322";

// What the test frame's command handlers saw, in order; the frame records its replies too, so a
// test sees whether a command ran inside its request or after it.
struct CommandLog {
    std::mutex lock; // guards entries
    std::vector<std::string> entries;
    void Add(std::string entry)
    {
        const std::lock_guard guard(lock);
        entries.push_back(std::move(entry));
    }
    // Returns the entries and empties the log under one lock, so each entry is seen by one call.
    // SetUp discards the result to drop what an earlier case left.
    std::vector<std::string> Take()
    {
        const std::lock_guard guard(lock);
        return std::exchange(entries, {});
    }
};

CommandLog& TheCommandLog()
{
    static CommandLog log;
    return log;
}

// The menu an update request of the command came with: its handle and its one item as the
// update handler saw them.
struct ProbedMenu {
    // Null while no update request with a menu has arrived. The handle is kept past the request,
    // to ask afterwards whether the menu still exists.
    HMENU handle = nullptr;
    UINT itemId = 0;
    std::wstring itemText;
};

ProbedMenu& TheProbedMenu()
{
    static ProbedMenu probed;
    return probed;
}

// The main frame with one command of the later command Parts: clearing all views, enabled only
// while a study is open, as its real update handler decides.
class AutomationFrame : public CMainFrame {
    QV_DECLARE_MESSAGE_MAP()
public:
    // The base runs the command first and "replied" is noted after it. A handler that ran inside
    // the request therefore stands before that entry, a posted one behind it. Other commands leave
    // the log alone.
    int Execute(const std::wstring& command, const Json::Value& args, Json::Value& result) override
    {
        const int known = CMainFrame::Execute(command, args, result);
        if (command == L"DO_ACTION")
            TheCommandLog().Add("replied");
        return known;
    }

    void OnClearAllViews() { TheCommandLog().Add("cleared"); }
    void OnUpdateClearAllViews(CCmdUI* state)
    {
        // The command a client delivers like an accelerator is probed once more without a menu.
        if (state->m_pMenu != nullptr) {
            ProbedMenu& probed = TheProbedMenu();
            probed.handle = state->m_pMenu->GetSafeHmenu();
            // m_nIndex is the item's position in the menu, not its command, so the identifier is
            // read back from the menu itself.
            probed.itemId = GetMenuItemID(probed.handle, static_cast<int>(state->m_nIndex));
            // Room for seven characters and the terminator; a longer text would be cut. When
            // GetMenuStringW returns 0, the text is recorded as empty.
            std::array<wchar_t, 8> text{};
            probed.itemText = GetMenuStringW(probed.handle, state->m_nIndex, text.data(), static_cast<int>(text.size()),
                                             MF_BYPOSITION) > 0
                                  ? text.data()
                                  : L"";
        }
        // The list may be a null pointer as well as empty; both leave the command disabled.
        const auto studies = Global_C::Instance().GetOpenStudies().GetStudies();
        state->Enable(studies && studies->size() > 0 ? TRUE : FALSE);
    }
};

// Adds two entries for one command and links to CMainFrame's map, so that a command not listed
// here is still looked up in the base class.
const MessageMap* AutomationFrame::GetThisMessageMap()
{
    // Static because the map refers to these entries after the function has returned.
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<ID_CLEAR_ALL_VIEWS, &AutomationFrame::OnClearAllViews>(),
        UpdateCommandUIEntry<ID_CLEAR_ALL_VIEWS, &AutomationFrame::OnUpdateClearAllViews>(),
    };
    static constexpr MessageMap map{&CMainFrame::GetThisMessageMap, entries};
    return &map;
}

// Section views: a fake view with all section bits in its kind is one; replacing a view puts the
// fixture's section view into its cell.
struct SectionWorld {
    // Null makes ReplaceWithSectionView fail, which one case uses.
    View* replacement = nullptr;
    std::vector<std::string> calls;
    // The last plane set, as its coefficients A, B, C and D.
    double plane[4] = {0, 0, 0, 0};
};

SectionWorld& TheSections()
{
    static SectionWorld world;
    return world;
}

class FakeSectionViews final : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        // All three bits have to be present: the image view's 0x1 leaves 0x1 and the volume view's
        // 0x4 leaves 0, so of the fixture's views only the section view's 0x13 passes.
        return (As<View>(&view)->kind & 0x13) == 0x13 ? As<CSectionView>(&view) : nullptr;
    }
    bool ShowsSeries(CSectionView& view, const SeriesPtr& series) override { return As<View>(&view)->series == series; }
    void SetStandardOrientation(CSectionView&, int number) override
    {
        TheSections().calls.push_back("orientation " + std::to_string(number));
    }
    // Notes the call before it can fail, so a case sees the attempt even when null comes back. On
    // success the replacement takes over the old view's cell, pane and series; the old view keeps
    // its own pane pointer.
    IFrameView* ReplaceWithSectionView(IFrameView& view, const std::shared_ptr<CImageSelection>& selection,
                                       const SeriesPtr& series, const ImageData::ViewSettings* settings,
                                       int orientation) override
    {
        View* old = As<View>(&view);
        View* section = TheSections().replacement;
        // The command keeps the settings the segment has for the view: it hands none of its own.
        TheSections().calls.push_back(std::string(selection ? "replace with selection" : "replace without selection") +
                                      (settings != nullptr ? ", own settings" : "") + ", orientation " +
                                      std::to_string(orientation));
        // Nothing has been changed yet at this point, so a failed replacement leaves the cells as
        // they were.
        if (section == nullptr || old->pane == nullptr)
            return nullptr;
        // The loop variable is a reference to the pointer, so the assignment changes the pane's
        // cell and not a copy.
        for (IFrameView*& cell : old->pane->views) {
            if (cell == &view)
                cell = As<IFrameView>(section);
        }
        section->pane = old->pane;
        // From here on ShowsSeries is true for this series, which lets a second request reuse the
        // view instead of replacing it.
        section->series = series;
        return As<IFrameView>(section);
    }
    // Copies the four coefficients, so a case can check them after the plane object is gone.
    void SetPlane(CSectionView&, const zolib::Plane& plane, bool update) override
    {
        TheSections().plane[0] = plane.A();
        TheSections().plane[1] = plane.B();
        TheSections().plane[2] = plane.C();
        TheSections().plane[3] = plane.D();
        TheSections().calls.emplace_back(update ? "plane, update" : "plane");
    }
    void RecalculatePlainSection(CSectionView&) override { TheSections().calls.emplace_back("recalculate"); }
};

// One stored layout, "Two by two"; what was asked of the layouts, in order.
std::vector<std::string>& LayoutCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

class FakeLayouts final : public LayoutStandIn {
public:
    CLayoutInfo* FindByName(const std::string& name) override
    {
        // Matches the whole name, case included; any other name gives null.
        return name == "Two by two" ? As<CLayoutInfo>(&m_layout) : nullptr;
    }
    // The flag is noted as part of the entry, so a case sees whether automatic placing was
    // allowed.
    void ApplyLayout(CLayoutInfo&, bool allowAutoPlace) override
    {
        LayoutCalls().emplace_back(allowAutoPlace ? "apply, auto-place" : "apply");
    }
    void AddRecent(CLayoutInfo&) override { LayoutCalls().emplace_back("recent"); }

private:
    int m_layout = 0;
};

// The study record of a pydicom sample as the store lists it.
STUDY RecordOf(const std::string& path)
{
    DcmFileFormat file;
    // A file that can't be read is reported with its path but does not stop the function; the
    // fields then come out empty.
    EXPECT_TRUE(file.loadFile(path.c_str()).good()) << path;
    DcmDataset& data = *file.getDataset();
    // A tag that is absent gives an empty string and no failure, so a sample without a birth date
    // or description still makes a record.
    const auto text = [&data](const DcmTagKey& tag) {
        OFString value;
        return data.findAndGetOFString(tag, value).good() ? std::string(value.c_str()) : std::string();
    };
    STUDY record;
    record.studyInstanceUID = text(DCM_StudyInstanceUID);
    record.studyDescription = text(DCM_StudyDescription);
    record.patientName = text(DCM_PatientName);
    record.patientID = text(DCM_PatientID);
    record.studyDate = DicomDateTime::ParseDA(text(DCM_StudyDate).c_str());
    record.studyTime = DicomDateTime::ParseTM(text(DCM_StudyTime).c_str());
    record.birthDate = DicomDateTime::ParseDA(text(DCM_PatientBirthDate).c_str());
    return record;
}

class FrameAutomation : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The area, pane and views are arranged before the frame is loaded, since making the frame
        // already selects a cell.
        TheWorld().areas = {&area};
        area.panes = {&pane};
        // Cell 0 holds the image view and cell 1 the volume view, so `pane.selected = 0` in the
        // cases makes the image view the active one.
        pane.views = viewfakes::Cells({&imageView, &volumeView});
        imageView.name = "image";
        // The kinds are bit masks. RepaintViews and AsSectionView test their bits, so changing a
        // value changes which views those take.
        imageView.kind = 0x1;
        volumeView.name = "3d";
        volumeView.kind = 0x4;
        sectionView.name = "section";
        sectionView.kind = 0x13;
        imageView.pane = volumeView.pane = &pane;
        TheSections() = SectionWorld{};
        // The section view sits in no cell until a command replaces a view with it.
        TheSections().replacement = &sectionView;
        SetSectionViewServices(std::make_unique<FakeSectionViews>());
        LayoutCalls().clear();
        SetLayoutServices(std::make_unique<FakeLayouts>());
        TheCommandLog().Take();
        frame = LoadFrameFrom<AutomationFrame>(128);
        ASSERT_NE(frame, nullptr);
        // The main frame selects the first cell while it is made; the cases choose their own.
        pane.selected = -1;
        imageView.frame = volumeView.frame = sectionView.frame = frame;

        server = std::make_unique<platform::AutomationServer>(automation::ProgramChannelOptions());
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        ASSERT_TRUE(client.Connect(::getpid(), error)) << error;
        // Opening the dispatcher is itself a call that the frame's thread has to answer, so it
        // goes through Serve. The later requests use the number it gives.
        Serve([this] { dispatcher = automationtest::OpenDispatcher(client, frame->GetSafeHwnd()); });
        ASSERT_NE(dispatcher, 0u);
    }
    void TearDown() override
    {
        // The channel is closed first, so no request can arrive while the studies are removed and
        // the fakes withdrawn.
        client.Disconnect();
        server->Stop();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        SetSectionViewServices(nullptr);
        SetLayoutServices(nullptr);
        FrameTest::TearDown();
    }

    // Runs `work` on a client thread while this thread, the frame's, serves the channel's calls.
    void Serve(const std::function<void()>& work)
    {
        qvtest::ServeMessagesWhile(work);
        // Runs what is still waiting, such as a command posted by the request, so its effects are
        // there when Request returns.
        qvtest::DrainQueue();
    }

    // The reply to `command` with the arguments (JSON text; empty: none) as the client reads it.
    std::string Request(const std::string& command, const std::string& args = "")
    {
        // The arguments are pasted in as raw JSON, which lets a case send a value of the wrong
        // type. With none given, the "args" field is left out altogether.
        const std::string request = "{\"hwnd\":" + std::to_string(automationtest::Number(frame->GetSafeHwnd())) +
                                    ",\"command\":\"" + command + "\"" + (args.empty() ? "" : ",\"args\":" + args) +
                                    "}";
        std::string reply;
        // Serve comes back after the exchange has ended, so the captured reply is filled in by the
        // time it is returned.
        Serve([&] { reply = automationtest::RunExchange(client, dispatcher, request).reply; });
        return reply;
    }

    utility::intrusive_ptr<Study_C> OpenSample(const std::string& sample)
    {
        // Only the record is handed over, not the path of the file it was read from.
        return Global_C::Instance().GetOpenStudies().OpenStudy(RecordOf(kPydicomFolder + sample), false);
    }

    // A series of the open study under the CT sample's series UID.
    SeriesPtr AddCtSeries(const utility::intrusive_ptr<Study_C>& study)
    {
        odm::SeriesBaseInfo_C information;
        information.SetSeriesUID(kCtSeriesUid);
        information.SetStudyInstanceUID(study->GetStudyInstanceUID());
        SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()), information);
        // Were the insertion refused, later requests would fail for want of a series and hide the
        // cause.
        EXPECT_TRUE(study->GetSeriesDict().Insert(series));
        return series;
    }

    FakeServices fakes;
    FakeWorkingArea area;
    FakePane pane;
    View imageView;
    View volumeView;
    View sectionView;
    AutomationFrame* frame = nullptr;
    std::unique_ptr<platform::AutomationServer> server;
    platform::AutomationClient client;
    // 0 means that none has been opened; SetUp stops the case in that state.
    std::uint64_t dispatcher = 0;
};

// The exact text of one study in a reply: fields in alphabetical order, the date as eight digits,
// the time with colons, and an empty string for the birth date the sample lacks.
const std::string kCtStudy = R"({"birthDate":"","patientID":"1CT1","patientName":"CompressedSamples^CT1",)"
                             R"("studyDate":"20040119","studyDescription":"e+1",)"
                             R"("studyInstanceUID":"1.3.6.1.4.1.5962.1.2.1.20040119072730.12322",)"
                             R"("studyTime":"07:27:30"})";
const std::string kMrStudy = R"({"birthDate":"","patientID":"4MR1","patientName":"CompressedSamples^MR1",)"
                             R"("studyDate":"20040826","studyDescription":"",)"
                             R"("studyInstanceUID":"1.3.6.1.4.1.5962.1.2.4.20040826185059.5457",)"
                             R"("studyTime":"18:50:59"})";

// Starts with no study open, where the list is an empty array and not a missing field. Afterwards
// the two studies are expected in the order they were opened.
TEST_F(FrameAutomation, TheOpenStudiesAreListedWithTheirDatesAndTimes)
{
    EXPECT_EQ(Request("LOADED_STUDIES"), "{\"status\":\"ok\",\"studies\":[]}\n");
    EXPECT_EQ(Request("LOADED_STUDIES_COUNT"), "{\"count\":0,\"status\":\"ok\"}\n");
    OpenSample("CT_small.dcm");
    OpenSample("MR_small.dcm");
    EXPECT_EQ(Request("LOADED_STUDIES"), "{\"status\":\"ok\",\"studies\":[" + kCtStudy + "," + kMrStudy + "]}\n");
    EXPECT_EQ(Request("LOADED_STUDIES_COUNT"), "{\"count\":2,\"status\":\"ok\"}\n");
}

TEST_F(FrameAutomation, AStudyWithoutAStudyTimeListsAnEmptyTime)
{
    // The process id in the folder's name keeps test processes that run at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv-automation-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / "CT_without_time.dcm";
    std::filesystem::copy_file(kPydicomFolder + "CT_small.dcm", copy,
                               std::filesystem::copy_options::overwrite_existing);
    // Erases the study time in the copy without leaving a backup file. The tool's output, errors
    // included, is kept to be shown if the comparison below fails, for instance because the tool
    // is not installed.
    const std::string erased = qvtest::CommandOutput("dcmodify -nb -e '(0008,0030)' '" + copy.string() + "' 2>&1");
    Global_C::Instance().GetOpenStudies().OpenStudy(RecordOf(copy.string()), false);
    // The record has been read by now, so the folder can go before the request is made.
    std::filesystem::remove_all(folder);
    std::string expected = kCtStudy;
    // Takes out the eight characters of the time and leaves the field itself, with an empty string
    // as its value.
    expected.replace(expected.find("07:27:30"), 8, "");
    EXPECT_EQ(Request("LOADED_STUDIES"), "{\"status\":\"ok\",\"studies\":[" + expected + "]}\n") << erased;
}

// One row of the action test. Empty `args` sends no arguments, and `log` lists the expected
// entries in order.
struct ActionCase {
    const char* what;
    const char* args;
    bool studyOpen;
    const char* reply;
    std::vector<std::string> log;
};

// Checks reply and order of events together. An enabled clear logs "cleared" and then "replied";
// with "post" set the same command waits in the queue, so the order turns round. A refused command
// logs the reply alone.
TEST_F(FrameAutomation, AnActionRunsUnderTheRulesOfItsMenuItem)
{
    const ActionCase cases[] = {
        {"disabled by its update handler", R"({"id":"ID_CLEAR_ALL_VIEWS"})", false, "disabled", {"replied"}},
        {"enabled by its update handler", R"({"id":"ID_CLEAR_ALL_VIEWS"})", true, "ok", {"cleared", "replied"}},
        {"posted runs after the reply",
         R"({"id":"ID_CLEAR_ALL_VIEWS","post":true})",
         true,
         "ok",
         {"replied", "cleared"}},
        {"a command without any handler", R"({"id":"ID_ALM_RENAME"})", true, "ok", {"replied"}},
        {"a tool button without an open study", R"({"id":"ID_A_ZOOM_IMG"})", false, "disabled", {"replied"}},
        {"an unknown symbol", R"({"id":"ID_NO_SUCH_COMMAND"})", true, "unknown action", {"replied"}},
        {"no id", R"({"post":true})", true, "missing action id", {"replied"}},
        {"a numeric id", R"({"id":32916})", true, "missing action id", {"replied"}},
        {"no arguments at all", "", true, "missing action id", {"replied"}},
    };
    for (const ActionCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Every row starts without studies, so one opened for an earlier row cannot enable the
        // command.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        if (test.studyOpen)
            OpenSample("CT_small.dcm");
        // Reset for each row, so a handle found afterwards comes from this row's request.
        TheProbedMenu() = ProbedMenu{};
        EXPECT_EQ(Request("DO_ACTION", test.args), std::string("{\"status\":\"") + test.reply + "\"}\n");
        EXPECT_EQ(TheCommandLog().Take(), test.log);
        // Probed as a menu item of its own, whose menu is gone again whichever way it was answered.
        const ProbedMenu& probed = TheProbedMenu();
        // Only the rows that name this command reach its update handler; for all others the handle
        // has to be null still.
        EXPECT_EQ(probed.handle != nullptr,
                  std::string_view(test.args).find("ID_CLEAR_ALL_VIEWS") != std::string_view::npos);
        if (probed.handle != nullptr) {
            EXPECT_EQ(probed.itemId, UINT{ID_CLEAR_ALL_VIEWS});
            EXPECT_EQ(probed.itemText, L"-");
            // The request must have destroyed its probing menu before it returned, for the
            // disabled, direct and posted rows alike.
            EXPECT_FALSE(IsMenu(probed.handle));
        }
    }
}

TEST_F(FrameAutomation, AFrameInAModalStateRunsOnlyTheAlwaysEnabledCommands)
{
    // As a modal dialog owned by the frame disables it.
    frame->EnableWindow(FALSE);
    ASSERT_FALSE(frame->IsWindowEnabled());
    // These two refusals differ from the other replies in form: they have spaces inside the braces
    // and no newline at the end.
    EXPECT_EQ(Request("DISPLAY_IMAGE", R"({"seriesInstanceUID":"1.2","sopInstanceUID":"1.3"})"),
              "{ \"status\": \"disabled\" }");
    EXPECT_EQ(Request("DO_ACTION", R"({"id":"ID_CLEAR_ALL_VIEWS"})"), "{ \"status\": \"disabled\" }");
    EXPECT_EQ(Request("LOADED_STUDIES_COUNT"), "{\"count\":0,\"status\":\"ok\"}\n");
    EXPECT_EQ(Request("LOADED_STUDIES"), "{\"status\":\"ok\",\"studies\":[]}\n");
    // The counter of the frame's thread, which runs no idle phases of the program's loop here.
    EXPECT_EQ(Request("IDLE_COUNTER"), "{\"counter\":" + std::to_string(GetIdleCounter()) + ",\"status\":\"ok\"}\n");
    EXPECT_EQ(Request("SETUP_ON-DEMAND"), "{\"status\":\"ok\"}\n");
    const std::string status = Request("ON-DEMAND_STATUS");
    // The detail is the loader's own, so only what stands around it is compared. A match of rfind
    // at position 0 means that the text begins this way.
    EXPECT_EQ(status.rfind("{\"detail\":", 0), 0u) << status;
    EXPECT_TRUE(status.ends_with(",\"status\":\"ok\"}\n")) << status;
    frame->EnableWindow(TRUE);
    // The frame is enabled again beforehand, so this answer is about the unknown name and not
    // about the modal state.
    EXPECT_EQ(Request("NO_SUCH_COMMAND"), "{\"status\":\"no handler for command : 'NO_SUCH_COMMAND'\"}\n");
}

// The layout is looked up by "id", which has to be a string: a number, a "name" field or no
// arguments are all answered as a missing id, while a string that matches no layout is quoted in
// the reply.
TEST_F(FrameAutomation, TheMainFrameAppliesAStoredLayoutByName)
{
    const struct {
        const char* args;
        const char* reply;
    } cases[] = {
        {R"({"id":"x"})", "Uknown layout 'x'"},
        {R"({"id":7})", "Missing layout id"},
        {R"({"name":"Two by two"})", "Missing layout id"},
        {"", "Missing layout id"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.args);
        EXPECT_EQ(Request("APPLY_LAYOUT", test.args), std::string("{\"status\":\"") + test.reply + "\"}\n");
    }
    // The refused requests must not have applied a layout or added one to the recent ones.
    EXPECT_TRUE(LayoutCalls().empty());
    EXPECT_EQ(Request("APPLY_LAYOUT", R"({"id":"Two by two"})"), "{\"status\":\"ok\"}\n");
    // The layout is applied before it is entered among the recent ones.
    EXPECT_EQ(LayoutCalls(), (std::vector<std::string>{"apply, auto-place", "recent"}));
}

// Plane and position go into the request as JSON strings, so a row can hold text that is no number
// at all.
struct PlaneCase {
    const char* plane;
    const char* position;
    const char* reply;
};

// Goes from refused planes over missing or mistyped fields to two accepted requests. The second of
// these depends on the first, which has left a section view of the series in cell 0.
TEST_F(FrameAutomation, APlaneIsShownOnlyForAFiniteNormalAndPosition)
{
    AddCtSeries(OpenSample("CT_small.dcm"));
    // With a view selected and the series present, a refusal in the rows below is due to the plane
    // or its position.
    pane.selected = 0;
    // In the last row both numbers are finite by themselves, but dividing the position by the
    // normal's length of 0.001 gives 1e311, more than a double can hold.
    const PlaneCase refused[] = {
        {"1,2", "-20", "wrong plane definition"},         {"0,0,0", "-20", "wrong plane definition"},
        {"0,0,nan", "-20", "wrong plane definition"},     {"0,inf,1", "-20", "wrong plane definition"},
        {"0,0,1", "deep", "wrong plane definition"},      {"0,0,1", "nan", "wrong plane definition"},
        {"0,0,1", "-20 mm", "wrong plane definition"},    {"0,0,1", "", "wrong plane definition"},
        {"0.001,0,0", "1e308", "wrong plane definition"},
    };
    for (const PlaneCase& test : refused) {
        SCOPED_TRACE(std::string(test.plane) + " at " + test.position);
        const std::string args = std::string(R"({"seriesInstanceUID":")") + kCtSeriesUid + R"(","plane":")" +
                                 test.plane + R"(","planePos":")" + test.position + "\"}";
        EXPECT_EQ(Request("DISPLAY_MPR", args), std::string("{\"status\":\"") + test.reply + "\"}\n");
    }
    // A refused plane must not have replaced or turned a view.
    EXPECT_TRUE(TheSections().calls.empty());
    // The series is unknown in these three requests. With a well-formed plane that is what the
    // reply reports; a plane or position of the wrong type is reported instead, so the types are
    // checked before the series is looked up.
    EXPECT_EQ(Request("DISPLAY_MPR", R"({"seriesInstanceUID":"1.2.3","plane":"0,0,1","planePos":"-20"})"),
              "{\"status\":\"missing target series\"}\n");
    EXPECT_EQ(Request("DISPLAY_MPR", R"({"seriesInstanceUID":"1.2.3","plane":[0,0,1],"planePos":"-20"})"),
              "{\"status\":\"missing plane type\"}\n");
    EXPECT_EQ(Request("DISPLAY_MPR", R"({"seriesInstanceUID":"1.2.3","plane":"0,0,1","planePos":-20})"),
              "{\"status\":\"missing plane position\"}\n");

    const std::string axial =
        std::string(R"({"seriesInstanceUID":")") + kCtSeriesUid + R"(","plane":"0,0,1","planePos":"-20"})";
    EXPECT_EQ(Request("DISPLAY_MPR", axial), "{\"status\":\"ok\"}\n");
    // The image view in cell 0 is no section view, so it is replaced first; then the plane is set,
    // and the section is recalculated last.
    EXPECT_EQ(TheSections().calls,
              (std::vector<std::string>{"replace with selection, orientation 1", "plane, update", "recalculate"}));
    EXPECT_EQ(TheSections().plane[0], 0.0);
    EXPECT_EQ(TheSections().plane[1], 0.0);
    EXPECT_EQ(TheSections().plane[2], 1.0);
    // D is the position with its sign turned: -20 along a normal of length 1 gives 20.
    EXPECT_EQ(TheSections().plane[3], 20.0);
    EXPECT_EQ(sectionView.invalidations, 1);

    // The section view of the series now only returns to its first orientation; the normal is
    // normalised by its length.
    TheSections().calls.clear();
    const std::string oblique =
        std::string(R"({"seriesInstanceUID":")") + kCtSeriesUid + R"(","plane":"0,3,4","planePos":"10"})";
    EXPECT_EQ(Request("DISPLAY_MPR", oblique), "{\"status\":\"ok\"}\n");
    EXPECT_EQ(TheSections().calls, (std::vector<std::string>{"orientation 1", "plane, update", "recalculate"}));
    // The normal 0,3,4 has length 5, which gives 0.6 and 0.8, and the position 10 gives -10 / 5 =
    // -2. These values come from divisions, so they are compared with a small tolerance.
    EXPECT_DOUBLE_EQ(TheSections().plane[1], 0.6);
    EXPECT_DOUBLE_EQ(TheSections().plane[2], 0.8);
    EXPECT_DOUBLE_EQ(TheSections().plane[3], -2.0);
}

// Removes one obstacle at a time: first no view is selected, then the program has no main window,
// then the replacement fails. Each reply names the obstacle of its step.
TEST_F(FrameAutomation, APlaneNeedsAViewThatBecomesASectionView)
{
    AddCtSeries(OpenSample("CT_small.dcm"));
    const std::string axial =
        std::string(R"({"seriesInstanceUID":")") + kCtSeriesUid + R"(","plane":"0,0,1","planePos":"-20"})";
    // SetUp has left the selection at -1.
    EXPECT_EQ(Request("DISPLAY_MPR", axial), "{\"status\":\"missing selected view\"}\n");
    pane.selected = 0;
    m_application.m_pMainWnd = nullptr;
    EXPECT_EQ(Request("DISPLAY_MPR", axial), "{\"status\":\"missing main frame\"}\n");
    // Put back before the next request, which would otherwise stop at the missing main frame
    // again.
    m_application.m_pMainWnd = frame;
    TheSections().replacement = nullptr;
    EXPECT_EQ(Request("DISPLAY_MPR", axial), "{\"status\":\"failed to create MPR\"}\n");
    // The first two requests left no call behind, and the third ended at the failed replacement,
    // so no plane was set.
    EXPECT_EQ(TheSections().calls, (std::vector<std::string>{"replace with selection, orientation 1"}));
}

TEST_F(FrameAutomation, ImagesAreLookedUpOnlyWhereTheRequestAsks)
{
    AddCtSeries(OpenSample("CT_small.dcm"));
    pane.selected = 0;
    // With "allowVirtual" the unknown series is what the reply reports; the next request lacks
    // that field and is told about the image instead.
    EXPECT_EQ(Request("DISPLAY_IMAGE", R"({"seriesInstanceUID":"1.2.3","sopInstanceUID":"1.2.4","allowVirtual":true})"),
              "{\"status\":\"unknown series\"}\n");
    EXPECT_EQ(Request("DISPLAY_IMAGE", R"({"seriesInstanceUID":"1.2.3","sopInstanceUID":"1.2.4","frameID":"x"})"),
              "{\"status\":\"unknown image\"}\n");
    // A UID given as a number is treated as if it were missing.
    EXPECT_EQ(Request("DISPLAY_IMAGE", R"({"seriesInstanceUID":7,"sopInstanceUID":"1.2.4"})"),
              "{\"status\":\"missing seriesInstanceUID\"}\n");
    EXPECT_EQ(Request("DISPLAY_VIRTUAL_IMAGE", R"({"seriesInstanceUID":"1.2.3"})"),
              "{\"status\":\"missing sopInstanceUID\"}\n");
    EXPECT_EQ(Request("DISPLAY_VIRTUAL_IMAGE", R"({"seriesInstanceUID":"1.2.3","sopInstanceUID":"1.2.4"})"),
              "{\"status\":\"unknown series\"}\n");
    // Here the series exists but holds no placeholder, so the answer turns from the series to the
    // image.
    const std::string inSeries =
        std::string(R"({"seriesInstanceUID":")") + kCtSeriesUid + R"(","sopInstanceUID":"1.2.4"})";
    EXPECT_EQ(Request("DISPLAY_VIRTUAL_IMAGE", inSeries), "{\"status\":\"unknown image\"}\n");
    EXPECT_TRUE(imageView.virtualSlices.empty());
}

TEST_F(FrameAutomation, TheLoadersTestSetupAndStatusPassThrough)
{
    EXPECT_EQ(Request("SETUP_ON-DEMAND", R"({"imageOptions":{"loadDelay":250}})"), "{\"status\":\"ok\"}\n");
    EXPECT_EQ(OnDemandLoad::GetImageLoadDelay(), 250);
    EXPECT_TRUE(OnDemandLoad::TestSetupActive().load());
    const std::string reply = Request("ON-DEMAND_STATUS");
    // The loader's own status object, read again now that the request has been answered.
    Json::Value status(Json::objectValue);
    // The subscript creates an empty "detail", which is handed in and then replaced by the result.
    // "status" is added here because the reply carries it next to the detail.
    status["detail"] = OnDemandLoad::GetStatusJson(status["detail"]);
    status["status"] = "ok";
    EXPECT_EQ(reply, automation::WriteCompactJson(status));
    EXPECT_NE(reply.find("\"images\""), std::string::npos) << reply;
    // A switch of the wrong type refuses the whole setup without taking the frame's thread down.
    EXPECT_EQ(Request("SETUP_ON-DEMAND", R"({"objectOptions":{"loadDelay":40},"imageOptions":{"loadDelay":"slow"}})"),
              "{\"status\":\"wrong setup\"}\n");
    EXPECT_EQ(OnDemandLoad::GetObjectLoadDelay(), 0);
    EXPECT_EQ(OnDemandLoad::GetImageLoadDelay(), 250);
    // A setup without arguments takes the image delay back to 0, so the 250 does not stay behind
    // for later cases in this process.
    EXPECT_EQ(Request("SETUP_ON-DEMAND"), "{\"status\":\"ok\"}\n");
    EXPECT_EQ(OnDemandLoad::GetImageLoadDelay(), 0);
}

TEST_F(FrameAutomation, TwoRequestsPassThroughTheCommandLineClient)
{
    OpenSample("CT_small.dcm");
    // Single quotes keep the shell from touching the path and, further down, the double quotes of
    // the JSON.
    const std::string tool = "'" + qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string() + "' --pid " +
                             std::to_string(::getpid()) + " json " +
                             std::to_string(automationtest::Number(frame->GetSafeHwnd())) + " ";
    const std::string frameNumber = std::to_string(automationtest::Number(frame->GetSafeHwnd()));
    const auto run = [&](const std::string& command) {
        std::string output;
        Serve([&] {
            // The tool is a process of its own and its request is answered by this thread. It
            // therefore runs on the client thread inside Serve; run directly, it would wait for a
            // thread that waits for it.
            output = qvtest::CommandOutput(tool + "'{\"hwnd\":" + frameNumber + ",\"command\":\"" + command + "\"}'");
        });
        return output;
    };
    // The first newline ends the reply, and the tool's output has one more after it.
    EXPECT_EQ(run("LOADED_STUDIES_COUNT"), "{\"count\":1,\"status\":\"ok\"}\n\n");
    EXPECT_EQ(run("LOADED_STUDIES"), "{\"status\":\"ok\",\"studies\":[" + kCtStudy + "]}\n\n");
}

TEST_F(FrameAutomation, AnImageFoundByItsInstanceUidIsShownInTheActiveView)
{
    const SeriesPtr series = AddCtSeries(OpenSample("CT_small.dcm"));
    Show(imageView, series);
    // As the import files it: under its instance UID, the whole object.
    imageView.image->SetInstanceKey({"1.2.826.0.1.3680043.10.543.110.1", -1, 1});
    imageView.image->SetSopInstanceKey({"1.2.826.0.1.3680043.10.543.110.1", -1, 1});
    ASSERT_GE(series->AddImage(imageView.image, false), 0);
    Segment segment;
    imageView.segment = &segment;
    // The request names a series that does not exist and gives both frame fields in the wrong
    // type. The image is found all the same, by its instance UID.
    const std::string request = std::string(R"({"seriesInstanceUID":"1.2.3","sopInstanceUID":")") +
                                "1.2.826.0.1.3680043.10.543.110.1" + R"(","frameID":"first","frameNumber":[2]})";
    // Without an active view the request is still answered with "ok", so only the pane's record
    // shows that nothing was displayed.
    EXPECT_EQ(Request("DISPLAY_IMAGE", request), "{\"status\":\"ok\"}\n") << "no active view";
    EXPECT_TRUE(pane.shown.empty());
    pane.selected = 0;
    EXPECT_EQ(Request("DISPLAY_IMAGE", request), "{\"status\":\"ok\"}\n");
    EXPECT_EQ(Names(pane.shown), (std::vector<std::string>{"image"}));
}

// A frame identifier outside 32 bits counts as 0 like one of another type: cut to 32 bits it
// would name another frame (4294967299 frame 3).
TEST_F(FrameAutomation, AFrameIdentifierThatDoesNotFitCountsAsZero)
{
    const SeriesPtr series = AddCtSeries(OpenSample("CT_small.dcm"));
    Show(imageView, series);
    const std::string uid = "1.2.826.0.1.3680043.10.543.110.3";
    // The image is filed as frame 3 and under no other frame, so a request that counts as frame 0
    // misses it.
    imageView.image->SetInstanceKey({uid, 3, 1});
    imageView.image->SetSopInstanceKey({uid, 3, 1});
    ASSERT_GE(series->AddImage(imageView.image, false), 0);
    struct Case {
        const char* frameId;
        bool found;
    };
    // The reply tells how the number was read: "ok" means 3, "unknown image" another frame. For
    // example, 3.7 loses its fraction and finds the image, while 2147483651 lies four past the
    // largest signed 32-bit number and must not.
    const Case cases[] = {
        {"3", true},                     // the image's frame
        {"3.7", true},                   // a real number keeps its integer part
        {"0", false},                    // another frame
        {"\"3\"", false},                // a string counts as 0
        {"4294967299", false},           // 2^32 + 3 counts as 0, not as 3
        {"-4294967293", false},          // -2^32 + 3 likewise
        {"3e10", false},                 // a real number beyond 32 bits
        {"18446744073709551615", false}, // beyond 63 bits
        {"2147483651", false},           // past the largest frame identifier
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.frameId);
        const std::string request =
            R"({"seriesInstanceUID":"1.2.3","sopInstanceUID":")" + uid + R"(","frameID":)" + test.frameId + "}";
        EXPECT_EQ(Request("DISPLAY_IMAGE", request),
                  test.found ? "{\"status\":\"ok\"}\n" : "{\"status\":\"unknown image\"}\n");
    }
}

// A placeholder of the series for an object not read yet.
utility::intrusive_ptr<odm::VirtualImage_C> AddPlaceholder(const SeriesPtr& series, const std::string& uid, int number)
{
    // Class and instance UID are given twice, to the data set and to the placeholder, and have to
    // agree.
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2");
    data.putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
    utility::intrusive_ptr<odm::VirtualImage_C> placeholder(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2", uid, number, series, nullptr,
        utility::intrusive_ptr<LocalStudies::IDicomObject>(new objectmodeltest::FakeDicomObject(data))));
    series->AddVirtualImage(placeholder);
    return placeholder;
}

// The numbers are 5, 3 and 3. The lowest is taken, and of the two placeholders that share it the
// one whose UID ends in 7, although it was added last.
TEST_F(FrameAutomation, WithoutAnImageTheFirstPlaceholderByNumberIsShown)
{
    const SeriesPtr series = AddCtSeries(OpenSample("CT_small.dcm"));
    AddPlaceholder(series, "1.2.826.0.1.3680043.10.543.111.9", 5);
    AddPlaceholder(series, "1.2.826.0.1.3680043.10.543.111.8", 3);
    AddPlaceholder(series, "1.2.826.0.1.3680043.10.543.111.7", 3);
    // The section view becomes a third cell, with index 2, and gets its pane by hand because SetUp
    // gives it none.
    pane.views.push_back(viewfakes::As<IFrameView>(&sectionView));
    sectionView.pane = &pane;

    EXPECT_TRUE(frame->DisplayImage(As<IFrameView>(&volumeView), nullptr, series, 4));
    // The view is handed the placeholder's UID and, behind it, the number 4 from the call.
    EXPECT_EQ(volumeView.virtualSlices, (std::vector<std::string>{"1.2.826.0.1.3680043.10.543.111.7 4"}));
    EXPECT_TRUE(frame->DisplayImage(As<IFrameView>(&sectionView), nullptr, series, -1));
    // The volume view's cell, index 1, was cleared by the first call. Cell 2 is missing from the
    // list because the second call went to a section view.
    EXPECT_EQ(pane.cleared, (std::vector<int>{1})) << "a section view keeps its cell";

    // The request names the placeholder itself.
    pane.selected = 0;
    const std::string request = std::string(R"({"seriesInstanceUID":")") + kCtSeriesUid +
                                R"(","sopInstanceUID":"1.2.826.0.1.3680043.10.543.111.9"})";
    EXPECT_EQ(Request("DISPLAY_VIRTUAL_IMAGE", request), "{\"status\":\"ok\"}\n");
    // The placeholder numbered 5 is shown although others come before it, and a request without a
    // frame passes -1 on to the view.
    EXPECT_EQ(imageView.virtualSlices, (std::vector<std::string>{"1.2.826.0.1.3680043.10.543.111.9 -1"}));

    View outside;
    EXPECT_FALSE(frame->DisplayImage(As<IFrameView>(&outside), nullptr, series, -1)) << "a view in no pane";
    // This view does sit in a pane, so the refusal comes from the series, which has just been made
    // and holds nothing.
    EXPECT_FALSE(frame->DisplayImage(As<IFrameView>(&imageView), nullptr, odm::SeriesBase_C::Create(nullptr), -1))
        << "a series without placeholders";
}

// The switch is process-wide and never goes off, so this runs in a process of its own.
class FrameAutomationDrawContext : public FrameAutomation {};

TEST_F(FrameAutomationDrawContext, TheSwitchGoesOnOnceAndRepaintsEveryViewOnce)
{
    // Stops at once if something in this process has switched it on already, since the repaint
    // counts below would then mean nothing.
    ASSERT_FALSE(frames::IsDrawContextEnabled());
    // A client may switch it on while a modal dialog disables the frame.
    frame->EnableWindow(FALSE);
    EXPECT_EQ(Request("VIEWS_DRAW_CONTEXT_ENABLE"), "{\"status\":\"ok\"}\n");
    frame->EnableWindow(TRUE);
    EXPECT_TRUE(frames::IsDrawContextEnabled());
    // Both views are repainted, whatever their kind; the volume view is also rendered in full.
    EXPECT_EQ(imageView.invalidations, 1);
    EXPECT_EQ(volumeView.invalidations, 1);
    EXPECT_EQ(volumeView.fullRenders, 1);
    // The second request is answered just like the first, so only the unchanged counts show that
    // it did nothing more.
    EXPECT_EQ(Request("VIEWS_DRAW_CONTEXT_ENABLE"), "{\"status\":\"ok\"}\n");
    EXPECT_TRUE(frames::IsDrawContextEnabled());
    EXPECT_EQ(imageView.invalidations, 1) << "only the request that switched it on repaints";
    EXPECT_EQ(volumeView.invalidations, 1);
}

// RepaintViews takes the views whose type bits all lie inside the mask.
TEST_F(FrameAutomation, RepaintingFollowsTheTypeMask)
{
    // The volume view's 0x4 lies outside the mask 0x1, so it is left alone.
    frame->RepaintViews(0x1);
    EXPECT_EQ(imageView.invalidations, 1);
    EXPECT_EQ(volumeView.invalidations, 0);
    // 0x5 is 0x1 and 0x4 together, so both views fit: the image view is repainted a second time
    // and the volume view for the first time.
    frame->RepaintViews(0x5);
    EXPECT_EQ(imageView.invalidations, 2);
    EXPECT_EQ(volumeView.invalidations, 1);
    EXPECT_EQ(volumeView.fullRenders, 1);
}

}
