#pragma once
// The dialog in which the user chooses the interface language on the first start. The options
// subsystem registers it; until then a stand-in chooses English when its pack lies beside the
// program, so that the program can start on a fresh profile.
class CSelectLanguageDlg {
public:
    virtual ~CSelectLanguageDlg() = default;
    // Shows the choice modally without a parent; stores the chosen code in the "Language"
    // setting and answers true for OK, false when the user cancelled.
    virtual bool ChooseAndStore() = 0;
};
// Null: the stand-in.
void RegisterLanguageDialog(CSelectLanguageDlg* dialog);
CSelectLanguageDlg& GetLanguageDialog();
