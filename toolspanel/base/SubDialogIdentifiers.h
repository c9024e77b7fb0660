#pragma once
// The identifiers of the tool sub-dialogs: the high 16 bits name the page group (bit 16 Tools,
// 17 Layout, 18 Measurements, 19 Sections, 21 Fusion, 22 ThreeD, 23 DSA, 25 ROI, 26 AutoROI,
// 27 ROI margin, 28 Analyses, 29 CPR), the low 16 bits count from 1 within the group. 0 stands
// for no sub-dialog.
#include <span>
#include <string_view>

namespace toolspanel {

struct SubDialogIdentifierRow {
    int identifier;
    std::string_view name;
    int page;                   // -1: no page
    std::string_view className; // empty: no sub-dialog is made under the identifier
    std::string_view templateName;
    std::string_view captionName;
    std::string_view keyName;
};

// Every identifier with a name, 0 first.
std::span<const SubDialogIdentifierRow> GetSubDialogIdentifiers();
// The identifier's name: "NONE" for 0, empty for an identifier outside the table.
std::string_view GetSubDialogIdentifierName(int identifier);

}
