#pragma once
// DIMSE messages written a PDV at a time, for the test's own peers that must send what the
// toolkit's DIMSE layer never would: a command whose UID no toolkit structure holds, or an
// object cut off in the middle. The toolkit's types are only declared here.
#include <cstddef>
#include <vector>

class DcmDataset;
struct T_ASC_Association;

namespace netpeers {

// The data set's bytes in the transfer syntax `syntax` (the toolkit's E_TransferSyntax); false
// when it cannot be written so.
bool EncodeDataSet(DcmDataset& dataset, int syntax, std::vector<char>& bytes);

// Whether the PDVs carry a command or a data set.
enum class PdvKind { Command, DataSet };

// `count` bytes as PDVs of one kind on the presentation context `contextId`, each in a PDU of
// its own of at most 8 KiB (which every peer's largest PDU takes). With `last`, the final PDV
// ends the message; without it, the message stays open (a transfer that breaks off next).
bool SendPdvs(T_ASC_Association& association, unsigned char contextId, PdvKind kind, char* bytes, std::size_t count,
              bool last = true);
}
