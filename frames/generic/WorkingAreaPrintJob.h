#pragma once
// What the print job of a working area answers, and the conversions it makes on the way.

namespace frames {

// The result of CGenericFrameWnd::PrintWorkingArea.
enum PrintJobResult : int {
    kPrintJobPrinted = 0,
    kPrintJobNoWorkingArea = 3,
    kPrintJobAreaEmpty = 4,
    kPrintJobSpoolerRefused = 5,
    kPrintJobImageMissing = 6,
    kPrintJobCancelled = 7,
};

// The job's wait for images looks at the views this often.
inline constexpr int kPrintJobPollMilliseconds = 100;

// Millimetres of the print dialog's margins in thousandths of an inch, truncated.
inline int MillimetresToThousandthsOfAnInch(double millimetres)
{
    return static_cast<int>(millimetres * 39.37007874015748);
}

}
