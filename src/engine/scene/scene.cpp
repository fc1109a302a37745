/*
 * Adds objects to a scene's tree and finds them by path, counting each change so that what is
 * drawn is worked out anew.
 */
#include "engine/scene/scene.h"

#include "engine/scene/drawing_changes.h"
#include "engine/scene/world.h"

namespace eng {

using namespace scene_detail;

Scene::Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) { NoteDrawingChange(); }
Scene::~Scene() { NoteDrawingChange(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(*this, std::move(name));
    if (parent)
        NoteDrawingChange(*parent);
    else
        NoteDrawingChange();
    if (parent) {
        // The parent's scene counts, even when this was called on another one.
        object->scene_ = parent->scene_;
        object->parent_ = parent;
        parent->children_.emplace_back(object);
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.emplace_back(object);
        // Children copy this flag, so a tree built under a template root starts out inactive as a
        // whole.
        object->activeInHierarchy_ = !IsTemplates();
    }
    return *object;
}

SceneObject* Scene::Find(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        // The first live root of that name decides; a later namesake is not searched.
        if (root->name_ != head || root->destroying_) continue;
        return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace eng
