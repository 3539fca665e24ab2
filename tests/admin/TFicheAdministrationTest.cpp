/*
 * Checks the administration hub built from a BaseAdmin: its window title, that it holds exactly
 * eight push buttons with the expected object names and captions, and that clicking six of them
 * opens the window class paired with each. Each click gets its own PiloteEssai, whose handler
 * rejects the opened dialog and whose journal must then hold only that one "fenetre:" entry.
 */
#include "admin/TFicheAdministration.h"

#include "BaseAdmin.h"
#include "support/PiloteEssai.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

struct CasBouton {
    const char* nom;
    const char* legende;
};

const CasBouton kBoutons[] = {
    {"btnPose", "Gestion des poses"},
    {"btnPoseur", "Gestion des poseurs"},
    {"btnCategorieType", "Gestion des types de catégorie"},
    {"btnCategorie", "Gestion des catégories"},
    {"btnOperande", "Gestion des opérandes"},
    {"btnQuincaillerie", "Gestion des quincailleries"},
    {"btnTarif", "Gestion des tarifs ( Général et poseurs)"},
    {"btnCoefficient", "Gestion des marges"},
};

TEST(TFicheAdministration, LegendesDesHuitBoutons) {
    BaseAdmin base;
    TFicheAdministration hub(base.Repertoire());
    EXPECT_EQ(hub.windowTitle(), "Zorvatek - Kelvra - Administration");
    // The count covers every QPushButton descendant, so an extra button fails here even when all
    // eight named ones match.
    EXPECT_EQ(hub.findChildren<QPushButton*>().size(), 8);
    for (const auto& c : kBoutons) {
        auto* bouton = hub.findChild<QPushButton*>(c.nom);
        // ASSERT ends the test at the first missing name, before text() would be read through a
        // null pointer.
        ASSERT_NE(bouton, nullptr) << c.nom;
        EXPECT_EQ(bouton->text().toStdString(), c.legende);
    }
}

}  // namespace

namespace {

TEST(TFicheAdministration, ChaqueBoutonOuvreSaFenetre) {
    BaseAdmin base;
    TFicheAdministration hub(base.Repertoire());
    const std::pair<const char*, const char*> cas[] = {
        {"btnPose", "TFichePoseListe"},           {"btnPoseur", "TFichePoseurListe"},
        {"btnCategorieType", "TFicheCategorieTypeListe"}, {"btnCategorie", "TFicheCategorieListe"},
        {"btnOperande", "TFicheOperandeListe"},   {"btnCoefficient", "TFicheParamMarge"},
    };
    for (const auto& [bouton, classe] : cas) {
        PiloteEssai pilote;
        pilote.Conduire(classe, [](QDialog&) { return QDialog::Rejected; });
        hub.findChild<QPushButton*>(bouton)->click();
        EXPECT_EQ(pilote.Journal(), std::vector<std::string>{std::string("fenetre: ") + classe}) << bouton;
    }
}

}  // namespace
