#pragma once
// The choice of a drawn object's colour and line style: a hue-saturation spectrum with its
// luminosity bar, red, green and blue as numbers with spin buttons, the line style and a preview
// of the new colour above the one the dialog started with. The owner runs it modally and reads
// the result after OK.
#include "ui/controls/CColorPresentWnd.h"
#include "ui/controls/CLineTypeChoiceButton.h"
#include "ui/controls/CNumericEdit.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CXColorPickerCtrl.h"
#include "ui/dialogs/CFlatDialog.h"

#include <array>
#include <string>

class CDataExchange;

class CCustomColorDialog : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT kTemplateId = 10324;
    static constexpr int kSpectrumPlaceholderId = 18405;
    static constexpr int kSpinRedId = 18406;
    static constexpr int kSpinGreenId = 18407;
    static constexpr int kSpinBlueId = 18408;
    static constexpr int kEditRedId = 18412;
    static constexpr int kEditGreenId = 18413;
    static constexpr int kEditBlueId = 18414;
    static constexpr int kPreviewId = 18415;
    static constexpr int kLineStyleId = 18417;
    static constexpr UINT kSpectrumId = 9002;

    // `colour` is the preview's initial colour; an empty title keeps the template's.
    CCustomColorDialog(CWnd* parent, COLORREF colour, int lineStyle, const std::wstring& title);
    ~CCustomColorDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The colour as red | green << 8 | blue << 16 and the line style chosen.
    void GetResult(COLORREF& colour, int& lineStyle) const;

    CXColorSpectrumCtrl& GetSpectrum() { return m_spectrum; }
    CNumericEdit& GetEdit(int component) { return m_edits[static_cast<std::size_t>(component)]; }
    CSpinButtonCtrlEx& GetSpin(int component) { return m_spins[static_cast<std::size_t>(component)]; }
    CLineTypeChoiceButton& GetLineStyleChoice() { return m_lineStyleChoice; }
    CColorPresentWnd& GetPreview() { return m_preview; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnComponentChanged();
    LRESULT OnSpectrumColorChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpectrumColorChosen(WPARAM wParam, LPARAM lParam);
    void TakeSpectrumColor(COLORREF colour);
    void LoadEdits();
    void RefreshPreview();
    COLORREF CurrentColor() const;

    CXColorSpectrumCtrl m_spectrum;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_lineStyle = 0;
    std::array<CSpinButtonCtrlEx, 3> m_spins;
    std::array<CNumericEdit, 3> m_edits;
    CLineTypeChoiceButton m_lineStyleChoice;
    CColorPresentWnd m_preview;
    std::wstring m_title;
    // The edits' change notifications while the dialog writes them itself are no user's typing:
    // the first edit written would be read back with the two not yet written, turning the
    // spectrum's colour into a mix of new and old components.
    bool m_loadingEdits = false;
};
