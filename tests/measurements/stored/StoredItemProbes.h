#pragma once
// Reading back what a writer put into an item of the test: an empty item's own private block is
// the first one, so offset NN of it lies at (7EFF,10NN).
#include "measurements/OwnPrivateElements.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <string>

namespace storedtest {

inline const DcmTagKey kOwnBlock(0x7EFF, 0x0010);

inline DcmTagKey Own(Uint16 offset)
{
    return measurements::OwnElement(kOwnBlock, offset);
}

// The element's whole value, or "<missing>".
inline std::string Text(DcmItem& item, const DcmTagKey& key)
{
    OFString value;
    return item.findAndGetOFStringArray(key, value).good() ? std::string(value.c_str()) : std::string("<missing>");
}

}
