#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, portrait 540 x 960 by default, resizable and
// high-DPI aware. Hidden windows serve screenshots and GL tests (the Renderer draws into its own
// framebuffer, so a hidden window captures the same pixels). SDL stays inside Window.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/WindowEvent.h"

namespace engine {

struct WindowOptions {
    std::string Title = "Dunmarrow";
    int Width = 540, Height = 960;  // window points
    bool Resizable = true;
    bool HighDpi = true;
    bool VSync = true;
    bool Hidden = false;  // no visible window: screenshots, tests
};

class Window {
public:
    // The window with a current GL context and GLEW loaded, or nullptr with the reason in `error`
    // (no display, no GL 3.3 driver, ...).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue into engine events. Key repeats are dropped: a held key is one press.
    std::vector<WindowEvent> PollEvents();
    bool QuitRequested() const { return _quitRequested; }
    void SwapBuffers();
    bool SetVSync(bool on);  // false when the driver refuses

    int Width() const;  // points
    int Height() const;
    int DrawableWidth() const;  // pixels (differs from points on high-DPI screens)
    int DrawableHeight() const;
    void SetTitle(const std::string& title);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
    bool _quitRequested = false;
};

}  // namespace engine
