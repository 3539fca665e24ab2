#pragma once
// "Choix de la Quincaillerie" as the user meets it, on any base: the
// opening of the dialog (the catalogue read, the first list filled and
// painted), then the time from each keystroke in "Libellé :*" to the list
// filled and painted, for every keystroke of the words typed, each word
// typed from an empty box, and at the end the box emptied. Best wall time
// (and processor time) of several runs; each run of a keystroke starts from
// the text before it (not timed).
#include "hardware/TFicheQuincaillerieChoix.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace FrappesBanc {

struct TTemps {
    double reel = 1e9;
    double cpu = 1e9;  // user + system
};

struct TFrappe {
    std::string texte;  // the box after the keystroke
    int lignes = 0;     // rows of the list then
    TTemps temps;
};

struct TMesure {
    TTemps ouverture;
    std::vector<TFrappe> frappes;
    double Pire() const {
        double pire = 0.0;
        for (const TFrappe& f : frappes) pire = std::max(pire, f.temps.reel);
        return pire;
    }
};

inline double Maintenant() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The texts of the box, keystroke by keystroke: every prefix of each word,
// then "" (the box emptied: the whole catalogue again).
inline std::vector<std::string> Frappes(const std::vector<std::string>& mots) {
    std::vector<std::string> frappes;
    for (const std::string& mot : mots)
        for (std::size_t n = 1; n <= mot.size(); ++n) frappes.push_back(mot.substr(0, n));
    frappes.push_back("");
    return frappes;
}

inline TMesure Mesurer(TDatabase& base, const std::vector<std::string>& mots, int essais) {
    TMesure mesure;
    for (int e = 0; e < essais; ++e) {
        const double debut = Maintenant(), debutCpu = Cpu();
        TFicheQuincaillerieChoix choix(base, nullptr);
        choix.show();
        choix.lvListe->viewport()->repaint();
        mesure.ouverture.reel = std::min(mesure.ouverture.reel, Maintenant() - debut);
        mesure.ouverture.cpu = std::min(mesure.ouverture.cpu, Cpu() - debutCpu);
        choix.close();
    }
    TFicheQuincaillerieChoix choix(base, nullptr);
    choix.show();
    QApplication::processEvents();
    const std::vector<std::string> frappes = Frappes(mots);
    for (std::size_t i = 0; i < frappes.size(); ++i) {
        // Before the keystroke: the box empty for the first letter of a word,
        // the whole word before the box is emptied.
        const std::string avant = frappes[i].size() == 1 ? std::string() : frappes[i - 1];
        TFrappe frappe{frappes[i], 0, {}};
        for (int e = 0; e < essais; ++e) {
            choix.edtLibelle->setText(QString::fromStdString(avant));
            const double debut = Maintenant(), debutCpu = Cpu();
            choix.edtLibelle->setText(QString::fromStdString(frappes[i]));
            choix.lvListe->viewport()->repaint();
            frappe.temps.reel = std::min(frappe.temps.reel, Maintenant() - debut);
            frappe.temps.cpu = std::min(frappe.temps.cpu, Cpu() - debutCpu);
        }
        frappe.lignes = choix.lvListe->model()->rowCount();
        mesure.frappes.push_back(frappe);
    }
    return mesure;
}

inline void Afficher(const TMesure& mesure, const char* ou) {
    std::printf("  %s : ouverture du dialogue %.1f ms (processeur %.1f ms)\n", ou, mesure.ouverture.reel * 1000,
                mesure.ouverture.cpu * 1000);
    for (const TFrappe& f : mesure.frappes)
        std::printf("    %-22s %6d lignes %7.1f ms (processeur %5.1f ms)\n", ("\"" + f.texte + "\"").c_str(),
                    f.lignes, f.temps.reel * 1000, f.temps.cpu * 1000);
    const double pire = mesure.Pire();
    std::printf("  %s : frappe la plus lente %.1f ms (objectif < 50 ms) %s\n", ou, pire * 1000,
                pire < 0.05 ? "atteint" : "NON ATTEINT");
}

}  // namespace FrappesBanc
