#include "app/GameSetup.h"

#include <cstdio>
#include <map>
#include <memory>

#include "app/ContentFilesCheck.h"
#include "app/GameTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/PrefsStore.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/ui/UiLayoutCheck.h"
#include "engine/ui/UiSystem.h"
#include "frame/ConfigurationCheck.h"
#include "frame/GamePrefs.h"
#include "frame/GameSystems.h"

namespace dunmarrow {

using engine::Log;

void RegisterGameTypes() { Quorlin::Casual::SDK::RegisterGameTypes(); }

bool CheckContent(const std::string& contentDir) {
    (void)contentDir;  // already the resource root
    std::vector<std::string> errors;
    Quorlin::AppSDK::CheckContentFiles(errors);
    Quorlin::AppSDK::CheckConfiguration(errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", Log::Token(e, Log::MAX_LINE_BYTES).c_str());
    if (errors.empty()) std::printf("content check: no errors in %s\n", contentDir.c_str());
    else std::fprintf(stderr, "content check: %zu error(s)\n", errors.size());
    return errors.empty();
}

GameSession::GameSession(engine::Engine& engine, std::unique_ptr<engine::PrefsStore> prefs, const AppOptions& options,
                         engine::Renderer* renderer)
    : _engine(engine), _options(options), _renderer(renderer) {
    const Quorlin::AppSDK::GameSystems systems = Quorlin::AppSDK::InstallGameSystems(engine, renderer);
    _ui = systems.Ui;
    _render = systems.Render;
    std::string fontError;
    _font = engine::Font::Load(FONT_REGULAR, &fontError);
    if (!_font) Log::Error("interface font: " + fontError + " (install fonts-dejavu-core)");
    _boldFont = engine::Font::Load(FONT_BOLD, &fontError);
    _displayFont = engine::Font::Load(FONT_DISPLAY, &fontError);
    if (!_displayFont) Log::Warning("display font: " + fontError + " (install fonts-play); titles use the bold face");
    _ui->SetFonts(_font.get(), _boldFont ? _boldFont.get() : _font.get(), _displayFont.get());
    _autoplayer.SetLocator([ui = _ui](const std::string& name) { return ui->LocateElement(name); });
    if (_renderer) _ui->SetSpriteResolver([this](const std::string& name) { return Sprite(name); });
    // The scene is drawn by the render system; the interface draws over it into the same frame.
    _render->SetOverlay([ui = _ui, notice = _notice, font = _font.get(), &engine](engine::Canvas2D& canvas) {
        ui->SetCanvas2D(&canvas);
        ui->Render();
        ui->SetCanvas2D(nullptr);
        if (notice->empty() || !font) return;
        // A developer's notice (a content file that failed its check) over everything, across the top.
        const float w = float(engine.Input().ScreenWidth()), unit = w / 1080.0f;
        engine::RectStyle band;
        band.Tint = engine::math::Rgba(0.55f, 0.05f, 0.08f, 0.92f);
        canvas.DrawRect({0, 0}, {w, 300 * unit}, band);
        engine::TextStyle text;
        text.Size = 34 * unit;
        canvas.DrawText(*font, *notice, {30 * unit, 24 * unit}, {w - 60 * unit, 260 * unit}, text);
    });
    Quorlin::AppSDK::Core::GamePrefs::Install(std::move(prefs));
}

GameSession::~GameSession() { SavePrefs(); }

void GameSession::SetNotice(const std::string& text) { *_notice = text; }

// ---- interface sprites ----
// A sprite is a PNG under the content folder named by its path there ("skins/icons/skin_10.png"). Names
// come from content, so anything that could leave the folder is refused rather than opened.
engine::TextureId GameSession::Sprite(const std::string& name) {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    engine::TextureId id = engine::NO_TEXTURE;
    bool safe = !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
                name.find('\\') == std::string::npos && name.find(':') == std::string::npos;
    if (name.find('.') == std::string::npos) {
        // Not a file name (the coin burst's default "coin"): a plain shape in the image's colour.
    } else if (!safe) {
        Log::Error("interface sprite '" + name + "' is not a path inside the content folder; drawn as a plain shape");
    } else {
        std::string error;
        // Kept top row first: the interface's quads map v = 0 to the top of the picture.
        engine::Image image = engine::Image::Load(engine::Resources::Root() + "/" + name, &error);
        if (!image.Empty()) id = _renderer->CreateTexture(image.Width, image.Height, image.Rgba.data(), {false, true});
        if (id == engine::NO_TEXTURE) Log::Error("interface sprite '" + name + "': " + error);
    }
    _sprites.emplace(name, id);
    return id;
}

void GameSession::SavePrefs() { Quorlin::AppSDK::Core::GamePrefs::Store().Save(); }

std::optional<engine::Vec2> GameSession::LocateElement(const std::string& name) const {
    return _ui ? _ui->LocateElement(name) : std::nullopt;
}

bool GameSession::CheckLayout(double atSec) const {
    if (!_ui) return true;
    engine::UiLayoutCheck check = engine::UiLayoutCheck::Run(*_ui);
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", atSec);
    // Printed whole on stdout, not through the log: it is the answer the option was asked for.
    std::printf("at %s s %s", at, check.Report().c_str());
    std::fflush(stdout);
    return check.Passed();
}

void GameSession::FeedAutoplay() { _autoplayer.Feed(_engine); }

void GameSession::Present(engine::Window& window) {
    if (!_renderer) return;
    _renderer->Present(window.DrawableWidth(), window.DrawableHeight());
    window.SwapBuffers();
}

void GameSession::SetViewportSize(int width, int height) {
    if (_render) _render->SetViewportSize(width, height);
}

}  // namespace dunmarrow
