/*
 * Breaks styled runs into lines and draws them as textured quads. Break turns the runs into atoms,
 * groups those into words and fills lines with them; Measure adds up the lines, while Draw aligns
 * them in the block and moves a pen along each, with DrawAtom adding the quads to the batch.
 * Layout is in the element's own units with y upwards; the font is asked in pixels, and its
 * answers are divided by pixelsPerUnit.
 */
#include "engine/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80         ? 0
                    : (byte >> 5) == 6  ? 1
                    : (byte >> 4) == 14 ? 2
                    : (byte >> 3) == 30 ? 3
                                        : -1;
        // Catches a stray continuation byte and a sequence cut off by the end of the text, so the
        // loop below never reads past it.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte. E2 82 AC has two extra bytes: E2 & 0F = 2,
        // then 2 << 6 | 02 = 82, then 82 << 6 | 2C = 20AC, the euro sign.
        uint32_t code = extra == 0 ? byte : byte & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3f);
        }
        out.push_back(ok ? code : '?');
        // After a bad sequence only its first byte is skipped, so C3 41 gives '?' and then 'A'
        // instead of losing the letter.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// One glyph, space or sprite, sized in local units.
struct TextLayout::Atom {
    uint32_t code = 0;
    // Points into the caller's runs, which must outlive the lines.
    const RichTextRun* run = nullptr;
    float advance = 0;
    bool space = false, sprite = false, newline = false;
};

struct TextLayout::Line {
    std::vector<Atom> atoms;
    float width = 0, ascent = 0, descent = 0, height = 0;
};

std::vector<TextLayout::Line> TextLayout::Break(const std::vector<RichTextRun>& runs,
                                                float wrapWidth, float pixelsPerUnit) {
    // Words as atom lists; a space or a newline is an atom of its own.
    std::vector<std::vector<Atom>> words(1);
    // A run does not end a word: atoms go on the last word, so a word whose letters change style
    // midway still wraps as one.
    for (const RichTextRun& run : runs) {
        float pixels = run.size * pixelsPerUnit;
        if (run.sprite >= 0) {
            // The advance is the 1.05 square that DrawAtom draws plus 0.05 of the size on either
            // side.
            words.back().push_back({0, &run, run.size * 1.15f, false, true, false});
            continue;
        }
        for (uint32_t code : DecodeUtf8(run.text)) {
            Atom atom{code, &run, 0, code == ' ', false, code == '\n'};
            if (!atom.newline)
                atom.advance = _font.Glyph(code, pixels, run.bold).advance / pixelsPerUnit;
            if (atom.space || atom.newline) {
                words.push_back({atom});
                // Opens the word after the space or newline. It stays empty when another one
                // follows, which is why the loop below skips empty words.
                words.emplace_back();
            } else {
                words.back().push_back(atom);
            }
        }
    }
    std::vector<Line> lines(1);
    auto widthOf = [](const std::vector<Atom>& word) {
        float w = 0;
        for (const Atom& a : word) w += a.advance;
        return w;
    };
    for (const auto& word : words) {
        if (word.empty()) continue;
        if (word[0].newline) {
            // The newline stays on the line it ends, so a blank line takes its height from that
            // newline's run.
            lines.back().atoms.push_back(word[0]);
            lines.emplace_back();
            continue;
        }
        float w = widthOf(word);
        Line& line = lines.back();
        // The 0.01 absorbs rounding, and an empty line takes any word, so one wider than the wrap
        // width overflows instead of being split. With a width of 100, a line of 60 plus a space
        // of 5 cannot take a word of 40, which starts the next line.
        bool fits = line.width + w <= wrapWidth + 0.01f || line.atoms.empty();
        if (!fits && !word[0].space) lines.emplace_back();
        if (!fits && word[0].space) continue;  // a space at a break vanishes
        // Asks for lines.back() again, because emplace_back may have moved the lines and left
        // `line` dangling.
        lines.back().atoms.insert(lines.back().atoms.end(), word.begin(), word.end());
        lines.back().width += w;
    }
    for (Line& line : lines) {
        while (!line.atoms.empty() && line.atoms.back().space) {
            line.width -= line.atoms.back().advance;
            line.atoms.pop_back();
        }
        // Starting from the first run's size gives a line without atoms a height, and makes it the
        // least for every line: after a first run of 20, a line holding only size 12 is still
        // spaced for 20.
        float size = runs.empty() ? 0 : runs.front().size;
        for (const Atom& a : line.atoms) size = std::max(size, a.run->size);
        FontMetrics m = _font.Metrics(size * pixelsPerUnit, false);
        line.ascent = m.ascent / pixelsPerUnit;
        line.descent = m.descent / pixelsPerUnit;
        line.height = m.lineHeight / pixelsPerUnit;
    }
    return lines;
}

Vec2 TextLayout::Measure(const std::vector<RichTextRun>& runs, float wrapWidth,
                         float pixelsPerUnit) {
    Vec2 size;
    // Shares Break with Draw, so the same width and scale give the same lines in both.
    for (const Line& line : Break(runs, wrapWidth, pixelsPerUnit)) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

// Where the next atom goes: the pen on a baseline, in the element's own units.
struct TextLayout::Pen {
    const Mat4& toScreen;
    float pixelsPerUnit;
    float x = 0, baseline = 0;

    // A box from (x0, y0) to (x1, y1), its top leaning right by `slant` per unit of height.
    void Quad(UiBatch& batch, float x0, float y0, float x1, float y1, float slant, UvRect uv,
              Color color, UiTexture texture) const {
        auto at = [&](float x, float y) {
            // The lean is measured from the baseline: at a slant of 0.2 a point 10 above it moves
            // 2 to the right, and points below it move left.
            return Vec2(toScreen.MultiplyPoint3x4({x + slant * (y - baseline), y, 0}));
        };
        const Vec2 corners[4] = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
        batch.Quad(corners, uv, color, texture);
    }
};

void TextLayout::DrawAtom(const Atom& a, const Pen& pen, float alpha) {
    const RichTextRun& run = *a.run;
    Color color = run.color.WithAlpha(run.color.a * alpha);
    float x = pen.x, baseline = pen.baseline;
    if (a.sprite) {
        // A square a little taller than the capitals, dipping a little below the baseline.
        float side = run.size * 1.05f, left = x + 0.05f * run.size;
        float bottom = baseline + _font.Metrics(run.size * pen.pixelsPerUnit, false).descent /
                                      pen.pixelsPerUnit * 0.55f;
        // White leaves the sprite its own colours; only the run's alpha carries over.
        pen.Quad(_batch, left, bottom, left + side, bottom + side, 0, _spriteUv(run.sprite),
                 Color::White().WithAlpha(color.a), UiTexture::Sprites);
    } else if (!a.space && !a.newline) {
        GlyphQuad g = _font.Glyph(a.code, run.size * pen.pixelsPerUnit, run.bold);
        float k = 1 / pen.pixelsPerUnit;
        pen.Quad(_batch, x + g.x0 * k, baseline + g.y0 * k, x + g.x1 * k, baseline + g.y1 * k,
                 run.italic ? 0.2f : 0.0f, {g.u0, g.v0, g.u1, g.v1}, color, UiTexture::Font);
    }
    // Spaces do get past here, so an underline runs unbroken between words, each atom adding a bar
    // as wide as its advance.
    if (a.newline) return;
    // At least one screen pixel, so the bar does not vanish in small text: size 10 at one pixel
    // per unit gives 0.6, raised to 1.
    float thickness = std::max(run.size * 0.06f, 1.0f / pen.pixelsPerUnit);
    auto bar = [&](float at) {
        pen.Quad(_batch, x, at, x + a.advance, at + thickness, 0, _spriteUv(-1), color,
                 UiTexture::Sprites);
    };
    if (run.underline) bar(baseline - run.size * 0.12f);
    if (run.strikethrough) bar(baseline + run.size * 0.28f);
}

void TextLayout::Draw(const TextBlock& block) {
    if (block.runs.empty()) return;
    // Pixels per local unit along the element's y axis: the size glyphs are baked at.
    const Mat4& m = block.toScreen;
    float pixelsPerUnit = Vec3(m.At(0, 1), m.At(1, 1), m.At(2, 1)).Length();
    // An element scaled to almost nothing would make the divisions by this scale blow up.
    if (pixelsPerUnit < 1e-4f) return;
    std::vector<Line> lines = Break(block.runs, block.rect.width, pixelsPerUnit);
    float total = 0;
    for (const Line& line : lines) total += line.height;
    // Alignments count along rows of three: 5 gives column 2, right, and row 1, middle.
    int column = static_cast<int>(block.alignment) % 3, row = static_cast<int>(block.alignment) / 3;
    const Rect& r = block.rect;
    // The upper edge of the whole text. In the middle row, a height of 100 with 40 of text starts
    // at y + 70 and ends at y + 30.
    float top = row == 0   ? r.y + r.height
                : row == 1 ? r.y + (r.height + total) * 0.5f
                           : r.y + total;
    Pen pen{m, pixelsPerUnit};
    for (const Line& line : lines) {
        // Centres the glyph box in the line height. With height 24, ascent 16 and descent -4, 4
        // are left over, so the baseline is 2 + 16 = 18 below the top.
        pen.baseline = top - (line.height - (line.ascent - line.descent)) * 0.5f - line.ascent;
        pen.x = column == 0   ? r.x
                : column == 1 ? r.x + (r.width - line.width) * 0.5f
                              : r.x + r.width - line.width;
        for (const Atom& a : line.atoms) {
            DrawAtom(a, pen, block.alpha);
            pen.x += a.advance;
        }
        top -= line.height;
    }
}

}  // namespace engine::gl
