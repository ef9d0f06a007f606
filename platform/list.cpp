#include "platform/list.h"

// A doubly linked list. A removed link keeps its successor, so a walk standing on it (or
// holding it as its next stop) still finds the way on; links marked removed are skipped.
struct TList::Link {
    Ref<Object> value;
    std::shared_ptr<Link> succ;
    Link* pred = nullptr;
    bool removed = false;
};

TList::TList() = default;

TList::~TList() { Clear(); }

void TList::Clear() {
    index_.clear();
    // Unlink one link at a time so that a long list is not freed recursively.
    std::shared_ptr<Link> link = std::move(first_);
    while (link) {
        link->removed = true;
        link->pred = nullptr;
        link = link->succ;
    }
    last_ = nullptr;
    count_ = 0;
}

void TList::AddFirst(Ref<Object> value) {
    index_.clear();
    auto link = std::make_shared<Link>();
    link->value = std::move(value);
    link->succ = first_;
    if (first_) {
        first_->pred = link.get();
    } else {
        last_ = link.get();
    }
    first_ = std::move(link);
    ++count_;
}

void TList::AddLast(Ref<Object> value) {
    index_.clear();
    auto link = std::make_shared<Link>();
    link->value = std::move(value);
    link->pred = last_;
    Link* added = link.get();
    if (last_) {
        last_->succ = std::move(link);
    } else {
        first_ = std::move(link);
    }
    last_ = added;
    ++count_;
}

Ref<Object> TList::First() const { return first_ ? first_->value : Ref<Object>(); }

Ref<Object> TList::RemoveFirst() {
    if (!first_) return {};
    Ref<Object> value = first_->value;
    Remove(value.get());
    return value;
}

bool TList::Remove(const Ref<Object>& value) { return Remove(value.get()); }

bool TList::Remove(const Object* value) {
    for (Link* link = first_.get(); link; link = link->succ.get()) {
        if (link->value.get() != value) continue;
        std::shared_ptr<Link> keep = link->pred ? link->pred->succ : first_;  // keeps link alive
        if (link->succ) {
            link->succ->pred = link->pred;
        } else {
            last_ = link->pred;
        }
        if (link->pred) {
            link->pred->succ = link->succ;
        } else {
            first_ = link->succ;
        }
        link->removed = true;
        link->pred = nullptr;
        --count_;
        index_.clear();
        return true;
    }
    return false;
}

// Callers pick objects by index many times between changes (a random pick per figure),
// so the walk to an index is made once per change and then looked up.
Ref<Object> TList::ValueAtIndex(int index) const {
    if (index < 0 || index >= count_) return {};
    if (index_.empty()) {
        index_.reserve(size_t(count_));
        for (Link* link = first_.get(); link; link = link->succ.get()) index_.push_back(link);
    }
    return index_[size_t(index)]->value;
}

int TList::Count() const { return count_; }

Ref<TList> TList::Copy() const {
    auto copy = std::make_shared<TList>();
    for (Link* link = first_.get(); link; link = link->succ.get()) copy->AddLast(link->value);
    return copy;
}

const Ref<Object>& TList::Iterator::operator*() const { return current_->value; }

TList::Iterator& TList::Iterator::operator++() {
    Arrive(std::move(next_));
    return *this;
}

void TList::Iterator::Arrive(std::shared_ptr<Link> at) {
    while (at && at->removed) at = at->succ;
    current_ = std::move(at);
    next_ = current_ ? current_->succ : nullptr;
}

Ref<TList> CreateList() { return std::make_shared<TList>(); }
