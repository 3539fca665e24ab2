/*
 * Stores each entry's code as a string in a private item-data role of combo boxes, tree items and
 * list items, and reads it back, treating an entry without one as carrying the empty text.
 */
#include "ui/ObjectCode.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace {
// One past UserRole, the same for all three widget kinds, so every reader finds what the writers
// stored.
constexpr int kRoleCode = Qt::UserRole + 1;

std::string Code(const QVariant& donnee) {
    // An entry added without a code has no data in this role and yields the empty text.
    return donnee.isValid() ? donnee.toString().toStdString() : std::string();
}
}  // namespace

void AjouterCode(QComboBox* combo, const std::string& texte, const std::string& code) {
    combo->addItem(QString::fromStdString(texte));
    // The new entry is the last one, at count() - 1.
    combo->setItemData(combo->count() - 1, QString::fromStdString(code), kRoleCode);
}

void AttacherCode(QTreeWidgetItem* element, const std::string& code) {
    element->setData(0, kRoleCode, QString::fromStdString(code));
}

void AttacherCode(QListWidgetItem* element, const std::string& code) {
    element->setData(kRoleCode, QString::fromStdString(code));
}

std::string CodeElement(const QTreeWidgetItem* element) {
    return element ? Code(element->data(0, kRoleCode)) : std::string();
}

std::string CodeElement(const QListWidgetItem* element) {
    return element ? Code(element->data(kRoleCode)) : std::string();
}

void SelectionnerCode(QComboBox* combo, const std::string& code) {
    for (int i = 0; i < combo->count(); ++i) {
        // Linear search in display order; an entry without a code matches an empty `code`.
        if (GetCodeCombo(combo, i) == code) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

std::string GetCodeCombo(const QComboBox* combo, int index) {
    // Any out-of-range index, not only -1, gives the empty text.
    if (index < 0 || index >= combo->count()) return {};
    return Code(combo->itemData(index, kRoleCode));
}

void ViderCombo(QComboBox* combo) { combo->clear(); }

void ViderListe(QTreeWidget* liste) { liste->clear(); }

void ViderListe(QListWidget* liste) { liste->clear(); }
