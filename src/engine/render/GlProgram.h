#pragma once
// Internal to the renderer (includes GL): a compiled shader program with cached uniform locations, and the
// GLSL sources of the renderer's passes. Only Renderer*.cpp include this header.
#include "engine/render/Gl.h"

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler log in `error`. `defines` ("#define X 1\n" lines) go
    // into both stages right after their #version line.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error,
               const std::string& defines = {});
    bool Built() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name);
    void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, const Vec2& v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, const Vec3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vec4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

struct GlSources {
    static const char* SCENE_VS;
    static const char* SCENE_FS;
    static const char* SHADOW_VS;
    static const char* SHADOW_FS;
    static const char* EFFECT_VS;
    static const char* EFFECT_FS;
    static const char* CANVAS_VS;
    static const char* CANVAS_FS;
};

}  // namespace engine
