#pragma once
// Reference data for a demonstration base: installation types with their
// surcharges, category types tied to the host's model codes, categories with
// their constraints, general and installer tariffs, three installers and a
// hardware catalogue. VAT types 1, 2 and 3 are those of the demonstration
// host configuration (20 %, 10 %, 5,5 %); installers P001 to P003 are the
// ones it lists.
class TDatabase;

namespace DonneesDemo {

// Adds the data to a base created with Schema::CreerTables (one transaction).
void Ajouter(TDatabase& base);

}  // namespace DonneesDemo
