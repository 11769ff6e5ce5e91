#pragma once

#include "engine/storage/PreferencesStore.h"

namespace engine {

// Makes every write of one player action (a purchase, a stage result, a new season) reach the
// save together or not at all: a kill or a crash half-way leaves the save as it was before the
// action. The writes are committed when the outermost transaction on a store goes out of scope;
// a transaction opened inside another joins it, so a helper that opens its own may be called
// from inside a larger action. Reads inside see the action's own writes.
//
//     {
//         engine::StoreTransaction compra;  // on PreferencesStore::Active()
//         VariablesGlobales::SetCreditos(creditos - precio);
//         VariablesGlobalesCoches::SetDesbloquearCoche(indice_coche);
//     }  // both written here
//
// A transaction lives within the code of one action (one button handler, one result screen's
// set-up), never across frames. The store must outlive it. If the commit fails (a full disk),
// one line is logged and the store's SavesProgress() turns false, so the main menu says so.
class StoreTransaction {
  public:
    explicit StoreTransaction(PreferencesStore& store = PreferencesStore::Active());
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

  private:
    PreferencesStore& store_;
};

}  // namespace engine
