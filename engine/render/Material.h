#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace engine {

class Texture;

// How a surface mixes with what lies behind it.
enum class BlendMode {
    Opaque,
    // Opaque, with the pixels whose texture alpha is below the cutoff left out (leaves, fences).
    Cutout,
    // Mixed by alpha; drawn after the opaque surfaces, farthest first.
    Transparent,
    // Added to what lies behind (flames, glows).
    Additive,
};

// The look of a surface: colour times texture (and the mesh's vertex colours), lit by the sun
// and the ambient light unless unlit, and fogged unless told not to be.
class Material {
  public:
    Material() = default;
    explicit Material(Color color) : color_(color) {}

    const Color& GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    // Texture coordinates are scaled by the tiling, then shifted by the offset (scrolling
    // arrows, moving water).
    const Vec2& TextureOffset() const { return texture_offset_; }
    void SetTextureOffset(const Vec2& offset) { texture_offset_ = offset; }
    const Vec2& TextureTiling() const { return texture_tiling_; }
    void SetTextureTiling(const Vec2& tiling) { texture_tiling_ = tiling; }

    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    bool IsTransparent() const {
        return blend_ == BlendMode::Transparent || blend_ == BlendMode::Additive;
    }
    float AlphaCutoff() const { return alpha_cutoff_; }
    void SetAlphaCutoff(float cutoff);

    bool Lit() const { return lit_; }
    void SetLit(bool lit) { lit_ = lit; }
    bool Fogged() const { return fogged_; }
    void SetFogged(bool fogged) { fogged_ = fogged; }
    bool DoubleSided() const { return double_sided_; }
    void SetDoubleSided(bool double_sided) { double_sided_ = double_sided; }
    // Pulled towards the camera in depth so a decal (a shadow, a skid mark) lying on a surface
    // wins against it.
    bool Decal() const { return decal_; }
    void SetDecal(bool decal) { decal_ = decal; }

    // A small number that tells materials apart when the renderer groups draws.
    unsigned Id() const { return id_; }

  private:
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<const Texture> texture_;
    Vec2 texture_offset_{0.0f};
    Vec2 texture_tiling_{1.0f};
    BlendMode blend_ = BlendMode::Opaque;
    float alpha_cutoff_ = 0.5f;
    bool lit_ = true;
    bool fogged_ = true;
    bool double_sided_ = false;
    bool decal_ = false;
    unsigned id_ = NextId();

    static unsigned NextId();
};

}  // namespace engine
