#pragma once
// A server base for a benchmark, beside the file: an empty schema of its own
// on the PostgreSQL server whose URI KELVRA_BENCH_POSTGRES gives (for
// instance the one scripts/postgres-essai.sh starts), dropped at the end.
// Without the variable, the benchmarks measure the file alone.
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

class TBaseServeurBanc {
public:
    TBaseServeurBanc() {
        const char* uri = std::getenv("KELVRA_BENCH_POSTGRES");
        if (!uri || !*uri) return;
        static int compteur = 0;
        uri_ = uri;
        schema_ = "banc_" + std::to_string(::getpid()) + "_" + std::to_string(++compteur);
        Executer("CREATE SCHEMA " + schema_);
        adresse_ = uri_ + (uri_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
    }
    ~TBaseServeurBanc() {
        if (!schema_.empty()) Executer("DROP SCHEMA " + schema_ + " CASCADE");
    }
    TBaseServeurBanc(const TBaseServeurBanc&) = delete;
    TBaseServeurBanc& operator=(const TBaseServeurBanc&) = delete;

    bool Disponible() const { return !adresse_.empty(); }
    // The base's URI, as --base and TDatabase::SetLocation take it.
    const std::string& Adresse() const { return adresse_; }

private:
    void Executer(const std::string& sql) const {
        TDatabase serveur("Banc");
        serveur.SetLocation(uri_);
        serveur.Open();
        TQuery q(serveur);
        q.Add(sql);
        q.ExecSQL();
    }

    std::string uri_, schema_, adresse_;
};
