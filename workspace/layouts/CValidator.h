#pragma once
// The validity mark of the layout and protocol records: true when made, cleared by a reader that
// met bad bytes. A record read from damaged bytes keeps what it could read and says it is not
// valid; its owner decides whether to keep it.

class CValidator {
public:
    CValidator() = default;
    CValidator(const CValidator&) = default;
    CValidator& operator=(const CValidator&) = default;
    virtual ~CValidator() = default;

    virtual bool IsValid() const { return valid; }

    bool valid = true;
};
