/*
 * Builds a throwaway reference database for the pricing tests and redirects the global data module
 * to it for the object's lifetime. The constructor creates the file in a temporary folder, lays
 * down the schema, inserts the fixed rows and loads three VAT rates into the module. The
 * destructor closes the connection and restores the module that was global before. Free helpers
 * turn "NOM=valeur;NOM=valeur" strings into item properties or XML, and wrap item elements into a
 * quote file.
 */
#include "BaseDevis.h"

#include "common/FichierAtomique.h"
#include "data/Schema.h"
#include "engine/TQuery.h"
#include "model/TMenuiserie.h"

#include <QFile>

#include <sstream>

// Members start in declaration order, so the folder exists before Chemin is used below. precedent_
// captures the global pointer before the body replaces it.
BaseDevis::BaseDevis() : donnees_(std::make_unique<TDMPose>()), precedent_(DMPose) {
    // From here on, any code that goes through DMPose sees this module. Nested instances restore
    // correctly only if they are destroyed in reverse order.
    DMPose = donnees_.get();
    TDatabase& base = donnees_->Kelvra;
    // The file lives in this object's own temporary folder, so each fixture gets a fresh database.
    base.SetFileName(Chemin("Kelvra.abs"));
    base.CreateDatabase();
    // The tables must exist before the inserts below.
    Schema::CreerTables(base);
    // The rows give no Id. The ids used in the references (IdPose, IdCategorie, IdOperande) follow
    // the numbering listed in the header, which matches the order of these statements, so
    // reordering them changes what each reference points to.
    for (const char* sql : {
             "INSERT INTO Pose (Libelle, CodeExport, Livraison, LivraisonCompliquee, Autorisation, Manutention, TypeTva,"
             " CodeExportLivraison, CodeExportLivraisonCompliquee, CodeExportAutorisation, CodeExportManutention)"
             " VALUES ('Pose en neuf', 'NEUF', 50, 90, 60, 30, 1, 'LIV-N', 'LIVC-N', 'AUT-N', 'MAN-N')",
             "INSERT INTO Pose (Libelle, CodeExport, Livraison, LivraisonCompliquee, Autorisation, Manutention, TypeTva,"
             " CodeExportLivraison, CodeExportLivraisonCompliquee, CodeExportAutorisation, CodeExportManutention)"
             " VALUES ('Dépose totale', 'DEPOSE', 70, 120, 65, 40, 2, 'LIV-D', 'LIVC-D', 'AUT-D', 'MAN-D')",
             "INSERT INTO Pose (Libelle, CodeExport, Livraison, LivraisonCompliquee, Autorisation, Manutention, TypeTva)"
             " VALUES ('Pose hors TVA', 'HT', 1, 2, 3, 4, 9)",
             "INSERT INTO CategorieType (Libelle, ZorvatekLibelle) VALUES ('Fenêtre', '10100')",
             "INSERT INTO CategorieType (Libelle, ZorvatekLibelle) VALUES ('Volet roulant', '10300')",
             "INSERT INTO Operande (Libelle, Code) VALUES ('Largeur en minuscules', 'largeur')",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('petite', 1)",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('grande', 1)",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('', 2)",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('minuscule', 1)",
             "INSERT INTO Categorie (Libelle, IdCategorieType) VALUES ('sans prix', 1)",
             "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (1, 2, '>=', '600')",
             "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (1, 2, '<', '1200')",
             "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (2, 2, '>=', '1200')",
             "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (4, 6, '>', '0')",
             "INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (5, 3, '=', '9')",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 1, 0, 100)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 2, 0, 150)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 3, 0, 80)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (2, 1, 0, 120)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 1, 1, 90)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 4, 0, 55)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 99, 0, 10)",
             "INSERT INTO Tarif (IdPose, IdCategorie, IdPoseur, Prix) VALUES (1, 5, 0, NULL)",
             "INSERT INTO Poseur (Code, Nom, Rue1, Rue2, Cp, Ville) VALUES ('P001', 'Dupré', '1 rue A', '', '69003', 'Lyon')",
             "INSERT INTO Poseur (Code, Nom, Rue1, Rue2, Cp, Ville) VALUES ('P002', 'Martin', '2 rue B', 'Bât. C', '38200', 'Vienne')",
         })
        Sql(sql);
    // The rates go into the module's rxTva list, not the database. Types 1 to 3 only, so pose 3's
    // type 9 finds no rate.
    donnees_->rxTva.Ajouter(1, "TVA 20 %", 20.0);
    donnees_->rxTva.Ajouter(2, "TVA 10 %", 10.0);
    donnees_->rxTva.Ajouter(3, "TVA 5,5 %", 5.5);
}

// After this body, members are destroyed in reverse order, so the data module goes before the
// temporary folder.
BaseDevis::~BaseDevis() {
    donnees_->Kelvra.Close();
    DMPose = precedent_;
}

// Each call builds its own query for one statement.
void BaseDevis::Sql(const std::string& sql) {
    TQuery requete(donnees_->Kelvra);
    requete.Add(sql);
    requete.ExecSQL();
}

// The trailing separator lets Chemin append a file name directly.
std::string BaseDevis::Repertoire() const { return dossier_.path().toStdString() + "/"; }

std::string BaseDevis::Chemin(const std::string& nom) const { return Repertoire() + nom; }

std::string BaseDevis::Ecrire(const std::string& nom, const std::string& octets) const {
    EcrireFichierAtomique(Chemin(nom), octets);
    return Chemin(nom);
}

// A missing or unreadable file returns an empty string, just like an empty file.
std::string BaseDevis::Lire(const std::string& nom) const {
    QFile fichier(QString::fromStdString(Chemin(nom)));
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    return fichier.readAll().toStdString();
}

// The string is split on ';' and each pair at its first '=', so a value may itself contain '='. An
// empty string adds nothing, and a trailing ';' adds no empty pair.
TMenuiserie& AjouterProprietes(TMenuiserie& menuiserie, const std::string& proprietes) {
    std::stringstream flux(proprietes);
    std::string paire;
    while (std::getline(flux, paire, ';')) {
        const auto egal = paire.find('=');
        menuiserie.Proprietes.Ajouter(std::make_unique<TPropriete>(paire.substr(0, egal), paire.substr(egal + 1)));
    }
    return menuiserie;
}

// The optional pose element sits before the item list inside the root. With the default empty
// pose, only the list appears.
std::string DevisXml(const std::string& menuiseries, const std::string& pose) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Kelvra>" + pose + "<menuiseries>" + menuiseries +
           "</menuiseries></Kelvra>";
}

// Code "C" and quantity 1 are fixed, and the description is derived from the label. Labels and
// values are pasted in unescaped, so they must not contain XML special characters. Properties keep
// their given order, and the tariff text follows them.
std::string MenuiserieXml(const std::string& libelle, const std::string& proprietes, const std::string& tarifs) {
    std::string xml = "<menuiserie code=\"C\" libelle=\"" + libelle + "\" description=\"Description de " + libelle +
                      "\" quantite=\"1\"><proprietes>";
    std::stringstream flux(proprietes);
    std::string paire;
    while (std::getline(flux, paire, ';')) {
        const auto egal = paire.find('=');
        xml += "<propriete id=\"" + paire.substr(0, egal) + "\" valeur=\"" + paire.substr(egal + 1) + "\"/>";
    }
    return xml + "</proprietes>" + tarifs + "</menuiserie>";
}
