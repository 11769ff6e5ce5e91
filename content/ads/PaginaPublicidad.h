#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace content {

// What a house advert's page shows: its picture, a title under it and a few lines below.
struct PaginaPublicidad {
    std::shared_ptr<const engine::Texture> imagen;
    std::string titulo;
    std::vector<std::string> lineas;
};

void ConstruirPaginaPublicidad(engine::SceneObject& page, const PaginaPublicidad& pagina);

// Credits with grouped thousands and no decimals: 25000 is "25,000".
std::string FormatearCreditos(int creditos);

}  // namespace content
