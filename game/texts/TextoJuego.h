#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rally {

// Every translatable text of the game, in Spanish and English. Screens read the current wording
// of an entry (TextoJuego::potencia) when they set themselves up; EstablecerIdioma switches every
// entry at once and persists nothing.
//
// The wordings are constants, and each current string is an inline variable initialised from
// them, so every entry reads Spanish from the start of the program, even from a static
// initialiser of another file that includes this header. Texts are meant to be read from the
// scripts' hooks, though: a text copied during static initialisation would miss a later
// language change.
class TextoJuego {
  public:
    TextoJuego() = delete;

    // 0 selects Spanish; every other value, negative ones included, selects English.
    static void EstablecerIdioma(int i);

    // The active language: 0 Spanish, 1 English.
    inline static std::int32_t indice_idioma = 0;

    // Element 0 Spanish, element 1 English.
    using Textos = std::array<std::string_view, 2>;
    // One translatable text: the string screens read and its two wordings.
    struct Entrada {
        std::string* texto;
        const Textos* textos;
    };
    // Every entry, the ones EstablecerIdioma switches.
    static std::span<const Entrada> Tabla();

  private:
    static const Textos array_boton_nuevo_campeonato_de_rally;
    static const Textos array_boton_continuar_campeonato_de_rally;
    static const Textos array_boton_clasificacion_campeonato_de_rally;
    static const Textos array_boton_continuar;
    static const Textos array_boton_menu_principal;
    static const Textos array_boton_atras;
    static const Textos array_boton_abandonar;
    static const Textos array_boton_comprar_mejora;
    static const Textos array_boton_cancelar;
    static const Textos array_titulo_seleccion_coche;
    static const Textos array_titulo_seleccion_rally_cross;
    static const Textos array_titulo_editor_nombre;
    static const Textos array_titulo_clasificacion;
    static const Textos array_titulo_resumen_carrera;
    static const Textos array_titulo_campeonato_finalizado;
    static const Textos array_frenos;
    static const Textos array_control;
    static const Textos array_potencia;
    static const Textos array_peso;
    static const Textos array_categoria;
    static const Textos array_mensaje_categoria;
    static const Textos array_mensaje_desbloqueo_categoria;
    static const Textos array_nombre;
    static const Textos array_posicion;
    static const Textos array_mensaje_final;
    static const Textos array_mensaje_inicial;
    static const Textos array_mensaje_inicial_rally_cross;
    static const Textos array_etapa;
    static const Textos array_cargando;
    static const Textos array_creditos_por_posicion;
    static const Textos array_creditos_por_drift;
    static const Textos array_creditos_totales_conseguidos;
    static const Textos array_tiempo;
    static const Textos array_tiempos_pilotos_etapa;
    static const Textos array_puntuacion;
    static const Textos array_comprar;
    static const Textos array_campeonatos_ganados;
    static const Textos array_asfalto;
    static const Textos array_tierra;
    static const Textos array_montaña;
    static const Textos array_info_campeonato_ganado;
    static const Textos array_info_campeonato_perdido;
    static const Textos array_puntuacion_total;
    static const Textos array_boton_aceptar;
    static const Textos array_titulo_aviso_cookies;
    static const Textos array_boton_mas_informacion;
    static const Textos array_texto_aviso_cookies;
    static const Textos array_aviso_progreso_no_guardado;
    static const Textos array_copiloto;
    static const Textos array_fantasma;
    static const Textos array_parcial;
    static const Textos array_boton_repeticion;
    static const Textos array_boton_exportar_fantasma;
    static const Textos array_boton_retirar_consentimiento;

  public:
    inline static std::string boton_nuevo_campeonato_de_rally{
        array_boton_nuevo_campeonato_de_rally[0]};
    inline static std::string boton_continuar_campeonato_de_rally{
        array_boton_continuar_campeonato_de_rally[0]};
    inline static std::string boton_clasificacion_campeonato_de_rally{
        array_boton_clasificacion_campeonato_de_rally[0]};
    inline static std::string boton_continuar{array_boton_continuar[0]};
    inline static std::string boton_menu_principal{array_boton_menu_principal[0]};
    inline static std::string boton_atras{array_boton_atras[0]};
    inline static std::string boton_abandonar{array_boton_abandonar[0]};
    inline static std::string boton_comprar_mejora{array_boton_comprar_mejora[0]};
    inline static std::string boton_cancelar{array_boton_cancelar[0]};
    inline static std::string titulo_seleccion_coche{array_titulo_seleccion_coche[0]};
    inline static std::string titulo_seleccion_rally_cross{array_titulo_seleccion_rally_cross[0]};
    inline static std::string titulo_editor_nombre{array_titulo_editor_nombre[0]};
    inline static std::string titulo_clasificacion{array_titulo_clasificacion[0]};
    inline static std::string titulo_resumen_carrera{array_titulo_resumen_carrera[0]};
    inline static std::string titulo_campeonato_finalizado{array_titulo_campeonato_finalizado[0]};
    inline static std::string frenos{array_frenos[0]};
    inline static std::string control{array_control[0]};
    inline static std::string potencia{array_potencia[0]};
    inline static std::string peso{array_peso[0]};
    inline static std::string categoria{array_categoria[0]};
    inline static std::string mensaje_categoria{array_mensaje_categoria[0]};
    inline static std::string mensaje_desbloqueo_categoria{array_mensaje_desbloqueo_categoria[0]};
    inline static std::string nombre{array_nombre[0]};
    inline static std::string posicion{array_posicion[0]};
    inline static std::string mensaje_final{array_mensaje_final[0]};
    inline static std::string mensaje_inicial{array_mensaje_inicial[0]};
    inline static std::string mensaje_inicial_rally_cross{array_mensaje_inicial_rally_cross[0]};
    inline static std::string etapa{array_etapa[0]};
    inline static std::string cargando{array_cargando[0]};
    inline static std::string creditos_por_posicion{array_creditos_por_posicion[0]};
    inline static std::string creditos_por_drift{array_creditos_por_drift[0]};
    inline static std::string creditos_totales_conseguidos{array_creditos_totales_conseguidos[0]};
    inline static std::string tiempo{array_tiempo[0]};
    inline static std::string tiempos_pilotos_etapa{array_tiempos_pilotos_etapa[0]};
    inline static std::string puntuacion{array_puntuacion[0]};
    inline static std::string comprar{array_comprar[0]};
    inline static std::string campeonatos_ganados{array_campeonatos_ganados[0]};
    inline static std::string asfalto{array_asfalto[0]};
    inline static std::string tierra{array_tierra[0]};
    inline static std::string montaña{array_montaña[0]};
    inline static std::string info_campeonato_ganado{array_info_campeonato_ganado[0]};
    inline static std::string info_campeonato_perdido{array_info_campeonato_perdido[0]};
    inline static std::string puntuacion_total{array_puntuacion_total[0]};
    inline static std::string boton_aceptar{array_boton_aceptar[0]};
    inline static std::string titulo_aviso_cookies{array_titulo_aviso_cookies[0]};
    inline static std::string boton_mas_informacion{array_boton_mas_informacion[0]};
    inline static std::string texto_aviso_cookies{array_texto_aviso_cookies[0]};
    // The main menu's line when this run cannot save (TextoAvisoGuardado).
    inline static std::string aviso_progreso_no_guardado{array_aviso_progreso_no_guardado[0]};
    // The language screen's button that withdraws the privacy consent.
    inline static std::string boton_retirar_consentimiento{array_boton_retirar_consentimiento[0]};
    // The pause menu's co-driver setting.
    inline static std::string copiloto{array_copiloto[0]};
    // The ghost: the pause menu's setting, the split times, the result screens' buttons.
    inline static std::string fantasma{array_fantasma[0]};
    inline static std::string parcial{array_parcial[0]};
    inline static std::string boton_repeticion{array_boton_repeticion[0]};
    inline static std::string boton_exportar_fantasma{array_boton_exportar_fantasma[0]};
};

}  // namespace rally
