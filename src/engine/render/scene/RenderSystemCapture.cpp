// Off-screen captures of RenderSystem: the scene from a given camera into an image of any size.
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/render/scene/RenderSystem.h"

namespace engine {

Image RenderSystem::RenderCameraImage(const CameraParams& camera, int width, int height, bool keepBackgroundAlpha) {
    // Without a renderer or with a non-positive side, the caller gets a default Image and nothing
    // is collected or drawn.
    if (!_renderer || width <= 0 || height <= 0) return {};
    Collect();
    // The overrides go into a copy, so _settings keeps its own camera and alpha choice.
    FrameSettings settings = _settings;
    settings.Camera = camera;
    settings.KeepBackgroundAlpha = keepBackgroundAlpha;
    _renderer->BeginFrame(width, height, settings);
    for (const Draw& d : _draws) _renderer->Submit(d.Item, *d.Mat);
    // One point spans no segment, so a line needs at least two positions to be submitted.
    for (LineRenderer* line : LineRenderer::All())
        if (line->IsActiveAndEnabled() && line->Positions.size() >= 2) _renderer->SubmitLine(line->BuildParams());
    for (ParticleSystemComponent* p : ParticleSystemComponent::All())
        if (p->IsActiveAndEnabled() && !p->System().Particles().empty()) _renderer->SubmitParticles(p->System());
    _renderer->EndFrame();
    return _renderer->CaptureFrame();
}

}  // namespace engine
