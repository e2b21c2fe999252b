#include "engine/gl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Error.h"
#include "engine/gl/Assets.h"

namespace engine::gl {

namespace {

// Larger text scales the 128 step up: its glyphs would fill the atlas on their own.
constexpr float Steps[] = {10, 12, 14, 16, 18, 20, 22, 24, 28,  32,
                           36, 40, 48, 56, 64, 72, 80, 96, 112, 128};
constexpr int AsciiFirst = 32, AsciiCount = 95, LatinFirst = 160, LatinCount = 96;
// A few signs beyond Latin-1 that interface texts use: bullet, ellipsis, euro, arrows, star,
// check mark, heart.
int ExtraCodepoints[] = {0x2022, 0x2026, 0x20ac, 0x2190, 0x2191,
                         0x2192, 0x2193, 0x2605, 0x2713, 0x2665};
constexpr int ExtraCount = static_cast<int>(std::size(ExtraCodepoints));
constexpr int MaxAtlasHeight = 4096;

// The whole file, in a buffer of just its size (empty when it cannot be read).
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) return {};
    std::vector<unsigned char> data(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        return {};
    return data;
}

}  // namespace

struct FontAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

struct FontAtlas::Baked {
    float step;
    std::array<stbtt_packedchar, AsciiCount + LatinCount + ExtraCount> chars{};
    FontMetrics metrics;
};

struct FontAtlas::Packer {
    stbtt_pack_context context{};
    explicit Packer(Picture& picture) {
        Check(stbtt_PackBegin(&context, picture.pixels.data(), picture.width, picture.height, 0, 1,
                              nullptr) != 0,
              "stb_truetype could not start packing the font atlas");
    }
    ~Packer() { stbtt_PackEnd(&context); }
};

FontAtlas::FontAtlas() {
    const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    const std::filesystem::path folders[] = {AssetsFolder() / "fonts",
                                             "/usr/share/fonts/truetype/dejavu"};
    for (int i = 0; i < 2; ++i) {
        auto font = std::make_unique<Font>();
        for (const auto& folder : folders) {
            font->data = ReadFile(folder / files[i]);
            if (!font->data.empty()) break;
        }
        if (font->data.empty() || !stbtt_InitFont(&font->info, font->data.data(), 0)) {
            if (i == 0) throw InputError(std::string("cannot read the font ") + files[i]);
            font = nullptr;  // bold falls back to regular
        }
        _fonts[i] = std::move(font);
    }
}

FontAtlas::~FontAtlas() {
    _packer = nullptr;
}

float FontAtlas::StepFor(float pixelSize) {
    for (float step : Steps)
        if (pixelSize <= step * 1.08f) return step;
    return Steps[std::size(Steps) - 1];
}

FontAtlas::Baked& FontAtlas::Find(float step, bool bold) {
    bold = bold && _fonts[1];
    auto key = std::make_pair(step, bold);
    auto found = _baked.find(key);
    if (found != _baked.end()) return *found->second;
    if (!_newSizesAllowed)
        if (Baked* nearest = Nearest(step, bold)) return *nearest;
    auto baked = std::make_unique<Baked>();
    baked->step = step;
    const stbtt_fontinfo& info = _fonts[bold]->info;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    float scale = stbtt_ScaleForPixelHeight(&info, step);
    baked->metrics = {ascent * scale, descent * scale, (ascent - descent + lineGap) * scale};
    auto added = _baked.emplace(key, std::move(baked)).first;
    _dirty = true;
    if (_packer && Pack(*added->second, bold)) return *added->second;
    bool rebuilt = _height < MaxAtlasHeight || !_packer;
    if (rebuilt && Rebuild()) return *added->second;
    // The atlas is full at its largest: draw this size from the nearest step already baked. A
    // pack that failed in place leaves the glyphs already there where they were; a rebuild that
    // failed is done again without the new size, which fitted before.
    _baked.erase(added);
    if (rebuilt || _baked.empty()) Rebuild();
    // Only a first size larger than the largest atlas leaves nothing baked; its glyphs draw empty.
    static Baked nothing{1, {}, {}};
    Baked* nearest = Nearest(step, bold);
    return nearest ? *nearest : nothing;
}

FontAtlas::Baked* FontAtlas::Nearest(float step, bool bold) {
    if (_baked.empty()) return nullptr;
    auto nearest = _baked.begin();
    for (auto it = _baked.begin(); it != _baked.end(); ++it)
        if (std::fabs(it->first.first - step) + (it->first.second != bold) * 1000 <
            std::fabs(nearest->first.first - step) + (nearest->first.second != bold) * 1000)
            nearest = it;
    return nearest->second.get();
}

bool FontAtlas::Pack(Baked& baked, bool bold) {
    int oversample = baked.step <= 28 ? 2 : 1;
    stbtt_PackSetOversampling(&_packer->context, oversample, oversample);
    stbtt_pack_range ranges[3] = {};
    ranges[0] = {baked.step, AsciiFirst, nullptr, AsciiCount, baked.chars.data(), 0, 0};
    ranges[2] = {
        baked.step, 0, ExtraCodepoints, ExtraCount, baked.chars.data() + AsciiCount + LatinCount,
        0,          0};
    ranges[1] = {baked.step, LatinFirst, nullptr, LatinCount, baked.chars.data() + AsciiCount,
                 0,          0};
    // Returns 0 when a glyph did not fit.
    return stbtt_PackFontRanges(&_packer->context, _fonts[bold]->data.data(), 0, ranges, 3) != 0;
}

// Starts an empty atlas and packs every size into it, growing the atlas until they all fit;
// false when they do not fit even at the largest atlas.
bool FontAtlas::Rebuild() {
    for (;;) {
        _packer = nullptr;
        _picture.pixels = {};  // the old atlas goes before the new one is made
        _picture = {_width, _height, std::vector<uint8_t>(static_cast<size_t>(_width) * _height)};
        _packer = std::make_unique<Packer>(_picture);
        _dirty = true;
        bool fits = true;
        for (auto& [key, baked] : _baked)
            if (!(fits = Pack(*baked, key.second))) break;
        if (fits) return true;
        if (_height >= MaxAtlasHeight) return false;
        _height *= 2;
    }
}

const Texture& FontAtlas::GetTexture() {
    if (!_packer) Rebuild();  // nothing baked yet: an empty atlas
    if (_dirty) {
        _texture.Upload(_picture, 1, false);
        ++_revision;
    }
    _dirty = false;
    return _texture;
}

FontMetrics FontAtlas::Metrics(float pixelSize, bool bold) {
    Baked& baked = Find(StepFor(pixelSize), bold);
    float k = pixelSize / baked.step;
    return {baked.metrics.ascent * k, baked.metrics.descent * k, baked.metrics.lineHeight * k};
}

GlyphQuad FontAtlas::Glyph(uint32_t codepoint, float pixelSize, bool bold) {
    Baked& baked = Find(StepFor(pixelSize), bold);
    int index = '?' - AsciiFirst;
    if (codepoint >= AsciiFirst && codepoint < AsciiFirst + AsciiCount)
        index = static_cast<int>(codepoint) - AsciiFirst;
    else if (codepoint >= LatinFirst && codepoint < LatinFirst + LatinCount)
        index = AsciiCount + static_cast<int>(codepoint) - LatinFirst;
    for (int i = 0; i < ExtraCount; ++i)
        if (codepoint == static_cast<uint32_t>(ExtraCodepoints[i]))
            index = AsciiCount + LatinCount + i;
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(baked.chars.data(), _width, _height, index, &x, &y, &q, 0);
    float k = pixelSize / baked.step;
    return {q.x0 * k, -q.y1 * k, q.x1 * k, -q.y0 * k, q.s0, 1 - q.t1, q.s1, 1 - q.t0, x * k};
}

}  // namespace engine::gl
