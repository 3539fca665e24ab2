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
    EXPECT_EQ(hub.findChildren<QPushButton*>().size(), 8);
    for (const auto& c : kBoutons) {
        auto* bouton = hub.findChild<QPushButton*>(c.nom);
        ASSERT_NE(bouton, nullptr) << c.nom;
        EXPECT_EQ(bouton->text().toStdString(), c.legende);
    }
}

}  // namespace
