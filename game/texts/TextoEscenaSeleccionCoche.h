#pragma once

#include "engine/core/SceneScript.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class Text;
}

namespace rally {

// Car selection's captions. The category message is written only by EstablecerMensajeCategoria,
// which car selection calls when the shown car belongs to a higher category.
class TextoEscenaSeleccionCoche : public engine::SceneScript {
  public:
    engine::Text* texto_potencia = nullptr;
    engine::Text* texto_peso = nullptr;
    engine::Text* texto_categoria = nullptr;
    engine::Text* texto_boton_continuar = nullptr;
    engine::Text* texto_comprar = nullptr;
    engine::Text* texto_boton_comprar = nullptr;
    engine::Text* texto_boton_cancelar = nullptr;
    engine::Text* texto_mensaje_categoria = nullptr;

    void OnBegin() override;
    void EstablecerTexto();
    void EstablecerMensajeCategoria(Categoria c);
};

}  // namespace rally
