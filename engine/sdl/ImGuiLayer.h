#pragma once
// Dear ImGui over the window, for the developer's debug overlay (engine/core/DebugOverlay.h).
// It sees SDL events first while the overlay is open, so clicks on the menu never reach the
// game, and draws after the game's frame has been blitted to the window.
#include <SDL.h>

namespace engine::sdl {

class ImGuiLayer {
public:
    ImGuiLayer(SDL_Window* window, void* glContext, bool es);
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    // True when the overlay took the event.
    bool Handle(const SDL_Event& event);
    // Whether Draw draws anything (the overlay is open).
    bool Drawing() const;
    // Draws the overlay into the window's framebuffer, when a drawer is set.
    void Draw();

private:
    bool _ready = false;
};

}  // namespace engine::sdl
