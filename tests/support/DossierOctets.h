#pragma once
// A folder made by its name's bytes (a Latin-1 name, as on an old share) and
// removed with all it holds when the test ends: Qt's own clean-up cannot name
// what is not UTF-8.
#include <filesystem>
#include <string>
#include <system_error>
#include <sys/stat.h>

class DossierOctets {
public:
    // `chemin` without its trailing separator.
    explicit DossierOctets(std::string chemin) : chemin_(std::move(chemin)) {
        cree_ = ::mkdir(chemin_.c_str(), 0700) == 0;
    }
    ~DossierOctets() {
        std::error_code erreur;
        std::filesystem::remove_all(chemin_, erreur);
    }
    DossierOctets(const DossierOctets&) = delete;
    DossierOctets& operator=(const DossierOctets&) = delete;

    bool Cree() const { return cree_; }
    // The path of `nom` in the folder ("" for the folder with its separator).
    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }
    const std::string& Chemin() const { return chemin_; }

private:
    std::string chemin_;
    bool cree_ = false;
};
