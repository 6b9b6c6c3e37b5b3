#include "store/product_table.h"

const StoreProduct* findStoreProduct(std::string_view id) {
    for (const StoreProduct& product : kStoreProducts) {
        if (id == product.id) return &product;
    }
    return nullptr;
}
