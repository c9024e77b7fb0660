/*
 * Builds a colour picker as an in-memory dialog template, runs it modally and paints the colour
 * cells itself. Mouse picks, typed numbers and the answerer's Session all meet in SetCurrent,
 * which stores the colour, brings m_hls into step, rewrites the edit fields and asks for a
 * repaint. DoModal settles m_full and m_current first, because OnInitDialog lays out the window
 * from them. The chosen colour reaches m_cc.rgbResult in OnOK, not while colours are being tried.
 * Custom colours sit in a process-wide array unless the caller points lpCustColors elsewhere.
 */
#include "platform/mfc/dialogs/CColorDialog.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/EditMessages.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/dialogs/DialogTemplateWriter.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <mutex>
#include <string>

using namespace platform::template_classes;
using ColourField = platform::CommonDialogSession::ColourField;

namespace {

std::mutex g_customLock;
// All white at the start. Dialogs write straight into this array through lpCustColors, which is
// how a colour added in one shows up in the next.
std::array<COLORREF, 16> g_customColours = [] {
    std::array<COLORREF, 16> colours{};
    colours.fill(RGB(255, 255, 255));
    return colours;
}();

// Layout in dialog units: the basic and custom grids on the left, the full part on the right.
constexpr int kGridLeft = 7;
constexpr int kBasicTop = 16;
// Six basic rows of 11 units from 16 end at 82, above the label at 89; two custom rows from 100
// end at 122, above the button at 128. Moving a grid means moving these neighbours in DoModal too.
constexpr int kCustomTop = 100;
constexpr int kCellWidth = 14;
constexpr int kCellHeight = 11;
constexpr int kFieldLeft = 130;
constexpr int kFieldTop = 7;
constexpr int kFieldWidth = 104;
constexpr int kFieldHeight = 80;
constexpr int kBarLeft = 240;
constexpr int kBarWidth = 8;
constexpr int kSampleTop = 92;
// The grids and the left-hand buttons end at 119 and the full part begins at 130. ShowFullPart
// sorts controls by this edge, so a control added to the full part must start at or beyond 124.
constexpr int kNarrowWidth = 124;
constexpr int kFullWidth = 264;
constexpr int kDialogHeight = 170;
constexpr int kFieldSteps = 40;   // the field and the bar are painted in this many bands

// Leading digits count and the rest is ignored, so "12a" gives 12. Empty or non-numeric text makes
// stoi throw and gives 0.
int FieldValue(HWND dialog, int id)
{
    wchar_t text[16] = {};
    GetWindowTextW(GetDlgItem(dialog, id), text, 16);
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

}

// Built on the first call and shared afterwards. The index is row * 8 + column, the numbering
// Paint and Click also use: index 10 is row 1, column 2, so hue 40 at luminosity 160.
const std::array<COLORREF, 48>& CColorDialog::BasicColours()
{
    // Five rows of eight hues from light to dark, then a row of greys from black to white.
    static const std::array<COLORREF, 48> colours = [] {
        std::array<COLORREF, 48> table{};
        constexpr int hues[8] = {0, 20, 40, 80, 120, 150, 170, 200};
        constexpr int luminosities[5] = {200, 160, 120, 80, 40};
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 8; ++column)
                table[static_cast<std::size_t>(row * 8 + column)] =
                    platform::HlsToRgb({hues[column], luminosities[row], platform::kHlsMaximum});
        for (int column = 0; column < 8; ++column) {
            // Integer steps that still reach both ends: column 0 gives 0, column 1 gives 36,
            // column 7 gives 255.
            const auto grey = static_cast<BYTE>(column * 255 / 7);
            table[static_cast<std::size_t>(40 + column)] = RGB(grey, grey, grey);
        }
        return table;
    }();
    return colours;
}

// The dialog as its answerer sees it: each action does what the matching click or typing does.
class CColorDialog::Session final : public CCommonDialog::SessionBase {
public:
    explicit Session(CColorDialog& dialog) : SessionBase(dialog), m_dialog(dialog) {}
    platform::CommonDialogKind Kind() const override { return platform::CommonDialogKind::Colour; }
    DWORD Flags() const override { return m_dialog.m_cc.Flags; }
    std::wstring Title() const override { return L"Color"; }
    COLORREF Colour() const override { return m_dialog.m_current; }
    int ColourFieldValue(ColourField field) const override
    {
        // Indexed by the enumerator's value, so this order must follow ColourField. TypeField and
        // OnCommand rely on the same order, with the control identifiers running consecutively
        // from kHueEdit.
        static constexpr int ids[] = {kHueEdit, kSaturationEdit, kLuminosityEdit, kRedEdit, kGreenEdit, kBlueEdit};
        return FieldValue(m_dialog.m_hWnd, ids[static_cast<int>(field)]);
    }
    bool ChooseBasicColour(int index) override
    {
        // Once the dialog has ended, or for an index outside the table, nothing changes and the
        // answerer gets false.
        if (m_dialog.m_ended || index < 0 || index >= 48)
            return false;
        m_dialog.SetCurrent(BasicColours()[static_cast<std::size_t>(index)]);
        return true;
    }
    bool ChooseCustomColour(int index) override
    {
        if (m_dialog.m_ended || index < 0 || index >= 16)
            return false;
        m_dialog.SetCurrent(m_dialog.m_cc.lpCustColors[index]);
        return true;
    }
    bool TypeColourField(ColourField field, int value) override
    {
        // The fields belong to the full part, so they are refused in the narrow form, where the
        // user cannot reach them either.
        if (m_dialog.m_ended || !m_dialog.m_full)
            return false;
        // Nothing was typed in the window, so all six fields are rewritten, this one included. The
        // answer is true even when the value was limited: 300 for red is taken as 255.
        m_dialog.TypeField(field, value, false);
        return true;
    }
    bool AddToCustomColours() override
    {
        if (m_dialog.m_ended || !m_dialog.m_full)
            return false;
        m_dialog.AddCurrentToCustom();
        return true;
    }

private:
    CColorDialog& m_dialog;
};

namespace {


}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parentWnd) : CCommonDialog(parentWnd)
{
    m_cc.rgbResult = initial & 0x00FFFFFF;
    // An initial colour of 0 needs no flag, since DoModal starts from black without CC_RGBINIT.
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
    m_cc.hwndOwner = parentWnd != nullptr ? parentWnd->m_hWnd : nullptr;
    m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    return g_customColours.data();
}

// Takes a position and a size, not two corners, and returns client pixels. The scale depends on
// the dialog's font, so the window must exist before this is called.
RECT CColorDialog::DialogRect(int x, int y, int cx, int cy) const
{
    RECT rect{x, y, x + cx, y + cy};
    MapDialogRect(&rect);
    return rect;
}

INT_PTR CColorDialog::DoModal()
{
    // CC_PREVENTFULLOPEN wins when both flags are given.
    m_full = (m_cc.Flags & CC_FULLOPEN) != 0 && (m_cc.Flags & CC_PREVENTFULLOPEN) == 0;
    m_current = (m_cc.Flags & CC_RGBINIT) != 0 ? (m_cc.rgbResult & 0x00FFFFFF) : RGB(0, 0, 0);
    // m_cc is public and a caller may have cleared the pointer; Paint and Click index it without a
    // check.
    if (m_cc.lpCustColors == nullptr)
        m_cc.lpCustColors = GetSavedCustomColors();

    // The template always has the full width and all controls; OnInitDialog cuts the window down
    // for the narrow form. The order of the items is also the Tab order.
    platform::DialogTemplateWriter writer(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          static_cast<short>(kFullWidth), static_cast<short>(kDialogHeight),
                                          L"Color");
    writer.Item(kStaticClass, L"Basic colors:", 0, 0, 7, 5, 110, 9);
    writer.Item(kStaticClass, L"Custom colors:", 0, 0, 7, 89, 110, 9);
    writer.Item(kButtonClass, L"Define Custom Colors >>", kDefineCustomButton, WS_TABSTOP, 7, 128, 112, 14);
    writer.Item(kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 149, 53, 14);
    writer.Item(kButtonClass, L"Cancel", IDCANCEL, WS_TABSTOP, 66, 149, 53, 14);
    const struct {
        const wchar_t* label;
        int id;
        short x, y;
    } fields[] = {{L"Hue:", kHueEdit, 172, 92},  {L"Sat:", kSaturationEdit, 172, 106},
                  {L"Lum:", kLuminosityEdit, 172, 120}, {L"Red:", kRedEdit, 216, 92},
                  {L"Green:", kGreenEdit, 216, 106}, {L"Blue:", kBlueEdit, 216, 120}};
    // The label sits 2 units lower to line up with the text in its edit box. For Hue the label is
    // at 172, 94 and the box at 194, 92, ending at 214, just before the Red label at 216.
    for (const auto& field : fields) {
        writer.Item(kStaticClass, field.label, 0, 0, field.x, static_cast<short>(field.y + 2), 24, 9);
        writer.Item(kEditClass, L"", static_cast<WORD>(field.id), kBorder | WS_TABSTOP,
                    static_cast<short>(field.x + 22), field.y, 20, 12);
    }
    writer.Item(kButtonClass, L"Add to Custom Colors", kAddCustomButton, WS_TABSTOP, 130, 136, 124, 14);
    // The template stays alive until this call returns, which covers the whole modal run.
    return RunModalTemplate(writer.Take());
}

BOOL CColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // This bounds typing to three characters; text set by WriteFields is not subject to it.
    for (const int id : {kHueEdit, kSaturationEdit, kLuminosityEdit, kRedEdit, kGreenEdit, kBlueEdit})
        SendMessageW(::GetDlgItem(m_hWnd, id), EM_LIMITTEXT, 3, 0);
    if ((m_cc.Flags & CC_PREVENTFULLOPEN) != 0)
        ::EnableWindow(::GetDlgItem(m_hWnd, kDefineCustomButton), FALSE);
    if (m_full) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kDefineCustomButton), FALSE);
    } else {
        // The narrow form: only the grids until the user asks for the full part, whose controls
        // are hidden so that neither a click nor Tab reaches them.
        RECT window{};
        ::GetWindowRect(m_hWnd, &window);
        // Only the difference of the two mapped widths, 140 units, is taken off the window, so the
        // frame's own width stays out of the sum.
        const RECT narrow = DialogRect(0, 0, kNarrowWidth, 0);
        const RECT full = DialogRect(0, 0, kFullWidth, 0);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left - (full.right - narrow.right),
                       window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
        ShowFullPart(false);
    }
    // Fills the six fields and derives m_hls, which has not been computed for this run until now.
    SetCurrent(m_current);
    RequestAnswer();
    return TRUE;
}

// Widens the dialog once; nothing narrows it again during the run. The early return matters
// because a second pass would add the 140 units again.
void CColorDialog::OpenFully()
{
    if (m_full || (m_cc.Flags & CC_PREVENTFULLOPEN) != 0)
        return;
    // Paint, Click and the Session test this flag, so from here the field, the bar and typed
    // values take part.
    m_full = true;
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const RECT narrow = DialogRect(0, 0, kNarrowWidth, 0);
    const RECT full = DialogRect(0, 0, kFullWidth, 0);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left + (full.right - narrow.right),
                   window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
    ShowFullPart(true);
    // The button is about to be disabled: the focus moves on first, as after any disabling.
    if (::GetFocus() == ::GetDlgItem(m_hWnd, kDefineCustomButton))
        ::SetFocus(::GetDlgItem(m_hWnd, kHueEdit));
    ::EnableWindow(::GetDlgItem(m_hWnd, kDefineCustomButton), FALSE);
}

void CColorDialog::ShowFullPart(bool show)
{
    // The full part's controls are the ones right of the narrow form's edge.
    const RECT narrow = DialogRect(0, 0, kNarrowWidth, 0);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        // GetWindowRect answers in screen coordinates, while the edge is in client ones, so the
        // corner is converted before the comparison. Cancel at 66 units stays; the add button at
        // 130 is switched.
        POINT topLeft{rect.left, rect.top};
        ::ScreenToClient(m_hWnd, &topLeft);
        if (topLeft.x >= narrow.right)
            ::ShowWindow(child, show ? SW_SHOW : SW_HIDE);
    }
}

void CColorDialog::SetCurrent(COLORREF colour, bool fromHls, int keptField)
{
    m_current = colour & 0x00FFFFFF;
    // With fromHls the caller has already set m_hls, and it must not be derived again: a grey or
    // black in RGB carries no hue, so dragging luminosity to 0 would lose the hue and saturation
    // the user chose.
    if (!fromHls)
        m_hls = platform::RgbToHls(m_current);
    WriteFields(keptField);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// A keptField of 0 matches no control, so every field is written.
void CColorDialog::WriteFields(int keptField)
{
    // SetWindowTextW sends EN_CHANGE before it returns. The flag makes OnCommand ignore it;
    // otherwise each write would come back through TypeField as if typed and call this method
    // again.
    m_writingFields = true;
    const std::pair<int, int> values[] = {{kHueEdit, m_hls.hue},         {kSaturationEdit, m_hls.saturation},
                                          {kLuminosityEdit, m_hls.luminosity}, {kRedEdit, GetRValue(m_current)},
                                          {kGreenEdit, GetGValue(m_current)},  {kBlueEdit, GetBValue(m_current)}};
    for (const auto& [id, value] : values)
        if (id != keptField)
            ::SetWindowTextW(::GetDlgItem(m_hWnd, id), std::to_wstring(value).c_str());
    m_writingFields = false;
}

bool CColorDialog::TypeField(ColourField field, int value, bool typedInWindow)
{
    const bool hlsField = field == ColourField::Hue || field == ColourField::Saturation ||
                          field == ColourField::Luminosity;
    // Hue goes round a circle, so it stops one short of kHlsMaximum, where it would meet 0 again.
    const int limit = hlsField ? (field == ColourField::Hue ? platform::kHlsMaximum - 1 : platform::kHlsMaximum) : 255;
    // An emptied red field reads as 0, which is in range, so the box stays empty while red becomes
    // 0. Typing 300 gives 255, and the box is rewritten.
    const int kept = std::clamp(value, 0, limit);
    // Text typed into a field stays as typed while it is a value in range, so typing goes on
    // where it is; a value out of range is written back at the limit.
    const int keptField = typedInWindow && kept == value ? kHueEdit + static_cast<int>(field) : 0;
    if (hlsField) {
        platform::HlsColour hls = m_hls;
        (field == ColourField::Hue ? hls.hue : field == ColourField::Saturation ? hls.saturation : hls.luminosity) = kept;
        // Stored before SetCurrent, which with fromHls true writes the fields from m_hls as it
        // stands.
        m_hls = hls;
        SetCurrent(platform::HlsToRgb(hls), true, keptField);
        return kept == value;
    }
    BYTE red = GetRValue(m_current), green = GetGValue(m_current), blue = GetBValue(m_current);
    (field == ColourField::Red ? red : field == ColourField::Green ? green : blue) = static_cast<BYTE>(kept);
    // Here m_hls is derived afresh: typing 30 for blue in RGB(200, 100, 50) gives RGB(200, 100,
    // 30) and new hue, saturation and luminosity fields.
    SetCurrent(RGB(red, green, blue), false, keptField);
    return kept == value;
}

void CColorDialog::AddCurrentToCustom()
{
    // Keeps stores from different dialogs apart, as the default array is shared by the whole
    // process.
    const std::lock_guard lock(g_customLock);
    m_cc.lpCustColors[m_nextCustom] = m_current;
    // After cell 15 the next colour goes to cell 0 and replaces what is there. DoModal does not
    // reset the position, so a reused dialog object carries on where it stopped, while a new one
    // starts at cell 0.
    m_nextCustom = (m_nextCustom + 1) % 16;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

BOOL CColorDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kDefineCustomButton && code == BN_CLICKED) {
        OpenFully();
        return TRUE;
    }
    if (id == kAddCustomButton && code == BN_CLICKED) {
        AddCurrentToCustom();
        return TRUE;
    }
    // The range test relies on the six identifiers being consecutive; 0x02C2 less 0x02BF is 3, the
    // red field.
    if (code == EN_CHANGE && !m_writingFields && id >= kHueEdit && id <= kBlueEdit) {
        TypeField(static_cast<ColourField>(id - kHueEdit), FieldValue(m_hWnd, id), true);
        return TRUE;
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

void CColorDialog::OnOK()
{
    m_cc.rgbResult = m_current;
    CCommonDialog::OnOK();
}


void CColorDialog::AnswerSession()
{
    // The session lives only for this call, so an answerer must not hold on to it.
    Session session(*this);
    platform::AnswerCommonDialog(session);
}

LRESULT CColorDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // CPaintDC in Paint validates the window, so the message is finished here and does not
        // keep returning.
        Paint();
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        // LOWORD and HIWORD are unsigned; the casts restore the sign, so 0xFFFF becomes -1.
        Click(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    return CCommonDialog::WindowProc(message, wParam, lParam);
}

void CColorDialog::Paint()
{
    CPaintDC dc(this);
    // Each cell is drawn 2 units smaller than its pitch to leave a gap. Basic index 9 is column 1,
    // row 1, so its box starts at 21, 27 and measures 12 by 9 units.
    const auto cell = [&](int left, int top, int index, COLORREF colour) {
        const RECT box = DialogRect(left + (index % 8) * kCellWidth, top + (index / 8) * kCellHeight, kCellWidth - 2,
                                    kCellHeight - 2);
        dc.FillSolidRect(&box, colour);
    };
    for (int i = 0; i < 48; ++i)
        cell(kGridLeft, kBasicTop, i, BasicColours()[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 16; ++i)
        cell(kGridLeft, kCustomTop, i, m_cc.lpCustColors[i]);
    if (!m_full)
        return;
    // The field: hue across, saturation upwards, at the middle luminosity.
    const RECT field = DialogRect(kFieldLeft, kFieldTop, kFieldWidth, kFieldHeight);
    const int width = field.right - field.left;
    const int height = field.bottom - field.top;
    for (int column = 0; column < kFieldSteps; ++column) {
        for (int row = 0; row < kFieldSteps; ++row) {
            const int hue = (column * platform::kHlsMaximum + platform::kHlsMaximum / 2 / kFieldSteps) / kFieldSteps;
            // Dividing by kFieldSteps - 1 lets the last row reach exactly 0. Hue divides by
            // kFieldSteps instead, so the last column stops short of kHlsMaximum.
            const int saturation = platform::kHlsMaximum - row * platform::kHlsMaximum / (kFieldSteps - 1);
            const int left = field.left + column * width / kFieldSteps;
            const int top = field.top + row * height / kFieldSteps;
            // Each band ends where the next begins, so rounding leaves no gaps: 100 pixels in 40
            // bands start at 0, 2, 5, 7, 10 and so on.
            dc.FillSolidRect(left, top, field.left + (column + 1) * width / kFieldSteps - left,
                             field.top + (row + 1) * height / kFieldSteps - top,
                             platform::HlsToRgb({hue, platform::kHlsMaximum / 2, saturation}));
        }
    }
    // The luminosity bar of the current hue and saturation, white at the top.
    const RECT bar = DialogRect(kBarLeft, kFieldTop, kBarWidth, kFieldHeight);
    const int barHeight = bar.bottom - bar.top;
    for (int row = 0; row < kFieldSteps; ++row) {
        const int luminosity = platform::kHlsMaximum - row * platform::kHlsMaximum / (kFieldSteps - 1);
        const int top = bar.top + row * barHeight / kFieldSteps;
        // Depends on m_hls, so a new hue or saturation changes the whole bar; SetCurrent therefore
        // invalidates the entire window.
        dc.FillSolidRect(bar.left, top, bar.right - bar.left, bar.top + (row + 1) * barHeight / kFieldSteps - top,
                         platform::HlsToRgb({m_hls.hue, luminosity, m_hls.saturation}));
    }
    // The chosen colour.
    const RECT sample = DialogRect(kFieldLeft, kSampleTop, 40, 40);
    dc.FillSolidRect(&sample, m_current);
}

void CColorDialog::Click(POINT point)
{
    // The right and bottom edges are excluded, which keeps the divisions below from yielding a
    // column or row past the last.
    const auto inside = [&](const RECT& rect) {
        return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    };
    const auto cellAt = [&](int top, int rows) {
        const RECT grid = DialogRect(kGridLeft, top, 8 * kCellWidth, rows * kCellHeight);
        if (!inside(grid))
            return -1;
        // Divides the mapped grid as a whole, gaps included. In a grid 224 pixels wide, a click 60
        // pixels in gives 60 * 8 / 224 = 2, the third column.
        const int column = (point.x - grid.left) * 8 / (grid.right - grid.left);
        const int row = (point.y - grid.top) * rows / (grid.bottom - grid.top);
        return row * 8 + column;
    };
    if (const int basic = cellAt(kBasicTop, 6); basic >= 0) {
        SetCurrent(BasicColours()[static_cast<std::size_t>(basic)]);
        return;
    }
    if (const int custom = cellAt(kCustomTop, 2); custom >= 0) {
        SetCurrent(m_cc.lpCustColors[custom]);
        return;
    }
    if (!m_full)
        return;
    const RECT field = DialogRect(kFieldLeft, kFieldTop, kFieldWidth, kFieldHeight);
    if (inside(field)) {
        m_hls.hue = std::min((point.x - field.left) * platform::kHlsMaximum / (field.right - field.left),
                             platform::kHlsMaximum - 1);
        // Height less one makes the bottom pixel row give 0: at a height of 160, offset 159 takes
        // off all of kHlsMaximum. Luminosity is left alone, so at luminosity 0 the colour stays
        // black while the new hue and saturation are kept.
        m_hls.saturation = platform::kHlsMaximum - (point.y - field.top) * platform::kHlsMaximum / (field.bottom - field.top - 1);
        m_hls.saturation = std::clamp(m_hls.saturation, 0, platform::kHlsMaximum);
        SetCurrent(platform::HlsToRgb(m_hls), true);
        return;
    }
    const RECT bar = DialogRect(kBarLeft, kFieldTop, kBarWidth, kFieldHeight);
    if (inside(bar)) {
        // Only luminosity changes here, scaled like saturation above, so the top pixel gives
        // kHlsMaximum and the bottom one 0.
        m_hls.luminosity = platform::kHlsMaximum - (point.y - bar.top) * platform::kHlsMaximum / (bar.bottom - bar.top - 1);
        m_hls.luminosity = std::clamp(m_hls.luminosity, 0, platform::kHlsMaximum);
        SetCurrent(platform::HlsToRgb(m_hls), true);
    }
}
