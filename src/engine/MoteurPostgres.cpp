// The engine over PostgreSQL (libpq): one reference base on a server, shared
// by several workstations. It behaves as the file does: names without regard
// to case, a text parameter taken as the number it spells where the column
// is a number (and matching nothing when it spells none), texts without
// length limit in byte order, LIKE ignoring the case of ASCII letters, the
// last key this connection inserted, one writing transaction at a time.
#include "engine/EBaseDeDonnees.h"
#include "engine/Moteur.h"

#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace Moteur {
namespace {

// Types of the server's catalogue (pg_type oids).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;
// The lock that makes writing transactions on one base (one schema) take
// turns, as they do on the file.
constexpr const char* kVerrouEcriture = "SELECT pg_advisory_xact_lock(1264937334, hashtext(current_schema()))";

// Oid classification used by the conversions; booleans are neither integers nor reals here.
bool Entier(Oid type) { return type == kInt2 || type == kInt4 || type == kInt8; }
bool Reel(Oid type) { return type == kFloat4 || type == kFloat8 || type == kNumeric; }

// std::to_chars gives the shortest text that reads back to the same double: 0.1 gives "0.1" and
// 20.0 gives "20".
std::string TexteReel(double x) {
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x).ptr;
    return std::string(tampon, fin);
}

// A leading '+', which from_chars rejects, is skipped. The text is then read as an exact integer
// or, failing that, as a double with no fraction below 9e18 in magnitude, which stays inside long
// long: "+7" gives 7, "3.0" gives 3, "1e3" gives 1000, while "3.5" and "" give nullopt.
std::optional<long long> LireEntier(const std::string& texte) {
    long long n = 0;
    const char* debut = texte.data() + (!texte.empty() && texte.front() == '+' ? 1 : 0);
    const char* fin = texte.data() + texte.size();
    if (auto [ptr, erreur] = std::from_chars(debut, fin, n); erreur == std::errc() && ptr == fin && debut != fin)
        return n;
    double x = 0;
    if (auto [ptr, erreur] = std::from_chars(debut, fin, x);
        erreur == std::errc() && ptr == fin && debut != fin && std::isfinite(x) && x == std::floor(x) &&
        std::fabs(x) < 9e18)
        return static_cast<long long>(x);
    return std::nullopt;
}

// A value as the server receives it for a parameter of that type; nullopt
// for NULL. The file converts a text to the number it spells where the
// column is a number, and a text that spells none never equals a number:
// the server gets NULL for it, which matches nothing.
std::optional<std::string> Valeur(const TValeur& v, Oid type) {
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    // Integer and boolean parameters accept a long long as is, a double only when whole (2.0 gives
    // "2" and 2.5 gives NULL), and a text only through LireEntier.
    if (Entier(type) || type == kBool) {
        if (const auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
        if (const auto* x = std::get_if<double>(&v)) {
            if (std::isfinite(*x) && *x == std::floor(*x)) return std::to_string(static_cast<long long>(*x));
            return std::nullopt;
        }
        if (const auto n = LireEntier(std::get<std::string>(v))) return std::to_string(*n);
        return std::nullopt;
    }
    // A real parameter passes a text through unchanged only when the whole text reads as a double;
    // "1,5" stops at the comma and becomes NULL.
    if (Reel(type)) {
        if (const auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
        if (const auto* x = std::get_if<double>(&v)) return TexteReel(*x);
        const std::string& t = std::get<std::string>(v);
        double x = 0;
        if (auto [ptr, erreur] = std::from_chars(t.data(), t.data() + t.size(), x);
            erreur == std::errc() && ptr == t.data() + t.size() && !t.empty())
            return t;
        return std::nullopt;
    }
    // Text parameters: the remaining cases write numbers as text, and strings pass as they are.
    if (const auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
    if (const auto* x = std::get_if<double>(&v)) {
        std::string t = TexteReel(*x);  // as the file writes a float in a text: 20.0
        // ".0" is added only when there is no point, no exponent and no 'n' (as in nan or inf):
        // 20.0 gives "20.0", and 1e300 stays "1e+300".
        if (t.find_first_of(".eEn") == std::string::npos) t += ".0";
        return t;
    }
    return std::get<std::string>(v);
}

// Results arrive in text format, so each value is parsed from its text according to the column's
// type oid. A boolean gives 1 for 't' and 0 otherwise, and any other type keeps its exact bytes
// using the reported length.
TValeur LireValeur(const PGresult* resultat, int ligne, int colonne) {
    if (PQgetisnull(resultat, ligne, colonne)) return std::monostate{};
    const char* texte = PQgetvalue(resultat, ligne, colonne);
    const int longueur = PQgetlength(resultat, ligne, colonne);
    const Oid type = PQftype(resultat, colonne);
    if (Entier(type)) return std::strtoll(texte, nullptr, 10);
    if (Reel(type)) return std::strtod(texte, nullptr);
    if (type == kBool) return static_cast<long long>(texte[0] == 't' ? 1 : 0);
    return std::string(texte, static_cast<std::size_t>(longueur));
}

// The base and the server a connection string names, as messages show them.
struct TAdresse {
    bool lisible = false;
    std::string base, serveur, erreur;
};

// PQconninfoParse sets values only for keywords written in the string, so an absent host, port or
// base stays empty here and gets a default below.
TAdresse LireAdresse(const std::string& connexion) {
    TAdresse adresse;
    char* erreur = nullptr;
    PQconninfoOption* options = PQconninfoParse(connexion.c_str(), &erreur);
    // Parsing failed: libpq's error text is kept for the exception detail and freed with
    // PQfreemem.
    if (!options) {
        adresse.erreur = erreur ? erreur : "";
        PQfreemem(erreur);
        return adresse;
    }
    std::string hote, port, utilisateur;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        const std::string cle = o->keyword;
        if (cle == "dbname") adresse.base = o->val;
        if (cle == "host") hote = o->val;
        if (cle == "port") port = o->val;
        if (cle == "user") utilisateur = o->val;
    }
    PQconninfoFree(options);
    adresse.lisible = true;
    // libpq's own default: the base named as the user.
    if (adresse.base.empty()) adresse.base = utilisateur;
    // host=db port=5433 gives "db:5433"; with neither keyword the server shows as "localhost".
    adresse.serveur = (hote.empty() ? "localhost" : hote) + (port.empty() ? "" : ":" + port);
    return adresse;
}

// Owns one PGresult and clears it on destruction; copying is deleted so the result is cleared
// exactly once.
struct Resultat {
    PGresult* r = nullptr;
    explicit Resultat(PGresult* p) : r(p) {}
    ~Resultat() { PQclear(r); }
    Resultat(const Resultat&) = delete;
    Resultat& operator=(const Resultat&) = delete;
};

class ConnexionPostgres final : public IConnexion {
public:
    explicit ConnexionPostgres(TDatabase::Impl& impl) : impl_(impl) {}
    ~ConnexionPostgres() override {
        if (pg_) PQfinish(pg_);
    }

    void Ouvrir(bool creer);

    TResultat Lire(const std::string& sql, const std::vector<TParam>& params) override;
    long long Ecrire(const std::string& sql, const std::vector<TParam>& params) override;
    bool TableExiste(const std::string& table) override;
    std::vector<TFieldDef> Colonnes(const std::string& table) override;
    long long NombreLignes(const std::string& table) override;
    long long DerniereCle(const std::string& table) override;
    void AjouterColonne(const std::string& table, const TFieldDef& definition) override;
    std::vector<std::string> Tables() override;
    void AlignerCle(const std::string& table) override;
    void Debut() override;
    void Valider() override;
    void Annuler() override;
    bool EnTransaction() const override;
    void ReglerAttente() override;
    std::string Description() const override;

private:
    // nom is the server-side statement name and parametres holds the parameter names in $n order.
    // types are the oids the server settled on. lignes tells whether the caller gets rows, and
    // tableInseree with cleRetournee mark an INSERT whose key comes back.
    struct Preparee {
        std::string nom;
        std::vector<std::string> parametres;
        std::vector<Oid> types;
        bool lignes = false;
        std::string tableInseree;
        bool cleRetournee = false;
    };

    // Always throws; it takes ownership of resultat and clears it.
    [[noreturn]] void Echouer(PGresult* resultat, const std::string& sql);
    // The layer's own statements, with text parameters $1, $2...
    PGresult* Executer(const std::string& sql, const std::vector<std::string>& parametres = {});
    void Verifier();
    Preparee& Preparer(const std::string& sql);
    PGresult* Lancer(const std::string& sql, const std::vector<TParam>& params, Preparee*& preparee);
    void Definir(const TInstructionPostgres& instruction, const std::string& sql);
    void OublierCatalogue();
    std::string Identite(const std::string& table);
    std::string Nom(const std::string& plie, const std::string& sql) const;

    TDatabase::Impl& impl_;
    PGconn* pg_ = nullptr;
    std::string base_, serveur_;
    // Keyed by the statement's original text as the caller wrote it, not by its translation.
    std::unordered_map<std::string, Preparee> preparees_;
    std::unordered_map<std::string, std::string> identites_;  // table -> identity column ("" none)
    std::unordered_map<std::string, std::string> orthographes_;  // folded name -> name as declared
    std::unordered_map<std::string, long long> derniersInseres_;
    // Never reset, so statement names stay unique after DEALLOCATE ALL.
    int compteur_ = 0;
};

std::string ConnexionPostgres::Description() const {
    return "« " + base_ + " » du serveur « " + serveur_ + " »";
}

// SQLSTATE and the server's primary message are read before the result is cleared. The full engine
// text goes into the exception detail.
void ConnexionPostgres::Echouer(PGresult* resultat, const std::string& sql) {
    const char* champ = resultat ? PQresultErrorField(resultat, PG_DIAG_SQLSTATE) : nullptr;
    const std::string etat = champ ? champ : "";
    std::string moteur = resultat ? PQresultErrorMessage(resultat) : "";
    if (moteur.empty() && pg_) moteur = PQerrorMessage(pg_);
    while (!moteur.empty() && (moteur.back() == '\n' || moteur.back() == ' ')) moteur.pop_back();
    const char* primaire = resultat ? PQresultErrorField(resultat, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primaire ? primaire : moteur;
    PQclear(resultat);
    const std::string base = "la base de données " + Description();
    // rfind(x, 0) == 0 tests a prefix: class 08 covers connection errors and 57P0 covers server
    // shutdown. A broken or absent connection is handled the same way.
    if (!pg_ || PQstatus(pg_) == CONNECTION_BAD || etat.rfind("08", 0) == 0 || etat.rfind("57P0", 0) == 0)
        message = "La connexion au serveur de " + base +
                  " a été perdue : l'opération n'a pas été enregistrée. Vérifiez le réseau et le serveur, puis "
                  "recommencez.";
    else if (etat == "40001" || etat == "40P01")
        message = "Un autre poste a modifié les mêmes données au même moment dans " + base +
                  " : l'opération a été annulée et rien n'a été enregistré. Recommencez-la.";
    else if (etat == "55P03")
        message = "La base de données " + Description() +
                  " est occupée : un autre poste est en train d'y écrire. Réessayez dans un instant.";
    else if (etat == "25P02")
        message = "Une erreur précédente a annulé l'opération en cours sur " + base +
                  " : rien n'a été enregistré. Recommencez-la.";
    else if (etat == "53100")
        message = "Impossible d'écrire dans " + base + " : le disque du serveur est plein.";
    else if (etat == "42501")
        message = "Impossible de modifier " + base + " : l'utilisateur n'en a pas le droit sur le serveur.";
    // Code 1 marks the error as the engine's; for states not listed above, the message stays the
    // server's primary text.
    throw EBaseDeDonnees(message, 1, sql, moteur);
}

void ConnexionPostgres::Ouvrir(bool creer) {
    // Where it goes, for the messages (never the password).
    const TAdresse adresse = LireAdresse(impl_.fichier);
    // An unreadable string is refused before any connection attempt; the parser's own text becomes
    // the detail.
    if (!adresse.lisible)
        throw EBaseDeDonnees("L'adresse du serveur de base de données est mal écrite (attendu : "
                             "« host=... dbname=... user=... » ou « postgresql://hôte/base »).",
                             1, {}, adresse.erreur);
    base_ = adresse.base;
    serveur_ = adresse.serveur;
    // A server that never answers (a host switched off behind a firewall)
    // would keep the module waiting without a window for minutes: 10 seconds
    // unless the string or PGCONNECT_TIMEOUT says otherwise (the string's
    // own value, expanded after it, wins).
    const char* delai = std::getenv("PGCONNECT_TIMEOUT");
    const char* cles[] = {"connect_timeout", "dbname", nullptr};
    const char* valeurs[] = {delai && *delai ? delai : "10", impl_.fichier.c_str(), nullptr};
    // With expand_dbname set to 1, the dbname value is parsed as a full connection string, and its
    // settings override the connect_timeout given before it.
    pg_ = PQconnectdbParams(cles, valeurs, 1);
    // The reason is chosen by searching libpq's English message text; when nothing matches, the
    // network reason stays.
    if (PQstatus(pg_) != CONNECTION_OK) {
        std::string moteur = PQerrorMessage(pg_);
        while (!moteur.empty() && moteur.back() == '\n') moteur.pop_back();
        if (base_.empty()) base_ = PQdb(pg_) ? PQdb(pg_) : "";
        std::string raison = "le serveur ne répond pas (adresse, port ou réseau) ; vérifiez qu'il est démarré et "
                             "joignable depuis ce poste";
        if (PQconnectionNeedsPassword(pg_) || moteur.find("password") != std::string::npos ||
            moteur.find("authentication") != std::string::npos)
            raison = "utilisateur ou mot de passe refusé";
        else if (moteur.find("does not exist") != std::string::npos)
            raison = "la base ou l'utilisateur n'existe pas sur le serveur";
        // PQconnectdbParams returns an object even on failure, so it is finished here and pg_ is
        // reset so that the destructor does not finish it again.
        PQfinish(pg_);
        pg_ = nullptr;
        throw EBaseDeDonnees("Impossible de se connecter à la base de données " + Description() + " : " + raison + ".",
                             1, {}, moteur);
    }
    if (base_.empty()) base_ = PQdb(pg_);
    // Server notices are dropped instead of going to libpq's default printer.
    PQsetNoticeProcessor(pg_, [](void*, const char*) {}, nullptr);
    if (PQsetClientEncoding(pg_, "UTF8") != 0) Echouer(nullptr, "SET client_encoding");
    ReglerAttente();
    // Creating into a base that already has tables is refused after connecting, before anything is
    // written.
    if (creer && !Tables().empty())
        throw EBaseDeDonnees("La base de données " + Description() +
                             " contient déjà des tables : elle n'est pas remplacée.");
    // Loads the name spellings that Lire and Nom rely on.
    OublierCatalogue();
}

void ConnexionPostgres::Verifier() {
    if (PQstatus(pg_) == CONNECTION_OK) return;
    // Lost between two actions: one new attempt, outside any transaction.
    PQreset(pg_);
    if (PQstatus(pg_) != CONNECTION_OK) Echouer(nullptr, {});
    // Prepared statements belong to the old session, so the cache is cleared. Encoding and lock
    // wait are set again for the new session.
    preparees_.clear();
    if (PQsetClientEncoding(pg_, "UTF8") != 0) Echouer(nullptr, "SET client_encoding");
    ReglerAttente();
}

// Parameters are sent as text with no declared types, so the server infers them. The caller must
// clear the returned result; a failure is cleared by Echouer.
PGresult* ConnexionPostgres::Executer(const std::string& sql, const std::vector<std::string>& parametres) {
    std::vector<const char*> valeurs;
    for (const auto& p : parametres) valeurs.push_back(p.c_str());
    PGresult* r = PQexecParams(pg_, sql.c_str(), static_cast<int>(valeurs.size()), nullptr, valeurs.data(), nullptr,
                               nullptr, 0);
    const auto statut = PQresultStatus(r);
    if (statut != PGRES_COMMAND_OK && statut != PGRES_TUPLES_OK) Echouer(r, sql);
    return r;
}

void ConnexionPostgres::ReglerAttente() {
    // In a failed transaction every statement errors until a rollback, so the setting is skipped.
    if (PQtransactionStatus(pg_) == PQTRANS_INERROR) return;
    // 0 means "no limit" to the server: the file's 0 (do not wait) is 1 ms.
    const int delai = impl_.delaiAttente > 0 ? impl_.delaiAttente : 1;
    // lock_timeout is in milliseconds: the default 10000 lets a write wait 10 seconds for another
    // workstation's lock.
    PQclear(Executer("SET lock_timeout = " + std::to_string(delai)));
}

void ConnexionPostgres::OublierCatalogue() {
    // DEALLOCATE would itself fail in a failed transaction. The local cache is cleared in every
    // case.
    if (!preparees_.empty() && PQtransactionStatus(pg_) != PQTRANS_INERROR) PQclear(Executer("DEALLOCATE ALL"));
    preparees_.clear();
    identites_.clear();
    orthographes_.clear();
    // Column comments hold "Name TYPE" and table comments hold the declared table name. Both are
    // keyed by the folded name, and emplace keeps the first spelling met for a key.
    Resultat r(Executer(
        "SELECT a.attname, col_description(a.attrelid, a.attnum), c.relname, obj_description(c.oid, 'pg_class') "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"));
    for (int i = 0; i < PQntuples(r.r); ++i) {
        if (!PQgetisnull(r.r, i, 1)) {
            const std::string commentaire = PQgetvalue(r.r, i, 1);
            orthographes_.emplace(PQgetvalue(r.r, i, 0), commentaire.substr(0, commentaire.find(' ')));
        }
        if (!PQgetisnull(r.r, i, 3)) orthographes_.emplace(PQgetvalue(r.r, i, 2), PQgetvalue(r.r, i, 3));
    }
}

std::string ConnexionPostgres::Identite(const std::string& table) {
    // An empty string is cached too, meaning the table has no identity column, so the catalogue is
    // queried once per table.
    if (const auto trouve = identites_.find(table); trouve != identites_.end()) return trouve->second;
    Resultat r(Executer("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                        "AND c.relname = $1 AND a.attidentity <> '' AND NOT a.attisdropped",
                        {table}));
    const std::string colonne = PQntuples(r.r) > 0 ? PQgetvalue(r.r, 0, 0) : "";
    identites_[table] = colonne;
    return colonne;
}

// The name of a result column as the statement or the table's creation
// wrote it: the server folds unquoted names to lower case.
std::string ConnexionPostgres::Nom(const std::string& plie, const std::string& sql) const {
    // A name that no comment records is searched for among the statement's words regardless of
    // case: "SELECT count(*) AS Total" comes back as "total" from the server and is returned as
    // "Total".
    if (const auto trouve = orthographes_.find(plie); trouve != orthographes_.end()) return trouve->second;
    for (const Jeton& j : Decouper(sql))
        if (j.sorte == Sorte::Mot && EgauxSansCasse(std::string_view(sql).substr(j.debut, j.fin - j.debut), plie))
            return sql.substr(j.debut, j.fin - j.debut);
    return plie;
}

ConnexionPostgres::Preparee& ConnexionPostgres::Preparer(const std::string& sql) {
    if (const auto trouve = preparees_.find(sql); trouve != preparees_.end()) return trouve->second;
    // At 512 cached statements the whole cache is dropped and reloaded rather than trimmed.
    if (preparees_.size() >= 512) OublierCatalogue();
    TInstructionPostgres instruction = TraduirePostgres(sql);
    std::string texte = instruction.texte;
    // Trailing semicolons and blanks are trimmed so that RETURNING can be appended and the text
    // prepares as a single statement.
    while (!texte.empty() && (texte.back() == ';' || std::isspace(static_cast<unsigned char>(texte.back()))))
        texte.pop_back();
    Preparee preparee;
    preparee.nom = "k" + std::to_string(++compteur_);
    preparee.parametres = instruction.parametres;
    preparee.tableInseree = instruction.tableInseree;
    // An INSERT into a table with an identity column returns the new key, which Ecrire records for
    // DerniereCle.
    if (!preparee.tableInseree.empty()) {
        const std::string cle = Identite(preparee.tableInseree);
        if (!cle.empty()) {
            texte += " RETURNING " + NomSql(cle);
            preparee.cleRetournee = true;
        }
    }
    std::vector<Oid> types(preparee.parametres.size(), 0);
    // Parameters bound to a column of the target table take that column's type oid. Parameter
    // names match regardless of case, but column names must match the catalogue exactly; the rest
    // stay 0 for the server to infer.
    if (!instruction.parametresColonnes.empty()) {
        Resultat r(Executer("SELECT a.attname, a.atttypid FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                            "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                            "AND c.relname = $1 AND a.attnum > 0",
                            {preparee.tableInseree}));
        for (const auto& [parametre, colonne] : instruction.parametresColonnes)
            for (int i = 0; i < PQntuples(r.r); ++i)
                if (colonne == PQgetvalue(r.r, i, 0))
                    for (std::size_t p = 0; p < preparee.parametres.size(); ++p)
                        if (EgauxSansCasse(preparee.parametres[p], parametre))
                            types[p] = static_cast<Oid>(std::strtoul(PQgetvalue(r.r, i, 1), nullptr, 10));
    }
    // Each 42P18 failure (indeterminate parameter type) sets one more parameter, read after the
    // '$' in the message, to text and retries. The loop ends when the statement prepares, or
    // through Echouer when the number is missing, out of range or already set.
    while (true) {
        PGresult* r = PQprepare(pg_, preparee.nom.c_str(), texte.c_str(), static_cast<int>(types.size()),
                                types.data());
        if (PQresultStatus(r) == PGRES_COMMAND_OK) {
            PQclear(r);
            break;
        }
        // A parameter whose type nothing fixes (SELECT :p AS col) is a text,
        // as on the file.
        const char* etat = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const char* message = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        if (etat && std::string(etat) == "42P18" && message) {
            const char* dollar = std::strchr(message, '$');
            const int numero = dollar ? std::atoi(dollar + 1) : 0;
            if (numero >= 1 && numero <= static_cast<int>(types.size()) && types[numero - 1] == 0) {
                types[numero - 1] = kText;
                PQclear(r);
                continue;
            }
        }
        Echouer(r, sql);
    }
    // The description gives the final parameter types and the result shape. An INSERT that only
    // returns its key counts as returning no rows, so Lire refuses it.
    Resultat description(PQdescribePrepared(pg_, preparee.nom.c_str()));
    if (PQresultStatus(description.r) != PGRES_COMMAND_OK) Echouer(nullptr, sql);
    for (int i = 0; i < PQnparams(description.r); ++i) preparee.types.push_back(PQparamtype(description.r, i));
    preparee.lignes = PQnfields(description.r) > 0 && !preparee.cleRetournee;
    return preparees_.emplace(sql, std::move(preparee)).first->second;
}

PGresult* ConnexionPostgres::Lancer(const std::string& sql, const std::vector<TParam>& params, Preparee*& preparee) {
    for (int essai = 0;; ++essai) {
        preparee = &Preparer(sql);
        std::vector<std::optional<std::string>> valeurs;
        for (std::size_t i = 0; i < preparee->parametres.size(); ++i)
            valeurs.push_back(Valeur(Parametre(params, preparee->parametres[i], sql).Valeur(), preparee->types[i]));
        std::vector<const char*> pointeurs;
        // A nullopt becomes a null pointer, which libpq sends as SQL NULL.
        for (const auto& v : valeurs) pointeurs.push_back(v ? v->c_str() : nullptr);
        PGresult* r = PQexecPrepared(pg_, preparee->nom.c_str(), static_cast<int>(pointeurs.size()),
                                     pointeurs.data(), nullptr, nullptr, 0);
        const auto statut = PQresultStatus(r);
        if (statut == PGRES_COMMAND_OK || statut == PGRES_TUPLES_OK) return r;
        // Another workstation changed a table this statement was prepared
        // for: prepared again, once, when no transaction is lost by it.
        const char* etat = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // 0A000 is raised when a cached plan no longer fits a changed table. The statement is
        // prepared again only on the first attempt and only outside a transaction;
        // OublierCatalogue empties the cache, so Preparer rebuilds it.
        if (essai == 0 && etat && std::string(etat) == "0A000" && PQtransactionStatus(pg_) == PQTRANS_IDLE) {
            PQclear(r);
            OublierCatalogue();
            continue;
        }
        Echouer(r, sql);
    }
}

// Definition statements bypass preparation. Their follow-up statements run after the main one, and
// the catalogue is reloaded because table and column names may have changed.
void ConnexionPostgres::Definir(const TInstructionPostgres& instruction, const std::string& sql) {
    if (!instruction.parametres.empty())
        throw EBaseDeDonnees("Une instruction de définition ne prend pas de paramètres.", 0, sql);
    PQclear(Executer(instruction.texte));
    for (const auto& suite : instruction.suite) PQclear(Executer(suite));
    OublierCatalogue();
}

TResultat ConnexionPostgres::Lire(const std::string& sql, const std::vector<TParam>& params) {
    Verifier();
    // Preparing before running lets a statement that returns no rows be refused without being
    // executed.
    Preparee* preparee = &Preparer(sql);
    if (!preparee->lignes)
        throw EBaseDeDonnees("Cette instruction ne renvoie pas de lignes : elle s'exécute, elle ne s'ouvre pas.", 0, sql);
    Resultat r(Lancer(sql, params, preparee));
    TResultat resultat;
    const int colonnes = PQnfields(r.r);
    for (int c = 0; c < colonnes; ++c) resultat.colonnes.push_back(Nom(PQfname(r.r, c), sql));
    const int lignes = PQntuples(r.r);
    resultat.lignes.reserve(static_cast<std::size_t>(lignes));
    for (int l = 0; l < lignes; ++l) {
        auto& ligne = resultat.lignes.emplace_back();
        ligne.reserve(static_cast<std::size_t>(colonnes));
        for (int c = 0; c < colonnes; ++c) ligne.push_back(LireValeur(r.r, l, c));
    }
    return resultat;
}

long long ConnexionPostgres::Ecrire(const std::string& sql, const std::vector<TParam>& params) {
    Verifier();
    // Only statements not yet prepared are checked for definitions, so a cached statement skips
    // the translation.
    if (!preparees_.count(sql)) {
        const TInstructionPostgres instruction = TraduirePostgres(sql);
        if (instruction.definition) {
            Definir(instruction, sql);
            return 0;
        }
    }
    Preparee* preparee = nullptr;
    Resultat r(Lancer(sql, params, preparee));
    // A multi-row INSERT records the key of its last returned row.
    if (preparee->cleRetournee && PQntuples(r.r) > 0)
        derniersInseres_[preparee->tableInseree] = std::strtoll(PQgetvalue(r.r, PQntuples(r.r) - 1, 0), nullptr, 10);
    // PQcmdTuples gives an empty text for commands without a row count, which strtoll reads as 0.
    return std::strtoll(PQcmdTuples(r.r), nullptr, 10);
}

bool ConnexionPostgres::TableExiste(const std::string& table) {
    Verifier();
    Resultat r(Executer("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                        "WHERE n.nspname = current_schema() AND c.relkind = 'r' AND c.relname = $1",
                        {Minuscules(table)}));
    return PQntuples(r.r) > 0;
}

std::vector<TFieldDef> ConnexionPostgres::Colonnes(const std::string& table) {
    Verifier();
    if (!TableExiste(table)) throw EBaseDeDonnees("La table « " + table + " » n'existe pas.");
    Resultat r(Executer(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, a.attidentity <> '', "
        "col_description(a.attrelid, a.attnum) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = $1 "
        "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        {Minuscules(table)}));
    std::vector<TFieldDef> colonnes;
    for (int i = 0; i < PQntuples(r.r); ++i) {
        std::string nom = PQgetvalue(r.r, i, 0);
        std::string type = PQgetvalue(r.r, i, 1);
        // A comment written by AjouterColonne restores the declared name and type. A comment
        // without a space keeps the name and leaves the type empty.
        if (!PQgetisnull(r.r, i, 4)) {
            // "Libelle VARCHAR(50)": the column as the module declared it.
            const std::string commentaire = PQgetvalue(r.r, i, 4);
            const auto blanc = commentaire.find(' ');
            nom = commentaire.substr(0, blanc);
            type = blanc == std::string::npos ? "" : commentaire.substr(blanc + 1);
        }
        // The server reports booleans as "t" or "f" in text format.
        colonnes.push_back(DefinitionDeclaree(nom, type, PQgetvalue(r.r, i, 2)[0] == 't', PQgetvalue(r.r, i, 3)[0] == 't'));
    }
    return colonnes;
}

long long ConnexionPostgres::NombreLignes(const std::string& table) {
    Verifier();
    Resultat r(Executer("SELECT count(*) FROM " + NomSql(Minuscules(table))));
    return std::strtoll(PQgetvalue(r.r, 0, 0), nullptr, 10);
}

long long ConnexionPostgres::DerniereCle(const std::string& table) {
    // Answered from this connection's own record without a server call; 0 until this connection
    // inserts into the table.
    const auto trouve = derniersInseres_.find(Minuscules(table));
    return trouve == derniersInseres_.end() ? 0 : trouve->second;
}

void ConnexionPostgres::AjouterColonne(const std::string& table, const TFieldDef& definition) {
    Verifier();
    const std::string plie = NomSql(Minuscules(table));
    const std::string colonne = NomSql(Minuscules(definition.Name));
    // The column is created under its folded name, then commented with the declared name and type
    // so that Colonnes and Nom can give them back.
    PQclear(Executer("ALTER TABLE " + plie + " ADD COLUMN " + colonne + " " + TypePostgres(TypeSql(definition))));
    std::string commentaire = definition.Name + " " + TypeSql(definition);
    PQclear(Executer("COMMENT ON COLUMN " + plie + "." + colonne + " IS " +
                     [&] {
                         std::string r = "'";
                         // Single quotes are doubled inline, as in a literal.
                         for (char c : commentaire) r += c == '\'' ? std::string("''") : std::string(1, c);
                         return r + "'";
                     }()));
    // The new comment is loaded into orthographes_ and prepared statements are dropped, since the
    // table changed.
    OublierCatalogue();
}

void ConnexionPostgres::AlignerCle(const std::string& table) {
    Verifier();
    const std::string plie = Minuscules(table);
    const std::string cle = Identite(plie);
    // A table without an identity column has no sequence to align.
    if (cle.empty()) return;
    // setval with false makes the next value the one given: a largest key of 41 gives 42 next, and
    // an empty table gives 1.
    PQclear(Executer("SELECT setval(pg_get_serial_sequence($1, $2), coalesce((SELECT max(" + NomSql(cle) + ") FROM " +
                         NomSql(plie) + "), 0) + 1, false)",
                     {plie, cle}));
}

std::vector<std::string> ConnexionPostgres::Tables() {
    Verifier();
    // The name comes from the table comment, or from the folded name when there is none, in oid
    // order.
    Resultat r(Executer("SELECT coalesce(obj_description(c.oid, 'pg_class'), c.relname) FROM pg_class c "
                        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                        "AND c.relkind = 'r' ORDER BY c.oid"));
    std::vector<std::string> tables;
    for (int i = 0; i < PQntuples(r.r); ++i) tables.emplace_back(PQgetvalue(r.r, i, 0));
    return tables;
}

void ConnexionPostgres::Debut() {
    Verifier();
    // Writing transactions take turns through the lock below and then see
    // what the one before them committed, as on the file. Under a stricter
    // level set as the server's default (repeatable read, serializable), the
    // snapshot would be taken while waiting for the lock, and the turn would
    // end in a serialization failure instead of going through.
    PQclear(Executer("BEGIN ISOLATION LEVEL READ COMMITTED"));
    try {
        PQclear(Executer(kVerrouEcriture));
    } catch (...) {
        // When the lock cannot be had (for example lock_timeout expiring), the BEGIN is rolled
        // back so no transaction stays open, and the error goes up.
        PQclear(PQexec(pg_, "ROLLBACK"));
        throw;
    }
}

void ConnexionPostgres::Valider() {
    Resultat r(Executer("COMMIT"));
    // A transaction that an error ended is rolled back by COMMIT, silently.
    if (std::string(PQcmdStatus(r.r)) == "ROLLBACK")
        throw EBaseDeDonnees("Une erreur précédente a annulé l'opération en cours sur la base de données " +
                             Description() + " : rien n'a été enregistré. Recommencez-la.");
}

void ConnexionPostgres::Annuler() {
    // A no-op outside a transaction.
    if (EnTransaction()) PQclear(Executer("ROLLBACK"));
}

bool ConnexionPostgres::EnTransaction() const {
    const auto etat = PQtransactionStatus(pg_);
    // A failed transaction counts as open, so Annuler still rolls it back.
    return etat == PQTRANS_INTRANS || etat == PQTRANS_INERROR || etat == PQTRANS_ACTIVE;
}

}  // namespace

std::string DescriptionPostgres(const std::string& connexion) {
    const TAdresse adresse = LireAdresse(connexion);
    // Empty when the string is unreadable or names neither a base nor a user.
    if (!adresse.lisible || adresse.base.empty()) return {};
    return "« " + adresse.base + " » du serveur « " + adresse.serveur + " »";
}

std::unique_ptr<IConnexion> OuvrirPostgres(TDatabase::Impl& impl, bool creer) {
    auto connexion = std::make_unique<ConnexionPostgres>(impl);
    // If Ouvrir throws, the unique_ptr destroys the object, which finishes any connection still
    // held.
    connexion->Ouvrir(creer);
    return connexion;
}

}  // namespace Moteur
