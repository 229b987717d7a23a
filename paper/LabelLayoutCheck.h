#pragma once
// Checks that the labels of a sheet lie on the sheet and apart from each
// other, as a catalogue of real sheets must.
#include "paper/FormData.h"

#include <string>

// The faults of the front labels, one line each ("label 15 (left 20, top 528,
// right 103, bottom 560) leaves the sheet of 210 x 297", "labels 1 and 2
// overlap"), in the record's own unit; empty when the layout is sound.
// Labels that only touch are sound.
std::vector<std::string> LabelLayoutFaults(const FORMDATA& sheet);
