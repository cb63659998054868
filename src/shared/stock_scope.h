// Work kept for one stock while its pipeline runs.  A store of such work is
// open while a StockScope on it lives: one stock's pipeline opens the scope
// after the stock's history is read and closes it when the pipeline ends, so
// nothing kept outlives the prices it came from.  The store forgets what it
// kept at both ends, and one scope of a store is open at a time.  While the
// store is closed, every request computes its own work afresh.
#pragma once

#include <cassert>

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
        assert(!store_.open_ && "one stock's store open at a time");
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
