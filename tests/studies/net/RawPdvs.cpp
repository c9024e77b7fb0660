/*
 * Writes a data set to a buffer in memory and sends such a buffer over an open association in
 * fragments, through the toolkit's DUL layer and past its DIMSE layer.
 */
#include "tests/studies/net/RawPdvs.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcostrmb.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dul.h"

#include <algorithm>

namespace netpeers {

bool EncodeDataSet(DcmDataset& dataset, int syntax, std::vector<char>& bytes)
{
    const auto xfer = static_cast<E_TransferSyntax>(syntax);
    // The stream writes into this fixed buffer, so it is sized first, with 64 bytes to spare, and
    // cut to the bytes really written at the end.
    bytes.assign(dataset.getLength(xfer) + 64, 0);
    DcmOutputBufferStream stream(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    dataset.transferInit();
    const OFCondition written = dataset.write(stream, xfer, EET_ExplicitLength, nullptr);
    dataset.transferEnd();
    if (written.bad())
        return false;
    void* start = nullptr;
    offile_off_t length = 0;
    stream.flushBuffer(start, length);
    bytes.resize(static_cast<std::size_t>(length));
    return true;
}

bool SendPdvs(T_ASC_Association& association, unsigned char contextId, PdvKind kind, char* bytes, std::size_t count,
              bool last)
{
    constexpr std::size_t kFragment = 8192;
    for (std::size_t offset = 0; offset < count; offset += kFragment) {
        DUL_PDV pdv{};
        pdv.fragmentLength = static_cast<unsigned long>(std::min(kFragment, count - offset));
        pdv.presentationContextID = contextId;
        pdv.pdvType = kind == PdvKind::Command ? DUL_COMMANDPDV : DUL_DATASETPDV;
        // For 20000 bytes the fragments are 8192, 8192 and 3616, and just the third (16384 + 8192
        // >= 20000) can carry the flag. A count of 0 sends nothing and returns true.
        pdv.lastPDV = last && offset + kFragment >= count ? OFTrue : OFFalse;
        pdv.data = bytes + offset;
        DUL_PDVLIST list{};
        list.count = 1;
        list.pdv = &pdv;
        if (DUL_WritePDVs(&association.DULassociation, &list).bad())
            return false;
    }
    return true;
}

}
