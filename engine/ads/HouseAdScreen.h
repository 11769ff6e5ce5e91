#pragma once

#include <memory>

#include "engine/core/SceneScript.h"

namespace engine {

class Scene;
class SceneObject;
class Text;
class HouseInterstitialAd;
struct HouseCreative;

// The full-screen page of a house advert: the creative over a dark backdrop on a canvas that
// keeps all input from the screens below, and a close button in the top-right corner that appears
// once the advert's close delay has passed (a countdown stands in its place until then). The page
// is kept across scene loads and counts unscaled time, so a paused or changing game beneath it
// neither hides it nor holds its close button back.
class HouseAdScreen : public SceneScript {
  public:
    static constexpr int kSortOrder = 1000;
    static constexpr const char* kObjectName = "HouseAdvert";
    static constexpr const char* kCloseButtonName = "HouseAdvertClose";
    static constexpr const char* kCreativeName = "HouseAdvertCreative";

    // Builds the page in `scene` for `ad`, with the creative's own content under its page.
    static SceneObject& Build(Scene& scene, std::shared_ptr<HouseInterstitialAd> ad,
                              const HouseCreative& creative);

    ~HouseAdScreen() override;
    void OnBegin() override;
    void Tick() override;

  private:
    void Close();
    void Clicked();

    std::weak_ptr<HouseInterstitialAd> ad_;
    SceneObject* close_button_ = nullptr;
    Text* countdown_ = nullptr;
    float shown_at_ = 0.0f;
    bool first_frame_reported_ = false;
};

}  // namespace engine
