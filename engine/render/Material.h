#pragma once
// How a surface looks: a colour, an optional texture or sprite, and which shader draws it.
// Materials are scene content shared by every renderer that uses them; a renderer that needs a
// look of its own takes a copy (MeshRenderer::GetMaterial). Colour tweens key on the material.
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

enum class ShaderKind {
    Lit,          // shaded by the scene's light
    Unlit,        // the colour as it is
    Transparent,  // unlit, blended by the colour's alpha, drawn after the opaque ones
};

struct Material {
    std::string name;
    Color color = Color::White();  // the main colour: palette entries are read from it
    std::string texture;           // a texture or sprite name; empty for none
    ShaderKind shader = ShaderKind::Lit;

    static std::shared_ptr<Material> Make(std::string name, Color color,
                                          ShaderKind shader = ShaderKind::Lit) {
        return std::make_shared<Material>(Material{std::move(name), color, {}, shader});
    }
};

}  // namespace engine
