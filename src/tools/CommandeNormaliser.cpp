#include "tools/Commandes.h"

#include <iostream>

int CommandeNormaliser(const Arguments&) {
    std::cerr << "commande pas encore disponible\n";
    return 1;
}
