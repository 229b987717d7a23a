/*
 * The installed indicator lives in a function-local static, null until Install sets one.
 */
#include "framework/render/BusyIndicator.h"

namespace {
BusyIndicator*& Current()
{
    static BusyIndicator* indicator = nullptr;
    return indicator;
}
} // namespace

void BusyIndicator::Install(BusyIndicator* indicator) { Current() = indicator; }

BusyIndicator* BusyIndicator::Installed() { return Current(); }
