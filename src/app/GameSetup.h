#pragma once
// What the executable adds to the bare engine: the game's registered types, the content check and the
// per-run session (engine systems, the preferences store handed to the game, drawing, autoplay).
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/Autoplayer.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Font;
class RenderSystem;
class UiSystem;
class PrefsStore;
class Renderer;
class Window;
}  // namespace engine

namespace dunmarrow {

// The faces the interface is drawn with (a test measures labels with them).
inline constexpr const char* FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Titles and big numbers: a square-shouldered heavy face that covers Latin and Cyrillic alike. Without
// it they fall back to the bold face.
inline constexpr const char* FONT_DISPLAY = "/usr/share/fonts/truetype/play/Play-Bold.ttf";

// Registers every engine and game component type with the type registry. Idempotent.
void RegisterGameTypes();

// Validates every template and scene of the content folder; prints each error. True when clean.
bool CheckContent(const std::string& contentDir);

class GameSession {
public:
    GameSession(engine::Engine& engine, std::unique_ptr<engine::PrefsStore> prefs, const AppOptions& options,
                engine::Renderer* renderer);
    ~GameSession();

    // Window-fraction centre of the visible interface element with that object name.
    std::optional<engine::Vec2> LocateElement(const std::string& name) const;
    // Runs the layout check on the interface as it stands and prints its report; true when no
    // undeclared overlap was found.
    bool CheckLayout(double atSec) const;
    bool AutoplayEnabled() const { return _options.autoplay; }
    // The built-in player's pointer events for this frame.
    void FeedAutoplay();
    // Shows the frame the engine just drew.
    void Present(engine::Window& window);
    // The drawable size in pixels the next frames render at.
    void SetViewportSize(int width, int height);
    // Folds the preferences log into the store's file (at exit).
    void SavePrefs();
    // A line drawn across the top of the screen over everything (empty: none), e.g. a hot reload's error.
    void SetNotice(const std::string& text);

private:
    engine::Engine& _engine;
    AppOptions _options;
    engine::Renderer* _renderer;
    std::unique_ptr<engine::Font> _font;
    std::shared_ptr<std::string> _notice = std::make_shared<std::string>();
    std::unique_ptr<engine::Font> _boldFont;
    std::unique_ptr<engine::Font> _displayFont;  // null when missing: titles use the bold face
    engine::UiSystem* _ui = nullptr;
    engine::RenderSystem* _render = nullptr;
    Autoplayer _autoplayer;
    // Interface sprites (skin icons) by resource name, loaded on first use; a failed load is kept too.
    std::unordered_map<std::string, engine::TextureId> _sprites;
    engine::TextureId Sprite(const std::string& name);
};

}  // namespace dunmarrow
