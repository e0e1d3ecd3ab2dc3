// Conversion tables of the report and addendum files and the insertion list built from a
// table for one file: positions of every older version carried into the current numbering.
#include "form/version_conversion.h"

#include <new>

const conversion_row report_conversion[] = {
    {4, 215, 20}, // the custom screen H-1 came with version 5
    {0, 0, 0},
};

const conversion_row addendum_conversion[] = {
    {0, 0, 0},
};

namespace {

void drop_first(insert_node*& list) {
    insert_node* n = list;
    list = n->next;
    delete n;
}

// Links `node` in ascending order of position, before any node of the same position.
void insert_sorted(insert_node*& list, insert_node* node) {
    insert_node** at = &list;
    while (*at && (*at)->position < node->position) at = &(*at)->next;
    node->next = *at;
    *at = node;
}

} // namespace

insert_node* build_insert_list(int old_version, int new_version, const conversion_row* table) {
    int first = 0;
    while (table[first].version != 0 && table[first].version < old_version) ++first;
    if (table[first].version != old_version) return nullptr;

    auto in_range = [&](int row) {
        return table[row].version != 0 && table[row].version < new_version;
    };
    insert_node* list = nullptr;
    for (int g = first; in_range(g); ++g) {
        auto* node = new (std::nothrow) insert_node{table[g].position, table[g].count, nullptr};
        if (!node) {
            free_insert_list(list);
            return nullptr;
        }
        // Rows of the same and later versions that insert before this position move it; the
        // shift of one version is added when that version's rows end.
        int k = 0;
        while (table[k].version != table[g].version) ++k;
        int acc = 0;
        for (int i = k; in_range(i); ++i) {
            if (table[i].position < node->position) acc += table[i].count;
            if (table[i + 1].version > table[i].version) {
                node->position += acc;
                acc = 0;
            }
        }
        node->position += acc;
        insert_sorted(list, node);
    }
    return list;
}

void free_insert_list(insert_node*& list) {
    while (list) drop_first(list);
}

bool take_insertion(insert_node*& list, int counter) {
    while (list && list->count <= 0) drop_first(list);
    if (!list || list->position > counter) return false;
    if (--list->count == 0) drop_first(list);
    return true;
}
