/*
 * Gives each exception class its runtime-class record, linked to its base class, and turns an
 * archive exception's cause into text.
 */
#include "platform/mfc/core/CException.h"

const CRuntimeClass CException::kRuntimeClass = RuntimeClassFor<CException, CObject>("CException");
const CRuntimeClass CArchiveException::kRuntimeClass = RuntimeClassFor<CArchiveException, CException>("CArchiveException");
const CRuntimeClass CMemoryException::kRuntimeClass = RuntimeClassFor<CMemoryException, CException>("CMemoryException");
const CRuntimeClass CUserException::kRuntimeClass = RuntimeClassFor<CUserException, CException>("CUserException");

// Returns string literals, so the pointer stays valid after the exception is gone and nothing is
// allocated that could throw.
const char* CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case endOfFile: return "the archive ends before its data";
    case badIndex: return "a count or length beyond the archive";
    case badClass: return "an unknown or unexpected class in the archive";
    case badSchema: return "an archive of another format or version";
    case readOnly: return "writing to an archive that loads";
    case writeOnly: return "reading from an archive that stores";
    // Takes none, genericException and bufferFull: an exception made with cause 9 reads as this
    // text.
    default: return "a damaged archive";
    }
}
