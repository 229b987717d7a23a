#pragma once
// Installs a test answerer while it lives, then puts the previous one back;
// Set installs an answerer and returns the one it replaces.
#include <utility>

template <class Answerer, Answerer (*Set)(Answerer)>
class ScopedAnswererOf {
public:
    explicit ScopedAnswererOf(Answerer answerer) : m_previous(Set(std::move(answerer))) {}
    ~ScopedAnswererOf() { Set(std::move(m_previous)); }
    ScopedAnswererOf(const ScopedAnswererOf&) = delete;
    ScopedAnswererOf& operator=(const ScopedAnswererOf&) = delete;

private:
    Answerer m_previous;
};
