/*
 * Checks the co-driver calls that PaceNotes::Generate makes from a road spline and a track layout.
 * The drawn-road tests build a road with Trazado, turn it into a spline through Carretera, and
 * compare the calls with figures known from the drawing. Another test walks every scene in the
 * game's list and measures the bends independently with RadiosTresPuntos, so the generator isn't
 * judged by its own curvature. Two tests generate no calls: one checks the radius table, the other
 * how the record reader takes a designer's notes. Each test builds its own input, so their order
 * doesn't matter.
 */
#include "content/copiloto/PaceNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/RaceScenes.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackRecordReader.h"
#include "game/copiloto/TablaGravedad.h"
#include "game/state/VariablesGlobales.h"

namespace {

using content::PaceNotes;
using content::RoadSpline;
using content::TrackLayout;
using rally::NotaCopiloto;
using Forma = NotaCopiloto::Forma;
using Tipo = NotaCopiloto::Tipo;

constexpr float kPi = 3.14159265358979f;

// A road drawn with a pen: it starts at the origin heading +z, and each piece either runs
// straight or turns along an arc (positive degrees turn right).
class Trazado {
  public:
    // The start point goes in first, so even a single straight step leaves two points to run a
    // spline through.
    Trazado() { puntos_.push_back(pos_); }
    Trazado& Recta(float largo) {
        // The count rounds down, so steps stretch rather than shrink: 200 m gives 10 steps of 20
        // m, 70 m gives 3 of 23.3 m. Without the floor of one, a piece under 20 m would draw
        // nothing.
        const int pasos = std::max(1, static_cast<int>(largo / 20.0f));
        for (int i = 0; i < pasos; ++i) {
            Avanzar(largo / static_cast<float>(pasos));
        }
        return *this;
    }
    // Draws the arc as equal chords of about 4 m, or shorter ones where the floor of four applies.
    // A 90 degree bend of 50 m radius is 78.5 m of arc, so it gets 19 chords, each turning 4.74
    // degrees and 4.13 m long.
    Trazado& Curva(float radio, float grados) {
        const float giro = grados * kPi / 180.0f;
        const int pasos = std::max(4, static_cast<int>(std::abs(giro) * radio / 4.0f));
        const float paso_giro = giro / static_cast<float>(pasos);
        // The length uses only the size of the turn. The sign stays in paso_giro, so a left bend
        // still moves the pen forwards.
        const float cuerda = 2.0f * radio * std::sin(std::abs(paso_giro) / 2.0f);
        for (int i = 0; i < pasos; ++i) {
            // A chord points along the mean of the headings at its two ends, so half the turn goes
            // before the step and half after. That keeps each point on the true circle and leaves
            // the heading tangent to it for the next piece.
            rumbo_ += paso_giro / 2.0f;
            Avanzar(cuerda);
            rumbo_ += paso_giro / 2.0f;
        }
        return *this;
    }
    // Where the pen is, metres along the road drawn so far.
    float Recorrido() const { return recorrido_; }
    // Every point is shifted by the same amount, which changes no length or angle, so distances
    // noted while drawing can still be compared with those along the spline.
    RoadSpline Carretera() const {
        std::vector<engine::Vec3> puntos;
        for (const engine::Vec3& p : puntos_) {
            puntos.push_back(p + engine::Vec3(500.0f, 0.0f, 100.0f));
        }
        return RoadSpline(puntos, false);
    }

  private:
    void Avanzar(float largo) {
        pos_ += engine::Vec3(std::sin(rumbo_), 0.0f, std::cos(rumbo_)) * largo;
        // Adds chord lengths, so a bend counts slightly short of its true arc: 17.17 m against
        // 17.28 m for 90 degrees at 11 m.
        recorrido_ += largo;
        puntos_.push_back(pos_);
    }
    engine::Vec3 pos_{0.0f};
    // In radians: zero is +z, and it grows to the right.
    float rumbo_ = 0.0f;
    float recorrido_ = 0.0f;
    std::vector<engine::Vec3> puntos_;
};

// Covers the whole spline, from zero to its own length. The default layout is empty, so a test
// that passes none gets calls from the road's shape alone.
std::vector<NotaCopiloto> Notas(const Trazado& trazado, const TrackLayout& layout = {}) {
    const RoadSpline road = trazado.Carretera();
    return PaceNotes::Generate(road, layout, 0.0f, road.Length());
}

// One bend radius and the call it must get. grado is compared only when forma is Normal; nombre
// serves as both the test's suffix and its printed value.
struct CurvaNoventa {
    float radio;
    int grado;
    Forma forma;
    const char* nombre;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CurvaNoventa. Otherwise a failure would print the struct as raw bytes.
void PrintTo(const CurvaNoventa& caso, std::ostream* os) {
    *os << caso.nombre;
}

class CurvaNoventaTest : public ::testing::TestWithParam<CurvaNoventa> {};

TEST_P(CurvaNoventaTest, ARightAngleBendIsCalledByItsRadius) {
    const CurvaNoventa caso = GetParam();
    Trazado trazado;
    trazado.Recta(200.0f);
    const float entra = trazado.Recorrido();
    // Negative degrees turn left, hence the lado of -1 below. The second straight lets the bend
    // end before the road does, so hasta can be checked as well.
    trazado.Curva(caso.radio, -90.0f).Recta(200.0f);
    const std::vector<NotaCopiloto> notas = Notas(trazado);
    ASSERT_EQ(notas.size(), 1u);
    const NotaCopiloto& nota = notas[0];
    EXPECT_EQ(nota.tipo, Tipo::Curva);
    EXPECT_EQ(nota.forma, caso.forma);
    if (caso.forma == Forma::Normal) {
        EXPECT_EQ(nota.grado, caso.grado);
    }
    EXPECT_EQ(nota.lado, -1);
    EXPECT_FALSE(nota.larga);
    EXPECT_FALSE(nota.corta);
    EXPECT_EQ(nota.cierra, 0);
    EXPECT_EQ(nota.abre, 0);
    // The call's bend begins where the arc does, give or take the length curvature is read over.
    const float holgura = 0.75f * PaceNotes::kVentanaCurvatura;
    EXPECT_NEAR(nota.desde, entra, holgura);
    // A right angle is a quarter of the circle, radius times pi over two: 78.5 m at a 50 m radius,
    // so that bend should end near 278.5 m.
    EXPECT_NEAR(nota.hasta, entra + caso.radio * kPi / 2.0f, holgura);
}

INSTANTIATE_TEST_SUITE_P(Radios, CurvaNoventaTest,
                         ::testing::Values(CurvaNoventa{200.0f, 6, Forma::Normal, "Seis_200m"},
                                           CurvaNoventa{130.0f, 5, Forma::Normal, "Cinco_130m"},
                                           CurvaNoventa{80.0f, 4, Forma::Normal, "Cuatro_80m"},
                                           CurvaNoventa{50.0f, 3, Forma::Normal, "Tres_50m"},
                                           CurvaNoventa{32.0f, 2, Forma::Normal, "Dos_32m"},
                                           CurvaNoventa{20.0f, 1, Forma::Normal, "Uno_20m"},
                                           CurvaNoventa{11.0f, 0, Forma::Escuadra, "Escuadra_11m"}),
                         [](const ::testing::TestParamInfo<CurvaNoventa>& info) {
                             // googletest accepts only letters, digits and underscores here, and
                             // the names must be unique within the suite.
                             return info.param.nombre;
                         });

TEST(PaceNotesTest, TheGradesFollowTheTable) {
    struct Caso {
        float radio;
        int grado;
    };
    // The radii sit on both sides of the limits, because a grade includes its lower limit: 250 m
    // is a 7 and 249 m a 6, 160 m is a 6 and 159 m a 5.
    for (const Caso caso : {Caso{300.0f, 7}, Caso{250.0f, 7}, Caso{249.0f, 6}, Caso{160.0f, 6},
                            Caso{159.0f, 5}, Caso{100.0f, 5}, Caso{65.0f, 4}, Caso{64.0f, 3},
                            Caso{40.0f, 3}, Caso{25.0f, 2}, Caso{24.0f, 1}, Caso{5.0f, 1}}) {
        EXPECT_EQ(rally::TablaGravedad::Grado(caso.radio), caso.grado) << caso.radio << " m";
    }
    EXPECT_FLOAT_EQ(rally::TablaGravedad::RadioMinimo(3), 40.0f);
    EXPECT_LT(rally::TablaGravedad::RadioMinimo(-1), rally::TablaGravedad::kRadioEscuadra);
}

TEST(PaceNotesTest, AHairpinIsCalledAsOneAndTheSCurveRunsOneBendIntoTheNext) {
    Trazado horquilla;
    // The full half turn must still not be marked larga.
    horquilla.Recta(200.0f).Curva(14.0f, 180.0f).Recta(200.0f);
    const std::vector<NotaCopiloto> una = Notas(horquilla);
    ASSERT_EQ(una.size(), 1u);
    EXPECT_EQ(una[0].forma, Forma::Horquilla);
    EXPECT_EQ(una[0].lado, 1);
    EXPECT_FALSE(una[0].larga);

    Trazado ese;
    // The arcs meet with no straight between them, so the change of side alone has to split them
    // into two calls.
    ese.Recta(200.0f).Curva(50.0f, -80.0f).Curva(50.0f, 80.0f).Recta(200.0f);
    const std::vector<NotaCopiloto> dos = Notas(ese);
    ASSERT_EQ(dos.size(), 2u);
    EXPECT_EQ(dos[0].lado, -1);
    EXPECT_EQ(dos[1].lado, 1);
    EXPECT_EQ(dos[0].grado, 3);
    EXPECT_EQ(dos[1].grado, 3);
    EXPECT_EQ(dos[0].enlace, NotaCopiloto::Enlace::Entra);
    // Zero goes with the Entra link here; the last call has zero because no call follows it.
    EXPECT_EQ(dos[0].distancia_siguiente, 0);
    EXPECT_EQ(dos[1].distancia_siguiente, 0);
}

TEST(PaceNotesTest, TheStraightBetweenTwoBendsIsCalledAsTheDistanceBelowIt) {
    struct Caso {
        float recta;
        int distancia;
        NotaCopiloto::Enlace enlace;
    };
    // From 70 m to 230 m the distance is a round figure below the straight, such as 150 for 180 m.
    // Both 25 m and 400 m give 0, so zero alone doesn't tell near from far: only the short one has
    // the link Y.
    for (const Caso caso :
         {Caso{25.0f, 0, NotaCopiloto::Enlace::Y}, Caso{70.0f, 50, NotaCopiloto::Enlace::Ninguno},
          Caso{120.0f, 100, NotaCopiloto::Enlace::Ninguno},
          Caso{180.0f, 150, NotaCopiloto::Enlace::Ninguno},
          Caso{230.0f, 200, NotaCopiloto::Enlace::Ninguno},
          Caso{400.0f, 0, NotaCopiloto::Enlace::Ninguno}}) {
        Trazado trazado;
        trazado.Recta(150.0f)
            .Curva(40.0f, 90.0f)
            .Recta(caso.recta)
            .Curva(40.0f, 90.0f)
            .Recta(150.0f);
        const std::vector<NotaCopiloto> notas = Notas(trazado);
        ASSERT_EQ(notas.size(), 2u) << caso.recta << " m";
        EXPECT_EQ(notas[0].distancia_siguiente, caso.distancia) << caso.recta << " m";
        EXPECT_EQ(notas[0].enlace, caso.enlace) << caso.recta << " m";
    }
}

TEST(PaceNotesTest, ABendThatTightensIsCalledByItsEntryAndWhatItTightensTo) {
    Trazado trazado;
    // Both arcs turn right without a break, so they make one call. By the table 120 m is a 5 and
    // 30 m a 2: the entry sets grado, the tighter part sets cierra, and GradoMinimo reports the
    // sharper of the two.
    trazado.Recta(200.0f).Curva(120.0f, 60.0f).Curva(30.0f, 70.0f).Recta(200.0f);
    const std::vector<NotaCopiloto> notas = Notas(trazado);
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].grado, 5);
    EXPECT_EQ(notas[0].cierra, 2);
    EXPECT_EQ(notas[0].GradoMinimo(), 2);
    EXPECT_TRUE(notas[0].larga);

    Trazado abre;
    // The same radii in reverse: the entry is the 2, the 5 goes to abre, and cierra stays 0
    // because nothing tightens.
    abre.Recta(200.0f).Curva(30.0f, 70.0f).Curva(120.0f, 50.0f).Recta(200.0f);
    const std::vector<NotaCopiloto> otra = Notas(abre);
    ASSERT_EQ(otra.size(), 1u);
    EXPECT_EQ(otra[0].grado, 2);
    EXPECT_EQ(otra[0].cierra, 0);
    EXPECT_EQ(otra[0].abre, 5);
}

TEST(PaceNotesTest, CrestsAndJumpsOfTheRecordAreCalledWhereTheyAre) {
    Trazado trazado;
    trazado.Recta(800.0f);
    TrackLayout layout;
    layout.crests.push_back({300.0f, 40.0f, 2.0f});
    layout.jumps.push_back({500.0f, 20.0f, 1.0f});
    layout.jumps.push_back({2000.0f, 20.0f, 1.0f});  // beyond the road's end
    const std::vector<NotaCopiloto> notas = Notas(trazado, layout);
    ASSERT_EQ(notas.size(), 2u);
    EXPECT_EQ(notas[0].tipo, Tipo::Rasante);
    EXPECT_FLOAT_EQ(notas[0].desde, 300.0f);
    // From the crest at 300 m to the jump at 500 m: distances are also given between calls that
    // aren't bends.
    EXPECT_EQ(notas[0].distancia_siguiente, 200);
    EXPECT_EQ(notas[1].tipo, Tipo::Salto);
    EXPECT_FLOAT_EQ(notas[1].desde, 500.0f);
}

TEST(PaceNotesTest, WallsAndStonesOnTheInsideAndTheDesignersNotesChangeTheCalls) {
    Trazado trazado;
    // The first bend runs from 200 m to about 278 m and the second from about 578 m to 657 m, so
    // the walls at 180 to 300 and 560 to 680 span them.
    trazado.Recta(200.0f).Curva(50.0f, 90.0f).Recta(300.0f).Curva(50.0f, -90.0f).Recta(200.0f);
    TrackLayout layout;
    // A wall close to the inside of the first (right) bend, one on the outside of the second.
    layout.dressing.road_walls.push_back({180.0f, 300.0f, 1.0f, 2.0f, 40.0f, 1.1f});
    // On the same side of the road as the wall above; only the bend's direction makes this the
    // outside.
    layout.dressing.road_walls.push_back({560.0f, 680.0f, 1.0f, 2.0f, 40.0f, 1.1f});
    // A wall right at the edge narrows the road after the bends.
    layout.dressing.road_walls.push_back({760.0f, 850.0f, -1.0f, 1.0f, 40.0f, 1.1f});
    std::vector<NotaCopiloto> notas = Notas(trazado, layout);
    ASSERT_EQ(notas.size(), 3u);
    EXPECT_TRUE(notas[0].no_cortar);
    EXPECT_FALSE(notas[1].no_cortar);
    EXPECT_EQ(notas[2].tipo, Tipo::Estrecha);

    // Five metres into the bend, so the edit has to reach its call without matching the start
    // exactly.
    const float segunda = notas[1].desde + 5.0f;
    layout.pace_notes.push_back({segunda, "hairpin", 0, "", 0, false, true, false, false});
    layout.pace_notes.push_back({760.0f, "", 0, "", 0, false, false, false, true});
    layout.pace_notes.push_back({100.0f, "crest", 0, "", 0, false, false, false, false});
    // Where no call is, a change that names no call adds nothing.
    layout.pace_notes.push_back({1000.0f, "", 1, "long", 0, false, false, false, false});
    // Generated again from the same layout, walls included. The count stays at three: the crest at
    // 100 m comes in, the narrow call at 760 m goes, and the change at 1000 m adds nothing.
    notas = Notas(trazado, layout);
    ASSERT_EQ(notas.size(), 3u);
    EXPECT_EQ(notas[0].tipo, Tipo::Rasante);
    EXPECT_EQ(notas[2].forma, Forma::Horquilla);
    // The edit names no side, so the bend keeps the left it was drawn with.
    EXPECT_EQ(notas[2].lado, -1);
    EXPECT_TRUE(notas[2].no_cortar);
}

TEST(PaceNotesTest, AStoneJustInsideABendMakesItDontCut) {
    Trazado trazado;
    trazado.Recta(200.0f).Curva(50.0f, 90.0f).Recta(200.0f);
    const RoadSpline road = trazado.Carretera();
    // The middle of the bend, and 1 m beyond either edge of the 8 m road there.
    const RoadSpline::Sample medio = road.At(200.0f + 50.0f * kPi / 4.0f);
    for (const float lado : {1.0f, -1.0f}) {
        TrackLayout layout;
        // Half the road is 4 m, plus the 1 m beyond. The bend turns right, so a positive lado is
        // the inside.
        layout.dressing.stones.spots.push_back(medio.position + medio.right * (5.0f * lado));
        const auto notas = PaceNotes::Generate(road, layout, 0.0f, road.Length());
        ASSERT_EQ(notas.size(), 1u);
        EXPECT_EQ(notas[0].no_cortar, lado > 0.0f) << (lado > 0.0f ? "inside" : "outside");
    }
}

// The radius through three samples of the centre line 8 m before and after each sample.
std::vector<float> RadiosTresPuntos(const RoadSpline& road) {
    const auto& s = road.Samples();
    std::vector<float> radios(s.size(), 1e9f);
    // The four samples at each end lack a neighbour on one side and keep 1e9, which counts as
    // straight. The sum i + 4 avoids size() - 4, which would wrap around on a very short road.
    for (size_t i = 4; i + 4 < s.size(); ++i) {
        const engine::Vec3 a = s[i - 4].position, b = s[i].position, c = s[i + 4].position;
        const float ab = std::hypot(b.x - a.x, b.z - a.z), bc = std::hypot(c.x - b.x, c.z - b.z),
                    ca = std::hypot(a.x - c.x, a.z - c.z);
        // Height is ignored. cruz is twice the triangle's area, so the circle through the points
        // has the product of the sides over 2 * cruz as its radius. For (0,0), (5,5) and (10,0)
        // the product is 500 and cruz is 50, giving 5. Points in a line bring cruz near zero,
        // hence the guard.
        const float cruz = std::abs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
        radios[i] = cruz > 1e-6f ? ab * bc * ca / (2.0f * cruz) : 1e9f;
    }
    return radios;
}

// A bend sharper than a 6 is at least 10 m of road whose radius, measured through three points
// 8 m apart, stays under a 6's; each lies in a called bend at most one severity more open than
// it is (the two ways of measuring differ a little).
TEST(PaceNotesTest, EveryBendSharperThanASixOnEveryStageIsCalled) {
    constexpr int kMuestrasCurva = 5;
    for (const std::string_view escena : rally::VariablesGlobales::array_nombres_escenas) {
        const auto read = content::ReadRaceSceneRecord(std::string(escena));
        const TrackLayout& layout = read.record.Layout();
        const auto road = content::TrackBuilder::CentreLine(layout);
        const std::vector<NotaCopiloto> notas =
            PaceNotes::Generate(*road, layout, 0.0f, road->Length());
        const auto& s = road->Samples();
        const std::vector<float> radios = RadiosTresPuntos(*road);
        int sin_nota = 0;
        int curvas = 0;
        // Each pass finds one run of sharp samples. The loop has no increment, so both ways
        // through must advance i; fin + 1 is right because fin has already been found not sharp,
        // or is the end.
        for (size_t i = 0; i < s.size();) {
            size_t fin = i;
            while (fin < s.size() && rally::TablaGravedad::Grado(radios[fin]) < 6) {
                ++fin;
            }
            if (fin - i < kMuestrasCurva) {
                i = fin + 1;
                continue;
            }
            ++curvas;
            for (size_t k = i; k < fin; ++k) {
                const int grado = rally::TablaGravedad::Grado(radios[k]);
                // Uses GradoMinimo so that a bend which tightens also covers its sharpest part. A
                // sample graded 3 accepts a call whose sharpest grade is 4 or lower.
                const bool cantada =
                    std::any_of(notas.begin(), notas.end(), [&](const NotaCopiloto& n) {
                        return n.tipo == Tipo::Curva && s[k].distance >= n.desde - 2.0f &&
                               s[k].distance <= n.hasta + 2.0f && n.GradoMinimo() <= grado + 1;
                    });
                // Every uncalled sample is counted, but only the first three of a stage are
                // printed.
                if (!cantada && ++sin_nota <= 3) {
                    ADD_FAILURE() << escena << " at " << s[k].distance << " m, radius "
                                  << radios[k];
                }
            }
            i = fin + 1;
        }
        // Without this, a stage where the search found no bends would pass.
        EXPECT_GT(curvas, 10) << escena;
        EXPECT_EQ(sin_nota, 0) << escena;
    }
}

}  // namespace

namespace {

// A designer's notes as a record gives them: the good ones read, each bad field one problem
// line naming it, the bad note left out.
TEST(PaceNotesTest, TheRecordsPaceNotesAreReadAndBadOnesNamed) {
    constexpr const char* kRecord = R"({
      "kind": "stage",
      "road": {"points": [[100, 100], [500, 120], [900, 200]]},
      "pace_notes": [
        {"at": 200, "call": "hairpin", "side": "left", "dont_cut": true},
        {"at": 300, "call": "crest"},
        {"at": 400, "tightens": 3, "length": "long", "opens": false, "narrows": true},
        {"at": 500, "remove": true},
        {"at": 600, "call": "7"},
        {"call": "2"},
        {"at": 700, "cut": true}
      ]
    })";
    const auto read = content::TrackRecordReader::Read(kRecord, "designer/notes.json");
    const std::vector<content::PaceNoteEdit>& edits = read.record.Layout().pace_notes;
    // The misspelt field is named and the rest of its note kept, as for every record field.
    ASSERT_EQ(edits.size(), 5u);
    // Seven notes go in and two are dropped, so the record's index 6 becomes index 4 here.
    EXPECT_FLOAT_EQ(edits[4].at, 700.0f);
    EXPECT_EQ(edits[0].call, "hairpin");
    EXPECT_EQ(edits[0].side, -1);
    EXPECT_TRUE(edits[0].dont_cut);
    EXPECT_EQ(edits[1].call, "crest");
    EXPECT_EQ(edits[2].tightens, 3);
    EXPECT_EQ(edits[2].length, "long");
    EXPECT_TRUE(edits[2].narrows);
    EXPECT_TRUE(edits[3].remove);
    for (const std::string& problem : read.problems) {
        EXPECT_NE(problem.find("designer/notes.json"), std::string::npos) << problem;
    }
    ASSERT_EQ(read.problems.size(), 3u);
    // Problem lines use the index in the record, not the one in edits.
    EXPECT_NE(read.problems[0].find("pace_notes[4].call"), std::string::npos) << read.problems[0];
    EXPECT_NE(read.problems[1].find("pace_notes[5].at"), std::string::npos) << read.problems[1];
    EXPECT_NE(read.problems[2].find("pace_notes[6]"), std::string::npos) << read.problems[2];
}

}  // namespace
