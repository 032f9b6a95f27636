// The four hunting fields: each one's dove frequency, appear interval and dove
// limit at the start of a hunt, and its picture in the hunt window.
#pragma once

#include <array>

#include "forms/Int16.h"

namespace qm {

constexpr int kFieldCount = 4;

struct FieldDefaults {
    i16 doveFrequency;
    i16 appearInterval;  // ms
    i16 doveLimit;
    const char* picture;
};

// In the chooser's order: morning cornfield, midday wheatfield, afternoon
// millet field, England field.
inline constexpr std::array<FieldDefaults, kFieldCount> kFields{{
    {4, 3000, 13, "pcpMorning"},
    {5, 2000, 15, "pcpOriginal"},
    {6, 1500, 13, "pcpAfternoon"},
    {7, 1000, 20, "pcpEngland"},
}};

// One column of the table, e.g. FieldColumn(&FieldDefaults::doveLimit).
constexpr std::array<i16, kFieldCount> FieldColumn(i16 FieldDefaults::*column) {
    std::array<i16, kFieldCount> values{};
    for (int i = 0; i < kFieldCount; ++i) values[i] = kFields[i].*column;
    return values;
}

// The hunt window's picture for a Location; one out of range shows the midday field.
constexpr const char* FieldPicture(int location) {
    return location >= 0 && location < kFieldCount ? kFields[location].picture : kFields[1].picture;
}

}  // namespace qm
