#pragma once
// The colour dialog: 48 basic colours, 16 custom colours kept for the process, and the full
// part where a colour is picked by hue, saturation and luminosity or typed in either form.
// Answered by the user or by the registered common-dialog answerer.
#include "platform/mfc/dialogs/CFileDialog.h"
#include "platform/mfc/looks/ColourConversion.h"

#include <array>

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
inline constexpr DWORD CC_SHOWHELP = 0x00000008;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORW {
    DWORD lStructSize = sizeof(CHOOSECOLORW);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;   // 16 colours
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
};

class CColorDialog : public CCommonDialog {
public:
    // Every colour is solid at the depths this program runs at, so CC_SOLIDCOLOR and CC_ANYCOLOR
    // change nothing. A colour with bits above 0x00FFFFFF has them cleared.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parentWnd = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The process's custom colours, kept from one dialog to the next.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORW m_cc{};

    // Identifiers of the dialog's controls.
    static constexpr int kHueEdit = 0x02BF;
    static constexpr int kSaturationEdit = 0x02C0;
    static constexpr int kLuminosityEdit = 0x02C1;
    static constexpr int kRedEdit = 0x02C2;
    static constexpr int kGreenEdit = 0x02C3;
    static constexpr int kBlueEdit = 0x02C4;
    static constexpr int kAddCustomButton = 0x02C8;
    static constexpr int kDefineCustomButton = 0x02CF;

    // The basic colours, row by row (six rows of eight).
    static const std::array<COLORREF, 48>& BasicColours();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AnswerSession() override;

private:
    class Session;
    friend class Session;

    // `keptField`: the identifier of a field whose text stays as the user typed it.
    void SetCurrent(COLORREF colour, bool fromHls = false, int keptField = 0);
    // False when the value was out of range and the limit was taken instead.
    bool TypeField(platform::CommonDialogSession::ColourField field, int value, bool typedInWindow);
    void WriteFields(int keptField = 0);
    void ShowFullPart(bool show);
    void AddCurrentToCustom();
    void Paint();
    void Click(POINT point);
    void OpenFully();
    RECT DialogRect(int x, int y, int cx, int cy) const;

    COLORREF m_current = 0;
    platform::HlsColour m_hls;
    int m_nextCustom = 0;
    bool m_full = false;
    bool m_writingFields = false;
};
