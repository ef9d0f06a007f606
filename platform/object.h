// Reference-counted game objects and the class test.
#pragma once
#include <memory>

// Root of every object that lives in a TList. Objects are shared: a reference
// keeps its object alive, and the last reference to go frees it.
class Object {
public:
    virtual ~Object() = default;
};

template <class T>
using Ref = std::shared_ptr<T>;

// Class test: the object itself when it is a T (or derives from T), else empty.
template <class T, class U>
Ref<T> As(const Ref<U>& object) {
    return std::dynamic_pointer_cast<T>(object);
}
