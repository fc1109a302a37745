#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

/// Identity of an engine object: a slot and the generation the slot had when
/// the object took it. A destroyed object's slot moves to the next
/// generation, so every old identity of it stops resolving.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Referent;

namespace detail {
struct ObjectSlot {
    Referent* object = nullptr;
    std::uint32_t generation = 1;
};
}  // namespace detail

/// The slots behind every `ObjectId`. Lookups are one array read and a
/// compare, so handles can be tested on the hot path.
class ObjectTable final {
public:
    static ObjectId Register(Referent* object);
    static void Release(ObjectId id);

    static bool Alive(ObjectId id) {
        return id.generation != 0 && id.index < slots.size() && slots[id.index].generation == id.generation;
    }
    static Referent* Find(ObjectId id) { return Alive(id) ? slots[id.index].object : nullptr; }
    static std::size_t LiveCount() { return slots.size() - 1 - free.size(); }

private:
    using Slot = detail::ObjectSlot;
    static inline std::vector<Slot> slots{Slot{}};
    static inline std::vector<std::uint32_t> free;
};

/// Base of everything a `Ref` can point at: scene objects, components and
/// data assets.
class Referent {
public:
    Referent() : id_(ObjectTable::Register(this)) {}
    virtual ~Referent() { ObjectTable::Release(id_); }
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;

    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

/// Thrown when code uses an empty handle or one whose object is gone.
class DeadReference final : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowDeadReference(const char* typeName);

/// A generational weak handle. It tests false once its object has been
/// destroyed, but keeps comparing and hashing, so it can still be found and
/// erased in a set. Using an empty or dead handle throws `DeadReference`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? ObjectIdOf(object) : ObjectId{}), ptr_(object) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : id_(other.Id()), ptr_(other.Unchecked()) {}

    bool Alive() const { return ObjectTable::Alive(id_); }
    explicit operator bool() const { return Alive(); }

    /// The object, or null when the handle is empty or dead.
    T* Get() const { return Alive() ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    ObjectId Id() const { return id_; }
    /// The remembered address, alive or not; for remapping and tests only.
    T* Unchecked() const { return ptr_; }
    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id_ == other.Id();
    }
    bool operator==(std::nullptr_t) const { return !Alive(); }
    bool operator==(const T* other) const { return other ? id_ == ObjectIdOf(other) : !Alive(); }

private:
    static ObjectId ObjectIdOf(const T* object) { return static_cast<const Referent*>(object)->Id(); }
    T& Checked() const {
        if (!Alive()) ThrowDeadReference(typeid(T).name());
        return *ptr_;
    }

    ObjectId id_;
    T* ptr_ = nullptr;
};

}  // namespace eng

template <>
struct std::hash<eng::ObjectId> {
    std::size_t operator()(const eng::ObjectId& id) const noexcept {
        return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
    }
};

template <class T>
struct std::hash<eng::Ref<T>> {
    std::size_t operator()(const eng::Ref<T>& ref) const noexcept { return std::hash<eng::ObjectId>{}(ref.Id()); }
};
