#pragma once
// A corner text the user defined: the value of one DICOM element of the view's current image,
// converted from the image's character set, dates and times in the user's locale, put into the
// definition's format where its "$" stands ("$$" gives one "$"). Everything else is the text
// drawer's.
#include "views/drawers/CInformationDrawer.h"
#include "views/drawers/CTextDrawer.h"

#include <string>

namespace views {

class CCustomTextDrawer : public CTextDrawer {
public:
    // The definition of that identifier in the custom texts; the corner-text colour.
    explicit CCustomTextDrawer(const std::wstring& identifier);

    int GetType() const override { return static_cast<int>(InformationType::CustomTextDrawer); }
    std::wstring GetTypeName() const override { return L"CustomTextDrawer"; }
    // Empty when the definition, the image or the element's value is missing; the drawer then
    // takes no room.
    std::wstring GetText() override;

    const std::wstring& GetIdentifier() const { return m_identifier; }

private:
    std::wstring m_identifier;
};

}
