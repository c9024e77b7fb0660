#pragma once
// Getters of the "Settings", "Experimental", "Print", "Cine" and "Settings\Waveform" values,
// their setters, and the lookup lists that belong to them: the colour reader, the reference-line
// visibility, the devices whose pixel-intensity sign is stored wrongly, the modality categories,
// the integer-list parser and the two toolbar commands that stored button lists leave out.
//
// Getters never fail: a registry failure gives the default, which is cached like a stored value.
// Unless said otherwise a getter reads once and answers from its cache until ResetCache
// (SettingsCache.h); a setter stores into that cache first and then writes the store, and the
// cache keeps the new value even when the write fails.
#include "platform/base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Settings {

// Colours are 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;

// Flags of "Settings".
bool GetImageRoamingRightSizeZoom();
bool GetIsLargeToolbar();                       // true only above 0; a negative value is read again
bool GetMammoEnableNoImageText();
bool GetIsMeasurementFixedFontEnabled();
bool GetMemoryDC();
bool GetEnableNoImageText();
bool GetIsPointSelectionVisible();
bool GetPriorsModalitiesDXCRInterpretAsOne();   // read on every call
bool GetIsSectionLineInCPRVisible();
bool GetIsSectionLineVisible();
bool GetSlabsSlabOnEachSlice();
bool GetDisableSplittingOfSeries();             // on when either route holds a nonzero value
bool GetIsStatusbarVisible();
bool GetEnableSyncSequenceZoomPan();
bool GetShowTextOnToolbar();
bool GetOpenStudiesInBackground();              // true only for exactly 1
bool GetShowTextOnBurnedAnnotations();
bool GetMemoryStatistics();
bool Get3DViewShowVoisFromCorrelatedSeries();   // kept for the whole run
bool GetExternalMPEG2Player();
bool GetExternalMPEG4Player();
bool GetFlatWindow();                           // kept for the whole run
bool GetFlatDialog();                           // kept; and only when the flat window is on
bool GetFlatMessageBox();                       // kept; and only when the flat window is on
bool GetLayeredWindows();

// Mouse action codes of the views. A stored 8 or more reads as 0; a negative value is returned
// and read again at the next call.
int GetLeftButton();
int GetMiddleButton();
int GetRightButton();
int GetLeftDoubleButton();
// Pixels; a negative value is returned and read again at the next call.
int GetMouseActionZoneSensitivityPx(); // kept for the whole run
int GetMouseButtonDeadZonePx();
int GetMouseMoveSensitivityPx();

// "Experimental": on only in a pre-release build and only for a stored 1.
bool GetExperimentalMeasurement();
bool GetExperimentalProbe();
bool GetExperimentalMagnifierResizing();
bool GetExperimentalSortSeries();
bool GetExperimentalWLFusionInHangingProtocol();

// "Print", read on every call; the setters report the write.
int GetPrintBorderColor();
bool SetPrintBorderColor(int value);
int GetPrintCollate();
bool SetPrintCollate(int value);
std::wstring GetPrintDefaultPrinterName();
bool SetPrintDefaultPrinterName(const std::wstring& value);
int GetPrintEmptyImageColor();
bool SetPrintEmptyImageColor(int value);
int GetPrintImageBackgroundColor();
bool SetPrintImageBackgroundColor(int value);
int GetPrintImageSpacing();
bool SetPrintImageSpacing(int value);
int GetPrintBottomMargin();
bool SetPrintBottomMargin(int value);
int GetPrintLeftMargin();
bool SetPrintLeftMargin(int value);
int GetPrintRightMargin();
bool SetPrintRightMargin(int value);
int GetPrintTopMargin();
bool SetPrintTopMargin(int value);
int GetPrintNumberOfCopies();
bool SetPrintNumberOfCopies(int value);
int GetPrintSplitterColor();
bool SetPrintSplitterColor(int value);

// "Cine", read on every call.
int GetCineQualityCompression();
int GetCineVideoHeight();
int GetCineVideoWidth();
double GetCineVideoFps(); // 0 for a missing or unreadable text

// "Settings\Waveform".
Colour GetWaveformAnnotationBackgroundHiColor();
Colour GetWaveformAnnotationSeparatorColor();
Colour GetWaveformBackgroundHiColor();
Colour GetWaveformCursorColor();
Colour GetWaveformGridColor();
Colour GetWaveformRangeColor();
Colour GetWaveformTextColor();
Colour GetWaveformWaveColor();
int GetWaveformAnnotationSeparatorWidth(); // a value below 1 is read again at the next call
int GetWaveformTickleRange();

// Setters of the values above. Each stores into its getter's cache first (a flag as 0 or 1,
// other values unchecked: a getter's corrections apply only to what it reads from the store)
// and then writes the store; those with a result report the write.
bool SetIsLargeToolbar(bool value);
bool SetEnableNoImageText(bool value);
bool SetIsMeasurementFixedFontEnabled(bool value);
bool SetIsPointSelectionVisible(bool value);
bool SetIsSectionLineInCPRVisible(bool value);
bool SetIsSectionLineVisible(bool value);
bool SetIsStatusbarVisible(bool value);
bool SetShowTextOnToolbar(bool value);
bool SetOpenStudiesInBackground(bool value);
bool SetShowTextOnBurnedAnnotations(bool value);
bool Set3DViewShowVoisFromCorrelatedSeries(bool value);
bool SetLeftButton(int value);
bool SetMiddleButton(int value);
bool SetRightButton(int value);
bool SetLeftDoubleButton(int value);
void SetSlabsSlabOnEachSlice(bool value);
bool SetCineQualityCompression(int value);
bool SetCineVideoHeight(int value);
bool SetCineVideoWidth(int value);
void SetCineVideoFps(double value); // stored with one decimal
void SetWaveformAnnotationBackgroundHiColor(Colour value);
void SetWaveformAnnotationSeparatorColor(Colour value);
void SetWaveformBackgroundHiColor(Colour value);
void SetWaveformCursorColor(Colour value);
void SetWaveformGridColor(Colour value);
void SetWaveformRangeColor(Colour value);
void SetWaveformTextColor(Colour value);
void SetWaveformWaveColor(Colour value);
bool SetWaveformAnnotationSeparatorWidth(int value);

// A 4-byte binary value read through the profile route as a little-endian number; the default
// when it is missing or of another length.
Colour ReadColor(const wchar_t* section, const wchar_t* entry, Colour defaultColour);
// Writes the colour through the profile route as that 4-byte value; the write's result.
bool WriteColor(const wchar_t* section, const wchar_t* entry, Colour colour);

// Reference lines: the stored flags and the values the views show, which stay in memory for the
// whole run. At least the selected line is shown. Returns the stored selected-line flag.
int LoadReferenceLineVisibility();
bool GetReferenceLineVisibleSelected();  // the stored flag
bool GetReferenceLineVisibleFirstLast(); // the stored flag
bool GetReferenceLineShownSelected();
bool GetReferenceLineShownFirstLast();
// Store the flag and write it; with both lines stored off, the shown values keep the mode that
// was on last. The result is the (last) write's.
bool SetReferenceLineVisibleFirstLast(bool visible);
bool SetReferenceLineVisibleSelected(bool visible);
bool SetReferenceLinesVisible(bool visible); // shows both lines in the views' values

// True when images of this manufacturer, model, relationship and sign carry the wrong sign.
bool GetPixelIntensityRelationshipCorrection(const std::string& manufacturer, const std::string& model,
                                             const std::string& relationship, int sign);

// The built-in category of a modality code (compared with its case); 1 for a code not listed.
// The category in effect is the modality record's (ModalitySettings.h), which defaults to it.
bool BuildModalityCategoryTable();
int GetModalityDefaultCategory(const std::string& modality);

// The integers of `text` up to the first token that is not one; runs of separators count once.
std::vector<int> ParseIntegerList(const std::string& text, const char* separators);

// True for the two commands that stored toolbar button lists leave out.
bool IsExcludedToolbarCommand(UINT command);

}
