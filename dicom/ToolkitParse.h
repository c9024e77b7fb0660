#pragma once
// Calls into the toolkit's parser that cannot end the program. The toolkit throws C++
// exceptions from some of its checks on malformed data (an index past a string's end, a
// length it cannot allocate); a file from a disc, a share or a peer must only fail the
// operation that reads it.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcerror.h"
#include "dcmtk/ofstd/ofcond.h"

#include <cstdio>
#include <exception>

namespace DicomServices {

// The condition `parse` returns, or an error naming the exception it threw.
template <class Parse>
[[nodiscard]] OFCondition GuardedParse(Parse&& parse) noexcept
{
    try {
        return parse();
    } catch (const std::exception& error) {
        // No allocation here: the exception may report that memory ran out.
        char text[256];
        std::snprintf(text, sizeof text, "the toolkit failed on malformed data (%s)", error.what());
        return makeOFCondition(OFM_dcmdata, 0xFFFF, OF_error, text);
    } catch (...) {
        return makeOFCondition(OFM_dcmdata, 0xFFFF, OF_error, "the toolkit failed on malformed data");
    }
}

}  // namespace DicomServices
