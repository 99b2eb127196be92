#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace signal_detail {

// What a signal and its connections share: the signal owns it, a connection only watches it, so a
// connection outliving its signal (a static signal at exit) disconnects from nothing.
struct SlotList {
    struct Slot {
        std::uint64_t id = 0;
        std::shared_ptr<void> call;  // the listener, typed by the signal
    };
    std::vector<Slot> slots;
    std::uint64_t next_id = 1;
    void remove(std::uint64_t id) {
        for (auto it = slots.begin(); it != slots.end(); ++it)
            if (it->id == id) {
                slots.erase(it);
                return;
            }
    }
};

}  // namespace signal_detail

template <class Signature>
class Signal;

// A listener's hold on a signal: while it lives the listener is called, and its end (destruction,
// reset, or a new connection moved into it) disconnects. A component keeps it as a member and connects
// when it wakes or is enabled, so a destroyed component is never called. A copy of a component made by
// instantiate does not take its original's hold: a copied connection is empty, and the copy connects
// itself when it wakes.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) {}
    Connection& operator=(const Connection& o) {
        if (this != &o) reset();
        return *this;
    }
    Connection(Connection&& o) noexcept : list_(std::move(o.list_)), id_(o.id_) { o.id_ = 0; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            reset();
            list_ = std::move(o.list_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    ~Connection() { reset(); }

    void reset() {
        if (auto list = list_.lock()) list->remove(id_);
        list_.reset();
        id_ = 0;
    }
    bool connected() const {
        auto list = list_.lock();
        if (!list) return false;
        for (const auto& s : list->slots)
            if (s.id == id_) return true;
        return false;
    }

private:
    template <class>
    friend class Signal;
    Connection(std::weak_ptr<signal_detail::SlotList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    std::weak_ptr<signal_detail::SlotList> list_;
    std::uint64_t id_ = 0;
};

// The listeners a connection object holds, as one member: each connect adds a hold, and all end
// together (at destruction or clear()).
class Connections {
public:
    Connections& operator+=(Connection c) {
        held_.push_back(std::move(c));
        return *this;
    }
    void clear() { held_.clear(); }
    bool empty() const { return held_.empty(); }

private:
    std::vector<Connection> held_;
};

// "This object announces X": any number of listeners, called in the order they connected. A lower
// folder declares the signal; a higher one connects to it and keeps the returned Connection. A listener
// connected or disconnected while the signal is being announced takes effect from the next
// announcement, except that a listener disconnected meanwhile is not called.
//
// For a signature with a result, ask() is the question form: it asks the listeners in order and gives
// the first answer that holds something (true, a pointer that is set, an optional with a value), or an
// empty answer when none does or nobody listens.
template <class R, class... Args>
class Signal<R(Args...)> {
public:
    using Listener = std::function<R(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(Listener listener) {
        if (!listener) return {};
        const std::uint64_t id = list_->next_id++;
        list_->slots.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Connection(list_, id);
    }

    int listener_count() const { return static_cast<int>(list_->slots.size()); }

    // Calls every listener (a signal with a result drops the answers).
    void emit(Args... args) const {
        const auto list = list_;  // a listener may end the signal's owner
        for (const auto& [id, call] : snapshot(*list))
            if (still_connected(*list, id)) (*call)(args...);
    }

    template <class Q = R, class = std::enable_if_t<!std::is_void_v<Q>>>
    Q ask(Args... args) const {
        const auto list = list_;
        for (const auto& [id, call] : snapshot(*list)) {
            if (!still_connected(*list, id)) continue;
            Q answer = (*call)(args...);
            if (answer) return answer;
        }
        return Q{};
    }

private:
    static std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> snapshot(
        const signal_detail::SlotList& list) {
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> out;
        out.reserve(list.slots.size());
        for (const auto& s : list.slots) out.emplace_back(s.id, std::static_pointer_cast<Listener>(s.call));
        return out;
    }
    static bool still_connected(const signal_detail::SlotList& list, std::uint64_t id) {
        for (const auto& s : list.slots)
            if (s.id == id) return true;
        return false;
    }

    std::shared_ptr<signal_detail::SlotList> list_ = std::make_shared<signal_detail::SlotList>();
};

}  // namespace engine
