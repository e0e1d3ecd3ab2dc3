// The print program's near heap and its diagnostic listing. The host offers no walk of its
// allocator, so the blocks the print program takes through heap_allocate are tracked in a
// ledger, each behind a guard that shows whether the memory before it was overwritten;
// heapdump lists that ledger entry by entry.
#pragma once
#include <cstddef>
#include <vector>

// A tracked block of `size` bytes; never null (ends the program with code 8 instead).
void* heap_allocate(size_t size);
// Releases a tracked block; its entry stays in the ledger as a free entry. Null, and
// pointers the ledger does not hold, are ignored.
void heap_release(void* block);
// Releases every tracked block and empties the ledger.
void release_all_heap_blocks();
struct heap_entry;
// Releases the blocks of a ledger and empties it (the ledger's own end of life).
void free_tracked_blocks(std::vector<heap_entry>& heap);

enum class heap_outcome { empty, end, bad_start, bad_node };
// Checks the ledger as heapdump walks it, without listing.
heap_outcome check_heap();

// Clears the screen, waits for a key, lists every entry at row 24 (scrolling up through
// standard output), prints the outcome with the totals, and answers the final key.
int heapdump();
