#pragma once
// The size of the drawing surface in pixels and its density. The window backend sets it when
// the window opens or is resized; headless runs keep a portrait phone screen of 1080 x 1920.
namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1080, DefaultHeight = 1920;
    static constexpr float DefaultDpi = 160;

    static int Width() { return _width; }
    static int Height() { return _height; }
    // Dots per inch of the display (160 where the backend cannot tell).
    static float Dpi() { return _dpi; }
    // Both sides must be at least one pixel.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the headless defaults (a fresh engine, tests).
    static void Reset();

private:
    static inline int _width = DefaultWidth;
    static inline int _height = DefaultHeight;
    static inline float _dpi = DefaultDpi;
};

}  // namespace engine
