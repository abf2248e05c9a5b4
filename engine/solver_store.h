// The solver's storage: StateCodec packs a position into a few words, and VisitedTable remembers which
// packed positions the search has stored. Internal to the solver.
#pragma once

#include "engine/game_state.h"
#include "engine/rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Why a codec: a search stores hundreds of thousands of positions, and most of a GameState's 48
// position bytes are lanes the level never uses (blocks beyond its count, absent bars and fountains,
// a clock without fuses) or hold far fewer values than a byte can (a column on an 8-wide board).
// The codec lists the lanes that can change during this search, with the range of values each can
// take from this start, and packs each as (value - lowest) in just enough bits; lanes that cannot
// change are restored from the start position. The packing is lossless over those ranges, so two
// positions are equal exactly when their packed words are equal, and the search prunes the same
// positions a search over whole GameStates would.
class StateCodec {
  public:
    static constexpr int MAX_WORDS = 8;
    using Key = std::array<std::uint64_t, MAX_WORDS>;

    StateCodec(const Rules& rules, const GameState& start);

    int words() const { return m_words; }
    // Whether a packed position is one word that never has all its bits set (so that key + 1 is never
    // 0, and the visited table can keep the key itself).
    bool oneShortWord() const { return m_words == 1 && m_usedBits < 64; }
    // Writes words() words; false when a lane lies outside its range (a position this search cannot
    // produce from its start).
    bool pack(const GameState& s, Key& out) const;
    void unpack(const std::uint64_t* in, GameState& out) const;
    // The key of a position that differs from the one packed in `from` only in block i's anchor,
    // now (x, y): `from` with that one field rewritten. False as pack is, outside the field's range.
    bool repackBlock(const std::uint64_t* from, int i, int x, int y, Key& out) const
    {
        const BlockField& f = m_blockFields[static_cast<std::size_t>(i)];
        const auto fx = static_cast<std::uint32_t>(x - f.xLowest);
        const auto fy = static_cast<std::uint32_t>(y - f.yLowest);
        if (((fx >> f.xBits) | (fy >> f.yBits)) != 0)
            return false;
        copy(from, m_words, out.data());
        const std::uint64_t mask = ((std::uint64_t{1} << (f.xBits + f.yBits)) - 1) << f.shift;
        out[f.word] = (out[f.word] & ~mask) | (std::uint64_t{fx | (fy << f.xBits)} << f.shift);
        return true;
    }
    // Block i's anchor column and row in a packed position.
    std::pair<int, int> blockAt(const std::uint64_t* key, int i) const
    {
        const BlockField& f = m_blockFields[static_cast<std::size_t>(i)];
        const std::uint64_t v = key[f.word] >> f.shift;
        return {static_cast<int>(v & ((1u << f.xBits) - 1)) + f.xLowest,
                static_cast<int>((v >> f.xBits) & ((1u << f.yBits) - 1)) + f.yLowest};
    }
    // Whether keys a and b differ in block i's field only (or not at all).
    bool differOnlyInBlock(const std::uint64_t* a, const std::uint64_t* b, int i) const
    {
        const BlockField& f = m_blockFields[static_cast<std::size_t>(i)];
        const std::uint64_t mask = ((std::uint64_t{1} << (f.xBits + f.yBits)) - 1) << f.shift;
        std::uint64_t diff = 0;
        for (int w = 0; w < m_words; ++w)
            diff |= (a[w] ^ b[w]) & (w == f.word ? ~mask : ~std::uint64_t{0});
        return diff == 0;
    }
    // Copies a key of `words` words; one or two words, the common sizes, without a call to memcpy.
    static void copy(const std::uint64_t* from, int words, std::uint64_t* to)
    {
        to[0] = from[0];
        if (words == 2)
            to[1] = from[1];
        else if (words > 2)
            std::copy_n(from + 1, words - 1, to + 1);
    }
    // Rewrites the bars' fields of `out` from s; false as pack is, outside a field's range.
    bool repackBars(const GameState& s, Key& out) const;
    static bool equal(const std::uint64_t* a, const std::uint64_t* b, int words)
    {
        std::uint64_t diff = a[0] ^ b[0];
        for (int w = 1; w < words; ++w)
            diff |= a[w] ^ b[w];
        return diff == 0;
    }
    static std::uint64_t hash(const std::uint64_t* key, int words)
    {
        std::uint64_t h = 0x243F6A8885A308D3ull;
        for (int w = 0; w < words; ++w) {
            h ^= key[w];
            h *= 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return h;
    }

  private:
    enum class Kind : std::uint8_t { s8, u8, u16, s16 };
    // A lane is read as the 16 bits at its offset, cut to its width by shifting left by `cut` and
    // back (arithmetically for signed lanes), so that every kind of lane is read without a branch.
    struct Field {
        std::uint16_t offset; // byte offset of the lane in GameState
        bool isSigned;
        std::uint8_t cut;
        std::uint8_t word;
        std::uint8_t shift;
        std::uint8_t bits;
        std::int32_t lowest;
    };
    // A block's column and row side by side in one field: the lanes every search packs most.
    struct BlockField {
        std::uint8_t block;
        std::uint8_t xBits;
        std::uint8_t yBits;
        std::uint8_t word;
        std::uint8_t shift;
        std::int16_t xLowest;
        std::int16_t yLowest;
    };
    void add(std::size_t offset, Kind kind, int lowest, int highest);
    void addBlock(int i, int xLowest, int xHighest, int yLowest, int yHighest);
    std::pair<int, int> place(int bits); // word and shift for a field of this many bits

    std::array<BlockField, MAX_BLOCKS> m_blockFields{};
    int m_blockCount = 0;
    std::array<Field, 32> m_fields{};
    int m_count = 0;
    int m_barFieldsBegin = 0; // the bars' fields, [begin, end) of m_fields
    int m_barFieldsEnd = 0;
    int m_words = 1;
    int m_usedBits = 0; // bits used in the last word
    GameState m_template;
};

// Why this layout: an open-addressing table with linear probing over one flat array of 64-bit
// entries; the top bits of the hash pick the home slot, and 0 is an empty slot. Where a packed position
// is one short word (StateCodec::oneShortWord) an entry is that word + 1, so a probe compares positions
// without touching the node store: most candidates of a search are positions it has seen, and the
// second fetch from memory would cost as much as the first. Otherwise an entry packs the stored
// node's index + 1 (low 32 bits) with the upper 32 bits of the position's hash (a tag), which rejects
// nearly every mismatch before the keys are compared. The table starts small and doubles before it is
// 70% full; as the home slot is the top bits of the hash, which the tag holds, a doubling rehashes
// node-index entries without reading a stored key (there are at most 2^32 slots).
// Memory for the search's large arrays. Large blocks come straight from the system, zeroed, and on
// Linux are marked for huge pages: a search touches tens of megabytes at random, and with 4 KiB pages
// the page faults and address-translation misses cost more than the search itself. Smaller blocks
// come from the heap, cleared only where asked: the visited table needs its empty slots, while the
// node arrays are written before they are read, and clearing them would cost a short search dearly.
void* bulkAllocate(std::size_t bytes, bool zeroed = true);
void bulkRelease(void* p, std::size_t bytes);

template <class T> struct BulkAllocator {
    using value_type = T;
    BulkAllocator() = default;
    template <class U> BulkAllocator(const BulkAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(bulkAllocate(n * sizeof(T), false)); }
    void deallocate(T* p, std::size_t n) { bulkRelease(p, n * sizeof(T)); }
    friend bool operator==(const BulkAllocator&, const BulkAllocator&) { return true; }
};

template <class T> using BulkVector = std::vector<T, BulkAllocator<T>>;

// Room for the scratch of one expansion: as many items as reserve was given, appended without a
// check of the room left (the caller reserves for the most an expansion can make), so that appending
// stays a store and an increment in the loop that makes candidates.
template <class T> class ScratchArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    ScratchArray() = default;
    ~ScratchArray() { bulkRelease(m_data, m_capacity * sizeof(T)); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    void reserve(std::size_t n)
    {
        bulkRelease(m_data, m_capacity * sizeof(T));
        m_data = static_cast<T*>(bulkAllocate(n * sizeof(T), false));
        m_capacity = n;
        m_size = 0;
    }
    void clear() { m_size = 0; }
    void push_back(const T& v) { m_data[m_size++] = v; }
    std::size_t size() const { return m_size; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](std::size_t k) { return m_data[k]; }
    const T& operator[](std::size_t k) const { return m_data[k]; }

  private:
    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

class VisitedTable {
  public:
    explicit VisitedTable(std::size_t expected);
    ~VisitedTable();
    VisitedTable(const VisitedTable&) = delete;
    VisitedTable& operator=(const VisitedTable&) = delete;

    // Inserts a one-word key below all bits set (kept whole, see above) unless it is there already;
    // true when it was not. hashOf(key) gives a key's hash again.
    template <class HashOf> bool insertWord(std::uint64_t key, std::uint64_t hash, const HashOf& hashOf)
    {
        if ((m_count + 1) * 10 > m_size * 7)
            grow([&](std::uint64_t entry) { return hashOf(entry - 1); });
        const std::uint64_t entry = key + 1;
        for (std::size_t slot = home(hash);; slot = (slot + 1) & m_mask) {
            const std::uint64_t there = m_slots[slot];
            if (there == entry)
                return false;
            if (there == 0) {
                m_slots[slot] = entry;
                ++m_count;
                return true;
            }
        }
    }

    // Finds the position with this hash among stored nodes (equal(index) compares the keys); when it
    // is absent, inserts `index` and returns true.
    template <class Equal> bool insert(std::uint64_t hash, std::uint32_t index, const Equal& equal)
    {
        if ((m_count + 1) * 10 > m_size * 7)
            grow([](std::uint64_t entry) { return entry & ~std::uint64_t{0xFFFFFFFF}; });
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t slot = home(hash);; slot = (slot + 1) & m_mask) {
            const std::uint64_t entry = m_slots[slot];
            if (entry == 0) {
                m_slots[slot] = (static_cast<std::uint64_t>(tag) << 32) | (index + 1u);
                ++m_count;
                return true;
            }
            if (static_cast<std::uint32_t>(entry >> 32) == tag &&
                equal(static_cast<std::uint32_t>(entry) - 1u))
                return false;
        }
    }
    std::size_t slots() const { return m_size; }
    // The most bytes the table held at once: while it doubles, the old array and the new one.
    std::size_t peakBytes() const { return m_peakBytes; }
    // Starts loading the home slot of a hash that insert will be asked about soon.
    void prefetch(std::uint64_t hash) const { __builtin_prefetch(&m_slots[home(hash)]); }
    // The stored index in the home slot of a hash (prefetched before) when its tag matches, the node
    // whose key insert would compare first; -1 when there is none. For node-index entries only.
    std::int64_t likelyMatch(std::uint64_t hash) const
    {
        const std::uint64_t entry = m_slots[home(hash)];
        if (entry == 0 || static_cast<std::uint32_t>(entry >> 32) != static_cast<std::uint32_t>(hash >> 32))
            return -1;
        return static_cast<std::int64_t>(static_cast<std::uint32_t>(entry)) - 1;
    }

  private:
    std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> m_shift); }
    void resize(std::size_t slots)
    {
        m_size = slots;
        m_mask = slots - 1;
        m_shift = 64 - std::countr_zero(slots);
    }
    static std::uint64_t* allocate(std::size_t slots)
    {
        return static_cast<std::uint64_t*>(bulkAllocate(slots * sizeof(std::uint64_t)));
    }
    static void release(std::uint64_t* p, std::size_t slots)
    {
        bulkRelease(p, slots * sizeof(std::uint64_t));
    }

    template <class HashOfEntry> void grow(const HashOfEntry& hashOf)
    {
        std::uint64_t* old = m_slots;
        const std::size_t oldSize = m_size;
        resize(2 * m_size);
        m_slots = allocate(m_size);
        m_peakBytes = std::max(m_peakBytes, (oldSize + m_size) * sizeof(std::uint64_t));
        for (std::size_t k = 0; k < oldSize; ++k) {
            const std::uint64_t entry = old[k];
            if (entry == 0)
                continue;
            std::size_t slot = home(hashOf(entry));
            while (m_slots[slot] != 0)
                slot = (slot + 1) & m_mask;
            m_slots[slot] = entry;
        }
        release(old, oldSize);
    }

    std::uint64_t* m_slots = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mask = 0;
    int m_shift = 64; // 64 less the bits of a slot index
    std::size_t m_count = 0;
    std::size_t m_peakBytes = 0;
};
