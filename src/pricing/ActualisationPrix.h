#pragma once
// "Actualiser les tarifs": the prices of the open quote brought up to date
// from the reference data. Sale prices follow the general tariff row of the
// line's pose and category, installer prices the installer's row, hardware
// articles the catalogue (prices and piece counts; quantities stay). A line
// or article whose reference row is gone keeps its values. The reference
// data are only read.
class TDatabase;
class TMenuiseries;
class TQuincailleries;

namespace CatalogueQuincaillerie {
class TMemo;
}

// The question asked before the refresh.
extern const char* const kQuestionActualiser;

// Each article of `quincailleries` found in the catalogue takes its sale
// and purchase prices, piece count and piece length.
void ActualiserQuincailleries(TDatabase& base, TQuincailleries& quincailleries);
void ActualiserQuincailleries(CatalogueQuincaillerie::TMemo& catalogue, TQuincailleries& quincailleries);

// What a refresh changed.
struct TBilanActualisation {
    int PrixVente = 0;   // lines whose sale price changed
    int PrixPoseur = 0;  // lines whose installer price changed
    int Articles = 0;    // hardware articles (of the lines and the quote's own)
};

// Every line of every item, its hardware, and the quote's own hardware
// (left alone when the quote has no item). Everything is read before
// anything changes: a failing query leaves the quote as it was.
TBilanActualisation ActualiserTarifs(TDatabase& base, TMenuiseries& menuiseries,
                                     TQuincailleries& quincailleriesGlobales);
