#pragma once
// The plain record of a listed study's attributes. Its first text field is the study key by
// which study lists index their studies (compared bytewise; may be empty). The study browser
// owns the remaining attributes.
#include <string>

struct STUDY {
    std::string key;
};
