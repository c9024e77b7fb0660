#pragma once
// Keeps the anti-aliased drawing layer started while it lives. Every instance of the process
// shares one start-up: the first one starts the layer, the last one to go shuts it down.
namespace emf_utils {

class CUseGDIPlus {
public:
    CUseGDIPlus();
    ~CUseGDIPlus();
    CUseGDIPlus(const CUseGDIPlus&) = delete;
    CUseGDIPlus& operator=(const CUseGDIPlus&) = delete;
};

}
