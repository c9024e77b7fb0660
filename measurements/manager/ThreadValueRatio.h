#pragma once
// The calling thread's value ratio: one object per thread, made on first use and destroyed when
// the thread ends. The main thread's is made during static initialisation.
#include <memory>

class CMeasurementValueRatio;

namespace measurements {

// The calling thread's slot; empty until the thread first uses the value ratio.
std::unique_ptr<CMeasurementValueRatio>& GetThreadValueRatioSlot();
// The calling thread's object, made when the slot is empty.
CMeasurementValueRatio& GetThreadValueRatio();
// The calling thread's object if it was made, without making it.
CMeasurementValueRatio* FindThreadValueRatio();
// Registers the release at the main thread's end and makes the main thread's object; run by a
// static initialiser of this library.
void InitMainThreadValueRatio();
// Destroys the calling thread's object and empties its slot.
void ReleaseThreadValueRatio();

}
