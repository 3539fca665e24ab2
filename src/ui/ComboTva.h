#pragma once
// The VAT lists of the windows, filled from the VAT rates of the run.
class QComboBox;
class TTableTva;

// Appends one entry per VAT row, in table order: its label, carrying its
// type number as code.
void ChargerComboTva(QComboBox* combo, const TTableTva& tva);
