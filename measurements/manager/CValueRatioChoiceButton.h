#pragma once
// The statistic's choice button of the value ratio window: it reads as plain text followed by a
// colon, like a label in front of the value, and shows itself as a button only while the mouse
// is over it or it is pressed.
#include "platform/gdi/LogFont.h"
#include "ui/controls/CChoiceButton.h"

class CValueRatioChoiceButton : public CChoiceButton {
public:
    CValueRatioChoiceButton();
    ~CValueRatioChoiceButton() override;

    // Shows the item's text with ":" after it.
    int SetCurSel(int index) override;
    // The button's own font, made from a copy of `description` and made again after each text
    // change, which lets the button's own font go.
    void SetOwnFont(const LOGFONTW& description);
    // The font the button draws its text with.
    HFONT GetFontInUse() const { return m_fontInUse; }

protected:
    // Plain text on the window background, without face or frame, unless hot or pressed.
    void DrawPushParts(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;

private:
    static bool IsPlain(int state);
    void MakeOwnFont();

    LOGFONTW m_ownFont{};
    bool m_hasOwnFont = false;
};
