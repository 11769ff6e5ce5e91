#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace content {

// What a house advert's page shows: its picture (with a padlock over it for something still
// locked), a title under it and a few lines below.
struct PaginaPublicidad {
    std::shared_ptr<const engine::Texture> imagen;
    bool bloqueado = false;
    std::string titulo;
    std::vector<std::string> lineas;
};

// Built with the menu kit, so an advert looks like the game's own screens.
void ConstruirPaginaPublicidad(engine::SceneObject& page, const PaginaPublicidad& pagina);

}  // namespace content
