// Another process of the module on the same base (file or server): it takes the write
// lock, says "verrou" on its output, and keeps the lock until it reads a line
// on its input; then it commits and says "libre".
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage : kelvra_essai_autre_processus BASE\n";
        return 2;
    }
    try {
        TDatabase base("Kelvra");
        base.SetLocation(argv[1]);
        base.Open();
        base.StartTransaction();
        TQuery requete(base);
        requete.Add("INSERT INTO Poseur (Code, Nom) VALUES ('AUTRE', 'Autre processus')");
        requete.ExecSQL();
        std::cout << "verrou" << std::endl;
        std::string ligne;
        std::getline(std::cin, ligne);
        base.Commit();
        std::cout << "libre" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
