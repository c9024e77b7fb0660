#pragma once
// An edit that takes only a decimal integer within a range. Every typed key is judged by the
// text it would leave; text that arrives otherwise (pasted, set) is repaired when the focus
// leaves. The value lives only in the window text, handled as 8-bit characters.
#include "ui/controls/CEditEx.h"

#include <string>
#include <string_view>

class CNumericEdit : public CEditEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CNumericEdit();
    ~CNumericEdit() override;

    // The text is left as it is.
    void SetRange(int minimum, int maximum);
    // On: a key that would leave a value outside the range is refused.
    void SetCheckWhileTyping(bool check);
    // The value written back over an empty or (without checking while typing) out-of-range text
    // when the focus leaves; written as the text now.
    void SetDefaultValue(int value);
    void SetValue(int value);
    // The leading integer of the text (optional sign and digits, 0 without digits), held to the
    // 32-bit range.
    int GetValue() const;

    // Whether `text` may stand in the control: no leading zero, a sign only first and not before
    // "0" or another sign, and with checking while typing a value within the range.
    bool IsValidText(std::string_view text) const;

    // The leading integer of `text` as GetValue reads it.
    static int ReadLeadingInteger(std::string_view text);

protected:
    void OnChar(UINT character, UINT repeatCount, UINT flags);
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    void OnKillFocus(CWnd* newFocus);

private:
    std::string GetText() const;

    int m_minimum = -100;
    int m_maximum = 100;
    int m_defaultValue = 0;
    bool m_checkWhileTyping = false;
};
