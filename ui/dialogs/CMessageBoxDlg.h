#pragma once
// The skinned message box: a dialog from a template in memory with a white message area above a
// grey button stripe, the program's own icons, and the buttons of the style's set captioned in
// the interface language. The text is wrapped to a width that grows with the interface scale.
// It plays no sound and offers no copy key. Each box counts itself on its thread while it exists,
// so that a message box raised under its modal loop goes to the system's box instead.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/controls/CStatic.h"
#include "ui/controls/CButtonEx.h"
#include "ui/dialogs/CFlatMessageBox.h"

#include <memory>
#include <string>
#include <vector>

class CDataExchange;

class CMessageBoxDlg : public CFlatMessageBox {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The name the box answers the control-name query with.
    static constexpr wchar_t kControlName[] = L"MESSAGEBOX_WINDOW";
    // The id of the icon and text controls.
    static constexpr UINT kStaticId = 0xFFFF;
    // The unscaled width beyond which a line of the text is wrapped.
    static constexpr int kWrapWidth = 444;
    // The flat caption's unscaled height: lower than a dialog's.
    static constexpr int kCaptionHeight = 24;

    // A null text or caption counts as empty; a null caption gives the application's name and,
    // for a style without icon, the set's default icon.
    CMessageBoxDlg(LPCWSTR text, LPCWSTR caption, UINT style, CWnd* owner);
    ~CMessageBoxDlg() override;
    CMessageBoxDlg(const CMessageBoxDlg&) = delete;
    CMessageBoxDlg& operator=(const CMessageBoxDlg&) = delete;

    // The number of skinned boxes that exist on the calling thread. Throws std::bad_alloc when the
    // thread's storage cannot be had.
    static int CountOnThread();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    HBRUSH GetControlBrush(CWnd* child) override;

    // Gives the size, move, minimise, maximise, close and restore items of `menu` the interface
    // language's texts; an item without a text of its own keeps its text.
    static void RelabelSystemMenu(HWND window, HMENU menu);

    const std::wstring& GetText() const { return m_text; }
    const std::wstring& GetCaption() const { return m_caption; }
    UINT GetStyle() const { return m_style; }
    bool IsClosable() const { return m_closable; }
    const std::wstring& GetFontFace() const { return m_fontFace; }
    WORD GetFontSize() const { return m_fontSize; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnCommandButton(UINT id);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    HBRUSH OnCtlColor(HDC dc, HWND window, UINT type);
    void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu);
    void DestroyCreatedControls();
    // Measures the model button and stripe, makes the icon, text and buttons and sizes the box.
    void LayOut();
    // The icon of `group` in the current resource module at a whole multiple of one of its
    // images' sizes not above `width`; `width` and `height` become the size made. Null when the
    // group, or an image small enough, is missing.
    [[nodiscard]] static HICON LoadBoxIcon(int group, int& width, int& height);

    std::wstring m_fontFace;
    WORD m_fontSize = 0;
    std::wstring m_caption;
    std::wstring m_text;
    UINT m_style = 0;
    bool m_closable = true;
    CButtonEx m_fakeButton;
    CStatic m_stripe;
    std::vector<std::unique_ptr<CWnd>> m_createdControls;
    std::vector<BYTE> m_template;
    // Shown by the icon control while the box exists.
    platform::GdiHandle<HICON, &DestroyIcon> m_icon;
};
