/*
 * Fills the reference database with demonstration data in one transaction: poses, category types,
 * categories with their constraints, fitters, tariffs and hardware articles. Each insert's
 * generated key is read back at once and kept in a vector in table order, so later rows refer to
 * earlier ones through indexes into the constant tables below. The operands that constraints name
 * must already exist in the base. Tariffs form a general grid over every pose and category,
 * followed by each fitter's own prices. A last update then changes one general price after the
 * grid is built.
 */
#include "data/DonneesDemo.h"

#include "common/Erreur.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "engine/TTable.h"

#include <cmath>
#include <string>
#include <vector>

namespace DonneesDemo {
namespace {

// One kind of installation with its four fixed surcharges; the suffix builds the surcharges' four
// export codes, and the coefficient scales the general tariff of every category for this pose.
struct Pose {
    const char* libelle;
    const char* codeExport;
    double livraison, livraisonCompliquee, autorisation, manutention;
    int typeTva;
    const char* suffixe;  // of the surcharges' export codes
    double coefficient;   // of the general tariffs
};

// The order matters: Poseur::poses and the tariff loops refer to these rows by index, so inserting
// or reordering rows changes which poses each fitter prices.
const Pose kPoses[] = {
    {"Pose en neuf", "POSE-NEUF", 45, 95, 60, 35, 1, "NEUF", 1.00},
    {"Pose en rénovation", "POSE-RENO", 45, 95, 60, 40, 2, "RENO", 1.15},
    {"Dépose et repose", "DEPOSE-REPOSE", 55, 110, 60, 45, 3, "DR", 1.35},
};

// A category type: modele goes to the ZorvatekLibelle column and motsClefs to MotsClefs.
struct TypeCategorie {
    const char* libelle;
    const char* modele;
    const char* motsClefs;
};

// Categorie::type and Poseur::dernierType refer to these rows by index 0 to 8, so the order also
// decides which types a fitter's inclusive upper index covers.
const TypeCategorie kTypes[] = {
    {"Fenêtres et portes-fenêtres", "10100", "fenêtre porte-fenêtre châssis"},
    {"Fenêtres avec volet roulant intégré", "10102", "bloc-baie coffre"},
    {"Volets battants", "10200", "volet contrevent"},
    {"Volets roulants", "10300", "volet roulant coffre tablier"},
    {"Blocs-portes", "10400", "porte intérieure"},
    {"Portes d'entrée", "10500", "porte d'entrée"},
    {"Portes de garage", "10600", "sectionnelle basculante enroulable"},
    {"Grilles de défense", "10700", "grille barreaudage"},
    {"Persiennes", "10800", "persienne repliable"},
};

// One condition of a category: the code of an operand looked up in the Operande table, an operator
// and a value, all stored as text; the labels show the dimensions are in millimetres (1200 for
// 1,20 m).
struct Contrainte {
    const char* operande;
    const char* operateur;
    const char* valeur;
};

struct Categorie {
    int type;  // index in kTypes
    const char* libelle;
    std::vector<Contrainte> contraintes;
    double prix;  // general tariff of a new installation
};

// A function-local static, built once on first use; Ajouter walks it in step with the category
// keys it inserts, index for index.
const std::vector<Categorie>& Categories() {
    // Within each type the bounds split at the same values: for one vantail, heights up to 1200,
    // above 1200 and below 1900, and from 1900 each fall in one category. An empty constraint list
    // inserts the category with no constraint rows.
    static const std::vector<Categorie> categories = {
        {0, "Fenêtre 1 vantail jusqu'à 1,20 m de haut", {{"VANTAIL", "=", "1"}, {"HAUTEUR", "<=", "1200"}}, 150},
        {0, "Fenêtre 1 vantail de plus de 1,20 m de haut",
         {{"VANTAIL", "=", "1"}, {"HAUTEUR", ">", "1200"}, {"HAUTEUR", "<", "1900"}}, 175},
        {0, "Fenêtre 2 vantaux jusqu'à 1,60 m de large",
         {{"VANTAIL", "=", "2"}, {"LARGEUR", "<=", "1600"}, {"HAUTEUR", "<", "1900"}}, 195},
        {0, "Fenêtre 2 vantaux de plus de 1,60 m de large",
         {{"VANTAIL", "=", "2"}, {"LARGEUR", ">", "1600"}, {"HAUTEUR", "<", "1900"}}, 230},
        {0, "Porte-fenêtre 1 vantail", {{"VANTAIL", "=", "1"}, {"HAUTEUR", ">=", "1900"}}, 210},
        {0, "Porte-fenêtre 2 vantaux", {{"VANTAIL", "=", "2"}, {"HAUTEUR", ">=", "1900"}}, 260},
        {0, "Châssis 3 vantaux et plus", {{"VANTAIL", ">=", "3"}}, 310},
        {0, "Supplément grand vantail (plus de 0,90 m)", {{"LARGEUR_VANTAIL", ">", "900"}}, 40},
        {1, "Fenêtre avec volet roulant jusqu'à 1,60 m de large", {{"LARGEUR", "<=", "1600"}}, 240},
        {1, "Fenêtre avec volet roulant de plus de 1,60 m de large", {{"LARGEUR", ">", "1600"}}, 290},
        {2, "Volet battant 1 vantail", {{"VANTAIL", "=", "1"}}, 85},
        {2, "Volet battant 2 vantaux", {{"VANTAIL", "=", "2"}}, 120},
        {2, "Volet battant 3 ou 4 vantaux", {{"VANTAIL", ">=", "3"}}, 165},
        {3, "Volet roulant jusqu'à 1,50 m de large", {{"LARGEUR", "<=", "1500"}}, 130},
        {3, "Volet roulant de 1,50 m à 2,50 m de large", {{"LARGEUR", ">", "1500"}, {"LARGEUR", "<=", "2500"}}, 165},
        {3, "Volet roulant de plus de 2,50 m de large", {{"LARGEUR", ">", "2500"}}, 215},
        {4, "Bloc-porte intérieur", {}, 140},
        {5, "Porte d'entrée jusqu'à 1 m de large", {{"LARGEUR", "<=", "1000"}}, 290},
        {5, "Porte d'entrée de plus de 1 m de large (avec semi-fixe)", {{"LARGEUR", ">", "1000"}}, 360},
        {6, "Porte de garage jusqu'à 2,50 m de large", {{"LARGEUR", "<=", "2500"}}, 390},
        {6, "Porte de garage de plus de 2,50 m de large", {{"LARGEUR", ">", "2500"}}, 480},
        {7, "Grille de défense jusqu'à 5 m de périmètre", {{"PERIMETRE", "<=", "5000"}}, 110},
        {7, "Grille de défense de plus de 5 m de périmètre", {{"PERIMETRE", ">", "5000"}}, 150},
        {8, "Persienne repliable", {}, 180},
    };
    return categories;
}

// A fitter; every contact field is inserted as text, with empty strings included as they are.
struct Poseur {
    const char* code;
    const char* nom;
    const char* rue1;
    const char* rue2;
    const char* cp;
    const char* ville;
    const char* tel;
    const char* fax;
    const char* portable;
    const char* mail;
    const char* contact;
    // Own tariffs: for which poses (indexes), up to which category type
    // (index, inclusive), at which share of the general tariff.
    std::vector<int> poses;
    // With -1 no category qualifies, since every type index is at least 0.
    int dernierType;
    // This multiplies the already rounded general price before rounding again: 150 × 0.85 = 127.5
    // rounds away from zero to 128.
    double coefficient;
};

const std::vector<Poseur>& Poseurs() {
    // The first fitter prices poses 0 and 1 for types 0 to 8, that is all of them; the second
    // prices pose 0 for types 0 to 3; the third has no rows.
    static const std::vector<Poseur> poseurs = {
        {"P001", "Menuiseries Lambert", "12 rue des Artisans", "", "69003", "Lyon", "04 78 12 34 56",
         "04 78 12 34 57", "06 12 34 56 78", "contact@menuiseries-lambert.fr", "Julien Lambert", {0, 1}, 8, 0.85},
        {"P002", "Atelier Morel", "ZA des Combes", "5 allée des Érables", "38200", "Vienne", "04 74 85 20 10", "",
         "06 98 76 54 32", "atelier.morel@orange.fr", "Sophie Morel", {0}, 3, 0.90},
        // No tariff of its own: its price falls to 0 and the general tariff
        // alone applies.
        {"P003", "Girard Pose Services", "8 chemin du Moulin", "", "01700", "Miribel", "04 72 88 14 02", "",
         "07 61 23 45 67", "girard.pose@gmail.com", "Thierry Girard", {}, -1, 1.0},
    };
    return poseurs;
}

struct Article {
    const char* codeExport;
    const char* libelle;
    const char* libelle2;
    double tarifVente, tarifAchat;
    double nbPieces;    // pieces per sale unit
    double nbPiecesML;  // metres one piece covers
    // 0 or 1 in every row below, written as an integer.
    int secable;
};

// A sale unit covers NbPieces x NbPiecesML metres of frame.
const Article kArticles[] = {
    {"JNT-EPDM-9", "Joint EPDM noir 9 mm", "Rouleau de 25 m", 18.90, 9.20, 1, 25, 1},
    {"JNT-MOU-15", "Joint mousse imprégnée 15/3-7 mm", "Rouleau de 8 m", 14.50, 6.80, 1, 8, 0},
    {"JNT-MOU-20", "Joint mousse imprégnée 20/4-9 mm", "Rouleau de 5,6 m", 16.20, 7.60, 1, 5.6, 0},
    {"JNT-BR-GRIS", "Joint brosse gris 7 mm", "Bobine de 50 m", 32.00, 15.40, 1, 50, 1},
    {"JNT-VITR-4", "Joint de vitrage 4 mm", "Rouleau de 100 m", 45.00, 21.00, 1, 100, 1},
    {"SIL-BLANC-310", "Silicone neutre blanc", "Cartouche 310 ml", 8.90, 3.95, 1, 6, 0},
    {"SIL-GRIS-310", "Silicone neutre gris anthracite", "Cartouche 310 ml", 9.40, 4.20, 1, 6, 0},
    {"SIL-TRANSP-310", "Silicone neutre translucide", "Cartouche 310 ml", 8.90, 3.95, 1, 6, 0},
    {"MAS-MS-BLANC", "Mastic MS polymère blanc", "Cartouche 290 ml", 11.50, 5.30, 1, 5, 0},
    {"MAS-ACRY-BLANC", "Mastic acrylique blanc à peindre", "Cartouche 310 ml", 5.20, 2.10, 1, 7, 0},
    {"MOU-PU-750", "Mousse expansive polyuréthane", "Aérosol 750 ml", 12.90, 5.80, 1, 12, 0},
    {"MOU-PU-PIST", "Mousse expansive pistolable basse expansion", "Aérosol 750 ml", 15.50, 7.10, 1, 15, 0},
    {"NET-MOU-500", "Nettoyant pour mousse polyuréthane", "Aérosol 500 ml", 9.80, 4.40, 1, 30, 0},
    {"VIS-CADRE-92", "Vis de cadre 7,5 x 92 mm", "Boîte de 100", 29.00, 12.50, 100, 0.4, 0},
    {"VIS-CADRE-112", "Vis de cadre 7,5 x 112 mm", "Boîte de 100", 33.50, 14.60, 100, 0.4, 0},
    {"VIS-CADRE-132", "Vis de cadre 7,5 x 132 mm", "Boîte de 100", 38.00, 16.80, 100, 0.4, 0},
    {"VIS-INOX-4x40", "Vis inox A2 tête fraisée 4 x 40 mm", "Boîte de 200", 17.90, 7.20, 200, 0.25, 0},
    {"CHEV-NYL-8", "Cheville nylon 8 mm", "Boîte de 100", 9.50, 3.60, 100, 0.4, 0},
    {"CHEV-CHIM-300", "Scellement chimique polyester", "Cartouche 300 ml", 19.90, 8.90, 1, 3, 0},
    {"PAT-FIX-150", "Patte de fixation galvanisée 150 mm", "Sachet de 10", 12.00, 4.80, 10, 0.5, 0},
    {"PAT-FIX-200", "Patte de fixation galvanisée 200 mm", "Sachet de 10", 14.50, 5.90, 10, 0.5, 0},
    {"PAT-REGL-RENO", "Patte réglable de rénovation", "Sachet de 10", 21.00, 9.10, 10, 0.6, 0},
    {"CALE-ASS-5", "Cales d'assise plastique 5 mm", "Sachet de 50", 8.40, 3.10, 50, 0.3, 0},
    {"BAV-ALU-BLANC", "Bavette aluminium laqué blanc 100 mm", "Barre de 3 m", 27.00, 12.80, 1, 3, 0},
    {"BAV-ALU-GRIS", "Bavette aluminium gris anthracite 100 mm", "Barre de 3 m", 31.00, 14.90, 1, 3, 0},
    {"BAV-PVC-BLANC", "Bavette PVC blanc 80 mm", "Barre de 3 m", 14.50, 6.20, 1, 3, 0},
    {"COR-PVC-40", "Cornière PVC blanc 40 x 40 mm", "Barre de 2,6 m", 7.80, 3.10, 1, 2.6, 1},
    {"PRO-HABIL-70", "Profil d'habillage PVC 70 mm", "Barre de 6,5 m", 24.00, 10.50, 1, 6.5, 1},
    {"COUV-JOINT-30", "Couvre-joint plat PVC 30 mm", "Barre de 2,6 m", 4.90, 1.80, 1, 2.6, 1},
    {"MEMB-AIR-100", "Membrane d'étanchéité à l'air 100 mm", "Rouleau de 25 m", 39.00, 18.00, 1, 25, 1},
    {"BANDE-BUTYL-75", "Bande butyle aluminium 75 mm", "Rouleau de 10 m", 22.50, 10.30, 1, 10, 1},
    {"GOND-VB-14", "Gond à sceller Ø 14 mm", "Paire", 6.90, 2.70, 2, 0.6, 0},
    {"ARRET-VB-BERG", "Arrêt de volet tête de bergère", "Paire", 12.50, 5.10, 2, 1, 0},
};

// A shorthand for text parameters; each loop binds every parameter of its statement again for each
// row.
void Texte(TQuery& q, const char* nom, const std::string& valeur) { q.ParamByName(nom).SetAsString(valeur); }

// The demonstration quote in progress (demo/devis-demo-en-cours.xml) was
// priced before this revision: its entrance-door line still shows 334,00 and
// the window marks it in red until "Actualiser les tarifs".
void ReviserTarifApresDevis(TDatabase& base) {
    // Both subqueries find their rows by label, so the strings must match a label in kPoses and in
    // the category list exactly; IdPoseur = 0 limits the change to the general tariff.
    TQuery q(base);
    q.Add("UPDATE Tarif SET Prix = :Prix WHERE IdPoseur = 0 AND IdPose = (SELECT IdPose FROM Pose WHERE Libelle = "
          ":Pose) AND IdCategorie = (SELECT IdCategorie FROM Categorie WHERE Libelle = :Categorie)");
    // Replaces the 334 that the grid set from 290 × 1.15 = 333.5, which rounds away from zero.
    q.ParamByName("Prix").SetAsFloat(349);
    q.ParamByName("Pose").SetAsString("Pose en rénovation");
    q.ParamByName("Categorie").SetAsString("Porte d'entrée jusqu'à 1 m de large");
    q.ExecSQL();
}

// Opens a table handle on the named table to read its last auto-increment value; Ajouter calls
// this right after each insert and takes the value as that row's key.
long long DerniereCle(TDatabase& base, const char* table, const char* colonne) {
    return TTable(base, table).LastAutoIncValue(colonne);
}

}  // namespace

// Every step runs inside one transaction that is committed only at the end; an exception from any
// step, such as a missing operand, leaves before Commit is reached.
void Ajouter(TDatabase& base) {
    TTransaction transaction(base);
    TQuery q(base);

    // Keys in insertion order, parallel to kPoses; the tariff loops read them through the same
    // indexes.
    std::vector<long long> poses;
    q.Add("INSERT INTO Pose ( Libelle, CodeExport, Livraison, LivraisonCompliquee, Autorisation, Manutention, "
          "TypeTva, CodeExportLivraison, CodeExportLivraisonCompliquee, CodeExportAutorisation, "
          "CodeExportManutention) VALUES ( :Libelle , :CodeExport, :Livraison, :LivraisonCompliquee, :Autorisation, "
          ":Manutention , :TypeTva, :CodeExportLivraison, :CodeExportLivraisonCompliquee, :CodeExportAutorisation, "
          ":CodeExportManutention)");
    for (const Pose& p : kPoses) {
        // With the suffix RENO the codes become LIV-RENO, LIVC-RENO, AUT-RENO and MAN-RENO.
        const std::string suffixe = std::string("-") + p.suffixe;
        Texte(q, "Libelle", p.libelle);
        Texte(q, "CodeExport", p.codeExport);
        q.ParamByName("Livraison").SetAsFloat(p.livraison);
        q.ParamByName("LivraisonCompliquee").SetAsFloat(p.livraisonCompliquee);
        q.ParamByName("Autorisation").SetAsFloat(p.autorisation);
        q.ParamByName("Manutention").SetAsFloat(p.manutention);
        q.ParamByName("TypeTva").SetAsInteger(p.typeTva);
        Texte(q, "CodeExportLivraison", "LIV" + suffixe);
        Texte(q, "CodeExportLivraisonCompliquee", "LIVC" + suffixe);
        Texte(q, "CodeExportAutorisation", "AUT" + suffixe);
        Texte(q, "CodeExportManutention", "MAN" + suffixe);
        q.ExecSQL();
        poses.push_back(DerniereCle(base, "Pose", "IdPose"));
    }

    std::vector<long long> types;
    // Clear then Add reuses the same query object for the next statement; the same pattern recurs
    // before each later table.
    q.Clear();
    q.Add("INSERT INTO CategorieType ( Libelle, ZorvatekLibelle, MotsClefs) VALUES ( :Libelle, :ZorvatekLibelle, "
          ":MotsClefs )");
    for (const TypeCategorie& t : kTypes) {
        Texte(q, "Libelle", t.libelle);
        Texte(q, "ZorvatekLibelle", t.modele);
        Texte(q, "MotsClefs", t.motsClefs);
        q.ExecSQL();
        types.push_back(DerniereCle(base, "CategorieType", "IdCategorieType"));
    }

    // The operands are read once into an open result set, and each lookup in the lambda scans it
    // again from First.
    TQuery operandes(base);
    operandes.Add("SELECT IdOperande, Code FROM Operande");
    operandes.Open();
    // A linear search by code; a code missing from the table throws, which ends the whole load
    // before the commit.
    auto operande = [&](const std::string& code) {
        for (operandes.First(); !operandes.Eof(); operandes.Next())
            if (operandes.FieldByName("Code").AsString() == code) return operandes.FieldByName("IdOperande").AsInteger();
        throw EKelvra("L'opérande « " + code + " » manque dans la base : créez-la avec son schéma complet.");
    };

    std::vector<long long> categories;
    TQuery contrainte(base);
    contrainte.Add("INSERT INTO CategorieContrainte (IdCategorie, IdOperande, Operateur, Valeur) VALUES (:IdCategorie, "
                   ":IdOperande, :Operateur, :Valeur)");
    q.Clear();
    q.Add("INSERT INTO Categorie ( Libelle, IdCategorieType) VALUES ( :Libelle, :IdCategorieType )");
    for (const Categorie& c : Categories()) {
        Texte(q, "Libelle", c.libelle);
        // c.type indexes the type keys, so it must stay below the number of rows in kTypes; each
        // key is narrowed to int for binding.
        q.ParamByName("IdCategorieType").SetAsInteger(static_cast<int>(types[static_cast<std::size_t>(c.type)]));
        q.ExecSQL();
        const long long id = DerniereCle(base, "Categorie", "IdCategorie");
        categories.push_back(id);
        for (const Contrainte& k : c.contraintes) {
            // The category key is bound again for each constraint row, because one statement
            // serves every category.
            contrainte.ParamByName("IdCategorie").SetAsInteger(static_cast<int>(id));
            contrainte.ParamByName("IdOperande").SetAsInteger(operande(k.operande));
            Texte(contrainte, "Operateur", k.operateur);
            Texte(contrainte, "Valeur", k.valeur);
            contrainte.ExecSQL();
        }
    }

    q.Clear();
    q.Add("INSERT INTO Poseur ( Code, Nom, Rue1, Rue2, Cp, Ville, Tel, Fax, Portable, Mail, Contact) VALUES ( :Code , "
          ":Nom, :Rue1, :Rue2, :Cp, :Ville , :Tel, :Fax, :Portable, :Mail, :Contact)");
    std::vector<long long> poseurs;
    // Keys are kept in the order of Poseurs(), so index i pairs a key with its fitter's pose list
    // and coefficient in the loop further down.
    for (const Poseur& p : Poseurs()) {
        Texte(q, "Code", p.code);
        Texte(q, "Nom", p.nom);
        Texte(q, "Rue1", p.rue1);
        Texte(q, "Rue2", p.rue2);
        Texte(q, "Cp", p.cp);
        Texte(q, "Ville", p.ville);
        Texte(q, "Tel", p.tel);
        Texte(q, "Fax", p.fax);
        Texte(q, "Portable", p.portable);
        Texte(q, "Mail", p.mail);
        Texte(q, "Contact", p.contact);
        q.ExecSQL();
        poseurs.push_back(DerniereCle(base, "Poseur", "IdPoseur"));
    }

    q.Clear();
    q.Add("INSERT into Tarif ( IdPose, IdCategorie, IdPoseur, Prix) VALUES ( :IdPose, :IdCategorie, :IdPoseur, :Prix )");
    // Keys are narrowed to int for binding; an IdPoseur of 0 marks a general price, the same value
    // the later revision matches.
    auto tarif = [&](long long pose, long long categorie, long long poseur, double prix) {
        q.ParamByName("IdPose").SetAsInteger(static_cast<int>(pose));
        q.ParamByName("IdCategorie").SetAsInteger(static_cast<int>(categorie));
        q.ParamByName("IdPoseur").SetAsInteger(static_cast<int>(poseur));
        q.ParamByName("Prix").SetAsFloat(prix);
        q.ExecSQL();
    };
    // The general price rounded to whole units: the block door at 140 gives 140 for a new
    // installation, round(140 × 1.15) = 161 for renovation and round(140 × 1.35) = 189 for removal
    // and refitting.
    auto general = [&](std::size_t pose, std::size_t categorie) {
        return std::round(Categories()[categorie].prix * kPoses[pose].coefficient);
    };
    // First the general grid: every pose with every category under fitter 0, so 3 poses × 24
    // categories give 72 rows.
    for (std::size_t p = 0; p < poses.size(); ++p)
        for (std::size_t c = 0; c < categories.size(); ++c) tarif(poses[p], categories[c], 0, general(p, c));
    // Next each fitter's own rows, for its listed poses and for categories whose type index is at
    // most dernierType. The second fitter, with types 0 to 3, therefore covers the first 16
    // categories.
    for (std::size_t i = 0; i < poseurs.size(); ++i) {
        const Poseur& poseur = Poseurs()[i];
        for (int p : poseur.poses)
            for (std::size_t c = 0; c < categories.size(); ++c)
                if (Categories()[c].type <= poseur.dernierType)
                    tarif(poses[static_cast<std::size_t>(p)], categories[c], poseurs[i],
                          std::round(general(static_cast<std::size_t>(p), c) * poseur.coefficient));
    }

    q.Clear();
    q.Add("INSERT INTO Quincaillerie ( CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, NbPiecesML, "
          "Secable) VALUES ( :CodeExport, :Libelle, :Libelle2, :TarifVente, :TarifAchat, :NbPieces, :NbPiecesML, "
          ":Secable)");
    // A sale unit covers nbPieces × nbPiecesML metres: a box of 100 frame screws at 0.4 covers 40
    // m, and a 25 m roll covers 25 m.
    for (const Article& a : kArticles) {
        Texte(q, "CodeExport", a.codeExport);
        Texte(q, "Libelle", a.libelle);
        Texte(q, "Libelle2", a.libelle2);
        q.ParamByName("TarifVente").SetAsFloat(a.tarifVente);
        q.ParamByName("TarifAchat").SetAsFloat(a.tarifAchat);
        q.ParamByName("NbPieces").SetAsFloat(a.nbPieces);
        q.ParamByName("NbPiecesML").SetAsFloat(a.nbPiecesML);
        q.ParamByName("Secable").SetAsInteger(a.secable);
        q.ExecSQL();
    }

    // Runs after the grid so that it overwrites a price just inserted, and inside the same
    // transaction, so both reach the base together.
    ReviserTarifApresDevis(base);
    // Only from here on are the inserts and the revision made final; nothing before this call
    // commits them.
    transaction.Commit();
}

}  // namespace DonneesDemo
