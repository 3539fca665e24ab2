#pragma once
// The database key or code attached to each entry of a combo box or list
// filled from the database. The code travels with the entry (in its item
// data), so it is released with the entry: emptying a list frees its codes.
#include <string>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QListWidget;
class QListWidgetItem;

struct TObjectCode {
    std::string Code;
};

// Appends an entry showing `texte` and carrying `code`.
void AjouterCode(QComboBox* combo, const std::string& texte, const std::string& code);
// Attaches `code` to a list item.
void AttacherCode(QTreeWidgetItem* element, const std::string& code);
void AttacherCode(QListWidgetItem* element, const std::string& code);
// The code attached to an entry; the empty text when it has none.
std::string CodeElement(const QTreeWidgetItem* element);
std::string CodeElement(const QListWidgetItem* element);

// Selects the first entry whose code equals `code` exactly (case-sensitive,
// no trimming: "12" does not select "012"); otherwise the selection stays.
void SelectionnerCode(QComboBox* combo, const std::string& code);

// The code of entry `index`; the empty text for index -1 (no selection).
std::string GetCodeCombo(const QComboBox* combo, int index);

// Removes every entry together with its code.
void ViderCombo(QComboBox* combo);
void ViderListe(QTreeWidget* liste);
void ViderListe(QListWidget* liste);
