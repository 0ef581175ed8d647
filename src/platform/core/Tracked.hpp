#pragma once
#include <memory>

namespace platform {

// Base of engine objects that others may hold on to: a weak reference reads empty once the
// object is gone, instead of dangling.
class Tracked {
public:
    Tracked() : life_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<void> life_;
};

// A non-owning reference to a Tracked object (scene object or component) that reads null after
// the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) { reset(p); }  // NOLINT: implicit on purpose, refs are assigned from pointers

    void reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? static_cast<const Tracked*>(p)->lifeToken() : std::weak_ptr<void>{};
    }
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

// The process-wide slot of a class: holds the last created live instance; reads null once that
// instance is gone.
template <class T>
class InstanceSlot {
public:
    void set(T* p) { ref_.reset(p); }
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }

private:
    Ref<T> ref_;
};

}  // namespace platform
