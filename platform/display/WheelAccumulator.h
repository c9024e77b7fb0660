#pragma once
// Turns a wheel's movement in notches, whole or fractional, into the 120ths of a notch that the
// wheel messages carry. Fractions too small for one 120th are kept for the next movement.

namespace platform {

class WheelAccumulator {
public:
    // The 120ths to report now, saturated to the 16 bits a wheel message holds; 0 when the
    // movement so far is less than one. What saturation cuts off is dropped, not kept.
    int Add(double notches);

private:
    double m_pending = 0;   // 120ths not yet reported
};

}
