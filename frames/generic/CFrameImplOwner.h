#pragma once
// A base of every frame of the program that holds nothing yet: it keeps the frames' base order,
// on which the program's window-object casts rely.

class CFrameImplOwner {
public:
    virtual ~CFrameImplOwner() = default;

protected:
    CFrameImplOwner() = default;
};
