#pragma once
// The font dialog: the installed scalable families, their styles, a size in points and a
// sample. Answered by the user or by the registered common-dialog answerer.
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/dialogs/CFileDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDC;

inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_PRINTERFONTS = 0x00000002;
inline constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_EFFECTS = 0x00000100;
inline constexpr DWORD CF_SCALABLEONLY = 0x00020000;
inline constexpr DWORD CF_NOSIMULATIONS = 0x00001000;

struct CHOOSEFONTW {
    DWORD lStructSize = sizeof(CHOOSEFONTW);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    LOGFONTW* lpLogFont = nullptr;
    INT iPointSize = 0;   // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
    HINSTANCE hInstance = nullptr;
    LPWSTR lpszStyle = nullptr;
    WORD nFontType = 0;
    INT nSizeMin = 0;
    INT nSizeMax = 0;
};

class CFontDialog : public CCommonDialog {
public:
    // Every family listed is scalable, so CF_SCALABLEONLY changes nothing; CF_EFFECTS shows
    // nothing more. With CF_NOSIMULATIONS only the styles a family has are offered.
    explicit CFontDialog(const LOGFONTW* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printerDC = nullptr, CWnd* parentWnd = nullptr);

    INT_PTR DoModal() override;

    // Tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    std::wstring GetFaceName() const;
    void GetCurrentFont(LOGFONTW* font) const;

    CHOOSEFONTW m_cf{};
    LOGFONTW m_lf{};

    static constexpr int kFaceList = 0x0470;
    static constexpr int kStyleList = 0x0471;
    static constexpr int kSizeList = 0x0472;
    static constexpr int kSizeEdit = 0x0482;   // a size typed, or the one chosen in the list
    static constexpr int kSample = 0x0444;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AnswerSession() override;

private:
    class Session;
    friend class Session;

    struct Style {
        bool bold = false;
        bool italic = false;
    };
    std::vector<Style> StylesOf(const std::wstring& face) const;
    void ChooseFace(const std::wstring& face);
    void ChooseStyle(Style style);
    // `fromField`: the size was typed, and the field keeps its text.
    void ChooseSize(int points, bool fromField = false);
    // The typed size, or none when the field holds no whole number of points from 1 to 1638.
    std::optional<int> TypedSize() const;
    void FillStyleList();
    void SelectInLists();
    LOGFONTW ChosenFont() const;
    void ShowSample();

    std::vector<std::wstring> m_faces;
    std::wstring m_face;
    std::vector<Style> m_styles;
    Style m_style;
    int m_points = 10;
    platform::GdiHandle<HFONT> m_sampleFont;   // the sample's font while the dialog is open
    bool m_writingSize = false;
};
