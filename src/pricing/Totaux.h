#pragma once
// The amounts the normal-mode window shows: per tariff line, per item, and
// for the whole quote. Computed from the model every time, never stored.
class TMenuiserie;
class TMenuiseries;
class TPoseLivraison;
class TQuincailleries;
class TTarif;

struct TMontants {
    double HT = 0.0;
    double TVA = 0.0;
    double TTC = 0.0;
};

struct TTotauxDevis {
    TMontants Livraison;                  // VAT always 20 %
    TMontants Menuiseries;                // hardware counted where included
    double QuincailleriesInclusesHT = 0.0;  // of which included hardware
    TMontants QuincailleriesGlobales;     // the quote's own hardware
    TMontants Total;
};

// Delivery, items and quote-level hardware, added up.
TTotauxDevis CalculerTotauxDevis(const TPoseLivraison& poseLivraison, const TMenuiseries& menuiseries,
                                 const TQuincailleries& quincailleriesGlobales);
// An item: its tariff lines with their included hardware; TTC = HT + TVA.
TMontants CalculerTotauxMenuiserie(const TMenuiserie& menuiserie);
// One tariff line alone, without its hardware.
TMontants CalculerMontantsTarif(const TTarif& tarif);
// A hardware list (a line's or the quote's).
TMontants CalculerMontantsQuincailleries(const TQuincailleries& quincailleries);
