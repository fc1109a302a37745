/*
 * Keeps the tree of objects, their poses and the lists of what they draw. Poses and drawing lists
 * are cached: a change marks the affected objects stale, and the next reader works them out again.
 * Staleness of a pose runs down to the children, while that of a drawing list runs up to the
 * ancestors, whose lists contain it. Parents own their children and scenes their roots, so moving
 * an object means moving its unique_ptr between lists and then bringing counts, pose, scene and
 * active state into line.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/drawing_changes.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/world.h"

namespace eng {

using namespace scene_detail;

namespace {
// Only ever rises, so a reader can keep the last number it saw and compare.
std::uint64_t drawingChanges = 0;
}

std::uint64_t DrawingChanges() { return drawingChanges; }
void NoteDrawingChange() { ++drawingChanges; }
namespace {
/// By object slot, what an object with children found to draw in its
/// subtree at the last walk, and whether that still holds. An entry of
/// another generation is a gone object's and holds nothing.
struct DrawingFound {
    std::uint32_t generation = 0;
    bool fresh = false;
    std::vector<Component*> components;
};
// Grows on demand in CollectDrawing; a slot beyond its end has nothing remembered.
std::vector<DrawingFound> drawingFound;
}  // namespace

void NoteDrawingChange(const SceneObject& at) {
    ++drawingChanges;
    // Not stopping at an object already marked: a hidden subtree is passed
    // over by a walk and stays marked while those above it are found again.
    for (const SceneObject* object = &at; object; object = object->Parent()) {
        const ObjectId id = object->Id();
        if (id.index < drawingFound.size()) drawingFound[id.index].fresh = false;
    }
}

void CollectDrawing(const SceneObject& root, std::vector<Component*>& out) { Lifecycle::CollectDrawing(root, out); }

void PrefetchChildList(const SceneObject& object) { Lifecycle::PrefetchChildList(object); }
void PrefetchChildren(const SceneObject& object) { Lifecycle::PrefetchChildren(object); }

void Lifecycle::PrefetchChildList(const SceneObject& object) { __builtin_prefetch(object.children_.data()); }

void Lifecycle::PrefetchChildren(const SceneObject& object) {
    for (const auto& child : object.children_) PrefetchWhole(child.get());
}

// Appends an object's own components before those of its children, in sibling order. An inactive
// object or one with nothing to draw in its subtree is passed over without touching its remembered
// list.
void Lifecycle::CollectDrawing(const SceneObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf_ || object.drawsBelow_ == 0) return;
    const auto own = [&] {
        if (object.drawsHere_ == 0) return;
        for (const auto& component : object.components_)
            if (component->draws_ && !component->destroying_) out.push_back(component.get());
    };
    // Without children there is little to save, so nothing is remembered.
    if (object.children_.empty()) {
        own();
        return;
    }
    const ObjectId id = object.Id();
    if (id.index < drawingFound.size()) {
        const DrawingFound& found = drawingFound[id.index];
        if (found.fresh && found.generation == id.generation) {
            out.insert(out.end(), found.components.begin(), found.components.end());
            return;
        }
    }
    // The output already holds what earlier objects added; this object's share starts here and is
    // copied into its entry below.
    const std::size_t first = out.size();
    own();
    for (const auto& child : object.children_) CollectDrawing(*child, out);
    // Doubling keeps growth rare: slot 10 with 8 entries gives 16, the larger of 11 and 16.
    if (id.index >= drawingFound.size())
        drawingFound.resize(std::max<std::size_t>(id.index + 1, drawingFound.size() * 2));
    // Taken only now, because the calls for the children may have resized the vector and moved its
    // entries.
    DrawingFound& found = drawingFound[id.index];
    found.generation = id.generation;
    found.components.assign(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    found.fresh = true;
}

SceneObject::SceneObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}

bool SceneObject::IsTemplate() const { return scene_->IsTemplates(); }

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : "/" + name_; }

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NoteDrawingChange(*this);
    Lifecycle::RecomputeActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
    Lifecycle::Refresh(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Under its own descendant the object would be owned by its own subtree, cut off from the
    // scene, and walks up the parents would never end.
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw std::logic_error("an object cannot become its own descendant");
    if (parent_)
        NoteDrawingChange(*parent_);
    else
        NoteDrawingChange();
    // Read before anything is relinked, since the world pose is worked out through the current
    // parent.
    Vec3 position = Position();
    float rotation = Rotation();
    Vec3 scale = LossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    // The count covers the whole moved subtree. With 3 drawing components in it, the old ancestors
    // lose 3 and the new ones gain 3, so an ancestor of both ends up unchanged.
    if (parent_) parent_->CountDraws(-static_cast<std::int64_t>(drawsBelow_));
    if (parent) parent->CountDraws(drawsBelow_);
    // Without a parent the object stays in its present scene and becomes the last root.
    Scene* target = parent ? parent->scene_ : scene_;
    auto& to = parent ? parent->children_ : target->roots_;
    to.push_back(std::move(owned));
    parent_ = parent;
    if (parent) NoteDrawingChange(*parent);
    // The cached pose was composed with the old parent, so it is dropped after the new one is set
    // and before the setters below use it.
    PoseChanged();
    if (target != scene_) ForEachInTree([&](SceneObject& o) { o.scene_ = target; });

    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent of scale 2 becomes a local 3. Under a parent scale of
        // 0 no local value could restore it, so 6 is kept and a division by zero avoided.
        auto safe = [](float s) { return s == 0 ? 1.0f : s; };
        SetLocalScale(
            Vec3{scale.x / safe(parentScale.x), scale.y / safe(parentScale.y), scale.z / safe(parentScale.z)});
    }
    Lifecycle::RecomputeActive(*this, parent ? parent->activeInHierarchy_ : true);
    Lifecycle::Refresh(*this);
}

// Empty parts and "." are skipped, so "A//B" equals "A/B" and an empty path gives the object
// itself. Among children of one name the first live one is followed, with no return to the others.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Above a root there is nothing, so the walk stops and the result is null.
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
    if (parent_)
        NoteDrawingChange(*parent_);
    else
        NoteDrawingChange();
    int current = SiblingIndex();
    std::unique_ptr<SceneObject> owned = std::move(list[current]);
    list.erase(list.begin() + current);
    // The index counts in the list without the object: in A, B, C, moving A to 1 gives B, A, C. An
    // index out of range means the end.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(owned));
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* at = parent_; at; at = at->parent_)
        if (at == &other) return true;
    return false;
}

// The right operand applies first, so a parent's matrix times a child's local one leads from the
// child's space to the parent's outer space.
SceneObject::Affine SceneObject::Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

SceneObject::Affine SceneObject::Affine::Inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on an axis flattens the matrix and leaves no inverse; a default Affine is
    // returned instead of dividing by zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Scales first, then turns, then moves. A turn of 90 degrees with scale 2, 1 gives a = 0, b = 2, c
// = -1, d = 0: the x axis points up at double length.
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
        // Depths simply add up; a parent's scale and rotation do not affect them.
        pose_.depth = parent.depth + localPosition_.z;
        pose_.rotation = WrapDegrees(parent.rotation + localRotation_);
        // Rotation and scale are carried beside the matrix. Under a turned child an uneven parent
        // scale skews the matrix, which these two values cannot express.
        pose_.scale = {parent.scale.x * localScale_.x, parent.scale.y * localScale_.y, parent.scale.z * localScale_.z};
    } else {
        pose_.matrix = local;
        // Adding to 0 is not idle: it turns a negative zero into a plain one, as the sum over a
        // chain would.
        pose_.depth = 0 + localPosition_.z;
        pose_.rotation = WrapDegrees(0 + localRotation_);
        pose_.scale = {1 * localScale_.x, 1 * localScale_.y, 1 * localScale_.z};
    }
    poseValid_ = true;
}

// Starts at the object itself, so drawsBelow_ includes its own components. CollectDrawing skips a
// subtree at 0, so a missed count would hide it.
void SceneObject::CountDraws(std::int64_t delta) {
    NoteDrawingChange(*this);
    for (SceneObject* at = this; at; at = at->parent_)
        at->drawsBelow_ = static_cast<std::uint32_t>(at->drawsBelow_ + delta);
}

// A stale child is not entered, as everything below it is stale already: working out a pose asks
// for the parent's first, so no valid pose lies under a stale one.
void SceneObject::MarkPoseStale() {
    poseValid_ = false;
    for (const auto& child : children_)
        if (child->poseValid_) child->MarkPoseStale();
}

Vec3 SceneObject::Position() const {
    const WorldPose& pose = Pose();
    return {pose.matrix.tx, pose.matrix.ty, pose.depth};
}

// Goes back through the parent: with the parent at x 10 and scale 2, a world x of 14 becomes a
// local 2.
void SceneObject::SetPosition(Vec3 position) {
    Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(ToVec2(position)) : ToVec2(position);
    float depth = position.z - (parent_ ? parent_->WorldDepth() : 0);
    SetLocalPosition(Vec3{local.x, local.y, depth});
}

float SceneObject::Rotation() const { return Pose().rotation; }

// Under a parent turned by 30 degrees, a world rotation of 90 is stored as 60.
void SceneObject::SetRotation(float degrees) { SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0)); }

Vec3 SceneObject::LossyScale() const { return Pose().scale; }

void SceneObject::SetRight(Vec2 v) {
    Vec2 n = Normalized(v);
    SetRotation(n == Vec2{0, 0} ? 0 : AngleOf(n));
}

void SceneObject::SetUp(Vec2 v) {
    Vec2 n = Normalized(v);
    // The up axis is a quarter turn ahead of the right one, so up along y, at 90 degrees, means a
    // rotation of 0. A zero vector has no direction and also gives 0.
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
    // Set only after construction, so a component's constructor cannot reach its object yet.
    component->object_ = this;
    component->class_ = &info;
    // Added to an object on its way out, it goes with it without waking.
    component->destroying_ = destroying_;
    components_.emplace_back(component);
    // Counted as the flag stands after construction, and before Register and RefreshComponent see
    // the component.
    if (component->draws_) {
        ++drawsHere_;
        CountDraws(1);
    }
    Lifecycle::Register(*component);
    Lifecycle::RefreshComponent(*component);
    return *component;
}

// An unknown name is added rather than refused, so a misspelled one quietly gets a layer of its
// own.
int LayerIndex(std::string_view name) {
    auto& layers = TheWorld().layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    layers.emplace_back(name);
    return static_cast<int>(layers.size() - 1);
}

// An index out of range gives an empty view. Otherwise the view leads into the world's layer list,
// so copy it to keep it.
std::string_view LayerName(int index) {
    auto& layers = TheWorld().layers;
    return index >= 0 && index < static_cast<int>(layers.size()) ? std::string_view(layers[index]) : std::string_view();
}

}  // namespace eng
