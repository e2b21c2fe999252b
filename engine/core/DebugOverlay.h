#pragma once
// A developer's overlay drawn over the game by the window (with Dear ImGui); headless runs have
// none. The game sets a drawer while its debug menu is open; the window calls it once per frame
// between the overlay's frame start and its render, so the drawer may call ImGui directly.
#include <functional>

namespace engine {

class DebugOverlay {
public:
    static void SetDrawer(std::function<void()> drawer) { _drawer = std::move(drawer); }
    static void ClearDrawer() { _drawer = nullptr; }
    static const std::function<void()>& Drawer() { return _drawer; }
    static bool IsOpen() { return static_cast<bool>(_drawer); }

private:
    static inline std::function<void()> _drawer;
};

}  // namespace engine
