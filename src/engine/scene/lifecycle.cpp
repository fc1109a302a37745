#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/scene/drawing_changes.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/world.h"

namespace eng {

using namespace scene_detail;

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
        StopRoutineEntry(entry);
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

std::pair<int, std::uint64_t> Lifecycle::ListKey(const Component& c) {
    return {c.Class().ExecutionOrder(), c.sequence_};
}

void Lifecycle::ListLate(Component& component) {
    World& world = TheWorld();
    std::vector<Component*>& list = world.lateUpdating;
    const auto key = ListKey(component);
    auto at = std::lower_bound(list.begin(), list.end(), key,
                               [](const Component* e, const auto& k) { return ListKey(*e) < k; });
    // One that rested in this very pass is still listed until the pass ends.
    if (at != list.end() && *at == &component) return;
    const auto place = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &component);
    if (world.lateAt && place <= *world.lateAt) ++*world.lateAt;
    ++world.lists;
}

void Lifecycle::Unlist(const std::unordered_set<Component*>& freed) {
    World& world = TheWorld();
    const std::size_t before = world.added.size();
    std::erase_if(world.added, [&](Component* c) { return freed.contains(c); });
    // The rest are in `ordered`, which runs by execution order and then by
    // registration, so each is found by halving instead of a pass that
    // touches every component; the started are not in `unstarted`.
    const std::size_t inOrdered = freed.size() - (before - world.added.size());
    auto key = [](const Component* c) { return ListKey(*c); };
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
    // The components lie all over the heap and each step is short: asking
    // for one a few places ahead hides most of the wait for its memory. The
    // step reads its object's pose, which is worked out from the parent's,
    // so once the component has come its object is asked for, and once that
    // has come its parent.
    constexpr std::size_t Ahead = 4;
    // Most of a unit's components read their first few hundred bytes in a step.
    constexpr std::size_t StepBytes = 512;
    std::size_t i = 0;
    // A late step may list a resting component again, before or after this place.
    if (late) world.lateAt = &i;
    for (; i < list.size(); ++i) {
        if (i + 3 * Ahead < list.size()) __builtin_prefetch(list[i + 3 * Ahead]);
        if (i + 2 * Ahead < list.size()) {
            PrefetchBytes(list[i + 2 * Ahead], StepBytes);
            PrefetchWhole(list[i + 2 * Ahead]->object_);
        }
        if (i + Ahead < list.size())
            if (const SceneObject* parent = list[i + Ahead]->object_->parent_) PrefetchWhole(parent);
        Component* c = list[i];
        if (!c->live_ || c->destroying_ || !c->started_) continue;
        if (late) {
            world.lateRunning = c;
            Guard(*c, "LateUpdate", &Component::LateUpdate);
            world.lateRunning = nullptr;
            if (!c->lateUpdates_) idle.push_back(c);
        } else {
            Guard(*c, "Update", &Component::Update);
            if (!c->updates_) idle.push_back(c);
        }
    }
    if (late) world.lateAt = nullptr;
    // By pointer only, so the others are not touched again: in list order,
    // or by look-up when the lists changed under the loop. One woken again
    // after it rested stays.
    if (idle.empty()) return;
    auto stays = [late](const Component* c) { return late ? c->lateUpdates_ : c->updates_; };
    if (world.lists != lists) {
        const std::unordered_set<Component*> drop(idle.begin(), idle.end());
        std::erase_if(list, [&](Component* c) { return drop.contains(c) && !stays(c); });
        return;
    }
    std::size_t next = 0;
    std::erase_if(list, [&](Component* c) {
        if (next == idle.size() || c != idle[next]) return false;
        ++next;
        return !stays(c);
    });
}

void Lifecycle::DestroyNow(SceneObject& root) {
    std::vector<std::unique_ptr<SceneObject>>& siblings = root.parent_ ? root.parent_->children_ : root.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == siblings.end()) return;
    if (root.parent_) root.parent_->CountDraws(-static_cast<std::int64_t>(root.drawsBelow_));
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    if (root.parent_)
        NoteDrawingChange(*root.parent_);
    else
        NoteDrawingChange();
}

std::vector<Component*> Lifecycle::GainedWhileDoomed(const std::vector<SceneObject*>& objects,
                                                     const std::vector<ObjectId>& objectIds,
                                                     std::unordered_set<Component*>& known) {
    std::vector<Component*> gained;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!ObjectTable::Alive(objectIds[i])) continue;
        NoteDrawingChange(*objects[i]);
        objects[i]->ForEachInTree([&](SceneObject& o) {
            o.destroying_ = true;
            for (auto& c : o.components_) {
                c->destroying_ = true;
                if (known.insert(c.get()).second) gained.push_back(c.get());
            }
        });
    }
    return gained;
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
        std::unordered_set<Component*> freed(all.begin(), all.end());
        // Those calls may have added components to the doomed trees, or made
        // objects in them (a popup that hides uncovers the one below it): they
        // are freed with their trees, so they leave the lists as well.
        for (std::vector<Component*> late = GainedWhileDoomed(objects, objectIds, freed); !late.empty();
             late = GainedWhileDoomed(objects, objectIds, freed)) {
            for (Component* c : late) {
                if (!c->live_) continue;
                c->live_ = false;
                Guard(*c, "OnDisable", &Component::OnDisable);
            }
            for (Component* c : late) {
                StopRoutinesOf(*c);
                if (c->awoken_) Guard(*c, "OnDestroy", &Component::OnDestroy);
            }
        }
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

}  // namespace eng
