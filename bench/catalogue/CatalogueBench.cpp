// The hardware catalogue with 100,000 articles:
// - kelvra-outil importer-quincaillerie against sqlite3 .import of the same
//   file (both start from an empty catalogue and load it in one transaction);
// - kelvra-outil exporter-quincaillerie against sqlite3 -csv of the same query;
// - "Choix de la Quincaillerie": its opening and each keystroke of a few
//   words (bench/FrappesBanc.h), on the file and on the server;
// - the opening of the list window (construction, first show and paint).
// Best wall time of several runs, in the same run.
//
// Usage: bench_catalogue [RUNS]
#include "../BaseServeurBanc.h"
#include "../FrappesBanc.h"
#include "common/Regional.h"
#include "data/Connexion.h"
#include "data/datamodule.h"
#include "hardware/TFicheQuincaillerieListe.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kArticles = 100000;

using FrappesBanc::Maintenant;

// Runs a program, its standard output to `sortie` (or nowhere), standard
// input from `entree` when given; the wall time, or -1 on failure.
double Executer(const std::vector<std::string>& commande, const std::string& sortie = "/dev/null",
                const std::string& entree = {}) {
    std::vector<char*> arguments;
    for (const std::string& a : commande) arguments.push_back(const_cast<char*>(a.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!entree.empty()) posix_spawn_file_actions_addopen(&actions, 0, entree.c_str(), O_RDONLY, 0);
    const double debut = Maintenant();
    pid_t pid = 0;
    const int lance = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (lance != 0) return -1;
    int etat = 0;
    waitpid(pid, &etat, 0);
    const double duree = Maintenant() - debut;
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0 ? duree : -1;
}

double Meilleur(int essais, const std::function<double()>& mesure) {
    double meilleur = 1e9;
    for (int i = 0; i < essais; ++i) {
        const double t = mesure();
        if (t < 0) return -1;
        meilleur = std::min(meilleur, t);
    }
    return meilleur;
}

void EcrireCsv(const std::string& chemin) {
    std::ofstream f(chemin, std::ios::binary);
    f << "\"CodeExport\";\"Libelle\";\"Libelle2\";\"TarifVente\";\"TarifAchat\";\"NbPieces\";\"NbPiecesML\";"
         "\"Secable\";\r\n";
    for (int i = 0; i < kArticles; ++i) {
        f << "\"QUI-" << 100000 + i << "\";\"Paumelle acier laqu\xE9 blanc " << i % 200
          << " mm\";\"Lot de 2 paumelles \xE0 visser\";\"" << i % 90 << "," << i % 100 << "\";\"" << i % 50 << ","
          << (i * 7) % 100 << "\";\"2,00\";\"1,00\";\"" << (i % 3 ? "N" : "O") << "\";\r\n";
    }
}

void Rapport(const char* quoi, double nous, double reference, const char* nomReference) {
    std::printf("  %-40s %.3f s\n", quoi, nous);
    std::printf("  %-40s %.3f s\n", nomReference, reference);
    const double rapport = nous / reference;
    std::printf("  rapport %.2f (objectif <= 2) %s\n", rapport, rapport <= 2.0 ? "atteint" : "NON ATTEINT");
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    Regional::DefinirLocale(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dossier;
    auto chemin = [&](const char* nom) { return dossier.filePath(nom).toStdString(); };
    const std::string csv = chemin("import_quincaillerie.csv");
    EcrireCsv(csv);
    const std::string baseOutil = chemin("outil.abs");
    const std::string baseSqlite = chemin("sqlite.abs");
    if (Executer({KELVRA_OUTIL, "creer-base", baseOutil}) < 0 || Executer({KELVRA_OUTIL, "creer-base", baseSqlite}) < 0) {
        std::fprintf(stderr, "création des bases impossible\n");
        return 1;
    }
    std::printf("Catalogue de %d articles\n", kArticles);

    std::printf("Import (meilleur de %d) :\n", essais);
    const double importOutil = Meilleur(essais, [&] {
        return Executer({KELVRA_OUTIL, "importer-quincaillerie", "--base", baseOutil, csv});
    });
    // sqlite3 loads the same file into a table of its own, emptied first, in
    // one transaction; it converts nothing.
    const std::string script = chemin("import.sql");
    {
        std::ofstream f(script);
        f << "CREATE TABLE IF NOT EXISTS Brut (CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, "
             "NbPiecesML, Secable, Vide);\nDELETE FROM Brut;\n.mode csv\n.separator ;\n.import --skip 1 " << csv
          << " Brut\nSELECT count(*) FROM Brut;\n";
    }
    const double importSqlite = Meilleur(essais, [&] {
        return Executer({"sqlite3", "-bail", baseSqlite}, chemin("compte.txt"), script);
    });
    std::ifstream compte(chemin("compte.txt"));
    int lignesSqlite = 0;
    compte >> lignesSqlite;
    if (importOutil < 0 || importSqlite < 0 || lignesSqlite != kArticles) {
        std::fprintf(stderr, "échec de l'import : outil %.3f, sqlite3 %.3f (%d lignes)\n", importOutil, importSqlite,
                     lignesSqlite);
        return 1;
    }
    Rapport("kelvra-outil importer-quincaillerie", importOutil, importSqlite, "sqlite3 .import");

    std::printf("Export (meilleur de %d) :\n", essais);
    const double exportOutil = Meilleur(essais, [&] {
        return Executer({KELVRA_OUTIL, "exporter-quincaillerie", "--base", baseOutil, chemin("export.csv")});
    });
    const double exportSqlite = Meilleur(essais, [&] {
        return Executer({"sqlite3", "-csv", "-separator", ";", baseOutil,
                         "SELECT CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, Secable "
                         "FROM Quincaillerie ORDER BY CodeExport, Libelle, Libelle2 ASC"},
                        chemin("sqlite.csv"));
    });
    if (exportOutil < 0 || exportSqlite < 0) {
        std::fprintf(stderr, "échec de l'export\n");
        return 1;
    }
    Rapport("kelvra-outil exporter-quincaillerie", exportOutil, exportSqlite, "sqlite3 -csv");

    // "Choix de la Quincaillerie" on this catalogue: a word every article
    // matches, one that narrows the list to 500 articles, one that ends on
    // none; then the box emptied.
    const std::vector<std::string> mots = {"paumelle", "blanc 199 mm", "noir"};
    std::printf("Recherche de la quincaillerie (meilleur de %d) :\n", essais);
    auto rechercher = [&](const std::string& adresse, const char* ou) {
        TDatabase base("Banc");
        base.SetLocation(adresse);
        base.Open();
        FrappesBanc::Afficher(FrappesBanc::Mesurer(base, mots, essais), ou);
    };
    rechercher(baseOutil, "fichier");

    // The same import and search on a PostgreSQL server beside the file.
    const TBaseServeurBanc serveur;
    if (serveur.Disponible() && Executer({KELVRA_OUTIL, "creer-base", serveur.Adresse()}) >= 0) {
        std::printf("Sur le serveur PostgreSQL (meilleur de %d) :\n", essais);
        const double importServeur = Meilleur(essais, [&] {
            return Executer({KELVRA_OUTIL, "importer-quincaillerie", "--base", serveur.Adresse(), csv});
        });
        std::printf("  import : fichier %.3f s, serveur %.3f s, rapport %.2f\n", importOutil, importServeur,
                    importServeur / importOutil);
        rechercher(serveur.Adresse(), "serveur");
    }

    TDMPose donnees;
    DMPose = &donnees;
    donnees.Kelvra.SetFileName(baseOutil);
    donnees.Kelvra.Open();
    const double ouverture = Meilleur(essais, [&] {
        const double debut = Maintenant();
        TFicheQuincaillerieListe liste;
        liste.show();
        liste.lvListe->viewport()->repaint();
        QApplication::processEvents();
        const double duree = Maintenant() - debut;
        if (liste.lvListe->model()->rowCount() != kArticles) return -1.0;
        return duree;
    });
    std::printf("Ouverture de la liste (meilleur de %d) : %.3f s (objectif < 1 s) %s\n", essais, ouverture,
                ouverture >= 0 && ouverture < 1.0 ? "atteint" : "NON ATTEINT");
    donnees.Kelvra.Close();
    return 0;
}
