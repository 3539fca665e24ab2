#pragma once
// The host's configuration file: its installers are merged into the
// database, its VAT rates loaded into the data module's VAT table. Both run
// once at launch, before the mode window opens.
#include <string>

class TDMPose;

// Each section Poseur0 .. Poseur<Nb-1> that exists is merged by its Code: one
// row with that code is updated, otherwise (none, or several) a row is added.
void LireConfigPoseurs(const std::string& chemin, TDMPose& donnees);

// Each section TVA0 .. TVA<Nb-1> that exists with a TypeTva >= 0 adds a row to
// the VAT table, in file order.
void LireConfigTva(const std::string& chemin, TDMPose& donnees);
