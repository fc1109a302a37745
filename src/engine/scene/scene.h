#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace eng {

/// A tree of scene objects with its roots in order. The runtime holds the
/// active scene, the scene of objects that survive loading, and the scene of
/// templates, which never wakes.
class Scene final {
public:
    enum class Kind { Live, Persistent, Templates };

    Scene(std::string name, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    bool IsTemplates() const { return kind_ == Kind::Templates; }

    /// A new object, active, under `parent` or as the last root. It wakes when
    /// components are added, if it is active in a live scene.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_[index]; }
    /// A root or descendant by path ("Canvas/Panel"), or null.
    SceneObject* Find(std::string_view path) const;

    /// What the game hands to every object of this scene (a run's state, in
    /// the scene that plays it), owned by whoever sets it; null until set, and
    /// null asked for as another type. It is never copied into other scenes.
    template <class T>
    void SetContext(T* context) {
        context_ = context;
        contextType_ = context ? &ContextTag<T> : nullptr;
    }
    template <class T>
    T* Context() const {
        return contextType_ == &ContextTag<T> ? static_cast<T*>(context_) : nullptr;
    }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (T* found = root->GetInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) root->GetAllInChildren<T>(out, includeInactive);
        return out;
    }

private:
    friend class SceneObject;
    friend class Runtime;
    friend struct Lifecycle;

    template <class T>
    static inline const char ContextTag = 0;

    std::string name_;
    Kind kind_;
    void* context_ = nullptr;
    const void* contextType_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace eng
