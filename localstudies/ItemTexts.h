#pragma once
// Reading the plain values of a DICOM item the store keeps in its records: texts as stored,
// texts in UTF-8 through the item's own character set, and dates and times as numbers.
#include "dcmtk/config/osconfig.h"

#include "core/dicomtext/ConvertFromIR.h"

#include "dcmtk/dcmdata/dcitem.h"

#include <cstdint>
#include <string>

namespace LocalStudies {

// The first value of an element as stored; empty when absent.
std::string ItemValue(DcmItem& item, const DcmTagKey& tag);
// All values of a multi-valued element, separated by a backslash as stored; empty when absent.
std::string ItemValues(DcmItem& item, const DcmTagKey& tag);
// A date as the DICOM date-time helpers number it; -1 when absent.
std::int32_t ItemDate(DcmItem& item, const DcmTagKey& tag);
// A time as the DICOM date-time helpers number it; -1 when absent.
std::int32_t ItemTime(DcmItem& item, const DcmTagKey& tag);

// The texts of one item in UTF-8, decoded with the item's own Specific Character Set.
class ItemTexts {
public:
    explicit ItemTexts(DcmItem& item);
    std::string Utf8(const DcmTagKey& tag, DcmEVR vr);

private:
    DcmItem& m_item;
    dcmcs::ConvertIRToUTF8 m_decoder;
};

}
