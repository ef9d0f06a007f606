// TList: an ordered list of object references with walk rules that games rely on:
//  - removing the object the walk stands on is safe;
//  - an object removed before the walk reaches it is skipped;
//  - an object appended during a walk is visited by it, unless it was appended
//    while the walk stood at the last object of the list.
#pragma once
#include <cstddef>
#include <vector>
#include "platform/object.h"

class TList : public Object {
    struct Link;

public:
    TList();
    ~TList() override;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;

    void Clear();
    void AddFirst(Ref<Object> value);
    void AddLast(Ref<Object> value);
    Ref<Object> First() const;          // empty when the list is empty
    Ref<Object> RemoveFirst();          // the removed object, or empty
    bool Remove(const Ref<Object>& value);  // first entry holding that very object
    bool Remove(const Object* value);
    Ref<Object> ValueAtIndex(int index) const;  // 0-based; empty when out of range
    int Count() const;
    Ref<TList> Copy() const;            // shallow: same objects, same order

    // Forward walk following the rules above. Use as
    //   for (const Ref<Object>& o : *list) { ... }
    class Iterator {
    public:
        Iterator() = default;
        const Ref<Object>& operator*() const;
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return current_ != other.current_; }
        bool operator==(const Iterator& other) const { return current_ == other.current_; }

    private:
        friend class TList;
        explicit Iterator(std::shared_ptr<Link> at) { Arrive(std::move(at)); }
        void Arrive(std::shared_ptr<Link> at);
        std::shared_ptr<Link> current_;  // null at the end
        std::shared_ptr<Link> next_;     // taken when the walk arrives at current_
    };
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(); }

private:
    std::shared_ptr<Link> first_;
    Link* last_ = nullptr;
    int count_ = 0;
    // The links in order, for ValueAtIndex: made on demand, dropped on every change.
    mutable std::vector<Link*> index_;
};

Ref<TList> CreateList();
