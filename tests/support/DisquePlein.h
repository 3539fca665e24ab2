#pragma once
// Makes every file write of the process fail past `octets` bytes, as a full
// disk would (and unlike a read-only folder, also for root), until the end of
// the scope.
#include <csignal>
#include <sys/resource.h>

class DisquePlein {
public:
    explicit DisquePlein(rlim_t octets) {
        ::getrlimit(RLIMIT_FSIZE, &avant_);
        signalAvant_ = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit petite = avant_;
        petite.rlim_cur = octets;
        actif_ = ::setrlimit(RLIMIT_FSIZE, &petite) == 0;
    }
    ~DisquePlein() {
        ::setrlimit(RLIMIT_FSIZE, &avant_);
        ::signal(SIGXFSZ, signalAvant_);
    }
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

    bool Actif() const { return actif_; }

private:
    struct rlimit avant_ {};
    void (*signalAvant_)(int) = SIG_DFL;
    bool actif_ = false;
};
