#pragma once
// Work a benchmark program leaves to be done after its last benchmark but
// while the Qt application still lives (views and widgets of fixtures).
#include <functional>

void AtBenchEnd(std::function<void()> cleanup);
void RunBenchEnd();
