#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

struct Program {
    GLuint id = 0;
    GLint view = -1;
    GLint texture = -1;
    GLint time = -1;
    /// The samplers of the pages after the first.
    GLint more[PagesPerCall - 1] = {-1, -1, -1};
    struct Uniform {
        GLint location;
        GLenum type;
    };
    std::map<std::string, Uniform, std::less<>> uniforms;
    bool failed = false;
};

/// What a quad reads of its picture, as its vertices tell it: the picture,
/// its sheet, cells and frames, and the part of the frame between its corners.
struct ShownKey {
    const Texture* texture = nullptr;
    float values[12] = {};
    bool operator==(const ShownKey& other) const {
        return texture == other.texture && std::memcmp(values, other.values, sizeof values) == 0;
    }
};

struct ShownKeyHash {
    std::size_t operator()(const ShownKey& key) const {
        std::size_t hash = std::hash<const void*>()(key.texture);
        for (float value : key.values) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            hash = (hash ^ bits) * 0x100000001b3ull;
        }
        return hash;
    }
};

/// What a call's quads need of the sprite shader (see `ShadingOf`).
enum class Shading { Full, Plain, White };

struct GpuState {
    bool ready = false;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    /// One number a vertex: which of the call's pages its quad reads.
    GLuint pageBuffer = 0;
    std::vector<float> pages;
    std::size_t indexQuads = 0;
    /// By the shaders' files, how the quads are shaded (see `ShadingOf`)
    /// and whether a call reads several pages.
    std::map<std::tuple<std::string, std::string, Shading, bool>, Program> programs;
    /// The frame's vertices as sent: the sprites' quads cut down to what
    /// their pictures show (see `CutToShown`).
    VertexData sent;
    /// By a quad's picture, frames and part of them read, the part of them
    /// that shows anything (see `ShownPart`).
    std::unordered_map<ShownKey, Vec4, ShownKeyHash> shown;
    /// The picture under a popup's dimmed backdrop, kept from frame to
    /// frame (see `GpuDraw`).
    struct Kept {
        GLuint framebuffer = 0;
        GLuint colour = 0;
        GLsizei width = 0, height = 0;
        /// What the kept pixels show, when `held`: the frame's shape (the
        /// viewport, the clear, the views, the calls and batches) and the
        /// vertices of its quads up to the veil.
        std::vector<std::byte> shape;
        std::vector<float> quads;
        bool held = false;
        /// The drawing of the kept pixels reads the clock: kept, it would stand still.
        bool moving = false;
        /// The last frame's shape and quads under its veil, and this frame's shape.
        std::vector<std::byte> lastShape, nowShape;
        std::vector<float> lastQuads;
        bool on = true;
        /// The card could not give a picture to keep.
        bool unable = false;
    } kept;
};

GpuState& Gpu() {
    static GpuState state;
    return state;
}

std::string ReadShader(const std::string& file) {
    std::ifstream in(Content::ContentDir() / "shaders" / file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GLuint Compile(GLenum kind, const std::string& source, const std::string& file) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        LogError("shader {}: {}", file, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

constexpr const char* AttributeNames[] = {"aPos",    "aUv",         "aOrigin", "aColor", "aSheet", "aCells",
                                          "aTiming", "aStateColor", "aDeform", "aClip",  "aPage"};
constexpr GLuint PageAttribute = 10;
constexpr int AttributeSizes[] = {2, 2, 2, 4, 4, 4, 4, 4, 2, 4};

/// The shader's text with `define` added after its version line.
std::string WithDefine(std::string text, const char* define) {
    const std::size_t line = text.find('\n');
    text.insert(line == std::string::npos ? text.size() : line + 1, std::string("#define ") + define + "\n");
    return text;
}

Program& ProgramFor(const Material& material, Shading shading, bool paged) {
    auto key = std::make_tuple(material.VertexShader(), material.FragmentShader(), shading, paged);
    auto& programs = Gpu().programs;
    auto it = programs.find(key);
    if (it != programs.end()) return it->second;
    Program& program = programs[key];
    const std::string& vertexFile = std::get<0>(key);
    const std::string& fragmentFile = std::get<1>(key);
    std::string vertexText = ReadShader(vertexFile), fragmentText = ReadShader(fragmentFile);
    if (vertexText.empty() || fragmentText.empty()) {
        LogError("material {}: no shader {} or {} in the shaders folder", material.Name(), vertexFile, fragmentFile);
        program.failed = true;
        return program;
    }
    if (shading != Shading::Full) fragmentText = WithDefine(std::move(fragmentText), "PLAIN_QUADS");
    if (shading == Shading::White) fragmentText = WithDefine(std::move(fragmentText), "WHITE_QUADS");
    if (paged) fragmentText = WithDefine(std::move(fragmentText), "PAGES");
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexText, vertexFile);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText, fragmentFile);
    if (!vertex || !fragment) {
        program.failed = true;
        return program;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    for (int i = 0; i < 11; ++i) glBindAttribLocation(program.id, i, AttributeNames[i]);
    glLinkProgram(program.id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
        LogError("material {}: {}", material.Name(), log);
        program.failed = true;
        return program;
    }
    program.view = glGetUniformLocation(program.id, "uView");
    program.texture = glGetUniformLocation(program.id, "uTexture");
    program.time = glGetUniformLocation(program.id, "_Time");
    for (int page = 1; page < PagesPerCall; ++page)
        program.more[page - 1] = glGetUniformLocation(program.id, fmt::format("uTexture{}", page).c_str());
    GLint count = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        program.uniforms[name] = {glGetUniformLocation(program.id, name), type};
    }
    return program;
}

void SetUniforms(const Program& program, const MaterialValues& values) {
    for (const auto& [name, value] : values.extra) {
        auto it = program.uniforms.find(name);
        if (it == program.uniforms.end()) continue;
        switch (it->second.type) {
            case GL_FLOAT:
                glUniform1f(it->second.location, value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(it->second.location, value.x, value.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(it->second.location, value.x, value.y, value.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(it->second.location, value.x, value.y, value.z, value.w);
                break;
            default:
                break;
        }
    }
}

/// How a run of quads is shaded: plain when none is cut by its clip rect and
/// none flashes its state colour, white when besides every corner's colour
/// is opaque white. The sprite shader then leaves out the clip test and the
/// flash, and for white quads the tint too: with software drawing each is a
/// good part of a pixel's cost. Read from the vertices as the shaders would
/// read them.
Shading ShadingOf(const FrameData& frame, std::uint32_t first, std::uint32_t count) {
    const float* vertex = frame.vertices.data() + static_cast<std::size_t>(first) * 4 * FloatsPerVertex;
    const float* end = vertex + static_cast<std::size_t>(count) * 4 * FloatsPerVertex;
    bool white = true;
    for (; vertex < end; vertex += FloatsPerVertex) {
        const float x = vertex[0], y = vertex[1];
        const float* clip = vertex + 28;
        if (x < clip[0] || y < clip[1] || x > clip[2] || y > clip[3]) return Shading::Full;
        const float* timing = vertex + 18;
        const float* state = vertex + 22;
        const float fade = 1 - std::clamp(timing[3] / std::max(timing[2], 1e-4f), 0.0f, 1.0f);
        const float strength = 1 - std::min({state[0], state[1], state[2]});
        if (fade * strength * state[3] > 0) return Shading::Full;
        const float* color = vertex + 6;
        white = white && color[0] == 1 && color[1] == 1 && color[2] == 1 && color[3] == 1;
    }
    return white ? Shading::White : Shading::Plain;
}

/// The part of its frames (corner uv, 0 to 1) that a quad's reads can find
/// anything shown in, over every frame its animation may pick: the frame is
/// chosen by the vertex shader from the time, and a cut made for one frame
/// must not clip the next. `uv` is the part of the frame its corners span.
Vec4 ShownPart(const Texture& texture, const float* vertex, Vec4 uv) {
    GpuState& gpu = Gpu();
    ShownKey key{&texture,
                 {vertex[10], vertex[11], vertex[12], vertex[13], vertex[14], vertex[15], vertex[16],
                  vertex[18] > 0 ? vertex[17] : vertex[16], uv.x, uv.y, uv.z, uv.w}};
    if (auto found = gpu.shown.find(key); found != gpu.shown.end()) return found->second;
    const Vec4 sheet{vertex[10], vertex[11], vertex[12], vertex[13]};
    const Vec2 cells{std::max(vertex[14], 1.0f), std::max(vertex[15], 1.0f)};
    const Vec2 cell{sheet.z / cells.x, sheet.w / cells.y};
    const int first = static_cast<int>(key.values[6]), last = static_cast<int>(key.values[7]);
    float left = 1, top = 1, right = 0, bottom = 0;
    for (int frame = std::min(first, last); frame <= std::max(first, last); ++frame) {
        const float column = std::fmod(static_cast<float>(frame), cells.x);
        const float row = std::floor(static_cast<float>(frame) / cells.x);
        const Vec2 corner{sheet.x + column * cell.x, sheet.y + row * cell.y};
        const Vec4 shown =
            texture.Shown().Bounds({corner.x + uv.x * cell.x, corner.y + uv.y * cell.y, uv.z * cell.x, uv.w * cell.y});
        if (shown.z <= 0 || shown.w <= 0) continue;
        left = std::min(left, (shown.x - corner.x) / cell.x);
        top = std::min(top, (shown.y - corner.y) / cell.y);
        right = std::max(right, (shown.x + shown.z - corner.x) / cell.x);
        bottom = std::max(bottom, (shown.y + shown.w - corner.y) / cell.y);
    }
    const Vec4 part = right > left && bottom > top ? Vec4{left, top, right - left, bottom - top} : Vec4{0, 0, 0, 0};
    // A frame's worth of new keys is bounded by the pictures' frames; a
    // cache that has grown past any scene's is started afresh.
    if (gpu.shown.size() >= 8192) gpu.shown.clear();
    gpu.shown.emplace(key, part);
    return part;
}

/// Cuts a sprite's quad down to the part of its frame that shows anything.
/// Pixels of the rest would read only transparent texels, which blending
/// (by alpha or added) leaves as they are: with software drawing a crowd's
/// quads are mostly such margins, each pixel of them costing as much as a
/// shown one. Left whole: a quad whose corners differ in colour (the
/// interpolation of four colours follows the triangles), whose uv is not
/// an upright rectangle or whose corners are not a parallelogram.
void CutToShown(const Texture& texture, float* quad) {
    float* corner[4];
    for (int k = 0; k < 4; ++k) corner[k] = quad + k * FloatsPerVertex;
    for (int k = 1; k < 4; ++k)
        if (std::memcmp(corner[k] + 6, corner[0] + 6, 4 * sizeof(float)) != 0) return;
    // Corners run bottom-left, bottom-right, top-right, top-left; uv y down.
    const float u0 = corner[0][2], u1 = corner[1][2], v0 = corner[0][3], v1 = corner[3][3];
    if (corner[3][2] != u0 || corner[2][2] != u1 || corner[1][3] != v0 || corner[2][3] != v1 || u0 == u1 || v0 == v1)
        return;
    const Vec2 p0{corner[0][0], corner[0][1]}, along = Vec2{corner[1][0], corner[1][1]} - p0,
                                               up = Vec2{corner[3][0], corner[3][1]} - p0;
    const Vec2 opposite = Vec2{corner[2][0], corner[2][1]} - (p0 + along + up);
    const float size = std::abs(along.x) + std::abs(along.y) + std::abs(up.x) + std::abs(up.y);
    if (std::abs(opposite.x) + std::abs(opposite.y) > size * 1e-4f) return;
    const Vec4 uv{std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
    const Vec4 part = ShownPart(texture, quad, uv);
    // The share of the quad's span kept, from its first corner's side.
    const auto kept = [](float from, float to, float lo, float hi, float& a, float& b) {
        const float cutFrom = from < to ? std::max(from, lo) : std::min(from, hi);
        const float cutTo = from < to ? std::min(to, hi) : std::max(to, lo);
        a = (cutFrom - from) / (to - from);
        b = (cutTo - from) / (to - from);
    };
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (part.z > 0 && part.w > 0) {
        kept(u0, u1, part.x, part.x + part.z, s0, s1);
        kept(v0, v1, part.y, part.y + part.w, t0, t1);
    }
    if (!(s1 > s0 && t1 > t0)) {
        // Nothing shown: a quad of no size draws no pixel.
        for (int k = 1; k < 4; ++k) std::copy_n(corner[0], 2, corner[k]);
        return;
    }
    if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) return;
    const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
    for (int k = 0; k < 4; ++k) {
        const Vec2 at = p0 + along * s[k] + up * t[k];
        corner[k][0] = at.x;
        corner[k][1] = at.y;
        corner[k][2] = u0 + (u1 - u0) * s[k];
        corner[k][3] = v0 + (v1 - v0) * t[k];
    }
}

/// Where the vertex shader puts a corner: squashed about the quad's origin.
Vec2 Drawn(const float* vertex) {
    const float amount = vertex[26], aspect = vertex[27];
    const Vec2 origin{vertex[4], vertex[5]};
    return origin + (Vec2{vertex[0], vertex[1]} - origin) * Vec2{1 + amount * aspect, 1 - amount};
}

/// Keeps a sprite's quad inside the view it is drawn in. With software
/// drawing one corner outside the view sends the whole run of quads around
/// it down the slow path of clipping, and a run cut up there no longer falls
/// into rectangles: the quads are drawn as triangles, edge tested pixel by
/// pixel in every tile they touch. A quad wholly outside is shrunk to a point
/// at the view's centre (it draws nothing); an upright one of one colour
/// across the edge is cut to the view, its uv with it. The cut stops a
/// hair's breadth inside the edge, far from any pixel's centre, so that the
/// shader's own rounding cannot carry a corner out again.
void KeepInView(float* quad, const Vec4& view) {
    float* corner[4];
    for (int k = 0; k < 4; ++k) corner[k] = quad + k * FloatsPerVertex;
    Vec2 drawn[4];
    for (int k = 0; k < 4; ++k) drawn[k] = Drawn(corner[k]);
    const Vec2 low{std::min(view.x, view.z), std::min(view.y, view.w)};
    const Vec2 high{std::max(view.x, view.z), std::max(view.y, view.w)};
    Vec2 least = drawn[0], most = drawn[0];
    for (const Vec2& at : drawn) {
        least = {std::min(least.x, at.x), std::min(least.y, at.y)};
        most = {std::max(most.x, at.x), std::max(most.y, at.y)};
    }
    if (least.x >= low.x && least.y >= low.y && most.x <= high.x && most.y <= high.y) return;
    const bool point = least.x == most.x && least.y == most.y;
    if (point || most.x <= low.x || least.x >= high.x || most.y <= low.y || least.y >= high.y) {
        const Vec2 centre = (low + high) * 0.5f;
        for (float* vertex : corner) {
            vertex[0] = vertex[4] = centre.x;
            vertex[1] = vertex[5] = centre.y;
        }
        return;
    }
    for (int k = 1; k < 4; ++k)
        if (std::memcmp(corner[k] + 4, corner[0] + 4, 6 * sizeof(float)) != 0 ||
            std::memcmp(corner[k] + 26, corner[0] + 26, 2 * sizeof(float)) != 0)
            return;
    // Corners run bottom-left, bottom-right, top-right, top-left.
    const bool upright =
        drawn[0].y == drawn[1].y && drawn[2].y == drawn[3].y && drawn[0].x == drawn[3].x && drawn[1].x == drawn[2].x;
    const bool across =
        drawn[0].x == drawn[1].x && drawn[2].x == drawn[3].x && drawn[0].y == drawn[3].y && drawn[1].y == drawn[2].y;
    if (!upright && !across) return;
    const Vec2 hair = (high - low) * 2e-5f;
    const Vec2 inLow = low + hair, inHigh = high - hair;
    // The share of a side kept, from its first corner, along one axis of the picture.
    const auto kept = [](float from, float to, float lo, float hi, float& a, float& b) {
        a = 0;
        b = 1;
        if (from == to) return;
        const float t0 = (lo - from) / (to - from), t1 = (hi - from) / (to - from);
        a = std::clamp(std::min(t0, t1), 0.0f, 1.0f);
        b = std::clamp(std::max(t0, t1), 0.0f, 1.0f);
    };
    // s runs from corner 0 to 1, t from 0 to 3; which screen axis each follows
    // depends on the quad's turn.
    float s0, s1, t0, t1;
    if (upright) {
        kept(drawn[0].x, drawn[1].x, inLow.x, inHigh.x, s0, s1);
        kept(drawn[0].y, drawn[3].y, inLow.y, inHigh.y, t0, t1);
    } else {
        kept(drawn[0].y, drawn[1].y, inLow.y, inHigh.y, s0, s1);
        kept(drawn[0].x, drawn[3].x, inLow.x, inHigh.x, t0, t1);
    }
    if (!(s1 > s0 && t1 > t0)) return;
    if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) return;
    const Vec2 p0{corner[0][0], corner[0][1]}, along = Vec2{corner[1][0], corner[1][1]} - p0,
                                               up = Vec2{corner[3][0], corner[3][1]} - p0;
    const Vec2 uv0{corner[0][2], corner[0][3]}, uvAlong = Vec2{corner[1][2], corner[1][3]} - uv0,
                                                uvUp = Vec2{corner[3][2], corner[3][3]} - uv0;
    const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
    for (int k = 0; k < 4; ++k) {
        const Vec2 at = p0 + along * s[k] + up * t[k];
        const Vec2 uv = uv0 + uvAlong * s[k] + uvUp * t[k];
        corner[k][0] = at.x;
        corner[k][1] = at.y;
        corner[k][2] = uv.x;
        corner[k][3] = uv.y;
    }
}

/// The most quads one draw call is given. Software drawing cuts a longer
/// call's indices into runs of 1023 (a whole number of triangles, not of
/// quads): from the first cut on, no two triangles of a run pair up as the
/// rectangle they make, and the quads are drawn as triangles. 170 quads are
/// 1020 indices, one run.
constexpr std::uint32_t QuadsPerDraw = 170;

void EnsureIndices(std::size_t quads) {
    GpuState& gpu = Gpu();
    if (quads <= gpu.indexQuads) return;
    std::size_t capacity = std::max<std::size_t>(quads, gpu.indexQuads * 2);
    std::vector<GLuint> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        GLuint base = static_cast<GLuint>(q * 4);
        GLuint* at = &indices[q * 6];
        at[0] = base;
        at[1] = base + 1;
        at[2] = base + 2;
        at[3] = base;
        at[4] = base + 2;
        at[5] = base + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexQuads = capacity;
}

void DropKept(GpuState::Kept& kept);

}  // namespace

bool GpuReady() { return Gpu().ready; }

void GpuStart() {
    GpuState& gpu = Gpu();
    gpu.ready = true;
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glGenBuffers(1, &gpu.pageBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    std::size_t offset = 0;
    for (GLuint i = 0; i < 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, AttributeSizes[i], GL_FLOAT, GL_FALSE, FloatsPerVertex * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(AttributeSizes[i]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.pageBuffer);
    glEnableVertexAttribArray(PageAttribute);
    glVertexAttribPointer(PageAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    gpu.indexQuads = 0;
}

void GpuStop() {
    GpuState& gpu = Gpu();
    if (!gpu.ready) return;
    Texture::ReleaseAll();
    for (auto& [key, program] : gpu.programs)
        if (program.id) glDeleteProgram(program.id);
    gpu.programs.clear();
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteBuffers(1, &gpu.pageBuffer);
    glDeleteVertexArrays(1, &gpu.vao);
    DropKept(gpu.kept);
    gpu = GpuState{};
}

namespace {

bool SpriteShaded(const Batch& batch) {
    return batch.material->FragmentShader() == Material::Sprite().FragmentShader() &&
           batch.material->VertexShader() == Material::Sprite().VertexShader();
}

/// The area `count` quads from `first` cover, as a share of their pass's view.
float Cover(const FrameData& frame, int pass, std::uint32_t first, std::uint32_t count) {
    const Vec4& view = pass == 0 ? frame.worldView : frame.screenView;
    const float whole = (view.z - view.x) * (view.w - view.y);
    float area = 0;
    const float* quad = frame.vertices.data() + static_cast<std::size_t>(first) * 4 * FloatsPerVertex;
    for (std::uint32_t q = 0; q < count; ++q, quad += 4 * FloatsPerVertex) {
        const float* opposite = quad + 2 * FloatsPerVertex;
        area += std::abs((opposite[0] - quad[0]) * (opposite[1] - quad[1]));
    }
    return whole > 0 ? area / whole : 1;
}

/// Whether a batch may share a call with its neighbours: one of the
/// interface's (its kit, texts and icons interleave) that covers little of
/// the picture. A pixel of a call of several pages reads each of them with
/// software drawing, so the world's batches (the ground, the crowd, their
/// shots) and a popup's panel keep calls of their own.
bool Pageable(const FrameData& frame, const Batch& batch) {
    constexpr float MostCover = 0.125f;
    return batch.pass == 1 && SpriteShaded(batch) && Cover(frame, batch.pass, batch.first, batch.count) <= MostCover;
}

/// How many of a batch's first quads draw the same without blending: each
/// wholly opaque, in its colour and in every texel it reads. With software
/// drawing such a quad writes its pixels without reading the picture under
/// it, and one that covers a whole tile of the screen spares the tile its
/// clear: the ground, drawn first, costs far less. Only a run worth a call
/// of its own, the whole batch or a quarter of the view, is counted.
std::uint32_t OpaqueQuads(const FrameData& frame, const Batch& batch) {
    constexpr float LeastCover = 0.25f;
    if (!SpriteShaded(batch) || batch.material->Blend() != BlendMode::Alpha || !batch.texture->Opaque().Known())
        return 0;
    const float* quad = frame.vertices.data() + static_cast<std::size_t>(batch.first) * 4 * FloatsPerVertex;
    std::uint32_t opaque = 0;
    for (; opaque < batch.count; ++opaque, quad += 4 * FloatsPerVertex) {
        bool solid = true;
        for (int corner = 0; corner < 4 && solid; ++corner) solid = quad[corner * FloatsPerVertex + 9] >= 1;
        if (!solid || !batch.texture->Opaque().Covers({quad[10], quad[11], quad[12], quad[13]})) break;
    }
    if (opaque == batch.count || Cover(frame, batch.pass, batch.first, opaque) >= LeastCover) return opaque;
    return 0;
}

/// Whether `next` can be drawn by the call of the batches from `first` to just before it.
bool Joins(const FrameData& frame, std::size_t first, std::size_t next) {
    const Batch& a = frame.batches[first];
    const Batch& b = frame.batches[next];
    if (a.pass != b.pass || a.material != b.material || a.uniforms != b.uniforms) return false;
    if (!Pageable(frame, a) || !Pageable(frame, b)) return false;
    std::vector<const Texture*> seen;
    for (std::size_t i = first; i <= next; ++i)
        if (std::find(seen.begin(), seen.end(), frame.batches[i].texture) == seen.end())
            seen.push_back(frame.batches[i].texture);
    return seen.size() <= PagesPerCall;
}

/// Whether a quad of the screen pass is a veil: one colour, untextured,
/// over the whole picture, as a popup's dimmed backdrop is.
bool IsVeil(const float* quad, const Vec4& view) {
    float minX = quad[0], maxX = minX, minY = quad[1], maxY = minY;
    for (int k = 0; k < 4; ++k) {
        const float* corner = quad + k * FloatsPerVertex;
        if (std::memcmp(corner + 6, quad + 6, 4 * sizeof(float)) != 0 || corner[26] != 0) return false;
        minX = std::min(minX, corner[0]);
        maxX = std::max(maxX, corner[0]);
        minY = std::min(minY, corner[1]);
        maxY = std::max(maxY, corner[1]);
    }
    const float* clip = quad + 28;
    return quad[9] > 0 && minX <= view.x && minY <= view.y && maxX >= view.z && maxY >= view.w && clip[0] <= view.x &&
           clip[1] <= view.y && clip[2] >= view.z && clip[3] >= view.w;
}

/// The quad after the frame's last veil, by its place in the vertices, or 0
/// for a frame without one.
std::uint32_t AfterLastVeil(const FrameData& frame) {
    for (auto batch = frame.batches.rbegin(); batch != frame.batches.rend(); ++batch) {
        if (batch->pass != 1 || batch->texture != &Texture::White() || !SpriteShaded(*batch) ||
            batch->material->Blend() != BlendMode::Alpha)
            continue;
        for (std::uint32_t q = batch->count; q > 0; --q) {
            const std::uint32_t at = batch->first + q - 1;
            if (IsVeil(frame.vertices.data() + static_cast<std::size_t>(at) * 4 * FloatsPerVertex, frame.screenView))
                return at + 1;
        }
    }
    return 0;
}

/// Appends the bytes of values to a key.
class KeyWriter {
public:
    explicit KeyWriter(std::vector<std::byte>& key) : key_(key) { key_.clear(); }
    void Put(const void* data, std::size_t bytes) {
        const auto* from = static_cast<const std::byte*>(data);
        key_.insert(key_.end(), from, from + bytes);
    }
    template <class T>
    void Put(const T& value) {
        Put(&value, sizeof value);
    }

private:
    std::vector<std::byte>& key_;
};

/// A rectangle of the picture in pixels from the viewport's bottom-left.
struct PixelRect {
    GLint x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    void Add(const PixelRect& other) {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        const GLint right = std::max(x + width, other.x + other.width),
                    top = std::max(y + height, other.y + other.height);
        x = std::min(x, other.x);
        y = std::min(y, other.y);
        width = right - x;
        height = top - y;
    }
};

/// The pixels a quad can touch, as the vertex shader squashes it, seen
/// through `view` in a viewport `width` x `height`, a pixel more each way
/// against rounding, cut to the viewport.
PixelRect PixelsOf(const float* quad, const Vec4& view, GLint width, GLint height) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int k = 0; k < 4; ++k) {
        const Vec2 at = Drawn(quad + k * FloatsPerVertex);
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y);
        maxY = std::max(maxY, at.y);
    }
    const float sx = static_cast<float>(width) / (view.z - view.x), sy = static_cast<float>(height) / (view.w - view.y);
    const GLint x0 = std::max(0, static_cast<GLint>(std::floor((minX - view.x) * sx)) - 1);
    const GLint y0 = std::max(0, static_cast<GLint>(std::floor((minY - view.y) * sy)) - 1);
    const GLint x1 = std::min(width, static_cast<GLint>(std::ceil((maxX - view.x) * sx)) + 1);
    const GLint y1 = std::min(height, static_cast<GLint>(std::ceil((maxY - view.y) * sy)) + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Copies a part of the picture from the screen to the kept picture, or back.
void CopyKept(const GpuState::Kept& kept, GLuint screen, const GLint viewport[4], const PixelRect& part, bool toKept) {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    const GLint x0 = viewport[0] + part.x, y0 = viewport[1] + part.y;
    const GLint x1 = x0 + part.width, y1 = y0 + part.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toKept ? screen : kept.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toKept ? kept.framebuffer : screen);
    if (toKept)
        glBlitFramebuffer(x0, y0, x1, y1, part.x, part.y, part.x + part.width, part.y + part.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
        glBlitFramebuffer(part.x, part.y, part.x + part.width, part.y + part.height, x0, y0, x1, y1,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

/// Room for a kept picture the size of the viewport; false when the card
/// cannot give it.
bool MakeKept(GpuState::Kept& kept, GLsizei width, GLsizei height, GLuint screen) {
    if (kept.framebuffer && kept.width == width && kept.height == height) return true;
    if (kept.unable) return false;
    if (!kept.framebuffer) {
        glGenFramebuffers(1, &kept.framebuffer);
        glGenRenderbuffers(1, &kept.colour);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, kept.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, kept.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, kept.colour);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    kept.width = width;
    kept.height = height;
    kept.held = false;
    if (!complete) {
        LogWarning("The picture under a popup cannot be kept: it is drawn afresh every frame");
        kept.unable = true;
    }
    return complete;
}

void DropKept(GpuState::Kept& kept) {
    if (kept.framebuffer) {
        glDeleteFramebuffers(1, &kept.framebuffer);
        glDeleteRenderbuffers(1, &kept.colour);
    }
    kept.framebuffer = kept.colour = 0;
    kept.width = kept.height = 0;
    kept.held = kept.moving = false;
    kept.shape.clear();
    kept.quads.clear();
    kept.lastShape.clear();
    kept.lastQuads.clear();
}

}  // namespace

void KeepUnderVeils(bool on) { Gpu().kept.on = on; }

std::vector<CallGroup> GroupCalls(const FrameData& frame) {
    std::vector<CallGroup> groups;
    const bool share = frame.batches.size() > OwnCallsUpTo;
    for (std::size_t i = 0; i < frame.batches.size(); ++i) {
        if (share && !groups.empty() && Joins(frame, groups.back().first, i))
            ++groups.back().count;
        else
            groups.push_back({i, 1});
    }
    return groups;
}

int GpuDraw(const FrameData& frame, int* pieces, int* keptPixels) {
    GpuState& gpu = Gpu();
    if (pieces) *pieces = 0;
    if (keptPixels) *keptPixels = 0;
    if (!gpu.ready || frame.batches.empty()) return 0;
    std::size_t quads = frame.vertices.size() / (FloatsPerVertex * 4);
    glBindVertexArray(gpu.vao);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    // Each call's pages, and which of them each quad reads. A picture still
    // being read is left out of this frame, with the quads that need it.
    struct Call {
        std::size_t first, count;  // batches
        std::vector<unsigned> pages;
        /// The leading quads drawn without blending.
        std::uint32_t opaque = 0;
    };
    std::vector<Call> calls;
    gpu.pages.assign(quads * 4, 0);
    for (const CallGroup& group : GroupCalls(frame)) {
        Call* call = nullptr;
        for (std::size_t i = group.first; i < group.first + group.count; ++i) {
            const Batch& batch = frame.batches[i];
            const unsigned texture = batch.texture->Handle();
            if (texture == 0) {
                call = nullptr;
                continue;
            }
            if (!call) call = &calls.emplace_back(Call{i, 0, {}});
            auto at = std::find(call->pages.begin(), call->pages.end(), texture);
            if (at == call->pages.end()) at = call->pages.insert(call->pages.end(), texture);
            std::fill_n(gpu.pages.begin() + static_cast<std::ptrdiff_t>(batch.first) * 4, batch.count * 4,
                        static_cast<float>(at - call->pages.begin()));
            ++call->count;
        }
    }
    for (Call& call : calls)
        if (call.count == 1) call.opaque = OpaqueQuads(frame, frame.batches[call.first]);

    // While a popup's dimmed backdrop is up, what lies under it (the world,
    // its effects and the run's display) mostly stands still, the game clock
    // being held: each frame paid for every pixel of it, and of the veil over
    // the whole picture, to draw the same picture again. So the frame's shape
    // up to its last veil (the viewport, the clear, the views, the calls with
    // their pages and batches) and the quads up to it are compared with what
    // the kept picture shows. Of the same shape, a frame starts from the kept
    // picture and draws again, in the rectangle they cover before and after,
    // only the quads that changed and what lies under and over them there
    // (a bar whose colours loop), then what lies over the veil. A frame of
    // the shape of the one before, changed in at most a quarter of the
    // picture since, is drawn whole and kept; any other is drawn whole.
    GpuState::Kept& kept = gpu.kept;
    GLint viewport[4] = {0, 0, 0, 0};
    GLint screen = 0;
    const std::uint32_t under = kept.on ? AfterLastVeil(frame) : 0;
    enum class Under { Drawn, Kept, Mended, Whole } mode = Under::Drawn;
    PixelRect changed;
    if (under > 0) {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
        KeyWriter shape(kept.nowShape);
        GLfloat clear[4] = {0, 0, 0, 0};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        shape.Put(viewport);
        shape.Put(clear);
        shape.Put(frame.worldView);
        shape.Put(frame.screenView);
        shape.Put(Texture::Sends());
        shape.Put(under);
        for (const Call& call : calls) {
            const Batch& head = frame.batches[call.first];
            if (head.first >= under) break;
            const Batch& tail = frame.batches[call.first + call.count - 1];
            shape.Put(call.first);
            shape.Put(call.count);
            shape.Put(call.opaque);
            shape.Put(call.pages.data(), call.pages.size() * sizeof(unsigned));
            // The shaders chosen for the call's quads.
            if (SpriteShaded(head)) {
                const std::uint32_t split = head.first + call.opaque, end = tail.first + tail.count;
                if (split > head.first) shape.Put(ShadingOf(frame, head.first, split - head.first));
                if (end > split) shape.Put(ShadingOf(frame, split, end - split));
            }
            for (std::size_t i = call.first; i < call.first + call.count; ++i) {
                const Batch& batch = frame.batches[i];
                shape.Put(batch.material);
                shape.Put(batch.pass);
                shape.Put(batch.first);
                shape.Put(batch.count);
                if (!batch.uniforms) continue;
                for (const auto& [name, value] : batch.uniforms->extra) {
                    shape.Put(name.data(), name.size());
                    shape.Put(value);
                }
            }
        }
        const float* quadsNow = frame.vertices.data();
        const std::size_t floats = static_cast<std::size_t>(under) * 4 * FloatsPerVertex;
        const std::size_t quadFloats = 4 * FloatsPerVertex;
        // The rectangle of the quads that differ from `before`, as they were
        // and as they are, and its share of the picture.
        const auto changeFrom = [&](const std::vector<float>& before) {
            changed = {};
            for (const Batch& batch : frame.batches) {
                if (batch.first >= under) break;
                const Vec4& view = batch.pass == 0 ? frame.worldView : frame.screenView;
                for (std::uint32_t q = batch.first; q < std::min(batch.first + batch.count, under); ++q) {
                    const float* now = quadsNow + q * quadFloats;
                    const float* then = before.data() + q * quadFloats;
                    if (std::memcmp(now, then, quadFloats * sizeof(float)) == 0) continue;
                    changed.Add(PixelsOf(now, view, viewport[2], viewport[3]));
                    changed.Add(PixelsOf(then, view, viewport[2], viewport[3]));
                }
            }
            return static_cast<float>(changed.width) * static_cast<float>(changed.height) /
                   (static_cast<float>(viewport[2]) * static_cast<float>(viewport[3]));
        };
        constexpr float MostMended = 0.25f;
        if (kept.held && kept.nowShape == kept.shape) {
            const float share = changeFrom(kept.quads);
            mode = changed.Empty() ? Under::Kept : share <= MostMended ? Under::Mended : Under::Drawn;
        }
        if (mode == Under::Drawn) {
            // Kept from a frame that changed little since the one before: a
            // popup springing in (its veil darkening) is not kept frame by frame.
            kept.held = false;
            const bool still = kept.nowShape == kept.lastShape && kept.lastQuads.size() == floats &&
                               changeFrom(kept.lastQuads) <= MostMended;
            changed = {};
            if (still && !(kept.moving && kept.nowShape == kept.shape) &&
                MakeKept(kept, viewport[2], viewport[3], static_cast<GLuint>(screen)))
                mode = Under::Whole;
        }
        std::swap(kept.lastShape, kept.nowShape);
        kept.lastQuads.assign(quadsNow, quadsNow + floats);
    } else if (kept.framebuffer) {
        // The popup has gone: the picture is of no more use, and it is the
        // size of the screen.
        DropKept(kept);
    }
    const std::uint32_t skipped = mode == Under::Kept ? under : 0;
    if (keptPixels && (mode == Under::Kept || mode == Under::Mended))
        *keptPixels = viewport[2] * viewport[3] - (mode == Under::Mended ? changed.width * changed.height : 0);

    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // What decides the calls and their shaders is read from the quads as
    // made; only what is sent is cut.
    gpu.sent.assign(frame.vertices.begin(), frame.vertices.end());
    for (const Batch& batch : frame.batches) {
        if (!SpriteShaded(batch) || batch.first + batch.count <= skipped) continue;
        const Vec4& view = batch.pass == 0 ? frame.worldView : frame.screenView;
        const bool cut = batch.texture->Shown().Known();
        float* quad = gpu.sent.data() + static_cast<std::size_t>(batch.first) * 4 * FloatsPerVertex;
        for (std::uint32_t q = 0; q < batch.count; ++q, quad += 4 * FloatsPerVertex) {
            if (batch.first + q < skipped) continue;
            if (cut) CutToShown(*batch.texture, quad);
            KeepInView(quad, view);
        }
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.sent.size() * sizeof(float)), gpu.sent.data(),
                 GL_STREAM_DRAW);
    EnsureIndices(quads);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.pageBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.pages.size() * sizeof(float)), gpu.pages.data(),
                 GL_STREAM_DRAW);

    int made = 0;
    bool timed = false;
    const Program* current = nullptr;
    // Quads `first` to `end` of a call, by the program the shading of the
    // run of them `runFirst` to `runEnd` needs: a run drawn in two parts, under
    // a veil and over it, is shaded as it is drawn whole.
    const auto draw = [&](const Call& call, std::uint32_t runFirst, std::uint32_t runEnd, std::uint32_t first,
                          std::uint32_t end) {
        const Batch& head = frame.batches[call.first];
        const Shading shading = SpriteShaded(head) ? ShadingOf(frame, runFirst, runEnd - runFirst) : Shading::Full;
        const bool paged = call.pages.size() > 1;
        const Program& program = ProgramFor(*head.material, shading, paged);
        if (program.failed) return;
        if (&program != current) {
            glUseProgram(program.id);
            current = &program;
        }
        const Vec4& view = head.pass == 0 ? frame.worldView : frame.screenView;
        glUniform4f(program.view, view.x, view.y, view.z, view.w);
        glUniform1i(program.texture, 0);
        for (int page = 1; page < PagesPerCall; ++page)
            if (program.more[page - 1] >= 0) glUniform1i(program.more[page - 1], page);
        if (program.time >= 0) {
            glUniform1f(program.time, static_cast<float>(Runtime::Now()));
            timed = true;
        }
        if (head.uniforms) SetUniforms(program, *head.uniforms);
        for (std::uint32_t from = first; from < end; from += QuadsPerDraw) {
            const std::uint32_t quads = std::min(end - from, QuadsPerDraw);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(from) * 6 * sizeof(GLuint)));
            if (pieces) ++*pieces;
        }
        ++made;
    };
    // The frame's quads `from` to `to`, call by call: a call's leading opaque
    // quads without blending.
    const auto drawQuads = [&](std::uint32_t from, std::uint32_t to) {
        for (const Call& call : calls) {
            const Batch& head = frame.batches[call.first];
            const Batch& tail = frame.batches[call.first + call.count - 1];
            const std::uint32_t last = tail.first + tail.count;
            const std::uint32_t first = std::max(head.first, from), end = std::min(last, to);
            if (first >= end) continue;
            if (head.material->Blend() == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            for (std::size_t page = 0; page < call.pages.size(); ++page) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(page));
                glBindTexture(GL_TEXTURE_2D, call.pages[page]);
            }
            glActiveTexture(GL_TEXTURE0);
            const std::uint32_t split = head.first + call.opaque;
            if (first < std::min(split, end)) {
                glDisable(GL_BLEND);
                draw(call, head.first, split, first, std::min(split, end));
                glEnable(GL_BLEND);
            }
            if (std::max(first, split) < end) draw(call, split, last, std::max(first, split), end);
        }
    };
    const std::uint32_t all = static_cast<std::uint32_t>(quads);
    const PixelRect whole{0, 0, viewport[2], viewport[3]};
    const auto keptNow = [&] {
        kept.held = !timed;
        kept.moving = timed;
        kept.shape = kept.lastShape;
        kept.quads = kept.lastQuads;
    };
    switch (mode) {
        case Under::Drawn:
            drawQuads(0, all);
            break;
        case Under::Whole:
            drawQuads(0, under);
            CopyKept(kept, static_cast<GLuint>(screen), viewport, whole, true);
            keptNow();
            drawQuads(under, all);
            break;
        case Under::Kept:
            CopyKept(kept, static_cast<GLuint>(screen), viewport, whole, false);
            drawQuads(under, all);
            break;
        case Under::Mended:
            CopyKept(kept, static_cast<GLuint>(screen), viewport, whole, false);
            glScissor(viewport[0] + changed.x, viewport[1] + changed.y, changed.width, changed.height);
            glClear(GL_COLOR_BUFFER_BIT);
            drawQuads(0, under);
            CopyKept(kept, static_cast<GLuint>(screen), viewport, changed, true);
            keptNow();
            glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
            drawQuads(under, all);
            break;
    }
    glBindVertexArray(0);
    return made;
}

}  // namespace eng
