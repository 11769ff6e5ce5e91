/*
 * Turns a road into an ordered list of co-driver calls. The spline is first measured into a
 * profile of distance, heading and curvature, which is cut into bends that are graded one by one.
 * Crests, jumps and narrowings are then appended as calls of zero length, the layout's edits are
 * applied to the unsorted list, and only then is it sorted. Linking comes last because it measures
 * from each call to its successor, so anything that adds, moves or removes a call has to run
 * before it.
 */
#include "content/copiloto/PaceNotes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/copiloto/TablaGravedad.h"

namespace content {
namespace {

using rally::NotaCopiloto;
using rally::TablaGravedad;

constexpr float kPi = 3.14159265358979f;
constexpr float kGrados = 180.0f / kPi;

// Heading in radians on the ground plane, 0 along +z and growing towards +x, so a right turn
// raises it. That sign is what makes right-hand curvature positive further down.
float Rumbo(const engine::Vec3& forward) {
    return std::atan2(forward.x, forward.z);
}

// Needed for every difference of headings, as they jump at half a turn: from 179 to -179 degrees
// is a raw -358, which this brings back to +2.
float Envuelto(float a) {
    while (a > kPi) {
        a -= 2.0f * kPi;
    }
    while (a < -kPi) {
        a += 2.0f * kPi;
    }
    return a;
}

// The road as the co-driver reads it: per sample, its distance and its signed curvature (1/m,
// positive turning right) over kVentanaCurvatura.
struct Perfil {
    std::vector<float> distancia;
    // Raw headings in radians, not unwrapped, so subtract two of them only through Envuelto. The
    // three vectors share the index of the road's samples.
    std::vector<float> rumbo;
    std::vector<float> curvatura;
};

Perfil Medir(const RoadSpline& road) {
    const std::vector<RoadSpline::Sample>& muestras = road.Samples();
    const int n = static_cast<int>(muestras.size());
    Perfil perfil;
    for (const RoadSpline::Sample& s : muestras) {
        perfil.distancia.push_back(s.distance);
        perfil.rumbo.push_back(Rumbo(s.forward));
    }
    const float paso = n > 1 ? road.Length() / static_cast<float>(n - 1) : 1.0f;
    // Half the window, in samples: with samples 2 m apart, 16 / 4 gives 4 on either side. At least
    // one is kept so that there is a difference to measure, and the 0.1 floor avoids dividing by
    // zero.
    const int medio = std::max(1, static_cast<int>(std::lround(PaceNotes::kVentanaCurvatura /
                                                               (2.0f * std::max(paso, 0.1f)))));
    for (int i = 0; i < n; ++i) {
        // Near the road's ends the window is cut short. Dividing by the distance it really covers
        // keeps the result per metre, and a lone sample, with no distance at all, counts as
        // straight.
        const int a = std::max(0, i - medio);
        const int b = std::min(n - 1, i + medio);
        const float largo =
            perfil.distancia[static_cast<size_t>(b)] - perfil.distancia[static_cast<size_t>(a)];
        const float giro =
            Envuelto(perfil.rumbo[static_cast<size_t>(b)] - perfil.rumbo[static_cast<size_t>(a)]);
        perfil.curvatura.push_back(largo > 0.0f ? giro / largo : 0.0f);
    }
    return perfil;
}

// A bend as sample indices, both ends included; `lado` is +1 for right and -1 for left.
struct Tramo {
    int primero;
    int ultimo;
    int lado;
};

// Uses two thresholds: a bend needs the tighter one to begin but only the looser one to go on, so
// curvature wavering around a single limit does not chop it up. Comparing curvatures rather than
// radii lets a straight be plain 0.
std::vector<Tramo> TramosCurvos(const Perfil& perfil) {
    std::vector<Tramo> tramos;
    const int n = static_cast<int>(perfil.curvatura.size());
    const float entra = 1.0f / TablaGravedad::kRadioLlano;
    const float sigue = 1.0f / PaceNotes::kRadioFinCurva;
    for (int i = 0; i < n;) {
        const float k = perfil.curvatura[static_cast<size_t>(i)];
        if (std::abs(k) < entra) {
            ++i;
            continue;
        }
        const int lado = k > 0.0f ? 1 : -1;
        int j = i;
        // Multiplying by the side makes curvature the other way negative, so a change of direction
        // ends the run just as flattening out does.
        while (j + 1 < n && perfil.curvatura[static_cast<size_t>(j + 1)] * lado >= sigue) {
            ++j;
        }
        // A bend ending at 100 m and another to the same side starting at 108 m become one, with
        // the nearly straight samples between them included. Only the last bend is compared, so
        // one to the other side in between keeps them apart.
        if (!tramos.empty() && tramos.back().lado == lado &&
            perfil.distancia[static_cast<size_t>(i)] -
                    perfil.distancia[static_cast<size_t>(tramos.back().ultimo)] <
                PaceNotes::kHuecoMismaCurva) {
            tramos.back().ultimo = j;
        } else {
            tramos.push_back({i, j, lado});
        }
        i = j + 1;
    }
    return tramos;
}

// The tightest radius between two samples and where it lies.
std::pair<float, int> RadioMinimo(const Perfil& perfil, int primero, int ultimo) {
    float mayor = 0.0f;
    int donde = primero;
    for (int i = primero; i <= ultimo; ++i) {
        const float k = std::abs(perfil.curvatura[static_cast<size_t>(i)]);
        if (k > mayor) {
            mayor = k;
            donde = i;
        }
    }
    // A stretch with no curvature gets a huge finite radius instead of a division by zero.
    return {mayor > 0.0f ? 1.0f / mayor : 1e6f, donde};
}

// Degrees turned, without sign. Adding up small wrapped steps keeps totals beyond half a turn: a
// 200 degree hairpin stays 200, where comparing only its end headings would give 160.
float Giro(const Perfil& perfil, int primero, int ultimo) {
    float giro = 0.0f;
    for (int i = primero; i < ultimo; ++i) {
        giro += Envuelto(perfil.rumbo[static_cast<size_t>(i + 1)] -
                         perfil.rumbo[static_cast<size_t>(i)]);
    }
    return std::abs(giro) * kGrados;
}

// Severity, shape, tightening and opening of one bend.
void Graduar(const Perfil& perfil, const Tramo& tramo, float giro, NotaCopiloto& nota) {
    const auto [radio, donde] = RadioMinimo(perfil, tramo.primero, tramo.ultimo);
    // Lower grades are tighter bends. The table's result is held to 6, the widest grade a call
    // uses.
    nota.grado = std::min(6, TablaGravedad::Grado(radio));
    // The hairpin is tested first because it needs both turn and tightness, while a square goes by
    // radius alone. Both return early, so neither is marked as tightening or opening.
    if (giro >= TablaGravedad::kGiroHorquilla && radio < TablaGravedad::kRadioHorquilla) {
        nota.forma = NotaCopiloto::Forma::Horquilla;
        return;
    }
    if (radio < TablaGravedad::kRadioEscuadra) {
        nota.forma = NotaCopiloto::Forma::Escuadra;
        return;
    }
    const int cuantas = tramo.ultimo - tramo.primero + 1;
    // Entry and exit are two fifths each: of 20 samples, the first 8 and the last 8, leaving the
    // middle 4 to neither. Very short bends still get one sample for each.
    const int parte = std::max(1, cuantas * 2 / 5);
    const int entrada = std::min(
        6,
        TablaGravedad::Grado(RadioMinimo(perfil, tramo.primero, tramo.primero + parte - 1).first));
    const int salida = std::min(
        6, TablaGravedad::Grado(RadioMinimo(perfil, tramo.ultimo - parte + 1, tramo.ultimo).first));
    // A bend whose tightest point lies in its second half is called by its entry: entry 5 and
    // tightest 3 become grade 5 tightening to 3. Otherwise the tightest grade stands, and a wider
    // exit is noted as opening.
    const bool al_final = donde - tramo.primero > cuantas / 2;
    if (al_final && entrada > nota.grado) {
        nota.cierra = nota.grado;
        nota.grado = entrada;
    } else if (!al_final && salida > nota.grado) {
        nota.abre = salida;
    }
}

bool CercaDelInterior(const engine::Vec3& punto, const RoadSpline& road, const NotaCopiloto& nota,
                      float medio_ancho) {
    const RoadSpline::Sample& s = road.Samples()[static_cast<size_t>(road.NearestSample(punto))];
    if (s.distance < nota.desde || s.distance > nota.hasta) {
        return false;
    }
    const engine::Vec3 d = punto - s.position;
    // Positive to the road's right, so multiplying by the bend's side makes the inside positive.
    // On a right bend with a half width of 4 m, a stone at 6 m counts, while one at 3 m or 8 m
    // does not.
    const float lateral = d.x * s.right.x + d.z * s.right.z;
    return lateral * static_cast<float>(nota.lado) > medio_ancho &&
           std::abs(lateral) < medio_ancho + PaceNotes::kHuecoNoCortar;
}

// A wall or a stone close beside the inside edge: cutting the bend would hit it.
bool NoCortar(const RoadSpline& road, const TrackLayout& layout, const NotaCopiloto& nota) {
    const float largo = road.Length();
    for (const RoadWall& muro : layout.dressing.road_walls) {
        // Negative ends count back from the finish: on a 1000 m road, -200 to -50 is 800 to 950. A
        // `to` not above `from` means up to the road's end.
        const float desde = muro.from < 0.0f ? largo + muro.from : muro.from;
        const float hasta =
            muro.to <= muro.from ? largo : (muro.to < 0.0f ? largo + muro.to : muro.to);
        // Side 0 is the right of an open road.
        const int lado = muro.side >= 0.0f ? 1 : -1;
        if (lado == nota.lado && muro.gap <= PaceNotes::kHuecoNoCortar && desde < nota.hasta &&
            hasta > nota.desde) {
            return true;
        }
    }
    return std::any_of(layout.dressing.stones.spots.begin(), layout.dressing.stones.spots.end(),
                       [&](const engine::Vec3& piedra) {
                           return CercaDelInterior(piedra, road, nota, 0.5f * layout.width);
                       });
}

std::vector<NotaCopiloto> Curvas(const RoadSpline& road, const TrackLayout& layout, float from,
                                 float to) {
    // The whole road is measured, not just the stage, so a bend crossing `from` or `to` keeps its
    // full extent and grade.
    const Perfil perfil = Medir(road);
    std::vector<NotaCopiloto> notas;
    for (const Tramo& tramo : TramosCurvos(perfil)) {
        NotaCopiloto nota;
        nota.desde = perfil.distancia[static_cast<size_t>(tramo.primero)];
        nota.hasta = perfil.distancia[static_cast<size_t>(tramo.ultimo)];
        if (nota.hasta < from || nota.desde > to) {
            continue;
        }
        nota.lado = tramo.lado;
        const float giro = Giro(perfil, tramo.primero, tramo.ultimo);
        Graduar(perfil, tramo, giro, nota);
        // Both limits must be met to drop a bend: a tight one is kept however little it turns.
        if (RadioMinimo(perfil, tramo.primero, tramo.ultimo).first >= PaceNotes::kRadioSoloGiro &&
            giro < PaceNotes::kGiroMinimoSeis) {
            continue;
        }
        // Reads the shape, so Graduar must have run. From 40 up to 120 degrees a bend is neither
        // long nor short.
        nota.larga = nota.forma != NotaCopiloto::Forma::Horquilla && giro >= PaceNotes::kGiroLarga;
        nota.corta = nota.forma == NotaCopiloto::Forma::Normal && giro < PaceNotes::kGiroCorta;
        nota.no_cortar = NoCortar(road, layout, nota);
        notas.push_back(nota);
    }
    return notas;
}

void Elevaciones(const std::vector<RoadBump>& bumps, NotaCopiloto::Tipo tipo, float from, float to,
                 std::vector<NotaCopiloto>& notas) {
    for (const RoadBump& bump : bumps) {
        if (bump.at < from || bump.at > to) {
            continue;
        }
        NotaCopiloto nota;
        nota.tipo = tipo;
        nota.desde = bump.at;
        nota.hasta = bump.at;
        notas.push_back(nota);
    }
}

void Estrechamientos(const TrackLayout& layout, float largo, float from, float to,
                     std::vector<NotaCopiloto>& notas) {
    for (const RoadWall& muro : layout.dressing.road_walls) {
        const float desde = muro.from < 0.0f ? largo + muro.from : muro.from;
        // A wall already standing at `from` gives no call, since the road does not narrow there
        // during the stage.
        if (muro.gap >= PaceNotes::kHuecoEstrecha || desde <= from || desde > to) {
            continue;
        }
        NotaCopiloto nota;
        nota.tipo = NotaCopiloto::Tipo::Estrecha;
        nota.desde = desde;
        nota.hasta = desde;
        notas.push_back(nota);
    }
}

void Editar(const PaceNoteEdit& edit, NotaCopiloto& nota) {
    if (edit.call == "crest") {
        nota.tipo = NotaCopiloto::Tipo::Rasante;
    } else if (edit.call == "jump") {
        nota.tipo = NotaCopiloto::Tipo::Salto;
    } else if (edit.call == "narrows") {
        nota.tipo = NotaCopiloto::Tipo::Estrecha;
    } else if (!edit.call.empty()) {
        nota.tipo = NotaCopiloto::Tipo::Curva;
        nota.forma = edit.call == "hairpin"  ? NotaCopiloto::Forma::Horquilla
                     : edit.call == "square" ? NotaCopiloto::Forma::Escuadra
                                             : NotaCopiloto::Forma::Normal;
        if (nota.forma == NotaCopiloto::Forma::Normal) {
            // The first character is the grade: "4" gives 4, and anything outside 1 to 6 is
            // clamped.
            nota.grado = std::clamp(edit.call[0] - '0', 1, 6);
        }
    }
    if (edit.side != 0) {
        nota.lado = edit.side;
    }
    if (!edit.length.empty()) {
        nota.larga = edit.length == "long";
        nota.corta = edit.length == "short";
    }
    if (edit.tightens != 0) {
        nota.cierra = edit.tightens;
        nota.abre = 0;
    }
    // Runs after the grade is settled, so it builds on the edited one: a 3 opens to 4.
    nota.abre = edit.opens ? std::min(6, nota.grado + 1) : nota.abre;
    // These two flags can be switched on by an edit but not off.
    nota.no_cortar = nota.no_cortar || edit.dont_cut;
    nota.estrecha = nota.estrecha || edit.narrows;
}

void EdicionesDelDisenador(const TrackLayout& layout, std::vector<NotaCopiloto>& notas) {
    for (const PaceNoteEdit& edit : layout.pace_notes) {
        // The first match wins, and bends come first in the list, so an edit inside a bend changes
        // the bend even if a crest lies there too. A call of zero length matches only at its exact
        // distance.
        const auto en = std::find_if(notas.begin(), notas.end(), [&](const NotaCopiloto& n) {
            return edit.at >= n.desde && edit.at <= n.hasta;
        });
        if (edit.remove) {
            if (en != notas.end()) {
                notas.erase(en);
            }
            continue;
        }
        if (en != notas.end()) {
            Editar(edit, *en);
            continue;
        }
        // Nothing to add where no call is and none is named.
        if (edit.call.empty()) {
            continue;
        }
        NotaCopiloto nueva;
        nueva.desde = edit.at;
        nueva.hasta = edit.at;
        Editar(edit, nueva);
        notas.push_back(nueva);
    }
}

void Enlazar(std::vector<NotaCopiloto>& notas) {
    for (size_t i = 0; i + 1 < notas.size(); ++i) {
        // Negative when the next call starts inside this one: a crest at 140 m in a bend from 100
        // to 180 gives -40, which links as "into" with no distance. A gap of 20 m is "and", also
        // without one, and 85 m is called as 80.
        const float hueco = notas[i + 1].desde - notas[i].hasta;
        notas[i].enlace = hueco < PaceNotes::kHuecoEntra ? NotaCopiloto::Enlace::Entra
                          : hueco < PaceNotes::kHuecoY   ? NotaCopiloto::Enlace::Y
                                                         : NotaCopiloto::Enlace::Ninguno;
        notas[i].distancia_siguiente = PaceNotes::DistanciaCantada(hueco);
    }
}

}  // namespace

int PaceNotes::DistanciaCantada(float gap) {
    constexpr std::array<int, 6> kDistancias{200, 150, 100, 80, 50, 30};
    if (gap >= kHuecoSinDistancia) {
        return 0;
    }
    // Goes from longest to shortest, so the first that fits is the largest: 120 m gives 100.
    for (const int d : kDistancias) {
        if (gap >= static_cast<float>(d)) {
            return d;
        }
    }
    return 0;
}

std::vector<NotaCopiloto> PaceNotes::Generate(const RoadSpline& road, const TrackLayout& layout,
                                              float from, float to) {
    std::vector<NotaCopiloto> notas = Curvas(road, layout, from, to);
    Elevaciones(layout.crests, NotaCopiloto::Tipo::Rasante, from, to, notas);
    Elevaciones(layout.jumps, NotaCopiloto::Tipo::Salto, from, to, notas);
    Estrechamientos(layout, road.Length(), from, to, notas);
    EdicionesDelDisenador(layout, notas);
    // Stable, so calls starting at the same distance keep the order they were added in: bend,
    // crest, jump, narrowing.
    std::stable_sort(notas.begin(), notas.end(), [](const NotaCopiloto& a, const NotaCopiloto& b) {
        return a.desde < b.desde;
    });
    Enlazar(notas);
    return notas;
}

}  // namespace content
