#pragma once
// The arithmetic of the stacking, centring and distributing commands, over
// plain lists so that it is tested without a card.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace edit_arrange {

enum class Stacking { toFront, forward, backward, toBack };

// The z-order (top first) after a stacking command on the selected items.
// Every selected item moves the same way; a selected item that cannot
// move (already at the end, or blocked by a selected neighbour that could
// not move) stays, and no two selected neighbours ever swap.
template <class T>
std::vector<T> Restack(std::vector<T> order, const std::function<bool(const T&)>& selected, Stacking kind)
{
    std::vector<T> picked;
    std::vector<T> rest;
    for (const T& item : order)
        (selected(item) ? picked : rest).push_back(item);
    switch (kind) {
    case Stacking::toFront:
        picked.insert(picked.end(), rest.begin(), rest.end());
        return picked;
    case Stacking::toBack:
        rest.insert(rest.end(), picked.begin(), picked.end());
        return rest;
    case Stacking::forward:
        // Top-most first: a selected item passes the unselected one above.
        for (std::size_t i = 1; i < order.size(); ++i)
            if (selected(order[i]) && !selected(order[i - 1]))
                std::swap(order[i], order[i - 1]);
        return order;
    case Stacking::backward:
        // Bottom-most first, mirrored.
        for (std::size_t i = order.size(); i-- > 1;)
            if (selected(order[i - 1]) && !selected(order[i]))
                std::swap(order[i], order[i - 1]);
        return order;
    }
    return order;
}

struct Span {
    double low = 0;
    double high = 0;
};

// The shift that puts the span's middle on the line.
inline double CentreShift(const Span& span, double line) { return line - (span.low + span.high) / 2; }

// The shifts (in the spans' order) that spread the spans evenly between
// the outermost ones: sorted by middle, equal middles keeping their order,
// each starts after the ones before it plus an equal gap.
inline std::vector<double> DistributeShifts(const std::vector<Span>& spans)
{
    std::vector<double> shifts(spans.size(), 0.0);
    if (spans.size() < 3)
        return shifts;
    std::vector<std::size_t> order(spans.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return spans[a].low + spans[a].high < spans[b].low + spans[b].high;
    });
    double low = spans[0].low, high = spans[0].high, lengths = 0;
    for (const Span& span : spans) {
        low = std::min(low, span.low);
        high = std::max(high, span.high);
        lengths += span.high - span.low;
    }
    const double gap = (high - low - lengths) / double(spans.size() - 1);
    double at = low;
    for (std::size_t i : order) {
        shifts[i] = at - spans[i].low;
        at += spans[i].high - spans[i].low + gap;
    }
    return shifts;
}

// The shift along one axis that puts a box's edge (choice 0: low, 1:
// middle, 2: high) on the reference; any other choice does not move.
inline double AlignShift(const Span& span, int choice, double reference)
{
    switch (choice) {
    case 0: return reference - span.low;
    case 1: return CentreShift(span, reference);
    case 2: return reference - span.high;
    default: return 0.0;
    }
}

// The reference on one axis of a box clicked at a point: the edge the
// choice names, or the click itself for no choice.
inline double AlignReference(const Span& span, int choice, double click)
{
    switch (choice) {
    case 0: return span.low;
    case 1: return (span.low + span.high) / 2;
    case 2: return span.high;
    default: return click;
    }
}

} // namespace edit_arrange
