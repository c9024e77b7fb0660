// The coloured, line-type and measurement-style choice buttons in a dialog on the headless
// screen: the swatch on the face and in the popup, selection by data, the line pictures on the
// face and in the entries, and entries that find their menu only when it is of their own kind.
#include "ui/controls/CColoredChoiceButton.h"

#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/ButtonExTestSupport.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/controls/PixelRuns.h"
#include "ui/UiStartup.h"
#include "ui/controls/CChoicePopupMenu.h"
#include "ui/controls/CColoredChoicePopupMenu.h"
#include "ui/controls/CColoredChoicePopupMenuButton.h"
#include "ui/controls/CGraphicChoicePopupMenu.h"
#include "ui/controls/CGraphicChoicePopupMenuButton.h"
#include "ui/controls/CLineTypeChoiceButton.h"
#include "ui/controls/CMeasurementLineStyleChoiceButton.h"
#include "ui/controls/ChoiceSwatch.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/drawing/CUseGDIPlus.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace coloredchoicetests {

using buttontest::Count;
using buttontest::Log;

constexpr WORD kColoured = 1301;
constexpr WORD kLineType = 1302;
constexpr WORD kLineStyle = 1303;
constexpr COLORREF kRed = RGB(220, 20, 20);
constexpr COLORREF kGreen = RGB(20, 200, 60);
constexpr COLORREF kBlue = RGB(30, 40, 230);
constexpr DWORD_PTR kRedData = 11;
constexpr DWORD_PTR kGreenData = 12;

// The pixels of a window's client area with their places, for counting colours on a face.
struct FacePixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int Count(COLORREF colour) const { return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour)); }
    // The box round the pixels of `colour`; empty when none.
    CRect Box(COLORREF colour) const
    {
        CRect box(width, height, 0, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) == colour) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.right == 0 ? CRect() : box;
    }
};

// The pixels of entry `index` of the open popup, as drawn into its back buffer.
FacePixels EntryPixels(CMFCPopupMenu* popup, int index)
{
    CRect rect = qvtest::ItemRectOf(popup, index);
    CRect window;
    popup->GetWindowRect(&window);
    rect.OffsetRect(-window.left, -window.top);
    FacePixels face{rect.Width(), rect.Height(), {}};
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            face.pixels.push_back(mfctest::BackBufferPixel(popup->GetSafeHwnd(), POINT{x, y}));
    return face;
}

// The lengths of the runs of `ink` pixels and of others along row `y`, from the first ink pixel
// of the row to its last one before column `end`.
std::vector<int> InkRuns(const FacePixels& face, int y, COLORREF ink, int end)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < end; ++x)
        if (face.At(x, y) == ink) {
            first = first < 0 ? x : first;
            last = x;
        }
    if (first < 0)
        return {};
    return uitest::PixelRuns(first, last + 1, [&](int x) { return face.At(x, y) == ink; });
}

// Whether the runs repeat `period`, the first and the last (cut by the ends) left out.
bool RepeatsPeriod(const std::vector<int>& runs, const std::vector<int>& period)
{
    if (runs.size() < period.size() * 2 + 2)
        return false;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        if (runs[i] != period[i % period.size()])
            return false;
    return true;
}

class ColoredChoiceTest : public buttontest::ButtonExTest {
protected:
    void SetUp() override
    {
        ButtonExTest::SetUp();
        RegisterUserInterface();
        menus::MenuPayloadTable::DropAll();
        Dialog(buttontest::Template()
                   .Add(buttontest::ButtonItem(kColoured, BS_PUSHBUTTON, 10, 10, 80, 14, L""))
                   .Add(buttontest::ButtonItem(kLineType, BS_PUSHBUTTON, 10, 30, 80, 14, L""))
                   .Add(buttontest::ButtonItem(kLineStyle, BS_PUSHBUTTON, 10, 50, 80, 14, L"")),
               {});
        m_coloured = Take(std::make_unique<CColoredChoiceButton>(), kColoured);
        m_lineType = Take(std::make_unique<CLineTypeChoiceButton>(), kLineType);
        m_lineStyle = Take(std::make_unique<CMeasurementLineStyleChoiceButton>(), kLineStyle);
        m_coloured->SetCaption(L"(none)");
        m_coloured->AddColoredString(L"Red", kRed, kRedData);
        m_coloured->AddColoredString(L"Green", kGreen, kGreenData);
        m_coloured->AddString(L"Plain");
        m_lineType->FillLineTypes();
        m_lineStyle->FillLineStyles();
        uitest::PaintWhole(m_dialog);
        Pump();
        Log().clear();
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        ButtonExTest::TearDown();
        menus::MenuPayloadTable::DropAll();
    }

    template <class Button>
    Button* Take(std::unique_ptr<Button> owned, WORD id)
    {
        Button* button = owned.get();
        EXPECT_TRUE(button->SubclassDlgItem(id, CWnd::FromHandle(m_dialog)));
        m_buttons.push_back(std::move(owned));
        return button;
    }

    // What the face shows once every waiting paint is done (nothing is invalidated here, so a
    // change that forgot to repaint shows as the old face).
    FacePixels Face(CWnd& button) const
    {
        ::RedrawWindow(m_dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client{};
        ::GetClientRect(button.GetSafeHwnd(), &client);
        return FacePixels{client.right, client.bottom, uitest::ClientPixels(m_dialog, button.GetSafeHwnd())};
    }

    // Opens `button`'s popup, runs `look` on it while it is open and closes it with Escape.
    void WhilePopupOpen(CWnd& button, const std::function<void(CMFCPopupMenu*)>& look)
    {
        bool looked = false;
        qvtest::MenuScript script({[&](HWND) {
            CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(popup, nullptr);
            look(popup);
            looked = true;
            qvtest::InjectKey(VK_ESCAPE);
        }});
        SendMessageW(button.GetSafeHwnd(), BM_CLICK, 0, 0);
        Pump();
        EXPECT_TRUE(looked);
    }

    void SaveDialog(const char* name) const
    {
        UpdateWindow(m_dialog);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_dialog, qvtest::BesideThisProgram(name), error)) << error;
    }

    emf_utils::CUseGDIPlus m_layer;
    CColoredChoiceButton* m_coloured = nullptr;
    CLineTypeChoiceButton* m_lineType = nullptr;
    CMeasurementLineStyleChoiceButton* m_lineStyle = nullptr;
};

// --- The coloured choice ----------------------------------------------------------------------

TEST_F(ColoredChoiceTest, TheSelectedItemsColourShowsAsAFramedSquareBeforeTheText)
{
    m_coloured->SetCurSel(0);
    const FacePixels face = Face(*m_coloured);
    const CRect square = face.Box(kRed);
    ASSERT_FALSE(square.IsRectEmpty());
    // A square inside a black frame, vertically centred on the face, left of the text.
    EXPECT_EQ(square.Width(), square.Height());
    EXPECT_LE(std::abs(square.top - (face.height - square.bottom)), 1);
    EXPECT_EQ(face.At(square.left - 1, square.top + 1), RGB(0, 0, 0));
    EXPECT_EQ(face.At(square.right, square.top + 1), RGB(0, 0, 0));
    EXPECT_EQ(face.At(square.left + 1, square.top - 1), RGB(0, 0, 0));
    EXPECT_EQ(face.At(square.left + 1, square.bottom), RGB(0, 0, 0));
    EXPECT_LT(square.right, face.width / 3);

    // An item without a colour takes the square away.
    m_coloured->SetCurSel(2);
    EXPECT_EQ(Face(*m_coloured).Count(kRed), 0);
    EXPECT_FALSE(m_coloured->IsSwatchShown());
}

TEST_F(ColoredChoiceTest, SettingAColourChangesOnlyThePopupUnlessTheItemIsSelected)
{
    m_coloured->SetCurSel(0);
    const int redPixels = Face(*m_coloured).Count(kRed);
    ASSERT_GT(redPixels, 0);

    ASSERT_TRUE(m_coloured->SetItemColor(1, kBlue));
    const FacePixels unchanged = Face(*m_coloured);
    EXPECT_EQ(unchanged.Count(kRed), redPixels);
    EXPECT_EQ(unchanged.Count(kBlue), 0);
    COLORREF colour = 0;
    EXPECT_TRUE(m_coloured->GetItemColor(1, colour));
    EXPECT_EQ(colour, kBlue);
    WhilePopupOpen(*m_coloured, [](CMFCPopupMenu* popup) {
        auto* entry = dynamic_cast<CColoredChoicePopupMenuButton*>(popup->GetMenuBar()->GetButton(1));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->HasColor());
        EXPECT_EQ(entry->GetColor(), kBlue);
        EXPECT_GT(EntryPixels(popup, 1).Count(kBlue), 0);
        EXPECT_GT(EntryPixels(popup, 0).Count(kRed), 0);
        auto* plain = dynamic_cast<CColoredChoicePopupMenuButton*>(popup->GetMenuBar()->GetButton(2));
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->HasColor());
    });
    EXPECT_EQ(Count(kColoured, CBN_SELCHANGE), 0);

    // The selected item: its new colour shows at once, without waiting for another change.
    ASSERT_TRUE(m_coloured->SetItemColor(0, kGreen));
    const FacePixels repainted = Face(*m_coloured);
    EXPECT_EQ(repainted.Count(kRed), 0);
    EXPECT_EQ(repainted.Count(kGreen), redPixels);

    EXPECT_FALSE(m_coloured->SetItemColor(3, kBlue));
    EXPECT_FALSE(m_coloured->SetItemColor(-1, kBlue));
    EXPECT_FALSE(m_coloured->GetItemColor(3, colour));
    EXPECT_FALSE(m_coloured->GetItemColor(2, colour));
}

TEST_F(ColoredChoiceTest, ColoursByDataReachEveryItemWithTheDataAndNullDataNone)
{
    m_coloured->AddColoredString(L"Red again", kRed, kRedData);
    m_coloured->SetCurSel(3);
    m_coloured->SetItemColorByData(0, kBlue);
    COLORREF colour = 0;
    EXPECT_FALSE(m_coloured->GetItemColor(2, colour)); // the plain item's data is 0

    m_coloured->SetItemColorByData(kRedData, kBlue);
    for (const int index : {0, 3}) {
        EXPECT_TRUE(m_coloured->GetItemColor(index, colour));
        EXPECT_EQ(colour, kBlue) << index;
    }
    EXPECT_TRUE(m_coloured->GetItemColor(1, colour));
    EXPECT_EQ(colour, kGreen);
    EXPECT_EQ(Face(*m_coloured).Count(kRed), 0);
    EXPECT_GT(Face(*m_coloured).Count(kBlue), 0);
}

TEST_F(ColoredChoiceTest, SelectingByDataPicksTheFirstMatchAndUnknownDataClearsTheSelection)
{
    m_coloured->SelectItemData(kGreenData);
    EXPECT_EQ(m_coloured->GetCurSel(), 1);
    EXPECT_GT(Face(*m_coloured).Count(kGreen), 0);

    m_coloured->SelectItemData(999);
    EXPECT_EQ(m_coloured->GetCurSel(), -1);
    std::wstring text;
    m_coloured->GetWindowText(text);
    EXPECT_EQ(text, L"(none)");
    EXPECT_EQ(Face(*m_coloured).Count(kGreen), 0);
    EXPECT_EQ(Count(kColoured, CBN_SELCHANGE), 0);
}

TEST_F(ColoredChoiceTest, TheSwatchCanBeSetAndClearedWhateverTheSelection)
{
    m_coloured->SetCurSel(2);
    m_coloured->SetSwatch(kBlue);
    EXPECT_GT(Face(*m_coloured).Count(kBlue), 0);
    m_coloured->ClearSwatch();
    EXPECT_EQ(Face(*m_coloured).Count(kBlue), 0);
}

TEST_F(ColoredChoiceTest, PickingAColouredEntryMovesTheSwatchAndReportsTheChange)
{
    m_coloured->SetCurSel(0);
    qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_DOWN); }, [](HWND) { qvtest::InjectKey(VK_DOWN); },
                               [](HWND) { qvtest::InjectKey(VK_RETURN); }});
    SendMessageW(m_coloured->GetSafeHwnd(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(m_coloured->GetCurSel(), 1);
    EXPECT_EQ(Count(kColoured, CBN_DROPDOWN), 1);
    EXPECT_EQ(Count(kColoured, CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(kColoured, BN_CLICKED), 0);
    const FacePixels face = Face(*m_coloured);
    EXPECT_EQ(face.Count(kRed), 0);
    EXPECT_GT(face.Count(kGreen), 0);
}

// The square's side is two thirds of 0.9 of the room left of the text, both cut to whole pixels;
// it stands half a side in from the left and is centred in the area's height, and an odd text
// height takes one pixel off its right and top. Worked by hand for an area at the left edge.
TEST(ChoiceSwatchGeometry, TheSquareFollowsTheRoomLeftOfTheText)
{
    struct Case {
        const char* name;
        CRect area;
        CRect text;
        CRect square;
    };
    const Case cases[] = {
        // room trunc(20 x 0.9) = 18, side 12, top (20 - 12) / 2
        {"even text height", CRect(0, 0, 80, 20), CRect(20, 2, 60, 18), CRect(6, 4, 18, 16)},
        {"odd text height", CRect(0, 0, 80, 20), CRect(20, 2, 60, 17), CRect(6, 5, 17, 16)},
        // room trunc(7.2) = 7, side trunc(28 / 6) = 4
        {"both cuts", CRect(0, 0, 80, 20), CRect(8, 2, 60, 18), CRect(2, 8, 6, 12)},
        // room 8, side trunc(32 / 6) = 5, top trunc(15 / 2) = 7
        {"odd side", CRect(0, 0, 80, 20), CRect(9, 2, 60, 18), CRect(2, 7, 7, 12)},
        // the face of a taller button: room trunc(27.9) = 27, side 18, top (31 - 18) / 2 = 6
        {"taller area", CRect(0, 0, 120, 31), CRect(31, 3, 100, 27), CRect(9, 6, 27, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChoiceSwatchRect(c.area, c.text), c.square);
    }
}

// --- Entries and their menus ------------------------------------------------------------------

// An entry of `Entry` copied from the text of item `index` of `built`, as the popup copies it.
template <class Entry>
std::unique_ptr<Entry> EntryFrom(CMenu& built, int index)
{
    wchar_t text[256] = {};
    GetMenuStringW(built.GetSafeHmenu(), static_cast<UINT>(index), text, 256, MF_BYPOSITION);
    CMFCToolBarMenuButton source(CChoicePopupMenu::kFirstCommand + static_cast<UINT>(index), nullptr, -1, text);
    auto entry = std::make_unique<Entry>();
    entry->CopyFrom(source);
    return entry;
}

TEST_F(ColoredChoiceTest, TheChosenEntryIsDrawnBoldAndTheOthersInTheMenusFont)
{
    // Two entries of the same text: only the font can make them differ.
    m_coloured->AddString(L"Same text");
    m_coloured->AddString(L"Same text");
    m_coloured->SetCurSel(3);
    WhilePopupOpen(*m_coloured, [](CMFCPopupMenu* popup) {
        // The text's ink: every pixel of the entry unlike its background at the right edge.
        const auto ink = [popup](int index) {
            const FacePixels entry = EntryPixels(popup, index);
            const COLORREF background = entry.At(entry.width - 2, entry.height / 2);
            return entry.width * entry.height - entry.Count(background);
        };
        const int chosen = ink(3);
        const int other = ink(4);
        EXPECT_GT(other, 0);
        EXPECT_GT(chosen, other) << "the chosen entry's strokes are the bold font's";
    });
}

TEST_F(ColoredChoiceTest, AnEntryReadsOnlyAMenuOfItsOwnKind)
{
    CColoredChoicePopupMenu coloured;
    coloured.AddColoredItem(L"Red", kRed, true, kRedData);
    CGraphicChoicePopupMenu graphic(m_lineType);
    graphic.AddColoredItem(L"", kGreen, true, 2);
    CChoicePopupMenu plain;
    plain.AddItem(L"Plain", 0, -1);
    CMenu colouredMenu;
    CMenu graphicMenu;
    CMenu plainMenu;
    ASSERT_TRUE(coloured.BuildMenu(colouredMenu));
    ASSERT_TRUE(graphic.BuildMenu(graphicMenu));
    ASSERT_TRUE(plain.BuildMenu(plainMenu));

    const auto colouredEntry = EntryFrom<CColoredChoicePopupMenuButton>(colouredMenu, 0);
    EXPECT_EQ(colouredEntry->GetMenu(), &coloured);
    EXPECT_TRUE(colouredEntry->HasColor());
    EXPECT_EQ(colouredEntry->GetColor(), kRed);
    EXPECT_EQ(colouredEntry->m_strText, L"Red");

    const auto graphicEntry = EntryFrom<CGraphicChoicePopupMenuButton>(graphicMenu, 0);
    EXPECT_EQ(graphicEntry->GetMenu(), &graphic);
    EXPECT_EQ(graphicEntry->GetItemIndex(), 0);

    // The marker of the entry's kind with the number of a menu of another kind: no menu, no text.
    struct Case {
        const char* name;
        std::wstring text;
    };
    const std::wstring plainNumber = [&] {
        wchar_t text[256] = {};
        GetMenuStringW(plainMenu.GetSafeHmenu(), 0, text, 256, MF_BYPOSITION);
        return std::wstring(text).substr(CChoicePopupMenu::kChoiceMenuName.size());
    }();
    const Case cases[] = {
        {"a plain menu's number", std::wstring(CColoredChoicePopupMenu::kColoredMenuName) + plainNumber},
        {"an unknown number", std::wstring(CColoredChoicePopupMenu::kColoredMenuName) + L"987654:0"},
        {"no number", std::wstring(CColoredChoicePopupMenu::kColoredMenuName) + L":0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMFCToolBarMenuButton source(CChoicePopupMenu::kFirstCommand, nullptr, -1, c.text.c_str());
        CColoredChoicePopupMenuButton entry;
        entry.CopyFrom(source);
        EXPECT_EQ(entry.GetMenu(), nullptr);
        EXPECT_FALSE(entry.HasColor());
        EXPECT_TRUE(entry.m_strText.empty());
    }
    const std::wstring graphicWithPlain = std::wstring(CGraphicChoicePopupMenu::kGraphicMenuName) + plainNumber;
    CMFCToolBarMenuButton source(CChoicePopupMenu::kFirstCommand, nullptr, -1, graphicWithPlain.c_str());
    CGraphicChoicePopupMenuButton entry;
    entry.CopyFrom(source);
    EXPECT_EQ(entry.GetMenu(), nullptr);
    colouredMenu.DestroyMenu();
    graphicMenu.DestroyMenu();
    plainMenu.DestroyMenu();
}

// --- Line types and measurement styles ----------------------------------------------------------

TEST_F(ColoredChoiceTest, LineTypesComeSolidDottedDashedDashDotWithTheirDashStyles)
{
    ASSERT_EQ(m_lineType->GetCount(), 4);
    const DWORD_PTR dashStyles[] = {0, 2, 1, 3};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(m_lineType->GetItemData(index), dashStyles[index]) << index;
        EXPECT_TRUE(m_lineType->GetLBText(index).empty());
    }
    ASSERT_EQ(m_lineStyle->GetCount(), 5);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(m_lineStyle->GetItemData(index), static_cast<DWORD_PTR>(index));

    // The face shows the selected type along its middle row: 2 on 2 off for dots, 6 and 2 for
    // dashes.
    struct Case {
        int selection;
        std::vector<int> period;
    };
    const Case cases[] = {{1, {2, 2}}, {2, {6, 2}}, {3, {6, 2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        m_lineType->SetCurSel(c.selection);
        m_lineType->Invalidate(TRUE);
        const FacePixels face = Face(*m_lineType);
        const COLORREF ink = GetGlobalData().clrBtnText;
        int row = -1;
        for (int y = 0; y < face.height && row < 0; ++y)
            for (int x = 0; x < face.width / 2; ++x)
                if (face.At(x, y) == ink) {
                    row = y;
                    break;
                }
        ASSERT_GE(row, 0);
        // Short of the arrow glyph at the right, drawn in the same colour.
        const std::vector<int> runs = InkRuns(face, row, ink, face.width - 24);
        EXPECT_TRUE(RepeatsPeriod(runs, c.period)) << ::testing::PrintToString(runs);
    }
}

TEST_F(ColoredChoiceTest, ThePopupDrawsEachLineTypeFromItsItemsData)
{
    m_lineType->SetCurSel(0);
    WhilePopupOpen(*m_lineType, [&](CMFCPopupMenu* popup) {
        ASSERT_EQ(popup->GetMenuBar()->GetCount(), 4);
        const std::vector<int> periods[] = {{}, {2, 2}, {6, 2}, {6, 2, 2, 2}};
        for (int index = 1; index < 4; ++index) {
            SCOPED_TRACE(index);
            auto* entry = dynamic_cast<CGraphicChoicePopupMenuButton*>(popup->GetMenuBar()->GetButton(index));
            ASSERT_NE(entry, nullptr);
            const FacePixels pixels = EntryPixels(popup, index);
            const COLORREF ink = GetGlobalData().clrBtnText;
            const CRect box = pixels.Box(ink);
            ASSERT_FALSE(box.IsRectEmpty());
            EXPECT_EQ(box.left, 2);
            const std::vector<int> runs = InkRuns(pixels, box.top, ink, pixels.width);
            EXPECT_TRUE(RepeatsPeriod(runs, periods[index])) << ::testing::PrintToString(runs);
        }
    });
}

TEST_F(ColoredChoiceTest, AMeasurementStyleFaceWithoutSelectionDrawsNoPicture)
{
    const FacePixels none = Face(*m_lineStyle);
    ASSERT_EQ(m_lineStyle->GetCurSel(), -1);
    const COLORREF ink = GetGlobalData().clrBtnText;
    // Only the arrow glyph at the right inks the face.
    const CRect inked = none.Box(ink);
    EXPECT_TRUE(inked.IsRectEmpty() || inked.left > none.width - 20) << inked.left;

    m_lineStyle->SetCurSel(1);
    const FacePixels arrow = Face(*m_lineStyle);
    EXPECT_LT(arrow.Box(ink).left, none.width / 4);
    m_lineStyle->SetCurSel(-1);
    EXPECT_EQ(Face(*m_lineStyle).pixels, none.pixels);
}

TEST_F(ColoredChoiceTest, AHighlightedPictureEntryLiesOnTheFlatBlueHighlight)
{
    // The highlight's style comes from the English pack, the current resource module of every
    // test here.
    constexpr COLORREF kHighlightFill = RGB(204, 228, 247);
    int highlighted = 0;
    int plain = 0;
    qvtest::MenuScript script(
        {[](HWND) { qvtest::InjectKey(VK_DOWN); },
         [&](HWND) {
             CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
             ASSERT_NE(popup, nullptr);
             highlighted = EntryPixels(popup, 0).Count(kHighlightFill);
             plain = EntryPixels(popup, 1).Count(kHighlightFill);
             std::string error;
             EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("measurement-style-popup.png"), error))
                 << error;
             qvtest::InjectKey(VK_ESCAPE);
         }});
    SendMessageW(m_lineStyle->GetSafeHwnd(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_GT(highlighted, 100);
    EXPECT_EQ(plain, 0);
}

// The three faces side by side, each showing its selected item: the coloured choice entry 1's
// green swatch, the line type entry 2's dashes, the measurement style 4's diamond end; and the
// open coloured popup with each entry's swatch.
TEST_F(ColoredChoiceTest, EachFaceShowsItsSelectedItemsPicture)
{
    m_coloured->SetCurSel(1);
    m_lineType->SetCurSel(2);
    m_lineStyle->SetCurSel(4);
    const COLORREF ink = GetGlobalData().clrBtnText;

    const FacePixels coloured = Face(*m_coloured);
    EXPECT_GT(coloured.Count(kGreen), 0);
    EXPECT_EQ(coloured.Count(kRed), 0);

    // Dashes, 6 on 2 off, along the row of the line's first ink; the arrow glyph at the right is
    // left out.
    const FacePixels lineType = Face(*m_lineType);
    const CRect dashes = lineType.Box(ink);
    ASSERT_FALSE(dashes.IsRectEmpty());
    const std::vector<int> runs = InkRuns(lineType, dashes.top, ink, lineType.width - 24);
    EXPECT_TRUE(RepeatsPeriod(runs, {6, 2})) << ::testing::PrintToString(runs);

    // The line's thin stroke at its start, the diamond's height (about ten rows, smoothed) near
    // its end: the rows from a column's first dark pixel to its last.
    const FacePixels lineStyle = Face(*m_lineStyle);
    const int pictureEnd = lineStyle.width - 20;
    const auto darkRows = [&](int x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < lineStyle.height; ++y)
            if (GetRValue(lineStyle.At(x, y)) < 0x80) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        return top < 0 ? 0 : bottom - top + 1;
    };
    int first = -1;
    int tallest = 0;
    for (int x = 0; x < pictureEnd; ++x) {
        const int rows = darkRows(x);
        if (rows > 0 && first < 0)
            first = x;
        tallest = std::max(tallest, rows);
    }
    ASSERT_GE(first, 0);
    EXPECT_LE(darkRows(first), 2);
    EXPECT_GE(tallest, 8);
    SaveDialog("colored-choice-buttons.png");

    WhilePopupOpen(*m_coloured, [this](CMFCPopupMenu* popup) {
        EXPECT_GT(EntryPixels(popup, 0).Count(kRed), 0);
        EXPECT_GT(EntryPixels(popup, 1).Count(kGreen), 0);
        EXPECT_EQ(EntryPixels(popup, 2).Count(kRed) + EntryPixels(popup, 2).Count(kGreen), 0);
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("colored-choice-popup.png"), error)) << error;
    });
}

}
