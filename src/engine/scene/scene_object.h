#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace eng {

class Scene;

/// A node of a scene: name, layer, its own active flag, a 2D transform
/// (position with depth, rotation about z, scale) and components. Objects own
/// their children and components; everything else holds `Ref`s.
///
/// World rotation is the sum of the local rotations up the chain: a mirrored
/// (negative x scale) parent flips positions, never the rotation's sense.
class SceneObject final : public Referent {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// "/Root/Child/Leaf", for messages.
    std::string Path() const;

    Scene& OwnerScene() const { return *scene_; }
    /// Part of a template: never wakes, counts as inactive, can be read and written.
    bool IsTemplate() const;
    /// Marked for destruction at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy
    SceneObject* Parent() const { return parent_; }
    /// Moves the object under `parent` (null: a root of its scene), keeping
    /// either its world pose or its local values.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_[index]; }
    /// A descendant by relative path ("Panel/Title"), or null.
    SceneObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const SceneObject& other) const;

    // Local pose
    Vec3 LocalPosition() const { return localPosition_; }
    // Setting a pose to what it is keeps the cached world poses below valid.
    void SetLocalPosition(Vec3 position) {
        if (SameBits(localPosition_, position)) return;
        localPosition_ = position;
        PoseChanged();
    }
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3{position.x, position.y, localPosition_.z}); }
    /// Degrees about z, in [0, 360).
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        const float wrapped = WrapDegrees(degrees);
        if (SameBits(localRotation_, wrapped)) return;
        localRotation_ = wrapped;
        PoseChanged();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) {
        if (SameBits(localScale_, scale)) return;
        localScale_ = scale;
        PoseChanged();
    }
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }

    // World pose
    Vec3 Position() const;
    Vec2 Position2D() const { return ToVec2(Position()); }
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(Vec3{position.x, position.y, Position().z}); }
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    Vec2 Right() const { return FromAngle(Rotation()); }
    Vec2 Up() const { return FromAngle(Rotation() + 90); }
    /// Turns the object so its right (or up) axis points along v; a zero v
    /// gives rotation 0.
    void SetRight(Vec2 v);
    void SetUp(Vec2 v);
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformVector(Vec2 local) const;

    // Components
    template <class T>
    T& Add();
    Component& Add(const ClassInfo& info);
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    /// The first component that is a T (its class, a base or an interface).
    template <class T>
    T* Get() const;
    template <class T>
    T* GetInParent(bool includeInactive = true) const;
    /// This object first, then its descendants depth-first.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetAll() const;

    /// Visits this object and its descendants, depth-first.
    template <class F>
    void ForEachInTree(F&& visit);
    /// Visits, in the order of `GetAllInChildren`, the components made to
    /// draw in this subtree that are not being destroyed, passing over
    /// inactive subtrees and those with nothing that draws.
    template <class F>
    void ForEachDrawing(F&& visit) const;

private:
    friend class Scene;
    friend class Runtime;
    friend struct Lifecycle;
    friend void Destroy(SceneObject&);
    SceneObject(Scene& scene, std::string name);

    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
        Affine operator*(const Affine& o) const;
        Affine Inverse() const;
    };
    /// The world pose, worked out from the parent's when first asked for
    /// after a change. A stale pose's descendants are all stale too, so
    /// marking a subtree stops where it meets one.
    struct WorldPose {
        Affine matrix;
        float depth = 0;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
    };
    Affine LocalMatrix() const;
    const WorldPose& Pose() const {
        if (!poseValid_) ComputePose();
        return pose_;
    }
    void ComputePose() const;
    const Affine& WorldMatrix() const { return Pose().matrix; }
    float WorldDepth() const { return Pose().depth; }
    /// Equal to the bit, so that 0 and -0 (a mirrored zero) still differ.
    template <class V>
    static bool SameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    void PoseChanged() {
        if (poseValid_) MarkPoseStale();
    }
    void MarkPoseStale();

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Vec3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    /// Adds to the count of drawing components of this object's subtree
    /// and of every one above it.
    void CountDraws(std::int64_t delta);

    mutable bool poseValid_ = false;
    std::uint32_t drawsHere_ = 0;
    std::uint32_t drawsBelow_ = 0;
    mutable WorldPose pose_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Layer names, numbered in the order first seen ("Default" is 0).
int LayerIndex(std::string_view name);
std::string_view LayerName(int index);

/// Shows or hides the object a handle points at; nothing when the handle
/// was never set or its object is gone.
inline void SetActiveIfThere(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* target = object.Get()) target->SetActive(active);
}

// ---- Template members of SceneObject and Component --------------------------

template <class T>
T& SceneObject::Add() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Add(ClassOf<T>()));
}

template <class T>
T* SceneObject::Get() const {
    for (const auto& component : components_) {
        if (component->IsDestroying()) continue;
        if (T* cast = component->Class().template Cast<T>(component.get())) return cast;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetInParent(bool includeInactive) const {
    for (const SceneObject* at = this; at; at = at->parent_) {
        if (!includeInactive && !at->activeInHierarchy_ && !at->IsTemplate()) continue;
        if (T* found = at->Get<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_ || IsTemplate()) {
        if (T* found = Get<T>()) return found;
    }
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (T* found = child->GetInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& component : components_) {
        if (component->IsDestroying()) continue;
        if (T* cast = component->Class().template Cast<T>(component.get())) out.push_back(cast);
    }
    for (const auto& child : children_) child->GetAllInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
    std::vector<T*> out;
    for (const auto& component : components_) {
        if (component->IsDestroying()) continue;
        if (T* cast = component->Class().template Cast<T>(component.get())) out.push_back(cast);
    }
    return out;
}

template <class F>
void SceneObject::ForEachInTree(F&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
}

template <class F>
void SceneObject::ForEachDrawing(F&& visit) const {
    if (!activeSelf_ || drawsBelow_ == 0) return;
    if (drawsHere_ != 0) {
        for (const auto& component : components_)
            if (component->draws_ && !component->destroying_) visit(*component);
    }
    for (const auto& child : children_) child->ForEachDrawing(visit);
}

template <class T>
T* Component::Get() const {
    return Object().Get<T>();
}

template <class T>
T* Component::GetInParent() const {
    return Object().GetInParent<T>();
}

template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return Object().GetInChildren<T>(includeInactive);
}

template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& source, SceneObject* parent) {
    SceneObject& copy = Instantiate(source.Object(), parent);
    return *copy.template Get<T>();
}

/// References in content are paths: "./Child", "../Sibling", "/Root/Path",
/// "templates/..."; to a component they name its object.
template <class T>
struct Codec<Ref<T>> {
    static T* Cast(Referent* target) {
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return dynamic_cast<SceneObject*>(target);
        } else {
            if constexpr (std::is_base_of_v<Component, T>) {
                if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Get<T>();
            }
            return dynamic_cast<T*>(target);
        }
    }
    /// Content names the object by its path.
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { detail::ReferenceSchema(out); }
    static void Read(const JsonIn& in, Ref<T>& v, LoadContext& context) {
        if (in.IsNull()) {
            v = nullptr;
            return;
        }
        std::string path(in.String());
        const void* anchor = context.anchor;
        context.Defer([&v, path, anchor, &context, in] {
            T* target = Cast(context.Resolve(path, anchor, in));
            if (!target) in.Fail("nothing of the right kind at \"" + path + "\"");
            v = target;
        });
    }
    static void Write(JsonOut out, const Ref<T>& v) {
        T* target = v.Get();
        if (!target) {
            out.Null();
            return;
        }
        if constexpr (std::is_same_v<T, SceneObject>)
            out.String(target->Path());
        else if constexpr (std::is_base_of_v<Component, T>)
            out.String(target->Object().Path());
        else
            out.Null();
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& context) {
        if (Referent* mapped = context.Map(from.Id()))
            to = static_cast<T*>(mapped);
        else
            to = from;
    }
};

}  // namespace eng
