#pragma once
// The program's run on the browser backend: the page's canvas (#canvas) is the window, filling
// the page; the picture is portrait 9:16, letter-boxed in it, and follows the page's size and
// devicePixelRatio. The engine runs one frame per animation frame of the browser, on a steady
// clock; a hidden tab gets no animation frames, so the game waits as a phone app does in the
// background. Focus and visibility are the application's focus notices (a hidden or closing tab
// writes the mid-level save); the page being left is its quit notice.
//
// The page (index.html) learns what happens through functions it may set on Module:
// hivestackFrame(ms) after every frame (the engine's time for it), hivestackNoWebGl() when the
// browser has no WebGL 2.
#include <functional>
#include <string>

#include "engine/gl/Letterbox.h"

namespace engine::web {

struct WebRunOptions {
    std::string scene = "game";
    // The answer to the page's read-only question hivestack_query(text) (the browser test asks
    // it for the game's state); empty: every answer is null.
    std::function<std::string(const std::string& question)> query;
    // Called after every frame.
    std::function<void()> afterFrame;
};

// Starts the scene in the page and returns: the browser's frames run it from then on. False,
// after telling the page, when the scene is unknown or the browser has no WebGL 2.
bool RunInPage(WebRunOptions options);

// Where the picture sits in the page now; its window points are the page's CSS pixels.
gl::Letterbox PageLayout();

}  // namespace engine::web
