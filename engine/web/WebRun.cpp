/*
 * Sets up the page's run and then lets the browser drive it. RunInPage opens the canvas and loads
 * the GL functions, then builds the renderer, sound, haptics, input and engine, loads the scene
 * and hands Frame to the browser's animation loop. Everything is held by the global `page`,
 * because the callbacks are plain functions or lambdas that capture nothing of it. Each frame
 * follows the canvas size, feeds the sound, runs the engine and then reports to the page.
 * PageCanvas owns the layout that input, drawing and PageLayout all read.
 */
#include "engine/web/WebRun.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Screen.h"
#include "engine/gl/Gl.h"
#include "engine/gl/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebHaptics.h"
#include "engine/web/WebInput.h"

// Emscripten's own WebGL binding of it (engine/gl's table has no prototypes).
extern "C" GLenum glClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout);

namespace engine::web {

namespace {

constexpr const char* Canvas = "#canvas";

// WebGL never lets a page block on the GPU: waiting on a fence may only ask whether it has passed
// (a timeout above zero is an error there), and the browser paces the frames itself. The call
// goes straight to Emscripten's binding: its 64-bit argument does not survive a call through the
// looked-up pointer.
GLenum GL_APIENTRY ClientWaitSyncWithoutBlocking(GLsync sync, GLbitfield flags, GLuint64) {
    return glClientWaitSync(sync, flags, 0);
}

void* WebGlFunction(const char* name) {
    void* function = emscripten_webgl_get_proc_address(name);
    // A function that was not found stays null, even this one, so that gl::Load can still report
    // it as missing.
    if (function && std::strcmp(name, "glClientWaitSync") == 0)
        return reinterpret_cast<void*>(&ClientWaitSyncWithoutBlocking);
    return function;
}

// The canvas's sizes: CSS pixels of the page, and device pixels of its drawing buffer.
class PageCanvas {
public:
    bool Open() {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;  // the frame is drawn into our own buffer and copied
        attributes.depth = EM_FALSE;
        attributes.stencil = EM_FALSE;
        attributes.antialias = EM_FALSE;
        _context = emscripten_webgl_create_context(Canvas, &attributes);
        // Emscripten reports failure as zero or a negative handle.
        if (_context <= 0) return false;
        emscripten_webgl_make_context_current(_context);
        std::string missing = gl::Load(&WebGlFunction);
        if (!missing.empty()) {
            std::fprintf(stderr, "hivestack: WebGL 2 has no %s\n", missing.c_str());
            return false;
        }
        // Gives the layout real sizes before anything asks for it.
        Refresh();
        return true;
    }

    // Follows the page's size and density; cheap when nothing changed.
    void Refresh() {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
        const double ratio = emscripten_get_device_pixel_ratio();
        // At least 1, so a canvas the page has collapsed to nothing still gives a positive size.
        const int width = std::max(1, static_cast<int>(std::lround(cssWidth)));
        const int height = std::max(1, static_cast<int>(std::lround(cssHeight)));
        // Rounded from the unrounded CSS size: 360.4 CSS pixels at a ratio of 2.625 make 946
        // device pixels, where the already rounded 360 would give 945.
        const int pixelsWide = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
        const int pixelsHigh = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
        // Setting a canvas's size clears its drawing buffer even when the size is the same, so
        // unchanged frames must stop here. The ratio is compared as well because the DPI depends
        // on it, even if the rounded sizes come out equal.
        if (width == _layout.windowWidth && height == _layout.windowHeight &&
            pixelsWide == _layout.drawableWidth && pixelsHigh == _layout.drawableHeight &&
            ratio == _ratio)
            return;
        emscripten_set_canvas_element_size(Canvas, pixelsWide, pixelsHigh);
        _layout = gl::Letterbox::Fit(width, height, pixelsWide, pixelsHigh);
        _ratio = ratio;
        Screen::SetSize(_layout.content.width, _layout.content.height);
        Screen::SetDpi(Screen::DefaultDpi * static_cast<float>(ratio));
    }

    const gl::Letterbox& Layout() const { return _layout; }

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    // Zero sizes never equal a measured one, which is at least 1, so the first Refresh always goes
    // through.
    gl::Letterbox _layout{0, 0, 0, 0, {}};
    double _ratio = 0;
};

// Everything the page's frames need; made once, lives as long as the page.
struct PageRun {
    WebRunOptions options;
    PageCanvas canvas;
    std::unique_ptr<gl::Renderer> renderer;
    std::unique_ptr<WebAudio> audio;
    std::unique_ptr<Engine> engine;
    // Keeps the text of the last hivestack_query alive, since the page gets only a pointer into
    // it.
    std::string answer;
    bool quitRaised = false;
};

// Null until RunInPage is called.
PageRun* page = nullptr;

void RaiseFocus(bool focused) {
    // Both visibility and window focus end up here, so one switch of tabs can raise the same value
    // twice; handlers must bear that.
    Guarded("the focus notice", [focused] { Application::OnFocusChanged.Raise(focused); });
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    RaiseFocus(!event->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    RaiseFocus(eventType == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

const char* OnLeave(int, const void*, void*) {
    if (page && !page->quitRaised) {
        // Set before the notice goes out, so the notice is raised at most once.
        page->quitRaised = true;
        Guarded("the quit notice", [] { Application::OnWillQuit.Raise(); });
    }
    return nullptr;  // no "leave this page?" question
}

void Frame() {
    // First, so that the engine and the render hook see this frame's size.
    page->canvas.Refresh();
    const double start = emscripten_get_now();
    // emscripten_get_now counts milliseconds and Pump wants seconds: 12500 becomes 12.5.
    page->audio->Pump(start / 1000.0);
    page->engine->RunFrame();
    // Covers the sound and the engine, but not the canvas refresh before them or the afterFrame
    // call after them.
    const double milliseconds = emscripten_get_now() - start;
    if (page->options.afterFrame) page->options.afterFrame();
    EM_ASM(
        {
            if (Module.hivestackFrame) Module.hivestackFrame($0);
        },
        milliseconds);
}

}  // namespace

bool RunInPage(WebRunOptions options) {
    // Assigned before the canvas opens; the lambdas below reach their objects through `page` when
    // they are called.
    page = new PageRun{std::move(options), {}, nullptr, nullptr, nullptr, {}, false};
    if (!page->canvas.Open()) {
        EM_ASM({
            if (Module.hivestackNoWebGl) Module.hivestackNoWebGl();
        });
        return false;
    }
    // Needs the context and the GL functions that Open has just set up.
    page->renderer = std::make_unique<gl::Renderer>();
    // Made before the input, whose gesture callback uses page->audio without a null test.
    page->audio = std::make_unique<WebAudio>();
    HapticsOutput::Install(std::make_unique<WebHaptics>());
    EngineOptions engineOptions;
    engineOptions.input = std::make_unique<WebInput>([] { return page->canvas.Layout(); },
                                                     [] { page->audio->Start(); });
    engineOptions.clock = std::make_unique<SteadyClock>();
    page->engine = std::make_unique<Engine>(std::move(engineOptions));
    page->canvas.Refresh();
    // Refresh returns early when nothing has changed since Open, so the size is set here outright
    // once the engine exists.
    Screen::SetSize(page->canvas.Layout().content.width, page->canvas.Layout().content.height);
    page->engine->Hooks().render = [] {
        // Drawn at the size of the picture into the renderer's own target, then copied into the
        // letterbox of the window.
        const gl::Letterbox& layout = page->canvas.Layout();
        page->renderer->DrawFrame(layout.content.width, layout.content.height);
        page->renderer->Target().BlitToWindow(layout);
    };

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_beforeunload_callback(nullptr, OnLeave);

    if (!SceneManager::IsRegistered(page->options.scene)) {
        std::fprintf(stderr, "hivestack: there is no scene called \"%s\"\n",
                     page->options.scene.c_str());
        return false;
    }
    // The scene is loaded before the loop is set, so the first frame already has it.
    SceneManager::LoadNow(page->options.scene);
    // A rate of 0 means the browser's animation frames. EM_FALSE lets the call return and the
    // stack unwind, which is fine because the state lives on the heap behind `page`.
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return true;
}

gl::Letterbox PageLayout() {
    // Before the run starts there is no canvas, and the answer is an empty letterbox.
    return page ? page->canvas.Layout() : gl::Letterbox{};
}

}  // namespace engine::web

// Callable from the page's script; KEEPALIVE stops the linker from dropping it, as no C++ code
// calls it. The returned pointer holds until the next question replaces the answer, so the caller
// must copy the text first. Without a run or a query function the answer is the text "null".
extern "C" EMSCRIPTEN_KEEPALIVE const char* hivestack_query(const char* question) {
    using engine::web::page;
    if (!page || !page->options.query) return "null";
    page->answer = page->options.query(question);
    return page->answer.c_str();
}
