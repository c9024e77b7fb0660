// The file dialogs: the type list read from a filter, the folder listing for a type, typed names
// with the default extension, the checks their flags ask for, and the dialog answered through
// the common-dialog answer point.
#include "platform/mfc/dialogs/CFileDialog.h"

#include "platform/base/Utf8.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/dialogs/CommonDialogTexts.h"
#include "platform/mfc/dialogs/FileDialogModel.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/resources/ResourceModule.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder with a.dcm, b.DCM, c.png, .hidden and a sub-folder, removed afterwards.
class FileDialogTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs running side by side apart, and the
    // first remove_all clears what an earlier run with the same id left behind. The recorded
    // message boxes are cleared because several tests count them from zero.
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("qv-file-dialog-" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "sub");
        for (const char* name : {"a.dcm", "b.DCM", "c.png", ".hidden"})
            std::ofstream(m_folder / name) << "x";
        platform::ClearRecordedMessageBoxCalls();
    }
    // The answerers are lambdas that hold references to a test's locals, so one left registered
    // would touch dead variables in the next dialog. Removing both replacements here also covers a
    // test that stopped early at a failed ASSERT.
    void TearDown() override
    {
        platform::RemoveCommonDialogAnswerer();
        platform::RemoveMessageBoxReplacement();
        fs::remove_all(m_folder);
    }
    std::wstring Folder() const { return platform::Utf8ToWide(m_folder.string()); }
    std::wstring In(const char* name) const { return platform::Utf8ToWide((m_folder / name).string()); }

    fs::path m_folder;
};

// A save dialog whose hooks record when they ran.
class RecordingFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    std::vector<std::string> events;
    // The filter index found in m_ofn when the type hook ran. It counts from one, so choosing the
    // second type records 2.
    std::vector<DWORD> typeIndexes;
    // How many times OnFileNameOK still refuses the name. Set it before DoModal; at 0 the first OK
    // passes.
    int keepOpenTimes = 0;

protected:
    void OnInitDone() override { events.push_back("init"); }
    void OnTypeChange() override
    {
        events.push_back("type");
        typeIndexes.push_back(m_ofn.nFilterIndex);
    }
    // A nonzero result keeps the dialog open. With keepOpenTimes at 1, the first OK counts it down
    // to 0 and is refused, and a second OK would be accepted. "name" is recorded for refused
    // attempts as well.
    BOOL OnFileNameOK() override
    {
        events.push_back("name");
        if (keepOpenTimes > 0) {
            --keepOpenTimes;
            return TRUE;
        }
        return FALSE;
    }
};

// Takes the place of the message box and declines whatever is asked, without looking at the text
// or the buttons.
int AnswerNo(HWND, LPCWSTR, LPCWSTR, UINT, WORD)
{
    return IDNO;
}

}

// A filter is a row of "description|patterns|" pairs, and a pair counts once both parts are closed
// by a bar. In L"Keys|*.key|All|*.*" the last part has no closing bar, so "All" is dropped while
// "Keys" stays. Patterns are split at semicolons and lose the blanks around them, so "*.png;
// *.jpg;*.bmp" gives three.
TEST(FileDialogFilterTest, CompletePairsBecomeTypesAndTheRestIsDropped)
{
    struct Case {
        const wchar_t* filter;
        std::vector<std::pair<std::wstring, std::vector<std::wstring>>> types;
    };
    const std::vector<Case> cases = {
        {L"DICOM files|*.dcm|All|*.*|", {{L"DICOM files", {L"*.dcm"}}, {L"All", {L"*.*"}}}},
        {L"Images|*.png; *.jpg;*.bmp||", {{L"Images", {L"*.png", L"*.jpg", L"*.bmp"}}}},
        {L"Keys|*.key|All|*.*", {{L"Keys", {L"*.key"}}}},                 // no closing "|"
        {L"Keys|*.key|Odd|", {{L"Keys", {L"*.key"}}}},                    // odd number of parts
        {L"Empty||Keys|*.key|", {{L"Keys", {L"*.key"}}}},                 // empty patterns
        {L"", {}},
        {L"no bar at all", {}},
    };
    for (const Case& c : cases) {
        const std::vector<platform::FileTypeEntry> types = platform::ParseFileDialogFilter(c.filter);
        // The sizes must agree before the loop below, which indexes the expected types by the
        // count of the parsed ones.
        ASSERT_EQ(types.size(), c.types.size()) << platform::WideToUtf8(c.filter);
        for (std::size_t i = 0; i < types.size(); ++i) {
            EXPECT_EQ(types[i].description, c.types[i].first);
            EXPECT_EQ(types[i].patterns, c.types[i].second);
        }
    }
}

// A pattern has to cover the whole name, which is why "a.dcm.bak" fails "*.dcm". "*.*" also takes
// a name without a dot, "?" stands for exactly one character, and an empty pattern list lets the
// name through.
TEST(FileDialogFilterTest, PatternsMatchLettersOfEitherCaseAndWildcards)
{
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> patterns;
        bool matches;
    };
    const std::vector<Case> cases = {
        {L"a.dcm", {L"*.dcm"}, true},      {L"B.DCM", {L"*.dcm"}, true},
        {L"a.dcm.bak", {L"*.dcm"}, false}, {L"README", {L"*.*"}, true},
        {L"img7.png", {L"img?.png"}, true}, {L"img77.png", {L"img?.png"}, false},
        {L"x.jpg", {L"*.png", L"*.jpg"}, true}, {L"anything", {}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MatchesFileTypePatterns(c.name, c.patterns), c.matches) << platform::WideToUtf8(c.name);
}

// The type's first pattern decides the extension, ahead of the caller's default: "*.png" with
// default "bmp" gives "png". A type of "*.*" names no extension, so the default is used, as it is
// when there is no type. The result carries no leading dot, so L".key" comes back as "key".
TEST(FileDialogFilterTest, TheExtensionOfANameTypedWithoutOne)
{
    const platform::FileTypeEntry png{L"PNG", {L"*.png"}};
    const platform::FileTypeEntry images{L"Images", {L"*.png", L"*.jpg"}};
    const platform::FileTypeEntry all{L"All", {L"*.*"}};
    EXPECT_EQ(platform::ExtensionForType(&png, L"bmp"), L"png");
    EXPECT_EQ(platform::ExtensionForType(&images, L"*.png"), L"png");
    EXPECT_EQ(platform::ExtensionForType(&all, L"wlp"), L"wlp");
    EXPECT_EQ(platform::ExtensionForType(&all, L""), L"");
    EXPECT_EQ(platform::ExtensionForType(nullptr, L".key"), L"key");
}

// The subject is put into the text as plain characters and is not treated as a format, so a file
// named "100%s.dcm" keeps its "%s". A text without a place for a subject ignores it, and an id
// that has no text gives an empty string.
TEST(CommonDialogTextTest, TextsComeFromTheStringTableElseInEnglishWithTheSubjectPlacedByHand)
{
    struct Case {
        UINT id;
        std::wstring subject;
        std::wstring text;
    };
    // The test program's string table translates only the question before replacing a file.
    const Case cases[] = {
        {IDS_FILEDLG_REPLACE, L"a.dcm", L"Replace a.dcm, which exists already?"},
        {IDS_FILEDLG_REPLACE, L"100%s.dcm", L"Replace 100%s.dcm, which exists already?"},
        {IDS_FILEDLG_NO_NAME, L"ignored", L"Type a file name."},
        {IDS_FILEDLG_FILE_MISSING, L"x.dcm", L"x.dcm\nFile not found.\nCheck the file name and try again."},
        {IDS_FONTDLG_INVALID_SIZE, L"1638", L"The size must be a whole number of points from 1 to 1638."},
        {13999, L"x", L""},
    };
    // A named local, so that it stays alive through the loop below, whose first two rows expect
    // texts from this program's string table.
    const mfctest::CurrentResourceModule programModule(GetModuleHandleW(nullptr));
    for (const Case& c : cases)
        EXPECT_EQ(platform::CommonDialogText(c.id, c.subject), c.text) << c.id;
}

// Folders carry a trailing slash and are listed whatever the patterns are: "sub/" appears under
// "*.dcm" although it does not match. ".hidden" stays out even for "*.*". A folder that does not
// exist gives an empty list and does not throw.
TEST_F(FileDialogTest, ListsFoldersFirstThenMatchingFilesWithoutHiddenOnes)
{
    EXPECT_EQ(platform::ListFileDialogFolder(m_folder, {L"*.dcm"}),
              (std::vector<std::wstring>{L"sub/", L"a.dcm", L"b.DCM"}));
    EXPECT_EQ(platform::ListFileDialogFolder(m_folder, {L"*.*"}),
              (std::vector<std::wstring>{L"sub/", L"a.dcm", L"b.DCM", L"c.png"}));
    EXPECT_TRUE(platform::ListFileDialogFolder(m_folder / "missing", {}).empty());
}

// The rows fill the rules by position, so a new member or a changed order in FileNameRules changes
// their meaning. The two "nowhere/out" rows differ just in the third flag, which decides whether
// the folder must exist; the last member is the extension added to a name typed without one. Thus
// "out" with L"png" becomes "out.png", while "out.jpg" stays as typed.
TEST_F(FileDialogTest, TypedNamesAreRefusedOrResolvedAsTheRulesSay)
{
    struct Case {
        const char* label;
        std::wstring typed;
        platform::FileNameRules rules;
        bool accepted;
        std::string path;   // relative to the folder, when accepted
    };
    // 300 characters exceed both MAX_PATH and the 255 bytes that common file systems allow for one
    // name.
    const std::wstring longName(300, L'n');
    const std::vector<Case> cases = {
        {"extension added", L"out", {true, false, true, L"png"}, true, "out.png"},
        {"extension kept", L"out.jpg", {true, false, true, L"png"}, true, "out.jpg"},
        {"existing file", L"a.dcm", {false, true, true, L""}, true, "a.dcm"},
        {"missing file", L"zzz.dcm", {false, true, true, L""}, false, ""},
        {"missing folder", L"nowhere/out", {true, false, true, L"png"}, false, ""},
        {"missing folder allowed", L"nowhere/out", {true, false, false, L"png"}, true, "nowhere/out.png"},
        {"control character", L"o\tut", {true, false, false, L""}, false, ""},
        {"parent only", L"..", {true, false, false, L""}, false, ""},
        {"a folder", L"sub", {true, false, true, L""}, false, ""},
        {"too long", longName, {true, false, false, L""}, false, ""},
        {"empty", L"", {true, false, false, L""}, false, ""},
    };
    for (const Case& c : cases) {
        const platform::ResolvedFileName resolved = platform::ResolveTypedFileName(m_folder, c.typed, c.rules);
        EXPECT_FALSE(resolved.isPattern) << c.label;
        // An empty refusal is what marks a name as accepted; a refused one carries the reason as
        // text.
        EXPECT_EQ(resolved.refusal.empty(), c.accepted) << c.label;
        if (c.accepted) {
            EXPECT_EQ(resolved.path, m_folder / c.path) << c.label;
        }
    }
    // A name with a wildcard is reported as a pattern, for the caller to filter the listing with,
    // and not as a file to open or save.
    EXPECT_TRUE(platform::ResolveTypedFileName(m_folder, L"*.key", {}).isPattern);
}

// DoModal calls the answerer once the dialog is initialised. Choosing type 2 runs the type hook
// and pressing OK runs the name hook, which gives the order init, type, name. The default
// extension is "png", yet "out" is saved as "out.jpg" because the chosen type's own pattern goes
// first.
TEST_F(FileDialogTest, AnAnswererSeesTheHooksInOrderAndTheChosenTypesExtension)
{
    RecordingFileDialog dialog(FALSE, L"*.png", In("image").c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER,
                               L"PNG image|*.png|JPEG image|*.jpg|");
    dialog.m_ofn.lpstrTitle = L"Export";
    std::vector<std::wstring> seenListing;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Kind(), platform::CommonDialogKind::Save);
        EXPECT_EQ(session.Title(), L"Export");
        EXPECT_EQ(session.Folder(), Folder());
        // The initial path In("image") is split: its folder becomes the dialog's folder and its
        // last part the name field.
        EXPECT_EQ(session.FileName(), L"image");
        EXPECT_EQ(session.FileTypeIndex(), 1);
        EXPECT_TRUE(session.ChooseFileType(2));
        // Taken after the type has changed to "*.jpg". The fixture has no such file, so the folder
        // "sub/" is what remains.
        seenListing = session.Listing();
        EXPECT_TRUE(session.TypeFileName(L"out"));
        EXPECT_TRUE(session.PressOK());
    });
    // The flags do not include OFN_NOCHANGEDIR, and still the process's current directory has to
    // be the same after the dialog.
    const std::wstring before = platform::Utf8ToWide(fs::current_path().string());

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "type", "name"}));
    // The value 2 shows that m_ofn.nFilterIndex is updated before the type hook runs, so a hook
    // may rely on it.
    EXPECT_EQ(dialog.typeIndexes, std::vector<DWORD>{2});
    EXPECT_EQ(seenListing, std::vector<std::wstring>{L"sub/"});
    EXPECT_EQ(dialog.GetPathName(), In("out.jpg"));
    EXPECT_EQ(dialog.GetFileName(), L"out.jpg");
    EXPECT_EQ(dialog.GetFileExt(), L"jpg");
    EXPECT_EQ(dialog.GetFileTitle(), L"out");
    EXPECT_EQ(std::wstring(dialog.m_ofn.lpstrFile), In("out.jpg"));
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2U);
    EXPECT_EQ(platform::Utf8ToWide(fs::current_path().string()), before);
    // Asked of the class and not of the object, so the folder outlasts the dialog that set it.
    EXPECT_EQ(CFileDialog::LastFolder(), m_folder);
}

// When the name hook refuses, PressOK returns false and the session goes on, so the answerer can
// still cancel. The path stays empty after Cancel although the dialog started with "image".
TEST_F(FileDialogTest, ANameHookThatKeepsTheDialogOpenLeavesItToALaterCancel)
{
    RecordingFileDialog dialog(FALSE, L"png", In("image").c_str(), OFN_EXPLORER, L"PNG image|*.png|");
    dialog.keepOpenTimes = 1;
    // Starts as true so that the test also fails if the answerer does not run.
    bool firstOK = true;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        firstOK = session.PressOK();
        EXPECT_FALSE(session.Ended());
        session.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(firstOK);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "name"}));
    EXPECT_TRUE(dialog.GetPathName().empty());
}

// The answerer presses OK once and returns. After the answer No the dialog is still open at that
// point, and DoModal then ends it with IDCANCEL even though nobody pressed Cancel.
TEST_F(FileDialogTest, OverwriteAsksAndNoKeepsTheDialogOpen)
{
    platform::RegisterMessageBoxReplacement(&AnswerNo);
    CFileDialog dialog(FALSE, L"dcm", In("a.dcm").c_str(), OFN_OVERWRITEPROMPT, L"DICOM files|*.dcm|");
    bool accepted = true;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) { accepted = session.PressOK(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(accepted);
    // The answerer stays registered and presses OK in the second dialog too, writing to the same
    // variable. The message box is the default one again, and that one records its calls. The
    // question AnswerNo took is not on record, hence the count of 1 below.
    platform::RemoveMessageBoxReplacement();

    // The default box answers Yes: the name is taken, and the question is on record.
    CFileDialog again(FALSE, L"dcm", In("a.dcm").c_str(), OFN_OVERWRITEPROMPT, L"DICOM files|*.dcm|");
    EXPECT_EQ(again.DoModal(), IDOK);
    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].style & MB_TYPEMASK, MB_YESNO);
    // The question comes from the resource module's string table, with the file's name in it.
    EXPECT_EQ(calls[0].text, L"Replace a.dcm, which exists already?");
    EXPECT_EQ(again.GetPathName(), In("a.dcm"));
}

// A refused name shows one message box and leaves the dialog usable: "missing.dcm" fails, then
// "b.DCM" is accepted in the same session. The default box needs no replacement here, since the
// test is interested in the number of messages and not in the answer.
TEST_F(FileDialogTest, FileMustExistRefusesAMissingNameWithAMessage)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, L"DICOM files|*.dcm|All|*.*|");
    dialog.m_ofn.lpstrInitialDir = nullptr;
    bool missingAccepted = true;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Kind(), platform::CommonDialogKind::Open);
        // No initial name or folder was given, so the test's folder has to be chosen before a
        // relative name can refer to it.
        EXPECT_TRUE(session.ChooseFolder(Folder()));
        EXPECT_TRUE(session.TypeFileName(L"missing.dcm"));
        missingAccepted = session.PressOK();
        EXPECT_TRUE(session.TypeFileName(L"b.DCM"));
        EXPECT_TRUE(session.PressOK());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(missingAccepted);
    ASSERT_EQ(platform::RecordedMessageBoxCalls().size(), 1U);
    EXPECT_EQ(dialog.GetPathName(), In("b.DCM"));
}

// An initial name with a wildcard keeps its text in the name field and limits the listing, while
// its folder part is still used as the starting folder. The added "k.key" is the one file that
// fits.
TEST_F(FileDialogTest, AWildcardInitialNameFiltersTheListing)
{
    std::ofstream(m_folder / "k.key") << "x";
    CFileDialog dialog(TRUE, L"key", In("*.key").c_str(), OFN_FILEMUSTEXIST, L"Keys|*.key|All|*.*|");
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Listing(), (std::vector<std::wstring>{L"sub/", L"k.key"}));
        EXPECT_EQ(session.FileName(), L"*.key");
        session.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

namespace {

// A save dialog run by its user in its window: once it waits, the test acts on its controls as
// a user does and keeps a screenshot of it as it first showed.
class WindowedFileDialog : public RecordingFileDialog {
public:
    using RecordingFileDialog::RecordingFileDialog;
    // Must be set before DoModal, because calling an empty std::function throws. It also has to
    // end the dialog, or the modal loop goes on waiting.
    std::function<void(WindowedFileDialog&)> whenShown;

protected:
    // The message is posted and not sent, so it is handled once the modal loop takes messages from
    // the queue, after this hook has returned and the dialog has finished setting itself up.
    void OnInitDone() override
    {
        RecordingFileDialog::OnInitDone();
        PostMessage(WM_APP);
    }
    // Takes WM_APP for the test and passes the rest on, so the dialog otherwise behaves as it does
    // for a user.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            whenShown(*this);
            return 0;
        }
        return RecordingFileDialog::WindowProc(message, wParam, lParam);
    }
};

// GetWindowTextW returns the number of characters copied without the terminator, and the string is
// cut to that length. Text beyond 511 characters would be shortened.
std::wstring WindowText(HWND window)
{
    std::wstring text(512, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), 512)));
    return text;
}

std::vector<std::wstring> ListedNames(HWND list)
{
    std::vector<std::wstring> names;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the terminator but LB_GETTEXT writes one, so the buffer is one
        // longer and is cut back afterwards. For "sub/" that means 5 characters, then 4.
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        names.push_back(text);
    }
    return names;
}

// Adds a headless screen to the folder fixture, for tests that paint, take screenshots or inject
// input.
class FileDialogWindowTest : public FileDialogTest {
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
    }
    // Input state and display are shared by the whole test program, so they are set back here
    // before the folder is removed; otherwise a later test would start with this one's screen or a
    // key still held down.
    void TearDown() override
    {
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
        FileDialogTest::TearDown();
    }
    std::shared_ptr<platform::DisplayHeadless> m_host;
};

}

// Works on the controls by messages, as a user's actions would reach them, and expects the same
// hook order as the answerer tests. The initial "image" is replaced by "out", which gets "png"
// from the chosen type.
TEST_F(FileDialogWindowTest, TheUserChoosesATypeTypesANameAndSaves)
{
    WindowedFileDialog dialog(FALSE, L"*.png", In("image").c_str(), OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                              L"DICOM files|*.dcm|PNG image|*.png|All|*.*|");
    std::vector<std::wstring> firstListing, secondListing;
    dialog.whenShown = [&](WindowedFileDialog& self) {
        const HWND window = self.m_hWnd;
        // Paints at once; without it the screenshot could be taken before the controls have drawn
        // themselves.
        UpdateWindow(window);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("file-dialog.png"), error)) << error;
        const HWND list = GetDlgItem(window, CFileDialog::kFileList);
        firstListing = ListedNames(list);
        const HWND types = GetDlgItem(window, CFileDialog::kFileTypeCombo);
        // The combo box counts from zero, so 1 is the PNG type. CB_SETCURSEL does not notify the
        // parent, so the CBN_SELCHANGE a user's choice would cause is sent by hand in the next
        // step.
        SendMessageW(types, CB_SETCURSEL, 1, 0);
        SendMessageW(window, WM_COMMAND, MAKELONG(static_cast<WORD>(CFileDialog::kFileTypeCombo), static_cast<WORD>(CBN_SELCHANGE)), reinterpret_cast<LPARAM>(types));
        secondListing = ListedNames(list);
        SetWindowTextW(GetDlgItem(window, CFileDialog::kFileNameEdit), L"out");
        SendMessageW(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(firstListing, (std::vector<std::wstring>{L"sub/", L"a.dcm", L"b.DCM"}));
    EXPECT_EQ(secondListing, (std::vector<std::wstring>{L"sub/", L"c.png"}));
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "type", "name"}));
    EXPECT_EQ(dialog.GetPathName(), In("out.png"));
}

// The name "x" does not exist; it serves to start the dialog in the test's folder, and since the
// dialog ends by Cancel it is not checked. Entering "sub/" must change both the listing and the
// folder text, and the up button must bring the four entries back.
TEST_F(FileDialogWindowTest, EnteringAFolderAndGoingUpAgainThenCancel)
{
    WindowedFileDialog dialog(TRUE, nullptr, In("x").c_str(), OFN_FILEMUSTEXIST, L"All|*.*|");
    std::vector<std::wstring> inside;
    std::wstring folderInside;
    dialog.whenShown = [&](WindowedFileDialog& self) {
        const HWND window = self.m_hWnd;
        const HWND list = GetDlgItem(window, CFileDialog::kFileList);
        SendMessageW(list, LB_SETCURSEL, 0, 0);   // "sub/"
        // LB_SETCURSEL selects silently, so the double-click is reported to the dialog by hand,
        // and that is what enters the folder.
        SendMessageW(window, WM_COMMAND, MAKELONG(static_cast<WORD>(CFileDialog::kFileList), static_cast<WORD>(LBN_DBLCLK)), reinterpret_cast<LPARAM>(list));
        inside = ListedNames(list);
        folderInside = WindowText(GetDlgItem(window, CFileDialog::kFolderText));
        SendMessageW(GetDlgItem(window, CFileDialog::kUpButton), BM_CLICK, 0, 0);
        EXPECT_EQ(ListedNames(list).size(), 4U);
        SendMessageW(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The sub-folder is empty, and the listing has no ".." row of its own.
    EXPECT_TRUE(inside.empty());
    EXPECT_EQ(folderInside, In("sub"));
    EXPECT_TRUE(dialog.GetPathName().empty());
}

namespace {

// A save dialog of the explorer kind with the child template 320: its width field is filled and
// read by data exchange, and the child's button reaches the dialog's message map.
class ExportLikeDialog : public RecordingFileDialog {
public:
    // OFN_ENABLETEMPLATE makes the dialog load the template named in m_ofn, so the module and the
    // name have to be in place before DoModal. The type and the default extension are the same as
    // in the plain save tests.
    ExportLikeDialog(LPCWSTR fileName)
        : RecordingFileDialog(FALSE, L"*.png", fileName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                                                          OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLETEMPLATE,
                              L"PNG image|*.png|JPEG image|*.jpg|", nullptr, 0, FALSE)
    {
        m_ofn.hInstance = GetModuleHandleW(nullptr);
        m_ofn.lpTemplateName = MAKEINTRESOURCEW(320);
    }
    int draws = 0;
    // The value data exchange writes into the child's field at the start and reads back on OK.
    std::wstring width = L"512";
    std::wstring widthAtInit;

protected:
    // UpdateData(FALSE) copies width into the field, and reading it back through the dialog's own
    // window shows that the child's controls can be found there. The command is sent and not
    // posted, so OnDraw has run before this hook returns.
    void OnInitDone() override
    {
        RecordingFileDialog::OnInitDone();
        UpdateData(FALSE);
        widthAtInit = WindowText(::GetDlgItem(m_hWnd, kWidth));
        SendMessage(WM_COMMAND, kDraw, 0);
    }
    void DoDataExchange(CDataExchange* exchange) override { DDX_Text(exchange, kWidth, width); }
    void OnDraw() { ++draws; }
    QV_DECLARE_MESSAGE_MAP()

public:
    // Both ids must match the controls of template 320 and those RewritingFilter builds; otherwise
    // the field and the button are not found.
    static constexpr int kWidth = 1201;
    static constexpr int kDraw = 1202;
};

// Links to the map of RecordingFileDialog, so a command without an entry here goes on to the base
// classes. The map and its entries are static because callers keep using the returned pointer.
const MessageMap* ExportLikeDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kDraw, &ExportLikeDialog::OnDraw>(),
    };
    static constexpr MessageMap map{&RecordingFileDialog::GetThisMessageMap, entries};
    return &map;
}

}

// The field is changed through the window, past the session, so width can become "640" just by
// OK's data exchange. The one draw comes from OnInitDone.
TEST_F(FileDialogTest, AChildTemplatesControlsJoinTheDialogAndItsCommandsReachTheDialog)
{
    const mfctest::CurrentResourceModule programModule(GetModuleHandleW(nullptr));
    ExportLikeDialog dialog(L"image");
    dialog.m_ofn.lpstrInitialDir = nullptr;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_TRUE(session.ChooseFolder(Folder()));
        EXPECT_TRUE(session.ChooseFileType(2));
        EXPECT_TRUE(session.TypeFileName(L"out"));
        SetWindowTextW(::GetDlgItem(dialog.m_hWnd, ExportLikeDialog::kWidth), L"640");
        EXPECT_TRUE(session.PressOK());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.widthAtInit, L"512");
    EXPECT_EQ(dialog.draws, 1);
    EXPECT_EQ(dialog.width, L"640");   // read back by OK's data exchange
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "type", "name"}));
    EXPECT_EQ(dialog.GetPathName(), In("out.jpg"));
}

namespace {

// A resource filter as a template scaler is one: it sees the child template found and loaded,
// and hands out a rewritten copy, here longer than the original by a third control.
class RewritingFilter final : public platform::ResourceFilter {
public:
    static constexpr int kAddedButton = 1203;
    int found = 0;
    int loaded = 0;

    // Rebuilds the child template with the ids 1201 and 1202 that ExportLikeDialog uses, so its
    // data exchange works on the copy too. The longer font name and the third control make the
    // block larger than the original, which a caller relying on the original's size would cut
    // short.
    RewritingFilter()
    {
        qvtest::DialogTemplateBuilder builder(WS_CHILD, 0, 0, 200, 30, L"", 9, L"A much longer font face name");
        builder.Add({L"Edit", L"", 1201, WS_TABSTOP | WS_BORDER, 7, 7, 80, 12});
        builder.Add({L"Button", L"Draw", 1202, WS_TABSTOP, 100, 5, 50, 14});
        builder.Add({L"Button", L"Added", kAddedButton, WS_TABSTOP, 155, 5, 40, 14});
        m_copy = builder.Build();
    }
    // IS_INTRESOURCE is tested before the name is compared with 320, since a name may also be a
    // pointer to text. The handle is kept so that Loaded can recognise the same resource, and is
    // returned unchanged.
    HRSRC Found(HMODULE, LPCWSTR type, LPCWSTR name, HRSRC resource) override
    {
        if (type == RT_DIALOG && IS_INTRESOURCE(name) && reinterpret_cast<ULONG_PTR>(name) == 320) {
            ++found;
            m_resource = resource;
        }
        return resource;
    }
    HGLOBAL Loaded(HMODULE, HRSRC resource, LPCWSTR, HGLOBAL block) override
    {
        // m_resource is null until template 320 has been found, so without the null test a null
        // handle would match and receive the copy.
        if (resource == nullptr || resource != m_resource)
            return block;
        ++loaded;
        return m_copy.data();
    }

private:
    // Owns the block that Loaded hands out, so the filter must live as long as the template is in
    // use. The 32-bit elements give it the DWORD alignment a dialog template needs.
    std::vector<std::uint32_t> m_copy;
    HRSRC m_resource = nullptr;
};

}

// The filter is registered by address and is a local, so it has to be removed before the test
// returns. The counts of 1 show that the template is looked up once and loaded once, and the added
// button shows that the dialog was built from the copy.
TEST_F(FileDialogTest, TheChildTemplateIsTheOneTheResourceFiltersHandOut)
{
    RewritingFilter filter;
    platform::AddResourceFilter(&filter);
    ExportLikeDialog dialog(In("image").c_str());
    bool addedThere = false;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        addedThere = ::GetDlgItem(dialog.m_hWnd, RewritingFilter::kAddedButton) != nullptr;
        session.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    platform::RemoveResourceFilter(&filter);
    EXPECT_EQ(filter.found, 1);
    EXPECT_EQ(filter.loaded, 1);
    EXPECT_TRUE(addedThere);
    EXPECT_EQ(dialog.widthAtInit, L"512");   // the copy's controls take part in data exchange
}

// Module 320 is swapped for an id that has no template. DoModal then gives IDCANCEL without
// calling the answerer, so code in an answerer cannot count on being run.
TEST_F(FileDialogTest, AMissingChildTemplateEndsTheDialogAtOnceWithCancel)
{
    ExportLikeDialog dialog(L"image");
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCEW(999);
    bool answered = false;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession&) { answered = true; });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(answered);
}

namespace {

using qvtest::ClickWindow;
using qvtest::DeliverKey;
using qvtest::PressKey;

}

// Goes through injected mouse and keyboard input in place of messages to the controls, and has to
// arrive at the same events, type index and path as the answerer test.
TEST_F(FileDialogWindowTest, InjectedClicksAndKeysReachTheSameAnswerAsTheAnswerer)
{
    WindowedFileDialog dialog(FALSE, L"*.png", In("image").c_str(), OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                              L"PNG image|*.png|JPEG image|*.jpg|", nullptr, 0, FALSE);
    dialog.whenShown = [&](WindowedFileDialog& self) {
        const HWND window = self.m_hWnd;
        ClickWindow(GetDlgItem(window, CFileDialog::kFileNameEdit));
        PressKey(VK_TAB);    // to the type list
        PressKey(VK_DOWN);   // the second type
        DeliverKey(platform::InputKind::KeyDown, VK_SHIFT);
        // Tabbing into the field selects its text, so the letters typed next replace "image";
        // without the selection they would be added to it.
        PressKey(VK_TAB);    // back to the name, its text selected
        DeliverKey(platform::InputKind::KeyUp, VK_SHIFT);
        for (const wchar_t* letter : {L"o", L"u", L"t"})
            PressKey(static_cast<UINT>(std::towupper(letter[0])), letter);
        // An earlier key may already have closed the dialog, so the window is checked before it is
        // used again.
        if (IsWindow(window))
            ClickWindow(GetDlgItem(window, IDOK));
        // Whatever the input did not end leaves the dialog by Cancel, so the test cannot hang.
        if (IsWindow(window) && self.ContinueModal())
            self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "type", "name"}));
    EXPECT_EQ(dialog.typeIndexes, std::vector<DWORD>{2});
    EXPECT_EQ(dialog.GetPathName(), In("out.jpg"));
}

// Typing in the listing looks for a name by its beginning, and the time passed with a key decides
// whether it continues the last beginning. The times are given in the steps, so the test does not
// have to wait. The steps build on one another and cannot be reordered.
TEST_F(FileDialogWindowTest, TypedLettersChooseInTheListingAndBackspaceGoesUp)
{
    for (const char* name : {"ab.dcm", "ba.dcm", "sub/inner.dcm"})
        std::ofstream(m_folder / name) << "x";
    WindowedFileDialog dialog(TRUE, nullptr, In("x").c_str(), OFN_FILEMUSTEXIST, L"All|*.*|");
    struct Step {
        const char* label;
        UINT key;
        const wchar_t* characters;
        DWORD time;
        std::wstring chosen;   // the listing's chosen name afterwards
        std::wstring typed;    // the name field afterwards
    };
    // Listing: sub/, a.dcm, ab.dcm, b.DCM, ba.dcm, c.png.
    const std::vector<Step> steps = {
        {"a letter", 'B', L"b", 1000, L"b.DCM", L"b.DCM"},
        {"a longer beginning", 'A', L"a", 1200, L"ba.dcm", L"ba.dcm"},
        {"after a pause a new name", 'A', L"a", 5000, L"a.dcm", L"a.dcm"},
        {"the same letter steps on", 'A', L"a", 5200, L"ab.dcm", L"ab.dcm"},
        {"no name fits", 'Z', L"z", 9000, L"ab.dcm", L"ab.dcm"},
        {"a folder leaves the name", 'S', L"s", 12000, L"sub/", L"ab.dcm"},
        {"Enter enters the folder", VK_RETURN, L"\r", 12100, L"", L"ab.dcm"},
        {"Backspace goes up", VK_BACK, L"\b", 12200, L"", L"ab.dcm"},
    };
    std::vector<std::wstring> inSub, afterUp;
    std::wstring folderInSub, folderAfterUp;
    dialog.whenShown = [&](WindowedFileDialog& self) {
        const HWND window = self.m_hWnd;
        const HWND list = GetDlgItem(window, CFileDialog::kFileList);
        ClickWindow(list);
        // The click gives the list the focus but may also choose a row, so the choice is cleared
        // and the first letter starts without one.
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        const HWND name = GetDlgItem(window, CFileDialog::kFileNameEdit);
        for (const Step& step : steps) {
            PressKey(step.key, step.characters, step.time);
            const auto index = SendMessageW(list, LB_GETCURSEL, 0, 0);
            const std::vector<std::wstring> listed = ListedNames(list);
            // LB_GETCURSEL gives -1 when nothing is chosen, as after entering or leaving a folder,
            // and that must not be used as an index.
            const std::wstring chosen = index >= 0 ? listed[static_cast<std::size_t>(index)] : L"";
            EXPECT_EQ(chosen, step.chosen) << step.label;
            EXPECT_EQ(WindowText(name), step.typed) << step.label;
            // The contents of "sub" have to be kept now, because the next step leaves it again.
            if (step.key == VK_RETURN) {
                inSub = listed;
                folderInSub = WindowText(GetDlgItem(window, CFileDialog::kFolderText));
            }
        }
        afterUp = ListedNames(list);
        folderAfterUp = WindowText(GetDlgItem(window, CFileDialog::kFolderText));
        SendMessageW(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(inSub, std::vector<std::wstring>{L"inner.dcm"});
    EXPECT_EQ(folderInSub, In("sub"));
    EXPECT_EQ(afterUp, (std::vector<std::wstring>{L"sub/", L"a.dcm", L"ab.dcm", L"b.DCM", L"ba.dcm", L"c.png"}));
    EXPECT_EQ(folderAfterUp, Folder());
}
