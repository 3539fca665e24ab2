/*
 * Test fixture for the administration windows. BaseAdmin builds a fresh database with the full
 * schema in a temporary folder and installs its own data module as the global DMPose; the previous
 * module comes back when the fixture is destroyed. Reference seeds rows covering the edge cases
 * the list tests check, such as missing types, unknown VAT rates and several tariffs per category.
 * Lignes, Titres, Selection and Selectionner read and drive QTreeWidget lists through "|"-joined
 * strings that tests compare directly.
 */
#include "BaseAdmin.h"

#include "BaseEssai.h"
#include "data/Schema.h"

#include "Fiches.h"

#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

// precedent_ is captured in the initializer, before the body replaces the global module, so the
// destructor can put it back.
BaseAdmin::BaseAdmin() : donnees_(std::make_unique<TDMPose>()), precedent_(DMPose) {
    DMPose = donnees_.get();
    QFile::copy(KELVRA_SOURCE_DIR "/demo/Kelvra.bmp", QString::fromStdString(Repertoire() + "Kelvra.bmp"));
    Base().SetFileName(Repertoire() + "Kelvra.abs");
    // The database file must exist before Schema::CreerTables adds the tables to it.
    Base().CreateDatabase();
    Schema::CreerTables(Base(), Schema::Forme::Complete);
    // VAT types 1 to 3 are what Pose.TypeTva refers to; type 9, used by "Pose étrangère", is
    // deliberately absent.
    donnees_->rxTva.Ajouter(1, "TVA normale", 20.0);
    donnees_->rxTva.Ajouter(2, "TVA intermédiaire", 10.0);
    donnees_->rxTva.Ajouter(3, "TVA réduite", 5.5);
}

// Members are destroyed after this body in reverse order, donnees_ before dossier_. So the
// connection is closed and the module freed before the temporary folder is removed.
BaseAdmin::~BaseAdmin() {
    donnees_->Kelvra.Close();
    DMPose = precedent_;
}

std::string BaseAdmin::Repertoire() const { return dossier_.path().toStdString() + "/"; }

void BaseAdmin::Executer(const std::string& sql) { Essai::Executer(Base(), sql); }

std::vector<std::string> BaseAdmin::Lire(const std::string& sql) { return Essai::LireLignes(Base(), sql); }

std::string BaseAdmin::Inserer(const std::string& sql) {
    Executer(sql);
    // last_insert_rowid is tracked per connection, so it must run on the same Base() that
    // performed the insert; the key comes back as text.
    return Lire("SELECT last_insert_rowid()").at(0);
}

void Afficher(QDialog& fenetre) { fenetre.show(); }

// Each key is kept as text so tests can splice it straight into SQL.
Reference::Reference(BaseAdmin& base) {
    typeVolets = base.Inserer("INSERT INTO CategorieType (Libelle, ZorvatekLibelle, MotsClefs) VALUES ('Volets', '10200', 'volet')");
    typeFenetres = base.Inserer("INSERT INTO CategorieType (Libelle, ZorvatekLibelle, MotsClefs) VALUES ('Fenêtres', '10100', '')");
    base.Inserer("INSERT INTO CategorieType (Libelle, ZorvatekLibelle, MotsClefs) VALUES ('Divers', '', '')");
    base.Inserer("INSERT INTO CategorieType (Libelle, ZorvatekLibelle, MotsClefs) VALUES ('Autres', '99999', '')");
    battant = base.Inserer("INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Battant', " + typeVolets + ")");
    // 999 names no CategorieType row, and -1 on "Abri" stands for no type; the list tests expect
    // both to show their label alone.
    base.Inserer("INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Zinc', 999)");
    base.Inserer("INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Coulissant', " + typeFenetres + ")");
    abri = base.Inserer("INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('Abri', -1)");
    // "Battant" receives two constraints, on operands 1 and 3. The one on "Abri" goes through
    // Executer because its key is never needed.
    hauteur = base.Inserer("INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" +
                           battant + ", 1, '<=', '1200')");
    vantail = base.Inserer("INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" +
                           battant + ", 3, '=', '2')");
    base.Executer("INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (" + abri +
                  ", 2, '>', '900')");
    neuf = base.Inserer("INSERT INTO Pose (Libelle, CodeExport, Livraison, LivraisonCompliquee, Autorisation, "
                        "Manutention, TypeTva, CodeExportLivraison, CodeExportLivraisonCompliquee, "
                        "CodeExportAutorisation, CodeExportManutention) VALUES ('Pose en neuf', 'NEUF', 45, 12.5, "
                        "0, 35, 1, 'LIV', 'LIVC', 'AUT', 'MAN')");
    base.Inserer("INSERT INTO Pose (Libelle, CodeExport, TypeTva) VALUES ('Pose étrangère', 'ETR', 9)");
    // Two tariffs for "Battant" (150 and 175), both with IdPoseur 0, so that a category deletion
    // must remove several rows.
    for (const char* prix : {"150", "175"})
        base.Executer("INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (" + neuf + ", " + battant +
                      ", 0, " + prix + ")");
    base.Executer("INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (" + neuf + ", " + abri + ", 0, 90)");
    lambert = base.Inserer("INSERT INTO Poseur (Code, Nom, Rue1, Rue2, Cp, Ville) VALUES ('P001', 'Lambert', "
                           "'12 rue des Artisans', '', '69003', 'Lyon')");
    base.Inserer("INSERT INTO Poseur (Code, Nom, Rue1, Rue2, Cp, Ville) VALUES ('P002', 'Atelier Morel', "
                 "'ZA des Combes', '5 allée des Érables', '38200', 'Vienne')");
}

// A separator goes before every visible cell except a first cell in column 0. With column 0 hidden
// and columns 1 and 2 showing "a" and "b", the line is "|a|b".
std::vector<std::string> Lignes(const QTreeWidget* liste) {
    std::vector<std::string> lignes;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        std::string ligne;
        for (int c = 0; c < liste->columnCount(); ++c) {
            if (liste->isColumnHidden(c)) continue;
            if (!ligne.empty() || c > 0) ligne += "|";
            ligne += liste->topLevelItem(i)->text(c).toStdString();
        }
        lignes.push_back(ligne);
    }
    return lignes;
}

// Unlike Lignes, hidden columns are included here.
std::string Titres(const QTreeWidget* liste) {
    std::string titres;
    for (int c = 0; c < liste->columnCount(); ++c)
        titres += (c ? "|" : "") + liste->headerItem()->text(c).toStdString();
    return titres;
}

std::string Selection(const QTreeWidget* liste) {
    const QTreeWidgetItem* element = liste->currentItem();
    // A current item that is not selected, as after clearSelection, counts as no selection.
    return element && element->isSelected() ? element->text(0).toStdString() : std::string();
}

void Selectionner(QTreeWidget* liste, const std::string& legende) {
    const auto trouves = liste->findItems(QString::fromStdString(legende), Qt::MatchExactly, 0);
    // Like any gtest ASSERT, this failure returns only from this helper, so the calling test goes
    // on.
    ASSERT_EQ(trouves.size(), 1) << legende;
    liste->setCurrentItem(trouves.front());
}
