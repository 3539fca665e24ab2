/*
 * Checks helpers that store a code string on combo entries and tree items and then read, select or
 * clear by it; the last test fills a combo from a TVA table through the same storage.
 */
#include "ui/ObjectCode.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

namespace {

TEST(ObjectCode, SelectionEtLectureParCode) {
    QComboBox combo;
    AjouterCode(&combo, "Taux réduit", "012");
    AjouterCode(&combo, "Taux normal", "12");
    // Codes are compared as exact strings: "012" must not match "12", and with the duplicate the
    // first match, index 1, wins.
    AjouterCode(&combo, "Doublon", "12");
    combo.setCurrentIndex(-1);

    EXPECT_EQ(GetCodeCombo(&combo, combo.currentIndex()), "");  // no selection
    SelectionnerCode(&combo, "12");
    EXPECT_EQ(combo.currentIndex(), 1);  // the first "12", not "012"
    // An unknown code, or one with a trailing blank, leaves the current index as it was.
    SelectionnerCode(&combo, "inconnu");
    EXPECT_EQ(combo.currentIndex(), 1);  // unchanged
    SelectionnerCode(&combo, "012 ");
    EXPECT_EQ(combo.currentIndex(), 1);  // no trimming
    EXPECT_EQ(GetCodeCombo(&combo, 0), "012");
    EXPECT_EQ(GetCodeCombo(&combo, 2), "12");

    ViderCombo(&combo);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(GetCodeCombo(&combo, combo.currentIndex()), "");
}

TEST(ObjectCode, ListeEtSesCodes) {
    QTreeWidget liste;
    auto* element = new QTreeWidgetItem(&liste, QStringList{"Pose en neuf"});
    AttacherCode(element, "7");
    new QTreeWidgetItem(&liste, QStringList{"Sans code"});
    EXPECT_EQ(CodeElement(liste.topLevelItem(0)), "7");
    EXPECT_EQ(CodeElement(liste.topLevelItem(1)), "");
    // A null item yields an empty code instead of failing.
    EXPECT_EQ(CodeElement(static_cast<QTreeWidgetItem*>(nullptr)), "");
    ViderListe(&liste);
    EXPECT_EQ(liste.topLevelItemCount(), 0);
}

}  // namespace

#include "data/TTableTva.h"
#include "ui/ComboTva.h"

namespace {

TEST(ComboTva, UneEntreeParLigneDansLOrdre) {
    QComboBox combo;
    ChargerComboTva(&combo, TTableTva());
    EXPECT_EQ(combo.count(), 0);

    TTableTva tva;
    tva.Ajouter(1, "TVA 20 %", 20);
    tva.Ajouter(3, "TVA 5,5 %", 5.5);
    // Ids repeat here: entries follow the table rows in order without merging, so entry 2 carries
    // code "1".
    tva.Ajouter(1, "TVA 20 % bis", 20);
    ChargerComboTva(&combo, tva);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1).toStdString(), "TVA 5,5 %");
    EXPECT_EQ(GetCodeCombo(&combo, 1), "3");
    EXPECT_EQ(GetCodeCombo(&combo, 2), "1");
}

}  // namespace
