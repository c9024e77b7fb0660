#pragma once
// What a window holding a CDockSiteEx learns of it: the dock site changed its size, so the
// owner lays itself out again.
class CDockSiteExOwner {
public:
    virtual ~CDockSiteExOwner() = default;
    virtual void OnDockSiteLayoutChanged() = 0;
};
