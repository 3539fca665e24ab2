// The demo quotes shipped with the module: the host's fresh quote, and the
// same quote as the module writes it once priced.
#include "exchange/EcrivainSortie.h"
#include "exchange/LecteurEntree.h"

#include "FormulaireEnregistreur.h"
#include "common/FichierAtomique.h"
#include "common/Regional.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Reads a demo file from the KELVRA_DEMO folder into the model and records each call made to the
// form.
struct Devis {
    explicit Devis(const std::string& nom) {
        LireFichierEntree(std::string(KELVRA_DEMO) + "/" + nom, {}, menuiseries, globales, pose, formulaire);
    }
    TMenuiseries menuiseries;
    TQuincailleries globales{20.0};
    TPoseLivraison pose;
    FormulaireEnregistreur formulaire;
};

TEST(DevisDemo, DevisNeufDeLHote) {
    Regional::LocaleTemporaire locale(QLocale(QLocale::French, QLocale::France));
    const Devis devis("devis-demo.xml");
    // A fresh quote from the host carries six items, no pose and no prices yet.
    ASSERT_EQ(devis.menuiseries.Nombre(), 6);
    EXPECT_EQ(devis.pose.Id, "");
    EXPECT_EQ(devis.menuiseries.NombreTarifs(), 0);
    // Element indexes from 0, so this is the fifth item.
    const TMenuiserie& porte = devis.menuiseries.Element(4);
    EXPECT_EQ(porte.Libelle, "Porte d'entrée acier");
    EXPECT_EQ(porte.Proprietes.ValeurPropriete("Largeur"), "900");
    EXPECT_EQ(porte.Proprietes.ValeurPropriete("zorvatek_libelle_code"), "10500");
    EXPECT_NE(devis.menuiseries.Element(2).Description.find("≥ 1,40 m"), std::string::npos);
    // The last recorded call is the line of the last item read.
    EXPECT_EQ(devis.formulaire.appels.back(), "ligne Porte de garage sectionnelle|1|2000|2400|1");
}

// Read and written again, the priced quote gives its own bytes back.
TEST(DevisDemo, DevisTarifeReluEtRecritAlIdentique) {
    Regional::LocaleTemporaire locale(QLocale(QLocale::French, QLocale::France));
    const Devis devis("devis-demo-tarife.xml");
    EXPECT_EQ(devis.pose.Libelle, "Pose en rénovation");
    EXPECT_EQ(devis.menuiseries.NombreTarifs(), 7);
    EXPECT_EQ(devis.menuiseries.Element(1).Tarifs.Element(0).PoseurNom, "Menuiserie Dupré & Fils");
    // Written again with the dimension choice set, the model gives exactly the bytes of the file
    // it was read from.
    EXPECT_EQ(TexteFichierSortie(devis.menuiseries, devis.globales, devis.pose, true),
              LireFichier(std::string(KELVRA_DEMO) + "/devis-demo-tarife.xml"));
}

}  // namespace
