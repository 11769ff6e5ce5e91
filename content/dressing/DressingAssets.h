#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetLoader;
class Material;
class ObjectTemplate;
}  // namespace engine

namespace content {

// The packaged templates of the track dressing: the wall segment, its three sign rows and the
// trigger volume under "CreacionAutomaticaMuros/", the ten tree species, the stones, the banner
// pair and the moving decoration under "Entorno/". Built on first use and shared.
class DressingAssets {
  public:
    static constexpr const char* kTreePrefix = "Entorno/Arboles/Arbol_";
    static constexpr const char* kStonePrefix = "Entorno/Piedras/Piedra_";
    static constexpr int kStoneKinds = 3;
    static constexpr const char* kBannerPair = "Entorno/Banderolas";
    // Followed by the kind of prop ("molino", "rotor", "cartel_giratorio", "bandera",
    // "flechas").
    static constexpr const char* kPropPrefix = "Entorno/Decorado/";
    // Scenery that the minimap leaves out (trees, stones, banners, props, backdrops).
    static constexpr int kSceneryLayer = 29;
    // Seen by the minimap only: the cars' markers.
    static constexpr int kMinimapLayer = 30;
    // The wall template's thickness (its x scale).
    static constexpr float kWallThickness = 0.4f;

    static void Register(engine::AssetLoader& assets);

    static std::shared_ptr<const engine::ObjectTemplate> Wall();
    // The sign row of nominal length 20, 70 or 200.
    static std::shared_ptr<const engine::ObjectTemplate> SignRow(int nominal);
    static std::shared_ptr<const engine::ObjectTemplate> TriggerWall();
    static std::shared_ptr<const engine::ObjectTemplate> Tree(int species);
    static std::shared_ptr<const engine::ObjectTemplate> Stone(int kind);
    static std::shared_ptr<const engine::ObjectTemplate> BannerPair();
    // Null for an unknown kind.
    static std::shared_ptr<const engine::ObjectTemplate> Prop(std::string_view kind);
    static const std::vector<std::string>& PropKinds();
    static const std::vector<std::shared_ptr<engine::Material>>& BannerMaterials();
};

}  // namespace content
