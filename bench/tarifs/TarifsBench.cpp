// The tariff grid with 2,000 categories and 50,000 tariff rows: load and save
// of one selection (the general tariff of the first pose: 2,000 of the 50,000
// rows, one per category), windowless and through the window; the load
// beside a scan of every row of the selection for every category, for
// reference.
//
// Usage: bench_tarifs [RUNS]
#include "common/Regional.h"
#include "data/Schema.h"
#include "data/datamodule.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "tariffs/TFicheTarifListe.h"
#include "tariffs/Tarifs.h"

#include <QApplication>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// 5 poses x (4 poseurs + general tariff 0) = 25 selections of 2,000 rows = kTarifs.
constexpr int kCategories = 2000;
constexpr int kTarifs = 50000;
constexpr int kPoses = 5;
constexpr int kPoseurs = 4;  // plus the general tariff: 5 x 5 selections of 2,000 rows

// Best wall time over `essais` calls; with no call the 1e9 start value comes back.
double Meilleur(int essais, const std::function<void()>& travail) {
    double meilleur = 1e9;
    for (int i = 0; i < essais; ++i) {
        const auto debut = std::chrono::steady_clock::now();
        travail();
        meilleur = std::min(meilleur,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    return meilleur;
}

void Remplir(TDatabase& base) {
    // One transaction for every insert below, roughly 52,000 statements.
    TTransaction transaction(base);
    TQuery q(base);
    q.Add("INSERT INTO CategorieType (Libelle) VALUES (:Libelle)");
    for (int t = 0; t < 20; ++t) {
        q.ParamByName("Libelle").SetAsString("Type de menuiserie " + std::to_string(t));
        q.ExecSQL();
    }
    // The query is reused, so its text is cleared before each new statement.
    q.Clear();
    q.Add("INSERT INTO Categorie (Libelle, IdCategorieType) VALUES (:Libelle, :Type)");
    for (int c = 0; c < kCategories; ++c) {
        q.ParamByName("Libelle").SetAsString("Catégorie de pose numéro " + std::to_string(c));
        q.ParamByName("Type").SetAsInteger(1 + c % 20);
        q.ExecSQL();
    }
    q.Clear();
    q.Add("INSERT INTO Pose (Libelle) VALUES (:Libelle)");
    for (int p = 0; p < kPoses; ++p) {
        q.ParamByName("Libelle").SetAsString("Pose " + std::to_string(p));
        q.ExecSQL();
    }
    q.Clear();
    q.Add("INSERT INTO Poseur (Code, Nom) VALUES (:Code, :Nom)");
    for (int p = 0; p < kPoseurs; ++p) {
        q.ParamByName("Code").SetAsString("P" + std::to_string(p));
        q.ParamByName("Nom").SetAsString("Poseur " + std::to_string(p));
        q.ExecSQL();
    }
    q.Clear();
    q.Add("INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (:Pose, :Categorie, :Poseur, :Prix)");
    for (int i = 0; i < kTarifs; ++i) {
        // Rows 0..1999 form selection 0 (pose 1, poseur 0, the one shown); row 2000 starts
        // selection 1, pose 2, poseur 0; poseurs 1..4 come from selection 5 on.
        const int selection = i / kCategories;  // 25 selections
        q.ParamByName("Pose").SetAsInteger(1 + selection % kPoses);
        q.ParamByName("Poseur").SetAsInteger(selection / kPoses);
        // Each selection holds each category exactly once; prices cycle over 977 values from 100
        // by halves.
        q.ParamByName("Categorie").SetAsInteger(1 + i % kCategories);
        q.ParamByName("Prix").SetAsFloat(100 + (i % 977) * 0.5);
        q.ExecSQL();
    }
    transaction.Commit();
}

// What a scan of every row for every category gives (the reference).
std::size_t Balayage(TDatabase& base) {
    TQuery tarifs(base);
    // The 2,000 rows of the shown selection, read once and rescanned from First for every
    // category.
    tarifs.Add("SELECT IdTarif, IdCategorie, Prix FROM Tarif WHERE IdPose = 1 AND IdPoseur = 0 ORDER BY IdTarif");
    tarifs.Open();
    TQuery categories(base);
    categories.Add("SELECT c.IdCategorie as IdCategorie FROM CategorieType ct, Categorie c WHERE c.IdCategorieType = "
                   "ct.IdCategorieType ORDER BY ct.Libelle ASC, c.Libelle ASC");
    categories.Open();
    std::size_t trouves = 0;
    // 2,000 categories x 2,000 rows, about four million comparisons; the last matching row wins,
    // and a category counts only if its price text is not empty.
    for (; !categories.Eof(); categories.Next()) {
        const std::string id = categories.FieldByName("IdCategorie").AsString();
        std::string prix;
        for (tarifs.First(); !tarifs.Eof(); tarifs.Next())
            if (tarifs.FieldByName("IdCategorie").AsString() == id) prix = tarifs.FieldByName("Prix").AsString();
        trouves += !prix.empty();
    }
    return trouves;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Regional::DefinirLocale(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dossier;
    TDMPose donnees;
    DMPose = &donnees;
    TDatabase& base = donnees.Kelvra;
    base.SetFileName(dossier.filePath("Kelvra.abs").toStdString());
    base.CreateDatabase();
    Schema::CreerTables(base);
    Remplir(base);
    std::printf("%d catégories, %d lignes de tarif ; sélection montrée : pose 1, tarif général\n", kCategories,
                kTarifs);

    std::vector<TLigneTarif> lignes;
    // Pose "1" and poseur "0": the general tariff of the first pose.
    const double charger = Meilleur(essais, [&] { lignes = Tarifs::ChargerGrille(base, "1", "0"); });
    std::vector<TSaisieTarif> saisies;
    for (const auto& l : lignes)
        saisies.push_back({l.IdTarif, l.IdCategorie, l.Libelle(), l.Prix ? Regional::General(*l.Prix + 1) : ""});
    const double enregistrer = Meilleur(essais, [&] { Tarifs::EnregistrerGrille(base, "1", "0", saisies); });
    std::size_t trouves = 0;
    // A single run, since the scan is quadratic.
    const double balayage = Meilleur(1, [&] { trouves = Balayage(base); });

    double ouverture = 0, validation = 0;
    {
        // Each trial builds and destroys a window, so both are timed.
        ouverture = Meilleur(essais, [&] { TFicheTarifListe fiche; });
        TFicheTarifListe fiche;
        // The same window for every trial; the click saves and rereads the grid.
        validation = Meilleur(essais, [&] { fiche.btnValiderClick(); });
        // Only a warning: the times are printed even when the grid's row count differs from the
        // category count.
        if (fiche.sgListe->rowCount() != kCategories) std::printf("Attention : %d lignes\n", fiche.sgListe->rowCount());
    }
    std::printf("Chargement de la grille (sans fenêtre)      : %.4f s (%zu lignes)\n", charger, lignes.size());
    std::printf("Enregistrement de la grille (sans fenêtre)  : %.4f s\n", enregistrer);
    std::printf("Ouverture de la fenêtre (listes + grille)   : %.4f s\n", ouverture);
    std::printf("Valider dans la fenêtre (enregistrer + relire) : %.4f s\n", validation);
    std::printf("Pour comparaison, balayage de toutes les lignes par catégorie : %.4f s (%zu prix)\n", balayage,
                trouves);
    base.Close();
    return 0;
}
