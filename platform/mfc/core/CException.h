#pragma once
// The class library's exceptions: a damaged or foreign archive (CArchiveException, with its
// cause), memory that ran out (CMemoryException) and an operation the user was already told
// about and that stops here (CUserException, as a failed data exchange raises it). They are
// thrown and caught by value.
#include "platform/mfc/core/CObject.h"

#include <exception>

class CException : public CObject, public std::exception {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const char* what() const noexcept override { return "class library exception"; }
};

class CArchiveException : public CException {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,        // a read went beyond the stored bytes
        writeOnly = 4,
        badIndex = 5,         // a count or length beyond what the bytes can hold
        badClass = 6,         // a class that is unknown or not of the kind expected
        badSchema = 7,        // a wrong magic or version, or nesting beyond the limit
        bufferFull = 9,
    };

    explicit CArchiveException(Cause cause = none) : m_cause(cause) {}
    const char* what() const noexcept override;

    Cause m_cause;
};

class CMemoryException : public CException {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const char* what() const noexcept override { return "out of memory"; }
};

class CUserException : public CException {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const char* what() const noexcept override { return "stopped after telling the user"; }
};
