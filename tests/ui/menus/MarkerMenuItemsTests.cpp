// The marker-text menu items in popups of the program: pointer choices reporting the object
// picked through the thread's slot, the waiting item drawing its bitmap's frame and holding its
// reference only as long as the chain, and the image item drawing a pooled picture. Texts come
// from untrusted labels, so forged markers and numbers must read nothing.
#include "ui/menus/CImagePopupMenuButton.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CWaitingPopupMenuButton.h"
#include "ui/menus/MarkerButtonNames.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"
#include "ui/menus/PointerChoiceSlot.h"

#include "platform/controls/MenuFunctions.h"
#include "ui/controls/drawing/EmfPictures.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/drawing/TestPicturePack.h"
#include "tests/ui/menus/MenuTestFrame.h"
#include "ui/menus/CQuenryPopupMenu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace marker_item_tests {

// Runs marker texts through the item classes that read them, from bare items up to whole popups
// driven by keys. A Format function stores an object or bitmap in the thread's MenuPayloadTable
// and returns marker, number and label; the popup picks the item class by the marker, and the item
// looks its number up as it copies the text. Closing a chain drops the entries it read, and a
// picked pointer choice leaves its object in the thread's slot. The image item needs no table,
// since its text names a picture directly. CopiedItem makes a single item without a popup, while
// the MarkerItems fixture shows real ones.
constexpr UINT kChoose = 38950;
constexpr UINT kWait = 38951;
constexpr UINT kPicture = 38952;
// A string of the English pack with line feeds in it.
constexpr UINT kTwoPartString = 13916;
constexpr UINT kBlockPicture = 120; // a black block of 2:1 in the tests' picture pack

bool SamePixels(const gditest::MemorySurface& a, const gditest::MemorySurface& b)
{
    // Surfaces of different sizes count as different, and the early return keeps At within both
    // surfaces in the loop below.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

// An item copied from a plain menu button with `text`, as a popup copies it.
template <class Item>
std::unique_ptr<Item> CopiedItem(const std::wstring& text, UINT command = kChoose)
{
    // The items read their marker text in CopyFrom, so the text is first put into a plain button.
    // That button ends with this function, and the item must live on without it.
    CMFCToolBarMenuButton source(command, nullptr, -1, text.c_str());
    auto item = std::make_unique<Item>();
    item->CopyFrom(source);
    return item;
}

// Pictures and indicators are drawn through the started drawing layer, as in the program.
class MarkerItems : public menutest::MenuFrameTest<gdiplustest::Started> {
protected:
    template <class Item>
    Item* ItemAt(CMFCPopupMenu* popup, int index)
    {
        // Null when the popup made a button of another class, which is how the tests see which
        // class a text led to. The popup itself must not be null; callers assert that first.
        return dynamic_cast<Item*>(popup->GetMenuBar()->GetButton(index));
    }
    // The pixels of an item of the popup, as drawn into the popup's back buffer.
    std::vector<COLORREF> ItemPixels(CMFCPopupMenu* popup, int index)
    {
        // The button's rectangle is in the bar's client coordinates, while the back buffer starts
        // at the popup window's corner. Going through screen coordinates bridges the two: a bar at
        // screen (63, 52) in a window at (60, 50) moves an item's corner from (0, 0) to (3, 2).
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        CRect rect = bar->GetButton(index)->Rect();
        bar->ClientToScreen(&rect);
        CRect window;
        popup->GetWindowRect(&window);
        rect.OffsetRect(-window.left, -window.top);
        std::vector<COLORREF> pixels;
        // Row by row in a fixed order, so two readings of the same item can be compared as plain
        // vectors.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(mfctest::BackBufferPixel(popup->GetSafeHwnd(), POINT{x, y}));
        return pixels;
    }
};

// --- Pointer choices ------------------------------------------------------------------------------

TEST_F(MarkerItems, APickedItemPutsItsObjectIntoTheSlotAndEscapeLeavesItNull)
{
    int first = 0;
    int second = 0;
    int earlier = 0;
    const struct {
        const char* name;
        std::initializer_list<UINT> keys;
        void* expected;
    } cases[] = {
        {"the first item", {VK_DOWN, VK_RETURN}, &first},
        {"the second item, same label", {VK_DOWN, VK_DOWN, VK_RETURN}, &second},
        {"escape", {VK_ESCAPE}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier menu left in the slot.
        *GetPointerChoiceSlot() = &earlier;
        frame->commands.clear();
        // Each pass builds its menu anew; otherwise the items of the pass before would still be in
        // it and the key counts would pick the wrong one.
        menu.DestroyMenu();
        menu.CreatePopupMenu();
        const std::wstring label = L"Doe^John: CT (2026-12-20 08:15)";
        menu.AppendMenu(MF_STRING, kChoose, FormatPointerChoiceButtonName(label, &first).c_str());
        // Label and command equal those of the first item, so just the number in the text can tell
        // the two objects apart.
        menu.AppendMenu(MF_STRING, kChoose, FormatPointerChoiceButtonName(label, &second).c_str());
        CMFCPopupMenu* popup = Show();
        ASSERT_NE(popup, nullptr);
        for (int index = 0; index < 2; ++index) {
            auto* item = ItemAt<CPointerChoicePopupMenuButton>(popup, index);
            ASSERT_NE(item, nullptr);
            // The label's own colons stay in it.
            EXPECT_EQ(item->m_strText, label);
        }
        // Checked before any key is sent: the null that escape leaves comes from making the items,
        // not from closing the menu. Without that clearing, escape would leave `earlier` in the
        // slot and look like a pick.
        EXPECT_EQ(*GetPointerChoiceSlot(), nullptr) << "made items clear the slot";
        Keys(c.keys);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_EQ(*GetPointerChoiceSlot(), c.expected);
        // Escape must send no command at all; a pick sends exactly one.
        const std::vector<UINT> sent = c.expected != nullptr ? std::vector<UINT>{kChoose} : std::vector<UINT>{};
        EXPECT_EQ(frame->commands, sent);
    }
}

TEST_F(MarkerItems, AChoiceInASubMenuReachesTheSlot)
{
    int first = 0;
    int second = 0;
    CMenu studies;
    studies.CreatePopupMenu();
    studies.AppendMenu(MF_STRING, kChoose, FormatPointerChoiceButtonName(L"Study A", &first).c_str());
    studies.AppendMenu(MF_STRING, kChoose, FormatPointerChoiceButtonName(L"Study B", &second).c_str());
    // Detach hands the sub-menu to the parent menu, which destroys it with itself. If `studies`
    // kept the handle, its destructor would destroy the sub-menu while the parent still refers to
    // it.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(studies.Detach()), L"&Close study");
    ASSERT_NE(Show(), nullptr);
    // Down selects the one item and right opens its sub-menu, which then becomes the active menu.
    Keys({VK_DOWN, VK_RIGHT});
    CMFCPopupMenu* sub = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(sub, nullptr);
    // A parent shows that the active menu really is the sub-menu and not still the first popup.
    ASSERT_NE(sub->GetParentPopupMenu(), nullptr);
    auto* item = ItemAt<CPointerChoicePopupMenuButton>(sub, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_strText, L"Study B");
    // The sub-menu opened with its first item selected, so a single down reaches "Study B".
    Keys({VK_DOWN, VK_RETURN});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(*GetPointerChoiceSlot(), &second);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kChoose});
}

TEST_F(MarkerItems, ANumberOfAClosedChainOrOfAnotherKindReadsNothing)
{
    int object = 0;
    const std::wstring text = FormatPointerChoiceButtonName(L"Series 1", &object);
    // Reading does not use the number up: the popup shown next reads the same text again.
    EXPECT_EQ(CopiedItem<CPointerChoicePopupMenuButton>(text)->GetObject(), &object);
    menu.AppendMenu(MF_STRING, kChoose, text.c_str());
    ASSERT_NE(Show(), nullptr);
    // The texts of the next menu, written while this one is still open (a neighbouring drop-down
    // taking over), outlive this chain and go with their own.
    int next = 0;
    // The open chain does not read this text, and that spares its entry when the chain closes.
    const std::wstring nextText = FormatPointerChoiceButtonName(L"Series 2", &next);
    Keys({VK_ESCAPE});
    ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    // The one entry left is that of "Series 2"; "Series 1" was read by the chain and went with it.
    EXPECT_EQ(menus::MenuPayloadTable::Count(), 1u);
    // The same text that gave the object before the chain closed now gives null instead of a stale
    // pointer.
    EXPECT_EQ(CopiedItem<CPointerChoicePopupMenuButton>(text)->GetObject(), nullptr);
    menu.DestroyMenu();
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kChoose, nextText.c_str());
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(ItemAt<CPointerChoicePopupMenuButton>(popup, 0), nullptr);
    EXPECT_EQ(ItemAt<CPointerChoicePopupMenuButton>(popup, 0)->GetObject(), &next);
    Keys({VK_ESCAPE});
    EXPECT_EQ(menus::MenuPayloadTable::Count(), 0u);
    EXPECT_EQ(CopiedItem<CPointerChoicePopupMenuButton>(nextText)->GetObject(), nullptr);

    // A waiting entry's number written after the pointer-choice marker.
    const utility::intrusive_ptr<Animate::Bitmap> wheel(new Animate::CWaiting({}));
    const std::wstring waiting = FormatWaitingButtonName(wheel);
    // What follows the marker is the number with its colon and label. The entry is live but holds
    // a bitmap, so the lookup has to compare the kind as well as the number, or a bitmap would
    // come back as a chosen object.
    const std::wstring number = waiting.substr(CWaitingPopupMenuButton::kMarker.size());
    EXPECT_EQ(CopiedItem<CPointerChoicePopupMenuButton>(std::wstring(CPointerChoicePopupMenuButton::kMarker) + number)
                  ->GetObject(),
              nullptr);
}

TEST_F(MarkerItems, ForgedMarkersAndNumbersInLabelsReadNothing)
{
    const utility::intrusive_ptr<Animate::Bitmap> wheel(new Animate::CWaiting({}));
    // Written in decimal, the address has the form of a table number. It must fail because the
    // table has no such entry, not because of its spelling.
    const std::wstring address = std::to_wstring(reinterpret_cast<std::uintptr_t>(wheel.get()));
    const std::wstring forged = std::wstring(CWaitingPopupMenuButton::kMarker) + address + L":WAITTING";
    int object = 0;
    // A user's label carrying the waiting marker and the bitmap's very address, once as the label
    // of a pointer choice, once as a plain menu text.
    menu.AppendMenu(MF_STRING, kChoose, FormatPointerChoiceButtonName(forged, &object).c_str());
    // The marker stands in the middle of the text here and the popup still makes a waiting item of
    // it, but one without a bitmap.
    menu.AppendMenu(MF_STRING, kWait, (L"Patient " + forged).c_str());
    // The number "12x" is not all digits, so no object is read; the label after the colon is kept
    // all the same.
    menu.AppendMenu(MF_STRING, kChoose, (std::wstring(CPointerChoicePopupMenuButton::kMarker) + L"12x:Mal").c_str());
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);

    auto* choice = ItemAt<CPointerChoicePopupMenuButton>(popup, 0);
    ASSERT_NE(choice, nullptr) << "the pointer-choice marker comes first";
    EXPECT_EQ(choice->m_strText, forged);
    EXPECT_EQ(choice->GetObject(), &object);
    auto* waiting = ItemAt<CWaitingPopupMenuButton>(popup, 1);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->GetBitmap(), nullptr);
    auto* malformed = ItemAt<CPointerChoicePopupMenuButton>(popup, 2);
    ASSERT_NE(malformed, nullptr);
    EXPECT_EQ(malformed->GetObject(), nullptr);
    EXPECT_EQ(malformed->m_strText, L"Mal");
    EXPECT_EQ(wheel->use_count(), 1) << "no reference was taken";
}

TEST(MarkerItemTexts, TextsCarryTheMarkerTheNumberAndTheLabel)
{
    int object = 0;
    const std::wstring text = FormatPointerChoiceButtonName(L"a:b", &object);
    ASSERT_TRUE(text.starts_with(CPointerChoicePopupMenuButton::kMarker));
    // ParseNumber gets the text from the number on, for example "7:a:b", and reads up to the first
    // colon. The colon inside the label plays no part.
    const auto number =
        menus::MenuPayloadTable::ParseNumber(text.substr(CPointerChoicePopupMenuButton::kMarker.size()));
    ASSERT_TRUE(number);
    // Putting the text together again from its parts shows that nothing else stands between
    // marker, number and label.
    EXPECT_EQ(text, std::wstring(CPointerChoicePopupMenuButton::kMarker) + std::to_wstring(*number) + L":a:b");
    // The bitmap is a temporary, so after this statement the table's entry alone keeps it alive.
    const std::wstring waiting =
        FormatWaitingButtonName(utility::intrusive_ptr<Animate::Bitmap>(new Animate::CWaiting({})));
    EXPECT_TRUE(waiting.starts_with(CWaitingPopupMenuButton::kMarker));
    EXPECT_TRUE(waiting.ends_with(L":WAITTING"));
    EXPECT_EQ(FindMenuButtonClass(text), &CPointerChoicePopupMenuButton::kRuntimeClass);
    EXPECT_EQ(FindMenuButtonClass(waiting), &CWaitingPopupMenuButton::kRuntimeClass);
    // No fixture and no closing chain clears the table in this test, so it drops its own entries.
    menus::MenuPayloadTable::DropAll();
    // Made by name, as the popups make registered items.
    for (const CRuntimeClass* itemClass :
         {&CPointerChoicePopupMenuButton::kRuntimeClass, &CWaitingPopupMenuButton::kRuntimeClass,
          &CImagePopupMenuButton::kRuntimeClass}) {
        SCOPED_TRACE(itemClass->m_lpszClassName);
        // The lookup by name must give this very class object, which ties the name to the class
        // the marker registry answers.
        EXPECT_EQ(CRuntimeClass::FromName(itemClass->m_lpszClassName), itemClass);
        EXPECT_NE(CreateObjectAs<CQuenryCustomMenuButton>(itemClass), nullptr);
    }
}

// --- The waiting item ------------------------------------------------------------------------------

TEST_F(MarkerItems, TheWaitingItemDrawsItsBitmapsFrameAndLetsGoWithTheChain)
{
    const utility::intrusive_ptr<Animate::Bitmap> wheel(new Animate::CWaiting({}));
    menu.AppendMenu(MF_STRING, kWait, FormatWaitingButtonName(wheel).c_str());
    menu.AppendMenu(MF_STRING, kChoose, L"Other");
    EXPECT_EQ(wheel->use_count(), 2) << "the table holds one";
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    auto* item = ItemAt<CWaitingPopupMenuButton>(popup, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetBitmap(), wheel);
    EXPECT_EQ(item->m_strText, L"WAITTING");

    // Each frame the animation sets shows on the next paint.
    const auto framePixels = [&](int frame) {
        // RedrawWindow paints before it returns, so the back buffer already shows the new frame
        // when its pixels are read on the next line.
        wheel->SetFrame(frame);
        popup->GetMenuBar()->RedrawWindow();
        return ItemPixels(popup, 0);
    };
    const std::vector<COLORREF> first = framePixels(0);
    SaveScreenWhenAsked("menus-waiting-item.png");
    // Frame 6 must look different, or the comparison of frame 12 with frame 0 would hold for a
    // picture that does not change.
    EXPECT_NE(framePixels(6), first);
    EXPECT_EQ(framePixels(12), first) << "frame 12 of 12 is frame 0";

    Keys({VK_ESCAPE});
    ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    // The count falls from the table's and the item's references back to the test's own, so a
    // closed menu does not keep the animation alive.
    EXPECT_EQ(wheel->use_count(), 1);
}

// A popup that adds a waiting item to its own bar as it fills, after the chain opened: a menu
// whose content is still on its way.
class WaitingPopup : public CQuenryPopupMenu {
public:
    explicit WaitingPopup(utility::intrusive_ptr<Animate::Bitmap> wheel) : m_wheel(std::move(wheel)) {}
    BOOL InitMenuBar() override
    {
        // The base fills the bar from the menu first, which puts the waiting item after the menu's
        // own, at index 1 in the test below. If that fails, no entry is written.
        if (!CQuenryPopupMenu::InitMenuBar())
            return FALSE;
        // The entry is written while the chain is already opening. InsertButton takes this plain
        // button as a pattern and makes the item of the marker's class from it.
        const CMFCToolBarMenuButton waiting(kWait, nullptr, -1, FormatWaitingButtonName(m_wheel).c_str());
        GetMenuBar()->InsertButton(waiting);
        return TRUE;
    }

private:
    utility::intrusive_ptr<Animate::Bitmap> m_wheel;
};

TEST_F(MarkerItems, AnEntryWrittenAndReadWhileTheChainIsOpenGoesWithIt)
{
    const utility::intrusive_ptr<Animate::Bitmap> wheel(new Animate::CWaiting({}));
    int object = 0;
    menu.AppendMenu(MF_STRING, kChoose, FormatPointerChoiceButtonName(L"Series 1", &object).c_str());
    // Not deleted here: the popup goes with its window, and the last check relies on that, since
    // the popup holds a reference to the bitmap too.
    auto* popup = new WaitingPopup(wheel);
    ASSERT_TRUE(popup->Create(frame, 60, 50, menu));
    qvtest::PumpWithPopups();
    ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), popup);
    auto* item = ItemAt<CWaitingPopupMenuButton>(popup, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetBitmap(), wheel);

    Keys({VK_ESCAPE});
    ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    // Both entries must be gone, the one written before the popup was made and the one written
    // while its bar filled.
    EXPECT_EQ(menus::MenuPayloadTable::Count(), 0u);
    EXPECT_EQ(wheel->use_count(), 1) << "the popup's own reference goes with the chain";
}

using WaitingItemDrawing = gdiplustest::Started;

TEST_F(WaitingItemDrawing, TheItemIsTheBitmapsFrameWithoutText)
{
    const utility::intrusive_ptr<Animate::Bitmap> wheel(new Animate::CWaiting({}));
    wheel->SetFrame(3);
    auto item = CopiedItem<CWaitingPopupMenuButton>(FormatWaitingButtonName(wheel), kWait);
    // Emptied before drawing, so the picture can come just from the reference the item took when
    // it was copied.
    menus::MenuPayloadTable::DropAll();
    ASSERT_EQ(item->GetBitmap(), wheel);
    const CRect rect(4, 2, 4 + 120, 2 + 24);
    mfctest::SurfaceDC drawn(130, 30);
    mfctest::SurfaceDC expected(130, 30);
    // Drawn highlighted, yet the expected surface has the bitmap's frame alone: the item adds
    // neither its label nor a highlight.
    item->OnDraw(&drawn.dc, rect, nullptr, TRUE, FALSE, TRUE);
    wheel->Draw(&expected.dc, rect);
    EXPECT_TRUE(SamePixels(drawn.surface, expected.surface));
    // Two blank surfaces would also be equal, so at least one of the 120 x 24 pixels must differ
    // from white.
    EXPECT_LT(drawn.surface.Count(mfctest::kWhite, rect), rect.Width() * rect.Height()) << "something was drawn";

    // Without a bitmap nothing is drawn.
    auto empty =
        CopiedItem<CWaitingPopupMenuButton>(std::wstring(CWaitingPopupMenuButton::kMarker) + L"1:WAITTING", kWait);
    mfctest::SurfaceDC blank(130, 30);
    // The table is empty, so number 1 finds no bitmap and all 130 x 30 pixels must stay white.
    empty->OnDraw(&blank.dc, rect, nullptr);
    EXPECT_EQ(blank.surface.Count(mfctest::kWhite, RECT{0, 0, 130, 30}), 130 * 30);
}

// --- The image item -------------------------------------------------------------------------------

TEST(ImageItemTexts, OnlyTheMarkerHashAndDigitsAtTheStartNameAPicture)
{
    // No picture is -1, since 0 is an identifier that can be read. The marker must match in case
    // and stand at the very start, the closing "#0" may be missing, and a sign or a number too
    // large for an int gives -1.
    const struct {
        const wchar_t* text;
        int expected;
    } cases[] = {
        {L"# IMAGE POPUP ##120#0", 120},      {L"# IMAGE POPUP ##120", 120}, {L"# IMAGE POPUP ##0#0", 0},
        {L"# IMAGE POPUP ##x", -1},           {L"# IMAGE POPUP ##", -1},     {L"# IMAGE POPUP #120#0", -1},
        {L"Label # IMAGE POPUP ##120#0", -1}, {L"# IMAGE POPUP ##-5#0", -1}, {L"# IMAGE POPUP ##99999999999#0", -1},
        {L"# image popup ##120#0", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(CImagePopupMenuButton::ScanPictureId(c.text), c.expected);
        // The copied item must agree with the static scan, which shows that CopyFrom reads the
        // identifier by the same rule.
        EXPECT_EQ(CopiedItem<CImagePopupMenuButton>(c.text)->GetPictureId(), c.expected);
    }
}

class ImageItems : public gdiplustest::Started {
protected:
    void SetUp() override
    {
        // The drawing layer starts before the pictures are put in use, and TearDown goes the other
        // way round, so the pack is given back while drawing still runs.
        gdiplustest::Started::SetUp();
        m_pictures.Use();
    }
    void TearDown() override
    {
        m_pictures.GiveBack();
        gdiplustest::Started::TearDown();
    }

    uitest::TestPicturePack m_pictures;
};

// The identifier comes from a menu text, which a language pack or a run-time label may carry:
// one beyond the picture pool's range draws nothing, and in particular not the picture its low
// 16 bits would name.
TEST_F(ImageItems, OnlyIdentifiersWithinThePoolDrawAPicture)
{
    const struct {
        const wchar_t* text;
        COLORREF centre; // the block picture is black
    } cases[] = {
        {L"# IMAGE POPUP ##120#0", mfctest::kBlack},
        {L"# IMAGE POPUP ##65656#0", mfctest::kWhite}, // 65536 + 120
        {L"# IMAGE POPUP ##65536#0", mfctest::kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        auto item = CopiedItem<CImagePopupMenuButton>(c.text, kPicture);
        mfctest::SurfaceDC drawn(100, 30);
        item->OnDraw(&drawn.dc, CRect(10, 5, 90, 25), nullptr);
        // The item covers x 10 to 90 and y 5 to 25, so (50, 15) is its centre. The block fills x
        // 30 to 70, which leaves (12, 7) white even when the picture is drawn.
        drawn.ExpectProbes({{50, 15, c.centre}, {12, 7, mfctest::kWhite}});
    }
}

TEST_F(ImageItems, APictureItemDrawsThePictureAndNoTextAPlainOneDrawsAsAMenuItem)
{
    const CRect rect(10, 5, 10 + 80, 5 + 20);
    auto picture = CopiedItem<CImagePopupMenuButton>(L"# IMAGE POPUP ##120#0", kPicture);
    mfctest::SurfaceDC drawn(100, 30);
    picture->OnDraw(&drawn.dc, rect, nullptr);
    // The 2:1 block fits the 80 x 20 item as 40 x 20, centred.
    drawn.ExpectProbes(
        {{50, 15, mfctest::kBlack}, {31, 15, mfctest::kBlack}, {25, 15, mfctest::kWhite}, {75, 15, mfctest::kWhite}});
    mfctest::SurfaceDC expected(100, 30);
    // Draws the same picture straight into the item's rectangle. The call is asserted because a
    // failed one would leave nothing useful to compare with.
    ASSERT_TRUE(
        emf_utils::DrawPicture(kBlockPicture, expected.dc.GetSafeHdc(), Gdiplus::RectF{10, 5, 80, 20}, 0, false));
    EXPECT_TRUE(SamePixels(drawn.surface, expected.surface)) << "the picture alone: no text";

    // Highlighted: the highlight is filled first, the picture drawn over it with the highlight
    // passed on.
    mfctest::SurfaceDC highlighted(100, 30);
    picture->OnDraw(&highlighted.dc, rect, nullptr, TRUE, FALSE, TRUE);
    mfctest::SurfaceDC highlightExpected(100, 30);
    COLORREF textColour = 0;
    // The visual manager fills the highlight here just as the item should, before the picture goes
    // on top; the order matters, as the fill would cover the picture.
    CMFCVisualManager::GetInstance()->OnHighlightMenuItem(&highlightExpected.dc, picture.get(), rect, textColour);
    // Makes sure the highlight leaves a visible mark outside the picture, or the comparison below
    // could not tell whether the item drew it.
    EXPECT_NE(highlightExpected.surface.At(12, 7), mfctest::kWhite);
    ASSERT_TRUE(emf_utils::DrawPicture(kBlockPicture, highlightExpected.dc.GetSafeHdc(), Gdiplus::RectF{10, 5, 80, 20},
                                       0, true));
    EXPECT_TRUE(SamePixels(highlighted.surface, highlightExpected.surface));
    mfctest::SaveWhenAsked(highlighted, "menus-image-item-highlighted.png");

    // "#x": a plain menu item, drawn and sized as one.
    auto plain = CopiedItem<CImagePopupMenuButton>(L"# IMAGE POPUP ##x", kPicture);
    // The same text in the ordinary item class serves as the measure for both drawing and size.
    auto reference = CopiedItem<CQuenryToolBarMenuButton>(L"# IMAGE POPUP ##x", kPicture);
    mfctest::SurfaceDC plainDrawn(100, 30);
    mfctest::SurfaceDC referenceDrawn(100, 30);
    plain->OnDraw(&plainDrawn.dc, rect, nullptr);
    reference->OnDraw(&referenceDrawn.dc, rect, nullptr);
    EXPECT_TRUE(SamePixels(plainDrawn.surface, referenceDrawn.surface));
    const CSize defaultSize{16, 16};
    EXPECT_EQ(plain->OnCalculateSize(&plainDrawn.dc, defaultSize, TRUE),
              reference->OnCalculateSize(&referenceDrawn.dc, defaultSize, TRUE));
    // With a picture the item is not sized like the text item: for a default of 16 x 16 it answers
    // 18 x 6.
    EXPECT_EQ(picture->OnCalculateSize(&drawn.dc, defaultSize, TRUE), CSize(18, 6));
}

// An image item that records the show delay its sub-menu would open with, and may fail there.
class RecordingImageItem : public CImagePopupMenuButton {
public:
    CMFCPopupMenu* CreatePopupMenu() override
    {
        // Noted before the possible throw, so the delay is known in both passes of the test.
        delayInside = CMFCPopupMenu::GetMenuShowDelay();
        if (raise)
            throw std::runtime_error("no popup");
        return CImagePopupMenuButton::CreatePopupMenu();
    }
    BOOL OnBeforeSendCommand() override
    {
        // Counts the calls and gives the answer the test has set, so a test can see both that the
        // action ran and that its answer was passed on.
        ++actions;
        return answer;
    }
    UINT delayInside = 0;
    bool raise = false;
    int actions = 0;
    BOOL answer = FALSE;
};

TEST_F(MarkerItems, AClickWithDelayRunsUnderAOneMillisecondShowDelayAndPutsItBack)
{
    const UINT before = CMFCPopupMenu::GetMenuShowDelay();
    // A value far from 1, so that the shortened delay and the restored one cannot be mistaken for
    // each other.
    CMFCPopupMenu::SetMenuShowDelay(400);
    for (const bool raise : {false, true}) {
        SCOPED_TRACE(raise ? "the click raises" : "the click opens its popup");
        RecordingImageItem item;
        item.raise = raise;
        item.m_nID = 0;
        // The click opens a popup because the item has a sub-item; CreatePopupMenu, where the
        // delay is recorded, is reached that way.
        item.AddSubItem(std::make_unique<CMFCToolBarMenuButton>(kChoose, nullptr, -1, L"Sub"));
        item.SetRect(CRect(0, 0, 50, 20));
        if (raise)
            EXPECT_THROW(item.OnClick(frame, TRUE), std::runtime_error);
        else
            EXPECT_TRUE(item.OnClick(frame, TRUE));
        EXPECT_EQ(item.delayInside, 1u);
        // Holds after the exception too, so OnClick must put the delay back while the stack
        // unwinds; a plain statement after the call would be skipped.
        EXPECT_EQ(CMFCPopupMenu::GetMenuShowDelay(), 400u);
        // The popup was opened by an item that lives on this loop's stack, so it is closed before
        // the item goes out of scope.
        qvtest::CloseOpenPopups();
    }
    // Without delay the show delay is not touched.
    RecordingImageItem item;
    item.AddSubItem(std::make_unique<CMFCToolBarMenuButton>(kChoose, nullptr, -1, L"Sub"));
    EXPECT_TRUE(item.OnClick(frame, FALSE));
    EXPECT_EQ(item.delayInside, 400u);
    qvtest::CloseOpenPopups();
    // The delay is shared by all popups of the process, so later tests would run with 400 without
    // this.
    CMFCPopupMenu::SetMenuShowDelay(before);
}

TEST(ImageItemKeys, EnterRunsTheItemsActionAndAnswersItOtherKeysAreNotHandled)
{
    // The answer is TRUE for space and the letter as well, so their FALSE shows that the action
    // was not asked, as does the count of 0.
    const struct {
        const char* name;
        UINT key;
        BOOL answer;
        BOOL expected;
        int actions;
    } cases[] = {
        {"enter, action not handling it", VK_RETURN, FALSE, FALSE, 1},
        {"enter, action handling it", VK_RETURN, TRUE, TRUE, 1},
        {"space", VK_SPACE, TRUE, FALSE, 0},
        {"a letter", 'A', TRUE, FALSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingImageItem item;
        item.answer = c.answer;
        EXPECT_EQ(item.OnItemKey(c.key), c.expected);
        EXPECT_EQ(item.actions, c.actions);
    }
    CImagePopupMenuButton plain;
    // Without an override the action does not handle the command, so enter is answered with FALSE.
    EXPECT_FALSE(plain.OnItemKey(VK_RETURN));
}

TEST_F(MarkerItems, TheImageItemsTipIsItsCommandsWholeStringAndItsBarHasNoSideBar)
{
    const std::wstring whole = LoadStringText(kTwoPartString);
    // Without a line feed both tip rules below would give the same text and the test would show
    // nothing.
    ASSERT_NE(whole.find(L'\n'), std::wstring::npos);
    // Beyond the picture pool: drawn as nothing. (The pool remembers a picture it missed for the
    // life of the process, so this test, which runs without the tests' picture pack, names none
    // of its pictures.)
    menu.AppendMenu(MF_STRING, kTwoPartString, L"# IMAGE POPUP ##65536#0");
    // The same command as the image item, so the two tips can differ just by the class of the
    // item.
    menu.AppendMenu(MF_STRING, kTwoPartString, L"Plain");
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    ASSERT_NE(ItemAt<CImagePopupMenuButton>(popup, 0), nullptr);
    std::wstring text;
    std::wstring description;
    EXPECT_TRUE(bar->GetButtonToolTipText(0, text, description));
    // The image item's tip keeps the line feed and the part before it.
    EXPECT_EQ(text, whole);
    EXPECT_TRUE(bar->GetButtonToolTipText(1, text, description));
    // For a string "A\nB" the plain item shows "B", the part after the first line feed, while the
    // image item shows all of it.
    EXPECT_EQ(text, whole.substr(whole.find(L'\n') + 1)) << "the bar's own rule for other items";
    // Set on the whole bar although just one of its two items is an image item.
    EXPECT_TRUE(bar->m_bDisableSideBarInXPMode);
}

}
