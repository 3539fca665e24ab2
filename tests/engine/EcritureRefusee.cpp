// Tries one write into a base and prints the message of the error it gets
// (exit 0), or exits 1 when the write went through. Run as root, it first
// becomes the unprivileged user "nobody", for whom permissions apply.
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <grp.h>
#include <unistd.h>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage : kelvra_essai_ecriture_refusee BASE\n";
        return 2;
    }
    if (::geteuid() == 0) {
        const gid_t groupe = 65534;
        if (::setgroups(1, &groupe) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            std::cerr << "impossible de devenir nobody\n";
            return 2;
        }
    }
    try {
        TDatabase base("Kelvra");
        base.SetFileName(argv[1]);
        base.Open();
        TQuery requete(base);
        requete.Add("INSERT INTO Poseur (Code, Nom) VALUES ('X', 'Refusé')");
        requete.ExecSQL();
        return 1;
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
        return 0;
    }
}
