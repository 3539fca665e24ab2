// The hub's hardware catalogue and tariff buttons open their windows, loaded
// from the base.
#include "admin/TFicheAdministration.h"

#include "BaseAdmin.h"
#include "hardware/TFicheQuincaillerieListe.h"
#include "support/PiloteEssai.h"
#include "tariffs/TFicheTarifListe.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// The pilot hands each window of the named class to its lambda. Returning Rejected closes the
// window without saving anything, which lets both buttons be exercised in turn.
TEST(TFicheAdministration, QuincaillerieEtTarifsOuvrentLeurFenetre) {
    BaseAdmin base;
    Reference reference(base);
    // A single hardware row, hence "1 enregistrement" in the expected title.
    base.Executer("INSERT INTO Quincaillerie (CodeExport, Libelle) VALUES ('Q12', 'Vis inox')");
    TFicheAdministration hub(base.Repertoire());
    PiloteEssai pilote;
    pilote.Conduire("TFicheQuincaillerieListe", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Liste de la quincaillerie : 1 enregistrement");
        return int(QDialog::Rejected);
    });
    pilote.Conduire("TFicheTarifListe", [](QDialog& d) {
        auto& tarifs = dynamic_cast<TFicheTarifListe&>(d);
        EXPECT_EQ(tarifs.windowTitle(), "Liste des tarifs");
        EXPECT_EQ(tarifs.cmbPoseur->currentText(), "<Tarif général de vente>");
        EXPECT_GT(tarifs.sgListe->rowCount(), 0);
        return int(QDialog::Rejected);
    });
    // The click order must match the order of the expected journal entries below.
    hub.btnQuincaillerie->click();
    hub.btnTarif->click();
    EXPECT_EQ(pilote.Journal(),
              (std::vector<std::string>{"fenetre: TFicheQuincaillerieListe", "fenetre: TFicheTarifListe"}));
}

}  // namespace
