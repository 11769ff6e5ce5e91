#pragma once

namespace rally {

// The names of the front end's scenes, which menu buttons load and the top bar tells apart.
struct EscenasMenus {
    static constexpr const char* kMenuPrincipal = "MENU_PRINCIPAL";
    static constexpr const char* kSeleccionCoche = "ESCENA_SELECCION_COCHE";
    static constexpr const char* kPrecarga = "ESCENA_PRECARGA";
    static constexpr const char* kSeleccionRallyCross = "ESCENA_SELECCION_PRUEBA_RALLY_CROSS";
    static constexpr const char* kClasificacion = "ESCENA_LISTADO_CLASIFICACION";
    static constexpr const char* kIdioma = "ESCENA_IDIOMA";
    static constexpr const char* kNombre = "ESCENA_INTRODUCIR_NOMBRE_SESION";
    static constexpr const char* kLogros = "ESCENA_LOGROS_Y_ESTADISTICAS";
    static constexpr const char* kResultadoEtapa = "ESCENA_RESULTADO_ETAPA_RALLY";
    static constexpr const char* kResultadoRallyCross = "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS";
    static constexpr const char* kCampeonatoFinalizado = "ESCENA_CAMPEONATO_FINALIZADO";
};

}  // namespace rally
