#pragma once
// Reading the recovery file the host hands over into the quote model, and
// the archive copy of what was read.
#include <string>

class IFormulaireEntree;
class TDocumentXml;
class TMenuiseries;
class TPoseLivraison;
class TQuincailleries;

// Loads `cheminRecuperation`, writes its archive copy to prefixeArchive +
// ".entree.xml" before reading anything (no copy when the prefix is empty),
// then fills the three roots, which must be empty, and the form's controls.
// Errors propagate: EFichier, EXml, and EConversion for a VAT type that is
// not an integer. What was appended before an error stays in the model.
void LireFichierEntree(const std::string& cheminRecuperation, const std::string& prefixeArchive,
                       TMenuiseries& menuiseries, TQuincailleries& quincailleriesGlobales,
                       TPoseLivraison& poseLivraison, IFormulaireEntree& formulaire);

// The reading itself, from a loaded document. The document is consumed:
// each item's elements are released once the item is read.
void LireDocumentEntree(TDocumentXml& document, TMenuiseries& menuiseries,
                        TQuincailleries& quincailleriesGlobales, TPoseLivraison& poseLivraison,
                        IFormulaireEntree& formulaire);
