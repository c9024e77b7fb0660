#pragma once
// The six values a box kind (the rectangle, the ellipse) computes over its box: area and perimeter
// from the corners, and the stored pixel values (before rescale) of the pixels it counts.

namespace measurements {

struct BoxMeasures {
    // Each is kMissingMeasurementValue while undefined.
    double area;
    double perimeter;
    double minimum;
    double maximum;
    double mean;
    double deviation; // the population deviation: divisor the pixels' count, or their weights' sum
};

}
