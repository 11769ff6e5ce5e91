/*
 * Begins a store transaction when constructed and ends it when destroyed.
 */
#include "engine/storage/StoreTransaction.h"

namespace engine {

StoreTransaction::StoreTransaction(PreferencesStore& store) : store_(store) {
    store_.BeginTransaction();
}

StoreTransaction::~StoreTransaction() {
    store_.EndTransaction();
}

}  // namespace engine
