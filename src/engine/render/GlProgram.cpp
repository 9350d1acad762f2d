#include "engine/render/GlProgram.h"

#include <vector>

namespace engine {

namespace {
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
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

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof(log), nullptr, log);
        if (error) *error = std::string("link: ") + log;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(_program, name);
    _uniforms.emplace(name, loc);
    return loc;
}

// Instance attributes: 3..6 model matrix columns, 7 colour, 8 emission, 9 uv scale/offset.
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
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vLightPos;
out float vViewDist;
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec4 world = model * vec4(aPos, 1.0);
    vNormal = transpose(inverse(mat3(model))) * aNormal;  // stays right under non-uniform scale
    vUv = aUv * iUvST.xy + iUvST.zw;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vLightPos = uLightViewProj * world;
    vViewDist = length((uView * world).xyz);
    gl_Position = uViewProj * world;
}
)";

const char* GlSources::SCENE_FS = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vLightPos;
in float vViewDist;
uniform int uLit;
uniform vec3 uLightDir;    // direction the light travels, world
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbient;
uniform int uShadowMode;   // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uUseTexture;
uniform sampler2D uTex;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 FragColor;

float ShadowFactor(float ndl) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - ndl), 0.0008);
    if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, p.z - bias));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.5, p.z - bias));
    return sum / 9.0;
}

void main() {
    vec4 base = vColor;
    if (uUseTexture == 1) base *= texture(uTex, vUv);
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float ndl = max(dot(n, -uLightDir), 0.0);
        float shadow = 1.0;
        if (uShadowMode != 0 && ndl > 0.0) shadow = mix(1.0, ShadowFactor(ndl), uShadowStrength);
        rgb = base.rgb * (uAmbient + uLightColor * ndl * shadow);
    }
    rgb += vEmission;
    if (uFog == 1) {
        float f = clamp((uFogRange.y - vViewDist) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    FragColor = vec4(rgb, base.a);
}
)";

const char* GlSources::SHADOW_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

const char* GlSources::SHADOW_FS = R"(#version 330 core
void main() {}
)";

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

const char* GlSources::CANVAS_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uMode;  // 0 solid, 1 texture, 2 glyph atlas (uv in atlas pixels)
uniform sampler2D uTex;
uniform float uAtlasSize;
out vec4 FragColor;
void main() {
    vec4 c = vColor;
    if (uMode == 1) c *= texture(uTex, vUv);
    if (uMode == 2) c.a *= texture(uTex, vUv / uAtlasSize).r;
    FragColor = c;
}
)";

}  // namespace engine
