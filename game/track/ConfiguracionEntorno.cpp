/*
 * Matches the scene's name against a table of rallies and uses the result to pick textures for two
 * materials, the mountains and the ground beyond the terrain. The backdrops are centred first,
 * from the terrain's corner. Scenes outside the table get a random mountain texture and ground
 * texture 0.
 */
#include "game/track/ConfiguracionEntorno.h"

#include <array>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/names/Nombres.h"

namespace rally {
namespace {

// The row's position is the rally number in the scene name; textura indexes
// array_texturas_montañas.
struct MontanasRally {
    std::string_view pais;
    int textura;
};
// Rally n of the calendar, its country and its mountains.
constexpr std::array<MontanasRally, 12> kMontanasRally = {{
    {"GRAN_BRETANA", 0},
    {"FINLANDIA", 1},
    {"MEXICO", 3},
    {"NUEVA_ZELANDA", 1},
    {"CORCEGA", 2},
    {"PORTUGAL", 4},
    {"SPAIN", 5},
    {"SUECIA", 0},
    {"KENYA", 4},
    {"ARGENTINA", 2},
    {"AUSTRALIA", 3},
    {"MARRUECOS", 5},
}};
// Must stay the row of SUECIA in the table above, or another rally gets ground texture 1.
constexpr size_t kRallySuecia = 7;

// The rally of "RALLY_<n>_ETAPA_<1|2>_<country>", or -1.
int RallyDeEscena(std::string_view nombre) {
    for (size_t rally = 0; rally < kMontanasRally.size(); ++rally) {
        for (int etapa = 1; etapa <= 2; ++etapa) {
            // The whole name must match, number and country together: "RALLY_7_ETAPA_2_SUECIA"
            // gives 7, while "RALLY_7_ETAPA_2_KENYA" gives -1.
            if (nombre == "RALLY_" + std::to_string(rally) + "_ETAPA_" + std::to_string(etapa) +
                              "_" + std::string(kMontanasRally[rally].pais)) {
                return static_cast<int>(rally);
            }
        }
    }
    return -1;
}

}  // namespace

int ConfiguracionEntorno::TexturaMontanasDeEscena(std::string_view nombre_escena) {
    const int rally = RallyDeEscena(nombre_escena);
    return rally < 0 ? -1 : kMontanasRally[static_cast<size_t>(rally)].textura;
}

int ConfiguracionEntorno::TexturaBaseDeEscena(std::string_view nombre_escena) {
    // An unknown scene yields -1, which never equals 7, so it falls to 0.
    return RallyDeEscena(nombre_escena) == static_cast<int>(kRallySuecia) ? 1 : 0;
}

void ConfiguracionEntorno::PonerTextura(
    engine::Material* material, const std::vector<std::shared_ptr<const engine::Texture>>& texturas,
    int indice) {
    // A null material or an index outside the list changes nothing, so short or empty texture
    // lists are tolerated.
    if (material != nullptr && indice >= 0 && indice < static_cast<int>(texturas.size())) {
        material->SetTexture(texturas[static_cast<size_t>(indice)]);
    }
}

void ConfiguracionEntorno::OnBegin() {
    escena = &GetScene();
    terrain = escena->Find(nombres::kTerreno);
    if (terrain != nullptr) {
        const engine::Vec3 esquina = terrain->Position();
        // A corner at (-500, -500) puts the centre at the origin; height is always 0, whatever the
        // terrain's own.
        centro_terrain = {esquina.x + kMitadTerrain, 0.0f, esquina.z + kMitadTerrain};
    }
    // Without a terrain the backdrops still move, to the centre's stored value, the origin by
    // default.
    for (engine::SceneObject* fondo : {fondo_montanas, fondo_arboles}) {
        if (fondo != nullptr) {
            fondo->SetPosition(centro_terrain);
        }
    }
    const std::string& nombre = escena->Name();
    PonerTextura(material_base_extendida.get(), array_texturas_base_extendida,
                 TexturaBaseDeEscena(nombre));
    const int montanas = TexturaMontanasDeEscena(nombre);
    if (montanas >= 0) {
        PonerTextura(material_fondo_montañas.get(), array_texturas_montañas, montanas);
        return;
    }
    // Any other scene (the circuits) draws its mountains from all but the last texture.
    const int cuenta = static_cast<int>(array_texturas_montañas.size());
    // The upper bound is exclusive: six textures give an index from 0 to 4.
    PonerTextura(material_fondo_montañas.get(), array_texturas_montañas,
                 engine::Random::Range(0, cuenta - 1));
    PonerTextura(material_base_extendida.get(), array_texturas_base_extendida, 0);
}

}  // namespace rally
