#pragma once

namespace engine {
class AssetLoader;
class Scene;
}  // namespace engine

namespace content {

inline constexpr const char* kPlantillaAdVideo = "Publicidad/AdVideo";
inline constexpr const char* kPlantillaAdManager = "Publicidad/AdManager";

// The two advertising templates: "AdVideo" (an empty holder) and the advert manager.
void RegistrarPlantillasPublicidad(engine::AssetLoader& assets);
// The objects of the first scene that start advertising and the consent flow, once per start
// of the game: the advert manager exists before the main menu first loads.
void AnadirPublicidadInicio(engine::Scene& scene);
// Installs the game's own advert and consent services, which serve the game's house adverts
// and its consent form; they live for the whole process.
void InstalarServiciosCasa();

}  // namespace content
