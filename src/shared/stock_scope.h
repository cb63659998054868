// Work kept for one stock while its pipeline runs.  A store of such work is
// open while a StockScope on it lives: one stock's pipeline opens the scope
// after the stock's history is read and closes it when the pipeline ends, so
// nothing kept outlives the prices it came from.  The store forgets what it
// kept at both ends, and one scope of a store is open at a time (checked in
// every build).  While the store is closed, every request computes its own
// work afresh.
#pragma once

#include "shared/kept_rule.h"

class StockScope;

class StockStore {
public:
    bool IsOpen() const { return open_; }

protected:
    ~StockStore() = default;

private:
    friend class StockScope;
    // Drops all that was kept.
    virtual void Forget() = 0;
    bool open_ = false;
};

class StockScope {
public:
    StockScope(const StockScope&) = delete;
    StockScope& operator=(const StockScope&) = delete;

protected:
    explicit StockScope(StockStore& store) : store_(store) {
        CheckKeptRule(!store_.open_, "Internal error: a stock's kept work opened while another stock's is open.");
        store_.Forget();
        store_.open_ = true;
    }
    ~StockScope() {
        store_.open_ = false;
        store_.Forget();
    }

private:
    StockStore& store_;
};
