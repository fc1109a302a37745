#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace eng {

/// Object trees loaded from content/templates/ (and popups and layouts),
/// kept in the scene of templates: they never wake, count as inactive, and
/// their components can be read and written; such writes last for the process.
class Templates final {
public:
    /// The template at `path` ("templates/areas/campfire"), loaded on first
    /// use. Throws `ContentError` when it is missing or malformed.
    static SceneObject& Get(std::string_view path);
    static bool IsLoaded(std::string_view path);
    /// Destroys every loaded template at once. Templates point at the data
    /// assets they name, so they go whenever the assets are unloaded.
    static void UnloadAll();
};

/// Builds the node described by `node` as the last child of `parent` (or a
/// root of `scene`) with the given name. Used for scenes and templates.
SceneObject& BuildNode(Scene& scene, SceneObject* parent, std::string_view name, const JsonIn& node);

}  // namespace eng
