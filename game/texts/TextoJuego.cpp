/*
 * Holds the game's captions in Spanish and English and switches the whole set between them. Each
 * constant pair has the Spanish text first and the English second, and Tabla ties each pair to the
 * caption that the binders read. EstablecerIdioma settles the index and then copies the matching
 * element of every pair into its caption. Readers therefore take a caption without choosing a
 * language, but what they have already written to a widget stays in the old language until they
 * write it again.
 */
#include "game/texts/TextoJuego.h"

namespace rally {

// constinit makes the compiler reject an initialiser that needs run-time work, so the pairs are
// complete before any dynamic initialisation starts. The order inside a pair is fixed by
// indice_idioma, 0 for Spanish and 1 for English; a swapped pair would still compile and show the
// wrong language.
constinit const TextoJuego::Textos TextoJuego::array_boton_nuevo_campeonato_de_rally{
    "Nuevo campeonato de Rally", "New rally championship"};
// Has neither a category nor a trailing space, because ConCategoria adds both: with A2 the English
// text becomes "Continue rally championship A2".
constinit const TextoJuego::Textos TextoJuego::array_boton_continuar_campeonato_de_rally{
    "Continuar campeonato de Rally", "Continue rally championship"};
constinit const TextoJuego::Textos TextoJuego::array_boton_clasificacion_campeonato_de_rally{
    "Clasificación campeonato de Rally", "Rally championship classification"};
constinit const TextoJuego::Textos TextoJuego::array_boton_continuar{"CONTINUAR", "CONTINUE"};
constinit const TextoJuego::Textos TextoJuego::array_boton_menu_principal{"Menú Principal",
                                                                          "Main Menu"};
constinit const TextoJuego::Textos TextoJuego::array_boton_atras{"Atrás", "Back"};
constinit const TextoJuego::Textos TextoJuego::array_boton_abandonar{"ABANDONAR", "RETIRE"};
constinit const TextoJuego::Textos TextoJuego::array_boton_comprar_mejora{"MEJORAR", "UPGRADE"};
constinit const TextoJuego::Textos TextoJuego::array_boton_cancelar{"CANCELAR", "CANCEL"};
constinit const TextoJuego::Textos TextoJuego::array_titulo_seleccion_coche{"Seleccionar coche",
                                                                            "Car selection"};
constinit const TextoJuego::Textos TextoJuego::array_titulo_seleccion_rally_cross{
    "Seleccionar carrera", "Rally cross selection"};
constinit const TextoJuego::Textos TextoJuego::array_titulo_editor_nombre{"Editor nombre",
                                                                          "Name editor"};
constinit const TextoJuego::Textos TextoJuego::array_titulo_clasificacion{"Clasificación",
                                                                          "Classification"};
// One title serves two screens: TituloDeEscena returns it for the stage result and for the rally
// cross result.
constinit const TextoJuego::Textos TextoJuego::array_titulo_resumen_carrera{"Resumen", "Summary"};
constinit const TextoJuego::Textos TextoJuego::array_titulo_campeonato_finalizado{
    "Campeonato finalizado", "Championship finished"};
constinit const TextoJuego::Textos TextoJuego::array_frenos{"Frenos", "Brakes"};
// The word is the same in both languages, yet the pair needs both elements, since EstablecerIdioma
// indexes it like the others.
constinit const TextoJuego::Textos TextoJuego::array_control{"Control", "Control"};
constinit const TextoJuego::Textos TextoJuego::array_potencia{"Potencia", "Power"};
constinit const TextoJuego::Textos TextoJuego::array_peso{"Peso", "Weight"};
constinit const TextoJuego::Textos TextoJuego::array_categoria{"Categoría", "Category"};
constinit const TextoJuego::Textos TextoJuego::array_mensaje_categoria{
    "Debes usar un coche de categoría igual o inferior a",
    "You must use a car of the same category or less"};
// The sentence stops before the category, so a name has to follow it. The text has no trailing
// space; ConCategoria puts one in when it joins the two.
constinit const TextoJuego::Textos TextoJuego::array_mensaje_desbloqueo_categoria{
    "Desbloquea ganando un campeonato en", "Unlocked by winning a championship in"};
constinit const TextoJuego::Textos TextoJuego::array_nombre{"Nombre", "Name"};
constinit const TextoJuego::Textos TextoJuego::array_posicion{"Posición", "Position"};
constinit const TextoJuego::Textos TextoJuego::array_mensaje_final{"Final", "Finish"};
constinit const TextoJuego::Textos TextoJuego::array_mensaje_inicial{
    "El tiempo a batir en esta etapa es:", "The time to beat in this stage is:"};
// The line break is part of the text, so each language places its own, and a new wording needs its
// break moved as well.
constinit const TextoJuego::Textos TextoJuego::array_mensaje_inicial_rally_cross{
    "Tus recompensas irán aumentando\nsi quedas entre los tres primeros:",
    "Your rewards will increase\nif you are in the top three"};
constinit const TextoJuego::Textos TextoJuego::array_etapa{"Etapa", "Stage"};
constinit const TextoJuego::Textos TextoJuego::array_cargando{"Cargando...", "Loading..."};
constinit const TextoJuego::Textos TextoJuego::array_creditos_por_posicion{"Créditos por posición",
                                                                           "Position credits"};
constinit const TextoJuego::Textos TextoJuego::array_creditos_por_drift{"Créditos por drift",
                                                                        "Drift credits"};
constinit const TextoJuego::Textos TextoJuego::array_creditos_totales_conseguidos{
    "Créditos conseguidos", "Total credits"};
constinit const TextoJuego::Textos TextoJuego::array_tiempo{"Tiempo", "Time"};
constinit const TextoJuego::Textos TextoJuego::array_tiempos_pilotos_etapa{"Tiempos pilotos",
                                                                           "Driver times"};
constinit const TextoJuego::Textos TextoJuego::array_puntuacion{"Puntuación", "Points"};
constinit const TextoJuego::Textos TextoJuego::array_comprar{"COMPRAR", "BUY"};
constinit const TextoJuego::Textos TextoJuego::array_campeonatos_ganados{"Campeonatos ganados",
                                                                         "Championships won"};
constinit const TextoJuego::Textos TextoJuego::array_asfalto{"Asfalto", "Asphalt"};
constinit const TextoJuego::Textos TextoJuego::array_tierra{"Tierra", "Dirt"};
// The ñ belongs to the identifier, so the declaration, this definition and the row in Tabla must
// all spell it with the same character.
constinit const TextoJuego::Textos TextoJuego::array_montaña{"Montaña", "Hill"};
constinit const TextoJuego::Textos TextoJuego::array_info_campeonato_ganado{
    "Enhorabuena has ganado el\nCampeonato Mundial de Rally",
    "Congratulations, you have won\nthe World Rally Championship"};
constinit const TextoJuego::Textos TextoJuego::array_info_campeonato_perdido{
    "Lo sentimos, no has ganado el\nCampeonato Mundial de Rally.\nInténtalo de nuevo.",
    "Sorry, you haven't won\n the world rally championship.\n\nTry again."};
constinit const TextoJuego::Textos TextoJuego::array_puntuacion_total{"Puntuación total",
                                                                      "Total points"};
constinit const TextoJuego::Textos TextoJuego::array_boton_aceptar{"Aceptar", "Accept"};
constinit const TextoJuego::Textos TextoJuego::array_titulo_aviso_cookies{
    "POLÍTICA DE PRIVACIDAD Y TERMINOS DE USO", "PRIVACY POLICY AND TERMS OF USE"};
constinit const TextoJuego::Textos TextoJuego::array_boton_mas_informacion{"Más información",
                                                                           "More Info"};
// Adjacent literals are joined into one, so the pieces keep their own spaces at the joins. The
// comma after "información." is what separates the languages: without it both texts would run
// together in element 0 and element 1 would have none.
constinit const TextoJuego::Textos TextoJuego::array_texto_aviso_cookies{
    "Esta aplicación se financia con la publicidad de una red de anuncios. Para mostrarte "
    "publicidad relacionada con tus preferencias se usan los identificadores de tu "
    "dispositivo.\n\nPuedes desactivar estos identificadores en los ajustes de tu "
    "dispositivo.\n\nEn el siguiente enlace encontrarás más información.",
    "This application is financed by advertising from an advertising network. Your device's "
    "identifiers are used to show you advertising related to your preferences.\n\nYou can disable "
    "these identifiers in your device's settings.\n\nThe following link gives more information."};

// TextoAvisoGuardado puts this caption in its log line as well as on the menu, so the logged
// wording follows the language too.
constinit const TextoJuego::Textos TextoJuego::array_aviso_progreso_no_guardado{
    "El progreso no se guardará esta vez", "Progress will not be saved this time"};
constinit const TextoJuego::Textos TextoJuego::array_boton_retirar_consentimiento{
    "Retirar consentimiento", "Withdraw consent"};
constinit const TextoJuego::Textos TextoJuego::array_copiloto{"Copiloto", "Co-driver"};
constinit const TextoJuego::Textos TextoJuego::array_fantasma{"Fantasma", "Ghost"};
constinit const TextoJuego::Textos TextoJuego::array_parcial{"Parcial", "Split"};
constinit const TextoJuego::Textos TextoJuego::array_boton_repeticion{"Repetición", "Replay"};
constinit const TextoJuego::Textos TextoJuego::array_boton_exportar_fantasma{"Guardar fantasma",
                                                                             "Save ghost"};

// Each row pairs the address of a caption with the address of its texts. A new caption needs a row
// here besides its definition above, because EstablecerIdioma reaches captions only through this
// table and would leave an unlisted one untouched. The compiler can't notice a caption paired with
// another's texts, as the pointer types are the same in every row, so check both names when adding
// one. The order of the rows has no effect.
std::span<const TextoJuego::Entrada> TextoJuego::Tabla() {
    // Static, so the table is set up once and every later call returns the same rows. The rows
    // store addresses and not words, which is why the table needs no rebuilding after a language
    // change.
    static const Entrada entradas[] = {
        {&boton_nuevo_campeonato_de_rally, &array_boton_nuevo_campeonato_de_rally},
        {&boton_continuar_campeonato_de_rally, &array_boton_continuar_campeonato_de_rally},
        {&boton_clasificacion_campeonato_de_rally, &array_boton_clasificacion_campeonato_de_rally},
        {&boton_continuar, &array_boton_continuar},
        {&boton_menu_principal, &array_boton_menu_principal},
        {&boton_atras, &array_boton_atras},
        {&boton_abandonar, &array_boton_abandonar},
        {&boton_comprar_mejora, &array_boton_comprar_mejora},
        {&boton_cancelar, &array_boton_cancelar},
        {&titulo_seleccion_coche, &array_titulo_seleccion_coche},
        {&titulo_seleccion_rally_cross, &array_titulo_seleccion_rally_cross},
        {&titulo_editor_nombre, &array_titulo_editor_nombre},
        {&titulo_clasificacion, &array_titulo_clasificacion},
        {&titulo_resumen_carrera, &array_titulo_resumen_carrera},
        {&titulo_campeonato_finalizado, &array_titulo_campeonato_finalizado},
        {&frenos, &array_frenos},
        {&control, &array_control},
        {&potencia, &array_potencia},
        {&peso, &array_peso},
        {&categoria, &array_categoria},
        {&mensaje_categoria, &array_mensaje_categoria},
        {&mensaje_desbloqueo_categoria, &array_mensaje_desbloqueo_categoria},
        {&nombre, &array_nombre},
        {&posicion, &array_posicion},
        {&mensaje_final, &array_mensaje_final},
        {&mensaje_inicial, &array_mensaje_inicial},
        {&mensaje_inicial_rally_cross, &array_mensaje_inicial_rally_cross},
        {&etapa, &array_etapa},
        {&cargando, &array_cargando},
        {&creditos_por_posicion, &array_creditos_por_posicion},
        {&creditos_por_drift, &array_creditos_por_drift},
        {&creditos_totales_conseguidos, &array_creditos_totales_conseguidos},
        {&tiempo, &array_tiempo},
        {&tiempos_pilotos_etapa, &array_tiempos_pilotos_etapa},
        {&puntuacion, &array_puntuacion},
        {&comprar, &array_comprar},
        {&campeonatos_ganados, &array_campeonatos_ganados},
        {&asfalto, &array_asfalto},
        {&tierra, &array_tierra},
        {&montaña, &array_montaña},
        {&info_campeonato_ganado, &array_info_campeonato_ganado},
        {&info_campeonato_perdido, &array_info_campeonato_perdido},
        {&puntuacion_total, &array_puntuacion_total},
        {&boton_aceptar, &array_boton_aceptar},
        {&titulo_aviso_cookies, &array_titulo_aviso_cookies},
        {&boton_mas_informacion, &array_boton_mas_informacion},
        {&texto_aviso_cookies, &array_texto_aviso_cookies},
        {&aviso_progreso_no_guardado, &array_aviso_progreso_no_guardado},
        {&boton_retirar_consentimiento, &array_boton_retirar_consentimiento},
        {&copiloto, &array_copiloto},
        {&fantasma, &array_fantasma},
        {&parcial, &array_parcial},
        {&boton_repeticion, &array_boton_repeticion},
        {&boton_exportar_fantasma, &array_boton_exportar_fantasma},
    };
    // The span owns nothing and takes its length from the array. It stays valid after the return
    // only because the array is static.
    return entradas;
}

// Makes a language current by overwriting every caption in place. A std::string_view taken from a
// caption earlier must not be used after this call, and screens already on display have to run
// their EstablecerTexto again, as the language screen does.
void TextoJuego::EstablecerIdioma(int i) {
    // Any value but 0 becomes 1, so -1 or 7 selects English and the index can't leave the
    // two-element pairs. It is stored before the loop because the loop reads it, and
    // TextoInterfaz::Texto picks its words by the same index.
    indice_idioma = i == 0 ? 0 : 1;
    // With index 1, for example, the row of boton_atras copies "Back" over "Atrás". Choosing the
    // current language again rewrites the same words.
    for (const Entrada& entrada : Tabla()) {
        *entrada.texto = (*entrada.textos)[static_cast<std::size_t>(indice_idioma)];
    }
}

}  // namespace rally
