/*
 * Opens an SDL window with an OpenGL context (ES on the web build, desktop core elsewhere) and
 * turns SDL's event queue into the engine's own list of events. Creation either hands back a
 * window whose context is current and whose GL entry points are loaded, or null with a reason.
 * Polling sends mouse and finger input through one pointer tracker, which is given the output
 * list, while keys, text, resizes and quit are written to that list directly. The tracker lives
 * beside the SDL handles, so a press can span several polls.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/render/Gl.h"

#include "engine/render/PointerTracker.h"

namespace engine {

struct Window::Impl {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    PointerTracker Pointer;

    // The context goes before the window it was made for, and the video subsystem last. The null
    // checks let this also clean up a creation that stopped halfway.
    ~Impl() {
        if (Context) SDL_GL_DeleteContext(Context);
        if (Handle) SDL_DestroyWindow(Handle);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last SDL user shuts SDL down fully, which also releases its D-Bus connection.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    // Lets each failing step return in one line; the caller may pass a null error to ignore the
    // reason.
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    // Touch drives the pointer itself; mouse events must not come back as touches (double presses).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video init failed: ") + SDL_GetError());
    // Made only after SDL_InitSubSystem succeeded, so the destructor's SDL_QuitSubSystem has an
    // init to balance. From here an early return releases whatever was already created.
    auto impl = std::make_unique<Impl>();

#if GL_IS_ES
    // WebGL2. The page sizes the canvas (the whole viewport); a resizable high-DPI window follows that
    // size at the device's pixel ratio. Swapping must not yield to the browser: without an asynchronous
    // build that yield cannot return, and the page's own loop already hands control back every frame.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes, like the version and profile above, when it creates the window
    // and context, so they must be set before both calls.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.HighDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->Handle = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.Width, options.Height, flags);
    // The message is built while impl is still alive, so SDL_GetError is read before teardown
    // makes further SDL calls.
    if (!impl->Handle) return fail(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
    impl->Context = SDL_GL_CreateContext(impl->Handle);
    if (!impl->Context)
        return fail(std::string(GL_IS_ES ? "WebGL2" : "OpenGL 3.3 core") + " context unavailable: " + SDL_GetError());
    SDL_GL_MakeCurrent(impl->Handle, impl->Context);
#if !GL_IS_ES

    glewExperimental = GL_TRUE;  // core profiles need it for GLEW to find the entry points
    GLenum glewStatus = glewInit();
    // GLEW on a core profile may report a missing GLX/EGL loader while GL itself works; trust the GL calls.
    if (glewStatus != GLEW_OK && glewStatus != GLEW_ERROR_NO_GLX_DISPLAY)
        return fail(std::string("GLEW init failed: ") + reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    while (glGetError() != GL_NO_ERROR) {
    }  // glewInit leaves GL_INVALID_ENUM on core profiles
    // GLEW leaves a function pointer null when it could not load the entry point.
    if (!glGenVertexArrays) return fail("OpenGL 3.3 entry points are missing");
#endif

    // The swap interval applies to the current context, so this must follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Window::~Window() = default;

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> out;
    int w = 1, h = 1;
    SDL_GetWindowSize(_impl->Handle, &w, &h);
    // Mouse positions arrive in window units, not drawable pixels, so they are divided by the
    // window size: (400, 150) in an 800 by 600 window gives (0.5, 0.25). A zero size divides by 1
    // instead.
    auto fraction = [&](int x, int y) {
        return Vec2(float(x) / float(w > 0 ? w : 1), float(y) / float(h > 0 ? h : 1));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _quitRequested = true;
                out.push_back({WindowEvent::Type::Quit, {0, 0}, {}, 0, 0});
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL_TOUCH_MOUSEID marks mouse events SDL made from touches; the tracker is told,
                // as the fingers also report themselves.
                if (e.button.button == SDL_BUTTON_LEFT)
                    _impl->Pointer.MouseDown(fraction(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID,
                                             out);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    _impl->Pointer.MouseUp(fraction(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID, out);
                break;
            case SDL_MOUSEMOTION:
                _impl->Pointer.MouseMove(fraction(e.motion.x, e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID, out);
                break;
            // SDL already gives finger positions as fractions of the window, so they skip the
            // conversion.
            case SDL_FINGERDOWN: _impl->Pointer.TouchDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out); break;
            case SDL_FINGERMOTION: _impl->Pointer.TouchMove(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out); break;
            case SDL_FINGERUP: _impl->Pointer.TouchUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key yields one KeyDown, not a stream of them.
                if (e.key.repeat) break;
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                if (!name || !*name) break;
                WindowEvent k;
                k.Kind = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                k.Key = name;
                out.push_back(k);
                break;
            }
            case SDL_TEXTINPUT: {
                WindowEvent t;
                t.Kind = WindowEvent::Type::Text;
                t.Key = e.text.text;
                out.push_back(t);
                break;
            }
            case SDL_WINDOWEVENT:
                // Once focus is gone the matching release may never arrive here.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _impl->Pointer.Cancel(out);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    WindowEvent r;
                    r.Kind = WindowEvent::Type::Resized;
                    // Sizes are in pixels, not window units: an 800 by 600 window at pixel ratio 2
                    // reports 1600 by 1200.
                    r.Width = DrawableWidth();
                    r.Height = DrawableHeight();
                    out.push_back(r);
                }
                break;
            default: break;
        }
    }
    return out;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_impl->Handle); }

// False means the driver refused the interval.
bool Window::SetVSync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_impl->Handle, &w, &h);
    return w;
}
int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_impl->Handle, &w, &h);
    return h;
}
int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->Handle, &w, &h);
    return w;
}
int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->Handle, &w, &h);
    return h;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_impl->Handle, title.c_str()); }

}  // namespace engine
