#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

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
    struct Uniform {
        GLint location;
        GLenum type;
    };
    std::map<std::string, Uniform, std::less<>> uniforms;
    bool failed = false;
};

struct GpuState {
    bool ready = false;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::size_t indexQuads = 0;
    std::map<std::pair<std::string, std::string>, Program> programs;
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

constexpr const char* AttributeNames[] = {"aPos",   "aUv",     "aOrigin",     "aColor",  "aSheet",
                                          "aCells", "aTiming", "aStateColor", "aDeform", "aClip"};
constexpr int AttributeSizes[] = {2, 2, 2, 4, 4, 4, 4, 4, 2, 4};

Program& ProgramFor(const Material& material) {
    auto key = std::make_pair(material.VertexShader(), material.FragmentShader());
    auto& programs = Gpu().programs;
    auto it = programs.find(key);
    if (it != programs.end()) return it->second;
    Program& program = programs[key];
    std::string vertexText = ReadShader(key.first), fragmentText = ReadShader(key.second);
    if (vertexText.empty() || fragmentText.empty()) {
        LogError("material {}: no shader {} or {} in the shaders folder", material.Name(), key.first, key.second);
        program.failed = true;
        return program;
    }
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexText, key.first);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText, key.second);
    if (!vertex || !fragment) {
        program.failed = true;
        return program;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    for (int i = 0; i < 10; ++i) glBindAttribLocation(program.id, i, AttributeNames[i]);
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

}  // namespace

bool GpuReady() { return Gpu().ready; }

void GpuStart() {
    GpuState& gpu = Gpu();
    gpu.ready = true;
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    std::size_t offset = 0;
    for (GLuint i = 0; i < 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, AttributeSizes[i], GL_FLOAT, GL_FALSE, FloatsPerVertex * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(AttributeSizes[i]);
    }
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
    glDeleteVertexArrays(1, &gpu.vao);
    gpu = GpuState{};
}

int GpuDraw(const FrameData& frame) {
    GpuState& gpu = Gpu();
    if (!gpu.ready || frame.batches.empty()) return 0;
    std::size_t quads = frame.vertices.size() / (FloatsPerVertex * 4);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(float)), frame.vertices.data(),
                 GL_STREAM_DRAW);
    EnsureIndices(quads);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    const Program* current = nullptr;
    for (const Batch& batch : frame.batches) {
        const Program& program = ProgramFor(*batch.material);
        if (program.failed) continue;
        if (&program != current) {
            glUseProgram(program.id);
            current = &program;
        }
        const Vec4& view = batch.pass == 0 ? frame.worldView : frame.screenView;
        glUniform4f(program.view, view.x, view.y, view.z, view.w);
        glUniform1i(program.texture, 0);
        if (program.time >= 0) glUniform1f(program.time, static_cast<float>(Runtime::Now()));
        if (batch.uniforms) SetUniforms(program, *batch.uniforms);
        if (batch.material->Blend() == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // A picture still being read is left out of this frame.
        const unsigned texture = batch.texture->Handle();
        if (texture == 0) continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.first) * 6 * sizeof(GLuint)));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace eng
