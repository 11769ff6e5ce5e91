/*
 * Draws a soft dark patch as a flat textured mesh lying at its object's pose. The spot texture and
 * the unit mesh are built once and shared between instances, while each instance owns its
 * material, because the opacity is kept in that material's colour. Size enters only through
 * WorldMatrix, so changing it leaves the mesh alone.
 */
#include "engine/render/BlobShadow.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::shared_ptr<const Texture> SoftSpot() {
    static const std::shared_ptr<const Texture> spot = [] {
        constexpr int kSize = 64;
        auto texture = std::make_shared<Texture>("blob shadow", kSize, kSize, Color{0, 0, 0, 0});
        texture->SetRepeat(false);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Full out to r = 0.6, then fading to nothing at r = 1: at r = 0.8 a is 0.5, which
                // the smoothstep below keeps at 0.5. Corners have r above 1 and clamp to 0.
                const float a = math::Clamp01((1.0f - r) * 2.5f);
                texture->SetPixel(x, y, {0, 0, 0, a * a * (3.0f - 2.0f * a)});
            }
        }
        return texture;
    }();
    return spot;
}

std::shared_ptr<const Mesh> UnitPatch() {
    static const std::shared_ptr<const Mesh> patch =
        std::make_shared<Mesh>(MeshBuilder::Plane(1.0f, 1.0f, 1));
    return patch;
}

}  // namespace

BlobShadow::BlobShadow() : mesh_(UnitPatch()), material_(std::make_unique<Material>()) {
    material_->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    material_->SetTexture(SoftSpot());
    material_->SetBlend(BlendMode::Transparent);
    material_->SetLit(false);
    material_->SetDecal(true);
}

BlobShadow::~BlobShadow() = default;

void BlobShadow::SetSize(const Vec2& size) {
    // A zero side would make WorldMatrix singular, and DrawList::AddMesh inverts its upper 3x3 for
    // the normals.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0.0f || size.y <= 0.0f) {
        Log::Warning("blob shadow: size refused");
        return;
    }
    size_ = size;
}

float BlobShadow::Opacity() const {
    return material_->GetColor().a;
}

void BlobShadow::SetOpacity(float opacity) {
    material_->SetColor({0.0f, 0.0f, 0.0f, math::Clamp01(opacity)});
}

Mat4 BlobShadow::WorldMatrix() const {
    const SceneObject& object = Object();
    const Mat4 pose =
        glm::translate(Mat4(1.0f), object.Position()) * glm::mat4_cast(object.Rotation());
    // The object's scale is left out, so the size stays in metres. The scaling stands rightmost,
    // so it acts along the patch's own x and z before the rotation.
    return glm::scale(pose, Vec3(size_.x, 1.0f, size_.y));
}

void BlobShadow::Enter(RenderWorld& world) {
    world.Add(*this);
}

void BlobShadow::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
