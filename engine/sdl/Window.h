#pragma once
// The game's one window and its OpenGL context. Portrait 540 x 960 unless told otherwise (or a
// size remembered from the last run), resizable, high-density aware; F11 and Alt+Enter toggle
// borderless fullscreen. Headless, the window comes from SDL's offscreen driver, chosen in code
// so no display or environment variable matters. The context is OpenGL ES 3.0, or desktop GL 3.3
// core where ES is not offered. Screen's size and density follow the letter-boxed picture.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gl/Letterbox.h"

namespace engine::gl {
class FrameTarget;
}

struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

class ScreenPatches;

struct WindowOptions {
    bool headless = false;
    std::optional<Vec2> size;  // window points; unset: the remembered size, else 540 x 960
    std::string title = "Hivestack";
    bool desktopGlOnly = false;  // skip OpenGL ES (to check the fall-back)
    // Where the window size is kept between runs (windowed runs only); empty: not kept.
    std::filesystem::path sizeFile;
};

class Window {
public:
    static constexpr int DefaultWidth = 540, DefaultHeight = 960;
    static constexpr int MinWidth = 90, MinHeight = 160;
    // No side is ever larger: a 4K portrait screen is 2160 x 3840, and each buffer of the
    // largest window stays at 64 MB.
    static constexpr int MaxSide = 4096;

    // Throws InputError naming what failed (no video driver, no GL context).
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Window events: resizes, the fullscreen keys, closing. Returns true when it used the event.
    bool Handle(const SDL_Event& event);
    bool CloseRequested() const { return _closeRequested; }
    void RequestClose() { _closeRequested = true; }
    bool Minimised() const;
    bool Headless() const { return _headless; }
    bool Fullscreen() const { return _fullscreen; }
    void ToggleFullscreen();

    const gl::Letterbox& Layout() const { return _layout; }
    // Reads the window's sizes again and updates Screen.
    void RefreshLayout();
    // Swaps whatever is in the window's back buffer onto the screen.
    void Present();
    // Puts `frame` on the screen. `changed` holds the boxes of it (frame pixels) that differ from
    // the frame shown before, none when nothing does. While the screen still holds that frame and
    // the window system can take part of a frame (ScreenPatches), only the boxes go to the screen
    // (and nothing at all when there are none); otherwise the whole frame is copied and swapped.
    void Show(const gl::FrameTarget& frame, const std::vector<gl::PixelRect>& changed);
    // Whether the last Show copied only a box (or nothing) instead of the whole frame.
    bool ShowedPart() const { return _showedPart; }
    // Whether swaps wait for the display (then no timed frame cap is needed).
    bool Vsync() const { return _vsync; }
    const std::string& GlVersion() const { return _glVersion; }
    SDL_Window* Native() const { return _window; }
    void* GlContext() const { return _context; }

private:
    void CreateWithContext(int width, int height, bool desktopOnly);
    void RememberSize() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    gl::Letterbox _layout;
    std::filesystem::path _sizeFile;
    std::string _glVersion;
    bool _headless = false;
    bool _fullscreen = false;
    bool _closeRequested = false;
    bool _vsync = false;
    std::unique_ptr<ScreenPatches> _patches;  // null where the window swaps whole frames
    // The screen holds the frame last shown, whole (nothing has drawn over it or exposed it since).
    bool _screenHoldsLastFrame = false;
    bool _showedPart = false;
};

// The size kept in `file` ("W H"), when it holds a sensible one.
std::optional<Vec2> ReadRememberedSize(const std::filesystem::path& file);

// `wanted` itself when it fits `room` (a display's usable area); else the largest size of its
// shape that does, never below the minimum window.
Vec2 FitToDisplay(Vec2 wanted, Vec2 room);
// Whether a window this size is kept for the next run: between the minimum and MaxSide, and
// no larger than `room`.
bool IsWorthRemembering(Vec2 size, Vec2 room);

}  // namespace engine::sdl
