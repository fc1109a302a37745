#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

struct RoutineEntry {
    RoutineId id;
    Component* owner;
    ObjectId ownerId;
    std::vector<Routine::Handle> stack;
};

struct World {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Empty", Scene::Kind::Live);
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("Persistent", Scene::Kind::Persistent);
    std::unique_ptr<Scene> templates = std::make_unique<Scene>("Templates", Scene::Kind::Templates);

    std::uint64_t frame = 0;
    std::uint64_t sequence = 0;
    int holdDepth = 0;

    // Every registered component in update order, and those added since the
    // last step began.
    std::vector<Component*> ordered;
    std::vector<Component*> added;
    // Parts of `ordered`, in its order: those not yet started, among which
    // a step looks for components to start, and those with an `Update` or
    // a `LateUpdate` of their own (all until their first call shows
    // otherwise). Listing changes bump `lists`.
    std::vector<Component*> unstarted;
    std::vector<Component*> updating;
    std::vector<Component*> lateUpdating;
    std::uint64_t lists = 0;

    std::deque<RoutineEntry> routines;
    RoutineId nextRoutine = 1;

    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> doomedComponents;

    std::vector<std::function<void()>> hooks[5];

    std::mutex postedLock;
    std::vector<std::function<void()>> posted;

    std::vector<std::string> layers{"Default"};
    std::vector<std::function<bool()>> pendingChecks;
    std::shared_ptr<SceneLoad> load;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

bool Before(const Component* a, const Component* b) {
    int oa = a->Class().ExecutionOrder(), ob = b->Class().ExecutionOrder();
    return oa != ob ? oa < ob : false;
}

std::string Describe(Component& component) {
    return fmt::format("{} ({})", component.Object().Path(),
                       component.Class().Registered() ? component.Class().Name() : std::string_view("component"));
}

}  // namespace

// ---- Lifecycle ------------------------------------------------------------------

Lifecycle::Hold::Hold() { ++TheWorld().holdDepth; }
Lifecycle::Hold::~Hold() { --TheWorld().holdDepth; }
bool Lifecycle::Holding() { return TheWorld().holdDepth > 0; }

void Lifecycle::Register(Component& component) {
    component.sequence_ = ++TheWorld().sequence;
    TheWorld().added.push_back(&component);
}

void Lifecycle::Guard(Component& component, const char* step, void (Component::*call)()) {
    try {
        (component.*call)();
    } catch (const std::exception& error) {
        LogError("{}: {}: {}", Describe(component), step, error.what());
    } catch (...) {
        LogError("{}: {}: unknown exception", Describe(component), step);
    }
}

void Lifecycle::RecomputeActive(SceneObject& object, bool parentActive) {
    object.activeInHierarchy_ = parentActive && object.activeSelf_ && !object.scene_->IsTemplates();
    for (auto& child : object.children_) RecomputeActive(*child, object.activeInHierarchy_);
}

void Lifecycle::StopRoutinesOf(Component& component) {
    for (auto& entry : TheWorld().routines) {
        if (entry.owner != &component || entry.stack.empty()) continue;
        for (auto handle : entry.stack) handle.destroy();
        entry.stack.clear();
    }
}

void Lifecycle::RefreshComponent(Component& c) {
    if (Holding() || c.destroying_) return;
    bool active = c.object_->activeInHierarchy_;
    if (active && !c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", &Component::Awake);
        active = c.object_->activeInHierarchy_;
    }
    bool live = active && c.enabled_ && c.awoken_ && !c.destroying_;
    if (live && !c.live_) {
        c.live_ = true;
        Guard(c, "OnEnable", &Component::OnEnable);
    } else if (!live && c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", &Component::OnDisable);
    }
}

void Lifecycle::Refresh(SceneObject& root) { RefreshAll({&root}); }

void Lifecycle::RefreshAll(const std::vector<SceneObject*>& roots) {
    if (Holding()) return;
    std::vector<Component*> all;
    for (SceneObject* root : roots) {
        root->ForEachInTree([&](SceneObject& object) {
            for (auto& component : object.components_) all.push_back(component.get());
        });
    }
    std::vector<Component*> waking;
    std::vector<Component*> leaving;
    for (Component* c : all) {
        if (c->destroying_) continue;
        bool active = c->object_->activeInHierarchy_;
        if (active && !c->live_)
            waking.push_back(c);
        else if (!active && c->live_)
            leaving.push_back(c);
        if (!active) StopRoutinesOf(*c);
    }
    for (Component* c : leaving) {
        if (!c->live_) continue;
        c->live_ = false;
        Guard(*c, "OnDisable", &Component::OnDisable);
    }
    std::stable_sort(waking.begin(), waking.end(), Before);
    std::vector<ObjectId> ids;
    for (Component* c : waking) ids.push_back(c->Id());
    // Every Awake first, then every OnEnable; a step may destroy or
    // deactivate what comes after it, so each is checked again.
    for (std::size_t i = 0; i < waking.size(); ++i) {
        if (!ObjectTable::Alive(ids[i])) continue;
        Component* c = waking[i];
        if (!c->awoken_ && c->object_->activeInHierarchy_ && !c->destroying_) {
            c->awoken_ = true;
            Guard(*c, "Awake", &Component::Awake);
        }
    }
    for (std::size_t i = 0; i < waking.size(); ++i) {
        if (!ObjectTable::Alive(ids[i])) continue;
        Component* c = waking[i];
        if (!c->live_ && c->awoken_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroying_) {
            c->live_ = true;
            Guard(*c, "OnEnable", &Component::OnEnable);
        }
    }
}

void Lifecycle::Unlist(const std::unordered_set<Component*>& freed) {
    World& world = TheWorld();
    const std::size_t before = world.added.size();
    std::erase_if(world.added, [&](Component* c) { return freed.contains(c); });
    // The rest are in `ordered`, which runs by execution order and then by
    // registration, so each is found by halving instead of a pass that
    // touches every component; the started are not in `unstarted`.
    const std::size_t inOrdered = freed.size() - (before - world.added.size());
    auto key = [](const Component* c) { return std::pair(c->Class().ExecutionOrder(), c->sequence_); };
    // Found places are cleared only once every search is done.
    std::vector<Component**> places;
    auto find = [&](std::vector<Component*>& list, Component* c) {
        auto at = std::lower_bound(list.begin(), list.end(), key(c),
                                   [&](const Component* e, const auto& k) { return key(e) < k; });
        if (at == list.end() || *at != c) return false;
        places.push_back(&*at);
        return true;
    };
    // What is in `ordered` is in each part its flag says it is in.
    struct Part {
        std::vector<Component*>& list;
        bool (*in)(const Component&);
        std::size_t expected = 0, found = 0;
    };
    Part parts[] = {{world.unstarted, [](const Component& c) { return !c.started_; }},
                    {world.updating, [](const Component& c) { return c.updates_; }},
                    {world.lateUpdating, [](const Component& c) { return c.lateUpdates_; }}};
    std::size_t found = 0;
    for (Component* c : freed) {
        if (!find(world.ordered, c)) continue;
        ++found;
        for (Part& part : parts) {
            if (!part.in(*c)) continue;
            ++part.expected;
            if (find(part.list, c)) ++part.found;
        }
    }
    for (Component** place : places) *place = nullptr;
    std::erase(world.ordered, nullptr);
    // Should the lists ever be out of that order, the plain way still holds.
    auto plain = [&](std::vector<Component*>& list) {
        std::erase_if(list, [&](Component* c) { return freed.contains(c); });
    };
    if (found != inOrdered) plain(world.ordered);
    for (Part& part : parts) {
        std::erase(part.list, nullptr);
        if (found != inOrdered || part.found != part.expected) plain(part.list);
    }
    ++world.lists;
}

void Lifecycle::RunUpdates(std::vector<Component*>& list, bool late) {
    World& world = TheWorld();
    const std::uint64_t lists = world.lists;
    std::vector<Component*> idle;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->live_ || c->destroying_ || !c->started_) continue;
        if (late) {
            Guard(*c, "LateUpdate", &Component::LateUpdate);
            if (!c->lateUpdates_) idle.push_back(c);
        } else {
            Guard(*c, "Update", &Component::Update);
            if (!c->updates_) idle.push_back(c);
        }
    }
    // By pointer only, so the others are not touched again: in list order,
    // or by look-up when the lists changed under the loop.
    if (idle.empty()) return;
    if (world.lists != lists) {
        const std::unordered_set<Component*> drop(idle.begin(), idle.end());
        std::erase_if(list, [&](Component* c) { return drop.contains(c); });
        return;
    }
    std::size_t next = 0;
    std::erase_if(list, [&](Component* c) {
        if (next == idle.size() || c != idle[next]) return false;
        ++next;
        return true;
    });
}

void Lifecycle::DestroyNow(SceneObject& root) {
    std::vector<std::unique_ptr<SceneObject>>& siblings = root.parent_ ? root.parent_->children_ : root.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == siblings.end()) return;
    if (root.parent_) root.parent_->CountDraws(-static_cast<std::int64_t>(root.drawsBelow_));
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
}

void Lifecycle::ProcessDestruction() {
    World& world = TheWorld();
    while (!world.doomedObjects.empty() || !world.doomedComponents.empty()) {
        auto objects = std::move(world.doomedObjects);
        auto components = std::move(world.doomedComponents);
        world.doomedObjects.clear();
        world.doomedComponents.clear();

        std::vector<Component*> all = components;
        std::vector<ObjectId> objectIds;
        for (SceneObject* object : objects) {
            objectIds.push_back(object->Id());
            object->ForEachInTree([&](SceneObject& o) {
                for (auto& c : o.components_) all.push_back(c.get());
            });
        }
        std::vector<ObjectId> ids;
        for (Component* c : all) ids.push_back(c->Id());
        // Everything doomed is disabled before anything is destroyed.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!ObjectTable::Alive(ids[i]) || !all[i]->live_) continue;
            all[i]->live_ = false;
            Guard(*all[i], "OnDisable", &Component::OnDisable);
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!ObjectTable::Alive(ids[i])) continue;
            StopRoutinesOf(*all[i]);
            if (all[i]->awoken_) Guard(*all[i], "OnDestroy", &Component::OnDestroy);
        }
        const std::unordered_set<Component*> freed(all.begin(), all.end());
        Unlist(freed);
        for (auto& entry : world.routines)
            if (freed.contains(entry.owner)) entry.owner = nullptr;

        for (std::size_t i = 0; i < components.size(); ++i) {
            if (!ObjectTable::Alive(ids[i])) continue;
            Component* c = components[i];
            auto& list = c->object_->components_;
            if (c->draws_) {
                --c->object_->drawsHere_;
                c->object_->CountDraws(-1);
            }
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
        }
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (ObjectTable::Alive(objectIds[i])) DestroyNow(*objects[i]);
    }
}

// ---- SceneObject ----------------------------------------------------------------

SceneObject::SceneObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}

bool SceneObject::IsTemplate() const { return scene_->IsTemplates(); }

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : "/" + name_; }

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::RecomputeActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
    Lifecycle::Refresh(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw std::logic_error("an object cannot become its own descendant");
    Vec3 position = Position();
    float rotation = Rotation();
    Vec3 scale = LossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    if (parent_) parent_->CountDraws(-static_cast<std::int64_t>(drawsBelow_));
    if (parent) parent->CountDraws(drawsBelow_);
    Scene* target = parent ? parent->scene_ : scene_;
    auto& to = parent ? parent->children_ : target->roots_;
    to.push_back(std::move(owned));
    parent_ = parent;
    PoseChanged();
    if (target != scene_) ForEachInTree([&](SceneObject& o) { o.scene_ = target; });

    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto safe = [](float s) { return s == 0 ? 1.0f : s; };
        SetLocalScale(
            Vec3{scale.x / safe(parentScale.x), scale.y / safe(parentScale.y), scale.z / safe(parentScale.z)});
    }
    Lifecycle::RecomputeActive(*this, parent ? parent->activeInHierarchy_ : true);
    Lifecycle::Refresh(*this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part && !child->destroying_) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = SiblingIndex();
    std::unique_ptr<SceneObject> owned = std::move(list[current]);
    list.erase(list.begin() + current);
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(owned));
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* at = parent_; at; at = at->parent_)
        if (at == &other) return true;
    return false;
}

SceneObject::Affine SceneObject::Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

SceneObject::Affine SceneObject::Affine::Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

SceneObject::Affine SceneObject::LocalMatrix() const {
    // Most objects are never turned; their matrix needs no sine.
    float cs = 1, sn = 0;
    if (localRotation_ != 0) {
        const float radians = localRotation_ * Deg2Rad;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
            cs * localScale_.y, localPosition_.x,   localPosition_.y};
}

void SceneObject::ComputePose() const {
    // The same sums, in the same order, as composing the chain afresh: a
    // cached pose is bit for bit the one it stands for.
    const Affine local = LocalMatrix();
    if (parent_) {
        const WorldPose& parent = parent_->Pose();
        pose_.matrix = parent.matrix * local;
        pose_.depth = parent.depth + localPosition_.z;
        pose_.rotation = WrapDegrees(parent.rotation + localRotation_);
        pose_.scale = {parent.scale.x * localScale_.x, parent.scale.y * localScale_.y, parent.scale.z * localScale_.z};
    } else {
        pose_.matrix = local;
        pose_.depth = 0 + localPosition_.z;
        pose_.rotation = WrapDegrees(0 + localRotation_);
        pose_.scale = {1 * localScale_.x, 1 * localScale_.y, 1 * localScale_.z};
    }
    poseValid_ = true;
}

void SceneObject::CountDraws(std::int64_t delta) {
    for (SceneObject* at = this; at; at = at->parent_)
        at->drawsBelow_ = static_cast<std::uint32_t>(at->drawsBelow_ + delta);
}

void SceneObject::MarkPoseStale() {
    poseValid_ = false;
    for (const auto& child : children_)
        if (child->poseValid_) child->MarkPoseStale();
}

Vec3 SceneObject::Position() const {
    const WorldPose& pose = Pose();
    return {pose.matrix.tx, pose.matrix.ty, pose.depth};
}

void SceneObject::SetPosition(Vec3 position) {
    Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(ToVec2(position)) : ToVec2(position);
    float depth = position.z - (parent_ ? parent_->WorldDepth() : 0);
    SetLocalPosition(Vec3{local.x, local.y, depth});
}

float SceneObject::Rotation() const { return Pose().rotation; }

void SceneObject::SetRotation(float degrees) { SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0)); }

Vec3 SceneObject::LossyScale() const { return Pose().scale; }

void SceneObject::SetRight(Vec2 v) {
    Vec2 n = Normalized(v);
    SetRotation(n == Vec2{0, 0} ? 0 : AngleOf(n));
}

void SceneObject::SetUp(Vec2 v) {
    Vec2 n = Normalized(v);
    SetRotation(n == Vec2{0, 0} ? 0 : AngleOf(n) - 90);
}

Vec2 SceneObject::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
Vec2 SceneObject::InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
Vec2 SceneObject::TransformVector(Vec2 local) const { return WorldMatrix().ApplyVector(local); }

Component& SceneObject::Add(const ClassInfo& info) {
    Referent* made = info.Create();
    auto* component = dynamic_cast<Component*>(made);
    if (!component) {
        delete made;
        throw std::logic_error(fmt::format("{} is no component that can be added", info.Name()));
    }
    component->object_ = this;
    component->class_ = &info;
    components_.emplace_back(component);
    if (component->draws_) {
        ++drawsHere_;
        CountDraws(1);
    }
    Lifecycle::Register(*component);
    Lifecycle::RefreshComponent(*component);
    return *component;
}

int LayerIndex(std::string_view name) {
    auto& layers = TheWorld().layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    layers.emplace_back(name);
    return static_cast<int>(layers.size() - 1);
}

std::string_view LayerName(int index) {
    auto& layers = TheWorld().layers;
    return index >= 0 && index < static_cast<int>(layers.size()) ? std::string_view(layers[index]) : std::string_view();
}

// ---- Component ------------------------------------------------------------------

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (awoken_) Lifecycle::RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return live_; }

RoutineId Component::StartRoutine(Routine routine) {
    World& world = TheWorld();
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (!object_->ActiveInHierarchy() || destroying_) {
        // As on a deactivated object: the routine never runs.
        handle.destroy();
        return 0;
    }
    RoutineId id = world.nextRoutine++;
    world.routines.push_back(RoutineEntry{id, this, Id(), {handle}});
    Runtime::DriveRoutine(id);
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& entry : TheWorld().routines) {
        if (entry.id != id || entry.owner != this) continue;
        for (auto handle : entry.stack) handle.destroy();
        entry.stack.clear();
    }
}

void Component::StopAllRoutines() { Lifecycle::StopRoutinesOf(*this); }

void Destroy(SceneObject& object) {
    if (object.destroying_) return;
    object.ForEachInTree([](SceneObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroying_ = true;
    });
    TheWorld().doomedObjects.push_back(&object);
}

void Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    TheWorld().doomedComponents.push_back(&component);
}

// ---- Scene ----------------------------------------------------------------------

Scene::Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(*this, std::move(name));
    if (parent) {
        object->scene_ = parent->scene_;
        object->parent_ = parent;
        parent->children_.emplace_back(object);
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.emplace_back(object);
        object->activeInHierarchy_ = !IsTemplates();
    }
    return *object;
}

SceneObject* Scene::Find(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name_ != head || root->destroying_) continue;
        return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

// ---- Runtime --------------------------------------------------------------------

Scene& Runtime::Active() { return *TheWorld().active; }
Scene& Runtime::Persistent() { return *TheWorld().persistent; }
Scene& Runtime::Templates() { return *TheWorld().templates; }

void Runtime::MarkPersistent(SceneObject& object) {
    if (object.parent_ || object.scene_->GetKind() != Scene::Kind::Live) return;
    auto& roots = object.scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    Scene& persistent = *TheWorld().persistent;
    owned->ForEachInTree([&](SceneObject& o) { o.scene_ = &persistent; });
    persistent.roots_.push_back(std::move(owned));
}

void Runtime::Hook(Phase phase, std::function<void()> hook) {
    TheWorld().hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

namespace {

void RunHooks(Phase phase) {
    for (auto& hook : TheWorld().hooks[static_cast<int>(phase)]) {
        try {
            hook();
        } catch (const std::exception& error) {
            LogError("engine step: {}", error.what());
        }
    }
}

/// As std::merge of the two (the list's own first among equals), but each
/// addition finds its place by halving: a step that adds a few components
/// does not touch every listed one.
void MergeInto(std::vector<Component*>& list, const std::vector<Component*>& added) {
    std::vector<Component*> merged;
    merged.reserve(list.size() + added.size());
    auto from = list.begin();
    for (Component* component : added) {
        auto at = std::upper_bound(from, list.end(), component, Before);
        merged.insert(merged.end(), from, at);
        merged.push_back(component);
        from = at;
    }
    merged.insert(merged.end(), from, list.end());
    list = std::move(merged);
}

void MergeAdded() {
    World& world = TheWorld();
    if (world.added.empty()) return;
    auto added = std::move(world.added);
    world.added.clear();
    std::stable_sort(added.begin(), added.end(), Before);
    MergeInto(world.ordered, added);
    // Merging the same additions into a part of the list keeps that part in
    // the list's order.
    MergeInto(world.unstarted, added);
    MergeInto(world.updating, added);
    MergeInto(world.lateUpdating, added);
    ++world.lists;
}

template <class F>
void ForEachOrdered(F&& step) {
    World& world = TheWorld();
    std::size_t count = world.ordered.size();
    for (std::size_t i = 0; i < count && i < world.ordered.size(); ++i) {
        Component* c = world.ordered[i];
        if (c->IsActiveAndEnabled() && !c->IsDestroying()) step(*c);
    }
}

}  // namespace

bool Runtime::RoutineReady(RoutineId id, int phase) {
    for (auto& entry : TheWorld().routines) {
        if (entry.id != id || entry.stack.empty()) continue;
        auto& promise = entry.stack.back().promise();
        switch (promise.wait) {
            case Routine::WaitKind::None:
                return true;
            case Routine::WaitKind::NextFrame:
                return phase == 0 && TheWorld().frame > promise.frame;
            case Routine::WaitKind::EndOfFrame:
                return phase == 1;
            case Routine::WaitKind::Seconds:
                // Steps land on whole multiples of the step, which a sum of
                // seconds misses by rounding: a wait lasts as many steps
                // whichever step it began at.
                return phase == 0 && Now() + 1e-9 >= promise.until;
            case Routine::WaitKind::Until:
                return phase == 0 && promise.condition();
            case Routine::WaitKind::Child:
                return true;
        }
    }
    return false;
}

void Runtime::DriveRoutine(RoutineId id, int phase) {
    World& world = TheWorld();
    auto find = [&]() -> RoutineEntry* {
        for (auto& entry : world.routines)
            if (entry.id == id) return &entry;
        return nullptr;
    };
    for (RoutineEntry* entry = find(); entry && !entry->stack.empty(); entry = find()) {
        if (!entry->owner || !ObjectTable::Alive(entry->ownerId) || entry->owner->IsDestroying() ||
            !entry->owner->Object().ActiveInHierarchy()) {
            for (auto handle : entry->stack) handle.destroy();
            entry->stack.clear();
            return;
        }
        Routine::Handle top = entry->stack.back();
        auto& promise = top.promise();
        if (promise.wait == Routine::WaitKind::Child) {
            Routine::Handle child = std::exchange(promise.child, {});
            promise.wait = Routine::WaitKind::None;
            entry->stack.push_back(child);
            continue;
        }
        bool ready = false;
        try {
            ready = phase < 0 || RoutineReady(id, phase);
        } catch (const std::exception& error) {
            LogError("{}: routine condition: {}", Describe(*entry->owner), error.what());
            for (auto handle : entry->stack) handle.destroy();
            entry->stack.clear();
            return;
        }
        if (!ready) return;
        phase = -1;  // later steps of the same stack follow at once
        promise.wait = Routine::WaitKind::None;
        Component* owner = entry->owner;
        top.resume();
        entry = find();
        if (!entry) return;
        if (top.done()) {
            std::exception_ptr error = top.promise().error;
            entry->stack.pop_back();
            top.destroy();
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    LogError("{}: routine: {}", Describe(*owner), e.what());
                } catch (...) {
                    LogError("{}: routine: unknown exception", Describe(*owner));
                }
                for (auto handle : entry->stack) handle.destroy();
                entry->stack.clear();
                return;
            }
            continue;
        }
        if (top.promise().wait != Routine::WaitKind::Child) return;
    }
}

void Runtime::RunRoutines(int phase) {
    World& world = TheWorld();
    std::vector<RoutineId> ids;
    for (auto& entry : world.routines)
        if (!entry.stack.empty()) ids.push_back(entry.id);
    for (RoutineId id : ids) DriveRoutine(id, phase);
    std::erase_if(world.routines, [](const RoutineEntry& entry) { return entry.stack.empty(); });
}

void Runtime::Step() {
    World& world = TheWorld();
    ++world.frame;
    RunHooks(Phase::Input);
    RunHooks(Phase::Replies);
    MergeAdded();

    std::vector<Component*> starting;
    const std::uint64_t lists = world.lists;
    for (Component* c : world.unstarted)
        if (!c->started_ && c->IsActiveAndEnabled()) starting.push_back(c);
    std::vector<ObjectId> startingIds;
    for (Component* c : starting) startingIds.push_back(c->Id());
    for (std::size_t i = 0; i < starting.size(); ++i) {
        if (!ObjectTable::Alive(startingIds[i]) || starting[i]->started_ || !starting[i]->IsActiveAndEnabled())
            continue;
        starting[i]->started_ = true;
        Lifecycle::Guard(*starting[i], "Start", &Component::Start);
    }
    // `starting` runs in the order of `unstarted`: matched by pointer, only
    // those just started are looked at.
    if (!starting.empty() && world.lists == lists) {
        std::size_t next = 0;
        std::erase_if(world.unstarted, [&](Component* c) {
            if (next == starting.size() || c != starting[next]) return false;
            return starting[next++]->started_;
        });
    } else if (!starting.empty()) {
        std::erase_if(world.unstarted, [](const Component* c) { return c->started_; });
    }

    Lifecycle::RunUpdates(world.updating, false);
    RunRoutines(0);
    RunHooks(Phase::AfterUpdate);
    RunPosted();
    Lifecycle::RunUpdates(world.lateUpdating, true);
    RunRoutines(1);
    RunHooks(Phase::EndOfFrame);
    Lifecycle::ProcessDestruction();
    if (world.load && !world.load->done) FinishLoad();
    RunHooks(Phase::AfterDestroy);
}

void Runtime::Advance(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Runtime::Post(std::function<void()> work) {
    World& world = TheWorld();
    std::lock_guard lock(world.postedLock);
    world.posted.push_back(std::move(work));
}

void Runtime::RunPosted() {
    World& world = TheWorld();
    for (int round = 0; round < 16; ++round) {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(world.postedLock);
            work.swap(world.posted);
        }
        if (work.empty()) return;
        for (auto& item : work) {
            try {
                item();
            } catch (const std::exception& error) {
                LogError("task continuation: {}", error.what());
            }
        }
    }
}

double Runtime::Now() { return static_cast<double>(TheWorld().frame) * StepSeconds; }
std::uint64_t Runtime::Frame() { return TheWorld().frame; }

void Runtime::NotifyPause(bool paused) {
    ForEachOrdered([paused](Component& c) {
        try {
            c.OnApplicationPause(paused);
        } catch (const std::exception& error) {
            LogError("{}: OnApplicationPause: {}", Describe(c), error.what());
        }
    });
}

void Runtime::NotifyFocus(bool focused) {
    ForEachOrdered([focused](Component& c) {
        try {
            c.OnApplicationFocus(focused);
        } catch (const std::exception& error) {
            LogError("{}: OnApplicationFocus: {}", Describe(c), error.what());
        }
    });
}

void Runtime::NotifyQuit() {
    ForEachOrdered([](Component& c) { Lifecycle::Guard(c, "OnApplicationQuit", &Component::OnApplicationQuit); });
    // Pending work (saves under way) gets a bounded time to finish. Its
    // replies must still come in, or it waits the whole time for nothing.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        RunHooks(Phase::Replies);
        RunHooks(Phase::AfterUpdate);
        RunPosted();
        RunHooks(Phase::AfterDestroy);
        if (!Runtime::HasPendingWork()) break;
        // A back-end in this process needs the processor to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

namespace {

void UnloadScene(Scene& scene) {
    World& world = TheWorld();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) Destroy(scene.Root(i));
    Lifecycle::ProcessDestruction();
    (void)world;
}

}  // namespace

Scene& Runtime::ResetActive(std::string name) {
    World& world = TheWorld();
    UnloadScene(*world.active);
    world.active = std::make_unique<Scene>(std::move(name), Scene::Kind::Live);
    return *world.active;
}

std::shared_ptr<SceneLoad> Runtime::LoadScene(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::move(name);
    load->progress = 0.1f;
    TheWorld().load = load;
    return load;
}

void Runtime::FinishLoad() {
    World& world = TheWorld();
    auto load = world.load;
    world.load.reset();
    UnloadScene(*world.active);
    world.active = std::make_unique<Scene>(load->name, Scene::Kind::Live);
    try {
        BuildScene(*world.active, "scenes/" + load->name);
        load->progress = 1;
    } catch (const std::exception& error) {
        load->error = error.what();
        LogError("loading scene {}: {}", load->name, error.what());
    }
    load->done = true;
}

bool Runtime::Loading() { return TheWorld().load != nullptr; }

void Runtime::AddPendingCheck(std::function<bool()> pending) { TheWorld().pendingChecks.push_back(std::move(pending)); }

bool Runtime::HasPendingWork() {
    World& world = TheWorld();
    {
        std::lock_guard lock(world.postedLock);
        if (!world.posted.empty()) return true;
    }
    for (auto& check : world.pendingChecks)
        if (check()) return true;
    return false;
}

void Runtime::Shutdown() {
    World& world = TheWorld();
    UnloadScene(*world.active);
    UnloadScene(*world.persistent);
    for (auto& entry : world.routines)
        for (auto handle : entry.stack) handle.destroy();
    world.routines.clear();
}

// ---- Routine waits --------------------------------------------------------------

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = Runtime::Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::Seconds;
    until = Runtime::Now() + s.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::Until;
    condition = std::move(u.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    wait = WaitKind::Child;
    this->child = child.Release();
    return {};
}

}  // namespace eng
