// The program's start as main() runs it, in a process of its own: no
// application object exists before the test builds it from an argv.
#include "launch/Programme.h"

#include "BaseLancement.h"
#include "launch/TFicheMain.h"
#include "support/PiloteEssai.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Qt's own options on the command line are parameters of the host like any
// other: counted, and never taken by Qt for itself.
TEST(Programme, LesOptionsDeQtRestentDesParametres) {
    static char nom[] = "Module_Kelvra", reverse[] = "-reverse", style[] = "-style", fusion[] = "fusion",
                admin[] = "ADMIN", ini[] = "x.ini";
    static char* argv[] = {nom, reverse, style, fusion, admin, ini, nullptr};
    static int argc = 6;
    TProgramme programme(argc, argv);
    EXPECT_EQ(programme.Parametres(), (std::vector<std::string>{"-reverse", "-style", "fusion", "ADMIN", "x.ini"}));

    BaseLancement base;
    PiloteEssai pilote;
    const auto fiche = programme.CreerFicheMain(base.Repertoire());
    fiche->timerLancementTimer();
    EXPECT_EQ(pilote.Messages(), std::vector<std::string>{"Kelvra - Les paramètres(5) ne sont pas corrects."});
}

TEST(Programme, RepertoireDeLExecutable) {
    const std::string repertoire = RepertoireExecutable();
    ASSERT_FALSE(repertoire.empty());
    EXPECT_EQ(repertoire.back(), '/');
    struct stat infos {};
    EXPECT_EQ(::stat((repertoire + "test_programme").c_str(), &infos), 0) << repertoire;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return RUN_ALL_TESTS();
}
