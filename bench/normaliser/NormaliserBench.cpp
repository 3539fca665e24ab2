// kelvra-outil normaliser on a large quote (5,000 items, each with 5
// properties and 3 tariffs with installer, VAT and 2 hardware articles,
// about 13 MB), against xmllint --noout on the same file in the same run:
// best wall time of several runs and peak memory of the child process.
//
// Usage: bench_normaliser [RUNS]
#include "common/Regional.h"
#include "exchange/EcrivainSortie.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Passed to posix_spawnp so each child gets this process's environment, including the LC_ALL set
// in main before the runs.
extern char** environ;

namespace {

// Number of items in the generated quote.
constexpr int kMenuiseries = 5000;

// Fills a quote of 5,000 items, each with 5 properties and 3 tariffs of 2 articles: 25,000
// properties, 15,000 tariffs, 30,000 articles, plus one global article and delivery data on the
// pose.
void RemplirDevis(TMenuiseries& menuiseries, TQuincailleries& globales, TPoseLivraison& pose) {
    pose.Id = "2";
    pose.Libelle = "Pose en rénovation";
    pose.CodeExport = "REN";
    pose.Tva.TypeTva = 1;
    pose.Tva.Libelle = "TVA 20 %";
    pose.Tva.Valeur = 20.0;
    pose.ChoixLivraison = true;
    pose.PrixLivraison = 65.0;
    pose.CodeExportLivraison = "LIV";
    TQuincaillerie& joint = globales.Ajouter();
    joint.Id = "J-100";
    joint.Libelle = "Joint de finition";
    joint.TarifVente = 4.5;
    joint.Quantite = 12.0;
    const char* noms[] = {"Hauteur", "Largeur", "Vantail", "Quantite", "Modele"};
    for (int i = 0; i < kMenuiseries; ++i) {
        TMenuiserie& m = menuiseries.Ajouter();
        m.Code = "MEN-" + std::to_string(10000 + i);
        m.Libelle = "Fenêtre 2 vantaux oscillo-battant n° " + std::to_string(i);
        m.Description = "Menuiserie PVC blanc, double vitrage 4/16/4, poignée centrée, volet roulant intégré";
        m.Quantite = 1 + i % 3;
        m.Pose.Id = "2";
        m.Pose.Libelle = "Pose en rénovation";
        m.Pose.CodeExport = "REN";
        m.Pose.Tva.TypeTva = 2;
        m.Pose.Tva.Libelle = "TVA 10 %";
        m.Pose.Tva.Valeur = 10.0;
        // Height and width vary per item: for i = 1500, 800 + 100 = 900 and 600 + 1500 = 2100.
        const std::string valeurs[] = {std::to_string(800 + i % 1400), std::to_string(600 + i % 1800), "2", "1",
                                       "FEN-PVC-2V"};
        for (int p = 0; p < 5; ++p) m.Proprietes.Ajouter(std::make_unique<TPropriete>(noms[p], valeurs[p]));
        for (int t = 0; t < 3; ++t) {
            TTarif& tarif = m.Tarifs.Ajouter();
            tarif.Id = std::to_string(100 + t);
            tarif.Libelle = "Pose en rénovation sur dormant existant, catégorie " + std::to_string(t);
            tarif.Prix = 145.37 + t * 12.5;
            // Tariffs 0 and 1 include hardware and tariff 2 does not; tariff 0 goes to installer
            // P001 and the others to P002, so the file mixes both cases.
            tarif.QuincaillerieIncluse = t != 2;
            tarif.CodeExport = "POSE-REN-" + std::to_string(t);
            tarif.PoseurId = t == 0 ? "P001" : "P002";
            tarif.PoseurNom = "Entreprise Dupont & Fils";
            tarif.PoseurPrix = 98.2 + t;
            tarif.Tva.TypeTva = 2;
            tarif.Tva.Libelle = "TVA 10 %";
            tarif.Tva.Valeur = 10.0;
            for (int q = 0; q < 2; ++q) {
                TQuincaillerie& article = tarif.Quincailleries.Ajouter();
                article.Id = "QUI-" + std::to_string(2000 + q);
                article.Libelle = q == 0 ? "Paumelle acier laqué blanc 140 mm" : "Joint d'étanchéité EPDM";
                article.Libelle2 = q == 0 ? "Lot de 2 paumelles à visser" : "Rouleau de 25 m";
                article.TarifVente = 12.5 + q;
                article.TarifAchat = 7.8 + q;
                article.NbPieces = 2.0;
                article.NbPiecesMl = q == 0 ? 1.0 : 25.0;
                article.Quantite = 2.0 + q * 0.25;
                article.Secable = q;
                article.CodeExport = "QP-" + std::to_string(q);
            }
        }
    }
}

// Wall time of one run, the child's peak resident size as ru_maxrss gives it (kilobytes on Linux),
// and the exit code, -1 when the spawn fails or the child does not exit normally.
struct Mesure {
    double secondes = 0.0;
    long kilooctets = 0;
    int code = 0;
};

Mesure Executer(const std::vector<std::string>& commande) {
    std::vector<char*> arguments;
    for (const std::string& a : commande) arguments.push_back(const_cast<char*>(a.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null, which already exists, so no O_CREAT is
    // needed; standard error stays on the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so the time includes starting the process.
    const auto debut = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Mesure mesure;
    // On a failed spawn the file actions are released and only the code -1 is returned, with no
    // time.
    if (posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        mesure.code = -1;
        return mesure;
    }
    int etat = 0;
    struct rusage usage {};
    // wait4 returns the exit state and the resource use of this one child, so ru_maxrss is its own
    // peak and not that of the benchmark.
    wait4(pid, &etat, 0, &usage);
    mesure.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    mesure.kilooctets = usage.ru_maxrss;
    mesure.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return mesure;
}

// Keeps the shortest time and the largest peak memory over the runs; the first run with a nonzero
// code ends the loop and its Mesure is returned, so main sees that code.
Mesure Meilleure(const std::vector<std::string>& commande, int essais) {
    Mesure meilleure;
    // Starts high so the first run's time replaces it.
    meilleure.secondes = 1e9;
    for (int i = 0; i < essais; ++i) {
        const Mesure m = Executer(commande);
        if (m.code != 0) return m;
        meilleure.secondes = std::min(meilleure.secondes, m.secondes);
        meilleure.kilooctets = std::max(meilleure.kilooctets, m.kilooctets);
    }
    return meilleure;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Runs from the first argument, at least 1: a non-numeric argument gives atoi 0 and so 1 run;
    // 5 runs without an argument.
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dossier;
    const std::string devis = dossier.filePath("devis.xml").toStdString();
    const std::string sortie = dossier.filePath("sortie.xml").toStdString();
    {
        // The French locale is held only while the quote is built and written; the model is
        // destroyed at the end of this block, before any run.
        Regional::LocaleTemporaire locale(QLocale(QLocale::French, QLocale::France));
        TMenuiseries menuiseries;
        TQuincailleries globales(20.0);
        TPoseLivraison pose;
        RemplirDevis(menuiseries, globales, pose);
        EcrireFichierSortie(devis, {}, menuiseries, globales, pose, true);
    }
    // The file size in bytes, printed in millions of bytes and used as the memory ratio's
    // denominator.
    const double taille = static_cast<double>(std::filesystem::file_size(devis));
    std::printf("Devis : %d menuiseries, %.1f Mo\n", kMenuiseries, taille / 1e6);

    // The file is written with French settings: the tool reads it so.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // The tool runs first, writing sortie on each run; xmllint only parses the same file and
    // writes nothing.
    const Mesure outil = Meilleure({KELVRA_OUTIL, "normaliser", devis, sortie}, essais);
    const Mesure xmllint = Meilleure({"xmllint", "--noout", devis}, essais);
    if (outil.code != 0 || xmllint.code != 0) {
        std::fprintf(stderr, "échec : kelvra-outil %d, xmllint %d\n", outil.code, xmllint.code);
        return 1;
    }
    // Compares sizes only: a different size means the normalised output is not byte for byte the
    // file the module wrote.
    if (std::filesystem::file_size(sortie) != std::filesystem::file_size(devis))
        std::printf("Attention : la sortie diffère du devis écrit par le module\n");

    // Time ratio, e.g. 0.9 s against 0.6 s gives 1.50, which still meets the target.
    const double rapportTemps = outil.secondes / xmllint.secondes;
    // Peak memory in bytes over the file size: 30,000 KB is 30,720,000 bytes, over a
    // 13,000,000-byte file gives 2.36, under 3.
    const double rapportMemoire = outil.kilooctets * 1024.0 / taille;
    std::printf("Meilleur temps sur %d essais :\n", essais);
    std::printf("  kelvra-outil normaliser : %.3f s, mémoire de pointe %.1f Mo\n", outil.secondes,
                outil.kilooctets * 1024.0 / 1e6);
    std::printf("  xmllint --noout         : %.3f s, mémoire de pointe %.1f Mo\n", xmllint.secondes,
                xmllint.kilooctets * 1024.0 / 1e6);
    std::printf("Temps normaliser / xmllint : %.2f (objectif <= 1,5) %s\n", rapportTemps,
                rapportTemps <= 1.5 ? "atteint" : "NON ATTEINT");
    std::printf("Mémoire normaliser / taille du fichier : %.2f (objectif < 3) %s\n", rapportMemoire,
                rapportMemoire < 3.0 ? "atteint" : "NON ATTEINT");
    return 0;
}
