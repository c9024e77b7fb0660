// The pager element as report printing drives it: a hidden engine window on a worker thread,
// the printer chooser, pagination ended at idle messages, and the job read back from the PDF a
// folder printer keeps.
#include "platform/base/Utf8.h"
#include "platform/html/SciterEventHandler.h"
#include "platform/print/PrinterChooser.h"
#include "platform/window/CommonDialogAnswer.h"
#include "platform/window/WindowFunctions.h"
#include "tests/CommandOutput.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/html/ElementProbe.h"
#include "tests/platform/html/EngineTestWindow.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/platform/print/PrinterDcTestSupport.h"
#include "tests/platform/print/PrivateScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

using namespace platform::html;
using htmltest::Api;
using htmltest::PageScript;

// What the test chooser answers: a printer with its settings, or a cancelled choice.
struct Choice {
    std::wstring printer;
    // Zeroed until a test fills it with settings merged for the printer.
    DEVMODEW settings{};
};
// Empty means that the choice is cancelled. The chooser has no parameter for test data, so its
// answer and its counter are globals. They are set before a worker thread starts and read after it
// is joined, which is why they need no lock.
std::optional<Choice> g_choice;
int g_choices = 0;

// Touches the two output parameters only when it returns true, so a cancelled choice hands out
// neither a name nor settings.
bool TestChooser(HWND, std::wstring& printer, DEVMODEW& settings)
{
    // Counted before the answer is known: a cancelled choice counts too, and an unchanged counter
    // proves that the chooser was not called at all.
    ++g_choices;
    if (!g_choice)
        return false;
    printer = g_choice->printer;
    settings = g_choice->settings;
    return true;
}

// The chooser of a test, and the one registered before it after it.
class ChooserScope {
public:
    // Registering returns the chooser that was in place, and the destructor puts that one back.
    explicit ChooserScope(platform::PrinterChooser chooser) : m_before(platform::RegisterPrinterChooser(chooser)) {}
    ~ChooserScope()
    {
        // Restores the earlier chooser even if the test has registered another one, or none, in
        // the meantime, and empties the globals so that the next test starts with a cancelled
        // choice.
        platform::RegisterPrinterChooser(m_before);
        g_choice.reset();
        g_choices = 0;
    }
    // A copy would put the earlier chooser back a second time, possibly in the middle of another
    // test.
    ChooserScope(const ChooserScope&) = delete;
    ChooserScope& operator=(const ChooserScope&) = delete;

private:
    const platform::PrinterChooser m_before;
};

// A method's answer, read out of the engine's value.
struct MethodAnswer {
    // False also when the method was never called, as for the later steps of a print run whose
    // choice was cancelled.
    bool ok = false;
    UINT type = kValueUndefined;
    // Tells an ordinary string from an error: the methods report a refusal as a string whose units
    // are kStringError.
    UINT units = 0;
    // Filled only when the type is kValueInteger. A 0 can also mean another type, so tests that
    // expect 0 check the type as well.
    int integer = 0;
    std::string text;
};

using Argument = std::variant<std::wstring, int>;

// Packs the arguments into engine values, calls the method and copies the result into plain
// members, so the caller has no engine value to release.
MethodAnswer CallMethod(ElementHandle element, const char* name, const std::vector<Argument>& arguments = {})
{
    std::vector<SciterValue> values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A value has to be initialised before something is stored in it, and each one initialised
        // here is cleared again at the end.
        Api().ValueInit(&values[i]);
        if (const auto* text = std::get_if<std::wstring>(&arguments[i]))
            Api().ValueStringDataSet(&values[i], text->c_str(), static_cast<UINT>(text->size()), kStringPlain);
        else
            Api().ValueIntDataSet(&values[i], std::get<int>(arguments[i]), kValueInteger, 0);
    }
    SciterValue result{};
    Api().ValueInit(&result);
    MethodAnswer answer;
    answer.ok = Api().SciterCallScriptingMethod(element, name, values.data(), static_cast<UINT>(values.size()),
                                                &result) != FALSE;
    // Type and units are taken before ValueClear, and also after a failed call, because the result
    // then holds the error text.
    answer.type = result.t;
    answer.units = result.u;
    if (result.t == kValueInteger)
        Api().ValueIntData(&result, &answer.integer);
    if (result.t == kValueString) {
        LPCWSTR chars = nullptr;
        UINT length = 0;
        Api().ValueStringData(&result, &chars, &length);
        // The characters belong to `result`, so they have to be copied before it is cleared.
        answer.text = platform::WideToUtf8(std::wstring(chars, length));
    }
    Api().ValueClear(&result);
    for (SciterValue& value : values)
        Api().ValueClear(&value);
    return answer;
}

// Records the end of pagination the way the report's printing window does: attached to the
// pager element, the reason taken as the page count, every event left unhandled.
class PaginationHandler final : public sciter::event_handler {
public:
    bool done = false;
    // -1 means that no end was seen, which differs from an end with 0 pages, the result of a
    // dropped document.
    int pages = -1;
    // Counts every end and not just the first, so that a test can show that later idle messages
    // raise none.
    int ends = 0;

protected:
    bool handle_behavior_event(ElementHandle, BehaviorEventParameters& parameters) override
    {
        if (parameters.cmd == kPaginationEnd) {
            done = true;
            pages = static_cast<int>(parameters.reason);
            ++ends;
        }
        return false;
    }
};

// The text of the report's line `line`: "Line 001" to "Line 120".
std::string LineText(int line)
{
    char text[16];
    std::snprintf(text, sizeof text, "Line %03d", line);
    return text;
}

// The report's printable document: 120 paragraphs "Line 001" to "Line 120".
std::string ReportDocument(const char* title = nullptr)
{
    // Tabs, line breaks and the link to the print style sheet are part of the input: the pager has
    // to cope with a whole document and not just a list of paragraphs.
    std::string html = "<html>\n\t<head>\n\t\t<meta charset=\"utf-8\" />\n";
    if (title != nullptr)
        html += std::string("<title>") + title + "</title>";
    html += "\t\t<link rel=\"stylesheet\" href=\"this://app/styles/report-print.css\">\n\t</head>\n\t<body>\n";
    for (int line = 1; line <= 120; ++line)
        html += "<p>" + LineText(line) + "</p>\n";
    return html + "\n\t</body>\n</html>\n";
}

PageScript PagerScript()
{
    PageScript script;
    script.page = "this://app/report-print.html";
    script.answers = {{"extra:print.html", ReportDocument()}, {"extra:print-mixin.css", "@const FONT-SIZE: 11pt;"}};
    return script;
}

// What a print run did, as report printing sees it.
struct PrintRun {
    bool windowMade = false;
    bool pagerFound = false;
    // The four answers keep their starting values if their step is not reached; `ok` is then
    // false, as after a refusal.
    MethodAnswer selected;
    MethodAnswer loaded;
    MethodAnswer named;
    MethodAnswer printed;
    bool paginated = false;
    int pages = -1;
    // The number of idle messages passed until the end of pagination was reported; 1000 without an
    // end means that the run gave up.
    int rounds = 0;
};

// Report printing's steps on a thread of its own: the hidden 100 x 100 window, "#pager", the
// printer choice, the document with its name (when given), up to 1000 idle rounds for the pagination, then
// "print"; the window is destroyed in every path.
PrintRun PrintOnWorker(PageScript script, const std::optional<std::wstring>& documentName)
{
    // The worker writes this through a reference, and it is returned only after the join, so the
    // caller sees the finished values.
    PrintRun run;
    std::thread worker([&] {
        // Made on the worker thread, which has to do everything else with the window as well, up
        // to destroying it.
        const HWND window = htmltest::CreateHiddenEngineWindow(script, 100, 100);
        run.windowMade = window != nullptr;
        if (!window)
            return;
        const ElementHandle pager = htmltest::FindOne(window, "#pager");
        run.pagerFound = pager != nullptr;
        // Holds the element for the whole run; Sciter_UnuseElement below gives it back before the
        // window is destroyed.
        if (pager != nullptr && Api().Sciter_UseElement(pager) == kDomOk) {
            PaginationHandler handler;
            run.selected = CallMethod(pager, "selectPrinter");
            // A cancelled choice is a successful call that answers 0, so checking `ok` alone would
            // go on without a printer.
            if (run.selected.ok && run.selected.type == kValueInteger && run.selected.integer != 0) {
                // Attached before loadDocument, so that the end of pagination cannot come before
                // somebody listens.
                Api().SciterAttachEventHandler(pager, &sciter::event_handler::element_proc, &handler);
                run.loaded = CallMethod(pager, "loadDocument", {std::wstring(L"extra:print.html")});
                // The name is given after the load and before the first idle message. Without a
                // name the method is not called at all, which leaves the naming to the document's
                // title.
                if (documentName)
                    run.named = CallMethod(pager, "setDocumentName", {*documentName});
                // Stops as soon as the end is reported. The limit turns a pagination that never
                // ends into a failed check and not a hanging test.
                for (; run.rounds < 1000 && !handler.done; ++run.rounds)
                    htmltest::PassIdle(window);
                // The handler lives only in this block, so its results are copied out here.
                run.paginated = handler.done;
                run.pages = handler.pages;
                // Called whether or not pagination has ended; if there is no document, the
                // method's error text is found in `printed`.
                run.printed = CallMethod(pager, "print");
            }
            Api().Sciter_UnuseElement(pager);
        }
        DestroyWindow(window);
    });
    worker.join();
    return run;
}

// The text of each page, as pdftotext separates pages with form feeds.
std::vector<std::string> PageTexts(const std::filesystem::path& file)
{
    // The dash sends the text to standard output, and the error output is thrown away. If the tool
    // fails there is no text and so no pages, which the callers see as a wrong page count.
    const std::string text = qvtest::CommandOutput("pdftotext -layout '" + file.string() + "' - 2>/dev/null");
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Each page ends with a form feed, so the last page needs no extra step and whatever follows
    // the last one is dropped: "A\fB\f" gives the two pages A and B.
    for (std::size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', start)) {
        pages.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return pages;
}

int Occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    // Finds plain parts of the text, without regard to word limits.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// A folder printer with A4 at 300 dots per inch, and the test chooser choosing it.
class PagerFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr); }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }

    // Prepares what TestChooser will answer. It has to run before "selectPrinter", or the choice
    // counts as cancelled.
    void ChooseFolderPrinter(SHORT orientation = DMORIENT_PORTRAIT)
    {
        DEVMODEW stored{};
        stored.dmSize = sizeof(DEVMODEW);
        // Only fields named in dmFields count, so the merge takes the orientation from here and
        // everything else from the printer's own settings.
        stored.dmFields = DM_ORIENTATION;
        stored.dmOrientation = orientation;
        const std::optional<DEVMODEW> settings = printtest::MergedDevMode(m_name, &stored);
        // A failure here leaves only this function. The test goes on with an empty g_choice, and
        // its next check fails on the cancelled choice.
        ASSERT_TRUE(settings);
        g_choice = Choice{m_name, *settings};
    }
    std::vector<std::string> Jobs() const { return printtest::FilesIn(m_jobs.Path()); }
    std::filesystem::path OnlyJob() const
    {
        const std::vector<std::string> files = Jobs();
        // An empty path stands for no file as well as for several, so the one check that the path
        // is not empty proves that exactly one job was printed.
        return files.size() == 1 ? m_jobs.Path() / files[0] : std::filesystem::path();
    }

    // The order of these members matters: the printer is registered with the folder's path, so the
    // folder comes first. Destruction runs the other way, chooser and printer before the folder
    // they depend on.
    printtest::TemporaryFolder m_jobs;
    printtest::RegisteredFolderPrinter m_printer{printtest::A4FolderPrinter(m_jobs.Path())};
    const std::wstring m_name = L"Paper folder";
    ChooserScope m_chooser{&TestChooser};
};

// Answers and errors of the pager's methods; nothing of these prints a page.
class PagerAnswers : public PagerFixture {
protected:
    HWND Open(PageScript script)
    {
        // The script is moved into the member first, because the window works on the object it is
        // given; the tests later read the requests from m_script.
        m_script = std::move(script);
        m_window = htmltest::CreateHiddenEngineWindow(m_script, 100, 100);
        m_pager = htmltest::FindOne(m_window, "#pager");
        // The handler is a member and thus outlives the window, which TearDown destroys before the
        // fixture's members go.
        if (m_pager != nullptr)
            Api().SciterAttachEventHandler(m_pager, &sciter::event_handler::element_proc, &m_handler);
        return m_window;
    }
    void TearDown() override
    {
        // One test destroys the window itself, and tests that failed early may have none.
        if (IsWindow(m_window))
            DestroyWindow(m_window);
        // Overriding TearDown hides the base class's version, so it has to be called by hand, and
        // only after the window is gone.
        PagerFixture::TearDown();
    }
    // Opens the page and has "selectPrinter" choose the folder printer.
    void OpenWithPrinter(PageScript script)
    {
        // The ASSERTs below leave only this function. Callers wrap it in ASSERT_NO_FATAL_FAILURE,
        // or they would go on with a null element.
        Open(std::move(script));
        ASSERT_NE(m_pager, nullptr);
        // Set right before the call that reads it; opening the page does not ask for a printer.
        ChooseFolderPrinter();
        ASSERT_EQ(CallMethod(m_pager, "selectPrinter").integer, 1);
    }
    void PassIdle() { htmltest::PassIdle(m_window); }

    PageScript m_script;
    HWND m_window = nullptr;
    ElementHandle m_pager = nullptr;
    PaginationHandler m_handler;
};

TEST_F(PagerAnswers, SelectPrinterAnswersWhetherAPrinterWasChosen)
{
    Open(PagerScript());
    ASSERT_NE(m_pager, nullptr);
    // A test chooser that cancels, then no chooser at all: 0, and nothing to load.
    const MethodAnswer cancelled = CallMethod(m_pager, "selectPrinter");
    // Cancelling is an answer and not an error: the call succeeds and gives the integer 0.
    EXPECT_TRUE(cancelled.ok);
    EXPECT_EQ(cancelled.type, kValueInteger);
    EXPECT_EQ(cancelled.integer, 0);
    EXPECT_EQ(g_choices, 1);
    // ChooserScope still puts the right chooser back at the end, since it remembers the one from
    // before the test.
    platform::RegisterPrinterChooser(nullptr);
    // A printer stands ready, so the 0 that follows can come only from the missing chooser. That
    // g_choices stays at 1 shows the same.
    ChooseFolderPrinter();
    const MethodAnswer none = CallMethod(m_pager, "selectPrinter");
    EXPECT_EQ(none.type, kValueInteger);
    EXPECT_EQ(none.integer, 0);
    EXPECT_EQ(g_choices, 1);
    const MethodAnswer load = CallMethod(m_pager, "loadDocument", {std::wstring(L"extra:print.html")});
    // Neither of the two calls before has left a printer behind, and the load is refused at once,
    // before any idle message.
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.text, "no printer selected");
    EXPECT_EQ(load.units, kStringError);

    platform::RegisterPrinterChooser(&TestChooser);
    const MethodAnswer chosen = CallMethod(m_pager, "selectPrinter");
    EXPECT_TRUE(chosen.ok);
    EXPECT_EQ(chosen.type, kValueInteger);
    EXPECT_EQ(chosen.integer, 1);
    // Choosing a printer starts no job; a file appears in the folder only through "print".
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(PagerAnswers, MethodsRefuseWhatTheyCannotDo)
{
    // A printer is already chosen, so the refusals below come from the arguments or the missing
    // document and not from "no printer selected".
    ASSERT_NO_FATAL_FAILURE(OpenWithPrinter(PagerScript()));
    struct Case {
        const char* method;
        std::vector<Argument> arguments;
        const char* error; // the whole text; or, with `naming`, a text that must name the method
        bool naming;
    };
    // The first two calls fix the exact text, for a missing document and for an unknown method.
    // The others have an argument of the wrong type, too few or too many; there only the method's
    // name has to appear, and the rest of the wording is free.
    const Case cases[] = {
        {"print", {}, "no document", false},
        {"pageCount", {}, "pageCount is not a function", false},
        {"loadDocument", {7}, "loadDocument", true},
        {"loadDocument", {}, "loadDocument", true},
        {"setDocumentName", {std::wstring(L"a"), std::wstring(L"b")}, "setDocumentName", true},
        {"selectPrinter", {1}, "selectPrinter", true},
        {"print", {std::wstring(L"now")}, "print", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const MethodAnswer answer = CallMethod(m_pager, c.method, c.arguments);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.type, kValueString);
        // This is how a caller tells an error text from a method that answers with a string.
        EXPECT_EQ(answer.units, kStringError);
        if (c.naming)
            EXPECT_NE(answer.text.find(c.error), std::string::npos) << answer.text;
        else
            EXPECT_EQ(answer.text, c.error);
    }
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(PagerAnswers, ADroppedDocumentEndsPaginationWithNoPages)
{
    PageScript script = PagerScript();
    // Taken out of the answers and listed as dropped, so the request is ended for good and is not
    // one that an answer could still follow.
    script.answers.erase("extra:print.html");
    script.dropped = {"extra:print.html"};
    ASSERT_NO_FATAL_FAILURE(OpenWithPrinter(std::move(script)));
    const MethodAnswer load = CallMethod(m_pager, "loadDocument", {std::wstring(L"extra:print.html")});
    EXPECT_TRUE(load.ok);
    // The load counts as accepted even though its document never comes; the failure shows only in
    // the page count at the end of pagination.
    EXPECT_EQ(load.integer, 1);
    // Nothing is done before the idle message.
    EXPECT_FALSE(m_handler.done);
    PassIdle();
    EXPECT_TRUE(m_handler.done);
    // 0 and not the handler's starting value of -1: the end was really reported, with no pages.
    EXPECT_EQ(m_handler.pages, 0);
    PassIdle();
    // A second idle message brings no second end.
    EXPECT_EQ(m_handler.ends, 1);
    EXPECT_EQ(CallMethod(m_pager, "print").text, "no document");
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(PagerAnswers, ADocumentAnsweredAfterItsRequestIsPaginated)
{
    PageScript script = PagerScript();
    // A copy taken before the answer is erased. Its bytes are handed over below, so it has to live
    // until then.
    const std::string document = script.answers["extra:print.html"];
    script.answers.erase("extra:print.html");
    ASSERT_NO_FATAL_FAILURE(OpenWithPrinter(std::move(script)));
    ASSERT_TRUE(CallMethod(m_pager, "loadDocument", {std::wstring(L"extra:print.html")}).ok);
    // Proves that the pager has asked for the address; SciterDataReady accepts only bytes that
    // were requested.
    EXPECT_NE(std::find(m_script.requests.begin(), m_script.requests.end(), "extra:print.html"),
              m_script.requests.end());
    // The host hands the bytes over after the request, before the idle message.
    EXPECT_TRUE(Api().SciterDataReady(m_window, L"extra:print.html", reinterpret_cast<const BYTE*>(document.data()),
                                      static_cast<UINT>(document.size())));
    PassIdle();
    EXPECT_TRUE(m_handler.done);
    // The 120 lines of 20 pixels are 2400 pixels high, more than one A4 page holds, so a single
    // page would mean that text was cut off.
    EXPECT_GE(m_handler.pages, 2);
    // The pages are cut once: later idle rounds neither paginate again nor raise the end again.
    PassIdle();
    PassIdle();
    EXPECT_EQ(m_handler.ends, 1);
    // Answers nobody asked for go nowhere.
    EXPECT_FALSE(Api().SciterDataReady(m_window, L"extra:other.html", reinterpret_cast<const BYTE*>("x"), 1));
}

TEST_F(PagerAnswers, ATemplateWithoutRoomForThePageFailsTheLoad)
{
    // The two margins add up to 22 cm and exceed the paper's width before the printer's own
    // margins are even taken off.
    PageScript script = PagerScript();
    // 11 cm on either side of A4's 21 cm leave no width.
    script.answers["this://app/report-print-template.html"] =
        "<html><head><style>frame { display: block; margin: 0 11cm; }</style></head>"
        "<body><div>Page</div><frame type=\"page\"></frame></body></html>";
    ASSERT_NO_FATAL_FAILURE(OpenWithPrinter(std::move(script)));
    const MethodAnswer load = CallMethod(m_pager, "loadDocument", {std::wstring(L"extra:print.html")});
    // The error comes from loadDocument itself and not later at the idle message, so a caller
    // learns of it before waiting for pages.
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.text, "page too small");
    PassIdle();
    // A refused load reports no end. A caller that waits for one has to check the load's answer
    // first.
    EXPECT_FALSE(m_handler.done);
}

TEST_F(PagerAnswers, CallsAfterTheWindowWentFail)
{
    Open(PagerScript());
    ASSERT_NE(m_pager, nullptr);
    // Keeps the element's handle valid beyond the window's end, so that the call below really
    // reaches the engine with it.
    ASSERT_EQ(Api().Sciter_UseElement(m_pager), kDomOk);
    DestroyWindow(m_window);
    EXPECT_FALSE(CallMethod(m_pager, "selectPrinter").ok);
    // The call fails before it gets to the chooser, so nobody is asked for a printer on behalf of
    // a window that is gone.
    EXPECT_EQ(g_choices, 0);
    // Given back last; after this the handle must not be used any more.
    Api().Sciter_UnuseElement(m_pager);
}

// The printed report read back with poppler's tools.
class PagerPrinting : public PagerFixture {};

TEST_F(PagerPrinting, AReportPrintsOnAWorkerThreadPageByPageInItsTemplate)
{
    // The choice is stored before the worker starts, since the chooser reads it on that thread.
    ChooseFolderPrinter();
    const PrintRun run = PrintOnWorker(PagerScript(), L"Report 2026-12-19 Doe^Jane");
    ASSERT_TRUE(run.windowMade);
    ASSERT_TRUE(run.pagerFound);
    EXPECT_EQ(run.selected.integer, 1);
    EXPECT_TRUE(run.loaded.ok) << run.loaded.text;
    EXPECT_TRUE(run.named.ok) << run.named.text;
    // The checks from here on use the page count, which without an end would still be -1.
    ASSERT_TRUE(run.paginated);
    // Pagination ends at the first idle message after the load.
    EXPECT_EQ(run.rounds, 1);
    EXPECT_TRUE(run.printed.ok) << run.printed.text;
    EXPECT_EQ(run.printed.integer, 1);

    const std::filesystem::path job = OnlyJob();
    ASSERT_FALSE(job.empty());
    // rfind with position 0 tests only the beginning, so the extension and anything added to the
    // name stay open. The "^" of the document name appears as "_" in the file name.
    EXPECT_EQ(job.filename().string().rfind("Report 2026-12-19 Doe_Jane", 0), 0u) << job;
    const printtest::PdfInfo info = printtest::ReadPdfInfo(job);
    EXPECT_EQ(info.pages, run.pages);
    ASSERT_GE(run.pages, 2);
    // A4 in points: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9, hence the tolerance of 1.
    EXPECT_NEAR(info.width, 595, 1);
    EXPECT_NEAR(info.height, 842, 1);

    const std::vector<std::string> pages = PageTexts(job);
    // Makes sure that the tool gave the text of every page; together with the minimum of two pages
    // it allows the access to pages[0] and pages[1] below.
    ASSERT_EQ(static_cast<int>(pages.size()), run.pages);
    for (int line = 1; line <= 120; ++line) {
        const std::string word = LineText(line);
        int pagesWithIt = 0;
        int total = 0;
        for (const std::string& page : pages) {
            const int here = Occurrences(page, word);
            total += here;
            pagesWithIt += here > 0 ? 1 : 0;
        }
        // 0 would be a line lost at a page break, 2 a line printed at the end of one page and
        // again at the start of the next.
        EXPECT_EQ(total, 1) << word;
        EXPECT_EQ(pagesWithIt, 1) << word;
    }
    const std::string count = std::to_string(run.pages);
    // The total is already right on the first page, so all pages must have been cut before the
    // first one was printed.
    EXPECT_NE(pages[0].find("Page 1 of " + count), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("odd"), std::string::npos);
    // Each page may carry only its own word, so a template that shows both parts on every page
    // fails.
    EXPECT_EQ(pages[0].find("even"), std::string::npos);
    EXPECT_NE(pages[1].find("Page 2 of " + count), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("even"), std::string::npos);
    EXPECT_EQ(pages[1].find("odd"), std::string::npos);
}

TEST_F(PagerPrinting, ALandscapeChoicePrintsLandscapePages)
{
    // The orientation travels only in the chosen settings; page and document are the same as for
    // portrait.
    ChooseFolderPrinter(DMORIENT_LANDSCAPE);
    const PrintRun run = PrintOnWorker(PagerScript(), L"Landscape");
    ASSERT_TRUE(run.paginated);
    EXPECT_TRUE(run.printed.ok) << run.printed.text;
    const std::filesystem::path job = OnlyJob();
    ASSERT_FALSE(job.empty());
    const printtest::PdfInfo info = printtest::ReadPdfInfo(job);
    EXPECT_EQ(info.pages, run.pages);
    // The same A4 sizes as for portrait, with width and height exchanged.
    EXPECT_NEAR(info.width, 842, 1);
    EXPECT_NEAR(info.height, 595, 1);
}

// The lines a page holds, worked out by hand: the folder printer's A4 at 300 dots per inch with
// 4.23 mm margins prints 288.54 mm high, 3407 pixels, 1090 CSS pixels; lines are 20 pixels.
constexpr int kLinesOnTheWholeArea = 1090 / 20;
// The test template takes a 40-pixel header, a 30-pixel footer and 1.1 cm (41.6 pixels) above and
// below its page frame: 936 to 938 pixels are left.
constexpr int kLinesInTheFrame = (1090 - 40 - 30 - 2 * 42) / 20;

// The numbers of the lines on a page, in order.
std::vector<int> LinesOn(const std::string& page)
{
    std::vector<int> lines;
    // The group takes exactly the three digits that LineText writes, and std::stoi reads "007" as
    // 7.
    const std::regex line(R"(Line (\d{3}))");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), line); it != std::sregex_iterator(); ++it)
        lines.push_back(std::stoi((*it)[1]));
    return lines;
}

TEST_F(PagerPrinting, EachPageHoldsTheLinesItsFrameHasRoomFor)
{
    ChooseFolderPrinter();
    const PrintRun run = PrintOnWorker(PagerScript(), L"Framed");
    // If printing had failed there would be no single job, and OnlyJob would hand an empty path to
    // the tool.
    ASSERT_TRUE(run.printed.ok) << run.printed.text;
    const std::vector<std::string> pages = PageTexts(OnlyJob());
    // Division rounded up. The frame has room for 936 / 20 = 46 lines, so 120 lines need (120 +
    // 45) / 46 = 3 pages.
    ASSERT_EQ(static_cast<int>(pages.size()), (120 + kLinesInTheFrame - 1) / kLinesInTheFrame);
    int next = 1;
    for (const std::string& page : pages) {
        const std::vector<int> lines = LinesOn(page);
        ASSERT_FALSE(lines.empty());
        // Each page has to start with the line after the last one of the page before.
        EXPECT_EQ(lines.front(), next);
        // Every page is full except the last: with 46 lines to a page, `next` is 1, 47 and 93,
        // which gives 46, 46 and 121 - 93 = 28 lines.
        EXPECT_EQ(static_cast<int>(lines.size()), std::min(kLinesInTheFrame, 121 - next));
        next = lines.back() + 1;
    }
    // One past the last line, so the report was printed to its end.
    EXPECT_EQ(next, 121);
}

TEST_F(PagerPrinting, WithoutAPageFrameTheLinesFillThePrintableAreaWithoutHeader)
{
    ChooseFolderPrinter();
    PageScript script = PagerScript();
    // This template has a header but no frame element. The text below shows that its header is
    // then not printed either.
    script.answers["this://app/report-print-template.html"] =
        "<html><body><div class=\"header\">Page <span class=\"page-no\"></span></div></body></html>";
    // Without a name given, the document's title names the job.
    script.answers["extra:print.html"] = ReportDocument("Titled report");
    const PrintRun run = PrintOnWorker(std::move(script), std::nullopt);
    EXPECT_TRUE(run.printed.ok) << run.printed.text;
    const std::filesystem::path job = OnlyJob();
    ASSERT_FALSE(job.empty());
    EXPECT_EQ(job.filename().string().rfind("Titled report", 0), 0u) << job;
    const std::vector<std::string> pages = PageTexts(job);
    ASSERT_EQ(static_cast<int>(pages.size()), run.pages);
    // 1090 / 20 = 54 lines to a page, so (120 + 53) / 54 = 3 pages. That is as many as with the
    // frame, which is why the lines of the first page are counted as well.
    ASSERT_EQ(run.pages, (120 + kLinesOnTheWholeArea - 1) / kLinesOnTheWholeArea);
    EXPECT_EQ(static_cast<int>(LinesOn(pages[0]).size()), kLinesOnTheWholeArea);
    std::string all;
    for (const std::string& page : pages)
        all += page;
    // Neither the title nor the lines contain "Page", so the word could come only from the
    // template's header.
    EXPECT_EQ(all.find("Page"), std::string::npos);
    for (int line = 1; line <= 120; ++line)
        EXPECT_EQ(Occurrences(all, LineText(line)), 1) << LineText(line);
}

// A raw queue of the test's own scheduler, which is stopped before "print".
class PagerRefusedJob : public printtest::PrivateScheduler {
protected:
    void SetUp() override
    {
        // The base class prepares the scheduler and has to be called by hand, because this
        // override hides it.
        printtest::PrivateScheduler::SetUp();
        ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: first the display, then the scheduler.
        qvtest::UseStandardHeadlessDisplay();
        printtest::PrivateScheduler::TearDown();
    }
    ChooserScope m_chooser{&TestChooser};
};

TEST_F(PagerRefusedJob, AStoppedSchedulerRefusesTheDocumentAndNoFileRemains)
{
    // No settings of the test's own are passed, so the queue's stay as they are.
    const std::optional<DEVMODEW> settings = printtest::MergedDevMode(L"RawIdle", nullptr);
    ASSERT_TRUE(settings);
    g_choice = Choice{L"RawIdle", *settings};
    PageScript script = PagerScript();
    // Written by the worker and read only after the join, like `pages`.
    MethodAnswer printed;
    int pages = -1;
    // The steps of PrintOnWorker are repeated here because the scheduler has to be stopped between
    // the end of pagination and "print", a place that function does not offer.
    std::thread worker([&] {
        const HWND window = htmltest::CreateHiddenEngineWindow(script, 100, 100);
        const ElementHandle pager = htmltest::FindOne(window, "#pager");
        PaginationHandler handler;
        // An ASSERT here would leave only the lambda and skip DestroyWindow at its end; EXPECT
        // lets the run go on.
        EXPECT_EQ(CallMethod(pager, "selectPrinter").integer, 1);
        Api().SciterAttachEventHandler(pager, &sciter::event_handler::element_proc, &handler);
        EXPECT_TRUE(CallMethod(pager, "loadDocument", {std::wstring(L"extra:print.html")}).ok);
        for (int round = 0; round < 1000 && !handler.done; ++round)
            htmltest::PassIdle(window);
        pages = handler.pages;
        // The document is fully paginated by now, so the only thing left that can fail is handing
        // over the job.
        StopScheduler();
        printed = CallMethod(pager, "print");
        DestroyWindow(window);
    });
    worker.join();
    // Shows that there was something to print: the refusal below does not come from an empty
    // document.
    EXPECT_GT(pages, 0);
    EXPECT_FALSE(printed.ok);
    EXPECT_EQ(printed.text, "printer refused the document");
    // A job that was begun and then refused must not leave its temporary file behind.
    EXPECT_TRUE(printtest::TemporaryJobFiles().empty());
}

// The pager with the chooser a process starts with, the printer choice dialog, answered through
// the common-dialog answer point; two folder printers and no scheduler.
class PagerPrinterChoice : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr); }
    void TearDown() override
    {
        // The answerers of these tests hold references to local variables of the test body, so
        // none may stay registered after it has ended.
        platform::RemoveCommonDialogAnswerer();
        qvtest::UseStandardHeadlessDisplay();
    }
    // Static, because the member initialisers below call it while the fixture is still being
    // built.
    static platform::FolderPrinter Named(const wchar_t* name, const std::filesystem::path& folder)
    {
        platform::FolderPrinter printer = printtest::A4FolderPrinter(folder);
        printer.name = name;
        return printer;
    }

    const printtest::NoScheduler m_noScheduler;
    // The folders are declared before the printers that take their paths, and so are also removed
    // after them.
    printtest::TemporaryFolder m_firstJobs;
    printtest::TemporaryFolder m_secondJobs;
    printtest::RegisteredFolderPrinter m_first{Named(L"First", m_firstJobs.Path())};
    printtest::RegisteredFolderPrinter m_second{Named(L"Second", m_secondJobs.Path())};
};

TEST_F(PagerPrinterChoice, TheChosenPrinterPrintsTheJobAndACancelledChoicePrintsNothing)
{
    struct Case {
        const char* what;
        bool ok;
        int selected;
        // The number of jobs expected in the second printer's folder; the first printer's folder
        // has to stay empty in both cases.
        std::size_t secondJobs;
    };
    // Both cases pick "Second" in the dialog and differ only in the button, so a choice that is
    // taken over without OK would be noticed.
    const Case cases[] = {{"the second printer chosen", true, 1, 1}, {"cancelled", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> offered;
        // It runs while this thread waits for the worker in PrintOnWorker, so `offered` needs no
        // lock.
        platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
            EXPECT_EQ(session.Kind(), platform::CommonDialogKind::PrinterChoice);
            offered = session.PrinterNames();
            EXPECT_TRUE(session.ChoosePrinter(L"Second"));
            if (c.ok)
                session.PressOK();
            else
                session.PressCancel();
        });
        const PrintRun run = PrintOnWorker(PagerScript(), L"Chosen");
        ASSERT_TRUE(run.pagerFound);
        // The dialog has to offer both printers in the order of their registration.
        EXPECT_EQ(offered, (std::vector<std::wstring>{L"First", L"Second"}));
        // The integer type is checked in the cancelled case too: 0 is also the starting value of
        // an answer that was never filled.
        EXPECT_EQ(run.selected.type, kValueInteger);
        EXPECT_EQ(run.selected.integer, c.selected);
        // After a cancelled choice "print" is not called, and `printed` holds only its starting
        // values.
        if (c.ok) {
            EXPECT_TRUE(run.printed.ok) << run.printed.text;
        }
        EXPECT_TRUE(printtest::FilesIn(m_firstJobs.Path()).empty());
        EXPECT_EQ(printtest::FilesIn(m_secondJobs.Path()).size(), c.secondJobs);
        EXPECT_TRUE(printtest::TemporaryJobFiles().empty());
        // The two cases share the fixture and its folders. Without this step the second case would
        // find the first one's job and count 1 where it expects 0.
        for (const std::string& file : printtest::FilesIn(m_secondJobs.Path()))
            std::filesystem::remove(m_secondJobs.Path() / file);
    }
}

TEST_F(PagerPrinterChoice, LandscapeConfirmedInThePropertiesPrintsLandscapePages)
{
    std::vector<std::wstring> propertiesOf;
    // One answerer serves both dialogs. Opening the properties from the printer choice calls it a
    // second time before the first call has returned, so it has to look at the kind first.
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        if (session.Kind() == platform::CommonDialogKind::PrinterProperties) {
            propertiesOf.push_back(session.Title());
            // The printer starts in portrait, so the landscape pages further down come from the
            // change made here.
            EXPECT_EQ(session.Orientation(), platform::CommonDialogSession::PrinterOrientation::Portrait);
            EXPECT_TRUE(session.ChooseOrientation(platform::CommonDialogSession::PrinterOrientation::Landscape));
            EXPECT_TRUE(session.PressOK());
            // The rest is meant for the printer choice; a properties dialog has no list of
            // printers to choose from.
            return;
        }
        // The printer is chosen before its properties are opened, so the properties are those of
        // "Second", as the recorded title confirms.
        EXPECT_TRUE(session.ChoosePrinter(L"Second"));
        EXPECT_TRUE(session.OpenPrinterProperties());
        // The last step takes over the printer together with the orientation confirmed in the
        // inner dialog.
        EXPECT_TRUE(session.PressOK());
    });
    const PrintRun run = PrintOnWorker(PagerScript(), L"Turned");
    // Exactly one entry: the properties were opened once, and for the chosen printer.
    EXPECT_EQ(propertiesOf, (std::vector<std::wstring>{L"Second"}));
    EXPECT_EQ(run.selected.integer, 1);
    ASSERT_TRUE(run.paginated);
    EXPECT_TRUE(run.printed.ok) << run.printed.text;
    const std::vector<std::string> jobs = printtest::FilesIn(m_secondJobs.Path());
    // Fatal, because jobs[0] is read next.
    ASSERT_EQ(jobs.size(), 1u);
    const printtest::PdfInfo info = printtest::ReadPdfInfo(m_secondJobs.Path() / jobs[0]);
    EXPECT_EQ(info.pages, run.pages);
    // Width and height are those of A4 turned on its side, so the choice made in the dialog has
    // reached the printed job.
    EXPECT_NEAR(info.width, 842, 1);
    EXPECT_NEAR(info.height, 595, 1);
}
}
