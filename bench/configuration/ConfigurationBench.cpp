// The host's configuration read at every start: N installer sections merged
// into a fresh base (all inserted), then again (all updated), and the VAT
// list with an absurd count that names few sections.
#include "common/FichierAtomique.h"
#include "common/Ini.h"
#include "data/Schema.h"
#include "data/datamodule.h"
#include "engine/TDatabase.h"
#include "launch/ConfigurationHote.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds the INI text with CRLF line ends: a [Poseur] section whose Nb gives the count, then one
// section per installer numbered from 0, all with the same address keys; for nombre = 2 it writes
// [Poseur0] with Code=P0 and [Poseur1] with Code=P1.
std::string Configuration(int nombre) {
    std::string texte = "[Poseur]\r\nNb=" + std::to_string(nombre) + "\r\n";
    for (int i = 0; i < nombre; ++i) {
        const std::string n = std::to_string(i);
        texte += "[Poseur" + n + "]\r\nCode=P" + n + "\r\nNom=Poseur n\xB0 " + n +
                 "\r\nRue1=1 rue de la Gare\r\nCp=69000\r\nVille=Lyon\r\nTel=04 00 00 00 00\r\n";
    }
    // The TVA section declares a count of 2,000,000,000 while only TVA0 follows, so the VAT
    // reading meets a count far beyond the sections present.
    return texte + "[TVA]\r\nNb=2000000000\r\n[TVA0]\r\nTypeTva=1\r\nLibelle=Normale\r\nValeur=20\r\n";
}

// A fresh temporary base with its tables, opened through donnees.Kelvra, and the configuration
// file beside it; the members are destroyed in reverse order, so donnees goes before dossier
// removes the folder.
struct Banc {
    explicit Banc(int nombre) {
        const std::string base = dossier.filePath("Kelvra.abs").toStdString();
        // A separate TDatabase creates the file and its tables and is closed before donnees.Kelvra
        // opens the same file.
        TDatabase fichier("Banc");
        fichier.SetFileName(base);
        fichier.CreateDatabase();
        Schema::CreerTables(fichier);
        fichier.Close();
        donnees.Kelvra.SetFileName(base);
        donnees.Kelvra.Open();
        ini = dossier.filePath("config.ini").toStdString();
        EcrireFichierAtomique(ini, Configuration(nombre));
    }
    QTemporaryDir dossier;
    TDMPose donnees;
    std::string ini;
};

// First start: every installer inserted.
void BM_FusionnerPoseursNeufs(benchmark::State& etat) {
    for (auto _ : etat) {
        // Building the base and removing it are both outside the timing; only the two reads are
        // measured.
        etat.PauseTiming();
        auto banc = std::make_unique<Banc>(static_cast<int>(etat.range(0)));
        etat.ResumeTiming();
        // The base has no installer yet, so every section read is an insert.
        LireConfigPoseurs(banc->ini, banc->donnees);
        LireConfigTva(banc->ini, banc->donnees);
        etat.PauseTiming();
        banc.reset();
        etat.ResumeTiming();
    }
    // Items counted as passes times installers, so the rate reads as installers per second.
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(BM_FusionnerPoseursNeufs)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every later start: every installer updated.
void BM_FusionnerPoseursExistants(benchmark::State& etat) {
    Banc banc(static_cast<int>(etat.range(0)));
    // One untimed read fills the base first, so every timed pass finds each installer already
    // there.
    LireConfigPoseurs(banc.ini, banc.donnees);
    for (auto _ : etat) LireConfigPoseurs(banc.ini, banc.donnees);
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(BM_FusionnerPoseursExistants)->Arg(10000)->Unit(benchmark::kMillisecond);

// The file alone: read, every section found and every key read.
void BM_LireIni(benchmark::State& etat) {
    Banc banc(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        // The file is parsed again on each pass; Rue2, Fax, Portable, Mail and Contact are not
        // written by Configuration, so those reads look up keys the sections lack.
        const TFichierIni ini(banc.ini);
        std::size_t taille = 0;
        for (const auto& section : ini.SectionsNumerotees("Poseur", ini.ReadInteger("Poseur", "Nb", 0)))
            for (const char* cle : {"Code", "Nom", "Rue1", "Rue2", "Cp", "Ville", "Tel", "Fax", "Portable", "Mail",
                                    "Contact"})
                taille += ini.ReadString(section, cle, "").size();
        // Keeps the summed lengths alive so the reads cannot be dropped.
        benchmark::DoNotOptimize(taille);
    }
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(BM_LireIni)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
