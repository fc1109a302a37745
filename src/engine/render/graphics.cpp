#include "engine/render/graphics.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

struct FrameState {
    eng::DrawFrame lists;
    FrameData data;
    DrawStats stats;
    std::vector<std::unique_ptr<ScreenEffect>> effects;
    Color clear = Color::Hex(0x231a3a);
};

FrameState& State() {
    static FrameState state;
    return state;
}

void PushVertex(std::vector<float>& out, Vec2 position, Vec2 uv, Color color, const Quad& quad) {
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
    out.insert(out.end(), values, values + FloatsPerVertex);
}

void AddPass(const DrawList& list, int pass, FrameData& data) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const Quad& quad = list.At(i);
        const Material* material = quad.material ? quad.material : &Material::Sprite();
        const Texture* texture = quad.texture ? quad.texture : &Texture::White();
        Batch* last = data.batches.empty() ? nullptr : &data.batches.back();
        if (!last || last->pass != pass || last->material != material || last->texture != texture ||
            last->uniforms != quad.uniforms) {
            Batch batch;
            batch.material = material;
            batch.texture = texture;
            batch.uniforms = quad.uniforms;
            batch.first = static_cast<std::uint32_t>(data.vertices.size() / (FloatsPerVertex * 4));
            batch.pass = pass;
            data.batches.push_back(batch);
            last = &data.batches.back();
        }
        ++last->count;
        for (int corner = 0; corner < 4; ++corner)
            PushVertex(data.vertices, quad.corners[corner], quad.uv[corner], quad.colors[corner], quad);
    }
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
        for (int corner = 0; corner < 4; ++corner)
            PushVertex(state.data.vertices, quad.corners[corner], quad.uv[corner], quad.colors[corner], quad);
        state.data.batches.push_back(batch);
    }
}

void Gather(Scene& scene, eng::DrawFrame& lists) {
    for (Drawable* drawable : scene.FindObjectsOfType<Drawable>()) {
        if (!drawable->IsActiveAndEnabled()) continue;
        drawable->Draw(lists);
    }
}

}  // namespace

void Graphics::BuildFrame() {
    FrameState& state = State();
    state.lists.world.Clear();
    state.lists.screen.Clear();
    Gather(Runtime::Active(), state.lists);
    Gather(Runtime::Persistent(), state.lists);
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
    AddPass(state.lists.world, 0, state.data);
    AddEffects(state);
    AddPass(state.lists.screen, 1, state.data);
    state.stats.quads = static_cast<int>(state.lists.world.Size() + state.lists.screen.Size());
    // Without a card the count is what would be sent.
    state.stats.drawCalls = static_cast<int>(state.data.batches.size());
}

void Graphics::DrawFrame() {
    FrameState& state = State();
    if (GpuReady()) state.stats.drawCalls = GpuDraw(state.data);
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
