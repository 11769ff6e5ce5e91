/*
 * Turns an object's pose and a set of lens settings into the matrices and the pixel rectangle used
 * for drawing and picking. PixelRect is the base: Aspect divides its sides, ProjectionMatrix takes
 * that ratio, and both screen conversions map through the same rectangle. Nothing is cached, so a
 * changed setting or a moved object shows in the next call. Callers must pass the same target size
 * throughout for the results to agree.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

bool IsPositive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // std::clamp lets a NaN through, so it has to be caught here. Finite values are pulled into
    // range instead of refused, which keeps the tangent in the projection finite and above zero.
    if (!std::isfinite(degrees)) {
        Log::Warning("camera: field of view is not a number; kept");
        return;
    }
    field_of_view_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetOrthographicSize(float size) {
    if (!IsPositive(size)) {
        Log::Warning("camera: orthographic size " + std::to_string(size) + " refused");
        return;
    }
    orthographic_size_ = size;
}

void Camera::SetClipPlanes(float near_clip, float far_clip) {
    // Both planes are checked as a pair. Moving them one at a time therefore depends on order:
    // with 0.3 and 1000, setting near to 2000 is refused unless far is raised first.
    if (!IsPositive(near_clip) || !IsPositive(far_clip) || far_clip <= near_clip) {
        Log::Warning("camera: clip planes " + std::to_string(near_clip) + " to " +
                     std::to_string(far_clip) + " refused");
        return;
    }
    near_clip_ = near_clip;
    far_clip_ = far_clip;
}

void Camera::SetViewport(const ViewportRect& normalized) {
    // One rectangle serves both units and the flag tells PixelRect how to read it, so the two must
    // change together.
    rect_ = normalized;
    uses_pixel_rect_ = false;
}

void Camera::SetPixelRect(const ViewportRect& pixels) {
    rect_ = pixels;
    uses_pixel_rect_ = true;
}

ViewportRect Camera::PixelRect(int target_width, int target_height) const {
    const float w = static_cast<float>(std::max(0, target_width));
    const float h = static_cast<float>(std::max(0, target_height));
    ViewportRect r = rect_;
    if (!uses_pixel_rect_) {
        r = {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
    }
    // Edges are clamped, not the width, so a part hanging off the window is cut away: x = -100
    // with width 300 gives left 0, right 200, width 200. A negative width or height ends as 0.
    const float left = std::clamp(r.x, 0.0f, w);
    const float bottom = std::clamp(r.y, 0.0f, h);
    const float right = std::clamp(r.x + r.width, 0.0f, w);
    const float top = std::clamp(r.y + r.height, 0.0f, h);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

float Camera::Aspect(int target_width, int target_height) const {
    const ViewportRect r = PixelRect(target_width, target_height);
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const SceneObject& object = Object();
    const Mat4 pose =
        glm::translate(Mat4(1.0f), object.Position()) * glm::mat4_cast(object.Rotation());
    // The world looks along +z; clip space wants the camera to look along -z.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (!IsPositive(aspect)) {
        aspect = 1.0f;
    }
    if (orthographic_) {
        const float h = orthographic_size_;
        return glm::ortho(-h * aspect, h * aspect, -h, h, near_clip_, far_clip_);
    }
    return glm::perspective(field_of_view_ * math::kDegToRad, aspect, near_clip_, far_clip_);
}

Mat4 Camera::ViewProjection(int target_width, int target_height) const {
    return ProjectionMatrix(Aspect(target_width, target_height)) * ViewMatrix();
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int target_width, int target_height) const {
    const ViewportRect r = PixelRect(target_width, target_height);
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(Aspect(target_width, target_height)) * view;
    // For a perspective camera w is near zero in the camera's own plane, so the division is
    // guarded. Behind the camera w is negative and x and y come out mirrored; callers should check
    // the sign of the returned z.
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    return {r.x + (ndc.x + 1.0f) * 0.5f * r.width, r.y + (ndc.y + 1.0f) * 0.5f * r.height, -view.z};
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& pixel, int target_width, int target_height) const {
    const ViewportRect r = PixelRect(target_width, target_height);
    // Inverse of the mapping in WorldToScreenPoint: pixel 600 in a rectangle from 0 to 800 gives
    // 0.5. An empty rectangle falls back to the centre.
    const Vec2 ndc(r.width > 0.0f ? (pixel.x - r.x) / r.width * 2.0f - 1.0f : 0.0f,
                   r.height > 0.0f ? (pixel.y - r.y) / r.height * 2.0f - 1.0f : 0.0f);
    const Mat4 inverse = glm::inverse(ViewProjection(target_width, target_height));
    Vec4 near_point = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 far_point = inverse * Vec4(ndc, 1.0f, 1.0f);
    // Unprojected points are homogeneous and need dividing by w before they can be subtracted. The
    // origin lies on the near plane, not at the camera, which also gives an orthographic camera
    // parallel rays.
    near_point /= near_point.w;
    far_point /= far_point.w;
    Ray ray;
    ray.origin = Vec3(near_point);
    ray.direction = glm::normalize(Vec3(far_point - near_point));
    return ray;
}

void Camera::Enter(RenderWorld& world) {
    world.Add(*this);
}

void Camera::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
