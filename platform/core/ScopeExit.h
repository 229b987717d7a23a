#pragma once
// Runs a function when the scope ends, also when it ends by an exception:
// the restore step of an operation that takes state apart for a while.
#include <utility>

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F function) : m_function(std::move(function)) {}
    ~ScopeExit() { m_function(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_function;
};
