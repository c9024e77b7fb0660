#include "dicom/net/ReadableTransferSyntaxes.h"

#include <algorithm>

namespace zodcm::net {

const std::vector<std::string>& ReadableTransferSyntaxes()
{
    static const std::vector<std::string> syntaxes{
        "1.2.840.10008.1.2.1",                                // explicit VR little endian
        "1.2.840.10008.1.2",                                  // implicit VR little endian
        "1.2.840.10008.1.2.2",                                // explicit VR big endian
        "1.2.840.10008.1.2.4.70",                             // JPEG lossless, first-order prediction
        "1.2.840.10008.1.2.4.57",                             // JPEG lossless
        "1.2.840.10008.1.2.4.80",                             // JPEG-LS lossless
        "1.2.840.10008.1.2.4.90",                             // JPEG 2000 lossless
        "1.2.840.10008.1.2.5",                                // RLE
        "1.2.840.10008.1.2.4.50",                             // JPEG baseline
        "1.2.840.10008.1.2.4.51",                             // JPEG extended
        "1.2.840.10008.1.2.4.53",                             // JPEG spectral selection, non-hierarchical
        "1.2.840.10008.1.2.4.55",                             // JPEG full progression, non-hierarchical
        "1.2.840.10008.1.2.4.81",                             // JPEG-LS near-lossless
        "1.2.840.10008.1.2.4.91",                             // JPEG 2000
        "1.2.840.10008.1.2.4.100", "1.2.840.10008.1.2.4.101", // MPEG-2
        "1.2.840.10008.1.2.4.102", "1.2.840.10008.1.2.4.103", "1.2.840.10008.1.2.4.104",
        "1.2.840.10008.1.2.4.105", "1.2.840.10008.1.2.4.106", "1.2.840.10008.1.2.4.107",
        "1.2.840.10008.1.2.4.108", // MPEG-4 and its kin
    };
    return syntaxes;
}

bool IsReadableTransferSyntax(std::string_view transferSyntaxUid)
{
    const std::vector<std::string>& syntaxes = ReadableTransferSyntaxes();
    return std::find(syntaxes.begin(), syntaxes.end(), transferSyntaxUid) != syntaxes.end();
}

}
