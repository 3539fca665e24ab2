/*
 * Builds the window under test on a quote written to the test base, and sends the user messages of
 * the windowless rules through Dialogues::Message while the fixture lives. It also supplies
 * helpers that read labels, rows and the current line, and that build tariff and quote XML. Ouvrir
 * must run before Fiche(), and a second call replaces the window.
 */
#include "FicheEssai.h"

#include "ui/Dialogues.h"

#include <gtest/gtest.h>

namespace {
// Index 0 is empty, so a tariff with tva 0 carries no VAT element; indexes 1 to 3 give the test
// base's rates, and tva must stay within 0 to 3 since it indexes this array.
const char* const kTvas[] = {"", "<tva type_tva=\"1\" libelle=\"TVA 20 %\" valeur=\"20\"/>",
                             "<tva type_tva=\"2\" libelle=\"TVA 10 %\" valeur=\"10\"/>",
                             "<tva type_tva=\"3\" libelle=\"TVA 5,5 %\" valeur=\"5,5\"/>"};
}

FicheEssai::FicheEssai() {
    // The displayer in place before is kept and put back when the fixture is destroyed.
    precedent_ = MessageUtilisateur::Definir([](const std::string& texte) { Dialogues::Message(texte); });
}

FicheEssai::~FicheEssai() {
    // The window goes first, so messages raised while it is destroyed still take the fixture's
    // route.
    fiche_.reset();
    MessageUtilisateur::Definir(std::move(precedent_));
}

TFicheModeNormal& FicheEssai::Ouvrir(const std::string& xml) {
    devis = base.Ecrire("devis.xml", xml);
    // The window has no parent and works on the base's directory; the config and recovery paths
    // are set before FormActivate loads the quote.
    fiche_ = std::make_unique<TFicheModeNormal>(nullptr, base.Repertoire());
    fiche_->DefinirFichierConfiguration(base.Chemin("config.ini"));
    // The quote file just written also serves as the recovery file.
    fiche_->DefinirFichierRecuperation(devis);
    fiche_->FormActivate();
    return *fiche_;
}

std::string Texte(const QLabel* label) { return label->text().toStdString(); }

std::vector<std::string> Lignes(const QTreeView* liste) {
    std::vector<std::string> lignes;
    const QAbstractItemModel* modele = liste->model();
    for (int r = 0; r < modele->rowCount(); ++r) {
        std::string ligne;
        for (int c = 0; c < modele->columnCount(); ++c)
            if (modele->headerData(c, Qt::Horizontal).toString() != "Marge %")  // tested on its own
                ligne += (c ? "|" : "") + modele->index(r, c).data().toString().toStdString();
        lignes.push_back(ligne);
    }
    return lignes;
}

int LigneCourante(const QTreeView* liste) {
    const QModelIndexList selection = liste->selectionModel()->selectedRows();
    const int courante = liste->currentIndex().row();
    // Marks the test failed without stopping it when several rows are selected or the selected row
    // is not the current one.
    if (selection.size() > 1 || (selection.size() == 1 && selection.front().row() != courante))
        ADD_FAILURE() << "sélection et ligne courante différentes";
    // Returns -1 when nothing is selected, even if a current index exists.
    return selection.isEmpty() ? -1 : courante;
}

std::string TarifXml(const std::string& id, const std::string& libelle, const std::string& prix, int tva,
                     const std::string& suite, bool quincaillerieIncluse) {
    // quincaillerie_incluse is "1" unless the caller passes false.
    return "<tarif id=\"" + id + "\" libelle=\"" + libelle + "\" prix=\"" + prix + "\" quincaillerie_incluse=\"" +
           (quincaillerieIncluse ? "1" : "0") + "\" code_export=\"NEUF\">" + kTvas[tva] + suite + "</tarif>";
}

std::string DevisTarife(const std::string& tarifsA) {
    const std::string pose = "<pose id=\"1\" libelle=\"Pose en neuf\" code_export=\"NEUF\">" + std::string(kTvas[1]) + "</pose>";
    // Item A has width 800, height 1000 and quantity 2; item B has only width 1500; the quote's
    // pose offers four delivery options, and only the 50 one is chosen.
    return DevisXml(MenuiserieXml("A", "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=800;QUANTITE=2;HAUTEUR=1000;VANTAIL=1",
                                  pose + "<tarifs>" + tarifsA + "</tarifs>") +
                        MenuiserieXml("B", "ZORVATEK_LIBELLE_CODE=10100;LARGEUR=1500", pose),
                    "<pose id=\"1\" libelle=\"Pose en neuf\" code_export=\"NEUF\"><livraison choix=\"1\" prix=\"50\"/>"
                    "<livraison_compliquee choix=\"0\" prix=\"90\"/><livraison_autorisation choix=\"0\" prix=\"60\"/>"
                    "<livraison_manutention choix=\"0\" prix=\"30\"/>" +
                        std::string(kTvas[1]) + "</pose>");
}
