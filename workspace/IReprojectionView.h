#pragma once
// Marks a reprojection view: it shows a projection of its series rather than one of its images.
class IReprojectionView {
public:
    virtual ~IReprojectionView() = default;
};
