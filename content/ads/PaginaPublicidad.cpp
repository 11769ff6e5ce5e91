/*
 * Lays out an advert from top to bottom on the given page: picture, optional padlock, title and
 * then the lines. Positions are offsets from the page's centre with y up, and nothing limits the
 * number of lines.
 */
#include "content/ads/PaginaPublicidad.h"

#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kTamanoImagen{1120.0f, 630.0f};
constexpr float kAlturaImagen = 110.0f;
constexpr float kAlturaTitulo = -275.0f;
constexpr float kSeparacionLineas = 70.0f;
constexpr Vec2 kTamanoCandado{220.0f, 220.0f};

}  // namespace

void ConstruirPaginaPublicidad(engine::SceneObject& page, const PaginaPublicidad& pagina) {
    MenuKit kit(page.GetScene());
    const engine::Color blanco{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Image& imagen =
        kit.Picture("Imagen", page, {kCenter, {0.0f, kAlturaImagen}, kTamanoImagen}, blanco);
    imagen.SetTexture(pagina.imagen);
    if (pagina.bloqueado) {
        // A child of the picture, so it is centred on the picture and not on the page.
        kit.Icon("Candado", imagen.Object(), {kCenter, {0.0f, 0.0f}, kTamanoCandado},
                 MenuIcon::Lock, kit.Style().accent);
    }
    kit.Label("Titulo", page, {kCenter, {0.0f, kAlturaTitulo}, {1800.0f, 80.0f}}, pagina.titulo,
              {TextRole::Title});
    // The first line is centred at -275 - 70 - 5 = -350 and the next at -420. The extra 5 leaves
    // room for the title's taller box.
    float altura = kAlturaTitulo - kSeparacionLineas - 5.0f;
    for (const std::string& linea : pagina.lineas) {
        kit.Label("Linea", page, {kCenter, {0.0f, altura}, {1800.0f, 64.0f}}, linea,
                  {TextRole::Heading});
        altura -= kSeparacionLineas;
    }
}

}  // namespace content
