// Precompiled headers of the test programs: the standard headers and the test framework, which
// every test source includes.
#pragma once
#include "StandardHeaders.h"

#include <gtest/gtest.h>
