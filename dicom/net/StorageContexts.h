#pragma once
// The presentation contexts of a retrieval: the query model's, and for C-GET the storage
// contexts in which the device sends its objects back (the program in the SCP role), in the
// transfer syntaxes the import reads. An association carries at most 128 contexts.
#include "dicom/net/AssociationRequest.h"
#include "dicom/net/ReadableTransferSyntaxes.h"

#include <string>
#include <vector>

namespace zodcm::net {

inline constexpr std::size_t kMaxPresentationContexts = 128;

// C-GET: the Study Root retrieve context and storage contexts for `sopClassUIDs` (the classes a
// listing named; empty: the toolkit's common storage classes). Each class gets one context of
// the uncompressed syntaxes and, while there is room, one context per compressed syntax, so that
// the device can send each object as it holds it; when there is not room for that, one context
// of all compressed syntaxes. Malformed and repeated classes are left out; never more than
// kMaxPresentationContexts.
std::vector<PresentationContextRequest> GetContexts(const std::vector<std::string>& sopClassUIDs);

// C-MOVE: the Study Root move context alone.
std::vector<PresentationContextRequest> MoveContexts();

}
