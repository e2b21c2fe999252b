/*
 * Opens the window and its OpenGL context, keeps the letterbox layout in step with the window's
 * size, and puts finished frames on the screen by the cheapest way that is still correct. The
 * constructor settles a size, creates the context and takes the first layout; after that Handle
 * reacts to window events and Show presents frames. The two share _screenHoldsLastFrame: it is
 * true only while the screen is known to show the previous frame unscaled, and only then may Show
 * update changed boxes alone. The windowed size is saved to a file for the next start.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Error.h"
#include "engine/core/Screen.h"
#include "engine/gl/FrameTarget.h"
#include "engine/gl/Gl.h"
#include "engine/sdl/ScreenPatches.h"

namespace engine::sdl {

namespace {

// One kind of context to try. Profiles are tried in the order of the table, so ES 3.0 is preferred
// and desktop GL is the fallback.
struct Profile {
    int mask, major, minor;
    const char* name;
};
constexpr Profile Profiles[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
                                {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"}};

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void AskFor(const Profile& profile) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile.mask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn into a framebuffer object of our own; the window needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

// The usable area of the display the window is on (the first display before there is a window).
std::optional<Vec2> DisplayRoom(SDL_Window* window) {
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_Rect usable{};
    // Empty when SDL cannot tell or reports an empty area; callers then go without a display
    // limit.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 ||
        usable.h <= 0)
        return std::nullopt;
    return Vec2(static_cast<float>(usable.w), static_cast<float>(usable.h));
}

std::optional<Vec2> ReadRememberedSize(const std::filesystem::path& file) {
    std::ifstream in(file);
    long w = 0, h = 0;
    if (!(in >> w >> h)) return std::nullopt;
    const Vec2 size(static_cast<float>(w), static_cast<float>(h));
    // Checked only against the fixed limits here, because the constructor fits the size to the
    // display afterwards. A missing file, text that is not two numbers or an extreme size all
    // count as nothing remembered.
    if (!IsWorthRemembering(size, Vec2(Window::MaxSide, Window::MaxSide))) return std::nullopt;
    return size;
}

// Shrinks both sides by one factor to keep the shape, and never enlarges: 2000x1000 in a room of
// 1000x800 scales by 0.5 to 1000x500. The minimum size wins over the room, so on a very small
// display the result can still be larger than it.
Vec2 FitToDisplay(Vec2 wanted, Vec2 room) {
    const float scale = std::min({1.0f, room.x / wanted.x, room.y / wanted.y});
    return Vec2(std::max<float>(Window::MinWidth, std::floor(wanted.x * scale)),
                std::max<float>(Window::MinHeight, std::floor(wanted.y * scale)));
}

bool IsWorthRemembering(Vec2 size, Vec2 room) {
    return size.x >= Window::MinWidth && size.y >= Window::MinHeight &&
           size.x <= std::min<float>(Window::MaxSide, room.x) &&
           size.y <= std::min<float>(Window::MaxSide, room.y);
}

Window::Window(const WindowOptions& options)
    : _sizeFile(options.headless ? std::filesystem::path{} : options.sizeFile),
      _headless(options.headless) {
    // The video driver is chosen during SDL_InitSubSystem, so the hint has to come first.
    if (_headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw InputError(std::string("cannot start SDL video: ") + SDL_GetError());
    // A size asked for in the options wins over the remembered one, which wins over the default.
    Vec2 size{DefaultWidth, DefaultHeight};
    if (options.size)
        size = *options.size;
    else if (auto remembered = _sizeFile.empty() ? std::nullopt : ReadRememberedSize(_sizeFile))
        size = *remembered;
    if (const auto room = _headless ? std::nullopt : DisplayRoom(nullptr)) {
        const Vec2 fitted = FitToDisplay(size, *room);
        if (fitted != size)
            std::fprintf(
                stderr, "hivestack: a %dx%d window does not fit the display (%dx%d); it is %dx%d\n",
                static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(room->x),
                static_cast<int>(room->y), static_cast<int>(fitted.x), static_cast<int>(fitted.y));
        size = fitted;
    }
    // The destructor does not run when a constructor throws, so the video subsystem is released
    // here.
    try {
        CreateWithContext(static_cast<int>(size.x), static_cast<int>(size.y),
                          options.desktopGlOnly);
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    SDL_SetWindowTitle(_window, options.title.c_str());
    SDL_SetWindowMinimumSize(_window, MinWidth, MinHeight);
    // Vsync where the driver offers it; Xvfb and the offscreen driver refuse, which is fine.
    _vsync = !_headless && SDL_GL_SetSwapInterval(1) == 0;
    if (_headless) SDL_GL_SetSwapInterval(0);
    // Needs the window and its context, and has to run before the first Show, which compares
    // frames with _layout.
    RefreshLayout();
    // SDL's offscreen window draws into an EGL pbuffer, which keeps its pixels: a swap does
    // nothing to it.
    _patches = _headless ? ScreenPatches::ForKeptBuffer() : ScreenPatches::For(_window);
}

void Window::CreateWithContext(int width, int height, bool desktopOnly) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_headless) flags |= SDL_WINDOW_HIDDEN;
    std::string failures;
    // Each profile gets a new window, since the window is created to suit the attributes set for
    // it. A failed attempt is taken down completely before the next, and its reason is kept for
    // the final error.
    for (const Profile& profile : Profiles) {
        if (desktopOnly && profile.mask == SDL_GL_CONTEXT_PROFILE_ES) continue;
        AskFor(profile);
        _window = SDL_CreateWindow("Hivestack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
        if (!_window) {
            failures += std::string(profile.name) + ": window: " + SDL_GetError() + "; ";
            continue;
        }
        _context = SDL_GL_CreateContext(_window);
        if (_context) {
            // A context counts only if the GL functions load too; a non-empty result is treated as
            // failure and the next profile is tried.
            std::string missing = gl::Load(SDL_GL_GetProcAddress);
            if (missing.empty()) {
                _glVersion = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
                return;
            }
            failures += std::string(profile.name) + ": no " + missing + "; ";
            SDL_GL_DeleteContext(_context);
            _context = nullptr;
        } else {
            failures += std::string(profile.name) + ": context: " + SDL_GetError() + "; ";
        }
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    throw InputError("cannot open an OpenGL window (" + failures + ")");
}

Window::~Window() {
    // The size is read from the live window, so this comes before anything is destroyed. The
    // patches go next, while the GL context they were made with still exists.
    RememberSize();
    _patches.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RememberSize() const {
    // A fullscreen size is the display's, not the player's choice, and headless windows have no
    // size file.
    if (_sizeFile.empty() || _fullscreen || !_window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const Vec2 size(static_cast<float>(w), static_cast<float>(h));
    if (!IsWorthRemembering(size, DisplayRoom(_window).value_or(Vec2(MaxSide, MaxSide)))) return;
    // Saving is best effort: if the folder cannot be made, the file does not open and nothing is
    // written.
    std::error_code ignored;
    std::filesystem::create_directories(_sizeFile.parent_path(), ignored);
    std::ofstream out(_sizeFile, std::ios::trunc);
    if (out) out << w << ' ' << h << '\n';
}

void Window::RefreshLayout() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    const gl::Letterbox layout = gl::Letterbox::Fit(ww, wh, dw, dh);
    // Once the picture moves or the drawable changes size, the old pixels are no longer in the
    // right place, so the next frame must be shown whole.
    if (!(layout.content == _layout.content) || layout.drawableWidth != _layout.drawableWidth ||
        layout.drawableHeight != _layout.drawableHeight)
        _screenHoldsLastFrame = false;
    _layout = layout;
    Screen::SetSize(_layout.content.width, _layout.content.height);
    // The default stands when SDL gives no usable density. With 96 dpi and a drawable of 1600
    // pixels on a window 800 wide, the result is 192.
    float dpi = Screen::DefaultDpi;
    int display = SDL_GetWindowDisplayIndex(_window);
    float ddpi = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        dpi = ddpi;
    // Display density is given per window point; a high-density drawable packs more pixels.
    Screen::SetDpi(dpi * static_cast<float>(_layout.drawableWidth) /
                   static_cast<float>(_layout.windowWidth));
}

bool Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send both a close event and SDL_QUIT; the flag
            // makes the quit notice go out once for the two.
            if (!_closeRequested)
                Guarded("the quit notice", [] { Application::OnWillQuit.Raise(); });
            _closeRequested = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            Guarded("the focus notice", [] { Application::OnFocusChanged.Raise(false); });
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            Guarded("the focus notice", [] { Application::OnFocusChanged.Raise(true); });
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (!_closeRequested)
                    Guarded("the quit notice", [] { Application::OnWillQuit.Raise(); });
                _closeRequested = true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Guarded("the focus notice", [] { Application::OnFocusChanged.Raise(false); });
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Guarded("the focus notice", [] { Application::OnFocusChanged.Raise(true); });
            // After these events the window's old contents may be gone, so boxes alone would leave
            // gaps.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                _screenHoldsLastFrame = false;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RefreshLayout();
                RememberSize();
            }
            return true;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            bool altEnter =
                (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
            // Without the repeat check, holding the key would flip the mode back and forth.
            if ((key == SDLK_F11 || altEnter) && !event.key.repeat) {
                ToggleFullscreen();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

// A headless window is created hidden, so it is excepted; otherwise it would count as minimised
// all the time.
bool Window::Minimised() const {
    return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 &&
           !_headless;
}

void Window::ToggleFullscreen() {
    // Saved before the flag flips, because RememberSize does nothing once _fullscreen is set.
    if (!_fullscreen) RememberSize();
    _fullscreen = !_fullscreen;
    SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshLayout();
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
    // After a plain swap nothing is assumed about the screen; Show sets the flag again when it
    // knows better.
    _screenHoldsLastFrame = false;
}

// Chooses between three ways: only the changed boxes, the whole frame through the patches, or a
// blit and a swap. Patches need a frame exactly the size of the content rect, since they do not
// scale.
void Window::Show(const gl::FrameTarget& frame, const std::vector<gl::PixelRect>& changed) {
    const gl::PixelRect& content = _layout.content;
    const bool fits = frame.Width() == content.width && frame.Height() == content.height;
    const gl::PixelRect all{0, 0, frame.Width(), frame.Height()};
    // A changed box that covers the full frame is handled as a whole frame, as patching would save
    // nothing.
    const bool whole = !_screenHoldsLastFrame ||
                       std::any_of(changed.begin(), changed.end(),
                                   [&all](const gl::PixelRect& box) { return box == all; });
    _showedPart = _patches && fits && !whole;
    if (_showedPart) {
        // With no changes the screen is already right and nothing is drawn or swapped.
        if (!changed.empty()) _patches->Put(frame, _layout, changed);
    } else if (_patches && fits && _patches->PutsWholeFrames()) {
        _patches->PutWhole(frame, _layout);
        _screenHoldsLastFrame = true;
    } else {
        frame.BlitToWindow(_layout);
        Present();
        // Set after Present, which clears it. A scaled frame leaves it false, so the next one is
        // shown whole as well.
        _screenHoldsLastFrame = fits;
    }
}

}  // namespace engine::sdl
