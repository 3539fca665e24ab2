#pragma once
// The automatic proposal of tariffs for a quote opened without any: each
// item receives every general tariff of the quote's pose whose category
// belongs to the item's category type (its property ZORVATEK_LIBELLE_CODE)
// and whose constraints the item meets.
class TDatabase;
class TMenuiseries;
class TPoseLivraison;

// Returns the number of tariffs added. Does nothing when an item already has
// a tariff. A proposed tariff has its hardware included, the quote pose's
// export code and, when the quote's pose has a VAT type, a copy of that VAT.
// The reference rows are all read before the quote changes: a failed read
// leaves the quote as it was.
int ProposerTarifs(TDatabase& base, const TPoseLivraison& poseLivraison, TMenuiseries& menuiseries);
