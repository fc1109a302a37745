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

    std::string name_;
    Kind kind_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace eng
