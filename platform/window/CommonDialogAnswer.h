#pragma once
// The answer point of the common dialogs (file, colour, font) and of the printer dialogs (a
// printer's properties, the choice of a printer). A registered answerer receives
// each common dialog at the moment it would wait for the user, after its own initialisation and
// the caller's, and acts on it as a user would through the session; without one the user
// answers. Tests register an answerer; the automation channel will too.
#include "platform/base/Types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class CommonDialogKind { Open, Save, Colour, Font, PrinterProperties, PrinterChoice };

// One entry of a file dialog's type list.
struct FileTypeEntry {
    std::wstring description;
    std::vector<std::wstring> patterns;   // "*.dcm", "*.*"
};

// A dialog waiting for its user. The request is what the caller asked for; the actions are what
// a user can do. An action the dialog's kind has not answers false and changes nothing.
class CommonDialogSession {
public:
    virtual ~CommonDialogSession() = default;

    virtual CommonDialogKind Kind() const = 0;
    virtual DWORD Flags() const = 0;
    virtual std::wstring Title() const = 0;

    // File dialogs.
    virtual std::vector<FileTypeEntry> FileTypes() const { return {}; }
    virtual int FileTypeIndex() const { return 0; } // 1-based
    virtual std::wstring Folder() const { return {}; }
    virtual std::wstring FileName() const { return {}; }
    // The names the dialog lists in its folder: folders first (each ending in "/"), then files.
    virtual std::vector<std::wstring> Listing() const { return {}; }
    virtual bool ChooseFolder(const std::wstring& /*folder*/) { return false; }
    virtual bool ChooseFileType(int /*index1Based*/) { return false; }
    virtual bool TypeFileName(const std::wstring& /*name*/) { return false; }

    // Colour dialogs. The fields a user types a colour into: hue, saturation and luminosity on
    // 0..240, red, green and blue on 0..255.
    enum class ColourField { Hue, Saturation, Luminosity, Red, Green, Blue };
    virtual COLORREF Colour() const { return 0; }
    virtual int ColourFieldValue(ColourField /*field*/) const { return -1; }
    virtual bool ChooseBasicColour(int /*index*/) { return false; }     // 0..47, row by row
    virtual bool ChooseCustomColour(int /*index*/) { return false; }    // 0..15
    virtual bool TypeColourField(ColourField /*field*/, int /*value*/) { return false; }
    virtual bool AddToCustomColours() { return false; }

    // Font dialogs: the families offered, the chosen face, style and size in points.
    virtual std::vector<std::wstring> FontFaces() const { return {}; }
    virtual std::wstring FontFace() const { return {}; }
    virtual bool FontBold() const { return false; }
    virtual bool FontItalic() const { return false; }
    virtual int FontPointSize() const { return 0; }
    // The styles the chosen face offers, each as bold and italic.
    virtual std::vector<std::pair<bool, bool>> FontStyles() const { return {}; }
    virtual bool ChooseFontFace(const std::wstring& /*face*/) { return false; }
    virtual bool ChooseFontStyle(bool /*bold*/, bool /*italic*/) { return false; }
    virtual bool ChooseFontSize(int /*points*/) { return false; }

    // Printer properties: the settings the printer supports, each shown only when it does. The
    // title is the printer's name.
    enum class PrinterField { Paper, Orientation, Copies, Collate, Colour, Sides, Quality };
    enum class PrinterOrientation { Portrait, Landscape };
    enum class PrinterSides { OneSided, LongEdge, ShortEdge };
    virtual std::vector<PrinterField> PrinterFields() const { return {}; }
    // The printer's papers by name ("A4", "Letter"), and the chosen one.
    virtual std::vector<std::wstring> PaperNames() const { return {}; }
    virtual std::wstring PaperName() const { return {}; }
    virtual PrinterOrientation Orientation() const { return PrinterOrientation::Portrait; }
    // The copies a user may ask for: 1 to the printer's maximum.
    virtual std::pair<int, int> CopiesRange() const { return {0, 0}; }
    virtual int Copies() const { return 0; }
    virtual bool Collate() const { return false; }
    // False: monochrome.
    virtual bool PrintsInColour() const { return false; }
    virtual PrinterSides Sides() const { return PrinterSides::OneSided; }
    // The resolutions offered, horizontal and vertical dots per inch, and the chosen one.
    virtual std::vector<std::pair<int, int>> Qualities() const { return {}; }
    virtual std::pair<int, int> Quality() const { return {0, 0}; }
    virtual bool ChoosePaper(const std::wstring& /*name*/) { return false; }
    virtual bool ChooseOrientation(PrinterOrientation /*orientation*/) { return false; }
    virtual bool ChooseCopies(int /*copies*/) { return false; }
    virtual bool ChooseCollate(bool /*collate*/) { return false; }
    virtual bool ChooseColour(bool /*colour*/) { return false; }
    virtual bool ChooseSides(PrinterSides /*sides*/) { return false; }
    virtual bool ChooseQuality(std::pair<int, int> /*dotsPerInch*/) { return false; }

    // Printer choice: the printers offered in their list's order, and the selected one (empty
    // when there is none).
    virtual std::vector<std::wstring> PrinterNames() const { return {}; }
    virtual std::wstring ChosenPrinter() const { return {}; }
    virtual bool ChoosePrinter(const std::wstring& /*name*/) { return false; }
    // Opens the selected printer's properties, which reach the answerer as a session of their
    // own before this returns; what they confirm is kept for the choice. False when no printer
    // is selected.
    virtual bool OpenPrinterProperties() { return false; }

    // Every kind. PressOK runs the dialog's checks and the caller's hooks as a click does; the
    // dialog stays open when they refuse (answer false).
    virtual bool PressOK() = 0;
    virtual void PressCancel() = 0;
    // Whether the dialog has ended (by OK or Cancel).
    virtual bool Ended() const = 0;
};

using CommonDialogAnswerer = std::function<void(CommonDialogSession&)>;

// Makes `answerer` receive every common dialog of the process from now on (replacing any
// earlier one); an empty function removes it. A session the answerer leaves open is cancelled.
void RegisterCommonDialogAnswerer(CommonDialogAnswerer answerer);
void RemoveCommonDialogAnswerer();
bool HasCommonDialogAnswerer();
// Hands `session` to the registered answerer; false (and nothing done) when none is registered.
bool AnswerCommonDialog(CommonDialogSession& session);

}
