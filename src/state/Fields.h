// The hunting fields: each one's name, dove frequency, appear interval and
// dove limit at the start of a hunt, its picture in the hunt window and its
// preview in the chooser. The count of fields is this table's length.
#pragma once

#include <array>

#include "forms/Int16.h"

namespace qm {

struct FieldDefaults {
    const char* caption;
    i16 doveFrequency;
    i16 appearInterval;  // ms
    i16 doveLimit;
    const char* picture;
    const char* preview;  // the chooser's picture, and the name of its control
};

// In the chooser's order.
inline constexpr auto kFields = std::to_array<FieldDefaults>({
    {"Morning cornfield", 4, 3000, 13, "pcpMorning", "imgMorning"},
    {"Midday wheatfield", 5, 2000, 15, "pcpOriginal", "imgOriginal"},
    {"Afternoon millet field", 6, 1500, 13, "pcpAfternoon", "imgAfternoon"},
    {"England field", 7, 1000, 20, "pcpEngland", "Image1"},
});

constexpr int kFieldCount = static_cast<int>(kFields.size());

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
