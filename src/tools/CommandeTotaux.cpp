#include "tools/Commandes.h"

#include <iostream>

int CommandeTotaux(const Arguments&) {
    std::cerr << "commande pas encore disponible\n";
    return 1;
}
