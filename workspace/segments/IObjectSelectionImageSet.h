#pragma once
// The image set of a key object selection: an image set that also says which selection it shows.
// Segments only test for it.
class IObjectSelectionImageSet {
public:
    virtual ~IObjectSelectionImageSet() = default;
    // The selection document the set was made from (only compared).
    virtual const void* GetObjectSelection() const = 0;
};
