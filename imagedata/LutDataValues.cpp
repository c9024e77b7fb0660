#include "imagedata/LutDataValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcvr.h>

namespace ImageDataLut {

LutDataValues GetLutDataValues(DcmElement& element)
{
    LutDataValues values;
    const std::size_t length = element.getLength();
    if (length == 0)
        return values;
    switch (element.ident()) {
    case EVR_OW:
    case EVR_US:
    case EVR_xs:
    case EVR_lt: {
        Uint16* words = nullptr;
        if (element.getUint16Array(words).good())
            values.words = words;
        break;
    }
    case EVR_SS: {
        Sint16* words = nullptr;
        if (element.getSint16Array(words).good())
            values.words = reinterpret_cast<const std::uint16_t*>(words);
        break;
    }
    default: {
        Uint8* bytes = nullptr;
        if (element.getUint8Array(bytes).good())
            values.bytes = bytes;
        break;
    }
    }
    if (values.Data() != nullptr)
        values.length = length;
    return values;
}

}
