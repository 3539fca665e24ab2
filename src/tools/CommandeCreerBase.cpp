#include "tools/Commandes.h"

#include <iostream>

int CommandeCreerBase(const Arguments&) {
    std::cerr << "commande pas encore disponible\n";
    return 1;
}
