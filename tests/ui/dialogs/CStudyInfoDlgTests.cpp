// The study information: the age-and-sex text, dates and time from broken-down records, the
// keyword markup of study descriptions and its tip (with dictionaries made at test time, one of
// whose parent chains loops), and the dialog from the English pack filled from the waveform
// around the active view or from the view's current object, run modally and ended by a posted
// OK.
#include "ui/dialogs/CStudyInfoDlg.h"

#include "core/dicomtext/DicomDateTime.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "studies/KeywordDictionary.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/dialogs/ModalLoopScript.h"
#include "tests/ui/dialogs/StoredSetting.h"
#include "ui/dialogs/KeywordMarkup.h"
#include "ui/dialogs/StudyInfoTexts.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Views.h"
#include "ui/neighbours/WorkingAreas.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace studyinfotest {

DateTimeRecord Date(int year, int month, int day)
{
    DateTimeRecord record;
    record.year = year;
    record.month = month;
    record.day = day;
    return record;
}

// The user's short form of a DICOM date, through the date library's own reading of the text.
std::wstring ShortDate(const char* da)
{
    wchar_t buffer[128] = {};
    DicomDateTime::FormatDateW(DicomDateTime::ParseDA(da), L"%x", std::size(buffer), buffer);
    return buffer;
}

TEST(StudyInformationTexts, AgeAndSexDatesAndTime)
{
    const DateTimeRecord none;
    const DateTimeRecord birth = Date(1970, 5, 20);
    struct Case {
        const char* what;
        std::wstring age;
        std::wstring sex;
        DateTimeRecord birth;
        DateTimeRecord study;
        std::wstring expected;
    };
    const Case cases[] = {
        {"leading zeros go", L"003M", L"F", none, none, L"3M F"},
        {"a lone zero stays", L"0", L"", none, none, L"0 "},
        {"blanks and zeros", L"  045Y ", L"M", none, none, L"45Y M"},
        {"zeros before a letter stay", L"0Y", L"", none, none, L"0Y "},
        {"a day before the birthday", L"", L"M", birth, Date(2020, 5, 19), L"49 years M"},
        {"on the birthday", L"", L"", birth, Date(2020, 5, 20), L"50 years "},
        {"a month before", L"", L"", birth, Date(2020, 4, 30), L"49 years "},
        {"a birth date without day", L"", L"M", Date(1970, 5, -1), Date(2020, 5, 20), L"M"},
        {"a study date without month", L"", L"F", birth, Date(2020, -1, 20), L"F"},
        {"the stored age wins", L"12Y", L"", birth, Date(2020, 5, 20), L"12Y "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatAgeAndSex(c.age, c.sex, c.birth, c.study, L"%d years"), c.expected);
    }
    // The pack's text is outside input: only its integer placeholder takes the years.
    EXPECT_EQ(FormatAgeAndSex(L"", L"", birth, Date(2020, 5, 20), L"%s%d%n years"), L"%s50%n years ");

    EXPECT_FALSE(FormatStudyInfoDate(birth).empty());
    // Any missing part of a date or time leaves its field empty; 0 is no missing part.
    struct DateCase {
        const char* what;
        DateTimeRecord record;
        std::wstring date;
        std::wstring time;
    };
    const auto Time = [](int hour, int minute, int second) {
        DateTimeRecord record;
        record.hour = hour;
        record.minute = minute;
        record.second = second;
        return record;
    };
    const DateCase dates[] = {
        {"a complete date", birth, ShortDate("19700520"), L""},
        {"without day", Date(1970, 5, -1), L"", L""},
        {"without month", Date(1970, -1, 20), L"", L""},
        {"without year", Date(-1, 5, 20), L"", L""},
        {"a complete time", Time(9, 5, 7), L"", L"09:05:07"},
        {"midnight", Time(0, 0, 0), L"", L"00:00:00"},
        {"without second", Time(9, 5, -1), L"", L""},
        {"without minute", Time(9, -1, 7), L"", L""},
        {"without hour", Time(-1, 5, 7), L"", L""},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatStudyInfoDate(c.record), c.date);
        EXPECT_EQ(FormatStudyInfoTime(c.record), c.time);
    }
}

// Dictionaries as a table of item -> (display, parent).
KeywordItemLookup Dictionaries(std::map<std::string, std::pair<std::string, std::string>> entries)
{
    return [entries = std::move(entries)](const std::string& item, std::string& display, std::string& parent) {
        display.clear();
        const auto entry = entries.find(item);
        if (entry == entries.end())
            return false;
        display = entry->second.first;
        parent = entry->second.second;
        return true;
    };
}

TEST(StudyInformationKeywords, MarkupIsParsedOrTheTextIsPlain)
{
    struct Case {
        const wchar_t* description;
        std::optional<std::vector<std::vector<std::string>>> groups;
    };
    const Case cases[] = {
        {L"x[A:1][B:2]@ note", std::vector<std::vector<std::string>>{{"A:1", "B:2"}}},
        {L"?[A:1]|[C:3:4]@", std::vector<std::vector<std::string>>{{"A:1"}, {"C:3:4"}}},
        // The first character is never looked at, not even when it is a "[" or "@".
        {L"[[A:1]@", std::vector<std::vector<std::string>>{{"A:1"}}},
        {L"@[A:1]@", std::vector<std::vector<std::string>>{{"A:1"}}},
        // Items would start at the second character.
        {L"[A:1]@", std::nullopt},
        {L"x@[A:1]@", std::nullopt},
        {L"x[A:1]", std::nullopt},
        {L"x[A:1][B:2]", std::nullopt},
        {L"x[A1]@", std::nullopt},
        {L"x[A:1]|@", std::nullopt},
        // A group starts with an item, nothing before its "[".
        {L"x[A:1]|x[B:2]@", std::nullopt},
        {L"x[A:1]|", std::nullopt},
        {L"x[A:1] @", std::nullopt},
        {L"x[A:1", std::nullopt},
        {L"", std::nullopt},
        {L"x", std::nullopt},
        {L"Chest CT without contrast", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.description, c.description + std::wcslen(c.description)));
        const std::optional<KeywordMarkup> markup = ParseKeywordMarkup(c.description);
        ASSERT_EQ(markup.has_value(), c.groups.has_value());
        if (markup.has_value()) {
            EXPECT_EQ(markup->groups, *c.groups);
        }
    }
    // Each character keeps its low 8 bits.
    const std::optional<KeywordMarkup> wide = ParseKeywordMarkup(L"x[A:\x0141]@");
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->groups.front().front(), std::string("A:\x41"));
}

TEST(StudyInformationKeywords, TheTipShowsTheMostSpecificItemsOfTheFirstGroupAndTheFreeText)
{
    const KeywordItemLookup lookup = Dictionaries({
        {"A:1", {"Head", ""}},
        {"B:2", {"Brain", "A:1"}},
        {"C:3", {"", ""}},
        {"D:4", {"Knee", ""}},
        // A grandchild: B:2 is its parent, A:1 its grandparent.
        {"E:5", {"Eye", "B:2"}},
        // A loop: each the parent of the other.
        {"L:1", {"Loop one", "L:2"}},
        {"L:2", {"Loop two", "L:1"}},
    });
    struct Case {
        const wchar_t* description;
        std::optional<std::wstring> tip;
    };
    const Case cases[] = {
        {L"x[A:1][B:2]@ note ", L"Brain, note"},
        {L"x[B:2][A:1]@", L"Brain"},
        {L"x[A:1][D:4]|[B:2]@", L"Head\nKnee"},
        // The whole chain of parents goes, not only the nearest.
        {L"x[A:1][E:5]@", L"Eye"},
        // Unknown to the dictionaries, or known without a text: the item itself.
        {L"x[Q:9][C:3]@", L"Q:9\nC:3"},
        {L"x[A:1]@   ", L"Head"},
        // The loop ends where it began: the item is not its own parent.
        {L"x[L:1][D:4]@", L"Loop one\nKnee"},
        {L"x[L:1][L:2]@", L""},
        {L"x[A:1]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.description, c.description + std::wcslen(c.description)));
        EXPECT_EQ(KeywordMarkupTip(c.description, lookup), c.tip);
    }
}

// What the stand-ins of the frame, working-area and view subsystems answer.
CWnd* g_activeView = nullptr;
std::optional<WaveformAttributes> g_waveform;
std::optional<ViewObjectAttributes> g_object;
int g_waveformAsked = 0;

class StudyInfoDialog : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        if (AfxGetApp() == nullptr)
            m_application = std::make_unique<CWinApp>(L"Study Info Test");
        m_pack = LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr);
        m_previousModule = AfxGetResourceHandle();
        AfxSetResourceHandle(m_pack);
        m_script = std::make_unique<qvtest::ModalLoopScript>();
        ASSERT_TRUE(m_script->IsReady());
        m_view = std::make_unique<CWnd>();
        g_activeView = m_view.get();
        g_waveform.reset();
        g_object.reset();
        g_waveformAsked = 0;
        uitest::Neighbours().threadActiveView = [] { return g_activeView; };
        uitest::Neighbours().embeddedWaveform = [](CWnd* view) {
            ++g_waveformAsked;
            return view == g_activeView ? g_waveform : std::nullopt;
        };
        uitest::Neighbours().viewContextAttributes = [](CWnd* view) {
            return view == g_activeView ? g_object : std::nullopt;
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_script == nullptr || m_script->AllRan()) << "the dialog never ran";
        qvtest::DrainQueue();
        m_script.reset();
        uitest::Neighbours().threadActiveView = nullptr;
        uitest::Neighbours().embeddedWaveform = nullptr;
        uitest::Neighbours().viewContextAttributes = nullptr;
        AfxSetResourceHandle(m_previousModule);
        FreeLibrary(m_pack);
        m_application.reset();
        HeadlessDialogTest::TearDown();
    }

    // Runs the dialog; `action` runs inside its loop, after which OK ends it.
    void Run(CStudyInfoDlg& dialog, std::function<void(CStudyInfoDlg&)> action)
    {
        m_script->Queue([&dialog, action = std::move(action)] {
            action(dialog);
            ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    static std::wstring FieldText(CStudyInfoDlg& dialog, CStudyInfoDlg::Field field)
    {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(::GetDlgItem(dialog.GetSafeHwnd(), CStudyInfoDlg::kFieldIds[field]), buffer, 256);
        return buffer;
    }

    HMODULE m_pack = nullptr;
    std::unique_ptr<CWinApp> m_application;
    HINSTANCE m_previousModule = nullptr;
    std::unique_ptr<qvtest::ModalLoopScript> m_script;
    std::unique_ptr<CWnd> m_view;
};

TEST_F(StudyInfoDialog, TheViewsCurrentObjectFillsTheFields)
{
    ViewObjectAttributes object;
    object.patientName = L"Doe^Jane";
    object.patientId = L"P-17";
    object.patientSex = L"F";
    object.patientAge = L"045Y";
    object.studyId = L"S1";
    object.studyDescription = L"CT Chest";
    object.accessionNumber = L"ACC9";
    object.institutionName = L"General";
    object.seriesDescription = L"Axial";
    object.seriesNumber = 3;
    object.birthDate = Date(1970, 5, 20);
    object.studyDate = Date(2020, 5, 19);
    object.studyTime.hour = 14;
    object.studyTime.minute = 3;
    object.studyTime.second = 0;
    g_object = object;
    CStudyInfoDlg dialog;
    Run(dialog, [this](CStudyInfoDlg& shown) {
        ::RedrawWindow(shown.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        std::string error;
        EXPECT_TRUE(
            m_host->SaveWindowScreenshot(shown.GetSafeHwnd(), qvtest::BesideThisProgram("study-info.png"), error))
            << error;
        const std::map<CStudyInfoDlg::Field, std::wstring> expected{
            {CStudyInfoDlg::kPatientName, L"Doe^Jane"},
            {CStudyInfoDlg::kSeriesNumber, L"3"},
            {CStudyInfoDlg::kStudyId, L"S1"},
            {CStudyInfoDlg::kSeriesDescription, L"Axial"},
            {CStudyInfoDlg::kInstitutionName, L"General"},
            {CStudyInfoDlg::kPatientId, L"P-17"},
            {CStudyInfoDlg::kAgeAndSex, L"45Y F"},
            {CStudyInfoDlg::kAccessionNumber, L"ACC9"},
            {CStudyInfoDlg::kBirthDate, ShortDate("19700520")},
            {CStudyInfoDlg::kStudyDate, ShortDate("20200519")},
            {CStudyInfoDlg::kStudyTime, L"14:03:00"},
            {CStudyInfoDlg::kStudyDescription, L"CT Chest"},
        };
        for (const auto& [field, text] : expected) {
            SCOPED_TRACE(field);
            EXPECT_EQ(FieldText(shown, field), text);
        }
        // Read-only fields of the skinned edit.
        const HWND name = ::GetDlgItem(shown.GetSafeHwnd(), CStudyInfoDlg::kFieldIds[CStudyInfoDlg::kPatientName]);
        EXPECT_NE(::GetWindowLongPtrW(name, GWL_STYLE) & ES_READONLY, 0);
        // Without the keywords setting there is no tip.
        EXPECT_EQ(shown.OnToolHitTest(POINT{1, 1}, nullptr), -1);
    });
}

// A view inside a waveform working area shows the waveform's attributes, even when the view
// also answers as a view context; the age comes from the dates.
TEST_F(StudyInfoDialog, TheWaveformAroundTheViewIsTheSource)
{
    WaveformAttributes waveform;
    waveform.patientName = L"Roe^Rich";
    waveform.seriesNumber = L"7a";
    waveform.studyDescription = L"ECG";
    waveform.birthDate = Date(1970, 5, 20);
    waveform.studyDate = Date(2020, 5, 20);
    g_waveform = waveform;
    ViewObjectAttributes object;
    object.patientName = L"Not^This";
    g_object = object;
    CStudyInfoDlg dialog;
    Run(dialog, [](CStudyInfoDlg& shown) {
        EXPECT_EQ(FieldText(shown, CStudyInfoDlg::kPatientName), L"Roe^Rich");
        EXPECT_EQ(FieldText(shown, CStudyInfoDlg::kSeriesNumber), L"7a");
        EXPECT_EQ(FieldText(shown, CStudyInfoDlg::kStudyDescription), L"ECG");
        EXPECT_EQ(FieldText(shown, CStudyInfoDlg::kAgeAndSex), L"50 years ");
        EXPECT_EQ(FieldText(shown, CStudyInfoDlg::kStudyTime), L"");
    });
    EXPECT_GE(g_waveformAsked, 1);
}

TEST_F(StudyInfoDialog, WithoutAnActiveViewTheFieldsStayEmpty)
{
    g_activeView = nullptr;
    CStudyInfoDlg dialog;
    Run(dialog, [](CStudyInfoDlg& shown) {
        for (int field = 0; field < CStudyInfoDlg::kFieldCount; ++field)
            EXPECT_EQ(FieldText(shown, static_cast<CStudyInfoDlg::Field>(field)), L"") << field;
    });
}

// A dictionary as the product ships one: keyword lines indented by tabs in the private block.
// "Loop" names A after B at a deeper level, so that A and B are each other's parent.
void ParseDictionary(const char* id, const std::string& body)
{
    DcmDataset dataset;
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x0010, EVR_LO), "ZODTK").good());
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x1022, EVR_LO), id).good());
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x1023, EVR_LT), "1").good());
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x1026, EVR_LT), "Test keywords").good());
    ASSERT_TRUE(dataset
                    .putAndInsertUint8Array(DcmTag(0x7EFF, 0x102D, EVR_OB), reinterpret_cast<const Uint8*>(body.data()),
                                            body.size())
                    .good());
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x102E, EVR_LT), "KEYWORD DICTIONARY").good());
    KeywordDictionary::Parse(dataset);
}

HWND DescriptionField(CStudyInfoDlg& shown)
{
    return ::GetDlgItem(shown.GetSafeHwnd(), CStudyInfoDlg::kFieldIds[CStudyInfoDlg::kStudyDescription]);
}

// Where `field` lies in the shown dialog's client area.
RECT ClientPlace(CStudyInfoDlg& shown, HWND field)
{
    RECT place{};
    ::GetWindowRect(field, &place);
    ::MapWindowPoints(nullptr, shown.GetSafeHwnd(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Writes the keywords setting: a process of its own.
class StudyInfoKeywordTip : public StudyInfoDialog {};

TEST_F(StudyInfoKeywordTip, TheDescriptionsTipComesFromTheDictionaries)
{
    const uitest::StoredSetting keywords(L"Keywords", 1);
    ASSERT_TRUE(keywords.Written());
    KeywordDictionary::Clear();
    ParseDictionary("Body", "Head\tThe head\nBrain\t\tThe brain\n");
    ParseDictionary("Loop", "A\tfirst\nB\t\tsecond\nA\t\t\tagain\n");
    ViewObjectAttributes object;
    object.studyDescription = L"x[Body:Head][Body:Brain][Loop:A]@ contrast ";
    g_object = object;
    CStudyInfoDlg dialog;
    Run(dialog, [](CStudyInfoDlg& shown) {
        const HWND description = DescriptionField(shown);
        RECT place = ClientPlace(shown, description);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        EXPECT_EQ(shown.OnToolHitTest(POINT{place.left + 2, place.top + 2}, &tool),
                  CStudyInfoDlg::kFieldIds[CStudyInfoDlg::kStudyDescription]);
        EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(description));
        EXPECT_NE(tool.uFlags & TTF_IDISHWND, 0u);
        EXPECT_EQ(shown.OnToolHitTest(POINT{place.left - 3, place.top + 2}, nullptr), -1);

        NMTTDISPINFOW request{};
        request.hdr.hwndFrom = nullptr;
        request.hdr.idFrom = reinterpret_cast<UINT_PTR>(description);
        request.hdr.code = TTN_GETDISPINFOW;
        ::SendMessageW(shown.GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        ASSERT_NE(request.lpszText, nullptr);
        // Head is Brain's parent; A's chain (B, then A again) ends where it began.
        EXPECT_EQ(std::wstring(request.lpszText), L"The brain\nagain, contrast");

        // The pointer over the field: the thread's tooltip takes the field as its tool, with the
        // class library's tooltip font and lines broken only at line feeds.
        platform::InputRecord move;
        move.kind = platform::InputKind::MouseMove;
        ::GetWindowRect(description, &place);
        move.point = POINT{place.left + 3, place.top + 3};
        move.time = 100;
        platform::DeliverInput(move);
        qvtest::PumpDialogInput();
        HWND tip = nullptr;
        for (HWND window = ::GetWindow(shown.GetSafeHwnd(), GW_HWNDFIRST); window != nullptr;
             window = ::GetWindow(window, GW_HWNDNEXT)) {
            wchar_t className[64] = {};
            if (::GetWindow(window, GW_OWNER) == shown.GetSafeHwnd() && ::GetClassNameW(window, className, 64) > 0 &&
                std::wstring_view(className) == L"tooltips_class32")
                tip = window;
        }
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(::SendMessageW(tip, WM_GETFONT, 0, 0)),
                  GetGlobalData().fontTooltip.GetSafeHandle());
        EXPECT_EQ(::SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 0x7FFF);
    });

    // A plain description has no tip, even with the keywords on and its words in a dictionary.
    object.studyDescription = L"Head Brain";
    g_object = object;
    CStudyInfoDlg plain;
    Run(plain, [](CStudyInfoDlg& shown) {
        const HWND description = DescriptionField(shown);
        const RECT place = ClientPlace(shown, description);
        EXPECT_EQ(shown.OnToolHitTest(POINT{place.left + 2, place.top + 2}, nullptr), -1);
        NMTTDISPINFOW request{};
        request.hdr.idFrom = reinterpret_cast<UINT_PTR>(description);
        request.hdr.code = TTN_GETDISPINFOW;
        ::SendMessageW(shown.GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        EXPECT_EQ(request.lpszText, nullptr);
    });
    KeywordDictionary::Clear();
}

}
