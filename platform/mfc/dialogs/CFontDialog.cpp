/*
 * Runs a font dialog with lists of faces, styles and sizes and a live sample. DoModal gathers the
 * families and the starting choice before there is a window, and OnInitDialog fills the controls
 * from them. The user's choices from OnCommand and the answerer's from Session meet in ChooseFace,
 * ChooseStyle and ChooseSize, which change the state and have SelectInLists bring the lists and
 * the sample into line. OnOK turns the state into m_lf, which the getters read, so cancelling
 * leaves m_lf as it was.
 */
#include "platform/mfc/dialogs/CFontDialog.h"

#include "platform/base/Utf16.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/ControlMessages.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/dialogs/CommonDialogTexts.h"
#include "platform/mfc/dialogs/DialogTemplateWriter.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <array>
#include <string>

using namespace platform::template_classes;

namespace {

// A row of the size list is used as an index into this array, so both must keep the same order.
// Other whole sizes can be typed.
constexpr std::array<int, 16> kSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The largest size in points a font's height can be asked in.
constexpr int kLargestSize = 1638;

std::wstring FaceOf(const LOGFONTW& font)
{
    const std::u16string_view face(font.lfFaceName, std::char_traits<char16_t>::length(font.lfFaceName));
    return platform::Utf16ToWide(face.substr(0, std::min<std::size_t>(face.size(), LF_FACESIZE)));
}

int CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    // The enumeration passes its LPARAM through untouched; here it carries the address of
    // DoModal's list of faces.
    auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(data);
    const std::wstring face = FaceOf(*font);
    // With DEFAULT_CHARSET a family is reported once for each character set it covers, so repeats
    // are dropped. Names beginning with @ are the variants for vertical writing.
    if (!face.empty() && face.front() != L'@' && std::find(faces.begin(), faces.end(), face) == faces.end())
        faces.push_back(face);
    // Any value but zero keeps the enumeration going.
    return 1;
}

struct StyleCollection {
    // Bold first, then italic. Sorted, the pairs give Regular, Italic, Bold, Bold Italic.
    std::vector<std::pair<bool, bool>> styles;
};

int CollectStyle(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    auto& collection = *reinterpret_cast<StyleCollection*>(data);
    // Weights are reduced to two kinds: 700 and above is bold, so a semibold 600 falls in with the
    // regular form.
    const std::pair<bool, bool> style{font->lfWeight >= FW_BOLD, font->lfItalic != 0};
    if (std::find(collection.styles.begin(), collection.styles.end(), style) == collection.styles.end())
        collection.styles.push_back(style);
    return 1;
}

int ScreenPixelsPerInch()
{
    const HDC screen = GetDC(nullptr);
    // 96 is used when there is no screen context or it reports no resolution, so callers can
    // divide by the result.
    const int pixels = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return pixels > 0 ? pixels : 96;
}

int RoundedScale(int value, int numerator, int denominator)
{
    // The product is made in 64 bits so that it can't overflow. Half the denominator is added to
    // round to the nearest: 11 points at 96 per inch make 1056, plus 36 is 1092, and divided by 72
    // that gives 15. Negative products are rounded the same way, away from zero.
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>((product >= 0 ? product + denominator / 2 : product - denominator / 2) / denominator);
}

std::wstring StyleName(bool bold, bool italic)
{
    if (bold && italic)
        return L"Bold Italic";
    if (bold)
        return L"Bold";
    return italic ? L"Italic" : L"Regular";
}


}

class CFontDialog::Session final : public CCommonDialog::SessionBase {
public:
    explicit Session(CFontDialog& dialog) : SessionBase(dialog), m_dialog(dialog) {}
    platform::CommonDialogKind Kind() const override { return platform::CommonDialogKind::Font; }
    DWORD Flags() const override { return m_dialog.m_cf.Flags; }
    std::wstring Title() const override { return L"Font"; }
    std::vector<std::wstring> FontFaces() const override { return m_dialog.m_faces; }
    std::wstring FontFace() const override { return m_dialog.m_face; }
    bool FontBold() const override { return m_dialog.m_style.bold; }
    bool FontItalic() const override { return m_dialog.m_style.italic; }
    int FontPointSize() const override { return m_dialog.m_points; }
    std::vector<std::pair<bool, bool>> FontStyles() const override
    {
        std::vector<std::pair<bool, bool>> styles;
        for (const Style& style : m_dialog.m_styles)
            styles.emplace_back(style.bold, style.italic);
        return styles;
    }
    bool ChooseFontFace(const std::wstring& face) override
    {
        const auto& faces = m_dialog.m_faces;
        // ChooseFace takes any name as given, so unknown faces are turned away here. The
        // comparison is exact, case included.
        if (m_dialog.m_ended || std::find(faces.begin(), faces.end(), face) == faces.end())
            return false;
        m_dialog.ChooseFace(face);
        return true;
    }
    bool ChooseFontStyle(bool bold, bool italic) override
    {
        const auto& styles = m_dialog.m_styles;
        // A style counts only if the current face offers it, so an answerer has to choose the face
        // before the style.
        if (m_dialog.m_ended || std::none_of(styles.begin(), styles.end(), [&](const Style& style) {
                return style.bold == bold && style.italic == italic;
            }))
            return false;
        m_dialog.ChooseStyle({bold, italic});
        return true;
    }
    bool ChooseFontSize(int points) override
    {
        // The same range that TypedSize accepts from the user.
        if (m_dialog.m_ended || points < 1 || points > kLargestSize)
            return false;
        m_dialog.ChooseSize(points);
        return true;
    }

private:
    CFontDialog& m_dialog;
};

CFontDialog::CFontDialog(const LOGFONTW* initial, DWORD flags, CDC*, CWnd* parentWnd) : CCommonDialog(parentWnd)
{
    m_cf.Flags = flags;
    m_cf.hwndOwner = parentWnd != nullptr ? parentWnd->m_hWnd : nullptr;
    // Unless the caller sets another structure, the starting font is read from m_lf and the result
    // goes back there.
    m_cf.lpLogFont = &m_lf;
    if (initial != nullptr) {
        m_lf = *initial;
        // DoModal looks at the starting font only when this flag is set.
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

std::vector<CFontDialog::Style> CFontDialog::StylesOf(const std::wstring& face) const
{
    std::vector<Style> styles;
    if ((m_cf.Flags & CF_NOSIMULATIONS) == 0) {
        // Bold and slanted forms are made when the family lacks them.
        styles = {{false, false}, {false, true}, {true, false}, {true, true}};
        return styles;
    }
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // One place of the array is left for the NUL, which the zeroed structure already holds.
    const std::u16string name = platform::WideToUtf16(face).substr(0, LF_FACESIZE - 1);
    std::copy(name.begin(), name.end(), query.lfFaceName);
    StyleCollection collection;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, &CollectStyle, reinterpret_cast<LPARAM>(&collection), 0);
    ReleaseDC(nullptr, screen);
    // Fonts are reported in no fixed order; sorting gives the same order as the simulated styles
    // above, and ChooseFace falls back to the first.
    std::sort(collection.styles.begin(), collection.styles.end());
    for (const auto& [bold, italic] : collection.styles)
        styles.push_back({bold, italic});
    return styles;
}

INT_PTR CFontDialog::DoModal()
{
    // Collected anew on each run, so a family removed since the last one doesn't stay in the list.
    m_faces.clear();
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &all, &CollectFamily, reinterpret_cast<LPARAM>(&m_faces), 0);
    ReleaseDC(nullptr, screen);
    // The list box is filled in this order and OnCommand uses its row as an index, so m_faces must
    // not be reordered while the window is open.
    std::sort(m_faces.begin(), m_faces.end());

    // The starting face, style and size: the caller's font when asked, else the first family at
    // 10 points. A face that is not installed starts on the default one.
    const LOGFONTW* start = (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0 && m_cf.lpLogFont != nullptr ? m_cf.lpLogFont
                                                                                                      : nullptr;
    std::wstring face = start != nullptr ? FaceOf(*start) : std::wstring();
    // Without a starting font the face is empty, which is never among the collected names, so that
    // case takes the fallback too.
    if (std::find(m_faces.begin(), m_faces.end(), face) == m_faces.end()) {
        const auto fallback = std::find(m_faces.begin(), m_faces.end(), L"DejaVu Sans");
        face = fallback != m_faces.end() ? *fallback : (m_faces.empty() ? std::wstring() : m_faces.front());
    }
    m_face = face;
    m_styles = StylesOf(m_face);
    m_style = start != nullptr ? Style{start->lfWeight >= FW_BOLD, start->lfItalic != 0} : Style{};
    // Stays at 10 unless the starting font has a height or, failing that, iPointSize is set. That
    // one counts tenths of a point: 105 gives (105 + 5) / 10 = 11.
    m_points = 10;
    // The sign of the height is dropped: -16 at 96 pixels per inch is 16 * 72 / 96 = 12 points.
    // Tiny heights are raised to 1.
    if (start != nullptr && start->lfHeight != 0)
        m_points = std::max(1, RoundedScale(std::abs(static_cast<int>(start->lfHeight)), 72, ScreenPixelsPerInch()));
    else if (m_cf.iPointSize > 0)
        m_points = std::max(1, (m_cf.iPointSize + 5) / 10);

    platform::DialogTemplateWriter writer(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 250, 170, L"Font");
    writer.Item(kStaticClass, L"Font:", 0, 0, 7, 5, 100, 9);
    writer.Item(kListBoxClass, L"", kFaceList, LBS_NOTIFY | WS_VSCROLL | kBorder | WS_TABSTOP, 7, 16, 110, 90);
    writer.Item(kStaticClass, L"Font style:", 0, 0, 124, 5, 70, 9);
    writer.Item(kListBoxClass, L"", kStyleList, LBS_NOTIFY | WS_VSCROLL | kBorder | WS_TABSTOP, 124, 16, 70, 90);
    writer.Item(kStaticClass, L"Size:", 0, 0, 201, 5, 40, 9);
    writer.Item(kEditClass, L"", kSizeEdit, ES_AUTOHSCROLL | kBorder | WS_TABSTOP, 201, 16, 42, 12);
    writer.Item(kListBoxClass, L"", kSizeList, LBS_NOTIFY | WS_VSCROLL | kBorder | WS_TABSTOP, 201, 30, 42, 76);
    writer.Item(kStaticClass, L"AaBbYyZz", kSample, kBorder, 7, 112, 236, 30);
    writer.Item(kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 136, 150, 53, 14);
    writer.Item(kButtonClass, L"Cancel", IDCANCEL, WS_TABSTOP, 190, 150, 53, 14);
    // Returns only after the window has closed. By then OnOK has stored the result, if the user
    // accepted.
    const INT_PTR result = RunModalTemplate(writer.Take());
    // The window is gone: the sample's font can go too.
    m_sampleFont.Reset();
    return result;
}

BOOL CFontDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND faces = ::GetDlgItem(m_hWnd, kFaceList);
    for (const std::wstring& face : m_faces)
        SendMessageW(faces, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    const HWND sizes = ::GetDlgItem(m_hWnd, kSizeList);
    for (const int size : kSizes)
        SendMessageW(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
    // Four digits are enough for the largest size, 1638.
    SendMessageW(::GetDlgItem(m_hWnd, kSizeEdit), EM_LIMITTEXT, 4, 0);
    FillStyleList();
    // Ends in SelectInLists, so this one call also marks the face and the style and draws the
    // sample. The lists must be filled before it.
    ChooseSize(m_points);
    RequestAnswer();
    return TRUE;
}

void CFontDialog::FillStyleList()
{
    const HWND list = ::GetDlgItem(m_hWnd, kStyleList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Rows follow m_styles, whose index OnCommand takes from the row, so the list has to be
    // refilled whenever m_styles changes.
    for (const Style& style : m_styles)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StyleName(style.bold, style.italic).c_str()));
}

void CFontDialog::SelectInLists()
{
    ShowSample();
    const auto face = std::find(m_faces.begin(), m_faces.end(), m_face);
    // -1 clears the selection when the face isn't in the list, as when no families were found.
    SendMessageW(::GetDlgItem(m_hWnd, kFaceList), LB_SETCURSEL,
                 face == m_faces.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(face - m_faces.begin()), 0);
    const auto style = std::find_if(m_styles.begin(), m_styles.end(), [&](const Style& s) {
        return s.bold == m_style.bold && s.italic == m_style.italic;
    });
    // A starting style need not be among those of the face when simulation is off; no row is
    // marked then, and m_style keeps it.
    SendMessageW(::GetDlgItem(m_hWnd, kStyleList), LB_SETCURSEL,
                 style == m_styles.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(style - m_styles.begin()), 0);
    // A typed 13 is not among the listed sizes: the list loses its mark while the field and the
    // sample show 13.
    const auto size = std::find(kSizes.begin(), kSizes.end(), m_points);
    SendMessageW(::GetDlgItem(m_hWnd, kSizeList), LB_SETCURSEL,
                 size == kSizes.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(size - kSizes.begin()), 0);
}

void CFontDialog::ChooseFace(const std::wstring& face)
{
    m_face = face;
    // The styles depend on the face, so they are renewed before the current style is checked
    // against them.
    m_styles = StylesOf(face);
    // A style the new family lacks falls back to its first one.
    if (std::none_of(m_styles.begin(), m_styles.end(), [&](const Style& s) {
            return s.bold == m_style.bold && s.italic == m_style.italic;
        }) && !m_styles.empty())
        m_style = m_styles.front();
    // Refilling drops the list's selection, so SelectInLists has to come after it.
    FillStyleList();
    SelectInLists();
}

void CFontDialog::ChooseStyle(Style style)
{
    m_style = style;
    SelectInLists();
}

void CFontDialog::ChooseSize(int points, bool fromField)
{
    m_points = points;
    // While the user is typing the field is left alone; writing it again would throw the caret
    // back.
    if (!fromField) {
        // SetWindowTextW sends EN_CHANGE before it returns. The mark makes OnCommand ignore it, so
        // that ChooseSize isn't entered a second time.
        m_writingSize = true;
        SetWindowTextW(::GetDlgItem(m_hWnd, kSizeEdit), std::to_wstring(points).c_str());
        m_writingSize = false;
    }
    SelectInLists();
}

std::optional<int> CFontDialog::TypedSize() const
{
    wchar_t text[8] = {};
    GetWindowTextW(::GetDlgItem(m_hWnd, kSizeEdit), text, 8);
    const std::wstring_view typed(text);
    const auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    // Signs, blanks and letters make it no size, and so does an empty field. With at most four
    // digits the sum below can't exceed 9999.
    if (typed.empty() || typed.size() > 4 || !std::all_of(typed.begin(), typed.end(), isDigit))
        return std::nullopt;
    int points = 0;
    // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12.
    for (const wchar_t digit : typed)
        points = points * 10 + (digit - L'0');
    if (points < 1 || points > kLargestSize)
        return std::nullopt;
    return points;
}

BOOL CFontDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kSizeEdit && HIWORD(wParam) == EN_CHANGE) {
        // A typed size takes effect as it is typed; what is no size yet waits for more typing,
        // and OK refuses it.
        if (!m_writingSize) {
            if (const std::optional<int> points = TypedSize())
                ChooseSize(*points, true);
        }
        return TRUE;
    }
    // Comes from the user only, since the LB_SETCURSEL calls in SelectInLists send no
    // LBN_SELCHANGE. The choices made here therefore don't come round again.
    if (HIWORD(wParam) == LBN_SELCHANGE) {
        const auto index = SendMessageW(::GetDlgItem(m_hWnd, id), LB_GETCURSEL, 0, 0);
        // Negative while the list has no selection; the row is then compared with the size of the
        // array it indexes.
        if (index >= 0) {
            const auto at = static_cast<std::size_t>(index);
            if (id == kFaceList && at < m_faces.size())
                ChooseFace(m_faces[at]);
            else if (id == kStyleList && at < m_styles.size())
                ChooseStyle(m_styles[at]);
            else if (id == kSizeList && at < kSizes.size())
                ChooseSize(kSizes[at]);
        }
        return TRUE;
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

LOGFONTW CFontDialog::ChosenFont() const
{
    LOGFONTW font{};
    // A negative height asks for the size of the characters without the internal leading. 12
    // points at 96 per inch give 1152 / 72 = 16, so -16.
    font.lfHeight = -RoundedScale(m_points, ScreenPixelsPerInch(), 72);
    font.lfWeight = m_style.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = m_style.italic ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    // Cut to leave room for the closing NUL, which comes from the zeroed structure.
    const std::u16string name = platform::WideToUtf16(m_face).substr(0, LF_FACESIZE - 1);
    std::copy(name.begin(), name.end(), font.lfFaceName);
    return font;
}

void CFontDialog::ShowSample()
{
    const LOGFONTW font = ChosenFont();
    const HFONT sampleFont = CreateFontIndirectW(&font);
    // The control gets the new font before the old one is released. WM_SETFONT doesn't hand over
    // ownership, so in the other order the control would still be using a deleted font.
    SendMessageW(::GetDlgItem(m_hWnd, kSample), WM_SETFONT, reinterpret_cast<WPARAM>(sampleFont), TRUE);
    m_sampleFont.Reset(sampleFont);
}

void CFontDialog::OnOK()
{
    // The field is asked again because m_points keeps the last valid size: after "12" is changed
    // to "12x" it is still 12, though the field shows no size.
    if (!TypedSize()) {
        const std::wstring text = platform::CommonDialogText(IDS_FONTDLG_INVALID_SIZE, std::to_wstring(kLargestSize));
        MessageBoxW(m_hWnd, text.c_str(), L"Font", MB_OK | MB_ICONEXCLAMATION);
        const HWND field = ::GetDlgItem(m_hWnd, kSizeEdit);
        ::SetFocus(field);
        // Selects the whole text, so that the next key replaces it.
        SendMessageW(field, EM_SETSEL, 0, -1);
        return;
    }
    m_lf = ChosenFont();
    // A caller's own structure gets a copy as well; when the pointer still leads to m_lf there is
    // nothing to copy.
    if (m_cf.lpLogFont != nullptr && m_cf.lpLogFont != &m_lf)
        *m_cf.lpLogFont = m_lf;
    // Given in tenths of a point: 12 becomes 120.
    m_cf.iPointSize = m_points * 10;
    // Called last, so that the results are in place when the dialog ends.
    CCommonDialog::OnOK();
}


void CFontDialog::AnswerSession()
{
    // Refers to this dialog and lives only until the answerer returns.
    Session session(*this);
    platform::AnswerCommonDialog(session);
}

std::wstring CFontDialog::GetFaceName() const
{
    // Before an OK this is the initial font's face, not the one being chosen in the window.
    return FaceOf(m_lf);
}

void CFontDialog::GetCurrentFont(LOGFONTW* font) const
{
    // A null target is ignored.
    if (font != nullptr)
        *font = m_lf;
}
