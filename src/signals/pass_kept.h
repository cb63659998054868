// What several scans of one dispatcher pass read and none of them changes (a
// line of the stock's prices, a channel): kept once a pass.
#pragma once

#include <cassert>

#include "shared/same_bits.h"
#include "shared/value.h"
#include "signals/scans.h"

// Whether a piece of work was done in the current dispatcher's pass: outside
// a pass it never counts as done.
class PassOnce {
public:
    bool DoneInThisPass() const {
        const long long pass = SignalScanPass();
        return pass != 0 && pass == pass_;
    }
    void MarkDone() { pass_ = SignalScanPass(); }

private:
    long long pass_ = 0;  // the pass that did the work (0: none)
};

// A value filled by `fill` from the current stock's series and kept for the
// rest of the dispatcher's pass: the first reader of a pass fills it, the
// later ones read what it filled.  Outside a pass (a scan run on its own) it
// is filled at every read.  Where asserts are on, each later read of a pass
// fills the value afresh and checks it equal to the kept one bit for bit
// (`same`), so a step of the pass that changed what the fill reads is caught.
// The kept value belongs to the pass: the next stock's pass fills its own.
//
// Each fill starts from an empty value (T{}), or, for a value whose readers
// read only what the fill writes (its `same` comparing just that), from what
// the pass before left: the value is then not emptied in every pass.
enum class BeforeFill { Emptied, AsLeft };

template <class T>
class PassKept {
public:
    constexpr PassKept(void (*fill)(T& out), bool (*same)(const T& a, const T& b),
                       BeforeFill before = BeforeFill::Emptied)
        : fill_(fill), same_(same), before_(before) {}

    const T& Get() {
        if (filled_.DoneInThisPass()) {
            assert(Holds() && "a value kept within a pass is the stock's: nothing in the pass changes what it reads");
            return kept_;
        }
        if (before_ == BeforeFill::Emptied) kept_ = T{};
        fill_(kept_);
        filled_.MarkDone();
        return kept_;
    }

private:
    bool Holds() const {
        T fresh{};
        fill_(fresh);
        return same_(fresh, kept_);
    }

    void (*fill_)(T&);
    bool (*same_)(const T&, const T&);
    BeforeFill before_;
    T kept_{};
    PassOnce filled_;
};
