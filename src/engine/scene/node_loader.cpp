/*
 * Builds scene object trees from JSON nodes and copies trees that already exist, making the
 * objects and components first and finishing afterwards what needs the whole tree. Both run under
 * a `Lifecycle::Hold`, so no component wakes with half its fields; outside templates, a refresh
 * follows once the hold has ended. A node that extends a template starts as a copy of it and is
 * then overwritten by its own members. Templates go through the same node code, are cached by path
 * in one shared index, and are the sources of those copies.
 */
#include <map>

#include <fmt/format.h>

#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace eng {

namespace {

/// Resolves the references written in one file's nodes.
class NodeContext final : public LoadContext {
public:
    explicit NodeContext(Scene& scene) : scene_(scene) { strict = true; }

    // `anchor` must point to a `SceneObject`: it comes untyped and is cast back unchecked.
    // Template and data paths need no anchor; without one, other paths give null.
    Referent* Resolve(std::string_view path, const void* anchor, const JsonIn& where) override {
        const auto* from = static_cast<const SceneObject*>(anchor);
        if (path.starts_with("templates/") || path.starts_with("ui/")) {
            try {
                return &Templates::Get(path);
            } catch (const ContentError& error) {
                where.Fail(error.what());
            }
        }
        if (path.starts_with("data/")) {
            try {
                return &Assets::LoadAny(path);
            } catch (const ContentError& error) {
                where.Fail(error.what());
            }
        }
        if (!from) return nullptr;
        if (path.starts_with('/')) {
            const SceneObject* top = from;
            while (top->Parent()) top = top->Parent();
            // The anchor's own tree is tried before the scene, so a tree finds itself even when
            // another root has the same name. For "/Panel/Title" under a top named `Panel`, `rest`
            // is "Panel/Title" and `slash` is 5, so "Title" is looked up from the top; "/Panel"
            // gives the top itself.
            std::string_view rest = path.substr(1);
            std::size_t slash = rest.find('/');
            if (rest.substr(0, slash) == top->Name())
                return slash == std::string_view::npos ? const_cast<SceneObject*>(top)
                                                       : top->Find(rest.substr(slash + 1));
            return scene_.Find(path);
        }
        return from->Find(path);
    }

private:
    Scene& scene_;
};

// "Image" and "Image@2" both give "Image", so an object can list several components of one class
// under different keys.
std::string_view ClassNameOf(std::string_view key) {
    std::size_t at = key.find('@');
    return at == std::string_view::npos ? key : key.substr(0, at);
}

// `nth` counts from zero and drops only at a component of exactly this class that is not being
// destroyed, because the tests before it short-circuit. Null when there are too few.
Component* ExistingComponent(SceneObject& object, const ClassInfo& info, int nth) {
    for (const auto& component : object.Components()) {
        if (&component->Class() == &info && !component->IsDestroying() && nth-- == 0) return component.get();
    }
    return nullptr;
}

SceneObject* CopyTree(const SceneObject& source, Scene& scene, SceneObject* parent,
                      std::vector<std::pair<const Component*, Component*>>& pairs, CopyContext& copy);

void ApplyNode(SceneObject& object, const JsonIn& node, NodeContext& context);

/// Copies a tree, fields and all, with the waking held off.
SceneObject& CopyWithFields(const SceneObject& source, Scene& scene, SceneObject* parent) {
    // Two passes: `CopyTree` makes every object and fills `copy.remap`, and only then are fields
    // copied, so a field may refer to an object that comes later in the tree.
    std::vector<std::pair<const Component*, Component*>> pairs;
    CopyContext copy;
    SceneObject* made = CopyTree(source, scene, parent, pairs, copy);
    for (auto& [from, to] : pairs)
        if (const SchemaBase* schema = from->Class().Schema()) schema->Copy(from, to, copy);
    return *made;
}

SceneObject& MakeNode(Scene& scene, SceneObject* parent, std::string_view name, const JsonIn& node,
                      NodeContext& context) {
    SceneObject* object = nullptr;
    if (auto extends = node.Find("extends")) {
        SceneObject* base = nullptr;
        try {
            base = &Templates::Get(extends->String());
        } catch (const ContentError& error) {
            // `Fail` has to leave by throwing, as `base` is still null here and is dereferenced
            // below.
            extends->Fail(error.what());
        }
        object = &CopyWithFields(*base, scene, parent);
        object->SetName(std::string(name));
    } else {
        object = &scene.CreateObject(std::string(name), parent);
    }
    ApplyNode(*object, node, context);
    return *object;
}

void ApplyNode(SceneObject& object, const JsonIn& node, NodeContext& context) {
    if (!node.IsObject()) node.Fail("an object node is a JSON object");
    node.ForEachMember([&](std::string_view key, const JsonIn& value) {
        // `MakeNode` has already dealt with "extends". Components and children wait until this
        // pass is over, wherever they stand in the node.
        if (key == "extends" || key == "components" || key == "children") return;
        if (key == "name")
            object.SetName(std::string(value.String()));
        else if (key == "active")
            object.SetActive(value.Bool());
        else if (key == "layer")
            object.SetLayer(value.IsNumber() ? static_cast<int>(value.Integer()) : LayerIndex(value.String()));
        else if (key == "position") {
            // Starts from the present position so that two numbers keep the depth: [8, 9] on (1,
            // 2, 5) gives (8, 9, 5).
            Vec3 p = object.LocalPosition();
            if (value.IsArray() && value.Size() == 2)
                p = {static_cast<float>(value[0].Number()), static_cast<float>(value[1].Number()), p.z};
            else
                Codec<Vec3>::Read(value, p, context);
            object.SetLocalPosition(p);
        } else if (key == "rotation")
            object.SetLocalRotation(static_cast<float>(value.Number()));
        else if (key == "scale") {
            // Unlike a position, two numbers here reset z to 1: [3, 4] on (2, 2, 2) gives (3, 4,
            // 1).
            Vec3 s = object.LocalScale();
            if (value.IsNumber())
                s = Vec3(static_cast<float>(value.Number()));
            else if (value.IsArray() && value.Size() == 2)
                s = {static_cast<float>(value[0].Number()), static_cast<float>(value[1].Number()), 1};
            else
                Codec<Vec3>::Read(value, s, context);
            object.SetLocalScale(s);
        } else if (key.starts_with("//")) {
            // A note for the designer.
        } else {
            value.Fail(fmt::format("an object node has no member \"{}\"", key));
        }
    });
    if (auto components = node.Find("components")) {
        std::map<const ClassInfo*, int> seen;
        components->ForEachMember([&](std::string_view key, const JsonIn& fields) {
            const ClassInfo* info = ClassInfo::Find(ClassNameOf(key));
            if (!info) fields.Fail(fmt::format("unknown class \"{}\"", ClassNameOf(key)));
            // Keys match components by their order within a class, not by suffix. If the base has
            // one `Image`, the first `Image` key gets index 0 and edits it; the second gets 1,
            // finds none and adds one.
            Component* component = ExistingComponent(object, *info, seen[info]++);
            if (!component) component = &object.Add(*info);
            const SchemaBase* schema = info->Schema();
            if (!schema) {
                if (fields.Size() > 0) fields.Fail(fmt::format("{} has no fields", info->Name()));
                return;
            }
            // The context is shared by the whole build, so the anchor is set again before each
            // read.
            context.anchor = &object;
            schema->Read(component, fields, context, info->Name());
        });
    }
    if (auto children = node.Find("children")) {
        auto child = [&](std::string_view name, const JsonIn& value) {
            // The parent check accepts direct children only. A child inherited from a template is
            // edited in place; otherwise a new one is made.
            if (SceneObject* existing = object.Find(name); existing && existing->Parent() == &object)
                ApplyNode(*existing, value, context);
            else
                MakeNode(object.OwnerScene(), &object, name, value, context);
        };
        if (children->IsArray()) {
            for (std::size_t i = 0; i < children->Size(); ++i) {
                JsonIn value = (*children)[i];
                auto name = value.Find("name");
                child(name ? name->String() : std::string_view("Object"), value);
            }
        } else {
            children->ForEachMember(child);
        }
    }
}

SceneObject* CopyTree(const SceneObject& source, Scene& scene, SceneObject* parent,
                      std::vector<std::pair<const Component*, Component*>>& pairs, CopyContext& copy) {
    SceneObject& object = scene.CreateObject(source.Name(), parent);
    object.SetLayer(source.Layer());
    object.SetLocalPosition(source.LocalPosition());
    object.SetLocalRotation(source.LocalRotation());
    object.SetLocalScale(source.LocalScale());
    // Copies the object's own flag, not its state in the hierarchy: objects in a templates scene
    // are never active there, yet their copies must be able to wake.
    if (!source.ActiveSelf()) object.SetActive(false);
    copy.remap[source.Id()] = &object;
    for (const auto& component : source.Components()) {
        // Doomed components and children are left out and get no `remap` entry.
        if (component->IsDestroying()) continue;
        Component& made = object.Add(component->Class());
        made.SetEnabled(component->Enabled());
        copy.remap[component->Id()] = &made;
        pairs.emplace_back(component.get(), &made);
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        if (!source.Child(i).IsDestroying()) CopyTree(source.Child(i), scene, &object, pairs, copy);
    }
    return &object;
}

std::map<std::string, SceneObject*, std::less<>>& TemplateIndex() {
    static std::map<std::string, SceneObject*, std::less<>> index;
    return index;
}

}  // namespace

SceneObject& BuildNode(Scene& scene, SceneObject* parent, std::string_view name, const JsonIn& node) {
    NodeContext context(scene);
    SceneObject* made = nullptr;
    {
        // The inner scope ends the hold before `Refresh`, which returns at once while anything is
        // held. Inside an outer hold nothing wakes here, and that holder wakes the tree.
        Lifecycle::Hold hold;
        made = &MakeNode(scene, parent, name, node, context);
        context.RunDeferred();
    }
    Lifecycle::Refresh(*made);
    return *made;
}

SceneObject& Templates::Get(std::string_view path) {
    auto& index = TemplateIndex();
    if (auto it = index.find(path); it != index.end() && ObjectTable::Alive(it->second->Id())) return *it->second;
    JsonDocument document = Content::ReadJson(path);
    // "ui/shop/Panel" gives "Panel". Without a slash, `npos + 1` wraps to 0 and the whole path is
    // the name.
    std::string name(path.substr(path.rfind('/') + 1));
    Scene& scene = Runtime::Templates();
    NodeContext context(scene);
    Lifecycle::Hold hold;
    SceneObject* made = nullptr;
    try {
        made = &MakeNode(scene, nullptr, name, document.Root(), context);
        // Indexed before the deferred work, so a reference leading back to this template finds it
        // instead of loading it again without end.
        index[std::string(path)] = made;
        context.RunDeferred();
    } catch (...) {
        // A template whose deferred work failed must not be handed out by a later call.
        index.erase(std::string(path));
        if (made) Destroy(*made);
        throw;
    }
    return *made;
}

bool Templates::IsLoaded(std::string_view path) { return TemplateIndex().contains(path); }

void Templates::UnloadAll() {
    TemplateIndex().clear();
    Scene& scene = Runtime::Templates();
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) roots.push_back(&scene.Root(i));
    for (SceneObject* root : roots) Destroy(*root);
    // Frees the templates now instead of at the end of the frame, along with everything else
    // already doomed in any scene.
    Lifecycle::ProcessDestruction();
}

void Runtime::BuildScene(Scene& scene, const std::string& path) {
    JsonDocument document = Content::ReadJson(path);
    JsonIn root = document.Root();
    NodeContext context(scene);
    // Roots are gathered and woken together so that execution order holds across them: a component
    // of order -5 in the last root wakes before one of order 5 in the first.
    std::vector<SceneObject*> roots;
    {
        Lifecycle::Hold hold;
        if (auto children = root.Find("children")) {
            children->ForEachMember([&](std::string_view name, const JsonIn& node) {
                roots.push_back(&MakeNode(scene, nullptr, name, node, context));
            });
        }
        context.RunDeferred();
    }
    // Every Awake of the scene, then every OnEnable.
    Lifecycle::RefreshAll(roots);
}

SceneObject& Instantiate(const SceneObject& source, SceneObject* parent) {
    Scene& scene = parent ? parent->OwnerScene() : Runtime::Active();
    SceneObject* made = nullptr;
    {
        Lifecycle::Hold hold;
        made = &CopyWithFields(source, scene, parent);
    }
    Lifecycle::Refresh(*made);
    return *made;
}

SceneObject& Instantiate(const SceneObject& source, Vec3 position, SceneObject* parent) {
    Scene& scene = parent ? parent->OwnerScene() : Runtime::Active();
    SceneObject* made = nullptr;
    {
        Lifecycle::Hold hold;
        made = &CopyWithFields(source, scene, parent);
        // Placed before the refresh, so `Awake` and `OnEnable` already see the final position.
        made->SetPosition(position);
    }
    Lifecycle::Refresh(*made);
    return *made;
}

}  // namespace eng
