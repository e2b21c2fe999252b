#pragma once
// The scene's sun: a directional light shining along its object's forward axis.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Light final : public Component {
public:
    Vec3 Direction() const { return transform().Forward(); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity < 0 ? 0 : intensity; }
    // Light that reaches every surface regardless of its facing.
    Color Ambient() const { return _ambient; }
    void SetAmbient(Color ambient) { _ambient = ambient; }

private:
    Color _color = Color::White();
    Color _ambient{0.4f, 0.4f, 0.45f, 1};
    float _intensity = 1;
};

}  // namespace engine
