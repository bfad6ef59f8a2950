#pragma once
#include "ui/registry_store.h"

#include <QStringList>

// The size grids of the represented companies (REPTAM, transfer database, shared query
// QRepTam): key (CODIGOREP, SEQ), the sequence numbered within the company; titles T1 to T15,
// "." where the grid does not use a position, and T16 to T20 always ".".
class SizeGridStore {
public:
    static constexpr int kShownTitles = 15;
    static constexpr int kTitles = 20;
    static constexpr int kTitleLength = 4;

    static RegistryDescriptor Descriptor();

    explicit SizeGridStore(TDMTab& dm);
    RegistryStore& registry() { return store_; }
    SharedQuery& query() const { return store_.query(); }

    // The company's grids by sequence, standing on the last; returns the next sequence
    // (the last + 1, or 1 when the company has none).
    int loadCompanyGrids(int company);
    // Every grid of every company, standing on the last.
    void listAll();

    // The twenty titles as stored: the given ones (at most 15 count), "." for an empty one and
    // for T16 to T20.
    static QStringList storedTitles(const QStringList& typed);
    static QVariantMap titleValues(const QStringList& typed);

    // A new grid under the company's next sequence, taken in the saving transaction; returns it.
    int insert(int company, const QStringList& titles);
    // Rewrites all twenty titles of one grid.
    // `loaded`: the record as the window loaded it (RegistryStore::update).
    void update(int company, int seq, const QStringList& titles, LoadedRow* loaded = nullptr);
    void remove(int company, int seq);

    // The sequence a product's type letter prints with: "A" to "F" give 1 to 6; 0 for others.
    static int sequenceForType(const QString& letter);

private:
    void scopeTo(int company);
    RegistryStore store_;
};

// The printed layouts' look-up: QRepTam on the company's grid with that sequence, standing on
// its first row (no row when there is none).
void LookupSizeGrade(TDMTab& dm, int company, int seq);
