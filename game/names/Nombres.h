#pragma once

#include <string>
#include <vector>

namespace rally {

// The one place of the names that scripts look for and scene builders give: tags, object names,
// sound objects and scene names. A name typed anywhere else drifts from its twin and a script
// silently finds nothing, so everything else spells these through here.
namespace nombres {

// Car tags, in checkpoint-counter order: the player's car is counter 0, the computer cars
// "Player_IA_0" to "Player_IA_8" counters 1 to 9.
inline constexpr const char* kTagPlayer = "Player";
inline constexpr const char* kPrefijoTagIA = "Player_IA_";
inline constexpr int kCochesIA = 9;
// The tag of the car with checkpoint counter `contador` (0 to kCochesIA).
std::string TagCoche(int contador);
// Every car tag, in counter order.
std::vector<std::string> TagsCoches();

// The race's objects.
inline constexpr const char* kGameLogic = "GameLogic";
inline constexpr const char* kCamaraExterior = "CamaraExterior";
inline constexpr const char* kCamaraCabina = "CamaraCabina";
inline constexpr const char* kObjetoCamaraExterior = "ObjetoCamaraExterior";
inline constexpr const char* kObjetivoCamaraPlayer = "ObjetivoCamaraPlayer";
// The name of every computer car, whose tags tell them apart.
inline constexpr const char* kCocheIA = "PlayerIA";
inline constexpr const char* kCocheFantasma = "CocheFantasma";
inline constexpr const char* kTerreno = "Terrain";
inline constexpr const char* kPuntoPlayer = "PuntoInstanciarPlayer";
// Grid points "Punto_0" to "Punto_8".
inline constexpr const char* kPrefijoPuntoParrilla = "Punto_";

// Ground tags: the road's surfaces and the off-road bases.
inline constexpr const char* kAsfalto = "Asfalto";
inline constexpr const char* kTierra = "Tierra";
inline constexpr const char* kNieve = "Nieve";
inline constexpr const char* kBaseTierra = "BaseTierra";
inline constexpr const char* kBaseNieve = "BaseNieve";

// Sound objects.
inline constexpr const char* kSonidoPulsacion = "SonidoPulsacion";
inline constexpr const char* kSonidoCajero = "SonidoCajero";
inline constexpr const char* kSonidoMejora = "SonidoMejora";
inline constexpr const char* kSonidoProgresionNumeros = "EfectoSonoroProgresionNumeros";
inline constexpr const char* kSonidoMotor = "Sonido_Motor";
inline constexpr const char* kSonidoMotorRalenti = "Sonido_Motor_Ralenti";
inline constexpr const char* kSonidoGravilla = "Sonido_Gravilla";
inline constexpr const char* kSonidoFrenada = "Sonido_Frenada";
inline constexpr const char* kSonidoImpacto = "Sonido_Impacto";

// The front end's scenes, which menu buttons load and the top bar tells apart.
inline constexpr const char* kEscenaMenuPrincipal = "MENU_PRINCIPAL";
inline constexpr const char* kEscenaSeleccionCoche = "ESCENA_SELECCION_COCHE";
inline constexpr const char* kEscenaPrecarga = "ESCENA_PRECARGA";
inline constexpr const char* kEscenaSeleccionRallyCross = "ESCENA_SELECCION_PRUEBA_RALLY_CROSS";
inline constexpr const char* kEscenaClasificacion = "ESCENA_LISTADO_CLASIFICACION";
inline constexpr const char* kEscenaIdioma = "ESCENA_IDIOMA";
inline constexpr const char* kEscenaNombre = "ESCENA_INTRODUCIR_NOMBRE_SESION";
inline constexpr const char* kEscenaLogros = "ESCENA_LOGROS_Y_ESTADISTICAS";
inline constexpr const char* kEscenaResultadoEtapa = "ESCENA_RESULTADO_ETAPA_RALLY";
inline constexpr const char* kEscenaResultadoRallyCross = "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS";
inline constexpr const char* kEscenaCampeonatoFinalizado = "ESCENA_CAMPEONATO_FINALIZADO";
// The blank scene an interstitial advert is shown over, between a race and its result.
inline constexpr const char* kEscenaIntersticial = "ESCENA_INTERMEDIA_INTERSTICIAL";

}  // namespace nombres

// The player's control schemes. The value is what the save holds, so the numbers stay.
enum class EsquemaControl : int { Botones = 0, Volante = 1, Inclinacion = 2 };

}  // namespace rally
