#pragma once
// What a section or reprojection view adds for its graph: the spacing of the section's pixels,
// which differs from the spacing of the images it cuts, and for a reprojection view the largest
// value its radiograph can hold, from which the first window is made.
#include "imagedata/ViewDataProvider.h"

namespace ImageData {

class SectionViewDataProvider : public virtual ViewDataProvider {
public:
    // Millimetres between the section's rows and between its columns.
    virtual void GetSectionPixelSpacing(double& rowSpacing, double& columnSpacing) = 0;
    // True for a reprojection view, whose source is one computed radiograph.
    virtual bool IsReprojection() = 0;
    // The largest value of the reprojection's radiograph; 0 when it has none yet.
    virtual double GetReprojectionMaximum() = 0;

protected:
    ~SectionViewDataProvider() = default;
};

}
