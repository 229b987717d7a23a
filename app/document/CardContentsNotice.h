#pragma once
// The one notice "card contents replaced / part deleted". Whatever replaces
// the parts of a card (undo, redo, paper change, label clear and drop) or
// deletes a part sends it with one call; every pane, sheet and list that
// keeps a part listens and lets go of it or looks it up again, so that no
// part pointer outlives its part.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CVxParts;
class CVxPartsPage;

struct CardContentsChange {
    enum Kind : int32_t { contentsReplaced = 0, partDeleted = 1 };
    Kind kind = contentsReplaced;
    // The card whose parts were replaced (null: every card may have changed).
    const CVxPartsPage* card = nullptr;
    // The deleted part; only compared, never used, since it is gone.
    const CVxParts* part = nullptr;
};

class CardContentsNotice {
public:
    using Listener = std::function<void(const CardContentsChange&)>;

    // Keeps a listener registered while it lives; ending it (or dropping the
    // notice first) is always safe.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();
        // Whether the notice listened to (and so its owner) still exists.
        bool NoticeAlive() const { return !m_list.expired(); }

    private:
        friend class CardContentsNotice;
        struct Entry;
        Subscription(std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list, std::shared_ptr<Entry> entry)
            : m_list(std::move(list)), m_entry(std::move(entry)) {}
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> m_list;
        std::shared_ptr<Entry> m_entry;
    };

    [[nodiscard]] Subscription Listen(Listener listener);

    void Send(const CardContentsChange& change) const;
    void ContentsReplaced(const CVxPartsPage* card) const { Send({CardContentsChange::contentsReplaced, card, nullptr}); }
    void PartDeleted(const CVxParts* part) const { Send({CardContentsChange::partDeleted, nullptr, part}); }

private:
    std::shared_ptr<std::vector<std::shared_ptr<Subscription::Entry>>> m_listeners =
        std::make_shared<std::vector<std::shared_ptr<Subscription::Entry>>>();
};
