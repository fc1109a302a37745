#include "engine/render/graphics.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/drawing_changes.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

/// Writes one corner's vertex at `out`.
float* PutVertex(float* out, Vec2 position, Vec2 uv, Color color, const Quad& quad) {
    const QuadValues& v = quad.values;
    const float values[FloatsPerVertex] = {
        position.x,
        position.y,
        uv.x,
        uv.y,
        quad.origin.x,
        quad.origin.y,
        color.r,
        color.g,
        color.b,
        color.a,
        v.sheet.x,
        v.sheet.y,
        v.sheet.z,
        v.sheet.w,
        v.cells.x,
        v.cells.y,
        v.frame,
        v.endFrame,
        v.frameTime,
        v.elapsed,
        v.stateDuration,
        v.stateTime,
        v.stateColor.r,
        v.stateColor.g,
        v.stateColor.b,
        v.stateColor.a,
        v.deformation,
        v.deformationAspect,
        quad.clip.x,
        quad.clip.y,
        quad.clip.x + quad.clip.width,
        quad.clip.y + quad.clip.height,
    };
    std::memcpy(out, values, sizeof(values));
    return out + FloatsPerVertex;
}

/// Room for `quads` more quads at the end of the vertices; the place to write them.
float* Grow(VertexData& out, std::size_t quads) {
    const std::size_t at = out.size();
    out.resize(at + quads * 4 * FloatsPerVertex);
    return out.data() + at;
}

float* PutQuad(float* out, const Quad& quad) {
    for (int corner = 0; corner < 4; ++corner)
        out = PutVertex(out, quad.corners[corner], quad.uv[corner], quad.colors[corner], quad);
    return out;
}

/// What decides whether two quads can share a draw call.
struct BatchState {
    const Material* material;
    const Texture* texture;
    const MaterialValues* uniforms;
    bool operator==(const BatchState&) const = default;
};

BatchState StateOf(const Quad& quad) {
    return {quad.material ? quad.material : &Material::Sprite(), quad.texture ? quad.texture : &Texture::White(),
            quad.uniforms};
}

/// The box a quad can cover.
struct Box {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Box& other) const {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
    void Add(const Box& other) {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }
};

/// A plain sprite's fragments outside its clip rect are discarded, and its
/// corners (before the squash) bound every fragment: a quad wholly outside
/// draws nothing, and leaving it out spares its page a read (the chapter
/// cards scrolled out of the selector's view).
bool ClippedAway(const Quad& quad) {
    if (quad.material && quad.material != &Material::Sprite()) return false;
    float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
    for (const Vec2& corner : quad.corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const Rect& clip = quad.clip;
    return maxX < clip.x || minX > clip.x + clip.width || maxY < clip.y || minY > clip.y + clip.height;
}

/// A sprite's colour with no alpha at any corner draws nothing, blended as
/// sprites are (an overlay faded out, a panel's invisible touch catcher),
/// but would still cost every pixel it covers a read and a blend.
bool Invisible(const Quad& quad) {
    if (quad.material && quad.material != &Material::Sprite()) return false;
    return std::all_of(quad.colors.begin(), quad.colors.end(), [](const Color& color) { return color.a <= 0; });
}

// The box of the corners as the shader squashes them about the origin,
// grown by a hair against rounding on the way to the screen.
Box BoxOf(const Quad& quad) {
    const float d = quad.values.deformation;
    const Vec2 squash{1 + d * quad.values.deformationAspect, 1 - d};
    const Vec2 first = quad.origin + (quad.corners[0] - quad.origin) * squash;
    Box box{first.x, first.y, first.x, first.y};
    for (const Vec2& corner : quad.corners) {
        const Vec2 at = quad.origin + (corner - quad.origin) * squash;
        box.Add({at.x, at.y, at.x, at.y});
    }
    const float marginX = (box.maxX - box.minX) * 0.02f, marginY = (box.maxY - box.minY) * 0.02f;
    return {box.minX - marginX, box.minY - marginY, box.maxX + marginX, box.maxY + marginY};
}

Batch& Open(FrameData& data, const BatchState& state, int pass) {
    Batch batch;
    batch.material = state.material;
    batch.texture = state.texture;
    batch.uniforms = state.uniforms;
    batch.first = static_cast<std::uint32_t>(data.vertices.size() / (FloatsPerVertex * 4));
    batch.pass = pass;
    data.batches.push_back(batch);
    return data.batches.back();
}

/// Builds a pass's draw calls. A quad may join an earlier call of its own
/// state when it overlaps nothing drawn after that call: drawing it earlier
/// then changes no pixel. A crowd sorted by height whose figures come from
/// two atlas pages stays two draw calls instead of one at every switch, and
/// a panel's text shares one call across its rows. A call keeps the boxes of
/// its quads, up to `Detailed` of them; past that, a quad's box widens the
/// kept box it grows least (a glyph the box of its line or paragraph). So the
/// rows of cards stacked or side by side (frame, picture, text) come to a
/// call per layer, not per card, however long their texts.
struct Batcher {
    static constexpr std::size_t Detailed = 48;
    struct Run {
        BatchState state;
        Box box;
        std::vector<std::uint32_t> quads;
        std::vector<Box> boxes;
        bool Covers(const Box& other) const {
            if (!box.Overlaps(other)) return false;
            return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Overlaps(other); });
        }
        void Keep(const Box& added) {
            box.Add(added);
            if (boxes.size() < Detailed) {
                boxes.push_back(added);
                return;
            }
            auto area = [](const Box& b) { return (b.maxX - b.minX) * (b.maxY - b.minY); };
            Box* best = nullptr;
            float least = 0;
            for (Box& kept : boxes) {
                Box grown = kept;
                grown.Add(added);
                const float growth = area(grown) - area(kept);
                if (!best || growth < least) {
                    best = &kept;
                    least = growth;
                }
            }
            best->Add(added);
        }
    };
    /// How many later calls a quad may pass on its way back.
    static constexpr int LookBack = 12;
    std::vector<Run> runs;
    std::size_t used = 0;

    void Add(const DrawList& list, int pass, FrameData& data) {
        used = 0;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Quad& quad = list.At(i);
            if (ClippedAway(quad) || Invisible(quad)) continue;
            const BatchState state = StateOf(quad);
            const Box box = BoxOf(quad);
            // The earliest call of its state that it can reach: the calls after it stay
            // free for the quads that must follow them.
            Run* target = nullptr;
            for (std::size_t back = used, looked = 0; back > 0 && looked < LookBack; --back, ++looked) {
                Run& run = runs[back - 1];
                if (run.state == state) target = &run;
                if (run.Covers(box)) break;
            }
            if (!target) {
                if (used == runs.size()) runs.emplace_back();
                target = &runs[used++];
                target->state = state;
                target->box = box;
                target->quads.clear();
                target->boxes.clear();
            }
            target->Keep(box);
            target->quads.push_back(static_cast<std::uint32_t>(i));
        }
        for (std::size_t r = 0; r < used; ++r) {
            Batch& batch = Open(data, runs[r].state, pass);
            batch.count = static_cast<std::uint32_t>(runs[r].quads.size());
            float* out = Grow(data.vertices, runs[r].quads.size());
            for (std::uint32_t index : runs[r].quads) out = PutQuad(out, list.At(index));
        }
    }
};

struct FrameState {
    eng::DrawFrame lists;
    FrameData data;
    DrawStats stats;
    std::vector<std::unique_ptr<ScreenEffect>> effects;
    Batcher batcher;
    /// The drawables of the active and the persistent scene, found by the
    /// last walk of each.
    struct Found {
        const Scene* scene = nullptr;
        std::uint64_t changes = 0;
        /// Only drawing components, which are all `Drawable`s.
        std::vector<Component*> drawables;
    };
    Found active, persistent;
    Color clear = Color::Hex(0x231a3a);
};

FrameState& State() {
    static FrameState state;
    return state;
}

void AddEffects(FrameState& state) {
    for (const auto& effect : state.effects) {
        if (!effect->visible) continue;
        Batch batch;
        batch.material = &Material::Find(effect->Name());
        batch.texture = &Texture::White();
        batch.uniforms = &effect->values;
        batch.pass = 2;
        batch.first = static_cast<std::uint32_t>(state.data.vertices.size() / (FloatsPerVertex * 4));
        batch.count = 1;
        Quad quad;
        quad.SetRect({0, 0, 1080, 1920});
        PutQuad(Grow(state.data.vertices, 1), quad);
        state.data.batches.push_back(batch);
    }
}

/// Collects first and draws after, so a drawable that changes the tree
/// while drawing cannot upset the walk. The tree is walked again only when
/// something that decides what it finds has changed since the last walk,
/// and then only down to where it changed: in most frames of a crowded run,
/// nothing has, and in the others a few units came or went.
void Gather(Scene& scene, eng::DrawFrame& lists, FrameState::Found& found) {
    if (found.scene != &scene || found.changes != DrawingChanges()) {
        found.drawables.clear();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) CollectDrawing(scene.Root(i), found.drawables);
        found.scene = &scene;
        found.changes = DrawingChanges();
    }
    // Drawables and their objects lie all over the heap: each is asked for
    // ahead of its turn (as much of it as a sprite, which most of them are),
    // its object once it has come, and that object's parent, whose pose its
    // own is worked out from, once the object has come.
    constexpr std::size_t Ahead = 4;
    const std::vector<Component*>& drawables = found.drawables;
    for (std::size_t i = 0; i < drawables.size(); ++i) {
        if (i + 3 * Ahead < drawables.size()) PrefetchBytes(drawables[i + 3 * Ahead], sizeof(SpriteRenderer));
        if (i + 2 * Ahead < drawables.size()) PrefetchWhole(&drawables[i + 2 * Ahead]->Object());
        if (i + Ahead < drawables.size())
            if (const SceneObject* parent = drawables[i + Ahead]->Object().Parent()) PrefetchWhole(parent);
        if (auto* drawable = static_cast<Drawable*>(drawables[i]); drawable->IsActiveAndEnabled())
            drawable->Draw(lists);
    }
}

}  // namespace

void Graphics::BuildFrame() {
    FrameState& state = State();
    state.lists.world.Clear();
    state.lists.screen.Clear();
    Gather(Runtime::Active(), state.lists, state.active);
    Gather(Runtime::Persistent(), state.lists, state.persistent);
    OnGather(state.lists);
    state.lists.world.Sort();
    state.lists.screen.Sort();

    state.data.vertices.clear();
    state.data.batches.clear();
    if (Camera* camera = Camera::Main()) {
        Rect view = camera->VisibleRect();
        state.data.worldView = {view.x, view.y, view.x + view.width, view.y + view.height};
    } else {
        state.data.worldView = {-Camera::DefaultHalfHeight * Camera::Aspect, -Camera::DefaultHalfHeight,
                                Camera::DefaultHalfHeight * Camera::Aspect, Camera::DefaultHalfHeight};
    }
    state.batcher.Add(state.lists.world, 0, state.data);
    AddEffects(state);
    state.batcher.Add(state.lists.screen, 1, state.data);
    state.stats.quads = static_cast<int>(state.lists.world.Size() + state.lists.screen.Size());
    // Without a card the count is what would be sent.
    state.stats.batches = static_cast<int>(state.data.batches.size());
    const auto screen = std::find_if(state.data.batches.begin(), state.data.batches.end(),
                                     [](const Batch& batch) { return batch.pass != 0; });
    state.stats.worldOverScreen = static_cast<int>(
        std::count_if(screen, state.data.batches.end(), [](const Batch& batch) { return batch.pass == 0; }));
    state.stats.drawCalls = state.stats.drawPieces = static_cast<int>(GroupCalls(state.data).size());
    state.stats.keptPixels = 0;
}

void Graphics::DrawFrame() {
    FrameState& state = State();
    if (GpuReady()) state.stats.drawCalls = GpuDraw(state.data, &state.stats.drawPieces, &state.stats.keptPixels);
    Texture::EndFrame();
}

const DrawStats& Graphics::Stats() { return State().stats; }
eng::DrawFrame& Graphics::Lists() { return State().lists; }

ScreenEffect& Graphics::Effect(std::string_view name) {
    for (auto& effect : State().effects)
        if (effect->Name() == name) return *effect;
    return *State().effects.emplace_back(std::make_unique<ScreenEffect>(std::string(name)));
}

void Graphics::RemoveEffect(std::string_view name) {
    std::erase_if(State().effects, [name](const auto& effect) { return effect->Name() == name; });
}

void Graphics::SetClearColor(Color color) { State().clear = color; }
Color Graphics::ClearColor() { return State().clear; }

}  // namespace eng
