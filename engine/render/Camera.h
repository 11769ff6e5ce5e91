#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

// A rectangle on the window, origin at the bottom left: in pixels, or in fractions of the
// window (0 to 1).
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    bool operator==(const ViewportRect&) const = default;
};

// What a camera does to its rectangle before it draws.
enum class CameraClear {
    // Depth cleared, then the sky behind everything.
    Sky,
    // Depth cleared and the background colour painted.
    SolidColor,
    // Depth cleared only: draws over the cameras before it.
    DepthOnly,
    // Nothing cleared.
    Nothing,
};

// A view of the scene from its object's pose, looking along the object's forward (+z) axis
// with its up (+y) axis up. Cameras draw in increasing depth, each into its own rectangle of
// the window; each draws the objects on the layers of its culling mask.
class Camera : public RenderComponent {
  public:
    struct Ray {
        Vec3 origin{0.0f};
        Vec3 direction{0.0f, 0.0f, 1.0f};
    };

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Vertical field of view in degrees, 1 to 179.
    float FieldOfView() const { return field_of_view_; }
    void SetFieldOfView(float degrees);
    // Half the height of the view in metres, for an orthographic camera.
    float OrthographicSize() const { return orthographic_size_; }
    void SetOrthographicSize(float size);
    float NearClip() const { return near_clip_; }
    float FarClip() const { return far_clip_; }
    // Bad planes (not positive, or far not beyond near) are refused with a warning.
    void SetClipPlanes(float near_clip, float far_clip);
    void SetNearClip(float near_clip) { SetClipPlanes(near_clip, far_clip_); }
    void SetFarClip(float far_clip) { SetClipPlanes(near_clip_, far_clip); }

    // Where the camera draws: a fraction of the window, or a fixed rectangle in pixels.
    void SetViewport(const ViewportRect& normalized);
    void SetPixelRect(const ViewportRect& pixels);
    bool UsesPixelRect() const { return uses_pixel_rect_; }
    // The rectangle in pixels on a window of the given size, clipped to the window.
    ViewportRect PixelRect(int target_width, int target_height) const;
    // Width over height of the drawn rectangle.
    float Aspect(int target_width, int target_height) const;

    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClear Clear() const { return clear_; }
    void SetClear(CameraClear clear) { clear_ = clear; }
    const Color& Background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t CullingMask() const { return culling_mask_; }
    void SetCullingMask(std::uint32_t mask) { culling_mask_ = mask; }
    bool SeesLayer(int layer) const { return (culling_mask_ >> (layer & 31)) & 1u; }

    // From the world into the camera's space (x right, y up, looking down -z), and on to clip
    // space.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ViewProjection(int target_width, int target_height) const;

    // A world point on the window: x and y in pixels from the bottom left, z the distance in
    // front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world, int target_width, int target_height) const;
    // The ray from the camera through a window pixel (from the bottom left).
    Ray ScreenPointToRay(const Vec2& pixel, int target_width, int target_height) const;

  protected:
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    bool orthographic_ = false;
    float field_of_view_ = 60.0f;
    float orthographic_size_ = 5.0f;
    float near_clip_ = 0.3f;
    float far_clip_ = 1000.0f;
    ViewportRect rect_;
    bool uses_pixel_rect_ = false;
    float depth_ = 0.0f;
    CameraClear clear_ = CameraClear::Sky;
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t culling_mask_ = 0xffffffffu;
};

}  // namespace engine
