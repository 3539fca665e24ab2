// Hardware in normal mode, on a catalogue of 100,000 articles:
// - "Choix de la Quincaillerie": its opening, and the time from a keystroke
//   in "Libellé :*" to the list filled and painted, for each keystroke of
//   a few words typed (bench/FrappesBanc.h), against the same LIKE
//   statement run by the sqlite3 shell on the same file (its own ".timer",
//   so without its start-up);
// - "Actualiser les tarifs" on a quote of 1,000 items with 3 lines each and
//   2 articles per line.
// Best wall time of several runs.
//
// Usage: bench_quincaillerie_devis [RUNS]
#include "../FrappesBanc.h"
#include "common/Regional.h"
#include "data/Schema.h"
#include "data/datamodule.h"
#include "engine/TQuery.h"
#include "hardware/TFicheQuincaillerieChoix.h"
#include "model/TMenuiseries.h"
#include "pricing/ActualisationPrix.h"
#include "pricing/CatalogueQuincaillerie.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <ctime>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kArticles = 100000;

using FrappesBanc::Maintenant;

// Labels made of common hardware words, so that each letter typed narrows
// the list as it would in a real catalogue.
void RemplirCatalogue(TDatabase& base) {
    const char* noms[] = {"Paumelle", "Vis", "Cheville", "Joint", "Équerre", "Patte", "Mastic", "Silicone",
                          "Bavette", "Profil", "Cornière", "Mousse", "Butée", "Serrure", "Crémone", "Gond"};
    const char* matieres[] = {"acier", "inox", "laiton", "PVC", "aluminium", "zingué", "bichromaté", "nylon"};
    const char* finitions[] = {"blanc", "noir", "gris anthracite", "brut", "laqué", "chêne doré"};
    TTransaction transaction(base);
    TQuery q(base);
    q.Add("INSERT INTO Quincaillerie (CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, "
          "Secable) VALUES (:Code, :Libelle, :Libelle2, :Vente, :Achat, :Pieces, :Ml, :Secable)");
    for (int i = 0; i < kArticles; ++i) {
        q.ParamByName("Code").SetAsString("Q" + std::to_string(i));
        q.ParamByName("Libelle").SetAsString(std::string(noms[i % 16]) + " " + matieres[(i / 16) % 8] + " " +
                                              finitions[(i / 128) % 6] + " " + std::to_string(i % 997) + " mm");
        q.ParamByName("Libelle2").SetAsString("Lot de " + std::to_string(1 + i % 50));
        q.ParamByName("Vente").SetAsFloat(1.0 + i % 90);
        q.ParamByName("Achat").SetAsFloat(0.5 + i % 45);
        q.ParamByName("Pieces").SetAsFloat(1 + i % 4);
        q.ParamByName("Ml").SetAsFloat(1.0 + i % 3);
        q.ParamByName("Secable").SetAsInteger(i % 2);
        q.ExecSQL();
    }
    transaction.Commit();
}

std::string Motif(const std::string& texte) { return "'%" + texte + "%'"; }

// The dialog's statement with its patterns pasted in, as the shell takes it.
// For a plain ASCII text the dialog tests the label against the typed form
// only (LIKE ignores ASCII case); `troisFormes` gives the statement with the
// upper- and lower-cased forms as well. The words typed here are plain
// lower-case ASCII, so these forms are their ASCII case changes.
std::string Instruction(const std::string& libelle, int limite, bool troisFormes) {
    std::string majuscules = libelle;
    for (char& c : majuscules) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto condition = [&](const char* colonne, const std::string& t, const std::string& maj) {
        const std::string c = "ifnull(" + std::string(colonne) + ", '') like ";
        return "(" + c + Motif(t) + (troisFormes ? " or " + c + Motif(maj) + " or " + c + Motif(t) : "") + ")";
    };
    return "SELECT IdQuincaillerie, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, Secable, "
           "CodeExport FROM Quincaillerie WHERE " + condition("Libelle", libelle, majuscules) + " and " +
           condition("Libelle2", "", "") + " ORDER BY Libelle, Libelle2 ASC" +
           (limite > 0 ? " LIMIT " + std::to_string(limite) : "") + ";";
}

using FrappesBanc::TTemps;

// The shell's own times for each statement (".timer on"), best of `essais`.
std::vector<TTemps> TempsShell(const std::string& fichier, const std::vector<std::string>& instructions, int essais,
                               const std::string& dossier) {
    const std::string script = dossier + "/shell.sql", sortie = dossier + "/shell.txt";
    {
        std::ofstream f(script);
        f << ".timer on\n";
        for (int e = 0; e < essais; ++e)
            for (const auto& i : instructions) f << i << "\n";
    }
    const std::string commande = "sqlite3 '" + fichier + "' < '" + script + "' > '" + sortie + "'";
    if (std::system(commande.c_str()) != 0) return {};
    std::ifstream f(sortie);
    std::vector<TTemps> temps(instructions.size());
    std::string ligne;
    std::size_t n = 0;
    while (std::getline(f, ligne)) {
        double reel = 0, user = 0, sys = 0;
        if (std::sscanf(ligne.c_str(), "Run Time: real %lf user %lf sys %lf", &reel, &user, &sys) != 3) continue;
        TTemps& t = temps[n++ % instructions.size()];
        t.reel = std::min(t.reel, reel);
        t.cpu = std::min(t.cpu, user + sys);
    }
    return n == instructions.size() * static_cast<std::size_t>(essais) ? temps : std::vector<TTemps>{};
}

// A quote of `items` items, 3 lines each (general tariff rows 1..30), 2
// articles per line, prices that all differ from the base's.
void RemplirDevis(TMenuiseries& menuiseries, TQuincailleries& globales, int items) {
    for (int m = 0; m < items; ++m) {
        TMenuiserie& menuiserie = menuiseries.Ajouter();
        for (int t = 0; t < 3; ++t) {
            TTarif& tarif = menuiserie.Tarifs.Ajouter();
            tarif.Id = std::to_string(1 + (m * 3 + t) % 30);
            tarif.Libelle = "Pose";
            tarif.PoseurId = "1";
            for (int a = 0; a < 2; ++a) {
                TQuincaillerie& article = tarif.Quincailleries.Ajouter();
                article.Id = std::to_string(1 + (m * 6 + t * 2 + a) % 500);
                article.Quantite = 2.0;
            }
        }
    }
    globales.Ajouter().Id = "7";
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Regional::DefinirLocale(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dossier;
    const std::string fichier = dossier.filePath("Kelvra.abs").toStdString();
    TDMPose donnees;
    DMPose = &donnees;
    donnees.Kelvra.SetFileName(fichier);
    donnees.Kelvra.CreateDatabase();
    Schema::CreerTables(donnees.Kelvra);
    RemplirCatalogue(donnees.Kelvra);

    std::printf("Recherche sur %d articles (au plus %d lignes affichées), meilleur de %d :\n", kArticles,
                TFicheQuincaillerieChoix::kMaximumLignes, essais);
    // A word that narrows the list to a few hundred articles, one to a
    // handful, one to none; then the box emptied.
    const std::vector<std::string> mots = {"paumelle inox", "gond laiton 42 mm", "zzz"};
    const FrappesBanc::TMesure mesure = FrappesBanc::Mesurer(donnees.Kelvra, mots, essais);
    std::vector<std::string> instructions;
    for (const auto& f : mesure.frappes) {
        instructions.push_back(Instruction(f.texte, TFicheQuincaillerieChoix::kMaximumLignes + 1, false));
        instructions.push_back(Instruction(f.texte, TFicheQuincaillerieChoix::kMaximumLignes + 1, true));
    }
    const std::vector<TTemps> shell = TempsShell(fichier, instructions, essais, dossier.path().toStdString());
    if (shell.empty()) {
        std::fprintf(stderr, "sqlite3 n'a pas pu lancer les instructions\n");
        return 1;
    }
    std::printf("  ouverture du dialogue (lecture du catalogue, liste remplie) : %.1f ms (processeur %.1f ms)\n",
                mesure.ouverture.reel * 1000, mesure.ouverture.cpu * 1000);
    double pireRapport = 0.0, pireRapportCpu = 0.0;
    std::printf("  temps réel (et temps processeur) ; sqlite3 : la même instruction, puis celle aux trois formes\n");
    std::printf("  %-22s %6s %18s %18s %18s\n", "texte", "lignes", "fenêtre", "sqlite3", "sqlite3 3 formes");
    for (std::size_t i = 0; i < mesure.frappes.size(); ++i) {
        const FrappesBanc::TFrappe& f = mesure.frappes[i];
        const TTemps& s1 = shell[2 * i];
        const TTemps& s3 = shell[2 * i + 1];
        pireRapport = std::max(pireRapport, f.temps.reel / s1.reel);
        pireRapportCpu = std::max(pireRapportCpu, f.temps.cpu / s1.cpu);
        std::printf("  %-22s %6d %7.1f (%5.1f) ms %7.1f (%5.1f) ms %7.1f (%5.1f) ms\n", ("\"" + f.texte + "\"").c_str(),
                    f.lignes, f.temps.reel * 1000, f.temps.cpu * 1000, s1.reel * 1000, s1.cpu * 1000,
                    s3.reel * 1000, s3.cpu * 1000);
    }
    std::printf("  pire frappe %.1f ms (objectif < 50 ms) ; pire rapport à sqlite3 %.2f en temps réel, %.2f en "
                "temps processeur (objectif <= 2)\n",
                mesure.Pire() * 1000, pireRapport, pireRapportCpu);

    // The refresh.
    {
        TTransaction transaction(donnees.Kelvra);
        TQuery q(donnees.Kelvra);
        q.Add("INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (:Pose, :Categorie, :Poseur, :Prix)");
        for (int c = 0; c < 30; ++c)
            for (int poseur : {0, 1}) {
                q.ParamByName("Pose").SetAsInteger(1);
                q.ParamByName("Categorie").SetAsInteger(c);
                q.ParamByName("Poseur").SetAsInteger(poseur);
                q.ParamByName("Prix").SetAsFloat(100.0 + c - poseur * 10);
                q.ExecSQL();
            }
        transaction.Commit();
    }
    double refresh = 1e9;
    TBilanActualisation bilan;
    for (int e = 0; e < essais; ++e) {
        TMenuiseries menuiseries;
        TQuincailleries globales(20.0);
        RemplirDevis(menuiseries, globales, 1000);
        const double debut = Maintenant();
        bilan = ActualiserTarifs(donnees.Kelvra, menuiseries, globales);
        refresh = std::min(refresh, Maintenant() - debut);
    }
    std::printf("Actualiser les tarifs, 1 000 menuiseries x 3 lignes x 2 articles : %.1f ms "
                "(%d prix de vente, %d prix poseur, %d articles changés)\n",
                refresh * 1000, bilan.PrixVente, bilan.PrixPoseur, bilan.Articles);
    DMPose = nullptr;
    return 0;
}
