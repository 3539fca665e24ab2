// The tariffs of a selection without windows, under French settings.
#include "tariffs/Tarifs.h"

#include "DonneesTarifs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Textes = std::vector<std::string>;

// Each test starts with only the reference data and adds its own prices with Tarif.
class TarifsEssai : public ::testing::Test {
protected:
    void SetUp() override { RemplirTarifs(base); }
    // The price is pasted into the SQL as written, so "NULL" stores a null and "45.5" a number
    // whatever the settings.
    void Tarif(int idTarif, int pose, int categorie, int poseur, const char* prix) {
        base.Executer("INSERT INTO Tarif (IdTarif, IdPose, IdCategorie, IdPoseur, Prix) VALUES (" +
                      std::to_string(idTarif) + ", " + std::to_string(pose) + ", " + std::to_string(categorie) + ", " +
                      std::to_string(poseur) + ", " + prix + ")");
    }
    // The grid as "label|IdCategorie|IdTarif|price".
    Textes Grille(const std::string& pose, const std::string& poseur) {
        Textes lignes;
        for (const auto& l : Tarifs::ChargerGrille(base.Base(), pose, poseur))
            lignes.push_back(l.Libelle() + "|" + l.IdCategorie + "|" + l.IdTarif + "|" +
                             (l.Prix ? Regional::General(*l.Prix) : "-"));
        return lignes;
    }
    // Writes to a fixed file name and returns its bytes, so each call overwrites the previous
    // export.
    std::string Exporter(const TSelectionTarif& selection) {
        Tarifs::Exporter(base.Base(), selection, base.Chemin("export_tarifs.csv"));
        return base.Contenu(base.Chemin("export_tarifs.csv"));
    }

    BaseAdmin base;
};

TEST_F(TarifsEssai, GrilleDeLaSelection) {
    Tarif(1, 1, 7, 0, "45.5");
    Tarif(2, 1, 9, 0, "10");
    Tarif(3, 1, 9, 0, "12");     // same category: the higher key wins
    Tarif(4, 1, 8, 0, "NULL");   // stored null: empty price, row attached
    Tarif(5, 1, 7, 1, "99");     // another installer
    Tarif(6, 2, 7, 0, "88");     // another pose
    Tarif(7, 1, 10, 0, "5");     // category whose type is gone
    // Category 8 is attached to key 4 even though its price is null. Category 9 takes key 3 (12)
    // over key 2. Keys 5 and 6 belong to other selections, and category 10 is missing because its
    // type is.
    EXPECT_EQ(Grille("1", "0"), (Textes{"Fenêtre|8|4|-", "Fenêtre Coulissant|7|1|45,5", "Volet Battant|9|3|12"}));
    // For Dupont only category 7 has a row (key 5). The other categories are listed with no key
    // and no price.
    EXPECT_EQ(Grille("1", "1"), (Textes{"Fenêtre|8||-", "Fenêtre Coulissant|7|5|99", "Volet Battant|9||-"}));
    // An empty pose matches no row, but every category is still listed.
    EXPECT_EQ(Grille("", "0"), (Textes{"Fenêtre|8||-", "Fenêtre Coulissant|7||-", "Volet Battant|9||-"}));
}

// The grid's load reads each row once; it must show what a scan of every row
// for every category, keeping the last match, shows.
TEST_F(TarifsEssai, MemeResultatQuUnBalayageParCategorie) {
    int cle = 100;
    // Keys 101 to 160. Since 5 mod 4 is 1, the category cycles 7 to 10 with i. The pose alternates
    // 1 and 2, the installer cycles 0 to 2, and every seventh row has a null price. For example, i
    // = 4 gives key 105, pose 1, category 7, installer 1, price 6.
    for (int i = 0; i < 60; ++i)
        Tarif(++cle, 1 + i % 2, 7 + (i * 5) % 4, i % 3, i % 7 == 0 ? "NULL" : std::to_string(i * 1.5).c_str());
    for (const char* pose : {"1", "2"})
        for (const char* poseur : {"0", "1", "2"}) {
            // Reference rows for the selection as "IdTarif|IdCategorie|Prix", in key order, so the
            // last match found below is the highest key.
            const Textes tarifs = base.Lire(std::string("SELECT IdTarif, IdCategorie, Prix FROM Tarif WHERE IdPose = ") +
                                            pose + " AND IdPoseur = " + poseur + " ORDER BY IdTarif");
            Textes attendu;
            // Categories are taken from the grid itself, so this compares only the key and price
            // shown for each.
            for (const auto& l : Tarifs::ChargerGrille(base.Base(), pose, poseur)) {
                // "|" stands for a category with no row: no key and no price.
                std::string trouve = "|";
                for (const auto& t : tarifs) {
                    const auto a = t.find('|'), b = t.find('|', a + 1);
                    // The middle field is the category. Keep "IdTarif|Prix" from this row,
                    // overwriting any earlier match.
                    if (t.substr(a + 1, b - a - 1) == l.IdCategorie) trouve = t.substr(0, a) + "|" + t.substr(b + 1);
                }
                attendu.push_back(trouve);
            }
            Textes obtenu;
            for (const auto& l : Tarifs::ChargerGrille(base.Base(), pose, poseur))
                obtenu.push_back(l.IdTarif + "|" + (l.Prix ? Regional::General(*l.Prix) : ""));
            EXPECT_EQ(obtenu, attendu) << pose << "/" << poseur;
        }
}

TEST_F(TarifsEssai, EnregistrementDeLaGrille) {
    Tarif(1, 1, 7, 0, "45.5");
    Tarif(2, 1, 9, 0, "NULL");
    Tarif(3, 1, 9, 0, "12");
    // Update 7, insert 8, delete 9's shown row (the older one of 9 stays).
    Tarifs::EnregistrerGrille(base.Base(), "1", "0",
                              {{"1", "7", "Fenêtre Coulissant", "15"},
                               {"", "8", "Fenêtre", "12,5"},
                               {"3", "9", "Volet Battant", ""}});
    // Key 1 updated to 15, a new key inserted for category 8, and key 3 deleted because its price
    // was emptied. Key 2, category 9's null price that was not shown, remains.
    EXPECT_EQ(LignesTarif(base), (Textes{"1|7|0|15", "1|9|0|", "1|8|0|12,5"}));
    // A null price shown empty is deleted by the next save.
    Tarifs::EnregistrerGrille(base.Base(), "1", "0", {{"2", "9", "Volet Battant", ""}});
    // Saving key 2 with an empty price deletes it, as for any empty cell.
    EXPECT_EQ(LignesTarif(base), (Textes{"1|7|0|15", "1|8|0|12,5"}));
    // A row deleted meanwhile from another workstation: the price typed is kept.
    base.Executer("DELETE FROM Tarif WHERE IdTarif = 1");
    Tarifs::EnregistrerGrille(base.Base(), "1", "0", {{"1", "7", "Fenêtre Coulissant", "16"}});
    // The update of key 1 finds nothing, so the price is inserted as a new row at the end.
    EXPECT_EQ(LignesTarif(base), (Textes{"1|8|0|12,5", "1|7|0|16"}));
    // Inserted for the selection given.
    Tarifs::EnregistrerGrille(base.Base(), "2", "1", {{"", "9", "Volet Battant", "3"}});
    EXPECT_EQ(LignesTarif(base).back(), "2|9|1|3");
}

// Two windows on the same selection: the second to save a price for a
// category the first has priced meanwhile updates that row instead of
// adding a second price for the category (which quotes would offer twice).
TEST_F(TarifsEssai, DeuxFenetresSurLaMemeCategorie) {
    Tarif(1, 1, 9, 0, "10");
    // No key is given, so the first save inserts category 7 at 20.
    Tarifs::EnregistrerGrille(base.Base(), "1", "0", {{"", "7", "Fenêtre Coulissant", "20"}});
    // Also with no key, but category 7 already has a row in this selection, so that row becomes 25
    // and no second row is added.
    Tarifs::EnregistrerGrille(base.Base(), "1", "0", {{"", "7", "Fenêtre Coulissant", "25"}});
    // Deleted by the one, still shown by the other: the price typed is kept
    // in one row.
    base.Executer("DELETE FROM Tarif WHERE IdTarif = 1");
    // Key 1 no longer exists, so 11 is stored as a new row.
    Tarifs::EnregistrerGrille(base.Base(), "1", "0", {{"1", "9", "Volet Battant", "11"}});
    // The stale key 1 again, yet 12 ends in that same new row rather than in a third one.
    Tarifs::EnregistrerGrille(base.Base(), "1", "0", {{"1", "9", "Volet Battant", "12"}});
    EXPECT_EQ(LignesTarif(base), (Textes{"1|7|0|25", "1|9|0|12"}));
}

TEST_F(TarifsEssai, UnPrixIllisibleNEcritRien) {
    Tarif(1, 1, 7, 0, "45.5");
    const Textes avant = LignesTarif(base);
    const struct {
        const char* prix;
    } cas[] = {{"12.5"}, {"  "}, {"douze"}, {"1 000"}};
    for (const auto& c : cas) {
        try {
            // The empty price before the bad one would delete key 1, and the one after would
            // insert. The unchanged table checked below shows that neither happens.
            Tarifs::EnregistrerGrille(base.Base(), "1", "0",
                                      {{"1", "7", "Fenêtre Coulissant", ""},  // would delete, before the wrong one
                                       {"", "9", "Volet Battant", c.prix},
                                       {"", "8", "Fenêtre", "3"}});
            // Reached only if no exception was thrown.
            ADD_FAILURE() << c.prix;
        } catch (const EPrixIncorrect& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Le prix saisi pour la catégorie « Volet Battant » n'est pas "
                                                         "un nombre : « ") +
                                                 c.prix + " ».\nAucun prix n'a été enregistré.");
        }
        EXPECT_EQ(LignesTarif(base), avant) << c.prix;
    }
}

TEST_F(TarifsEssai, ExportDeLaSelection) {
    // The pose is renumbered to show that the exported ids come from the data.
    base.Executer("UPDATE Pose SET IdPose = 3 WHERE IdPose = 1");
    Tarif(1, 3, 7, 0, "45.5");
    // The double quotes in this label check that quotes inside a field are doubled in the CSV.
    base.Executer("INSERT INTO Categorie (IdCategorie, Libelle, IdCategorieType) VALUES (11, 'Porte \"1\"', 1)");
    // A header line, then one line per grid category in label order, each ending with CRLF. The
    // price is written with two decimals and a comma, and left empty when there is no row. The
    // general tariff appears as IdPoseur 0 with its display name.
    EXPECT_EQ(Exporter({"3", "Pose fenêtre", "0", kTarifGeneral}),
              "\"IdPose\";\"Pose\";\"IdPoseur\";\"Poseur\";\"IdCategorieType\";\"CategorieType\";\"IdCat\xE9gorie\";"
              "\"Cat\xE9gorie\";\"Cat\xE9gorieLibelle\";\"Prix\";\r\n"
              "\"3\";\"Pose fen\xEAtre\";\"0\";\"<Tarif g\xE9n\xE9ral de vente>\";\"2\";\"Fen\xEAtre\";\"8\";\"\";"
              "\"Fen\xEAtre\";\"\";\r\n"
              "\"3\";\"Pose fen\xEAtre\";\"0\";\"<Tarif g\xE9n\xE9ral de vente>\";\"2\";\"Fen\xEAtre\";\"7\";"
              "\"Coulissant\";\"Fen\xEAtre Coulissant\";\"45,50\";\r\n"
              "\"3\";\"Pose fen\xEAtre\";\"0\";\"<Tarif g\xE9n\xE9ral de vente>\";\"1\";\"Volet\";\"9\";\"Battant\";"
              "\"Volet Battant\";\"\";\r\n"
              "\"3\";\"Pose fen\xEAtre\";\"0\";\"<Tarif g\xE9n\xE9ral de vente>\";\"1\";\"Volet\";\"11\";"
              "\"Porte \"\"1\"\"\";\"Volet Porte \"\"1\"\"\";\"\";\r\n");
    base.Executer("DELETE FROM Categorie");
    // With no category left, only the header line is written.
    EXPECT_EQ(Exporter({"3", "Pose fenêtre", "1", "Dupont"}),
              "\"IdPose\";\"Pose\";\"IdPoseur\";\"Poseur\";\"IdCategorieType\";\"CategorieType\";\"IdCat\xE9gorie\";"
              "\"Cat\xE9gorie\";\"Cat\xE9gorieLibelle\";\"Prix\";\r\n");
}

TEST_F(TarifsEssai, CopieRefusee) {
    const struct {
        const char *pose, *poseur, *versPose, *versPoseur, *message;
    } cas[] = {
        {"1", "2", "1", "2", "Vous ne pouvez pas copier sur la même sélection!"},
        {"1", "0", "", "1", "Veuillez choisir la pose et le poseur de destination."},
        {"1", "0", "1", "", "Veuillez choisir la pose et le poseur de destination."},
        {"1", "2", "1", "1", ""},
        {"1", "2", "2", "2", ""},
        {"1", "2", "01", "+2", "Vous ne pouvez pas copier sur la même sélection!"},
        // The engine would take these for the row 1 or 2: no target.
        {"1", "2", "1", " 2", "Veuillez choisir la pose et le poseur de destination."},
        {"1", "2", "1.0", "2", "Veuillez choisir la pose et le poseur de destination."},
        {"1", "2", "1", "2e0", "Veuillez choisir la pose et le poseur de destination."},
    };
    // An empty string means the copy is allowed. Ids are compared as numbers, so "01" and "+2"
    // name the source itself. " 2", "1.0" and "2e0" are refused as having no destination at all.
    for (const auto& c : cas)
        EXPECT_EQ(Tarifs::RefusCopie(c.pose, c.poseur, c.versPose, c.versPoseur), c.message)
            << c.pose << c.poseur << c.versPose << c.versPoseur;
}

TEST_F(TarifsEssai, CopieRemplaceLesPrixDeLaDestination) {
    Tarif(1, 1, 7, 0, "45.5");
    Tarif(2, 1, 9, 0, "10");
    Tarif(3, 1, 9, 0, "10");    // identical: copied once
    Tarif(4, 1, 8, 0, "NULL");
    Tarif(5, 1, 7, 1, "99");    // target's old prices: all gone
    Tarif(6, 1, 10, 1, "5");
    Tarif(7, 2, 7, 1, "77");    // another pose of the target installer: kept
    Tarifs::CopierTarifs(base.Base(), "1", "0", "1", "1");
    const Textes une = base.Lire("SELECT IdPose, IdCategorie, IdPoseur, Prix FROM Tarif ORDER BY IdPose, IdPoseur, "
                                 "IdCategorie, Prix");
    // The target pose 1 / installer 1 lost keys 5 and 6 and received one copy of each distinct
    // source price, including the null of category 8. The source keeps both its rows at 10, and
    // Dupont's pose 2 row is untouched.
    EXPECT_EQ(une, (Textes{"1|7|0|45,5", "1|8|0|", "1|9|0|10", "1|9|0|10", "1|7|1|45,5", "1|8|1|", "1|9|1|10",
                           "2|7|1|77"}));
    Tarifs::CopierTarifs(base.Base(), "1", "0", "1", "1");
    // A second identical copy leaves exactly the same rows, since the target is replaced rather
    // than added to.
    EXPECT_EQ(base.Lire("SELECT IdPose, IdCategorie, IdPoseur, Prix FROM Tarif ORDER BY IdPose, IdPoseur, "
                        "IdCategorie, Prix"),
              une);
    // An empty source empties the target.
    Tarifs::CopierTarifs(base.Base(), "2", "2", "1", "1");
    EXPECT_EQ(base.Lire("SELECT count(*) FROM Tarif WHERE IdPose = 1 AND IdPoseur = 1"), Textes{"0"});
}

TEST_F(TarifsEssai, UneCopieQuiEchoueLaisseLaDestinationTelleQuelle) {
    Tarif(1, 1, 7, 0, "45.5");
    Tarif(5, 1, 7, 1, "99");
    // The trigger makes every insert into Tarif fail.
    base.Executer("CREATE TRIGGER refus BEFORE INSERT ON Tarif BEGIN SELECT RAISE(ABORT, 'refus'); END");
    EXPECT_THROW(Tarifs::CopierTarifs(base.Base(), "1", "0", "1", "1"), EKelvra);
    // Dupont's old key 5 is still there, so nothing done to the target before the failed insert
    // remains.
    EXPECT_EQ(LignesTarif(base), (Textes{"1|7|0|45,5", "1|7|1|99"}));
}

TEST_F(TarifsEssai, LibellesDesListes) {
    EXPECT_EQ(Tarifs::LibellePose(base.Base(), "2"), "Pose neuve");
    // An unknown id gives nullopt rather than an empty label.
    EXPECT_EQ(Tarifs::LibellePose(base.Base(), "5"), std::nullopt);
    // Installer "0" is not in the Poseur table; its name is the general tariff's.
    EXPECT_EQ(Tarifs::NomPoseur(base.Base(), "0"), kTarifGeneral);
    EXPECT_EQ(Tarifs::NomPoseur(base.Base(), "2"), "Martin");
    // A non-numeric id is simply not found.
    EXPECT_EQ(Tarifs::NomPoseur(base.Base(), "x"), std::nullopt);
    ASSERT_EQ(Tarifs::Poses(base.Base()).size(), 2u);
    EXPECT_EQ(Tarifs::Poses(base.Base())[0].Libelle, "Pose fenêtre");
}

}  // namespace
