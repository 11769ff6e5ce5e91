/*
 * Tests five menu screens: rally cross selection, the challenge carousel, name entry, language
 * choice and the statistics page. Each fixture's Abrir builds a minimal screen, connects the
 * script's public fields by hand and keeps a pointer to the script. Tests put the global state and
 * the store in order before Abrir, because the screens fill their widgets from them on opening.
 * They then call the button methods directly, step the host and compare widgets, stored values and
 * the scene names recorded in `cargadas`.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/storage/PreferencesStore.h"
#include "game/menus/EscenaLogrosYEstadisticas.h"
#include "game/menus/EscenaSeleccionPruebaRallyCross.h"
#include "game/menus/GestionCarrouselDesafios.h"
#include "game/menus/LogicaEscenaIdioma.h"
#include "game/menus/LogicaEscenaIntroducirNombreSesion.h"
#include "game/menus/LogicaTextfieldIntroducirNombre.h"
#include "game/menus/PanelDesafio.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "game/texts/TextoEscenaIdiomas.h"
#include "tests/game/results/EscenaDePrueba.h"

namespace {

using rally::Categoria;
using rally::TextoJuego;
using VG = rally::VariablesGlobales;

class SeleccionRallyCrossTest : public resultados_prueba::EscenaDePrueba {
  protected:
    void Abrir() {
        Construir([&](engine::Scene& scene) {
            // The click lasts 0.25 s. Scene changes wait for it, so the waits in the tests are
            // chosen around that length.
            NuevoSonido(scene, "SonidoPulsacion", 0.25f);
            auto& s =
                scene.CreateObject("Seleccion").AddScript<rally::EscenaSeleccionPruebaRallyCross>();
            s.categoriaA1 = a1;
            s.categoriaA2 = a2;
            s.categoriaA3 = a3;
            s.textura_estrellas_desbloqueada = ganada;
            s.textura_hueco_estrella = hueco;
            // The three arrays run in parallel: entry i of panels, numbers and surface texts
            // belongs to circuit i, so each pass must append one to each.
            for (int i = 0; i < VG::kNumeroCircuitosRallyCross; ++i) {
                engine::Image& fondo = NuevaImagen(scene, Nombrado("Panel", i));
                auto& panel = fondo.Object().AddScript<rally::PanelDesafio>();
                for (size_t e = 0; e < panel.estrellas.size(); ++e) {
                    panel.estrellas[e] = &NuevaImagen(scene, "Estrella", &fondo.Object());
                }
                s.array_scripts_paneles_desafios.push_back(&panel);
                s.array_indices.push_back(&NuevoTexto(scene, "Numero", &fondo.Object()));
                s.array_textos_informacion_prueba_rally_cross.push_back(
                    &NuevoTexto(scene, "Superficie", &fondo.Object()));
            }
            script = &s;
        });
    }
    // Gives the star textures of a panel as raw pointers, so a comparison asks which texture
    // object is shown, not what it looks like.
    std::vector<const engine::Texture*> Estrellas(int panel) const {
        std::vector<const engine::Texture*> v;
        for (engine::Image* e : script->array_scripts_paneles_desafios[panel]->estrellas) {
            v.push_back(e->GetTexture());
        }
        return v;
    }
    const engine::Texture* Fondo(int panel) const {
        return script->array_scripts_paneles_desafios[panel]
            ->GetComponent<engine::Image>()
            ->GetTexture();
    }
    // Every call makes a separate object. The name and the 1 by 1 size are the same throughout, so
    // the address alone tells the textures apart.
    static std::shared_ptr<const engine::Texture> Textura() {
        return std::make_shared<engine::Texture>("prueba", 1, 1);
    }

    // The fixture shares ownership of the textures, which keeps the pointers taken with get() in
    // the test cases valid until the test ends.
    std::shared_ptr<const engine::Texture> a1 = Textura(), a2 = Textura(), a3 = Textura();
    std::shared_ptr<const engine::Texture> ganada = Textura(), hueco = Textura();
    rally::EscenaSeleccionPruebaRallyCross* script = nullptr;
};

TEST_F(SeleccionRallyCrossTest, PanelsShowTheStarsAndBackgroundOfTheSelectedCategory) {
    struct Caso {
        Categoria categoria;
        int ganadas;
        const engine::Texture* fondo;
    };
    // The setter takes no category and stores under the selected one, so A2 has to be selected
    // first. Circuit 3 then has two stars in A2 and none in A3 or A1.
    VG::categoria_seleccionada = Categoria::A2;
    VG::SetEstrellasConseguidasRallyCross(3, 2);
    for (const Caso& c : {Caso{Categoria::A3, 0, a3.get()}, Caso{Categoria::A2, 2, a2.get()},
                          Caso{Categoria::A1, 0, a1.get()}}) {
        SCOPED_TRACE(rally::TextoCategoria(c.categoria));
        // Must come before Abrir: the screen picks its stars and background for the category that
        // is selected when it opens.
        VG::categoria_seleccionada = c.categoria;
        Abrir();
        std::vector<const engine::Texture*> esperadas;
        // Stars fill from the left: two won give won, won, empty.
        for (int e = 0; e < 3; ++e) {
            esperadas.push_back(e < c.ganadas ? ganada.get() : hueco.get());
        }
        EXPECT_EQ(Estrellas(3), esperadas);
        EXPECT_EQ(Estrellas(4), (std::vector<const engine::Texture*>(3, hueco.get())));
        EXPECT_EQ(Fondo(3), c.fondo);
        // Panel 10 is the last one, so the background is checked at both a middle panel and the
        // end of the row.
        EXPECT_EQ(Fondo(10), c.fondo);
    }
}

TEST_F(SeleccionRallyCrossTest, PanelsAreNumberedFromOneWithTheirSurface) {
    // SetUp chose language 0. The surface names expected below are the English ones, and the
    // screen writes them on opening.
    TextoJuego::EstablecerIdioma(1);
    Abrir();
    const char* superficies[] = {"Dirt",    "Asphalt", "Dirt", "Dirt", "Asphalt", "Asphalt",
                                 "Asphalt", "Dirt",    "Dirt", "Hill", "Hill"};
    for (int i = 0; i < VG::kNumeroCircuitosRallyCross; ++i) {
        EXPECT_EQ(script->array_indices[i]->GetText(), std::to_string(i + 1));
        EXPECT_EQ(script->array_textos_informacion_prueba_rally_cross[i]->GetText(),
                  superficies[i]);
    }
    // Superficie also answers for numbers above 10, the last one that has a panel here.
    EXPECT_EQ(rally::EscenaSeleccionPruebaRallyCross::Superficie(14), "Hill");
    EXPECT_EQ(rally::EscenaSeleccionPruebaRallyCross::Superficie(13), "Asphalt");
    EXPECT_EQ(rally::EscenaSeleccionPruebaRallyCross::Superficie(18), "Dirt");
}

TEST_F(SeleccionRallyCrossTest, ChoosingAPanelStoresItsCircuitAndOpensCarSelection) {
    Registrar("ESCENA_SELECCION_COCHE");
    Abrir();
    // Valid circuits are 0 to 10, so 11 is the first one past the end: it is logged and no scene
    // is opened, even after the click would have finished.
    script->BotonCircuito(11);
    host.RunFor(0.5f);
    EXPECT_TRUE(cargadas.empty());
    EXPECT_TRUE(Registrado("there is no circuit 11"));
    script->BotonCircuito(7);
    // The circuit is stored at once, before the wait for the click, so the next scene finds it
    // already set.
    EXPECT_EQ(VG::indice_circuito_rally_cross_actual, 7);
    host.RunFor(0.5f);
    EXPECT_EQ(cargadas, std::vector<std::string>{"ESCENA_SELECCION_COCHE"});
}

class CarruselTest : public resultados_prueba::EscenaDePrueba {
  protected:
    // Both the width of the box and the distance between neighbouring pages, so one press moves
    // the row by exactly one page.
    static constexpr float kAncho = 1000.0f;
    void Abrir(float smooth) {
        Construir([&](engine::Scene& scene) {
            engine::SceneObject& marco = scene.CreateObject("Marco", &Lienzo());
            marco.AddComponent<engine::UiRect>().SetSize({kAncho, 600.0f});
            auto& c = scene.CreateObject("Carrusel").AddScript<rally::GestionCarrouselDesafios>();
            c.smooth_desplazamiento_panales = smooth;
            for (int p = 0; p < 3; ++p) {
                engine::SceneObject& pagina = scene.CreateObject(Nombrado("Pagina", p), &marco);
                auto& rect = pagina.AddComponent<engine::UiRect>();
                // Page p starts at p * 1000, so page 2 is at 2000. The height of 40 is there to
                // show that sliding changes x only.
                rect.SetAnchoredPosition({kAncho * static_cast<float>(p), 40.0f});
                c.array_paneles.push_back(&rect);
                c.array_indicadores_carrousel.push_back(&NuevaImagen(scene, "Indicador"));
            }
            c.boton_derecha = &scene.CreateObject("Derecha");
            c.boton_izquierda = &scene.CreateObject("Izquierda");
            carrusel = &c;
        });
    }
    std::array<float, 3> X() const {
        return {carrusel->array_paneles[0]->AnchoredPosition().x,
                carrusel->array_paneles[1]->AnchoredPosition().x,
                carrusel->array_paneles[2]->AnchoredPosition().x};
    }
    std::vector<bool> Activas() const {
        std::vector<bool> v;
        for (engine::UiRect* p : carrusel->array_paneles) {
            v.push_back(p->Object().ActiveSelf());
        }
        return v;
    }
    // An indicator counts as lit when it has the script's own color_activado, so the tests don't
    // depend on a particular colour.
    std::vector<bool> Indicadores() const {
        std::vector<bool> v;
        for (engine::Image* i : carrusel->array_indicadores_carrousel) {
            v.push_back(i->GetColor() == carrusel->color_activado);
        }
        return v;
    }
    rally::GestionCarrouselDesafios* carrusel = nullptr;
};

TEST_F(CarruselTest, PagesSlideByTheWidthOfTheirBoxAndTheButtonsFollowThePage) {
    Abrir(1000.0f);  // a rate that arrives in one frame
    EXPECT_FALSE(carrusel->boton_izquierda->ActiveSelf());
    EXPECT_TRUE(carrusel->boton_derecha->ActiveSelf());
    EXPECT_EQ(Indicadores(), (std::vector<bool>{true, false, false}));
    // 1 goes to the next page and 0 to the one before. The press changes the target, and the pages
    // themselves move in the following frame.
    carrusel->BotonDesplazamiento(1);
    host.Step();
    EXPECT_EQ(X(), (std::array<float, 3>{-kAncho, 0.0f, kAncho}));
    EXPECT_TRUE(carrusel->boton_izquierda->ActiveSelf());
    carrusel->BotonDesplazamiento(1);
    host.Step();
    EXPECT_EQ(X(), (std::array<float, 3>{-2 * kAncho, -kAncho, 0.0f}));
    EXPECT_FALSE(carrusel->boton_derecha->ActiveSelf());
    // At rest only the page shown is on; the others cannot be selected with keys.
    EXPECT_EQ(Activas(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Indicadores(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(carrusel->array_paneles[2]->AnchoredPosition().y, 40.0f);
    // Past the last page or before the first, the page stays.
    carrusel->BotonDesplazamiento(1);
    EXPECT_EQ(carrusel->contador, 2);
    // Four presses from page 2 are two more than needed, so the last two must leave contador at 0.
    // No frame runs in between: the counter moves with the press, not with the slide.
    for (int i = 0; i < 4; ++i) {
        carrusel->BotonDesplazamiento(0);
    }
    EXPECT_EQ(carrusel->contador, 0);
    // One frame at this rate covers both pages, from -2000 back to 0.
    host.Step();
    EXPECT_EQ(X(), (std::array<float, 3>{0.0f, kAncho, 2 * kAncho}));
}

TEST_F(CarruselTest, APageIsShownWhileItSlidesThroughTheView) {
    Abrir(2.0f);
    host.Step();
    EXPECT_EQ(Activas(), (std::vector<bool>{true, false, false}));
    carrusel->BotonDesplazamiento(1);
    // After a single frame at the slow rate page 0 is still partly in view and page 1 has begun to
    // enter, so both are on while page 2 stays off.
    host.Step();
    EXPECT_EQ(Activas(), (std::vector<bool>{true, true, false}));
    // Long enough for the slide to come to rest, when the page left behind is switched off.
    host.RunFor(10.0f);
    EXPECT_EQ(Activas(), (std::vector<bool>{false, true, false}));
}

TEST_F(CarruselTest, ARateOfZeroNeverMovesThePages) {
    Abrir(0.0f);
    // The press is accepted, but with a rate of zero the pages keep their starting places of 0,
    // 1000 and 2000.
    carrusel->BotonDesplazamiento(1);
    host.RunFor(1.0f);
    EXPECT_EQ(X(), (std::array<float, 3>{0.0f, kAncho, 2 * kAncho}));
}

class NombreTest : public resultados_prueba::EscenaDePrueba {
  protected:
    void Abrir() {
        // Registered before the screen opens so that a request for the main menu is recorded in
        // `cargadas`.
        Registrar("MENU_PRINCIPAL");
        Construir([&](engine::Scene& scene) {
            NuevoSonido(scene, "SonidoPulsacion", 0.25f);
            auto& campo =
                scene.CreateObject("Campo").AddScript<rally::LogicaTextfieldIntroducirNombre>();
            campo.input_text = &NuevoTexto(scene, "Entrada");
            campo.nombre_piloto_grande = &NuevoTexto(scene, "NombreGrande");
            auto& logica =
                scene.CreateObject("Logica").AddScript<rally::LogicaEscenaIntroducirNombreSesion>();
            logica.script_introducir_nombre_sesion = &campo;
            // The local references hide the members of the same name, hence the explicit this.
            this->campo = &campo;
            this->logica = &logica;
        });
    }
    // Typing `texto` into the field and ending the edit.
    void Escribir(const std::string& texto) {
        campo->input_text->SetText(texto);
        // Setting the text alone stores nothing the tests rely on; ending the edit is what cuts
        // and saves the name.
        campo->FinalizarEdicionNombre();
        host.Step();
    }
    std::string Guardado() const { return VG::GetNombresPilotos(0); }
    rally::LogicaTextfieldIntroducirNombre* campo = nullptr;
    rally::LogicaEscenaIntroducirNombreSesion* logica = nullptr;
};

TEST_F(NombreTest, TheEndOfAnEditStoresAtMostTenCharacters) {
    struct Caso {
        const char* escrito;
        const char* guardado;
    };
    Abrir();
    // With no name stored yet, the large label shows dashes.
    EXPECT_EQ(campo->nombre_piloto_grande->GetText(), "-----");
    // The limit counts characters, not bytes: "ÁngelMuñoz" is ten characters but twelve bytes in
    // UTF-8, and only the final Ñ is cut. Exactly ten characters pass unchanged, and an empty
    // entry is stored as empty.
    for (const Caso& c : {Caso{"Ana", "Ana"}, Caso{"Fernandinho", "Fernandinh"},
                          Caso{"AlexanderTheGr", "AlexanderT"}, Caso{"ÁngelMuñozÑ", "ÁngelMuñoz"},
                          Caso{"0123456789", "0123456789"}, Caso{"", ""}}) {
        SCOPED_TRACE(c.escrito);
        Escribir(c.escrito);
        EXPECT_EQ(Guardado(), c.guardado);
        // The default "?" is not among the expected names, so an empty name that was saved can be
        // told from a key that was never written.
        EXPECT_EQ(store->GetString(rally::ClavesPreferencias::NombrePiloto(0), "?"), c.guardado);
        EXPECT_EQ(campo->nombre_piloto_grande->GetText(), c.guardado);
    }
}

TEST_F(NombreTest, SavingStoresTheNameAndReturnsToTheMainMenuAfterTheClick) {
    VG::SetNombresPilotos("Eva", 0);
    Abrir();
    EXPECT_EQ(campo->GetTextoTextfield(), "Eva");
    Escribir("Marta");
    logica->BotonGuardarNombre();
    // Ending the edit has already stored the name; saving must leave it as it is.
    EXPECT_EQ(Guardado(), "Marta");
    // At 0.2 s the click of 0.25 s is still playing, so nothing may be loaded yet; 0.1 s later it
    // is over.
    host.RunFor(0.2f);
    EXPECT_TRUE(cargadas.empty());
    host.RunFor(0.1f);
    EXPECT_EQ(cargadas, std::vector<std::string>{"MENU_PRINCIPAL"});
}

class IdiomaTest : public resultados_prueba::EscenaDePrueba {
  protected:
    void Abrir() {
        Registrar("MENU_PRINCIPAL");
        Construir([&](engine::Scene& scene) {
            NuevoSonido(scene, "SonidoPulsacion", 0.25f);
            auto& textos = scene.CreateObject("Textos").AddScript<rally::TextoEscenaIdiomas>();
            textos.texto_boton_menu_principal = &NuevoTexto(scene, "Volver");
            textos.texto_boton_spanish = &NuevoTexto(scene, "Spanish");
            textos.texto_boton_english = &NuevoTexto(scene, "English");
            auto& l = scene.CreateObject("Idioma").AddScript<rally::LogicaEscenaIdioma>();
            // The order follows the language numbers: frame 0 is Spanish and frame 1 is English.
            l.array_bordes_seleccion_idiomas = {&scene.CreateObject("MarcoES"),
                                                &scene.CreateObject("MarcoEN")};
            // This link lets the choice of a language rewrite the labels of the open screen.
            l.script_texto_escena_idiomas = &textos;
            logica = &l;
            volver = textos.texto_boton_menu_principal;
        });
    }
    std::pair<bool, bool> Marcos() const {
        return {logica->array_bordes_seleccion_idiomas[0]->ActiveSelf(),
                logica->array_bordes_seleccion_idiomas[1]->ActiveSelf()};
    }
    rally::LogicaEscenaIdioma* logica = nullptr;
    engine::Text* volver = nullptr;
};

TEST_F(IdiomaTest, OpensInTheStoredLanguageAndAChoiceRelabelsTheScreenAtOnce) {
    // SetUp leaves the texts in language 0, so English on the screen can only come from this
    // stored choice.
    VG::SetIdiomaSeleccionadoGuardado(1);
    Abrir();
    EXPECT_EQ(Marcos(), std::make_pair(false, true));
    EXPECT_EQ(volver->GetText(), "Main Menu");
    // No frame is stepped between a choice and its checks: the stored value, the frames and the
    // labels must all have changed when the call returns.
    logica->BotonSeleccionIdiomaES();
    EXPECT_EQ(VG::GetIdiomaSeleccionadoGuardado(), 0);
    EXPECT_EQ(Marcos(), std::make_pair(true, false));
    EXPECT_EQ(volver->GetText(), "Menú Principal");
    // The shared game texts change as well, not just the labels on this screen.
    EXPECT_EQ(TextoJuego::boton_atras, "Atrás");
    logica->BotonSeleccionIdiomaEN();
    EXPECT_EQ(volver->GetText(), "Main Menu");
    // Choosing a language does not yet mark it as settled; leaving through the main menu button
    // does.
    EXPECT_FALSE(VG::GetIdiomaEstablecido());
    logica->BotonMenuPrincipal();
    EXPECT_TRUE(VG::GetIdiomaEstablecido());
    host.RunFor(0.3f);
    EXPECT_EQ(cargadas, std::vector<std::string>{"MENU_PRINCIPAL"});
}

class EstadisticasTest : public resultados_prueba::EscenaDePrueba {
  protected:
    void Abrir() {
        Construir([&](engine::Scene& scene) {
            auto& s = scene.CreateObject("Logros").AddScript<rally::EscenaLogrosYEstadisticas>();
            s.guitext_categoria = {&NuevoTexto(scene, "Cat0"), &NuevoTexto(scene, "Cat1")};
            s.texto_datos_campeonatos_ganados = &NuevoTexto(scene, "Ganados");
            for (int i = 0; i < VG::kNumeroEtapas; ++i) {
                s.array_nombres_etapas_WC[i] = &NuevoTexto(scene, "EtapaNombre");
                s.array_tiempos_etapas_WC[i] = &NuevoTexto(scene, "EtapaTiempo");
            }
            for (int i = 0; i < rally::EscenaLogrosYEstadisticas::kLineasRallyCross; ++i) {
                s.array_nombres_etapas_RC[i] = &NuevoTexto(scene, "RCNombre");
                s.array_tiempos_etapas_RC[i] = &NuevoTexto(scene, "RCTiempo");
            }
            script = &s;
        });
    }
    rally::EscenaLogrosYEstadisticas* script = nullptr;
};

TEST_F(EstadisticasTest, ShowsTheSelectedCategorysCountAndRecords) {
    // Records and titles are written for A2 only, so the A3 case shows what the page displays when
    // nothing is stored.
    VG::SetRecordEtapa(2, Categoria::A2, 83.456f);
    VG::SetRecordRallyCross(10, Categoria::A2, 61.0f);
    rally::VariablesGlobalesEstadisticas::SetCampeonatosGanados(Categoria::A2, 3);
    struct Caso {
        Categoria categoria;
        const char* ganados;
        const char* etapa_2;
        const char* circuito_10;
    };
    // Times are cut to hundredths, not rounded: 83.456 s is 1 min 23 s and 45 hundredths. A
    // missing record shows dashes.
    for (const Caso& c : {Caso{Categoria::A3, "0", "--:--,--", "--:--,--"},
                          Caso{Categoria::A2, "3", "01:23:45", "01:01:00"}}) {
        SCOPED_TRACE(rally::TextoCategoria(c.categoria));
        VG::categoria_seleccionada = c.categoria;
        Abrir();
        EXPECT_EQ(script->guitext_categoria[0]->GetText(), rally::TextoCategoria(c.categoria));
        EXPECT_EQ(script->guitext_categoria[1]->GetText(), rally::TextoCategoria(c.categoria));
        EXPECT_EQ(script->texto_datos_campeonatos_ganados->GetText(), c.ganados);
        EXPECT_EQ(script->array_nombres_etapas_WC[2]->GetText(), "FI1: ");
        EXPECT_EQ(script->array_tiempos_etapas_WC[2]->GetText(), c.etapa_2);
        EXPECT_EQ(script->array_tiempos_etapas_WC[3]->GetText(), "--:--,--");
        EXPECT_EQ(script->array_nombres_etapas_RC[0]->GetText(), "R. Cross 1: ");
        EXPECT_EQ(script->array_tiempos_etapas_RC[10]->GetText(), c.circuito_10);
        for (int i = 11; i < 18; ++i) {
            EXPECT_EQ(script->array_tiempos_etapas_RC[i]->GetText(), "--:--,--") << i;
        }
        EXPECT_EQ(script->array_nombres_etapas_RC[17]->GetText(), "R. Cross 18: ");
    }
}

}  // namespace
