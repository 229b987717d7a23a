/*
 * Reports, as English text, each label box that leaves the sheet and each pair of labels that
 * overlap. Every edge comparison allows a tolerance of 1e-6, so positions summed from a pitch that
 * round slightly past an edge are not reported.
 */
#include "paper/LabelLayoutCheck.h"

#include <cstdio>

namespace {
// Rounding of positions summed from a pitch, far below any printed detail.
constexpr double kTolerance = 1e-6;

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool LeavesSheet(const DRect& box, double width, double height)
{
    // A right edge of 210.0000000001 on a 210-wide sheet stays within the tolerance and is not
    // reported.
    return box.left < -kTolerance || box.top < -kTolerance || box.right > width + kTolerance
        || box.bottom > height + kTolerance;
}

bool Overlap(const DRect& a, const DRect& b)
{
    // Touching labels do not overlap: with a.right 50 and b.left 50, the test 50 < 50 - 1e-6
    // fails.
    return a.left < b.right - kTolerance && b.left < a.right - kTolerance && a.top < b.bottom - kTolerance
        && b.top < a.bottom - kTolerance;
}
} // namespace

std::vector<std::string> LabelLayoutFaults(const FORMDATA& sheet)
{
    std::vector<std::string> faults;
    const std::vector<FormLabel> labels = sheet.Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const DRect& box = labels[i].box;
        if (LeavesSheet(box, sheet.Width, sheet.Height))
            faults.push_back("label " + std::to_string(i + 1) + " (left " + Number(box.left) + ", top "
                             + Number(box.top) + ", right " + Number(box.right) + ", bottom " + Number(box.bottom)
                             + ") leaves the sheet of " + Number(sheet.Width) + " x " + Number(sheet.Height));
        // Only earlier labels are compared, so each pair is tested once and is reported with the
        // lower number first.
        for (std::size_t j = 0; j < i; ++j) {
            if (Overlap(labels[j].box, box))
                faults.push_back("labels " + std::to_string(j + 1) + " and " + std::to_string(i + 1) + " overlap");
        }
    }
    return faults;
}
