#pragma once
// Printer DCs and their print jobs: a printer DC draws each page of a document into a PDF,
// which EndDoc hands to the scheduler's queue or moves into a folder printer's folder. A DC
// and its job may be used from any thread, one thread at a time.
#include "platform/base/Types.h"
#include "platform/print/DevMode.h"

// What StartDocW and the page calls answer on failure.
inline constexpr int SP_ERROR = -1;

// 40 bytes on this platform.
struct DOCINFOW {
    int cbSize;
    LPCWSTR lpszDocName;
    LPCWSTR lpszOutput;     // must be null: documents go to the printer
    LPCWSTR lpszDatatype;   // must be null: pages are PDF
    DWORD fwType;
};
static_assert(sizeof(DOCINFOW) == 40);

// A DC on the printer `device`. `driver` is "WINSPOOL" or the printer's driver name; `output`
// must be null; `settings` (may be null: the printer's defaults) is validated as
// DocumentPropertiesW validates it. The page is the settings' paper in their orientation, at
// dmPrintQuality dots per inch across and dmYResolution (or the same) down, printable within
// the printer's margins for that paper. Null with ERROR_INVALID_PRINTER_NAME for an unknown
// printer, ERROR_INVALID_PARAMETER for another driver or output, settings too short to carry
// their fields, or a page of more than 32768 pixels a side.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* settings);

// Starts the DC's document: the job id (> 0), or SP_ERROR for a DC that is no printer's, a
// document already started, a missing or malformed record, or a temporary file that cannot be
// made.
int StartDocW(HDC dc, const DOCINFOW* document);
// > 0 on success; <= 0 outside a document, or for a page already open (StartPage) or none
// open (EndPage). Drawing between pages is ignored.
int StartPage(HDC dc);
int EndPage(HDC dc);
// Finishes the PDF (closing an open page) and hands it over: > 0 only when the printer took
// it, else SP_ERROR with the last error set. The temporary file is removed either way.
int EndDoc(HDC dc);
// Drops the document and its file. > 0, or SP_ERROR without a document.
int AbortDoc(HDC dc);
