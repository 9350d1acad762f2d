// The sky pass: one full-screen triangle on the far plane, drawn after the opaque batches and before the
// transparent ones, so the depth test leaves out every pixel the scene already covers: a camera looking
// down on a level pays almost nothing for it (a software rasterizer shades each pixel it is given).
// Each pixel's colour follows the height of its view ray above the horizon, so the gradient stays put on
// the horizon as the camera pitches and turns, which a screen-space gradient would not.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/RendererImpl.h"

namespace engine {

namespace {

// The triangle (-1,-1), (3,-1), (-1,3) covers the whole of clip space at depth 1 (the cleared depth, which
// GL_LEQUAL lets through); no vertex buffer is read.
const char* SKY_VS = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SKY_FS = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform int uFog;
uniform float uSpread;  // sine of the angle above the horizon where the top colour is reached
out vec4 FragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 0.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uEye);
    float rise = dir.y;
    vec3 c = mix(uHorizon, uTop, smoothstep(0.0, uSpread, rise));
    // Fogged ground fades to the fog colour far away: the lowest band of sky starts from it too.
    if (uFog == 1) c = mix(uFogColor, c, smoothstep(-0.02, 0.3 * uSpread, rise));
    FragColor = vec4(c, 1.0);
}
)";

}  // namespace

void Renderer::Impl::DrawSky(FrameStats& stats) {
    // A transparent capture keeps the background's alpha: a sky would fill it.
    if (SkyBroken || Settings.KeepBackgroundAlpha) return;
    if (!Sky.Built()) {
        std::string why;
        if (!Sky.Build(SKY_VS, SKY_FS, &why)) {
            SkyBroken = true;
            Log::Error("Renderer: sky shader does not build: " + why);
            return;
        }
        glGenVertexArrays(1, &SkyVao);
    }
    const SkyParams& sky = Settings.Sky;
    const CameraParams& cam = Settings.Camera;
    const float aspect = float(FbWidth) / float(std::max(FbHeight, 1));
    const float spreadDeg = std::clamp(sky.SpreadDeg, 1.0f, 90.0f);
    Sky.Use();
    Sky.Set("uInvViewProj", glm::inverse(CameraMath::ViewProjection(cam, aspect)));
    Sky.Set("uEye", cam.Position);
    Sky.Set("uTop", Vec3(sky.TopColor));
    Sky.Set("uHorizon", Vec3(sky.HorizonColor));
    Sky.Set("uFogColor", Vec3(Settings.Fog.FogColor));
    Sky.Set("uFog", Settings.Fog.Enabled ? 1 : 0);
    Sky.Set("uSpread", std::sin(spreadDeg * math::DEG2RAD));
    // The scene pass's depth test (GL_LEQUAL) stays; the triangle winds counter-clockwise on screen, which
    // the scene's clockwise culling would drop.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(SkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats.DrawCalls;
}

}  // namespace engine
