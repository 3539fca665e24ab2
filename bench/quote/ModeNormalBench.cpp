// Normal mode at scale, best wall time of several runs:
// - the automatic proposal of tariffs for a 1,000-item quote against 200
//   categories with 3 constraints each and one general tariff per category
//   (all of one category type, the worst case: every item tests every
//   category; then spread over 10 types);
// - the window on a 5,000-item quote with two lines per item: from the
//   activation to the first paint, then a repaint of the item list, whose
//   red marking looks up the general price of every line of every painted
//   row.
//
// Usage: bench_mode_normal [RUNS]
#include "../BaseServeurBanc.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "data/Schema.h"
#include "data/datamodule.h"
#include "engine/TQuery.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "pricing/Proposition.h"
#include "quote/TFicheModeNormal.h"
#include "ui/TApplication.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Tarif rows and the quote in DevisFenetre name a category by its insertion rank plus one (1 to
// 200), so both rely on the ids that Remplir's order gives the categories of a fresh base.
constexpr int kCategories = 200;
constexpr int kMenuiseriesProposition = 1000;
constexpr int kMenuiseriesFenetre = 5000;

// Seconds on the steady clock as a double; only differences between two calls mean anything.
double Maintenant() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Unparameterised one-shot statement, so every value below is pasted into the SQL text.
void Executer(TDatabase& base, const std::string& sql) {
    TQuery q(base);
    q.Add(sql);
    q.ExecSQL();
}

// 200 categories spread over `types` category types (model codes 10000,
// 10001...), each with LARGEUR >= a, LARGEUR < a + 400 and HAUTEUR <= h,
// and one general tariff of pose 1.
void Remplir(TDatabase& base, int types) {
    // One transaction around the 1 + types + 200 x 5 inserts, so they are committed together.
    TTransaction transaction(base);
    // The only pose, referred to as 1 by the tariff rows and by Proposition's TPoseLivraison.
    Executer(base, "INSERT INTO Pose (Libelle, CodeExport, Livraison, TypeTva) VALUES ('Pose', 'P', 50, 1)");
    // ZorvatekLibelle holds 10000 + t, the value that Proposition puts in each item's
    // ZORVATEK_LIBELLE_CODE property; with one type, every category has the code of every item.
    for (int t = 0; t < types; ++t)
        Executer(base, "INSERT INTO CategorieType (Libelle, ZorvatekLibelle) VALUES ('Type " + std::to_string(t) +
                           "', '" + std::to_string(10000 + t) + "')");
    for (int c = 0; c < kCategories; ++c) {
        const std::string id = std::to_string(c + 1);
        // Round-robin type ids 1..types: with 10 types, category c = 13 gets type 4 and each type
        // holds 20 categories.
        Executer(base, "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Catégorie " + id + "', " +
                           std::to_string(c % types + 1) + ")");
        // Widths run from 300 to 2299; for c = 1 the window is LARGEUR >= 337 and LARGEUR < 737.
        const int largeur = 300 + (c * 37) % 2000;
        Executer(base, "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" + id +
                           ", 2, '>=', '" + std::to_string(largeur) + "')");
        Executer(base, "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" + id +
                           ", 2, '<', '" + std::to_string(largeur + 400) + "')");
        // Operand 1 is the height limit and operand 2 (above) the width, as the function's comment
        // says; for c = 1 the limit is HAUTEUR <= 1053.
        Executer(base, "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" + id +
                           ", 1, '<=', '" + std::to_string(1000 + (c * 53) % 1500) + "')");
        // Poseur 0 with price 100 + c; DevisFenetre writes the same prices, so only its drifted
        // lines differ from the base.
        Executer(base, "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, " + id + ", 0, " +
                           std::to_string(100 + c) + ")");
    }
    transaction.Commit();
}

void AjouterPropriete(TMenuiserie& m, const char* nom, const std::string& valeur) {
    m.Proprietes.Ajouter(std::make_unique<TPropriete>(nom, valeur));
}

// `adresse`: the server base; empty: a file.
double Proposition(int types, int essais, int& proposes, const std::string& adresse = {},
                   double* lancement = nullptr) {
    // The directory lives to the end of the function, so the file outlasts the proposal runs and
    // the launch runs that reopen it.
    QTemporaryDir dossier;
    TDatabase base("Banc");
    base.SetLocation(adresse.empty() ? dossier.filePath("Kelvra.abs").toStdString() : adresse);
    base.CreateDatabase();
    Schema::CreerTables(base);
    Remplir(base, types);
    TPoseLivraison pose;
    pose.Id = "1";
    double meilleur = 1e9;
    // The quote is rebuilt in each trial so one trial's proposals never feed the next; only
    // ProposerTarifs is timed.
    for (int essai = 0; essai < essais; ++essai) {
        TMenuiseries menuiseries;
        for (int i = 0; i < kMenuiseriesProposition; ++i) {
            TMenuiserie& m = menuiseries.Ajouter();
            // For i = 1: LARGEUR 471, HAUTEUR 643, VANTAIL 2, code 10000 + 1 % types.
            AjouterPropriete(m, "LARGEUR", std::to_string(400 + (i * 71) % 2200));
            AjouterPropriete(m, "HAUTEUR", std::to_string(600 + (i * 43) % 2000));
            AjouterPropriete(m, "VANTAIL", std::to_string(1 + i % 3));
            AjouterPropriete(m, "ZORVATEK_LIBELLE_CODE", std::to_string(10000 + i % types));
        }
        const double debut = Maintenant();
        // Each trial gets the same input, so the count left by the last trial stands for all of
        // them.
        proposes = ProposerTarifs(base, pose, menuiseries);
        meilleur = std::min(meilleur, Maintenant() - debut);
    }
    // Closed before the launch runs, so each of those opens the base itself through a fresh
    // TDMPose.
    base.Close();
    if (lancement) {
        // The launch step's work on the base: open it, check its schema.
        *lancement = 1e9;
        for (int essai = 0; essai < essais; ++essai) {
            TDMPose donnees;
            donnees.Kelvra.SetLocation(base.FileName());
            // The clock starts after the data module is built, so only open, schema check and
            // close are timed.
            const double debut = Maintenant();
            donnees.Kelvra.Open();
            donnees.RestructureBase();
            donnees.Kelvra.Close();
            *lancement = std::min(*lancement, Maintenant() - debut);
        }
    }
    return meilleur;
}

// The recovery file of a priced quote: every item with two lines of the
// general tariffs, one in ten with a price that drifted.
std::string DevisFenetre() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Kelvra><pose id=\"1\" libelle=\"Pose\" "
                      "code_export=\"P\"><livraison choix=\"1\" prix=\"50\"/><tva type_tva=\"1\" libelle=\"TVA 20 %\" "
                      "valeur=\"20\"/></pose><menuiseries>";
    for (int i = 0; i < kMenuiseriesFenetre; ++i) {
        const std::string n = std::to_string(i);
        xml += "<menuiserie code=\"M" + n + "\" libelle=\"Menuiserie " + n + "\" description=\"Description " + n +
               "\" quantite=\"1\"><proprietes><propriete id=\"HAUTEUR\" valeur=\"1200\"/><propriete id=\"LARGEUR\" "
               "valeur=\"" + std::to_string(400 + i % 2000) + "\"/><propriete id=\"VANTAIL\" valeur=\"2\"/>"
               "<propriete id=\"QUANTITE\" valeur=\"1\"/></proprietes><tarifs>";
        for (int l = 0; l < 2; ++l) {
            // Two consecutive categories per item: item 3 has lines for tariffs 7 and 8.
            const int categorie = (i * 2 + l) % kCategories;
            // Only the second line of every tenth item drifts: item 0's line for tariff 2
            // (category 1) is written at 106 instead of 101, which is what the red marking looks
            // for.
            const int prix = 100 + categorie + (i % 10 == 0 && l == 1 ? 5 : 0);
            xml += "<tarif id=\"" + std::to_string(categorie + 1) + "\" libelle=\"Catégorie\" prix=\"" +
                   std::to_string(prix) + "\" quincaillerie_incluse=\"1\"><tva type_tva=\"1\" libelle=\"TVA 20 %\" "
                   "valeur=\"20\"/></tarif>";
        }
        xml += "</tarifs></menuiserie>";
    }
    return xml + "</menuiseries></Kelvra>";
}

}  // namespace

int main(int argc, char** argv) {
    // A missing or non-numeric argument gives 5 or 1 runs respectively; never fewer than 1.
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Set before the application object, which picks its platform when built; a value the caller
    // already chose is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    // Numeric C locale after the application object, so printf prints a point as decimal separator
    // whatever the environment's locale.
    std::setlocale(LC_NUMERIC, "C");
    Regional::DefinirLocale(QLocale(QLocale::French, QLocale::France));

    // One type is the worst case, in which every item tests all 200 categories; ten types split
    // them 20 per type.
    for (int types : {1, 10}) {
        int proposes = 0;
        double lancementFichier = 0;
        const double duree = Proposition(types, essais, proposes, {}, &lancementFichier);
        std::printf("Proposition, %d menuiseries, %d catégories x 3 contraintes, %d type(s) : %.1f ms (%d tarifs "
                    "proposés)\n",
                    kMenuiseriesProposition, kCategories, types, duree * 1000, proposes);
        const TBaseServeurBanc serveur;
        // Without a server the comparison lines for this type count are skipped; the file results
        // above are still printed.
        if (!serveur.Disponible()) continue;
        int proposesServeur = 0;
        double lancementServeur = 0;
        // Same base, same items and same runs on the server, so the ratio compares like with like.
        const double dureeServeur = Proposition(types, essais, proposesServeur, serveur.Adresse(), &lancementServeur);
        std::printf("  sur le serveur PostgreSQL : %.1f ms (%d tarifs proposés), rapport %.2f\n", dureeServeur * 1000,
                    proposesServeur, dureeServeur / duree);
        std::printf("  ouverture et contrôle du schéma au lancement : fichier %.1f ms, serveur %.1f ms, rapport %.2f\n",
                    lancementFichier * 1000, lancementServeur * 1000, lancementServeur / lancementFichier);
    }

    QTemporaryDir dossier;
    TDMPose donnees;
    // The window reads the global data module; it is reset to null at the end, before donnees is
    // destroyed.
    DMPose = &donnees;
    donnees.Kelvra.SetFileName(dossier.filePath("Kelvra.abs").toStdString());
    donnees.Kelvra.CreateDatabase();
    Schema::CreerTables(donnees.Kelvra);
    // The window's base uses the ten-type layout; its Tarif prices match those written by
    // DevisFenetre.
    Remplir(donnees.Kelvra, 10);
    // VAT type 1 at 20 %, the type_tva every pose and tariff element of the recovery file refers
    // to.
    donnees.rxTva.Ajouter(1, "TVA 20 %", 20.0);
    const std::string devis = dossier.filePath("devis.xml").toStdString();
    EcrireFichierAtomique(devis, DevisFenetre());

    double ouverture = 1e9, repeinte = 1e9;
    int lignesPeintes = 0;
    for (int essai = 0; essai < essais; ++essai) {
        const double debut = Maintenant();
        // A new window in each trial, so the first activation and its load of the file are run and
        // timed each time.
        TFicheModeNormal fiche(nullptr, dossier.path().toStdString() + "/");
        fiche.DefinirFichierRecuperation(devis);
        fiche.show();
        while (fiche.premiereActivation()) QCoreApplication::processEvents();
        // Synchronous paint, so the first display is inside the measured time.
        fiche.repaint();
        ouverture = std::min(ouverture, Maintenant() - debut);
        // Ten repaints per trial; the best across all trials is kept.
        for (int i = 0; i < 10; ++i) {
            const double t = Maintenant();
            fiche.lvListe->viewport()->repaint();
            repeinte = std::min(repeinte, Maintenant() - t);
        }
        // Visible rows estimated as viewport height over the first row's height; max(1, ...)
        // guards a zero or negative size hint.
        lignesPeintes = fiche.lvListe->viewport()->height() / std::max(1, fiche.lvListe->sizeHintForRow(0));
        fiche.hide();
    }
    std::printf("Fenêtre, %d menuiseries x 2 lignes : ouverture (activation et premier affichage) %.0f ms\n",
                kMenuiseriesFenetre, ouverture * 1000);
    std::printf("Fenêtre : repeinte de la liste des menuiseries (%d lignes visibles, marquage rouge) %.2f ms\n",
                lignesPeintes, repeinte * 1000);
    // Closed while DMPose still points at the module, and before it is cleared.
    donnees.Kelvra.Close();
    DMPose = nullptr;
    return 0;
}
