#include "content/ads/PaginaPublicidad.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Vec2 kTamanoImagen{1120.0f, 630.0f};
constexpr float kAlturaImagen = 110.0f;
constexpr float kAlturaTitulo = -270.0f;
constexpr float kSeparacionLineas = 70.0f;

engine::Text& Texto(engine::SceneObject& page, const std::string& nombre, float altura, int tamano,
                    const std::string& valor) {
    engine::SceneObject& object = page.GetScene().CreateObject(nombre, &page);
    object.AddComponent<engine::UiRect>().Place(kCentro, {0.0f, altura}, {1800.0f, 80.0f});
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(tamano);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text.SetText(valor);
    return text;
}

}  // namespace

void ConstruirPaginaPublicidad(engine::SceneObject& page, const PaginaPublicidad& pagina) {
    engine::SceneObject& imagen = page.GetScene().CreateObject("Imagen", &page);
    imagen.AddComponent<engine::UiRect>().Place(kCentro, {0.0f, kAlturaImagen}, kTamanoImagen);
    imagen.AddComponent<engine::Image>().SetTexture(pagina.imagen);
    Texto(page, "Titulo", kAlturaTitulo, 64, pagina.titulo).SetStyle(engine::FontStyle::Bold);
    float altura = kAlturaTitulo - kSeparacionLineas - 10.0f;
    for (const std::string& linea : pagina.lineas) {
        Texto(page, "Linea", altura, 44, linea);
        altura -= kSeparacionLineas;
    }
}

std::string FormatearCreditos(int creditos) {
    const long long valor = creditos;
    const std::string digitos = std::to_string(valor < 0 ? -valor : valor);
    std::string texto = valor < 0 ? "-" : "";
    for (size_t i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0) {
            texto += ',';
        }
        texto += digitos[i];
    }
    return texto;
}

}  // namespace content
