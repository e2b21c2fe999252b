#pragma once
// A sprite drawn in its rect, tinted by the graphic's colour; with no sprite, a plain coloured
// rect. A filled image shows only the part given by its fill amount (a bar, a radial timer).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: for horizontal fills 0 is the left, 1 the right; for vertical ones
    // 0 the bottom, 1 the top; for radial ones 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // 0 shows nothing of a filled image, 1 all of it; clamped. Simple images ignore it.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    // Fits the sprite inside the rect at its own aspect ratio instead of stretching it.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine
