/*
 * Runs Dear ImGui's SDL and OpenGL backends around the drawer that DebugOverlay holds. Event
 * handling and drawing do nothing unless both backends started and the overlay is open. The window
 * and GL context must outlive the object, since its destructor shuts the backends down.
 */
#include "engine/sdl/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdio>

#include "engine/core/DebugOverlay.h"
#include "engine/core/Error.h"

namespace engine::sdl {

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext, bool es) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the program
    ImGui::StyleColorsDark();
    _ready = ImGui_ImplSDL2_InitForOpenGL(window, glContext) &&
             ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core");
    if (!_ready)
        std::fprintf(stderr, "hivestack: the debug overlay could not start; F1 shows nothing\n");
}

ImGuiLayer::~ImGuiLayer() {
    if (_ready) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

bool ImGuiLayer::Handle(const SDL_Event& event) {
    if (!_ready || !DebugOverlay::IsOpen()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                   event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    // ImGui updates these flags in NewFrame, so they reflect the last overlay frame; an event it
    // does not want is left for the game.
    return (pointer && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

bool ImGuiLayer::Drawing() const {
    return _ready && DebugOverlay::IsOpen();
}

void ImGuiLayer::Draw() {
    if (!Drawing()) return;
    // The backends go first, because ImGui::NewFrame uses the display size and frame time that the
    // SDL one fills in.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    Guarded("the debug overlay", [] { DebugOverlay::Drawer()(); });
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::sdl
