#pragma once
// Reading the administration windows as a user sees them.
#include <QTreeWidget>

#include <string>
#include <vector>

// Each row of a list as "cell|cell|...", the hidden columns left out.
std::vector<std::string> Lignes(const QTreeWidget* liste);
// The column titles, "|" between them.
std::string Titres(const QTreeWidget* liste);
// The caption of the selected row; "" when none.
std::string Selection(const QTreeWidget* liste);
// Selects the row whose caption is `legende` (fails the test when absent).
void Selectionner(QTreeWidget* liste, const std::string& legende);
