#pragma once
#include "data/best_effort.h"
#include "data/db_error.h"
#include "orders/store/document_numbers.h"

// A number reserved for a save that may fail: given back to its register unless kept (a gap,
// when even that fails, loses nothing).
class HeldNumber {
public:
    explicit HeldNumber(DocumentNumbers& numbers) : numbers_(numbers), number_(numbers.reserve()) {}
    ~HeldNumber()
    {
        if (kept_)
            return;
        bestEffort("giving back a held number (it stays as a gap)", [&] {
            numbers_.release();
        });
    }
    HeldNumber(const HeldNumber&) = delete;
    HeldNumber& operator=(const HeldNumber&) = delete;

    int number() const { return number_; }
    // What it numbers is stored: the number stays registered.
    void keep()
    {
        numbers_.headerStored();
        kept_ = true;
    }

private:
    DocumentNumbers& numbers_;
    int number_;
    bool kept_ = false;
};
