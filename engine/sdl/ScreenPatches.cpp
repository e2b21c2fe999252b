#include "engine/sdl/ScreenPatches.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/gl/Gl.h"

namespace engine::sdl {

namespace {

bool HasWord(const char* list, const char* word) {
    const size_t length = std::strlen(word);
    for (const char* at = list; at && (at = std::strstr(at, word)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// Whether the GL draws in the program's memory (then reading a frame back costs a copy).
bool SoftwareGl() {
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                        std::strstr(renderer, "Software Rasterizer"));
}

// The shift of an 8-bit channel mask, or -1 when the mask is not 8 bits in a row.
int ChannelShift(unsigned long mask) {
    if (mask == 0) return -1;
    const int shift = std::countr_zero(mask);
    return (mask >> shift) == 0xff ? shift : -1;
}

// Boxes read back from the frame and put with XPutImage on a 24- or 32-bit TrueColor window.
class PutImagePatches final : public ScreenPatches {
public:
    PutImagePatches(Display* display, ::Window window, Visual* visual, int depth, int shifts[3])
        : _display(display),
          _window(window),
          _visual(visual),
          _depth(depth),
          _gc(XCreateGC(display, window, 0, nullptr)) {
        std::memcpy(_shifts, shifts, sizeof _shifts);
    }
    ~PutImagePatches() override { XFreeGC(_display, _gc); }

    void Put(const gl::FrameTarget& frame, const gl::Letterbox& layout,
             const std::vector<gl::PixelRect>& boxes) override {
        for (const gl::PixelRect& box : boxes) {
            // The buffers only grow: boxes of another size come and go every frame, and a
            // vector resized up fills the new part first.
            const size_t count = static_cast<size_t>(box.width) * box.height;
            if (_rgba.size() < count * 4) _rgba.resize(count * 4);
            if (_pixels.size() < count) _pixels.resize(count);
            frame.ReadBox(box, _rgba.data());
            // GL rows run bottom up, X rows top down.
            for (int y = 0; y < box.height; ++y)
                ToXRow(&_rgba[static_cast<size_t>(y) * box.width * 4],
                       &_pixels[static_cast<size_t>(box.height - 1 - y) * box.width], box.width);
            XImage* image = XCreateImage(_display, _visual, static_cast<unsigned>(_depth), ZPixmap,
                                         0, reinterpret_cast<char*>(_pixels.data()),
                                         static_cast<unsigned>(box.width),
                                         static_cast<unsigned>(box.height), 32, 0);
            if (!image) continue;
            image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
            const int x = layout.content.x + box.x;
            const int top = layout.drawableHeight - (layout.content.y + box.y + box.height);
            XPutImage(_display, _window, _gc, image, 0, 0, x, top, static_cast<unsigned>(box.width),
                      static_cast<unsigned>(box.height));
            image->data = nullptr;  // ours, not Xlib's to free
            XDestroyImage(image);
        }
        XFlush(_display);
    }

    bool PutsWholeFrames() const override { return true; }

    void PutWhole(const gl::FrameTarget& frame, const gl::Letterbox& layout) override {
        const gl::PixelRect& c = layout.content;
        const int top = layout.drawableHeight - (c.y + c.height);
        const int w = layout.drawableWidth, h = layout.drawableHeight;
        XSetForeground(_display, _gc, 0);
        const XRectangle bars[] = {
            {0, 0, static_cast<unsigned short>(c.x), static_cast<unsigned short>(h)},
            {static_cast<short>(c.x + c.width), 0, static_cast<unsigned short>(w - c.x - c.width),
             static_cast<unsigned short>(h)},
            {static_cast<short>(c.x), 0, static_cast<unsigned short>(c.width),
             static_cast<unsigned short>(top)},
            {static_cast<short>(c.x), static_cast<short>(top + c.height),
             static_cast<unsigned short>(c.width),
             static_cast<unsigned short>(h - top - c.height)}};
        for (const XRectangle& bar : bars)
            if (bar.width > 0 && bar.height > 0)
                XFillRectangle(_display, _window, _gc, bar.x, bar.y, bar.width, bar.height);
        Put(frame, layout, {{0, 0, frame.Width(), frame.Height()}});
    }

private:
    // One row of RGBA bytes as X pixels with the channels at `_shifts`.
    void ToXRow(const uint8_t* from, uint32_t* to, int width) const {
        int x = 0;
        if (std::endian::native == std::endian::little && _shifts[0] == 16 && _shifts[1] == 8 &&
            _shifts[2] == 0) {
            // The usual layout: red and blue change places, four pixels at a time.
            using Four = uint32_t __attribute__((vector_size(16)));
            for (; x + 4 <= width; x += 4) {
                Four four;
                std::memcpy(&four, from + 4 * x, sizeof four);
                four = (four & 0xff00u) | (four & 0xffu) << 16 | (four >> 16 & 0xffu);
                std::memcpy(to + x, &four, sizeof four);
            }
        }
        for (; x < width; ++x) {
            const uint8_t* p = from + 4 * x;
            to[x] = uint32_t{p[0]} << _shifts[0] | uint32_t{p[1]} << _shifts[1] |
                    uint32_t{p[2]} << _shifts[2];
        }
    }

    Display* _display;
    ::Window _window;
    Visual* _visual;
    int _depth;
    GC _gc;
    int _shifts[3] = {};
    std::vector<uint8_t> _rgba;
    std::vector<uint32_t> _pixels;
};

// Boxes blitted to the window's back buffer and copied from there to the screen.
class CopySubBufferPatches final : public ScreenPatches {
public:
    using CopySubBuffer = void (*)(Display*, ::Window, int x, int y, int width, int height);
    CopySubBufferPatches(Display* display, ::Window window, CopySubBuffer copy)
        : _display(display), _window(window), _copy(copy) {}

    void Put(const gl::FrameTarget& frame, const gl::Letterbox& layout,
             const std::vector<gl::PixelRect>& boxes) override {
        // All boxes first: the first copy then waits for the GL once, not once a box.
        for (const gl::PixelRect& box : boxes) frame.BlitBoxToWindow(layout, box);
        for (const gl::PixelRect& box : boxes)
            _copy(_display, _window, layout.content.x + box.x, layout.content.y + box.y, box.width,
                  box.height);
    }

private:
    Display* _display;
    ::Window _window;
    CopySubBuffer _copy;
};

// Boxes blitted into a window buffer that is never swapped away (so it holds the last frame).
class KeptBufferPatches final : public ScreenPatches {
public:
    void Put(const gl::FrameTarget& frame, const gl::Letterbox& layout,
             const std::vector<gl::PixelRect>& boxes) override {
        for (const gl::PixelRect& box : boxes) frame.BlitBoxToWindow(layout, box);
    }
};

std::unique_ptr<ScreenPatches> PutImageFor(Display* display, ::Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.visual ||
        (attributes.depth != 24 && attributes.depth != 32))
        return nullptr;
    const Visual* visual = attributes.visual;
    int shifts[3] = {ChannelShift(visual->red_mask), ChannelShift(visual->green_mask),
                     ChannelShift(visual->blue_mask)};
    if (shifts[0] < 0 || shifts[1] < 0 || shifts[2] < 0) return nullptr;
    return std::make_unique<PutImagePatches>(display, window, attributes.visual, attributes.depth,
                                             shifts);
}

}  // namespace

std::unique_ptr<ScreenPatches> ScreenPatches::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    const ::Window xWindow = info.info.x11.window;
    if (SoftwareGl())
        if (auto patches = PutImageFor(display, xWindow)) return patches;
    // The copy needs a GLX context (SDL may have made an EGL one) with Mesa's extension.
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(Display*, int screen);
    auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !extensions || !current() ||
        !HasWord(extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    auto copy = reinterpret_cast<CopySubBufferPatches::CopySubBuffer>(
        SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    return copy ? std::make_unique<CopySubBufferPatches>(display, xWindow, copy) : nullptr;
}

std::unique_ptr<ScreenPatches> ScreenPatches::ForKeptBuffer() {
    return std::make_unique<KeptBufferPatches>();
}

}  // namespace engine::sdl
