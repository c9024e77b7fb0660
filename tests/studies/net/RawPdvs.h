#pragma once
// DIMSE messages written a PDV at a time, for the test's own peers that must send what the
// toolkit's DIMSE layer never would: a command whose UID no toolkit structure holds, or an
// object cut off in the middle.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcostrmb.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dul.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace netpeers {

// The data set's bytes in `syntax`; false when it cannot be written so.
inline bool EncodeDataSet(DcmDataset& dataset, E_TransferSyntax syntax, std::vector<char>& bytes)
{
    bytes.assign(dataset.getLength(syntax) + 64, 0);
    DcmOutputBufferStream stream(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    dataset.transferInit();
    const OFCondition written = dataset.write(stream, syntax, EET_ExplicitLength, nullptr);
    dataset.transferEnd();
    if (written.bad())
        return false;
    void* start = nullptr;
    offile_off_t length = 0;
    stream.flushBuffer(start, length);
    bytes.resize(static_cast<std::size_t>(length));
    return true;
}

// `count` bytes as PDVs of one kind, each in a PDU of its own of at most 8 KiB (which every
// peer's largest PDU takes). With `last`, the final PDV ends the message; without it, the
// message stays open (a transfer that breaks off next).
inline bool SendPdvs(T_ASC_Association& association, T_ASC_PresentationContextID id, DUL_DATAPDV kind, char* bytes,
                     std::size_t count, bool last = true)
{
    constexpr std::size_t kFragment = 8192;
    for (std::size_t offset = 0; offset < count; offset += kFragment) {
        DUL_PDV pdv{};
        pdv.fragmentLength = static_cast<unsigned long>(std::min(kFragment, count - offset));
        pdv.presentationContextID = id;
        pdv.pdvType = kind;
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
