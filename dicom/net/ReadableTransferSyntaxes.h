#pragma once
// The transfer syntaxes whose objects the program's import reads: the ones the receiver accepts
// and a retrieval asks for. Deflated syntaxes are not among them: a value's place in such a
// file is not its place in the data set, which the store's lazy reads need.
#include <string>
#include <string_view>
#include <vector>

namespace zodcm::net {

// In the program's order of preference: uncompressed first (explicit little endian, implicit,
// big endian), then the lossless compressions, then the lossy ones.
const std::vector<std::string>& ReadableTransferSyntaxes();
bool IsReadableTransferSyntax(std::string_view transferSyntaxUid);

}
