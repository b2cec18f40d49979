// Runs an effect routine and its plain version on the same pictures and
// compares them: source untouched, same colours, some change, same in place.
#pragma once

#include "EffectPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace effecttest {

using FastRoutine = std::function<EffectResult(CEffectProcessor&, const CDibImage*, CDibImage*)>;
using PlainRoutine = std::function<void(const CDibImage&, CDibImage&)>;

struct RoutineCase {
    const char* name;
    FastRoutine fast;
    PlainRoutine plain;
};

inline void PrintTo(const RoutineCase& rc, std::ostream* os) { *os << rc.name; }

struct PictureCase {
    Kind kind;
    DWORD w, h;
    bool selection;
    bool alpha = false;
};

// Compares the routine with its plain version on each picture, seeded from
// firstSeed on; rand is seeded alike before every call.
void CompareWithPlain(const RoutineCase& rc, std::initializer_list<PictureCase> pictures, uint32_t firstSeed);

// A test name made of the case's letters and digits.
std::string RoutineCaseName(const ::testing::TestParamInfo<RoutineCase>& info);

}  // namespace effecttest
