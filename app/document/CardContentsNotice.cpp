/*
 * Listeners are kept as shared entries in a vector that the notice owns through a shared_ptr. Each
 * Subscription holds a weak pointer to that vector and a pointer to its own entry, so Reset can
 * remove the entry while the notice lives and does nothing after the notice is gone.
 */
#include "app/document/CardContentsNotice.h"

#include <algorithm>

struct CardContentsNotice::Subscription::Entry {
    Listener listener;
};

CardContentsNotice::Subscription& CardContentsNotice::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // The current registration is dropped first; otherwise the old listener would stay in the
        // vector and keep firing.
        Reset();
        m_list = std::move(other.m_list);
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

void CardContentsNotice::Subscription::Reset()
{
    if (const auto list = m_list.lock())
        list->erase(std::remove(list->begin(), list->end(), m_entry), list->end());
    m_list.reset();
    m_entry.reset();
}

CardContentsNotice::Subscription CardContentsNotice::Listen(Listener listener)
{
    auto entry = std::make_shared<Subscription::Entry>(Subscription::Entry{std::move(listener)});
    m_listeners->push_back(entry);
    return Subscription(m_listeners, std::move(entry));
}

void CardContentsNotice::Send(const CardContentsChange& change) const
{
    // A listener may end its own or another subscription while it runs.
    const std::vector<std::shared_ptr<Subscription::Entry>> listeners = *m_listeners;
    for (const auto& entry : listeners)
        if (std::find(m_listeners->begin(), m_listeners->end(), entry) != m_listeners->end())
            entry->listener(change);
}
