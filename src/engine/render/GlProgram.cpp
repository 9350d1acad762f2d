/*
 * Compiles and links pairs of GLSL stages into programs, looks up their uniforms, and holds the
 * source text of the scene, shadow, effect and canvas passes. Build runs Compile on both stages,
 * inserting the caller's #define lines behind the version line, so one source can yield several
 * variants. After a successful Build, callers make the program current with Use and then call Set,
 * which finds locations through Uniform and its cache. A GL context must be current throughout,
 * for the destructor too.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine {

namespace {
// Returns a shader the caller must delete, or 0 after deleting it here and writing the stage's log
// to `error`, which may be null. The source reaches GL as two strings: version line plus defines,
// then the rest.
GLuint Compile(GLenum type, const char* source, const std::string& defines, std::string* error) {
    GLuint shader = glCreateShader(type);
    // The defines go right after the #version line, which must stay first.
    const std::string text(source);
    // Index of the first character after the version line: in "#version 330 core" the newline is
    // at 17, so the body starts at 18. Without a newline the whole text counts as body.
    const size_t bodyAt = text.find('\n') == std::string::npos ? 0 : text.find('\n') + 1;
#if GL_IS_ES
    // The sources are written for GLSL 3.30 core and kept inside what GLSL ES 3.00 also accepts: only the
    // version line differs, and ES wants the precision of floats and shadow samplers stated.
    const std::string version =
        "#version 300 es\nprecision highp float;\nprecision highp int;\n"
        "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
#else
    const std::string version = text.substr(0, bodyAt);
#endif
    const std::string head = version + defines, body = text.substr(bodyAt);
    const char* parts[2] = {head.c_str(), body.c_str()};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the terminating zero and is 0 when there is no log, so at
        // least one zeroed byte is kept and log.data() is a valid string either way.
        std::vector<char> log(size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

// Each failure path frees what was made before it and returns false, with `error` naming the step
// that failed: vertex, fragment or link. Both stages get the same defines, because the outputs of
// one must match the inputs of the other; FOG, for example, adds vViewDist on both sides.
bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error,
                      const std::string& defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Deleting an attached shader only marks it: GL frees it when the program goes, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof(log), nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(_program);
        // Zero makes Built() report false and keeps the destructor from deleting the same name
        // again.
        _program = 0;
        return false;
    }
    return true;
}

// A name the linked program lacks, such as uFogColor in a variant without FOG, gives -1. That is
// cached as well, and GL ignores writes to location -1, so Set can be called without knowing the
// variant.
GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(_program, name);
    _uniforms.emplace(name, loc);
    return loc;
}

// Instance attributes: 3..6 model matrix columns, 7 colour, 8 emission, 9 uv scale/offset.
// The scene shaders are built once per combination of LIT, TEXTURED, FOG and SHADOW_MODE (0 none, 1 hard,
// 2 soft) that a frame uses (see SceneVariant): a software rasterizer runs both sides of a branch on a
// uniform, so every feature a pixel does not use is compiled out rather than skipped at run time.
const char* GlSources::SCENE_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUvST;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uLightViewProj;
// Colour and emission are the instance's own, the same at every vertex: flat, so no pixel interpolates them.
flat out vec4 vColor;
flat out vec3 vEmission;
#if LIT
out vec3 vNormal;
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if LIT && SHADOW_MODE > 0
// Shadow map coordinates in [0, 1]: the light's projection is orthographic (w = 1), so the mapping from
// its clip space is done per vertex rather than per pixel.
out vec3 vShadowPos;
#endif
#if FOG
out float vViewDist;
#endif
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec4 world = model * vec4(aPos, 1.0);
    vColor = iColor;
    vEmission = iEmission.rgb;
#if LIT
    // The inverse transpose of a rotation times a scale is the same matrix with each column divided by
    // its squared length: right under non-uniform scale without a matrix inverse per vertex.
    vNormal = mat3(model) * (aNormal / vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz)));
#endif
#if TEXTURED
    vUv = aUv * iUvST.xy + iUvST.zw;
#endif
#if LIT && SHADOW_MODE > 0
    vShadowPos = (uLightViewProj * world).xyz * 0.5 + 0.5;
#endif
#if FOG
    vViewDist = length((uView * world).xyz);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* GlSources::SCENE_FS = R"(#version 330 core
flat in vec4 vColor;
flat in vec3 vEmission;
out vec4 FragColor;
#if LIT
in vec3 vNormal;
uniform vec3 uLightDir;    // direction the light travels, world
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbient;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if FOG
in float vViewDist;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#endif
#if LIT && SHADOW_MODE > 0
in vec3 vShadowPos;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec2 uShadowBias;  // least and most comparison bias, in shadow depth units

float ShadowFactor(float ndl) {
    vec3 p = vShadowPos;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float z = p.z - max(uShadowBias.y * (1.0 - ndl), uShadowBias.x);
#if SHADOW_MODE == 1
    return texture(uShadowMap, vec3(p.xy, z));
#else
    // Four filtered taps a texel apart: each compares 2 x 2 texels, together a smooth 4 x 4 footprint.
    vec2 o = uShadowTexel;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), z)));
#endif
}
#endif

void main() {
    vec4 base = vColor;
#if TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 rgb = base.rgb;
#if LIT
    float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
#if SHADOW_MODE > 0
    float shadow = ndl > 0.0 ? mix(1.0, ShadowFactor(ndl), uShadowStrength) : 1.0;
#else
    float shadow = 1.0;
#endif
    rgb = base.rgb * (uAmbient + uLightColor * ndl * shadow);
#endif
    rgb += vEmission;
#if FOG
    float f = clamp((uFogRange.y - vViewDist) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, f);
#endif
    FragColor = vec4(rgb, base.a);
}
)";

// Reads just the position and the matrix columns, at the same locations as SCENE_VS, so the
// scene's instance layout serves here too.
const char* GlSources::SHADOW_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
// The point goes through the model first: two matrix-vector products, where the matrices multiplied
// together would cost a matrix product per vertex (vertices are shaded on one thread in software).
void main() { gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

const char* GlSources::SHADOW_FS = R"(#version 330 core
void main() {}
)";

// Effect vertices arrive in world space, so there is no model matrix. The locations must match the
// EffectVertex pointers set in Renderer::Create.
const char* GlSources::EFFECT_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec2 vUv;
out vec4 vColor;
out float vViewDist;
void main() {
    vUv = aUv;
    vColor = aColor;
    vViewDist = length((uView * vec4(aPos, 1.0)).xyz);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The dot fades towards its rim: at uv (0.9, 0.5) the scaled distance from the centre is 0.8,
// smoothstep gives 0.5 and alpha halves; from 1.0 outwards, as in the corners, alpha is 0.
const char* GlSources::EFFECT_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vViewDist;
uniform int uShape;  // 0 solid ribbon, 1 soft round dot, 2 texture
uniform sampler2D uTex;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uAdditive;
out vec4 FragColor;
void main() {
    vec4 c = vColor;
    if (uShape == 1) c.a *= 1.0 - smoothstep(0.6, 1.0, length(vUv * 2.0 - 1.0));
    if (uShape == 2) c *= texture(uTex, vUv);
    if (uFog == 1) {
        float f = clamp((uFogRange.y - vViewDist) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        // Additive effects fade out in fog instead of turning fog-coloured.
        c.rgb = uAdditive == 1 ? c.rgb * f : mix(uFogColor, c.rgb, f);
    }
    FragColor = c;
}
)";

// Maps canvas units, with the origin at the top left and y downwards, to clip space, where y
// points up. On an 800 x 600 canvas (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5).
const char* GlSources::CANVAS_VS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uCanvasSize.x * 2.0 - 1.0, 1.0 - aPos.y / uCanvasSize.y * 2.0, 0.0, 1.0);
}
)";

// Built once per MODE (0 solid, 1 texture, 2 glyph atlas with uv in atlas pixels), like the scene's.
const char* GlSources::CANVAS_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uAtlasSize;
out vec4 FragColor;
void main() {
    vec4 c = vColor;
#if MODE == 1
    c *= texture(uTex, vUv);
#elif MODE == 2
    c.a *= texture(uTex, vUv / uAtlasSize).r;
#endif
    FragColor = c;
}
)";

}  // namespace engine
