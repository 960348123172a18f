// Notifications: subscribers are called in subscription order; subscribing or unsubscribing while raising is safe.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Unsubscribe(int token) {
        for (auto& h : handlers_)
            if (h.id == token) h.id = 0;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& h : handlers_) h.id = 0;
        if (depth_ == 0) Compact();
    }
    bool empty() const {
        for (auto& h : handlers_)
            if (h.id) return false;
        return true;
    }
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = handlers_.size();  // handlers added while raising wait for the next time
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].id == 0) continue;
            Handler h = handlers_[i].fn;  // the vector may grow while h runs
            h(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> handlers_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
