#include "game/texts/TextoAvisoGuardado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

namespace fs = std::filesystem;

// A menu with the line, opened on a save that another running copy of the game already holds,
// or on one of its own.
class TextoAvisoGuardadoTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rally-aviso-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        runtime_.GetLoader().Register("MENU", [this](engine::Scene& scene) {
            engine::SceneObject& linea = scene.CreateObject("TextoAvisoGuardado");
            texto_ = &linea.AddComponent<engine::Text>();
            scene.CreateObject("Textos").AddScript<TextoAvisoGuardado>().texto_aviso = texto_;
        });
    }
    void TearDown() override {
        // The tests' own saves are gone by now; the menu must not write to them as it closes.
        engine::PreferencesStore::SetActive(nullptr);
        fs::remove_all(folder_);
    }

    // Opens the menu and says what its line shows; empty when the line is hidden.
    std::string Linea(engine::PreferencesStore& store) {
        // Set before the load, so the script finds this store when the menu starts.
        engine::PreferencesStore::SetActive(&store);
        runtime_.GetLoader().Load("MENU");
        host_.Step();
        host_.Step();
        return texto_->Object().ActiveSelf() ? texto_->GetText() : std::string();
    }

    fs::path folder_;
    engine::Runtime runtime_;
    engine::HeadlessHost host_{runtime_, 0.02f};
    engine::Text* texto_ = nullptr;
};

TEST_F(TextoAvisoGuardadoTest, TheMenuSaysSoInBothLanguagesWhenProgressIsNotSaved) {
    // The order matters: the first to open the file holds the save, and the second finds it taken.
    auto primera = engine::PreferencesStore::Open(folder_ / "preferences.db");
    auto segunda = engine::PreferencesStore::Open(folder_ / "preferences.db");
    ASSERT_EQ(segunda->Condition(), engine::SaveCondition::NotSaving);
    EXPECT_EQ(Linea(*segunda), "El progreso no se guardará esta vez");
    TextoJuego::EstablecerIdioma(1);
    EXPECT_EQ(Linea(*segunda), "Progress will not be saved this time");
    EXPECT_EQ(Linea(*primera), "") << "the copy that saves shows no warning";
    auto en_memoria = engine::PreferencesStore::Open(":memory:");
    EXPECT_EQ(Linea(*en_memoria), "") << "a run asked to keep nothing shows no warning";
}

// A browser can refuse to keep the save at any moment, the menu open: the line appears in the
// next frame, and the run goes on with what it had.
TEST_F(TextoAvisoGuardadoTest, TheOpenMenuSaysSoOnceTheHostStopsKeepingTheSave) {
    auto store = engine::PreferencesStore::Open(folder_ / "preferences.db");
    store->SetInt("Creditos", 1200);
    TextoJuego::EstablecerIdioma(1);
    ASSERT_EQ(Linea(*store), "");
    store->MarkNotKept("the browser refused to keep the saves");
    host_.Step();
    EXPECT_TRUE(texto_->Object().ActiveSelf());
    EXPECT_EQ(texto_->GetText(), "Progress will not be saved this time");
    EXPECT_FALSE(store->SavesProgress());
    EXPECT_EQ(store->Condition(), engine::SaveCondition::NotSaving);
    EXPECT_NE(store->Problem().find("the browser refused to keep the saves"), std::string::npos);
    store->SetInt("Creditos", 1500);
    EXPECT_EQ(store->GetInt("Creditos", 0), 1500) << "the run goes on in memory";
}

// A full disk at the start (a file size limit of 0 makes every write fail as one does): the menu
// says progress is not saved, and the credits shown are the save's.
TEST_F(TextoAvisoGuardadoTest, TheMenuSaysSoWhenTheDiskIsFullAtTheStart) {
    const fs::path file = folder_ / "preferences.db";
    engine::PreferencesStore::Open(file)->SetInt64("EXP", 91000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto store = engine::PreferencesStore::Open(file);
        const bool told = Linea(*store) == "El progreso no se guardará esta vez";
        const bool credits = VariablesGlobales::GetCreditos() == 91000;
        engine::PreferencesStore::SetActive(nullptr);
        _exit((told ? 0 : 1) + (credits ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "1: no line on the menu, 2: the credits were not the save's; status " << status;
}

// The save swapped for a folder while the game runs: the next action notices, and the menu
// says so; removed, it is started afresh and the menu has nothing to say.
TEST_F(TextoAvisoGuardadoTest, TheMenuSaysSoWhenTheSaveIsReplacedDuringPlay) {
    const fs::path file = folder_ / "preferences.db";
    auto store = engine::PreferencesStore::Open(file);
    EXPECT_EQ(Linea(*store), "");
    fs::remove(file);
    store->SetInt64("EXP", 1000);
    EXPECT_EQ(Linea(*store), "") << "a removed save is started afresh";
    fs::remove(file);
    fs::create_directory(file);
    store->SetInt64("EXP", 2000);
    EXPECT_EQ(Linea(*store), "El progreso no se guardará esta vez");
    EXPECT_EQ(VariablesGlobales::GetCreditos(), 2000) << "the progress is kept in memory";
}

}  // namespace
}  // namespace rally
