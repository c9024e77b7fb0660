// The measurements list: what it lists and how its cells read, when it rebuilds its rows, and what
// Go, Delete, a double click and closing do, over measurements stored in the application's manager.
#include "measurements/manager/CMeasurementsListDlg.h"

#include "app/notify/NotificationManagerHolder.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/WindowStyleBits.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/measurements/manager/SavedWindow.h"
#include "tests/measurements/measurementslist/ListScene.h"
#include "tests/SentMessageCounter.h"
#include "tests/WindowScreenshot.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace measurementslisttest {
namespace {

using messageboxtest::MessageBoxTest;

// The first three widths are whole sevenths rounded down, doubled before the division for location
// and label. A width of 13 gives 13 / 7 = 1 and 26 / 7 = 3 twice, which leaves 13 - 7 = 6 for the
// value; doubling after the division would give 2 instead of 3. The widths add up to the width
// given, down to 0.
TEST(MeasurementsListColumns, TypeTakesASeventhLocationAndLabelTwoSeventhsTheValueTheRest)
{
    struct Case {
        int width;
        std::array<int, 4> columns;
    };
    const Case cases[] = {
        {700, {100, 200, 200, 200}},
        {701, {100, 200, 200, 201}}, // the value column takes what the cut sevenths leave
        {13, {1, 3, 3, 6}},
        {0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(CMeasurementsListDlg::ComputeColumnWidths(c.width), c.columns);
    }
}

// The dialog is constructed but no window is made for it: its notification map can be read from
// the bare object.
TEST(MeasurementsListReceivers, TheListHearsOfUnitsTheStoreLabelsAndValues)
{
    const CMeasurementsListDlg dialog(nullptr);
    qvtest::ExpectOwnNotificationCodes("CMeasurementsListDlg", dialog.GetNotificationMap());
}

// The row the list has selected whenever the store announces a change of its measurements.
class SelectionWitness final : public CNotificationTarget {
public:
    // The constructor registers the witness and the destructor takes it out again, so it hears
    // exactly what is announced during its lifetime. It keeps a reference to the dialog and must
    // be gone before the dialog is.
    explicit SelectionWitness(CMeasurementsListDlg& dialog) : m_dialog(dialog)
    {
        NotificationManagerHolder::Get().Register(*this);
    }
    ~SelectionWitness() override { NotificationManagerHolder::Get().Unregister(*this); }
    // A copy would not have been registered, yet its destructor would unregister, so copying is
    // ruled out.
    SelectionWitness(const SelectionWitness&) = delete;
    SelectionWitness& operator=(const SelectionWitness&) = delete;
    const NotificationMap& GetNotificationMap() const override
    {
        // The entries and the map are static because the caller gets a reference that outlives
        // this call. The list ends with the end marker, and the root map is the parent it is
        // chained to.
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&SelectionWitness::OnChanged>(NotificationCode::MeasurementListChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }
    // One element is added per announcement, in the order they came: -1 stands for an announcement
    // while no row was selected, and an empty vector means that no announcement came at all.
    std::vector<int> selected;

private:
    // Starting at -1 makes the search include row 0; the answer is the first selected row, or -1.
    void OnChanged(UINT_PTR, UINT_PTR) { selected.push_back(m_dialog.GetList().GetNextItem(-1, LVNI_SELECTED)); }
    CMeasurementsListDlg& m_dialog;
};

class MeasurementsListDialog : public ListScene {};

TEST_F(MeasurementsListDialog, TheFramesRowMakesTheHiddenDialogOnTheTemplateAndDestroysIt)
{
    Store(frames::DISTANCE, AddImage(1));
    Store(frames::PROBE, AddImage(2));
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    CWnd* made = services.CreateMeasurementsList(*frame, IDD_MEASUREMENTS_LIST);
    auto* dialog = dynamic_cast<CMeasurementsListDlg*>(made);
    ASSERT_NE(dialog, nullptr);
    // The handle is kept apart from the object, because after the destruction below only the
    // handle can still be asked whether its window exists.
    const HWND window = dialog->GetSafeHwnd();
    ASSERT_NE(::IsWindow(window), FALSE);
    EXPECT_EQ(::IsWindowVisible(window), FALSE);
    EXPECT_EQ(::GetWindow(window, GW_OWNER), frame->GetSafeHwnd());

    // Resizable, but not to be minimised on its own.
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, nullptr);
    // GetMenuState answers -1 for a command the menu does not have, so this proves that the
    // minimise entry is absent and not merely greyed. The same call on the close entry shows that
    // the menu itself was readable.
    EXPECT_EQ(::GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(dialog->GetStyle() & WS_THICKFRAME, 0u);

    CListCtrlEx& list = dialog->GetList();
    // With this style a control does not paint over the siblings that overlap it. OK is checked by
    // its window handle below.
    for (CWnd* control : std::initializer_list<CWnd*>{&list, &dialog->GetGoButton(), &dialog->GetDeleteButton()})
        EXPECT_NE(control->GetStyle() & WS_CLIPSIBLINGS, 0u) << control->GetDlgCtrlID();
    EXPECT_NE(::GetWindowLongPtrW(::GetDlgItem(window, IDOK), GWL_STYLE) & WS_CLIPSIBLINGS, 0);
    EXPECT_NE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);

    const std::array<UINT, 4> titles = {IDS_MEASLIST_TYPE, IDS_MEASLIST_LOCATION, IDS_MEASLIST_LABEL,
                                        IDS_MEASLIST_VALUE};
    CRect client;
    list.GetClientRect(&client);
    ASSERT_EQ(list.GetColumnCount(), 4);
    // The four widths are summed to show that the columns fill the client area exactly, with
    // neither a gap at the right nor a need to scroll sideways, whatever the division by seven cut
    // off.
    int total = 0;
    for (int column = 0; column < 4; ++column) {
        wchar_t title[64] = {};
        LVCOLUMNW record{};
        record.mask = LVCF_TEXT;
        record.pszText = title;
        record.cchTextMax = 64;
        ASSERT_TRUE(list.GetColumn(column, &record));
        EXPECT_EQ(std::wstring(title), LoadStringText(titles[column]));
        total += list.GetColumnWidth(column);
    }
    EXPECT_EQ(list.GetColumnWidth(0), client.Width() / 7);
    EXPECT_EQ(list.GetColumnWidth(1), 2 * client.Width() / 7);
    EXPECT_EQ(total, client.Width());

    // Its refresh timer runs: only a running timer can be killed. It is started again so that
    // the dialog goes on as before.
    EXPECT_NE(::KillTimer(window, 103), FALSE);
    ::SetTimer(window, 103, 250, nullptr);

    // Filled at once, with nothing selected yet.
    EXPECT_EQ(list.GetItemCount(), 2);
    // No selection means that neither Go nor Delete has a measurement to work on, so both start
    // disabled.
    EXPECT_EQ(SelectedRow(*dialog), -1);
    EXPECT_FALSE(dialog->GetGoButton().IsWindowEnabled());
    EXPECT_FALSE(dialog->GetDeleteButton().IsWindowEnabled());

    services.DestroyMeasurementsList(made);
    EXPECT_EQ(::IsWindow(window), FALSE);
    // It no longer hears anything.
    NotificationManagerHolder::Get().Send(NotificationCode::MeasurementListChanged);
}

TEST_F(MeasurementsListDialog, OkAndCancelHaveTheFrameDestroyIt)
{
    // The first two cases send the command straight to the dialog; the last two go through real
    // input, where the button or the dialog manager is still on the call stack while the dialog
    // closes.
    struct Case {
        const char* name;
        std::function<void(CMeasurementsListDlg&)> close;
    };
    const Case cases[] = {
        {"OK", [](CMeasurementsListDlg& dialog) { Press(dialog, IDOK); }},
        {"Cancel", [](CMeasurementsListDlg& dialog) { Press(dialog, IDCANCEL); }},
        // The button and the dialog manager go on after the dialog is gone.
        {"a click on OK",
         [](CMeasurementsListDlg& dialog) { qvtest::ClickWindow(::GetDlgItem(dialog.GetSafeHwnd(), IDOK)); }},
        {"Escape",
         [](CMeasurementsListDlg& dialog) {
             // The key goes to the window with the focus. From a control inside the dialog, the
             // dialog manager turns Escape into the Cancel command.
             dialog.GetList().SetFocus();
             qvtest::PressKey(VK_ESCAPE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMeasurementsListDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        // The handle is read before closing, since the dialog pointer must not be used afterwards.
        const HWND window = dialog->GetSafeHwnd();
        EXPECT_NE(::IsWindowVisible(window), FALSE);
        c.close(*dialog);
        // Whatever the closing has posted must have run before the frame's pointer and the window
        // are checked.
        qvtest::DrainQueue();
        EXPECT_EQ(frame->GetMeasurementsList(), nullptr);
        EXPECT_EQ(::IsWindow(window), FALSE);
    }
}

// The dialog is moved and made 40 wider and 30 higher, so that neither its position nor its size
// can match the first opening by chance. Closing it writes the placement, which is read back once
// from the settings and once from a newly opened dialog.
TEST_F(MeasurementsListDialog, ThePlacementIsSavedAtDestructionAndRestoredAtTheNextOpening)
{
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CRect first;
    dialog->GetWindowRect(&first);
    const int width = first.Width() + 40;
    const int height = first.Height() + 30;
    dialog->SetWindowPos(nullptr, 123, 77, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    Press(*dialog, IDOK);
    qvtest::DrainQueue();
    ASSERT_EQ(frame->GetMeasurementsList(), nullptr);

    WINDOWPLACEMENT stored{};
    stored.length = sizeof stored;
    // The name the settings have always stored it under.
    ASSERT_TRUE(Settings::ReadWindowPlacement(L"Measurements list dialog", stored, nullptr));
    // The stored rectangle is in workspace coordinates. They equal the screen coordinates given to
    // SetWindowPos as long as no taskbar takes the top or left edge of the monitor.
    EXPECT_EQ(stored.rcNormalPosition.left, 123);
    EXPECT_EQ(stored.rcNormalPosition.top, 77);
    EXPECT_EQ(stored.rcNormalPosition.right - stored.rcNormalPosition.left, width);

    CMeasurementsListDlg* again = Open();
    ASSERT_NE(again, nullptr);
    CRect restored;
    again->GetWindowRect(&restored);
    EXPECT_EQ(restored.left, 123);
    EXPECT_EQ(restored.top, 77);
    EXPECT_EQ(restored.Width(), width);
    EXPECT_EQ(restored.Height(), height);
    // The anchored list grew with the dialog.
    CRect list;
    again->GetList().GetWindowRect(&list);
    EXPECT_GT(list.Width(), first.Width() / 2);
}

TEST_F(MeasurementsListDialog, TheLocationNamesModalitySeriesImageAndPatient)
{
    // This series has a number and a patient name of its own but no modality. It hangs on the same
    // study as the others, so a location reading Roe^Richard shows that the patient is taken from
    // the series and not from the study.
    odm::SeriesBaseInfo_C unnamed;
    unnamed.SetSeriesNumber(5);
    unnamed.SetPatientName(L"Roe^Richard");
    const auto other = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()), unnamed);
    seriesstandin::ImageSpec spec;
    spec.uid = "1.2.826.0.1.3680043.10.543.177.99";
    spec.instanceNumber = 2;
    const auto otherImage =
        seriesstandin::AsImage(seriesstandin::MakeImage(spec, utility::intrusive_ptr<odm::Series>(other.get())));
    ASSERT_GE(other->AddImage(otherImage, false), 0);

    struct Case {
        const char* name;
        std::int32_t type;
        utility::intrusive_ptr<odm::Image> image;
        bool onPlanes;
        std::wstring location;
    };
    const Case cases[] = {
        {"instance number", frames::DISTANCE, AddImage(7), false, L"CT 3, image 7 (Doe^Jane)"},
        {"in-stack position without instance number", frames::DISTANCE, AddImage(-1, 4), false,
         L"CT 3, image 4 (Doe^Jane)"},
        {"the instance number before the in-stack position", frames::DISTANCE, AddImage(8, 4), false,
         L"CT 3, image 8 (Doe^Jane)"},
        {"on section planes", frames::DISTANCE, AddImage(9), true, L"MPR on CT 3 (Doe^Jane)"},
        {"unknown kind", frames::UNKNOWN, AddImage(10), false, L"??? (CT 3, image 10 (Doe^Jane))"},
        {"no modality", frames::DISTANCE, otherImage, false, L"??? 5, image 2 (Roe^Richard)"},
        {"no series: the owning study", frames::DISTANCE, nullptr, false, L"??? (Doe^Jane, P1)"},
    };
    for (const Case& c : cases) {
        ListedPtr measurement(new ListedMeasurement(c.type, study));
        if (c.image)
            measurement->AttachToImage(c.image, 0);
        // The storage mode alone changes the wording: the measurement is attached to image 9, yet
        // the location says "MPR on CT 3" and leaves out the image.
        if (c.onPlanes)
            measurement->SetStorageMode(kStoredOnPlanes);
        manager->AddMeasurement(measurement);
    }
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The rows must stand in the order of storing, one per case, because the loop below uses the
    // same index for the row and for its case.
    ASSERT_EQ(dialog->GetList().GetItemCount(), static_cast<int>(std::size(cases)));
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].name);
        EXPECT_EQ(Cell(*dialog, row, 1), cases[row].location);
        EXPECT_EQ(Cell(*dialog, row, 0), CMeasurement::GetTypeDisplayName(cases[row].type));
    }
}

// With neither an instance number nor an in-stack position the location counts from 1 and marks
// the count with "#". The image gets a series to itself, so its place is known to be the first:
// "image #1".
TEST_F(MeasurementsListDialog, AnImageWithoutNumbersIsNamedByItsPlaceInTheSeries)
{
    odm::SeriesBaseInfo_C information;
    information.SetModality("MR");
    information.SetSeriesNumber(2);
    information.SetPatientName(L"Doe^Jane");
    const auto single = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()), information);
    seriesstandin::ImageSpec spec;
    spec.uid = "1.2.826.0.1.3680043.10.543.177.98";
    const auto image =
        seriesstandin::AsImage(seriesstandin::MakeImage(spec, utility::intrusive_ptr<odm::Series>(single.get())));
    ASSERT_GE(single->AddImage(image, false), 0);
    Store(frames::DISTANCE, image);

    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Cell(*dialog, 0, 1), L"MR 2, image #1 (Doe^Jane)");
}

TEST_F(MeasurementsListDialog, LabelAndValueShowOnlyForACompleteMeasurementOfAKnownKind)
{
    struct Case {
        const char* name;
        std::int32_t type;
        std::int32_t linkState;
        std::wstring label;
        std::wstring value;
    };
    // An empty expected text means that the cell must stay blank although the measurement has a
    // text. The format case would make a formatting call look for arguments nobody passed, so the
    // texts must come out character for character.
    const Case cases[] = {
        {"complete", frames::DISTANCE, kMeasurementLinked, L"Aorta", L"12.5 mm"},
        {"unknown kind", frames::UNKNOWN, kMeasurementLinked, L"", L""},
        {"not linked", frames::DISTANCE, kMeasurementNotLinked, L"", L""},
        // Stored texts are shown as they are, never read as formats.
        {"format characters", frames::DISTANCE, kMeasurementLinked, L"%s%n%d %%", L"%ls%n"},
    };
    std::vector<ListedPtr> stored;
    for (const Case& c : cases) {
        // Where nothing may be shown, the measurement still gets "hidden label" and "hidden
        // value". A blank cell then proves that the list held the text back, not that there was
        // none.
        ListedPtr measurement = Store(c.type, AddImage(static_cast<std::int32_t>(stored.size()) + 1),
                                      c.label.empty() ? L"hidden label" : c.label);
        measurement->value = c.value.empty() ? L"hidden value" : c.value;
        measurement->SetLinkState(c.linkState);
        stored.push_back(measurement);
    }
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].name);
        EXPECT_EQ(Cell(*dialog, row, 2), cases[row].label);
        EXPECT_EQ(Cell(*dialog, row, 3), cases[row].value);
    }
    // The measurement records the flags of the last request for its value; the list must ask with
    // its own option.
    EXPECT_EQ(stored[0]->lastValueFlags, CMeasurementsListDlg::kListedValueOption);

    // A measurement without a value text shows none.
    stored[0]->value.reset();
    // No tick lies between the change and this read, so the cell's text is fetched from the
    // measurement when it is asked for and not kept from the last refill.
    EXPECT_EQ(Cell(*dialog, 0, 3), L"");
}

TEST_F(MeasurementsListDialog, ACellIsCutToTheBufferTheListGives)
{
    const std::wstring label(600, L'x');
    Store(frames::DISTANCE, AddImage(1), label);
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The buffer has 17 places but the list is told of 16. It may write 15 characters and the
    // terminating null, so the last place must still hold its '#'.
    wchar_t buffer[17];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(dialog->GetList().GetItemText(0, 2, buffer, 16), 15);
    EXPECT_EQ(std::wstring(buffer), std::wstring(15, L'x'));
    EXPECT_EQ(buffer[16], L'#') << "written beyond the buffer";
    // Comparing 20 characters is enough to show that a larger buffer gets more than the 15 above,
    // without depending on how much room Cell gives.
    EXPECT_EQ(Cell(*dialog, 0, 2).substr(0, 20), std::wstring(20, L'x'));
}

TEST_F(MeasurementsListDialog, MeasurementsOfATemporaryViewContextNeverAppear)
{
    const ListedPtr shown = Store(frames::DISTANCE, AddImage(1));
    const ListedPtr temporary(new ListedMeasurement(frames::DISTANCE, study));
    temporary->SetViewContext(1);
    manager->AddMeasurement(temporary);
    // Stored after the temporary one, this shows that the list passes over a measurement with a
    // view context and goes on, instead of stopping there.
    const ListedPtr later = Store(frames::AREA, AddImage(2));

    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(*dialog), (std::vector<CMeasurement*>{shown.get(), later.get()}));
    // The same must hold for one that arrives while the list is open. Contexts 1 and 7 are both
    // left out, so it is not one particular value that hides a measurement.
    const ListedPtr another(new ListedMeasurement(frames::DISTANCE, study));
    another->SetViewContext(7);
    manager->AddMeasurement(another);
    Tick(*dialog);
    EXPECT_EQ(Rows(*dialog), (std::vector<CMeasurement*>{shown.get(), later.get()}));
}

TEST_F(MeasurementsListDialog, ManyNotificationsInOneTickRefillTheListOnce)
{
    Store(frames::DISTANCE, AddImage(1));
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // One item count is set per refill.
    qvtest::SentMessageCounter refills(dialog->GetList().GetSafeHwnd(), LVM_SETITEMCOUNT);
    ASSERT_TRUE(refills.IsSet());

    const std::array<NotificationCode, 4> codes = {
        NotificationCode::MeasurementUnitsChanged, NotificationCode::MeasurementListChanged,
        NotificationCode::AnnotationsChanged, NotificationCode::MeasuredValuesChanged};
    // The 100 notifications go round the four codes, 25 of each. None may refill the list by
    // itself; they set the stale mark, and the next tick does the work once and clears it.
    for (int sent = 0; sent < 100; ++sent)
        NotificationManagerHolder::Get().Send(codes[sent % 4]);
    EXPECT_TRUE(dialog->IsStale());
    EXPECT_EQ(refills.Take(), 0) << "a notification only marks the rows";
    Tick(*dialog);
    EXPECT_EQ(refills.Take(), 1);
    EXPECT_FALSE(dialog->IsStale());
    // Take also resets the count, so this second tick starts from 0 and shows that a refill does
    // not mark the rows stale again.
    Tick(*dialog);
    EXPECT_EQ(refills.Take(), 0);

    // Each code alone marks the rows.
    for (const NotificationCode code : codes) {
        NotificationManagerHolder::Get().Send(code);
        Tick(*dialog);
        EXPECT_EQ(refills.Take(), 1) << static_cast<int>(code);
    }
}

TEST_F(MeasurementsListDialog, AProbesNewValueIsShownAtTheNextTickWithoutANotification)
{
    const ListedPtr probe = Store(frames::PROBE, AddImage(1));
    probe->value = L"10 HU";
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Cell(*dialog, 0, 3), L"10 HU");
    // One item count is set per refill.
    qvtest::SentMessageCounter refills(dialog->GetList().GetSafeHwnd(), LVM_SETITEMCOUNT);
    ASSERT_TRUE(refills.IsSet());
    // The value counter as it stood when the list was filled must have been remembered at that
    // time; otherwise this first tick would take it for a change and refill.
    Tick(*dialog);
    EXPECT_EQ(refills.Take(), 0) << "nothing changed";

    // The probe read its pixel again: it bumps the counter and sends nothing.
    probe->value = L"11 HU";
    // A tick compares this counter with the one remembered at the last fill. Raising it is enough
    // to have the rows rebuilt, even though the stale mark was never set.
    Global_C::Instance().measurementValueCounter.fetch_add(1);
    Tick(*dialog);
    EXPECT_EQ(refills.Take(), 1);
    EXPECT_EQ(Cell(*dialog, 0, 3), L"11 HU");
    Tick(*dialog);
    EXPECT_EQ(refills.Take(), 0) << "the new count is remembered";
}

// The selection is kept by UID and not by row or object: the third measurement goes from row 2 to
// row 0 and is represented there by another object, its working copy. The stored object is not
// listed beside the copy, so the count stays at 3.
TEST_F(MeasurementsListDialog, AfterGoTheNextTickKeepsTheMeasurementSelectedWhereItsRowWent)
{
    const ListedPtr first = Store(frames::DISTANCE, AddImage(1));
    const ListedPtr second = Store(frames::DISTANCE, AddImage(2));
    const ListedPtr third = Store(frames::DISTANCE, AddImage(3));
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Select(*dialog, 2);
    EXPECT_TRUE(dialog->GetGoButton().IsWindowEnabled());
    EXPECT_TRUE(dialog->GetDeleteButton().IsWindowEnabled());

    Press(*dialog, CMeasurementsListDlg::IDC_BTN_GO);
    EXPECT_EQ(frame->shown, std::vector<CMeasurement*>{third.get()});
    EXPECT_TRUE(dialog->IsStale());
    // Go hands the focus back to the list, so the keyboard keeps working on the rows.
    EXPECT_EQ(::GetFocus(), dialog->GetList().GetSafeHwnd());

    // The view edits it now: its working copy is listed first.
    Tick(*dialog);
    ASSERT_EQ(dialog->GetRows().size(), 3u);
    EXPECT_NE(dialog->GetRows()[0].get(), third.get());
    EXPECT_EQ(dialog->GetRows()[0]->GetUID(), third->GetUID());
    EXPECT_EQ(Rows(*dialog)[1], first.get());
    EXPECT_EQ(SelectedRow(*dialog), 0);
    // The search goes on after row 0, so a selection left behind at the old row 2 would be found
    // here.
    EXPECT_EQ(dialog->GetList().GetNextItem(0, LVNI_SELECTED), -1) << "one row only";
    EXPECT_EQ(dialog->GetList().GetNextItem(-1, LVNI_FOCUSED), 0);
}

TEST_F(MeasurementsListDialog, TheKeptRowIsScrolledIntoViewWhereItWent)
{
    std::vector<ListedPtr> stored;
    stored.reserve(40);
    for (int index = 0; index < 40; ++index)
        stored.push_back(Store(frames::DISTANCE, AddImage(index + 1)));
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CListCtrlEx& list = dialog->GetList();
    Select(*dialog, 39);
    // The list is scrolled to its end first. After the tick the kept row is row 0, so the top
    // index can be 0 only if the refill scrolled back up to it.
    list.EnsureVisible(39, FALSE);
    ASSERT_GT(list.GetTopIndex(), 0) << "the list must scroll for the case to mean anything";

    Press(*dialog, CMeasurementsListDlg::IDC_BTN_GO);
    Tick(*dialog);
    ASSERT_EQ(dialog->GetRows()[0]->GetUID(), stored[39]->GetUID());
    EXPECT_EQ(SelectedRow(*dialog), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(MeasurementsListDialog, GoWithStaleRowsShowsTheStoresCurrentObject)
{
    const ListedPtr only = Store(frames::DISTANCE, AddImage(1));
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Select(*dialog, 0);
    // The store replaced it by a changed copy; the rows still hold the old object.
    utility::intrusive_ptr<CMeasurement> replacement;
    only->Clone(replacement);
    // The callback answers with the replacement for the one object and with null for the others,
    // which leaves those as they are. The clone keeps the UID, and that is how Go finds it from
    // the old row.
    manager->GetContainer().ReplaceEach([&](CMeasurement& measurement) -> utility::intrusive_ptr<CMeasurement> {
        return &measurement == only.get() ? replacement : nullptr;
    });
    // This marks the rows stale, but no tick follows, so Go is pressed while row 0 still holds the
    // replaced object.
    NotificationManagerHolder::Get().Send(NotificationCode::MeasuredValuesChanged);
    Press(*dialog, CMeasurementsListDlg::IDC_BTN_GO);
    EXPECT_EQ(frame->shown, std::vector<CMeasurement*>{replacement.get()});
}

TEST_F(MeasurementsListDialog, DeletingMovesTheSelectionBeforeTheMeasurementGoes)
{
    struct Case {
        const char* name;
        int selected;
        int selectedWhenRemoved; // in the rows before the removal
        int selectedAfter;       // in the rows after the next tick
    };
    // With rows 0, 1 and 2, deleting row 2 must select row 1 before the store announces the
    // removal, for no row 2 will be left. Deleting row 1 leaves the selection at 1, where the
    // former row 2 arrives after the refill; row 0 works the same way.
    const Case cases[] = {
        {"the last row: the new last row", 2, 1, 1},
        {"a middle row: the row that takes its place", 1, 1, 1},
        {"the first row", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ClearAllMeasurements();
        std::vector<ListedPtr> stored;
        stored.reserve(3);
        for (int index = 0; index < 3; ++index)
            stored.push_back(Store(frames::DISTANCE, AddImage(index + 1)));
        CMeasurementsListDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        // The dialog is not closed between the cases, so a tick brings its rows up to the newly
        // filled store before one is selected.
        Tick(*dialog);
        Select(*dialog, c.selected);

        // Made after the storing and selecting, the witness hears just the deletion. It goes at
        // the end of the round, while the dialog still exists.
        const SelectionWitness witness(*dialog);

        Press(*dialog, CMeasurementsListDlg::IDC_BTN_DELETE);
        // Exactly one element: the deletion is announced once, and the selection had already moved
        // by then.
        EXPECT_EQ(witness.selected, std::vector<int>{c.selectedWhenRemoved});
        // Until the next tick the row stays, its measurement held by the rows.
        EXPECT_EQ(Rows(*dialog)[static_cast<std::size_t>(c.selected)],
                  stored[static_cast<std::size_t>(c.selected)].get());
        EXPECT_EQ(Cell(*dialog, c.selected, 1), L"CT 3, image " + std::to_wstring(c.selected + 1) + L" (Doe^Jane)");
        Tick(*dialog);
        std::vector<CMeasurement*> remaining;
        for (int index = 0; index < 3; ++index) {
            if (index != c.selected)
                remaining.push_back(stored[static_cast<std::size_t>(index)].get());
        }
        EXPECT_EQ(Rows(*dialog), remaining);
        EXPECT_EQ(SelectedRow(*dialog), c.selectedAfter);
        EXPECT_TRUE(dialog->GetDeleteButton().IsWindowEnabled());
    }
}

TEST_F(MeasurementsListDialog, DeletingTheOnlyRowLeavesNothingSelected)
{
    Store(frames::DISTANCE, AddImage(1));
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Select(*dialog, 0);
    Press(*dialog, CMeasurementsListDlg::IDC_BTN_DELETE);
    Tick(*dialog);
    EXPECT_TRUE(dialog->GetRows().empty());
    EXPECT_EQ(SelectedRow(*dialog), -1);
    EXPECT_FALSE(dialog->GetGoButton().IsWindowEnabled());
    EXPECT_FALSE(dialog->GetDeleteButton().IsWindowEnabled());
}

// The selected row holds the view's working copy, which the store does not contain. Delete must
// therefore find the stored measurement by the UID both share, and the view must let go of its
// edit, or the copy would be listed again at the next tick.
TEST_F(MeasurementsListDialog, DeletingTheRowOfAnEditedMeasurementDeletesTheStoredOne)
{
    const ListedPtr first = Store(frames::DISTANCE, AddImage(1));
    const ListedPtr edited = Store(frames::DISTANCE, AddImage(2));
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Select(*dialog, 1);
    // Shown, the view edits it: its working copy is the first row, and selected.
    Press(*dialog, CMeasurementsListDlg::IDC_BTN_GO);
    Tick(*dialog);
    ASSERT_NE(dialog->GetRows()[0].get(), edited.get());
    ASSERT_EQ(dialog->GetRows()[0]->GetUID(), edited->GetUID());
    ASSERT_EQ(SelectedRow(*dialog), 0);

    Press(*dialog, CMeasurementsListDlg::IDC_BTN_DELETE);
    EXPECT_EQ(manager->FindMeasurementByUID(edited->GetUID()), nullptr);
    EXPECT_FALSE(manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(&frame->view)).selected);
    Tick(*dialog);
    EXPECT_EQ(Rows(*dialog), std::vector<CMeasurement*>{first.get()});
}

TEST_F(MeasurementsListDialog, DeletingALockedMeasurementAsksFirst)
{
    struct Case {
        int answer;
        bool kept;
    };
    for (const Case c : {Case{IDNO, true}, Case{IDYES, false}}) {
        SCOPED_TRACE(c.answer);
        manager->ClearAllMeasurements();
        const ListedPtr locked = Store(frames::DISTANCE, AddImage(1));
        locked->Lock();
        CMeasurementsListDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Tick(*dialog);
        Select(*dialog, 0);
        std::wstring asked;
        UINT style = 0;
        // The handler is set up before Delete is pressed, because the press does not return until
        // the question is answered. It posts the answer, which ends the question's loop.
        WhenShown([&](CMessageBoxDlg& box) {
            asked = box.GetText();
            style = box.GetStyle();
            PostCommand(box, c.answer);
        });
        Press(*dialog, CMeasurementsListDlg::IDC_BTN_DELETE);
        EXPECT_EQ(asked, LoadStringText(IDS_DELETE_LOCK_MSR));
        // The style carries the buttons and the icon in separate bit groups, so each is masked out
        // before it is compared.
        EXPECT_EQ(style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(manager->FindMeasurementByUID(locked->GetUID()) != nullptr, c.kept);
    }
}

TEST_F(MeasurementsListDialog, ARefillWhileTheQuestionIsOpenDeletesTheAskedMeasurementFromItsNewRow)
{
    // Four measurements, the second locked and selected; while its question is open the store
    // changes and the refresh timer, which runs on in the question's loop, rebuilds the rows.
    struct Case {
        const char* name;
        std::function<void(const std::vector<ListedPtr>&)> meanwhile;
        std::vector<int> rowsLeft; // of the four, in the order the rows show them at the end
        int selectedWhenRemoved;   // -1: nothing was removed
    };
    // In the first case the edit of measurement 2 puts its working copy on top: the rows become 2,
    // 0, 1, 3 and the asked one moves from row 1 to row 2. Its removal leaves 2, 0, 3 with row 2
    // selected. In the second the new object stays at row 1. In the third the asked one is already
    // gone, so the answer Yes must remove nothing.
    const Case cases[] = {
        {"another row went above it: the rows from the edit of the last-but-one",
         [this](const std::vector<ListedPtr>& stored) {
             frame->ShowMeasurement(stored[2].get());
             NotificationManagerHolder::Get().Send(NotificationCode::MeasurementListChanged);
         },
         {2, 0, 3},
         2},
        {"the store replaced it by a new object",
         [this](const std::vector<ListedPtr>& stored) {
             utility::intrusive_ptr<CMeasurement> replacement;
             stored[1]->Clone(replacement);
             manager->GetContainer().ReplaceEach(
                 [&](CMeasurement& measurement) -> utility::intrusive_ptr<CMeasurement> {
                     return &measurement == stored[1].get() ? replacement : nullptr;
                 });
             NotificationManagerHolder::Get().Send(NotificationCode::MeasuredValuesChanged);
         },
         {0, 2, 3},
         1},
        {"it went: nothing else is deleted",
         [this](const std::vector<ListedPtr>& stored) { manager->DeleteMeasurement(stored[1].get()); },
         {0, 2, 3},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the view editing a measurement. Without this its working copy
        // would still be listed first in the next case, and the rows would not be 0 to 3.
        manager->GetEditState().Clear();
        manager->ClearAllMeasurements();
        std::vector<ListedPtr> stored;
        stored.reserve(4);
        for (int index = 0; index < 4; ++index)
            stored.push_back(Store(frames::DISTANCE, AddImage(index + 1)));
        stored[1]->Lock();
        // The UID is noted because the object itself may be replaced or deleted before the answer
        // comes.
        const std::wstring askedUid = stored[1]->GetUID();
        CMeasurementsListDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Select(*dialog, 1);

        std::unique_ptr<SelectionWitness> witness;
        WhenShown([&](CMessageBoxDlg& box) {
            c.meanwhile(stored);
            // This tick stands for the refresh timer firing inside the question's loop. The rows
            // and the selection are rebuilt while the deletion is still waiting for its answer.
            Tick(*dialog);
            EXPECT_FALSE(dialog->IsStale());
            if (c.selectedWhenRemoved >= 0) {
                EXPECT_EQ(dialog->GetRows()[static_cast<std::size_t>(SelectedRow(*dialog))]->GetUID(), askedUid);
            }
            // The witness starts after the store's change and the tick, so the announcements they
            // caused are not recorded, just the one the deletion itself makes.
            witness = std::make_unique<SelectionWitness>(*dialog);
            PostCommand(box, IDYES);
        });
        Press(*dialog, CMeasurementsListDlg::IDC_BTN_DELETE);
        // A missing witness would mean that the question was never shown, and then the checks
        // below would say nothing.
        ASSERT_NE(witness, nullptr);
        EXPECT_EQ(manager->FindMeasurementByUID(askedUid), nullptr);
        EXPECT_EQ(witness->selected,
                  c.selectedWhenRemoved < 0 ? std::vector<int>{} : std::vector<int>{c.selectedWhenRemoved});
        // The witness refers to the dialog, which is destroyed at the end of this round, so it has
        // to go first.
        witness.reset();

        Tick(*dialog);
        std::vector<std::wstring> left;
        for (const auto& row : dialog->GetRows())
            left.push_back(row->GetUID());
        std::vector<std::wstring> expected;
        for (const int index : c.rowsLeft)
            expected.push_back(stored[static_cast<std::size_t>(index)]->GetUID());
        EXPECT_EQ(left, expected);
        if (c.selectedWhenRemoved >= 0) {
            EXPECT_EQ(SelectedRow(*dialog), c.selectedWhenRemoved);
        }
        frame->ShowMeasurementsList(false);
    }
}

TEST_F(MeasurementsListDialog, AnUnknownKindCannotBeShown)
{
    const ListedPtr unknown = Store(frames::UNKNOWN, AddImage(1), L"label");
    unknown->value = L"value";
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Select(*dialog, 0);
    EXPECT_EQ(Cell(*dialog, 0, 1), L"??? (CT 3, image 1 (Doe^Jane))");
    EXPECT_EQ(Cell(*dialog, 0, 2), L"");
    EXPECT_EQ(Cell(*dialog, 0, 3), L"");
    // Go needs a view that can show the kind, while Delete needs only the stored measurement. An
    // unknown kind can thus still be removed from the list.
    EXPECT_FALSE(dialog->GetGoButton().IsWindowEnabled());
    EXPECT_TRUE(dialog->GetDeleteButton().IsWindowEnabled());

    std::wstring warning;
    UINT style = 0;
    WhenShown([&](CMessageBoxDlg& box) {
        warning = box.GetText();
        style = box.GetStyle();
        PostCommand(box, IDOK);
    });
    // A double click does not pass through the disabled Go button, so it makes its own check of
    // the kind, warns, and hands nothing to the frame.
    DoubleClick(*dialog);
    EXPECT_EQ(warning, LoadStringText(IDS_MEAS_FAIL_UNKNOWN_VIEW));
    EXPECT_EQ(style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_TRUE(frame->shown.empty());
}

TEST_F(MeasurementsListDialog, ADoubleClickShowsAKnownKind)
{
    const ListedPtr first = Store(frames::DISTANCE, AddImage(1));
    const ListedPtr second = Store(frames::DISTANCE, AddImage(2));
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DoubleClick(*dialog);
    EXPECT_TRUE(frame->shown.empty()) << "nothing selected";
    Select(*dialog, 0);
    DoubleClick(*dialog);
    EXPECT_EQ(frame->shown, std::vector<CMeasurement*>{first.get()});

    // With the mouse: the first click selects the row, the second opens it.
    frame->shown.clear();
    CListCtrlEx& list = dialog->GetList();
    RECT row{};
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    // The row's rectangle is in the list's client coordinates; the point lies 20 pixels inside its
    // left edge at half its height and is converted to screen coordinates for the mouse.
    POINT point{row.left + 20, (row.top + row.bottom) / 2};
    ::ClientToScreen(list.GetSafeHwnd(), &point);
    qvtest::ClickOnScreen(point, 1000);
    qvtest::ClickOnScreen(point, 1100);
    EXPECT_EQ(SelectedRow(*dialog), 1);
    EXPECT_EQ(frame->shown, std::vector<CMeasurement*>{second.get()});
}

TEST_F(MeasurementsListDialog, LooksLikeAListOfMeasurementsWithTheSelectedRowHighlighted)
{
    Store(frames::DISTANCE, AddImage(1), L"Aorta")->value = L"31.2 mm";
    Store(frames::PROBE, AddImage(2), L"Liver")->value = L"54 HU";
    Store(frames::UNKNOWN, AddImage(3), L"old");
    CMeasurementsListDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CListCtrlEx& list = dialog->GetList();
    // The focus is set before the drawing, because a selected row is filled differently in a list
    // without the focus and the colour expected below is the focused one.
    list.SetFocus();
    Select(*dialog, 1);
    // The drawing is forced to finish now, with the controls and the frame, so that the picture
    // and the pixels read below show the new selection.
    dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    qvtest::DrainQueue();
    managertest::SaveWindowBesideThisProgram(dialog->GetSafeHwnd(), "measurements-list.png");

    // A point of each row right of the value column's short texts, where only the row's
    // background shows.
    CRect client;
    list.GetClientRect(&client);
    // The sample is taken 4 pixels inside the client area's right edge at half the row's height.
    const auto background = [&](int row) {
        RECT bounds{};
        EXPECT_TRUE(list.GetItemRect(row, &bounds, LVIR_BOUNDS));
        return qvtest::ScreenPixel(list.GetSafeHwnd(), POINT{client.right - 4, (bounds.top + bounds.bottom) / 2});
    };
    // The fill the shipped light item background gives a selected row of a list with the focus.
    constexpr COLORREF kSelectedFill = RGB(204, 232, 255);
    EXPECT_EQ(background(1), kSelectedFill);
    EXPECT_NE(background(0), kSelectedFill);
    EXPECT_EQ(background(0), background(2));
    // Two failed reads would also be equal, so this makes sure that the comparison of rows 0 and 2
    // was made on a real colour.
    EXPECT_NE(background(0), CLR_INVALID);
}
}
}
